// What a style sheet keeps of text that is only partly valid: the rules of CSS 2, section 4.2.
#include <gtest/gtest.h>

#include "tests/style/style_fixture.h"

namespace {

struct SheetCase {
    const char* sheet;
    const char* style;  ///< of <span id=t>
};

// Compares the whole computed style of the span, so a case fails both when a valid declaration is
// lost and when an invalid one is kept.
void ExpectStyles(std::initializer_list<SheetCase> cases) {
    for (auto [sheet, style] : cases)
        EXPECT_EQ(ComputedStyle(sheet, "<span id=t>x</span>"), style) << sheet;
}

TEST(StyleSheetParser, DropsOnlyTheDeclarationThatIsInvalid) {
    // A bad declaration ends at the next semicolon outside of any block. In "foo { bar: baz; }
    // height: 5px;" the semicolon within the braces does not count, so the height is lost with it
    // and only the width after it survives. A length other than 0 needs a unit, a width may not be
    // negative, rgb() may not mix percentages with numbers, and the font shorthand needs a family.
    ExpectStyles({
        {"span { foo: bar; color: red }", "color: #FF0000"},
        {"span { color: 12px; width: 3px }", "width: 3px"},
        {"span { width: 1px 2px; height: 2px }", "height: 2px"},
        {"span { color red; width: 1px }", "width: 1px"},
        {"span { color: red ! importantly; width: 1px }", "width: 1px"},
        {"span { width: -1px; height: 10; left: 0 }", "left: 0px"},
        {"span { color: red; foo { bar: baz; } height: 5px; width: 1px }",
         "color: #FF0000; width: 1px"},
        {"span { color: rgb(10%, 50%, 255); width: 1px }", "width: 1px"},
        {"span { ; ; color: red;; }", "color: #FF0000"},
        {"span { font: 12px; width: 1px }", "width: 1px"},
        {"span { @foo; margin-top: 3px }", "margin-top: 3px"},
    });
}

TEST(StyleSheetParser, DropsOnlyTheRuleThatIsInvalid) {
    // One invalid selector drops the whole rule, even if another in its list is valid. Stray text
    // before a rule is read as part of its selector: "color: blue; span" is no selector, so the
    // width after it is lost. Pseudo-elements are valid, but "span:before" does not style the span
    // itself. An unknown at-rule ends at its semicolon or with its block.
    ExpectStyles({
        {"span, p! { color: red } span { width: 1px }", "width: 1px"},
        {"span:nonsense, span { color: red } span { width: 1px }", "width: 1px"},
        {"} span { color: red } span { width: 1px }", "width: 1px"},
        {"span { color: red } color: blue; span { width: 1px }", "color: #FF0000"},
        {"@foo bar { span { color: red } } span { width: 1px }", "width: 1px"},
        {"@foo bar; span { width: 1px }", "width: 1px"},
        {"@import 'x.css'; span { width: 1px }", "width: 1px"},
        {"@font-face { font-family: x } @page { margin: 1in } span { width: 1px }", "width: 1px"},
        {"p:first-line, span { color: red } span:before { width: 1px }", "color: #FF0000"},
    });
}

TEST(StyleSheetParser, HonoursOnlyTheMediaOfTheScreen) {
    // One matching medium in a list is enough. "screen and (color)" is not a medium of CSS 2, so
    // its whole block is skipped, and the rule after the block still applies.
    ExpectStyles({
        {"@media print { span { color: red } span { height: 1px } } @media screen { span { width: "
         "1px } }",
         "width: 1px"},
        {"@media print, screen { span { color: red } } @media tv { span { width: 1px } }",
         "color: #FF0000"},
        {"@media screen and (color) { span { color: red } } span { width: 1px }", "width: 1px"},
        {"@media all { span { color: red } } span { width: 1px }", "color: #FF0000; width: 1px"},
    });
}

// A string that runs into the end of a line is closed there, and what it is part of is dropped.
TEST(StyleSheetParser, ClosesWhatTheTextLeavesOpen) {
    // The open string ends with its line, but the broken declaration goes on to the next semicolon
    // and takes "color: red" with it; the height after that is kept. The end of the text closes
    // whatever is still open, be it a block or the parentheses of rgb().
    ExpectStyles({
        {"span {\n width: 1px;\n font-family: 'a b\n color: red;\n height: 2px;\n}",
         "height: 2px; width: 1px"},
        {"span { color: red", "color: #FF0000"},
        {"span { color: rgb(0, 0, 255", "color: #0000FF"},
        {"span { font-family: \"a b\" }", "font-family: \"a b\""},
    });
}

// An address without quotes holds no white space, quote or parenthesis unless escaped (CSS 2,
// 4.3.4); only space, tab, line feed, carriage return and form feed are white space.
TEST(StyleSheetParser, ReadsOnlyAddressesAndWhiteSpaceThatCSSAllows) {
    // White space just inside the parentheses is dropped, and an escaped space becomes %20 in the
    // address. The vertical tab is not white space, so it spoils the name "color" that follows it,
    // whereas form feed and carriage return separate tokens as a space does.
    ExpectStyles({
        {"span { background-image: url( a.png\t); width: 1px }",
         "background-image: url(http://test/a.png); width: 1px"},
        {"span { background-image: url(a\\ b.png) }",
         "background-image: url(http://test/a%20b.png)"},
        {"span { background-image: url(a b.png); width: 1px }", "width: 1px"},
        {"span { background-image: url(a\"b.png); width: 1px }", "width: 1px"},
        {"span { background-image: url(a'b.png); width: 1px }", "width: 1px"},
        {"span { background-image: url(a(b.png); width: 1px }", "width: 1px"},
        {"span { background-image: url('a.png' b); width: 1px }", "width: 1px"},
        {"span { width: 1px;\vcolor: red }", "width: 1px"},
        {"span {\fcolor:\rred;\twidth:\n1px }", "color: #FF0000; width: 1px"},
    });
}

TEST(StyleSheetParser, ReadsCommentsEscapesAndAnyCase) {
    // The marks "<!--" and "-->" are skipped, but what stands between them is read. "\61" is the
    // hexadecimal code of "a" and ends before the "n", which is no hexadecimal digit. "\o" stands
    // for the letter itself, as "o" is no such digit either. In a short colour each digit is
    // doubled, so #ABC gives #AABBCC.
    ExpectStyles({
        {"span { color: /* blue */ red; /* width: 1px */ }", "color: #FF0000"},
        {"<!-- span { color: red } -->", "color: #FF0000"},
        {"sp\\61n { c\\olor: red }", "color: #FF0000"},
        {"SPAN { COLOR: RED; Width: 1PX }", "color: #FF0000; width: 1px"},
        {"span { color: #ABC; background-color: #a0B0c0 }",
         "background-color: #A0B0C0; color: #AABBCC"},
    });
}

// STYLE attributes and scripts habitually leave out "px"; sheets may not.
TEST(StyleSheetParser, TakesBareNumbersAsPixelsOnlyInStyleAttributes) {
    TestPage page{StyledPage("#a { width: 10 } #b { width: 0 }",
                             "<span id=a>a</span><span id=b>b</span>"
                             "<span id=c style='width: 10; margin: 5 6'>c</span>")};
    EXPECT_EQ(ComputedStyle(page, "a"), "");
    // Zero needs no unit, even in a sheet.
    EXPECT_EQ(ComputedStyle(page, "b"), "width: 0px");
    EXPECT_EQ(
        ComputedStyle(page, "c"),
        "margin-top: 5px; margin-right: 6px; margin-bottom: 5px; margin-left: 6px; width: 10px");
}

}  // namespace

