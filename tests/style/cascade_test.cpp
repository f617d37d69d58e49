// Which declaration wins for an element, and what it takes from its parent (CSS 2, chapter 6).
#include <gtest/gtest.h>

#include "layout/boxes/box_tree.h"
#include "layout/boxes/element_boxes.h"
#include "tests/style/style_fixture.h"

namespace {

struct CascadeCase {
    const char* userSheet;
    const char* authorSheet;
    const char* body;
    const char* color;  ///< of the element with ID "t"
};

// The user sheet comes from a setting of the host and has to be set before the page loads, so the
// page is created empty first. The failure message joins both sheets and the body, since a colour
// alone would not tell which case failed.
void ExpectColors(std::initializer_list<CascadeCase> cases) {
    for (auto [user, author, body, color] : cases) {
        TestPage page;
        page.host.SetText(Setting::UserStyleSheet, user);
        page.Load(StyledPage(author, body));
        EXPECT_EQ(ComputedValue(page, "color"), color) << user << " | " << author << " | " << body;
    }
}

TEST(Cascade, WeighsOriginAndImportance) {
    // Taken together the cases give this order, weakest first: default sheet, user sheet, colour
    // attribute, author sheet, style attribute. The last two cases place the attribute between
    // user and author. With !important the user beats the author, and an important author rule
    // beats a plain style attribute but not an important one.
    ExpectColors({
        {"", "", "<a id=t href=x>x</a>", "#0000EE"},
        {"", "a { color: red }", "<a id=t href=x>x</a>", "#FF0000"},
        {"span { color: blue }", "", "<span id=t>x</span>", "#0000FF"},
        {"span { color: blue }", "span { color: red }", "<span id=t>x</span>", "#FF0000"},
        {"span { color: blue !important }", "span { color: red !important }", "<span id=t>x</span>",
         "#0000FF"},
        {"", "span { color: red !important }", "<span id=t style='color: blue'>x</span>",
         "#FF0000"},
        {"", "span { color: red !important }", "<span id=t style='color: blue !important'>x</span>",
         "#0000FF"},
        {"", "#t { color: red }", "<span id=t style='color: blue'>x</span>", "#0000FF"},
        {"", "font { color: red }", "<font id=t color=blue>x</font>", "#FF0000"},
        {"font { color: red }", "", "<font id=t color=blue>x</font>", "#0000FF"},
    });
}

TEST(Cascade, WeighsSpecificityThenOrder) {
    // In most cases the heavier rule comes first, so that order alone would give the other colour.
    // Counts do not carry over: two classes in ".a.b" still lose to one ID, and three element
    // names in "body p span" lose to one class. The "*" weighs nothing and loses although it comes
    // last. Importance is weighed for each declaration, even within one block.
    ExpectColors({
        {"", "#t { color: red } span { color: blue }", "<span id=t>x</span>", "#FF0000"},
        {"", ".a { color: red } span { color: blue }", "<span id=t class=a>x</span>", "#FF0000"},
        {"", "[title] { color: red } span { color: blue }", "<span id=t title>x</span>", "#FF0000"},
        {"", "p span { color: red } span { color: blue }", "<p><span id=t>x</span></p>", "#FF0000"},
        {"", ".a.b { color: red } #t { color: blue }", "<span id=t class='a b'>x</span>",
         "#0000FF"},
        {"", "body p span { color: red } .a { color: blue }", "<p><span id=t class=a>x</span></p>",
         "#0000FF"},
        {"", "span { color: red } span { color: blue }", "<span id=t>x</span>", "#0000FF"},
        {"", "span { color: red; color: blue }", "<span id=t>x</span>", "#0000FF"},
        {"", "span { color: red !important; color: blue }", "<span id=t>x</span>", "#FF0000"},
        {"", "span { color: blue } * { color: red }", "<span id=t>x</span>", "#0000FF"},
    });
}

TEST(Cascade, InheritsWhatInheritsAndWhatSaysInherit) {
    TestPage page{
        StyledPage("div { color: red; width: 50%; margin-left: 10px; font-size: 10px }"
                   "#b { width: inherit; color: blue } #c { margin: inherit }"
                   "#d { color: inherit } #e { font-size: 2em } #f { margin-left: 2em }",
                   "<div><span id=a>a</span><span id=b><span id=d>d</span></span>"
                   "<span id=c>c</span><span id=e><span id=f>f</span></span></div>")};
    // Colour and font size pass down by themselves; the width and margin of the DIV do not.
    EXPECT_EQ(ComputedStyle(page, "a"), "color: #FF0000; font-size: 10px");
    EXPECT_EQ(ComputedStyle(page, "b"), "color: #0000FF; font-size: 10px; width: 50%");
    // "margin: inherit" stands for all four sides, but the parent declares only the left one, so
    // only that one appears.
    EXPECT_EQ(ComputedStyle(page, "c"), "color: #FF0000; font-size: 10px; margin-left: 10px");
    // "inherit" takes the value of the direct parent, the blue of b, not the red of the DIV
    // further up.
    EXPECT_EQ(ComputedStyle(page, "d"), "color: #0000FF; font-size: 10px");
    // A child inherits the pixels of an "em", which its own list keeps as written.
    EXPECT_EQ(ComputedStyle(page, "e"), "color: #FF0000; font-size: 2em");
    // The inherited font size is 2 times 10px, so 20px. The margin of 2em is f's own declaration
    // and keeps its unit.
    EXPECT_EQ(ComputedStyle(page, "f"), "color: #FF0000; font-size: 20px; margin-left: 2em");
}

TEST(Cascade, GivesShorthandsTheInitialValuesThatTheyLeaveOut) {
    // The second rule names only a colour, yet it must also remove the image set by the first,
    // because a shorthand resets whatever it leaves out.
    EXPECT_EQ(ComputedStyle("span { background-image: url(a.png); background-color: red }"
                            "span { background: blue }",
                            "<span id=t>x</span>"),
              "background-color: #0000FF");
    // Likewise for font: neither the bold weight nor the line height of the first rule may remain
    // in the result.
    EXPECT_EQ(ComputedStyle("span { font-weight: bold; line-height: 2 } span { font: 12px serif }",
                            "<span id=t>x</span>"),
              "font-family: serif; font-size: 12px");
}

}  // namespace

