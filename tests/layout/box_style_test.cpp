// The sizes and places that style gives boxes, read from the laid-out page. The headless font
// makes every character 5 x 10, and the body's content starts at 2, 2 and is 236 wide.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "layout/boxes/box_tree.h"
#include "layout/boxes/element_boxes.h"
#include "tests/style/style_fixture.h"
#include "tools/headless/box_dump.h"

using testing::HasSubstr;
using testing::Not;

namespace {

/// The settings of the window that shows the page.
struct Window {
    int zoom = kUnitScale;
    int textSize = kUnitScale;
    bool fitToWidth = false;
    bool dropEdges = false;
};

std::string Boxes(std::string_view sheet, std::string_view body, Window window = {}) {
    TestPage page;
    page.host.Set(Setting::Zoom, window.zoom);
    page.host.Set(Setting::TextSize, window.textSize);
    page.host.Set(Setting::FitToWidth, window.fitToWidth);
    page.host.Set(Setting::DropEdgesWhenNarrowed, window.dropEdges);
    page.Load(StyledPage(sheet, body));
    return DumpBoxes(page.frame());
}

TEST(BoxStyle, SizesBlocksAgainstTheirContainer) {
    // 50% of 236 is held to the maximum; a border without a style has no width; 2% pads 4.72 as 4.
    EXPECT_EQ(Boxes("div { width: 50%; max-width: 100px; height: 20px }", "<div>x</div>"),
              "root 0,0 240x24\n"
              "  block 2,2 236x20\n"
              "    block 2,2 100x20\n"
              "      line 2,2 5x10\n"
              "        text 2,2 5x10 \"x\"\n");
    EXPECT_EQ(
        Boxes("div { border-width: 10px; padding: 1px 2%; min-width: 300px }", "<div>x</div>"),
        "root 0,0 240x16\n"
        "  block 2,2 236x12\n"
        "    block 2,2 308x12\n"
        "      line 6,3 5x10\n"
        "        text 6,3 5x10 \"x\"\n");
}

TEST(BoxStyle, PutsBlocksWhereTheirAutomaticMarginsSay) {
    EXPECT_EQ(
        Boxes("div, p { width: 100px; height: 10px } div { margin: 0 auto } p { margin: 0 0 0 "
              "auto }",
              "<div></div><p></p>"),
        "root 0,0 240x24\n"
        "  block 2,2 236x20\n"
        "    block 70,2 100x10\n"
        "    block 138,12 100x10\n");
}

TEST(BoxStyle, ShrinksFloatsOfAutomaticWidthToTheirContent) {
    EXPECT_EQ(
        Boxes("div { float: left; border: 1px solid } p { float: right; width: 20%; margin: 0 }",
              "<div>abc de</div><p>x</p>"),
        "root 0,0 240x14\n"
        "  block 2,2 236x0\n"
        "    float 2,2 32x12\n"
        "      line 3,3 30x10\n"
        "        text 3,3 30x10 \"abc de\"\n"
        "    float 191,2 47x10\n"
        "      line 191,2 5x10\n"
        "        text 191,2 5x10 \"x\"\n");
}

TEST(BoxStyle, OffsetsPositionedBlocks) {
    EXPECT_EQ(Boxes("div { position: absolute; left: 10px; top: 20px; right: 30px; height: 5px }"
                    "p { position: relative; left: 4px; top: 3px; margin: 0 }",
                    "<p>rel</p><div>abs</div>"),
              "root 0,0 240x14\n"
              "  block 2,2 236x10\n"
              "    block 6,5 236x10\n"
              "      line 6,5 15x10\n"
              "        text 6,5 15x10 \"rel\"\n"
              "    positioned 10,20 200x5\n"
              "      line 10,20 15x10\n"
              "        text 10,20 15x10 \"abs\"\n");
}

TEST(BoxStyle, SpacesInlineElementsAndIndentsLines) {
    EXPECT_EQ(
        Boxes("span { margin: 0 10px; padding: 0 5px; border: 1px solid }", "a<span>bc</span>d"),
        "root 0,0 240x14\n"
        "  block 2,2 236x10\n"
        "    line 2,2 52x10\n"
        "      fragment 23,1 10x12\n"
        "      text 2,2 5x10 \"a\"\n"
        "      text 23,2 10x10 \"bc\"\n"
        "      text 49,2 5x10 \"d\"\n");
    EXPECT_EQ(
        Boxes("div { text-indent: 10%; text-align: right; width: 100px }", "<div>ab cd</div>"),
        "root 0,0 240x14\n"
        "  block 2,2 236x10\n"
        "    block 2,2 100x10\n"
        "      line 54,2 48x10\n"
        "        text 77,2 25x10 \"ab cd\"\n");
}

// With a line height of 20 a line reaches 13 above its baseline; "super" raises "b" by a third of
// the font's height of 10, and 5px raises "c" by 5, so the line grows to 18 above and 7 below.
TEST(BoxStyle, ShiftsBaselinesByTheirVerticalAlignment) {
    EXPECT_EQ(Boxes("div { line-height: 20px } span { vertical-align: super } em { vertical-align: "
                    "5px }",
                    "<div>a<span>b</span><em>c</em></div>"),
              "root 0,0 240x29\n"
              "  block 2,2 236x25\n"
              "    block 2,2 236x25\n"
              "      line 2,2 15x25\n"
              "        text 2,12 5x10 \"a\"\n"
              "        text 7,9 5x10 \"b\"\n"
              "        text 12,7 5x10 \"c\"\n");
}

// The headless font of 20 pixels has an "x" 8 tall, so 10ex is 80 and 2ex makes a font of 16,
// whose "x" is 6 tall: 2ex of it is 12.
TEST(BoxStyle, MeasuresAnExByTheHeightOfTheFontsX) {
    EXPECT_EQ(
        Boxes("div { font-size: 20px; width: 10ex } p { font-size: 2ex; height: 2ex; margin: 0 }",
              "<div><p>x</p></div>"),
        "root 0,0 240x16\n"
        "  block 2,2 236x12\n"
        "    block 2,2 80x12\n"
        "      block 2,2 80x12\n"
        "        line 2,2 8x16\n"
        "          text 2,2 8x16 \"x\"\n");
}

TEST(BoxStyle, ShowsATableOnlyAsABlock) {
    EXPECT_THAT(Boxes("", "a<table><tr><td>cell</td></tr></table>b"), HasSubstr("\"cell\""));
    EXPECT_THAT(Boxes("table { display: inline }", "a<table><tr><td>cell</td></tr></table>b"),
                Not(HasSubstr("\"cell\"")));
}

// Page margins, lengths and fonts all grow with the zoom.
TEST(BoxStyle, ZoomsLengthsAndFonts) {
    EXPECT_EQ(Boxes("div { width: 50px; margin-left: 10px; border: 1px solid; height: 1em }",
                    "<div>x</div>", {.zoom = 2 * kUnitScale}),
              "root 0,0 240x32\n"
              "  block 4,4 232x24\n"
              "    block 24,4 104x24\n"
              "      line 26,6 10x20\n"
              "        text 26,6 10x20 \"x\"\n");
}

// A bullet is drawn for text of the default size, 4 x 4 in the headless host; it shrinks and grows
// with its item's text, or at a small zoom it would cover the text.
TEST(BoxStyle, ScalesBulletsWithTheTextOfTheirItem) {
    const struct {
        const char* sheet;
        Window window;
        const char* marker;
    } cases[] = {
        {"", {}, "marker -12,6 4x4"},
        {"", {.zoom = kUnitScale / 2}, "marker -6,3 2x2"},
        {"li { font-size: 20px }", {}, "marker -16,10 8x8"},
    };
    for (const auto& [sheet, window, marker] : cases)
        EXPECT_THAT(Boxes(sheet, "<ul style='margin:0;padding:0'><li>x</ul>", window),
                    HasSubstr(marker))
            << sheet;
}

// The text size scales fonts and what is measured in them, and leaves pixels alone.
TEST(BoxStyle, ScalesFontsByTheTextSize) {
    EXPECT_EQ(Boxes("div { width: 50px; margin-left: 10px; border: 1px solid; height: 1em }",
                    "<div>x</div>", {.textSize = 2 * kUnitScale}),
              "root 0,0 240x26\n"
              "  block 2,2 236x22\n"
              "    block 12,2 52x22\n"
              "      line 13,3 10x20\n"
              "        text 13,3 10x20 \"x\"\n");
}

// Fit-to-width leaves the content half the room: 118 of 236. The margins give up all of their 200
// and the paddings 22 of their 100, in proportion.
TEST(BoxStyle, NarrowsEdgesToFitTheWidth) {
    EXPECT_EQ(Boxes("div { margin: 0 100px; padding: 0 50px; border: 20px solid }", "<div>x</div>",
                    {.fitToWidth = true}),
              "root 0,0 240x54\n"
              "  block 2,2 236x50\n"
              "    block 2,2 236x50\n"
              "      line 61,22 5x10\n"
              "        text 61,22 5x10 \"x\"\n");
    // The setting drops the side borders and paddings, and the margins keep 118 of their 200.
    EXPECT_EQ(Boxes("div { margin: 0 100px; padding: 0 50px; border: 20px solid }", "<div>x</div>",
                    {.fitToWidth = true, .dropEdges = true}),
              "root 0,0 240x54\n"
              "  block 2,2 236x50\n"
              "    block 61,2 118x50\n"
              "      line 61,22 5x10\n"
              "        text 61,22 5x10 \"x\"\n");
    EXPECT_EQ(Boxes("div { margin: 0 10px; padding: 0 5px; border: 2px solid }", "<div>x</div>",
                    {.fitToWidth = true}),
              Boxes("div { margin: 0 10px; padding: 0 5px; border: 2px solid }", "<div>x</div>"));
}

}  // namespace

