// Which elements a selector finds (CSS 2, chapter 5).
#include <gtest/gtest.h>

#include "layout/paint/element_rects.h"
#include "tests/style/style_fixture.h"

namespace {

// One selector tried against one piece of markup.
struct SelectorCase {
    const char* selector;
    const char* body;  ///< the element with ID "t" is the one that should match or not
    bool matches;
};

// Loads a new page for each case, so no rule or state carries over. The rule sets "left" because
// CSS does not inherit it: a value on "t" means that the selector found "t" itself, not an
// ancestor. With no match the property is missing from the list and reads as "".
void ExpectMatches(std::initializer_list<SelectorCase> cases) {
    for (auto [selector, body, matches] : cases) {
        TestPage page{StyledPage(std::string{selector} + " { left: 7px }", body)};
        EXPECT_EQ(ComputedValue(page, "left"), matches ? "7px" : "") << selector << " on " << body;
    }
}

// Element names match in either case, while IDs are compared exactly, so "SPAN" matches and "#T"
// does not. A class has to be a whole word of the attribute, in whatever order the words stand:
// ".ab" does not match class 'a b'. A name that HTML does not define, such as "custom", can still
// be selected.
TEST(Selectors, TestOneElement) {
    ExpectMatches({
        {"span", "<span id=t>x</span>", true},
        {"SPAN", "<span id=t>x</span>", true},
        {"em", "<span id=t>x</span>", false},
        {"*", "<span id=t>x</span>", true},
        {"#t", "<span id=t>x</span>", true},
        {"#T", "<span id=t>x</span>", false},
        {"span#t", "<span id=t>x</span>", true},
        {"em#t", "<span id=t>x</span>", false},
        {".a", "<span id=t class='b a'>x</span>", true},
        {".a.b", "<span id=t class='b a'>x</span>", true},
        {".a.c", "<span id=t class='b a'>x</span>", false},
        {".ab", "<span id=t class='a b'>x</span>", false},
        {"*.a", "<span id=t class=a>x</span>", true},
        {"blink", "<blink id=t>x</blink>", true},
        {"custom", "<custom id=t>x</custom>", true},
    });
}

// A bare name asks for presence, so an empty title counts. "=" compares the whole value, "~=" one
// word between blanks, and "|=" the whole value or its start up to a hyphen: "en" finds "en-GB"
// but not "english". Several brackets must hold together, which fails in the last case for want of
// a lang.
TEST(Selectors, TestAttributes) {
    ExpectMatches({
        {"[title]", "<span id=t title=''>x</span>", true},
        {"[title]", "<span id=t>x</span>", false},
        {"[title=a]", "<span id=t title=a>x</span>", true},
        {"[title=\"a b\"]", "<span id=t title='a b'>x</span>", true},
        {"[title=a]", "<span id=t title='a b'>x</span>", false},
        {"[title~=b]", "<span id=t title='a b c'>x</span>", true},
        {"[title~=b]", "<span id=t title='ab c'>x</span>", false},
        {"[lang|=en]", "<span id=t lang=en>x</span>", true},
        {"[lang|=en]", "<span id=t lang=en-GB>x</span>", true},
        {"[lang|=en]", "<span id=t lang=english>x</span>", false},
        {"span[title][lang]", "<span id=t title=a>x</span>", false},
    });
}

// A page writes what it means with character references, which match as the characters they name.
TEST(Selectors, TestAttributesAsTheirReferencesDecode) {
    // References are decoded in the attribute but not in the sheet. The title 'a&amp;b' becomes
    // a&b, so the selector with a plain "&" matches, and the one that spells out "&amp;" looks for
    // five characters more literally and fails.
    ExpectMatches({
        {".ab", "<span id=t class='&#x61;b'>x</span>", true},
        {".ab span", "<b class='c &#97;b'><span id=t>x</span></b>", true},
        {"#x span", "<b id='&#120;'><span id=t>x</span></b>", true},
        {"[title=\"a&b\"]", "<span id=t title='a&amp;b'>x</span>", true},
        {"[title~=\"<b>\"]", "<span id=t title='a &lt;b&gt;'>x</span>", true},
        {"[title=\"a&amp;b\"]", "<span id=t title='a&amp;b'>x</span>", false},
    });
}

// "+" looks at the previous element and passes over text, so " text " between em and span does no
// harm but a b element does. ">" accepts the direct parent alone, where a blank accepts an
// ancestor at any depth. The last case mixes the three: span in b, b after em, em somewhere below
// div.
TEST(Selectors, FollowCombinators) {
    ExpectMatches({
        {"div span", "<div><p><b><span id=t>x</span></b></p></div>", true},
        {"p div span", "<div><p><b><span id=t>x</span></b></p></div>", false},
        {"div > span", "<div><b><span id=t>x</span></b></div>", false},
        {"b > span", "<div><b><span id=t>x</span></b></div>", true},
        {"div > b span", "<div><b><i><span id=t>x</span></i></b></div>", true},
        {"div > i span", "<div><b><i><span id=t>x</span></i></b></div>", false},
        {"body>div>b>span", "<div><b><span id=t>x</span></b></div>", true},
        {"em + span", "<em>a</em><span id=t>x</span>", true},
        {"em + span", "<em>a</em> text <span id=t>x</span>", true},
        {"em + span", "<em>a</em><b>b</b><span id=t>x</span>", false},
        {"i + b span", "<i>i</i><b><span id=t>x</span></b>", true},
        {"div em + b > span", "<div><p><em>a</em><b><span id=t>x</span></b></p></div>", true},
    });
}

// "a b" has to look past the first ancestor that matches "a" when the rest then fails there.
TEST(Selectors, TryEveryAncestorForADescendantStep) {
    // In the first case the div nearest to the span has a plain div as its parent, so "div.x >"
    // fails there. The match is found one div further out, whose parent is div.x. A matcher that
    // stopped at the nearest div would report no match.
    ExpectMatches({
        {"div.x > div span", "<div class=x><div><div><span id=t>x</span></div></div></div>", true},
        {"div.x p span", "<div class=x><div class=y><p><b><span id=t>x</span></b></p></div></div>",
         true},
        {"ul.x > li li span", "<ul class=x><li><ul><li><span id=t>x</span></li></ul></li></ul>",
         true},
    });
}

// Text before an element does not keep it from being the first child. An anchor is a link when it
// has an href, not when it has just a name. The page is new and has had no input, so visited,
// hover, active and focus do not apply. The :lang() case expects no match even though the lang
// attribute agrees.
TEST(Selectors, TestPseudoClasses) {
    ExpectMatches({
        {"span:first-child", "<p><span id=t>x</span><em>y</em></p>", true},
        {"span:first-child", "<p>text <span id=t>x</span></p>", true},
        {"span:first-child", "<p><em>y</em><span id=t>x</span></p>", false},
        {"a:link", "<a id=t href=next.html>x</a>", true},
        {"a:link", "<a id=t name=here>x</a>", false},
        {":link", "<a id=t href=next.html>x</a>", true},
        {"a:visited", "<a id=t href=next.html>x</a>", false},
        {"a:hover", "<a id=t href=next.html>x</a>", false},
        {"a:active", "<a id=t href=next.html>x</a>", false},
        {"a:focus", "<a id=t href=next.html>x</a>", false},
        {"span:lang(en)", "<span id=t lang=en>x</span>", false},
    });
}

}  // namespace

namespace {

TEST(Selectors, FollowTheStateOfLinks) {
    TestPage page;
    page.site.Add("seen.html", "<p>seen</p>");
    // Opening the page first is what makes the link to it count as visited once the next page is
    // loaded.
    page.Open("seen.html");
    page.Load(StyledPage("a:link { left: 1px } a:visited { left: 2px } a:hover { top: 3px }",
                         "<a id=s href=seen.html>seen</a> <a id=t href=new.html>new</a>"));
    EXPECT_EQ(ComputedValue(page, "left", "s"), "2px");
    EXPECT_EQ(ComputedValue(page, "left"), "1px");
    // Read before the pointer moves, so that the 3px below can be put down to the move.
    EXPECT_EQ(ComputedValue(page, "top"), "");

    TElementNode* link = page.element("t");
    const TRect rect = TFocusItem_ComputeRect(page.layout(), *link->box, true).rect;
    // One pixel in from the corner of the link's rectangle, so the pointer is inside it and not on
    // its edge. The style has to follow without the page being loaded again.
    page.Send({.code = InputCode::PointerMove, .x = rect.x + 1, .y = rect.y + 1});
    EXPECT_EQ(ComputedValue(page, "top"), "3px");
}

}  // namespace