namespace {

// A sheet's addresses are relative to the sheet; those of STYLE and style attributes to the page.
TEST(Cascade, ResolvesAddressesAgainstTheirSheet) {
    TestPage page;
    // The @import in this sheet stands after a rule, where CSS 2 has it ignored. The STYLE element
    // of the page imports more.css itself, so b gets its image in any case.
    page.site.Add("page/css/site.css", "#a { background-image: url(a.png) } @import 'more.css';");
    page.site.Add("page/css/more.css", "#b { list-style-image: url('../b.png') }");
    page.Load(
        "<html><head><link rel=stylesheet href=css/site.css><style>@import 'css/more.css';"
        "#c { background-image: url(c.png) }</style></head><body><p id=a>a</p><p id=b>b</p>"
        "<p id=c style='list-style-image: url(d.png)'>c</p></body></html>",
        "page/index.html");
    EXPECT_EQ(ComputedValue(page, "background-image", "a"), "url(http://test/page/css/a.png)");
    // "../b.png" counts from page/css, the folder of more.css, and so leads to page/b.png. Counted
    // from the page it would have left the folder "page".
    EXPECT_EQ(ComputedValue(page, "list-style-image", "b"), "url(http://test/page/b.png)");
    EXPECT_EQ(ComputedValue(page, "background-image", "c"), "url(http://test/page/c.png)");
    EXPECT_EQ(ComputedValue(page, "list-style-image", "c"), "url(http://test/page/d.png)");
}

}  // namespace

namespace {

TEST(Cascade, SharesEqualListsAndStyleBlocks) {
    // Elements a and b meet the same rule, c states the same values in its style attribute, and d
    // differs from a in its width alone.
    TestPage page{StyledPage(".x { color: red; width: 50px; border: 1px solid }",
                             "<div id=a class=x>a</div><div id=b class=x>b</div>"
                             "<div id=c style='color: red; width: 50px; border: 1px solid'>c</div>"
                             "<div id=d class=x style='width: 51px'>d</div>")};
    // Dereferences without a check, so each ID used here has to exist and its element must have a
    // box.
    const auto box = [&](const char* id) -> TElementBox& { return *page.element(id)->box; };
    const auto block = [&](const char* id) -> TBlockBox& {
        return box(id).layoutBox->as<TBlockBox>();
    };
    EXPECT_EQ(box("a").computed.list, box("b").computed.list);
    // Equal content is enough to share a list, wherever the declarations came from. This allows
    // lists to be compared by their handles.
    EXPECT_EQ(box("a").computed.list, box("c").computed.list);
    EXPECT_NE(box("a").computed.list, box("d").computed.list);
    EXPECT_EQ(block("a").group0.block, block("c").group0.block);
    // The lists of a and d differ, but only in the width, which this group does not depend on. One
    // changed property must not cost an element the groups that it leaves alone.
    EXPECT_EQ(block("a").group1.block, block("d").group1.block);
    // Without this check, the comparison of a and c would also pass if neither had a block.
    EXPECT_TRUE(block("a").group0.block);
}

// Elements that meet the same rules share a list only when nothing else of theirs applies.
TEST(Cascade, KeepsTheAttributesOfElementsThatMeetTheSameRules) {
    // The rule's colour, and the default sheet's for P.
    const std::string fromRules =
        "color: #FF0000; display: block; margin-top: 1em; margin-right: 0px; margin-bottom: 1em; "
        "margin-left: 0px";
    // The plain element comes first in some cases and second in others. A list kept for one
    // element must not be given to the next in either direction: the second must neither lose its
    // own attribute nor pick up that of the first.
    const struct {
        const char* body;
        std::string style;  ///< of the element with ID "t"
    } cases[] = {
        {"<p class=x>a</p><p id=t class=x align=center>b</p>", fromRules + "; text-align: center"},
        {"<p id=t class=x align=center>b</p><p class=x>a</p>", fromRules + "; text-align: center"},
        {"<p class=x>a</p><p id=t class=x style='width: 5px'>b</p>", fromRules + "; width: 5px"},
        {"<p class=x style='width: 5px'>a</p><p id=t class=x>b</p>", fromRules},
        {"<p class=x align=center>a</p><p id=t class=x>b</p>", fromRules},
    };
    for (const auto& [body, style] : cases) {
        TestPage page{StyledPage(".x { color: red }", body)};
        EXPECT_EQ(DumpStyleOf(*page.element("t")), style) << body;
    }
}

}  // namespace