namespace {

/// A red picture of 40 x 20.
constexpr std::string_view kPicture{
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x28\x00\x00\x00"
    "\x14\x08\x02\x00\x00\x00\x70\x24\xe8\xec\x00\x00\x00\x23\x49\x44\x41\x54\x78\xda\xed\xcd\xb1"
    "\x0d\x00\x00\x08\xc0\xa0\xfe\xff\xb4\x9e\xe1\x20\x09\x3b\x4d\x9d\x48\x2c\x16\x8b\xc5\x62\xb1"
    "\xf8\x4f\xbc\x7d\xfa\x1d\x0e\xa2\x1e\x87\x3d\x00\x00\x00\x00\x49\x45\x4e\x44\xae\x42\x60\x82",
    92};

// A size that is not given follows the other in the picture's proportions.
TEST(BoxStyle, SizesImagesInTheirProportions) {
    const struct {
        const char* image;
        const char* box;
    } cases[] = {
        {"<img src=a.png>", "image 2,2 40x20"},
        {"<img src=a.png width=20>", "image 2,2 20x10"},
        {"<img src=a.png style='height: 40px'>", "image 2,2 80x40"},
        {"<img src=a.png width=10 height=30>", "image 2,2 10x30"},
        {"<img src=a.png style='max-width: 10px'>", "image 2,2 10x5"},
        {"<img src=a.png style='width: 50%'>", "image 2,2 118x59"},
        {"<img src=a.png style='padding: 1px; border: 2px solid; margin: 3px'>", "image 8,8 40x20"},
    };
    for (auto [image, box] : cases) {
        TestPage page;
        page.site.Add("a.png", kPicture, "image/png");
        page.Load(std::string{"<html><body>"} + image + "</body></html>");
        const std::string boxes = DumpBoxes(page.frame());
        EXPECT_NE(boxes.find(box), std::string::npos) << image << "\n" << boxes;
    }
}

}  // namespace

