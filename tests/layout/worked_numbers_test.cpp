// Layout by the numbers: small pages whose boxes follow from the rules by arithmetic. A character
// of the test font is 5 x 10, or 10 x 20 at 20 pixels.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/view.h"
#include "layout/paint/hit_test.h"
#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

// Checks layout, painting and hit testing against positions worked out by hand. Table entries of
// this type pair a piece of markup with box lines that must appear in the dump of its layout;
// DumpBoxes writes the dump and LinesOf strips its indent so that whole lines can be compared. The
// later tests build pages of their own and look at paint operations, text offsets or the view's
// content height. Most pages set the body margin to 0, so that coordinates start at the corner of
// the view.
struct Worked {
    // Says in words what the entry shows; it is used only in the message of a failed check.
    const char* rule;
    // Goes right after a body tag with margin 0, and its open elements may stay open, as the
    // parser closes them.
    const char* body;
    // Each must equal a whole line, as kind, x,y, width x height and, for text, the quoted words.
    // Order does not matter and further boxes in the dump are ignored, so an entry lists just
    // those that prove its rule.
    std::vector<std::string> boxes;  ///< lines of the box dump, without their indent
};

// The view is 400 wide and a character 5x10. In the first entry A ends at 10 and the margins 16
// and 24 collapse to 24, so B is at 10 + 24 = 34; with 16 and -10 it is at 10 + 16 - 10 = 16. The
// centred table has the room from 50 to 300, so it starts at 50 + (250 - 100) / 2 = 125.
// Percentages of 30 and 20 scale up to 60 and 40 of 200, giving 120 and 80. The box 500 wide with
// its right edge at 400 - 10 starts at 390 - 500 = -110.
const Worked kWorked[] = {
    {"margins collapse to the larger",
     "<p style='margin:0 0 16px'>A</p><p style='margin:24px 0 0'>B</p>",
     {"text 0,0 5x10 \"A\"", "text 0,34 5x10 \"B\""}},
    {"a negative margin subtracts",
     "<p style='margin:0 0 16px'>A</p><p style='margin:-10px 0 0'>B</p>",
     {"text 0,0 5x10 \"A\"", "text 0,16 5x10 \"B\""}},
    {"a first child's margin moves its parent",
     "<p style='margin:0'>A</p><div><div><p style='margin:30px 0 0'>B</p></div></div>",
     {"block 0,40 400x10", "text 0,40 5x10 \"B\""}},
    {"floats stack, and one too wide goes below",
     "<div style='width:300px'><div style='float:left;width:100px;height:20px'>F</div>"
     "<div style='float:left;width:50px;height:10px'>G</div>"
     "<div style='float:left;width:200px;height:10px'>H</div>"
     "aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa aa</div>",
     {"float 0,0 100x20", "float 100,0 50x10", "float 100,10 200x10", "line 150,0 145x10",
      "line 0,20 265x10"}},
    {"a float's negative margins give its room back to the lines",
     "<div style='width:100px'><img width=45 height=45 style='float:left;margin:0 -30px -30px 0'>"
     "aa aa aa aa aa aa aa aa aa aa aa aa aa aa</div>",
     {"float 0,0 15x15", "image 0,0 45x45", "line 15,0 85x10", "line 15,10 85x10",
      "line 0,20 25x10"}},
    {"a block that clips holds its floats down to their bottom margins, however deep",
     "<div style='overflow:hidden'><div style='float:left;width:50px;height:30px'>A</div>"
     "<div><div style='float:left;width:50px;height:40px;margin-bottom:5px'>B</div></div></div>"
     "<p style='margin:0'>after</p>",
     {"block 0,0 400x45", "text 0,45 25x10 \"after\""}},
    {"a float and a positioned box hold the bottom margin of their last child",
     "<div style='position:absolute;top:0;left:0;width:100px'><p style='margin:0 0 20px'>A</p>"
     "</div><div style='float:right;width:100px'><p style='margin:0 0 20px'>B</p></div>",
     {"positioned 0,0 100x30", "float 300,0 100x30"}},
    {"a margin that collapses through a cleared box stays in its parent",
     "<div style='float:left;width:50px;height:30px'>F</div>"
     "<div><div style='clear:left;margin-bottom:40px'></div></div><p style='margin:0'>after</p>",
     {"block 0,0 400x70", "text 0,70 25x10 \"after\""}},
    {"clear goes below the float, then adds the margin",
     "<div style='float:left;width:50px;height:30px'>F</div>"
     "<p style='clear:left;margin:5px 0 0'>A</p>",
     {"text 0,35 5x10 \"A\""}},
    {"a centred table centres between the floats",
     "<div style='width:300px'><div style='float:left;width:50px;height:30px'>F</div>"
     "<table align=center width=100 cellspacing=0 cellpadding=0><tr><td>T</td></tr></table>",
     {"table 125,0 100x10"}},
    {"a table too wide for the room beside a float goes below it, one that fits stays",
     "<div style='float:right;width:300px;height:30px'>F</div>"
     "<table cellspacing=0 cellpadding=0><tr><td>T</td></tr></table>"
     "<table cellspacing=0 cellpadding=0><tr><td nowrap>aaaaaaaaaa aaaaaaaaaa</td></tr></table>",
     {"table 0,0 5x10", "table 0,30 105x10", "text 0,30 105x10 \"aaaaaaaaaa aaaaaaaaaa\""}},
    {"a box placed by its right edge reaches left of the page when wider than the window",
     "<div style='position:absolute;top:0;right:10px;width:500px'>P</div>",
     {"positioned -110,0 500x10"}},
    {"text is centred in its block",
     "<div style='text-align:center;width:100px;font-size:20px'>a</div>",
     {"line 45,0 10x20"}},
    {"justified text is left-aligned",
     "<div style='text-align:justify;width:100px'>aa bb cc dd ee ff gg hh ii jj kk ll</div>",
     {"line 0,0 100x10", "line 0,10 70x10"}},
    {"a float is as wide as its longest line",
     "<div style='font-size:20px;word-spacing:-5px'><div style='float:left'>ab cdef</div></div>",
     {"float 0,0 65x20"}},
    {"a float is as wide as its longest word when there is no room",
     "<div style='width:10px;font-size:20px;word-spacing:-5px'>"
     "<div style='float:left'>ab cdef</div></div>",
     {"float 0,0 40x40"}},
    {"a line break right after a wrapped line adds no empty line",
     "<div style='width:50px'>aaaa bbbbb <br>c</div>",
     {"text 0,10 5x10 \"c\""}},
    {"a second line break does",
     "<div style='width:50px'>aaaa bbbbb <br><br>c</div>",
     {"text 0,20 5x10 \"c\""}},
    {"a picture wider than an empty line stays on it",
     "<div style='width:50px'><img width=80 height=10></div>",
     {"image 0,0 80x10"}},
    {"a picture wider than the rest of a line goes below",
     "<div style='width:50px'>a <img width=80 height=10></div>",
     {"image 0,10 80x10"}},
    {"a word is not broken where an element with a margin starts",
     "<div style='width:40px'>aa aa<span style='margin-left:20px'>a</span> aa</div>",
     {"line 0,0 10x10", "line 0,10 35x10", "line 0,20 10x10"}},
    {"nor where one with padding ends",
     "<div style='width:40px'>aa <span style='padding-right:20px'>aa</span>aaa</div>",
     {"line 0,0 10x10", "line 0,10 45x10"}},
    {"an element with a margin may still start a word",
     "<div style='width:40px'>aa aa <span style='margin-left:20px'>a</span></div>",
     {"line 0,0 25x10", "line 0,10 25x10"}},
    {"a negative right margin gives its room back to the line",
     "<div style='width:58px'>xx <span style='margin-right:-20px'>xx xx xx </span> xx</div>",
     {"line 0,0 50x10", "text 40,0 10x10 \"xx\""}},
    {"a word that runs across elements breaks only at its spaces",
     "<div style='width:40px'>aa<b>bbb</b>cc dd</div>",
     {"line 0,0 35x10", "line 0,10 10x10"}},
    {"letter spacing follows each character of a word, across elements",
     "<div style='letter-spacing:2px'>ab<b>cd</b>ef gh</div>",
     {"line 0,0 61x10"}},
    {"a space that ends a line inside an element with an edge is dropped",
     "<div style='float:left'>x <b style='padding-right:1px'>y </b></div>"
     "<div style='float:left;clear:left'>x <span><b style='padding-right:1px'>y </b> </span><br>z"
     "</div>",
     {"float 0,0 16x10", "float 0,10 16x20"}},
    {"spaces at the start of a line are dropped",
     "<div style='width:50px'>aaaa     bbbbbbb</div>",
     {"text 0,10 35x10 \"bbbbbbb\""}},
    {"markers count in their style",
     "<ol style='list-style-type:decimal-leading-zero' start=7><li>a<li>b<li>c<li>d</ol>"
     "<ol style='list-style-type:lower-alpha' start=0><li>e</ol>"
     "<ol style='list-style-type:upper-alpha' start=28><li>f</ol>"
     "<ol style='list-style-type:lower-roman' start=14><li>g</ol>"
     "<ol style='list-style-type:upper-roman' start=399><li>h</ol>"
     "<ol start=400 type=I><li>i</ol>",
     {"marker 3,10 15x10 \"07.\"", "marker 3,40 15x10 \"10.\"", "marker 13,60 5x10 \".\"",
      "marker 3,80 15x10 \"AB.\"", "marker -2,100 20x10 \"xiv.\"",
      "marker -22,120 40x10 \"CCCXCIX.\"", "marker -2,140 20x10 \"400.\""}},
    {"a marquee's text is one line, however long",
     "<marquee>news news news news news news news news news"
     " news news news news news news news news news news news</marquee>",
     {"line 32767,0 495x10"}},
    {"a marquee in another is as wide as its text, though the other has none of its own",
     "<marquee><marquee>nine text</marquee></marquee>",
     {"marquee 32767,0 45x10"}},
    {"a marquee in a cell asks for the width of its text",
     "<table cellspacing=0 cellpadding=0><tr><td><marquee>cell words</marquee></td><td>b</td>"
     "</tr></table>",
     {"cell 0,0 50x10", "cell 50,0 5x10"}},
    {"percentages beyond the whole are cut",
     "<table cellspacing=0 cellpadding=0 width=300><tr><td width=70%>a</td><td width=50%>b</td>"
     "<td>c</td></tr></table>",
     {"cell 0,0 206x10", "cell 206,0 88x10", "cell 294,0 6x10"}},
    {"percentages below the whole are scaled up",
     "<table cellspacing=0 cellpadding=0 width=200><tr><td width=30%>a</td><td width=20%>b</td>"
     "</tr></table>",
     {"cell 0,0 120x10", "cell 120,0 80x10"}},
    {"a spanning cell shares its width among empty columns",
     "<table cellspacing=0 cellpadding=0><tr><td colspan=2 width=300></td></tr>"
     "<tr><td></td><td></td></tr></table>",
     {"cell 0,0 150x0", "cell 150,0 150x0"}},
    {"relative columns share by weight",
     "<table cellspacing=0 cellpadding=0 width=300><col width=2*><col width=1*>"
     "<tr><td></td><td></td></tr></table>",
     {"cell 0,0 200x0", "cell 200,0 100x0"}},
    {"a spanning cell shares its height by the rows' heights",
     "<table cellspacing=0 cellpadding=0><tr><td rowspan=3 height=90></td><td height=10></td>"
     "</tr><tr><td height=20></td></tr><tr><td></td></tr></table>",
     {"cell 0,0 0x30", "cell 0,30 0x60", "cell 0,90 0x0"}},
    {"a table's height goes to the rows that are not fixed",
     "<table cellspacing=0 cellpadding=0 height=300><tr><td height=50></td></tr>"
     "<tr><td><div style='height:20px'></div></td></tr>"
     "<tr><td><div style='height:30px'></div></td></tr></table>",
     {"cell 0,0 0x50", "cell 0,50 0x100", "cell 0,150 0x150"}},
    {"percentage rows take their share of the table's height",
     "<table cellspacing=0 cellpadding=0 height=200><tr><td height=20%></td></tr>"
     "<tr><td height=30%></td></tr></table>",
     {"cell 0,0 0x80", "cell 0,80 0x120"}},
    {"table parts go in their order, whatever the order of the markup",
     "<table cellspacing=0 cellpadding=0><tfoot><tr><td>F</td></tr></tfoot>"
     "<tbody><tr><td>B</td></tr></tbody><tbody><tr><td>D</td></tr></tbody><caption>C</caption>"
     "<thead><tr><td>H</td></tr></thead></table>",
     {"text 0,0 5x10 \"C\"", "text 0,10 5x10 \"H\"", "text 0,20 5x10 \"B\"", "text 0,30 5x10 \"D\"",
      "text 0,40 5x10 \"F\""}},
    {"a bottom caption goes below the rows",
     "<table cellspacing=0 cellpadding=0><caption style='caption-side:bottom'>b</caption>"
     "<caption>a</caption><tr><td>x</td></tr></table>",
     {"caption 0,0 5x10", "cell 0,10 5x10", "caption 0,20 5x10"}},
};

