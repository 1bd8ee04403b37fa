/*
 * Supplies the lowest layer of styling as one constant string of CSS. sharedContext() in
 * html_page.cpp loads it once into the litehtml context that the pages share, so a change here
 * reaches them all. The pointer refers to a string literal, so it stays valid for the whole run
 * and nobody frees it.
 */
#include "platform/html_master_css.h"

namespace plat {

// Written for the server's pages: tables, links, fonts, lists and simple blocks. Forms and
// scripts are not shown at all: the view runs no script and sends no form.
const char* htmlMasterStylesheet() {
    // Everything between the delimiters is CSS, line breaks included, so notes in C++ style do not
    // belong inside. Sizes in em multiply: with the body at 16px an h1 is 32px, and its 0.67em
    // margin is taken from those 32px, about 21px. Cells inherit vertical-align from their row and
    // the row from its group, so the middle set on the groups centres the cells unless a page
    // overrides it.
    return R"css(
html, body, div, p, center, address, blockquote, dl, dt, dd, ol, ul, h1, h2, h3, h4, h5, h6,
pre, hr, header, footer, nav, section, article, aside, main, figure, figcaption {
    display: block;
}
head, title, style, script, noscript, link, meta, template, base,
form, input, select, textarea, button, option, iframe, object, embed { display: none; }
html { color: #000000; }
body { margin: 8px; font-size: 16px; line-height: 1.3; }
br { display: block; }
p { margin-top: 1em; margin-bottom: 1em; }
center { text-align: center; }
h1 { font-size: 2em; font-weight: bold; margin-top: 0.67em; margin-bottom: 0.67em; }
h2 { font-size: 1.5em; font-weight: bold; margin-top: 0.83em; margin-bottom: 0.83em; }
h3 { font-size: 1.17em; font-weight: bold; margin-top: 1em; margin-bottom: 1em; }
h4, h5, h6 { font-weight: bold; margin-top: 1em; margin-bottom: 1em; }
b, strong, th { font-weight: bold; }
i, em, cite, var, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
small { font-size: 0.83em; }
big { font-size: 1.17em; }
pre { white-space: pre; margin-top: 1em; margin-bottom: 1em; }
a { color: #0000EE; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
hr { border-top: 1px solid #888888; margin-top: 0.5em; margin-bottom: 0.5em; }
ul, ol { margin-top: 1em; margin-bottom: 1em; padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
li { display: list-item; }
table { display: table; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
table[border] td, table[border] th { border: 1px solid #808080; }
)css";
}

}  // namespace plat