namespace {

TFlowBox& FlowOf(TestPage& page, std::string_view id) {
    TBox* box = page.element(id)->box->layoutBox;
    auto* block = box_cast<TBlockBox>(box);
    return block ? *block->flow : box->as<TFlowBox>();
}

// A line is drawn in the colour of the element that asks for it, through all of its content.
TEST(BoxStyle, CarriesDecorationsIntoNestedFlows) {
    TestPage page{
        StyledPage("p { text-decoration: underline; color: red } em { color: blue }"
                   "b { text-decoration: line-through }",
                   "<p id=p>a <em id=e>b <b id=b>c</b></em></p>")};
    for (const char* id : {"p", "e"}) {
        EXPECT_EQ(FlowOf(page, id).decoration, TextDecoration::Underline) << id;
        EXPECT_EQ(FlowOf(page, id).underlineColor, 0xFF0000u) << id;
    }
    const TFlowBox& inner = FlowOf(page, "b");
    EXPECT_EQ(inner.decoration, TextDecoration::Underline | TextDecoration::LineThrough);
    EXPECT_EQ(inner.underlineColor, 0xFF0000u);
    EXPECT_EQ(inner.group3->lineThroughColor, 0x0000FFu);
}

TEST(BoxStyle, GivesBlocksTheirBackgroundsAndBorders) {
    TestPage page;
    page.site.Add("a.png", kPicture, "image/png");
    page.Load(
        StyledPage("div { background: #ff0 url(a.png) no-repeat 10px 50%; "
                   "border: 2px dotted red; border-left-style: none; overflow: hidden }",
                   "<div id=t>x</div>"));
    const BlockPaint& paint = *page.element("t")->box->layoutBox->as<TBlockBox>().group1;
    EXPECT_EQ(paint.skin.backgroundColor, 0xFFFF00u);
    ASSERT_TRUE(paint.skin.background.image);
    EXPECT_EQ(paint.skin.background.repeat, CssKeyword::NoRepeat);
    EXPECT_EQ(paint.skin.background.x, 10);
    EXPECT_FALSE(paint.skin.background.xIsPercent);
    EXPECT_EQ(paint.skin.background.y, 50);
    EXPECT_TRUE(paint.skin.background.yIsPercent);
    EXPECT_EQ(paint.skin.border.styles[static_cast<size_t>(BoxSide::Top)], CssKeyword::Dotted);
    EXPECT_EQ(paint.skin.border.colors[static_cast<size_t>(BoxSide::Top)], 0xFF0000u);
    EXPECT_EQ(paint.overflow, CssKeyword::Hidden);
    const BlockMetrics& metrics = *page.element("t")->box->layoutBox->as<TBlockBox>().group0;
    EXPECT_EQ(metrics.border, (TEdges{2, 2, 2, 0}));
}

}  // namespace