// Cuts a box dump into lines without their leading spaces, so that an expected box matches at
// whatever depth it lies. It relies on a newline at the end of every line, the last included,
// since the next start is one past it. An empty dump gives an empty list.
std::vector<std::string> LinesOf(const std::string& dump) {
    std::vector<std::string> lines;
    for (size_t start = 0; start < dump.size();) {
        const size_t end = dump.find('\n', start);
        // For two spaces and then "text 0,0 5x10", text is 2 and end is 15, so 13 characters are
        // kept. In a line of spaces alone the search stops at the newline, text equals end and the
        // result is an empty string.
        const size_t text = dump.find_first_not_of(' ', start);
        lines.push_back(dump.substr(text, end - text));
        start = end + 1;
    }
    return lines;
}

TEST(WorkedNumbers, BoxesLieWhereTheRulesPutThem) {
    for (const Worked& worked : kWorked) {
        // Each entry gets a page of its own, so no box of one can satisfy another. The size is
        // given because full-width blocks and right-aligned boxes depend on it.
        TestPage page{std::string{"<body style='margin:0'>"} + worked.body,
                      HeadlessOptions{.size = {400, 300}}};
        const std::string dump = DumpBoxes(page.frame());
        const std::vector<std::string> lines = LinesOf(dump);
        for (const std::string& box : worked.boxes) {
            // A missing box does not stop the loop, so one run reports every box that is absent,
            // each with its rule and the whole dump.
            EXPECT_NE(std::ranges::find(lines, box), lines.end())
                << worked.rule << ": no " << box << " in\n"
                << dump;
        }
    }
}

