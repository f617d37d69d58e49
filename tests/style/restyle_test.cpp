// Changing the style of a page that is already laid out, as scripts do.
#include <gtest/gtest.h>

#include "layout/box_style/box_style.h"
#include "layout/boxes/element_boxes.h"
#include "tests/style/style_fixture.h"
#include "tools/headless/box_dump.h"

namespace {

// The loaded div is 50px wide and red, and its span has no declarations of its own, so a colour
// found on the span came down from the div.
class Restyle : public testing::Test {
protected:
    void SetUp() override {
        page.Load(StyledPage("div { color: red }",
                             "<div id=t style='width: 50px'>ab <span id=s>cd</span></div>"));
    }

    TElementBox& box(std::string_view id = "t") { return *page.element(id)->box; }
    // Runs the page before returning, so a test reads styles and boxes after the change has been
    // worked through. The result is that of the declaration call alone.
    bool Set(const TCssDeclEntry& entry) {
        const bool set = TStyle_SetElementDeclaration(page.layout(), box(), entry);
        page.Run();
        return set;
    }

    TestPage page;
};

TEST_F(Restyle, LaysOutAgainWhenASizeChanges) {
    ASSERT_TRUE(Set(TCssDeclEntry::OfLength(CssProp::Width, {20, CssUnit::Px})));
    EXPECT_EQ(ComputedValue(page, "width"), "20px");
    // Each word is 10 wide, so "ab" and "cd" fill the 20px and leave no room for the space between
    // them. "cd" moves to a second line at y 12, and the block becomes 20 high.
    EXPECT_EQ(DumpBoxes(page.frame()),
              "root 0,0 240x24\n"
              "  block 2,2 236x20\n"
              "    block 2,2 20x20\n"
              "      line 2,2 10x10\n"
              "        text 2,2 10x10 \"ab\"\n"
              "      line 2,12 10x10\n"
              "        text 2,12 10x10 \"cd\"\n");
}

TEST_F(Restyle, HandsInheritedValuesToTheSubtree) {
    ASSERT_TRUE(Set(TCssDeclEntry::OfColor(CssProp::Color, 0x0000FF)));
    EXPECT_EQ(ComputedValue(page, "color"), "#0000FF");
    EXPECT_EQ(ComputedValue(page, "color", "s"), "#0000FF");
    const TCssDeclEntry* color = TStyle_GetElementDeclaration(box("s"), CssProp::Color);
    ASSERT_TRUE(color);
    EXPECT_EQ(color->color, 0x0000FFu);
    // Width is not inherited, so the span must not gain an entry for it.
    EXPECT_FALSE(TStyle_GetElementDeclaration(box("s"), CssProp::Width));
}

TEST_F(Restyle, TakesANewListOfSpecifiedDeclarations) {
    TCssDeclEditor editor;
    TCssDeclEditor_PutKeyword(editor, CssProp::Display, CssKeyword::Block);
    TCssDeclEditor_PutLength(editor, CssProp::Width, {30, CssUnit::Px});
    ScopedDeclRef specified{page.document().declStore};
    ASSERT_TRUE(TCssDeclEditor_Commit(editor, specified.store, specified));
    ASSERT_TRUE(TStyle_RestyleElement(page.layout(), box(), specified, true));
    page.Run();
    // The list replaces what the element had instead of adding to it: the 50px of the style
    // attribute and the red of the sheet are both gone.
    EXPECT_EQ(ComputedStyle(page), "display: block; width: 30px");
    EXPECT_EQ(ComputedValue(page, "color", "s"), "");
}

}  // namespace
