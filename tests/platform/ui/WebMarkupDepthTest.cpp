// The nesting read from markup before parsing: what adds depth, what does
// not, and markup built to fool a plain count.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/web/WebMarkupDepth.h"

namespace {

// Repeats piece n times. For n of 0 or less, it returns an empty string.
std::string times(const std::string& piece, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += piece;
    return out;
}

TEST(WebMarkupDepthTest, CountsContainersButNotEmptyOrSiblingClosedElements) {
    // Passed as the limit. The unopened-closes case expects kLimit + 1, so the result can exceed
    // the limit.
    constexpr std::size_t kLimit = 256;
    struct Case {
        std::string name;
        std::string html;
        std::size_t depth;
    };
    // For the plain page, html, body and ul nest. Each li closes at the next li, and h1, p, br and
    // img add nothing, so the depth is 3.
    const Case cases[] = {
        {"a plain page", "<html><body><h1>T</h1><ul><li>a<li>b</ul><p>x<br><img src=a.png></body></html>", 3},
        {"unclosed paragraphs and items", times("<p>x<li>y<td>z<br>", 5000), 0},
        {"self-closing tags", times("<div/>", 5000), 0},
        {"closing tags of elements never opened", times("<div></span>", 5000), kLimit + 1},
        {"a close reaches down to its element", "<div><span><b>x</div><i>", 3},
        {"tags inside comments and scripts", "<!--" + times("<div>", 500) + "--><script>" + times("<div>", 500) +
                                                 "</script><div>",
         1},
        {"upper case", "<DIV><Span>x</SPAN></div>", 2},
        {"markup cut short", "<div><div", 1},
        {"nothing", "", 0},
    };
    // Streaming the case name labels whichever case fails.
    for (const auto& c : cases) EXPECT_EQ(ui::web::markupNestingDepth(c.html, kLimit), c.depth) << c.name;
}

}  // namespace