// The style is put on the html element and its effect is read from the body's block inside it. In
// the first case margin, border and padding add up to 20 + 5 + 3 = 28 on both axes. In the second
// the auto margins share the rest, (400 - 100) / 2 = 150. In the third the percentage is taken of
// the view, half of 400 being 200.
TEST(WorkedNumbers, TheRootBoxLiesInTheViewAsABlockInItsParent) {
    const struct {
        const char* rootStyle;
        const char* bodyBox;
    } cases[] = {
        {"margin:20px;border:5px solid;padding:3px;width:150px", "block 28,28 150x10"},
        {"width:100px;margin:0 auto", "block 150,0 100x10"},
        {"width:50%;margin-left:10px", "block 10,0 200x10"},
    };
    for (const auto [rootStyle, bodyBox] : cases) {
        TestPage page{std::string{"<html style='"} + rootStyle + "'><body style='margin:0'>a",
                      HeadlessOptions{.size = {400, 300}}};
        // The body holds one letter and no margin, so its block is 10 high in all three cases.
        const std::string dump = DumpBoxes(page.frame());
        const std::vector<std::string> lines = LinesOf(dump);
        EXPECT_NE(std::ranges::find(lines, bodyBox), lines.end())
            << rootStyle << ": no " << bodyBox << " in\n"
            << dump;
    }
}

