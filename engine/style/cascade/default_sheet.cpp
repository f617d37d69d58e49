#include "style/cascade/default_sheet.h"

// Table parts are blocks here: layout knows them by their tags. Rows and row groups are never
// painted, so they hand their background and vertical alignment down to the cells.
const std::string_view kBuiltInStyleSheet = R"css(
html, body, address, blockquote, center, div, dl, dt, dd, fieldset, legend, form, frameset, frame,
noframes, h1, h2, h3, h4, h5, h6, hr, isindex, ol, ul, dir, menu, p, pre,
table, caption, colgroup, col, thead, tbody, tfoot, tr, td, th { display: block }
li { display: list-item }
marquee { display: -wap-marquee }
head, title, meta, link, base, style, script, param, area { display: none }

p, dl, ol, ul, dir, menu, pre { margin: 1em 0 }
blockquote { margin: 1em 24px }
dd { margin-left: 24px }
h1, h2, h3, h4, h5, h6, b, strong, th { font-weight: bold }
h1 { font-size: 2em; margin: .67em 0 }
h2 { font-size: 1.5em; margin: .83em 0 }
h3 { font-size: 1.17em; margin: 1em 0 }
h4 { margin: 1.33em 0 }
h5 { font-size: .83em; margin: 1.67em 0 }
h6 { font-size: .75em; margin: 2.33em 0 }
hr { margin: .5em auto; border: 1px inset; color: gray }
fieldset { margin: 0 2px; padding: .35em .6em .6em; border: 1px solid gray }

ol, ul, dir, menu { padding-left: 28px }
ol { list-style-type: decimal }
ul, dir, menu { list-style-type: disc }
li ol, li ul, li dl, dd ol, dd ul, dd dl, ol > ol, ol > ul, ul > ol, ul > ul { margin: 0 }
ul ul, ol ul { list-style-type: circle }
ul ul ul, ul ol ul, ol ul ul, ol ol ul { list-style-type: square }

i, em, cite, dfn, var, address { font-style: italic }
tt, code, kbd, samp, pre, textarea { font-family: monospace }
pre { white-space: pre }
nobr { white-space: nowrap }
u, ins { text-decoration: underline }
s, strike, del { text-decoration: line-through }
blink { text-decoration: blink }
big { font-size: larger }
small, sub, sup { font-size: smaller }
sub { vertical-align: sub }
sup { vertical-align: super }
a:link { color: #0000ee }
a:visited { color: #551a8b }

table { border-spacing: 2px; border-color: gray; text-align: left; text-indent: 0;
        white-space: normal }
caption, th { text-align: center }
td, th { padding: 1px }
tr, td, th { background: inherit; vertical-align: inherit }
thead, tbody, tfoot, tr, td, th { border-color: inherit }

input, select, textarea, button { color: black; font-style: normal; font-weight: normal;
                                  letter-spacing: normal; word-spacing: normal; text-indent: 0 }
button { padding: 1px 6px; border: 2px outset silver; background-color: silver;
         text-align: center }
)css";
