// A page that arrives in pieces is laid out as it comes, and ends as if it had come at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "layout/boxes/box_tree.h"
#include "layout/layout_pass.h"
#include "markup/doc_tree.h"
#include "tests/support/fixture_file.h"
#include "tests/support/repeated_text.h"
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

/// The boxes of the page, which comes whole, as a pass from the root lays them out: loading it
/// whole may still take a pass for each of the parser's slices.
std::string LaidOutFromTheRoot(TestPage& page, const std::string& html) {
    page.Load(html);
    EXPECT_TRUE(TLayout_Relayout(page.layout(), LayoutRequest::Everything));
    return DumpBoxes(page.frame());
}

/// Loads the page in pieces, laid out as they come, calling `during` at each step until it is
/// whole.
template <typename During>
void LoadInPieces(TestPage& page, const std::string& html, size_t chunk, During during) {
    page.host.Set(Setting::LayoutTimeSlice, 100);
    page.site.Add("index.html", html, "text/html").chunkSize = chunk;
    page.StartOpening("index.html");
    ASSERT_TRUE(page.host.RunUntil([&] {
        if (page.frame().shown)
            during();
        return page.layout().flags.has(LayoutFlag::Complete);
    }));
    page.Run();
}

// Each pass lays a growing table out again, keeping the cells that nothing changed: whatever rows
// come later, at whatever width, borders, spans and fitting, the table ends as if it came whole.
TEST(Pieces, TablesThatGrowEndAsIfWhole) {
    const std::string rows = Repeat("<tr><td>a few words</td><td>b</td><td>c c</td></tr>", 60);
    const std::string pages[] = {
        "<table border=1>" + rows + "<tr><td>a much longer cell that widens its column" + rows,
        "<table border=1 width=100%><tr><td width=30%>p</td><td>q</td></tr>" + rows +
            "<tr><td colspan=3>" + Repeat("wide ", 40) + "</table>",
        "<style>td{border:1px solid;padding:2px} table{border-collapse:collapse}</style>"
        "<table rules=groups frame=box><tbody>" +
            rows + "<tr><td rowspan=0>to the end</td><td style='border-width:5px'>x</td></tr>" +
            rows + "<tbody>" + rows + "</table>",
        "<table cellpadding=9><tr><td>x</td><td>y</td></tr>" + rows +
            "<tr><td><img width=900 height=5></td></tr>" + rows + "</table>",
        "<table border=1>" + rows +
            "<tr><td><div style='float:left'>f</div>g</td><td><table><tr><td>in" + rows +
            "</table>",
        // A row below the last one placed takes in the spacing under that row's cells.
        "<style>td{border:1px solid}</style><table frame=box rules=none cellspacing=6>" + rows +
            "</table>",
        // Cells that reach into rows that come later, from rows placed already.
        "<table border=1>" + rows + "<tr><td rowspan=4>" + Repeat("tall ", 30) + "</td><td>y" +
            rows + "<tbody><tr><td rowspan=0>z</td></tr>" + rows + "</table>",
        // Heights stretched to the table's, which each row changes; lines on their baselines.
        "<table border=1 height=5000 style='vertical-align:baseline'>" + rows +
            "<tr style='height:30%'><td>p</td></tr>" + rows + "</table>",
        // Rows placed before a row that moves the columns on the right, which are wider than the
        // screen.
        "<table border=1>" +
            Repeat("<tr><td>a</td><td><img width=400 height=5></td><td nowrap>" +
                       Repeat("word ", 50) + "</td></tr>",
                   30) +
            "<tr><td>a longer first cell</td></tr>" + rows + "</table>",
        "<table border=1><tr valign=baseline><td><big>a</big></td><td>b</td></tr>" + rows +
            "<tr><td>x</td><td>a second column that widens and moves the third</td></tr>" + rows +
            "</table>",
    };
    for (const std::string& html : pages) {
        for (const bool fits : {false, true}) {
            TestPage whole{HeadlessOptions{.size = {240, 320}}};
            whole.host.Set(Setting::FitToWidth, fits);
            const std::string wholeBoxes = LaidOutFromTheRoot(whole, html);
            for (const size_t chunk : {61, 500}) {
                TestPage page{HeadlessOptions{.size = {240, 320}}};
                page.host.Set(Setting::FitToWidth, fits);
                LoadInPieces(page, html, chunk, [] {});
                EXPECT_EQ(DumpBoxes(page.frame()), wholeBoxes)
                    << "in pieces of " << chunk << (fits ? ", fitting" : "") << ":\n"
                    << html.substr(0, 200);
            }
        }
    }
}

