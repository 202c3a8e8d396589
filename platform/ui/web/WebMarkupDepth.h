// How deeply a page's elements nest, read from the markup in one pass
// before any parser sees it: HTML parsing and litehtml's layout both slow
// down with the depth (scope checks walk the open elements; layout
// recurses), so absurdly nested pages are refused up front. Elements that
// never hold others (br, img...) and those a sibling closes (p, li, td...)
// add no depth; a closing tag closes up to its element when it is open and
// is ignored otherwise; comments and the text of script, style, title and
// textarea are skipped.
#pragma once

#include <cstddef>
#include <string_view>

namespace ui::web {

// The deepest nesting found, counted no further than `limit + 1`.
std::size_t markupNestingDepth(std::string_view html, std::size_t limit);

}  // namespace ui::web