namespace {

// A percentage of line-height passes down as pixels, a bare number as a factor (CSS 2, 10.8.1).
TEST(Cascade, InheritsLineHeightsAsCSSComputesThem) {
    // The spans have a font size of 20px, twice that of their parents, so the two ways of
    // inheriting give different results. 150% of 10px is fixed at 15px and 2em at 20px before they
    // pass down, while 1.5 stays a factor for the span to apply to its own size.
    TestPage page{
        StyledPage("#p { font-size: 10px; line-height: 150% } #n { font-size: 10px; "
                   "line-height: 1.5 } #e { font-size: 10px; line-height: 2em } span { "
                   "font-size: 20px }",
                   "<div id=p><span id=a>a</span></div><div id=n><span id=b>b</span></div>"
                   "<div id=e><span id=c>c</span></div>")};
    EXPECT_EQ(ComputedValue(page, "line-height", "a"), "15px");
    EXPECT_EQ(ComputedValue(page, "line-height", "b"), "1.5");
    EXPECT_EQ(ComputedValue(page, "line-height", "c"), "20px");
}

// A border's computed width is 0 where it has no style, and its colour is the text's where it has
// none of its own (CSS 2, 8.5): that is what "inherit" takes.
TEST(Cascade, InheritsTheBorderThatTheParentComputes) {
    // All four widths are declared as 7px, but only the top edge has a style, so the right one
    // computes to 0 and the span inherits that. The top edge has no colour of its own and takes
    // the blue of the DIV's text, not the green of the span that inherits it.
    TestPage page{StyledPage(
        "div { color: blue; border-width: 7px; border-top-style: solid; border-left-color: red }"
        "span { color: green; border-width: inherit; border-color: inherit }",
        "<div><span id=t>t</span></div>")};
    EXPECT_EQ(ComputedValue(page, "border-top-width"), "7px");
    EXPECT_EQ(ComputedValue(page, "border-right-width"), "0px");
    EXPECT_EQ(ComputedValue(page, "border-top-color"), "#0000FF");
    EXPECT_EQ(ComputedValue(page, "border-left-color"), "#FF0000");
}

}  // namespace

namespace {

TEST(Cascade, StepsBolderAndLighterFromTheInheritedWeight) {
    // The steps lead to 100, 400, 700 and 900 only: 500 goes up to 700 and down to 100, and 800
    // goes up to 900 and down to 700. At the ends nothing moves: 100 cannot become lighter, nor
    // 900 bolder. The names normal and bold behave as 400 and 700.
    const struct {
        const char* inherited;
        const char* bolder;
        const char* lighter;
    } cases[] = {
        {"100", "400", "100"}, {"normal", "700", "100"}, {"500", "700", "100"},
        {"600", "900", "400"}, {"bold", "900", "400"},   {"800", "900", "700"},
        {"900", "900", "700"},
    };
    // Both spans are siblings inside the same DIV, so each steps from the inherited weight and not
    // from the result of the other.
    for (auto [inherited, bolder, lighter] : cases) {
        TestPage page{StyledPage(std::string{"div { font-weight: "} + inherited +
                                     "} #b { font-weight: bolder } #l { font-weight: lighter }",
                                 "<div><span id=b>b</span><span id=l>l</span></div>")};
        EXPECT_EQ(ComputedValue(page, "font-weight", "b"), bolder) << inherited;
        EXPECT_EQ(ComputedValue(page, "font-weight", "l"), lighter) << inherited;
    }
}

}  // namespace