// Every layer has its own z-index as its text, so the order of the painted texts is the order of
// the layers. The boxes may overlap, as only the order of the operations is checked.
TEST(WorkedNumbers, LayersArePaintedInTheOrderOfTheirZIndex) {
    std::string html = "<body style='margin:0'>flow";
    for (const char* z : {"-1", "auto", "0", "2", "-5", "auto", "0"})
        html +=
            std::string{"<div style='position:absolute;top:0;z-index:"} + z + "'>" + z + "</div>";
    TestPage page{html};
    std::vector<std::string> painted;
    for (const DrawOp& op : page.Paint()) {
        if (op.kind == DrawOp::Kind::Text)
            painted.push_back(op.text);
    }
    // Negative layers come before the text in the flow, the lowest first. Both auto layers come
    // before both 0 layers, although the markup has a 0 between them; equal values keep the order
    // of the markup.
    EXPECT_EQ(painted,
              (std::vector<std::string>{"-5", "-1", "flow", "auto", "auto", "0", "0", "2"}));
}

// The float gives its room back through a negative margin, so the line "text" runs over it, and
// it hangs down over the next block.
constexpr const char* kFloatUnderALine =
    "<body style='margin:0'><div style='background:#00ff00'>"
    "<div style='float:left;width:20px;height:30px;margin-right:-20px;background:#0000ff'>F</div>"
    "text</div><p style='margin:0;background:#ff0000'>next</p>";