// When the pieces end between rows, a pass finds the cells of the rows that the one before placed
// as it left them, but the last of those no longer ends the table, and a cell may now reach below
// it.
TEST(Pieces, TablesThatGrowARowAtATimeEndAsIfWhole) {
    const std::string row = "<tr><td>a few words</td><td>b</td><td>c c</td></tr>";
    const auto piece = [&](const std::string& text) {
        return text + std::string(row.size() - text.size() % row.size(), ' ');
    };
    const std::string pages[] = {
        piece("<style>td{border:1px solid}</style><table frame=box rules=none cellspacing=6>") +
            Repeat(row, 300) + "</table>",
        piece("<table border=1>") + Repeat(row, 5) +
            piece("<tr><td rowspan=3>" + Repeat("tall<br>", 6) + "<td>x</tr>") + Repeat(row, 300) +
            "</table>",
    };
    for (const std::string& html : pages) {
        TestPage whole{HeadlessOptions{.size = {240, 320}}};
        const std::string wholeBoxes = LaidOutFromTheRoot(whole, html);
        TestPage page{HeadlessOptions{.size = {240, 320}}};
        LoadInPieces(page, html, row.size(), [] {});
        EXPECT_EQ(DumpBoxes(page.frame()), wholeBoxes) << html.substr(0, 120);
    }
}

std::string Picture(TestPage& page) {
    std::string lines;
    for (const DrawOp& op : page.Paint())
        lines += op.ToString() + "\n";
    return lines;
}

// A pass takes back what a cell's style gave it only while that style stands: a script that
// recolours a cell between passes is seen in the passes for the rows that follow.
TEST(Pieces, ACellRecolouredWhileItsTableGrowsKeepsItsNewColours) {
    const std::string rows = Repeat("<tr><td>a few words</td><td>b</td></tr>", 200);
    const std::string html =
        "<table border=1 style='border-collapse:collapse'><tr><td id=c>x</td><td>y</td></tr>" +
        rows +
        "<script>var c = document.getElementById('c'); c.style.backgroundColor = '#ff0000';"
        "c.style.borderColor = '#00ff00'</script>" +
        rows + "</table>";
    TestPage whole{HeadlessOptions{.size = {240, 320}}};
    LaidOutFromTheRoot(whole, html);
    TestPage page{HeadlessOptions{.size = {240, 320}}};
    LoadInPieces(page, html, 61, [] {});
    const std::string picture = Picture(page);
    EXPECT_NE(picture.find("#ff0000"), std::string::npos);
    EXPECT_EQ(picture, Picture(whole));
    const auto contentWidth = [](TestPage& of) {
        return of.element("c")->box->layoutBox->as<TBlockBox>().contentWidth;
    };
    EXPECT_EQ(contentWidth(page), contentWidth(whole));
}

// A cell's line is spoilt once its table has been laid out: the passes for the rows that follow
// leave it as it is, unless a row widens its column.
TEST(Pieces, RowsAddedBelowLayOutOnlyTheCellsWhoseWidthTheyChange) {
    const std::string rows = Repeat("<tr><td>a b</td><td>c</td></tr>", 400);
    const struct {
        std::string html;
        bool keptAsSpoilt;
    } cases[] = {
        {"<table border=1><tr><td id=first>one two</td><td>x</td></tr>" + rows + "</table>", true},
        {"<table border=1><tr><td id=first>one two</td><td>x</td></tr>" + rows +
             "<tr><td>a much longer cell</td></tr></table>",
         false},
    };
    constexpr int kSpoiltWidth = 777;
    for (const auto& [html, keptAsSpoilt] : cases) {
        TestPage page;
        TLineBox* spoilt = nullptr;
        LoadInPieces(page, html, 61, [&] {
            const TElementNode* first = page.element("first");
            const auto* area = first && first->box
                                   ? box_cast<TInlineAreaBox>(first->box->layoutBox->first())
                                   : nullptr;
            const auto* table = area ? TBox_FindAncestorOfKind<TTableBox>(*area) : nullptr;
            if (spoilt || !table || !table->laidOut || !area->lines ||
                page.layout().flags.has(LayoutFlag::DocumentComplete))
                return;
            spoilt = &*TInlineArea_Lines(*area);
            spoilt->rect.width = kSpoiltWidth;
        });
        ASSERT_TRUE(spoilt) << "no pass laid the table out before its end came";
        const auto& area = page.element("first")->box->layoutBox->first()->as<TInlineAreaBox>();
        EXPECT_EQ((*TInlineArea_Lines(area)).rect.width == kSpoiltWidth, keptAsSpoilt)
            << html.substr(html.size() - 60);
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