namespace {

// Far longer than one block of the engine's heap.
TEST(StyleSheetParser, KeepsLongSelectorListsAndValues) {
    // Both loops leave a comma at the end, so each list needs one more entry to be valid: "em"
    // closes the selectors and "serif" the families. Without it the whole rule or declaration
    // would be dropped.
    std::string selectors, families;
    for (int i = 0; i < 2000; ++i)
        selectors += ".c" + std::to_string(i) + ", ";
    for (int i = 0; i < 800; ++i)
        families += "Family" + std::to_string(i) + ", ";
    families += "serif";
    const std::string url = "http://test/" + std::string(6000, 'a') + ".png";
    TestPage page{StyledPage(selectors + "em { color: red } span { font-family: " + families +
                                 "; background-image: url(" + url + ") }",
                             "<span id=t>x</span><i id=i class=c1999>y</i><em id=e>z</em>")};
    // Compares the full text of both values, so a value cut off at any point would fail.
    EXPECT_EQ(ComputedStyle(page), "background-image: url(" + url + "); font-family: " + families);
    // The last of the 2000 classes and the "em" after it show that the selector list was kept to
    // its end.
    EXPECT_EQ(ComputedValue(page, "color", "i"), "#FF0000");
    EXPECT_EQ(ComputedValue(page, "color", "e"), "#FF0000");
}

}  // namespace