/// The texts and the colours of the fills that paint the page, in the order painted.
std::vector<std::string> TextsAndFills(TestPage& page) {
    std::vector<std::string> painted;
    for (const DrawOp& op : page.Paint()) {
        // White fills are left out, so a white page background does not show up in the expected
        // lists. For other fills only the part from the last # on is kept, which is the colour
        // without the rectangle, as in "#ff0000".
        if (op.kind == DrawOp::Kind::Text)
            painted.push_back(op.text);
        else if (op.kind == DrawOp::Kind::Fill && op.color != kWhite)
            painted.push_back(op.ToString().substr(op.ToString().rfind('#')));
    }
    return painted;
}

// The float is 30 high but its block only 10, so it reaches into the red paragraph below. Both
// block backgrounds must therefore be painted before the blue fill, or the red would cover the
// float's lower part. The lines of both blocks come last, after the float with its own text.
TEST(WorkedNumbers, AFloatLiesOverTheBlocksAndUnderTheLines) {
    TestPage page{kFloatUnderALine};
    EXPECT_EQ(TextsAndFills(page),
              (std::vector<std::string>{"#00ff00", "#ff0000", "#0000ff", "F", "text", "next"}));
}

// A cell's text is the inline content of the page, like the lines around the table: a float that
// hangs over the table covers the table's background, never its text.
TEST(WorkedNumbers, AFloatLiesUnderTheTextOfATableThatItHangsOver) {
    // The right margin of -20px cancels the float's width of 20px, so the table starts at the left
    // edge under the float instead of beside it.
    TestPage page{
        "<body style='margin:0'>"
        "<div style='float:left;width:20px;height:30px;margin-right:-20px;background:#0000ff'>F"
        "</div><table cellspacing=0 cellpadding=0 style='background:#ff0000'><tr><td>cell</td>"
        "</tr></table>"};
    EXPECT_EQ(TextsAndFills(page), (std::vector<std::string>{"#ff0000", "#0000ff", "F", "cell"}));
}

// The point 2,5 lies both in the float, which covers 20x30, and in the line over it. The rectangle
// tells which one was found: four characters of 5 make the line's text 20x10, while the float
// would give a height of 30.
TEST(WorkedNumbers, ATapFindsTheLineThatLiesOverAFloat) {
    TestPage page{kFloatUnderALine};
    TRect itemRect{};
    // The rectangle is looked at only once something has been hit.
    ASSERT_NE(THitTest_FromRoot(page.layout(), 2, 5, &itemRect), nullptr);
    EXPECT_EQ(itemRect, (TRect{0, 0, 20, 10}));
}

