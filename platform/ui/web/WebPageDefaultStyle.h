// The style every page starts from before its own style sheets: which
// elements are blocks, list items and table parts, what is hidden (the head,
// scripts), the sizes of headings, and the margins, link colour and fonts a
// desktop browser gives plain HTML.
#pragma once

namespace ui::web {

const char* defaultPageStyle();

}  // namespace ui::web
