/*
 * Supplies the baseline CSS as one raw string literal. WebPageDocument loads it once as litehtml's
 * master style sheet, so each page's own rules apply over it, and any change here alters every
 * page, including pages that set no style of their own.
 */
#include "platform/ui/web/WebPageDefaultStyle.h"

namespace ui::web {

// The returned pointer is to a string literal, which has static storage, so callers may keep it
// for the life of the program.
const char* defaultPageStyle() {
    // Em sizes compound with the parent's font size. With a 16px body, h1 is 2em = 32px, and its
    // 0.67em margins use its own size: 0.67 × 32 ≈ 21px. Each list level adds 40px of left
    // padding, so a list inside another starts its items 80px in, with the inner list's vertical
    // margins dropped.
    return R"css(
html, body, div, p, section, article, header, footer, nav, main, aside, address, figure, figcaption,
blockquote, form, fieldset, legend, center, pre, dl, dt, dd, hr, details, summary { display: block; }
head, script, style, title, meta, link, noscript, template, base { display: none; }
body { margin: 8px; }
p, blockquote, dl, pre, figure { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
h1, h2, h3, h4, h5, h6 { display: block; font-weight: bold; }
h1 { font-size: 2em; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; margin-top: 1em; margin-bottom: 1em; }
h4 { margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-size: 0.83em; margin-top: 1.67em; margin-bottom: 1.67em; }
h6 { font-size: 0.67em; margin-top: 2.33em; margin-bottom: 2.33em; }
ul, ol, menu, dir { display: block; margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul, menu, dir { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; }
ul ul, ul ol, ol ul, ol ol { margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
a[href] { color: #0b57d0; text-decoration: underline; cursor: pointer; }
pre, code, tt, kbd, samp { font-family: monospace; }
pre { white-space: pre; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
sub { vertical-align: sub; font-size: 0.83em; }
sup { vertical-align: super; font-size: 0.83em; }
center { text-align: center; }
hr { border-top: 1px solid #a0a0a0; margin-top: 0.5em; margin-bottom: 0.5em; }
img { display: inline-block; }
br { display: block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
caption { display: table-caption; text-align: center; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
input, button, select, textarea { display: inline-block; }
)css";
}

}  // namespace ui::web
