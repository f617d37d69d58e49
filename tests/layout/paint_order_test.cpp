// Painting takes the children of a block from the top down, and stops at the first one that starts
// below what it paints, but only where nothing after it can reach back up into view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/view.h"
#include "tests/support/test_page.h"

namespace {

std::vector<std::string> PaintedTexts(TestPage& page) {
    std::vector<std::string> painted;
    for (const DrawOp& op : page.Paint()) {
        if (op.kind == DrawOp::Kind::Text)
            painted.push_back(op.text);
    }
    return painted;
}

TEST(PaintOrder, ABoxAfterOneBelowTheViewIsPaintedWhereItReachesBackIntoIt) {
    const char* kBelowTheView = "<div style='margin-top:3000px'>below</div>";
    const struct {
        const char* what;
        std::string after;
    } cases[] = {
        {"a negative margin", "<div style='margin-top:-3000px'>back</div>"},
        {"a relative position", "<div style='position:relative;top:-3000px'>back</div>"},
        {"a child's negative margin",
         "<div style='border-top:1px solid'><div style='margin-top:-3000px'>back</div></div>"},
        {"a table", "<table style='margin-top:-3000px'><tr><td>back</td></tr></table>"},
        {"lines", "<div style='margin-top:-3000px'></div>back"},
    };
    for (const auto& [what, after] : cases) {
        TestPage page{std::string{"<body style='margin:0'><div>first</div>"} + kBelowTheView +
                      after + "<div style='margin-top:3000px'>last</div>"};
        EXPECT_EQ(PaintedTexts(page), (std::vector<std::string>{"first", "back"})) << what;
    }
}

// A last block that starts far above everything makes the body's children out of order, so that
// the second page is painted without stopping early.
TEST(PaintOrder, AScrolledViewShowsWhatAWalkOfEveryBoxShows) {
    std::string html = "<body style='margin:0'>";
    for (int i = 0; i < 200; ++i)
        html += "<p>paragraph " + std::to_string(i) + "</p>";
    TestPage inOrder{html};
    TestPage outOfOrder{html + "<div style='margin-top:-100000px'>far above</div>"};
    for (const int scroll : {0, 1000, 3000}) {
        TView_ScrollTo(inOrder.view(), 0, scroll);
        TView_ScrollTo(outOfOrder.view(), 0, scroll);
        const std::vector<std::string> painted = PaintedTexts(inOrder);
        EXPECT_FALSE(painted.empty()) << scroll;
        EXPECT_EQ(painted, PaintedTexts(outOfOrder)) << scroll;
    }
}

// The rows of a table are painted from the top down too, and stop at the first one below the view,
// unless a row after it starts above it.
TEST(PaintOrder, ATableRowAfterOneBelowTheViewIsPaintedWhereItReachesBackIntoIt) {
    const std::string below = "<tr><td>below</td></tr>";
    const struct {
        const char* what;
        std::string row;
        std::vector<std::string> painted;
    } cases[] = {
        {"in order", "<tr><td>after</td></tr>", {"first"}},
        {"a cell's negative margin",
         "<tr><td>x<div style='margin-top:-3000px'>back</div></td></tr>",
         {"first", "back"}},
        {"a row group's cell",
         "<tbody><tr><td>x<div style='margin-top:-3000px'>back</div>",
         {"first", "back"}},
    };
    for (const auto& [what, row, painted] : cases) {
        TestPage page{
            "<body style='margin:0'><table><tr><td "
            "style='height:3000px;vertical-align:top'>first</td></tr>" +
            below + row + "</table>"};
        EXPECT_EQ(PaintedTexts(page), painted) << what;
    }
}

TEST(PaintOrder, AScrolledTableShowsWhatAWalkOfEveryRowShows) {
    std::string rows;
    for (int i = 0; i < 300; ++i)
        rows += "<tr><td>row " + std::to_string(i) + "</td><td>b</td></tr>";
    const std::string html = "<body style='margin:0'><table border=1 rules=rows><tbody>" + rows;
    TestPage inOrder{html + "</table>"};
    TestPage outOfOrder{html + "<tr><td><div style='margin-top:-100000px'>far above</div></table>"};
    for (const int scroll : {0, 1000, 3000}) {
        TView_ScrollTo(inOrder.view(), 0, scroll);
        TView_ScrollTo(outOfOrder.view(), 0, scroll);
        const std::vector<std::string> painted = PaintedTexts(inOrder);
        EXPECT_FALSE(painted.empty()) << scroll;
        EXPECT_EQ(painted, PaintedTexts(outOfOrder)) << scroll;
    }
}

}  // namespace
