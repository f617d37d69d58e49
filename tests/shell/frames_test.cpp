/*
 * Drags the border between two frames with the pointer and checks the column widths that result.
 * Each drag opens a frameset of its own, whose first column is 100 pixels wide and whose second
 * takes the rest. Whatever the distance, the two widths together must stay the same.
 */
#include "layout/boxes/frame_grid.h"
#include "shell/app/page_wnd.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;

struct Frames : BrowserTest {
    Frames() {
        server.Serve("/left.html", HttpReply::Ok("<p>left"));
        server.Serve("/right.html", HttpReply::Ok("<p>right"));
        Start();
        EXPECT_TRUE(RunUntilLoaded());
    }

    /// Drags the border after the first column by `distance` pixels, and answers the columns.
    std::pair<int, int> DragBorder(std::string_view leftFrameAttributes, int distance) {
        // A new address for each call, so that no frameset opened earlier is met again.
        const std::string name = "/set" + std::to_string(++sets_) + ".html";
        server.Serve(name, HttpReply::Ok("<frameset cols=\"100,*\"><frame src=left.html " +
                                         std::string{leftFrameAttributes} +
                                         "><frame src=right.html></frameset>"));
        Open(server.Url(name));
        TFrameGrid* grid = page().grid();
        EXPECT_NE(grid, nullptr);
        if (!grid)
            return {};
        // The middle of the border, which starts where the first column ends.
        const int border = grid->columns()[0].size + grid->borderWidth / 2;
        const int before = grid->columns()[0].size + grid->columns()[1].size;
        user::PointerDown(page(), {border, 50});
        // An intermediate move makes it a drag in steps rather than one jump.
        user::PointerMove(page(), {border + distance / 2, 50});
        user::PointerMove(page(), {border + distance, 50});
        user::PointerUp(page(), {border + distance, 50});
        user::Settle();
        EXPECT_TRUE(RunUntilLoaded());
        EXPECT_EQ(grid->columns()[0].size + grid->columns()[1].size, before);
        return {grid->columns()[0].size, grid->columns()[1].size};
    }

private:
    int sets_ = 0;
};

TEST_F(Frames, ABorderDraggedMovesTheBoundaryBetweenTwoFrames) {
    EXPECT_EQ(DragBorder("", 30).first, 130);
    EXPECT_EQ(DragBorder("", -40).first, 60);
}

// The browser drops a frame's wish to keep its size, along with its scrolling and border.
TEST_F(Frames, ABorderOfAFrameMarkedNoResizeStillMoves) {
    EXPECT_EQ(DragBorder("noresize", 30).first, 130);
}

TEST_F(Frames, ABorderDraggedPastTheNextFrameStays) {
    // A drag too far is dropped altogether: the column keeps its 100 pixels and does not stop at
    // the largest possible width.
    EXPECT_EQ(DragBorder("", 1000).first, 100);
}

}  // namespace
