// A page that arrives in pieces is laid out as it comes, and ends as if it had come at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/boxes/box_tree.h"
#include "layout/layout_pass.h"
#include "markup/doc_tree.h"
#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

std::string AllFixtures() {
    std::string page;
    for (const char* name : {"mix.html", "tables.html", "floats.html", "lists.html", "forms.html"})
        page += ReadFixture(name);
    return page;
}

std::string LaidOutAtOnce(const std::string& html) {
    TestPage page{html};
    return DumpBoxes(page.frame());
}

TEST(Pieces, ShowTheStartBeforeTheEndAndEndAsIfWhole) {
    const std::string html = AllFixtures();
    const std::string whole = LaidOutAtOnce(html);
    for (const size_t chunk : {7, 61, 500}) {
        TestPage page;
        page.host.Set(Setting::LayoutTimeSlice, 100);
        page.site.Add("index.html", html, "text/html").chunkSize = chunk;
        page.StartOpening("index.html");
        bool shownEarly = false;
        ASSERT_TRUE(page.host.RunUntil([&] {
            if (!page.frame().shown || page.layout().flags.has(LayoutFlag::DocumentComplete))
                return page.layout().flags.has(LayoutFlag::Complete);
            shownEarly |= DumpText(page.frame()).find("Heading one") != std::string::npos &&
                          !page.Paint().empty();
            return false;
        }));
        page.Run();
        EXPECT_TRUE(shownEarly) << "in pieces of " << chunk;
        EXPECT_EQ(DumpBoxes(page.frame()), whole) << "in pieces of " << chunk;
    }
}

// The search for where the next pass starts looks only where boxes were added or asked for layout
// since it last looked; each kind of change has to lead it there, wherever it lies.
TEST(Pieces, NextPassStartsAtTheFirstBoxThatChangedSinceTheLast) {
    TestPage page{"<div id=first>one</div><div id=last>two</div>"};
    TLayout& layout = page.layout();
    ASSERT_EQ(TLayout_FindRestartPoint(layout), nullptr);
    TBox& first = *page.element("first")->box->layoutBox;
    TBox& last = *page.element("last")->box->layoutBox;
    const auto laidOut = [](TBox* block) {
        block->as<TBlockBox>().flags.set(BlockFlag::Entered);
        return block;
    };

    TBlockBox* atTheEnd = TBox_NewBlock(layout, last, LayoutClass::Block);
    ASSERT_TRUE(atTheEnd);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), atTheEnd);
    laidOut(atTheEnd);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), nullptr);

    auto* before = TBox_New<TBlockBox>(layout, first.up(), &first);
    ASSERT_TRUE(before);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), before);
    auto* inside = TBox_New<TBlockBox>(layout, laidOut(before));
    ASSERT_TRUE(inside);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), inside);
    laidOut(inside);

    // A subtree made outside the tree keeps what it needs when it is put in.
    auto* outside = TBox_New<TBlockBox>(layout, nullptr);
    auto* held = outside ? TBox_New<TBlockBox>(layout, outside) : nullptr;
    ASSERT_TRUE(held);
    TNodePool_Append(layout.pool, &last, outside);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), outside);
    laidOut(outside);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), held);
    laidOut(held);

    auto* area = box_cast<TInlineAreaBox>(first.first());
    ASSERT_TRUE(area);
    TInlineArea_LayOutAgain(*area);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), area);
    area->laidOut = true;
    EXPECT_EQ(TLayout_FindRestartPoint(layout), nullptr);
}

// The search skips the run of siblings that it has seen laid out; a change anywhere in the run, or
// the run's last box taken away, has to bring it back there.
TEST(Pieces, NextPassStartsAtAChangeAmongManySiblingsLaidOutBefore) {
    TestPage page{"<div id=holder></div>"};
    TLayout& layout = page.layout();
    TBox& holder = *page.element("holder")->box->layoutBox;
    std::vector<TBlockBox*> children;
    for (int i = 0; i < 12; ++i) {
        children.push_back(TBox_New<TBlockBox>(layout, &holder));
        ASSERT_TRUE(children.back());
        children.back()->flags.set(BlockFlag::Entered);
    }
    ASSERT_EQ(TLayout_FindRestartPoint(layout), nullptr);
    for (const size_t at : {size_t{1}, size_t{6}, size_t{11}}) {
        auto* inserted = TBox_New<TBlockBox>(layout, &holder, children[at]);
        ASSERT_TRUE(inserted);
        EXPECT_EQ(TLayout_FindRestartPoint(layout), inserted) << at;
        inserted->flags.set(BlockFlag::Entered);
        EXPECT_EQ(TLayout_FindRestartPoint(layout), nullptr) << at;
    }
    TNodePool_FreeSubtree(layout.pool, children.back());
    children.pop_back();
    auto* appended = TBox_New<TBlockBox>(layout, &holder);
    ASSERT_TRUE(appended);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), appended);
    appended->flags.set(BlockFlag::Entered);

    auto* moved = TBox_New<TBlockBox>(layout, children[2]);
    ASSERT_TRUE(moved);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), moved);
    TNodePool_InsertBefore(layout.pool, &holder, children[4], moved);
    EXPECT_EQ(TLayout_FindRestartPoint(layout), moved);
}

}  // namespace