namespace {

TEST(StyleSheetParser, HonoursTheMediaOfTheSettings) {
    constexpr int kHandheld = 16;
    TestPage page;
    // The medium has to be set before Load. It replaces the screen and is not added to it, so the
    // colour must be missing from the result, while the rules for "all" still apply.
    page.host.Set(Setting::CssMedia, kHandheld);
    page.Load(
        StyledPage("@media screen { span { color: red } } @media handheld { span { width: 1px "
                   "} } @media all { span { height: 1px } }",
                   "<span id=t>x</span>"));
    EXPECT_EQ(ComputedStyle(page), "height: 1px; width: 1px");
}

}  // namespace

namespace {

// Sheets of CSS's own pieces in random order, which reach every error path of the parser.
TEST(StyleSheetParser, SurvivesAnyMixOfTokens) {
    // Many pieces open a string, a comment, a block or a function that no later piece has to
    // close, so the sheets also end in the middle of such constructs.
    constexpr const char* kPieces[] = {"{",
                                       "}",
                                       "(",
                                       ")",
                                       "[",
                                       "]",
                                       ";",
                                       ":",
                                       ",",
                                       "!",
                                       " ",
                                       "\n",
                                       "@media",
                                       "@import",
                                       "@page",
                                       "\"",
                                       "'",
                                       "url(",
                                       "rgb(",
                                       "#",
                                       ".",
                                       ">",
                                       "+",
                                       "*",
                                       "\\",
                                       "/*",
                                       "*/",
                                       "<!--",
                                       "-->",
                                       "1px",
                                       "-2.5em",
                                       "50%",
                                       "0",
                                       "red",
                                       "span",
                                       "em",
                                       "inherit",
                                       "important",
                                       "color",
                                       "margin",
                                       "font",
                                       "border",
                                       "background",
                                       "screen",
                                       "print",
                                       "a:link",
                                       ":first-child",
                                       "::before",
                                       "[title=x]",
                                       "\\31 ",
                                       "\xE9",
                                       "\x82\xA0",
                                       "\x81\\"};
    constexpr int kSheets = 150;
    constexpr int kPiecesPerSheet = 60;
    // The fixed seed gives the same sheets in every run, so a failure can be repeated. Changing
    // the seed, the pieces or their order changes all sheets that follow.
    uint32_t seed = 12345;
    const auto next = [&] {
        // The product is meant to wrap around, which is well defined for unsigned numbers. The low
        // bits of such a generator repeat after a short period, so only the upper 16 are used.
        seed = seed * 1103515245 + 12345;  // the C library's old generator
        return seed >> 16;
    };
    TestPage page;
    for (int sheet = 0; sheet < kSheets; ++sheet) {
        std::string text;
        for (int piece = 0; piece < kPiecesPerSheet; ++piece)
            text += kPieces[next() % std::size(kPieces)];
        // The same page object loads every sheet, so damage left by one can show up in a later
        // one. The first 40 characters also go through the parser as a style attribute; a single
        // quote among them ends the attribute early.
        page.Load(StyledPage(text, "<p><span id=t style='" + text.substr(0, 40) + "'>x</span></p>"),
                  "sheet" + std::to_string(sheet) + ".html");
    }
    // The random sheets have no expected result of their own. This plain page shows that the
    // parser still works after them and that none of their declarations are left over.
    page.Load(StyledPage("span { color: red }", "<span id=t>x</span>"), "last.html");
    EXPECT_EQ(ComputedStyle(page), "color: #FF0000");
}

}  // namespace
