// The values of single properties and what shorthands expand to.
#include <gtest/gtest.h>

#include "tests/style/style_fixture.h"

namespace {

// Declarations for the span and the complete list expected from them.
struct ValueCase {
    const char* declarations;
    const char* style;  ///< of <span id=t>
};

// Compares the whole computed list, so a declaration that should have been dropped shows up as a
// difference, and "" means that none was accepted. The expected text follows the order of the
// dump, not that of the declarations.
void ExpectStyles(std::initializer_list<ValueCase> cases) {
    for (auto [declarations, style] : cases) {
        const std::string sheet = std::string{"span { "} + declarations + " }";
        EXPECT_EQ(ComputedStyle(sheet, "<span id=t>x</span>"), style) << declarations;
    }
}

// Absolute units are kept as points, 72 to the inch; the others as written.
TEST(CssValues, KeepLengthsInTheirUnits) {
    // 2.54cm and 25.4mm are one inch, and 6pc are 6 times 12 points, so the first four lengths
    // come out as 72pt. Declarations are dropped one by one: the unknown unit Q, a negative
    // height, padding or font size, and a weight that is no multiple of 100. Margins and offsets
    // may be negative.
    ExpectStyles({
        {"width: 1in; height: 2.54cm; left: 25.4mm; top: 6pc",
         "height: 72pt; left: 72pt; top: 72pt; width: 72pt"},
        {"width: 1.5em; height: 2ex; left: 3pt; top: -4px",
         "height: 2ex; left: 3pt; top: -4px; width: 1.5em"},
        {"width: 50%; height: auto; margin-left: -10%",
         "height: auto; margin-left: -10%; width: 50%"},
        {"width: .5em; line-height: 1.5; z-index: -1",
         "line-height: 1.5; width: 0.5em; z-index: -1"},
        {"width: 10Q; height: -1px; padding-top: -2px", ""},
        {"margin-top: -1px; margin-bottom: auto", "margin-top: -1px; margin-bottom: auto"},
        {"font-weight: 600; font-size: 120%", "font-size: 120%; font-weight: 600"},
        {"font-weight: 650; font-size: -1px", ""},
    });
}

TEST(CssValues, ReadColoursInEveryForm) {
    // Three digits are doubled, so #0f8 is #00FF88. Percentages are taken of 255 and rounded: 50%
    // is 127.5 and becomes 128, or 80 in hexadecimal. Numbers out of range are clamped, so 300 and
    // -5 give FF and 00. Five digits, two components or an unknown name drop the declaration.
    ExpectStyles({
        {"color: red", "color: #FF0000"},
        {"color: #0f8", "color: #00FF88"},
        {"color: #00ff88", "color: #00FF88"},
        {"color: rgb(0, 128, 255)", "color: #0080FF"},
        {"color: rgb(0%, 50%, 100%)", "color: #0080FF"},
        {"color: rgb(300, -5, 0)", "color: #FF0000"},
        {"color: ButtonFace", "color: #C0C0C0"},
        {"background-color: transparent", "background-color: transparent"},
        {"color: #12345", ""},
        {"color: rgb(0, 0)", ""},
        {"color: reddish", ""},
    });
}

TEST(CssValues, ExpandFourSides) {
    // Values go round from the top: top, right, bottom, left. A missing left copies the right, a
    // missing bottom the top, and a missing right the top, so "1px 2px 3px" has 2px on the left. A
    // fifth value drops the whole declaration. The keywords thin, medium and thick stand for 1, 3
    // and 5 pixels. The "inherit" case gets its 2px from the body, the span's parent, so it
    // depends on the body's default margin and not on this sheet.
    ExpectStyles({
        {"margin: 1px", "margin-top: 1px; margin-right: 1px; margin-bottom: 1px; margin-left: 1px"},
        {"margin: 1px 2px",
         "margin-top: 1px; margin-right: 2px; margin-bottom: 1px; margin-left: 2px"},
        {"margin: 1px 2px 3px",
         "margin-top: 1px; margin-right: 2px; margin-bottom: 3px; margin-left: 2px"},
        {"padding: 1px 2px 3px 4px",
         "padding-top: 1px; padding-right: 2px; padding-bottom: 3px; padding-left: 4px"},
        {"padding: 1px 2px 3px 4px 5px", ""},
        {"border-width: thin medium thick 4px",
         "border-top-width: 1px; border-right-width: 3px; border-bottom-width: 5px; "
         "border-left-width: 4px"},
        {"border-style: dotted dashed",
         "border-top-style: dotted; border-right-style: dashed; border-bottom-style: dotted; "
         "border-left-style: dashed"},
        {"border-color: red green blue",
         "border-top-color: #FF0000; border-right-color: #008000; border-bottom-color: #0000FF; "
         "border-left-color: #008000"},
        {"margin: inherit",
         "margin-top: 2px; margin-right: 2px; margin-bottom: 2px; margin-left: 2px"},
    });
}

TEST(CssValues, ExpandShorthandsInAnyOrder) {
    // The parts may come in any order, and a part that is left out gets no entry: "border-left:
    // thick double" sets no colour. Naming the same part twice, as in "red red", drops the
    // declaration. In "font" the size and the family are both required, which is why "12px" and
    // "bold serif" fail, and a line height follows the size after a slash. Relative image
    // addresses come out absolute.
    ExpectStyles({
        {"border: solid 2px red",
         "border-top-color: #FF0000; border-right-color: #FF0000; border-bottom-color: #FF0000; "
         "border-left-color: #FF0000; border-top-style: solid; border-right-style: solid; "
         "border-bottom-style: solid; border-left-style: solid; border-top-width: 2px; "
         "border-right-width: 2px; border-bottom-width: 2px; border-left-width: 2px"},
        {"border-left: thick double", "border-left-style: double; border-left-width: 5px"},
        {"border-top: red red", ""},
        {"background: url(a.png) repeat-x fixed right 10px #ff0",
         "background-attachment: fixed; background-color: #FFFF00; background-image: "
         "url(http://test/a.png); background-position: 100% 10px; background-repeat: repeat-x"},
        {"background: none", "background-image: none"},
        {"list-style: url(m.png) square inside",
         "list-style-image: url(http://test/m.png); list-style-position: inside; "
         "list-style-type: square"},
        {"outline: 1px dotted invert",
         "outline-color: invert; outline-style: dotted; outline-width: 1px"},
        {"font: italic bold 12px/1.5 \"Times New Roman\", serif",
         "font-family: \"Times New Roman\", serif; font-size: 12px; font-style: italic; "
         "font-weight: bold; line-height: 1.5"},
        {"font: small-caps larger/normal fantasy",
         "font-family: fantasy; font-size: larger; font-variant: small-caps; line-height: normal"},
        {"font: 12px", ""},
        {"font: bold serif", ""},
    });
}

TEST(CssValues, ReadPositionsSpacingsAndDecorations) {
    // Keywords become percentages, and an axis that is not named is centred, so "top" is 50% 0%.
    // Two keywords may be swapped, but beside a length the first value is the horizontal one:
    // "left 10px" is accepted and "10px left" is not. A single border spacing serves both
    // directions. Decorations are listed in a fixed order, whatever the order written, and neither
    // "none" with another nor a repeated one is accepted. A trailing comma spoils a font list.
    ExpectStyles({
        {"background-position: right bottom", "background-position: 100% 100%"},
        {"background-position: top", "background-position: 50% 0%"},
        {"background-position: center left", "background-position: 0% 50%"},
        {"background-position: 10px", "background-position: 10px 50%"},
        {"background-position: left 10px", "background-position: 0% 10px"},
        {"background-position: 10px left", ""},
        {"background-position: top bottom", ""},
        {"border-spacing: 3px", "border-spacing: 3px 3px"},
        {"border-spacing: 1px 2px", "border-spacing: 1px 2px"},
        {"border-spacing: -1px", ""},
        {"text-decoration: blink underline", "text-decoration: underline blink"},
        {"text-decoration: none", "text-decoration: none"},
        {"text-decoration: underline none", ""},
        {"text-decoration: underline underline", ""},
        {"font-family: Arial ,  'Courier New' , monospace",
         "font-family: Arial, \"Courier New\", monospace"},
        {"font-family: Arial,", ""},
    });
}

// What layout cannot build is no value of "display", so the content stays in sight.
TEST(CssValues, AcceptOnlyTheDisplaysThatLayoutBuilds) {
    ExpectStyles({
        {"display: block", "display: block"},
        {"display: list-item", "display: list-item"},
        {"display: none", "display: none"},
        {"display: table-cell", ""},
        {"display: inline-block", ""},
        {"display: run-in", ""},
    });
    // One rule asks the same of the table, its row and its cell, so differences in the results
    // come from the kind of element.
    TestPage page{StyledPage("td, tr, table { display: inline; float: left; position: absolute }",
                             "<table id=a><tr id=b><td id=t>x</td></tr></table>")};
    // The row and the cell come out as blocks although the rule says inline.
    for (const char* id : {"b", "t"})
        EXPECT_EQ(ComputedValue(page, "display", id), "block") << id;
    EXPECT_EQ(ComputedValue(page, "display", "a"), "inline") << "a table keeps its display";
    // A table may float or be positioned; its parts may not.
    EXPECT_EQ(ComputedValue(page, "float", "a"), "left");
    // Without an ID the cell "t" is read. An empty result means that the property is not in its
    // list at all.
    EXPECT_EQ(ComputedValue(page, "float"), "");
    EXPECT_EQ(ComputedValue(page, "position"), "");
}

}  // namespace