// A percentage places the image within the room that it leaves free: (110 - 10) x 50% = 50 across
// and (60 - 10) x 50% = 25 down.
TEST(WorkedNumbers, ABackgroundIsPlacedByItsPercentages) {
    TestPage page;
    // The image has to be on the site before the page that names it is loaded.
    page.site.Add("ten.png", ReadFixture("ten.png"), "image/png");
    page.Load(
        "<body style='margin:0'><div style='width:110px;height:60px;"
        "background:url(ten.png) no-repeat 50% 50%'></div>");
    const std::vector<DrawOp> ops = page.Paint();
    // The width of 10 picks out the operation that paints ten.png from other tiles.
    const auto placed = std::ranges::find_if(ops, [](const DrawOp& op) {
        return op.kind == DrawOp::Kind::Tile && op.bitmap && op.bitmap->width == 10;
    });
    ASSERT_NE(placed, ops.end());
    // The operation covers the whole box, and the place of the image inside it is carried by
    // source, so both are checked.
    EXPECT_EQ(placed->ToString(), "tile 0,0 110x60");
    EXPECT_EQ(placed->source.x, 50);
    EXPECT_EQ(placed->source.y, 25);
    // With no-repeat both flags must be off, as the rectangle is larger than the image.
    EXPECT_FALSE(placed->repeatX || placed->repeatY);
}

// Looks at the size of the bitmap that reaches the paint operation, which need not be the size of
// the image file. The expected bitmap is 32x32 for dot.png repeated both ways and 1x40 for
// stripe.png repeated across only.
TEST(WorkedNumbers, ATinyRepeatingBackgroundIsTiledInAdvance) {
    const struct {
        const char* image;
        const char* repeat;
        TSize tiled;
    } cases[] = {
        {"dot.png", "repeat", {32, 32}},
        {"stripe.png", "repeat-x", {1, 40}},
    };
    for (const auto& [image, repeat, tiled] : cases) {
        // A new page for each case keeps the tile of one out of the search for the next.
        TestPage page;
        page.site.Add(image, ReadFixture(image), "image/png");
        page.Load(std::string{"<body style='margin:0'><div style='width:110px;height:60px;"
                              "background:url("} +
                  image + ") " + repeat + "'></div>");
        const std::vector<DrawOp> ops = page.Paint();
        const auto tile = std::ranges::find_if(
            ops, [](const DrawOp& op) { return op.kind == DrawOp::Kind::Tile && op.bitmap; });
        // Guards the use of tile below; a failure here ends the whole test, so later cases do not
        // run.
        ASSERT_NE(tile, ops.end()) << image;
        EXPECT_EQ(TSize(tile->bitmap->width, tile->bitmap->height), tiled) << image;
    }
}

// At 20 pixels a character is 10 wide, so the halves meet at 5, 15 and 25. A tap at 4 is before
// the a and one at 5 is already after it: the middle itself counts as the later half. A tap at 29,
// in the right half of the c, gives 3, the end of the text.
TEST(WorkedNumbers, ATapNearerTheEndOfACharacterIsAfterIt) {
    TestPage page{"<body style='margin:0;font-size:20px'>abc"};
    // The offset at the left edge is the base for the others, so the test does not depend on where
    // the letters lie in the text of the layout.
    const int32_t start = THitTest_TextOffsetAt(page.layout(), 0, 5);
    // Without a real offset here the differences below would mean nothing.
    ASSERT_NE(start, kNoTextOffset);
    const struct {
        int x;
        int32_t offset;
    } taps[] = {{4, 0}, {5, 1}, {14, 1}, {15, 2}, {29, 3}};
    for (const auto [x, offset] : taps)
        EXPECT_EQ(THitTest_TextOffsetAt(page.layout(), x, 5) - start, offset) << x;
}

// Four lines of 10 make 40, twice the fixed height of the block. The view is 300 high, so the
// result also shows that the content height is not raised to fill the view.
TEST(WorkedNumbers, OverflowBelowAFixedHeightCountsInThePage) {
    TestPage page{"<body style='margin:0'><div style='height:20px'>a<br>b<br>c<br>d</div>",
                  HeadlessOptions{.size = {400, 300}}};
    EXPECT_EQ(page.view().contentHeight, 40);
}

}  // namespace
