// The presentational attributes of HTML, which give way to every style sheet of the author.
#include <gtest/gtest.h>

#include "tests/style/style_fixture.h"

namespace {

// One page body and the one property to look at. An empty value means that the element ends up
// with no such property, which is how ignored attributes are tested. Colours are expected in upper
// case hexadecimal.
struct AttributeCase {
    const char* body;
    const char* property;  ///< of the element with ID "t"
    const char* value;
};

// Loads a new page for each case, so no case can see the styles of another. The sheet is an author
// sheet shared by all cases of the call; by default it is empty and only attributes and the
// default styles are at work.
void ExpectValues(std::initializer_list<AttributeCase> cases, std::string_view sheet = "") {
    for (auto [body, property, value] : cases) {
        TestPage page{StyledPage(sheet, body)};
        EXPECT_EQ(ComputedValue(page, property), value) << body << " " << property;
    }
}

TEST(AttributeStyle, AlignsTextAndBlocks) {
    // Attribute values match in any case, as RIGHT shows, and an unknown one such as "sideways"
    // declares nothing. On a table, align moves the table itself: center becomes automatic margins
    // and right becomes a float, not text-align.
    ExpectValues({
        {"<p id=t align=center>x</p>", "text-align", "center"},
        {"<h2 id=t align=RIGHT>x</h2>", "text-align", "right"},
        {"<div id=t align=justify>x</div>", "text-align", "justify"},
        {"<center><p id=t>x</p></center>", "text-align", "center"},
        {"<p id=t align=sideways>x</p>", "text-align", ""},
        {"<table align=center id=t><tr><td>x</td></tr></table>", "margin-left", "auto"},
        {"<table align=right id=t><tr><td>x</td></tr></table>", "float", "right"},
        {"<table><caption id=t align=bottom>c</caption><tr><td>x</td></tr></table>", "caption-side",
         "bottom"},
    });
}

TEST(AttributeStyle, SizesAndSpacesTablesAndImages) {
    // A bare number is in pixels. On a cell, the widths "2*" and "0" declare nothing, while
    // height=0 on an image is kept as 0px. A border attribute without a value counts as 1.
    // Cellpadding stands on the table but shows up as padding of the cell. Frame=above takes the
    // style away from the bottom edge. Width applies to an input only when its type is image.
    ExpectValues({
        {"<table><tr><td id=t width=50%>x</td></tr></table>", "width", "50%"},
        {"<table><tr><td id=t width=30 height=20>x</td></tr></table>", "width", "30px"},
        {"<table><tr><td id=t width=30 height=20>x</td></tr></table>", "height", "20px"},
        {"<table><tr><td id=t width=2*>x</td></tr></table>", "width", ""},
        {"<table><tr><td id=t width=0>x</td></tr></table>", "width", ""},
        {"<table><tr><td id=t nowrap>x</td></tr></table>", "white-space", "nowrap"},
        {"<table cellpadding=5><tr><td id=t>x</td></tr></table>", "padding-left", "5px"},
        {"<table id=t cellspacing=4><tr><td>x</td></tr></table>", "border-spacing", "4px 4px"},
        {"<table id=t border=3><tr><td>x</td></tr></table>", "border-top-width", "3px"},
        {"<table id=t border><tr><td>x</td></tr></table>", "border-left-width", "1px"},
        {"<table id=t border=2><tr><td>x</td></tr></table>", "border-top-style", "outset"},
        {"<table id=t border=2 frame=above><tr><td>x</td></tr></table>", "border-bottom-style",
         "none"},
        {"<img id=t src=a.png width=10 height=0 hspace=3 vspace=4 border=2>", "width", "10px"},
        {"<img id=t src=a.png width=10 height=0 hspace=3 vspace=4 border=2>", "height", "0px"},
        {"<img id=t src=a.png hspace=3 vspace=4>", "margin-right", "3px"},
        {"<img id=t src=a.png hspace=3 vspace=4>", "margin-bottom", "4px"},
        {"<img id=t src=a.png border=2>", "border-top-style", "solid"},
        {"<img id=t src=a.png align=left>", "float", "left"},
        {"<img id=t src=a.png align=absmiddle>", "vertical-align", "middle"},
        {"<input id=t type=image src=a.png width=5>", "width", "5px"},
        {"<input id=t type=text width=5>", "width", ""},
    });
}

// Rows and row groups are never painted, so their cells carry what they declare.
TEST(AttributeStyle, HandsTheBackgroundAndAlignmentOfRowsToTheirCells) {
    // The colour of a row group passes through the row to the cell, but that of the table does not
    // reach it. The valign of a cell wins over that of its row, and without either the cell
    // declares no alignment.
    ExpectValues({
        {"<table><tr bgcolor=red><td id=t>x</td></tr></table>", "background-color", "#FF0000"},
        {"<table><tbody bgcolor=red><tr><td id=t>x</td></tr></table>", "background-color",
         "#FF0000"},
        {"<table bgcolor=red><tr><td id=t>x</td></tr></table>", "background-color", ""},
        {"<table><tr background=a.png><td id=t>x</td></tr></table>", "background-image",
         "url(http://test/a.png)"},
        {"<table><tr valign=top><td id=t>x</td></tr></table>", "vertical-align", "top"},
        {"<table><tr valign=top><td id=t valign=bottom>x</td></tr></table>", "vertical-align",
         "bottom"},
        {"<table><tr><td id=t>x</td></tr></table>", "vertical-align", ""},
    });
    // The same holds for a background that a style sheet gives to the row: the cell gets #008000
    // although no rule names it.
    ExpectValues({{"<table><tr><td id=t>x</td></tr></table>", "background-color", "#008000"}},
                 "tr { background: green }");
}

TEST(AttributeStyle, ColoursTheBodyItsLinksAndItsText) {
    // One attribute serves two sides: marginwidth=10 gives the left and right margins, topmargin=3
    // the top and bottom ones.
    TestPage page{
        "<html><body text=navy link=green bgcolor=yellow marginwidth=10 topmargin=3>"
        "<a id=t href=x>a</a><p id=p>p</p></body></html>"};
    // The link takes its colour from the link attribute of the body, while the paragraph inherits
    // the one from text.
    EXPECT_EQ(ComputedValue(page, "color"), "#008000");
    EXPECT_EQ(ComputedValue(page, "color", "p"), "#000080");
    const TElementNode* body = page.element("t")->parentElement();
    ASSERT_TRUE(body);
    EXPECT_EQ(DumpStyleOf(*body),
              "color: #000080; display: block; margin-top: 3px; margin-right: 10px; "
              "margin-bottom: 3px; margin-left: 10px");
    // The bgcolor of the body ends up on the root element, which is why the list of the body above
    // has no background.
    EXPECT_EQ(DumpStyleOf(*body->parentElement()), "background-color: #FFFF00; display: block");
}

TEST(AttributeStyle, SetsFonts) {
    // Sizes run from 1 to 7 and relative ones count from 3: +1 gives 4, "large", and -5 stops at
    // the smallest, "xx-small". 9 is cut to the largest. A basefont moves the starting point, so 5
    // and +1 give 6, "xx-large". A size that is no number declares nothing.
    ExpectValues({
        {"<font id=t size=5>x</font>", "font-size", "x-large"},
        {"<font id=t size=+1>x</font>", "font-size", "large"},
        {"<font id=t size=-5>x</font>", "font-size", "xx-small"},
        {"<font id=t size=9>x</font>", "font-size", "xx-large"},
        {"<font id=t size=big>x</font>", "font-size", ""},
        {"<font id=t color=red face='Arial, serif'>x</font>", "font-family", "Arial, serif"},
        {"<font id=t color=#00ff00>x</font>", "color", "#00FF00"},
        {"<basefont size=5><font id=t size=+1>x</font>", "font-size", "xx-large"},
        {"<basefont color=red><span id=t>x</span>", "color", "#FF0000"},
    });
    ExpectValues({{"<font id=t size=7 color=red>x</font>", "color", "#0000FF"}},
                 "font { color: blue }");
}

TEST(AttributeStyle, ShapesRulesListsAndMarquees) {
    // The size of a rule includes its edges: 5 leaves a height of 3px between two edges of one
    // pixel, and 1 leaves no room for a bottom edge. The type of a list is the exception to
    // matching in any case, since "a" and "A" mean different numberings. A marquee without loop
    // runs for ever, and direction=right becomes "ltr".
    ExpectValues({
        {"<hr id=t width=50%>", "width", "50%"},
        {"<hr id=t size=1>", "border-bottom-width", "0px"},
        {"<hr id=t size=5>", "height", "3px"},
        {"<hr id=t noshade>", "background-color", "#808080"},
        {"<hr id=t color=red>", "border-left-style", "solid"},
        {"<hr id=t align=left>", "margin-left", "0px"},
        {"<ul id=t type=square><li>x</li></ul>", "list-style-type", "square"},
        {"<ol id=t type=a><li>x</li></ol>", "list-style-type", "lower-alpha"},
        {"<ol id=t type=A><li>x</li></ol>", "list-style-type", "upper-alpha"},
        {"<ol><li id=t type=i>x</li></ol>", "list-style-type", "lower-roman"},
        {"<marquee id=t behavior=alternate>x</marquee>", "-wap-marquee-style", "alternate"},
        {"<marquee id=t direction=right>x</marquee>", "-wap-marquee-dir", "ltr"},
        {"<marquee id=t loop=3>x</marquee>", "-wap-marquee-loop", "3"},
        {"<marquee id=t>x</marquee>", "-wap-marquee-loop", "infinite"},
        {"<marquee id=t scrolldelay=50>x</marquee>", "-wap-marquee-speed", "50"},
    });
}

TEST(AttributeStyle, GivesWayToStyleSheetsAndStyleAttributes) {
    // A selector with a single element name is enough to beat the attribute.
    ExpectValues(
        {{"<table><tr><td id=t bgcolor=red>x</td></tr></table>", "background-color", "#008000"}},
        "td { background-color: green }");
    // No sheet is given here, so only the style attribute stands against bgcolor.
    ExpectValues({{"<table><tr><td id=t bgcolor=red style='background: blue'>x</td></tr></table>",
                   "background-color", "#0000FF"}});
}

}  // namespace

namespace {

TEST(AttributeStyle, TakesThePageMarginsFromTheSettings) {
    TestPage page;
    // Both settings have to be in place before Load. The width applies to the left and right
    // margins and the height to the top and bottom ones. The body has no margin attributes of its
    // own, so the settings decide.
    page.host.Set(Setting::PageMarginWidth, 7);
    page.host.Set(Setting::PageMarginHeight, 3);
    page.Load("<html><body><span id=t>x</span></body></html>");
    EXPECT_EQ(DumpStyleOf(*page.element("t")->parentElement()),
              "display: block; margin-top: 3px; margin-right: 7px; margin-bottom: 3px; "
              "margin-left: 7px");
}

}  // namespace
