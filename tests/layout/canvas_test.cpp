// The canvas keeps what is drawn within its paint clip, whatever the host would do with the rest.
#include <gtest/gtest.h>

#include <vector>

#include "image/bitmap.h"
#include "layout/canvas/canvas.h"

namespace {

// One call that reached the table. Calls without a source position leave sourceX and sourceY at
// zero, so expected values can name the rectangle alone.
struct Drawn {
    TRect rect;
    int sourceX = 0;
    int sourceY = 0;

    bool operator==(const Drawn&) const = default;
};

// The lambdas of the table capture nothing, so they share this list as a global; SetUp empties it
// before each test.
std::vector<Drawn> gDrawn;

/// A graphics table that records what reaches it.
THostGraphicsFuncs RecordingTable() {
    THostGraphicsFuncs gfx;
    gfx.FillRect = [](THostPage*, THostDrawContext*, const TRect& rect, TColor) {
        gDrawn.push_back({rect});
    };
    gfx.DrawText = [](THostPage*, THostDrawContext*, THostFont*, std::string_view, Charset,
                      const TRect& box, TColor) { gDrawn.push_back({box}); };
    gfx.DrawImage = [](THostPage*, THostDrawContext*, TBitmap&, const TRect& destination, int x,
                       int y) {
        gDrawn.push_back({destination, x, y});
    };
    gfx.DrawFocusFrame = [](THostPage*, THostDrawContext*, const TRect& rect, int) {
        gDrawn.push_back({rect});
    };
    // Does nothing and records nothing, so that setting a clip adds no entry to the list.
    gfx.SetClipRect = [](THostPage*, THostDrawContext*, const TRect&) {};
    return gfx;
}

struct CanvasTest : testing::Test {
    void SetUp() override { gDrawn.clear(); }

    THostGraphicsFuncs gfx = RecordingTable();
    THostDrawContext context;
    TRect clip{0, 0, 100, 100};
    // The canvas holds pointers to the three members above, which are declared first so that they
    // exist before it and outlive it.
    TCanvas canvas{.gfx = &gfx, .context = &context, .clip = &clip};
};

// The clip ends at 100 on both axes, and that edge is outside it: a square of 20 at 90,90 keeps 10
// x 10, while one that starts at x = 100 draws nothing.
TEST_F(CanvasTest, FillsOnlyThePartOfARectangleInsideTheClip) {
    const struct {
        TRect rect;
        std::vector<Drawn> drawn;
    } cases[] = {
        {{10, 10, 20, 20}, {{{10, 10, 20, 20}}}},
        {{90, 90, 20, 20}, {{{90, 90, 10, 10}}}},
        {{100, 0, 20, 20}, {}},
        {{-30, 0, 20, 20}, {}},
    };
    for (const auto& [rect, drawn] : cases) {
        // SetUp runs once for the whole test, so each case must empty the list itself.
        gDrawn.clear();
        TCanvas_FillRect(canvas, rect, kBlack);
        EXPECT_EQ(gDrawn, drawn) << rect.x << "," << rect.y;
    }
}

// The image covers 10 to 50 on both axes and the clip starts at 20,30, which leaves 30 x 20. The
// source moves by what was cut off: 5 + 10 = 15 across and 0 + 20 = 20 down.
TEST_F(CanvasTest, DrawsTheVisiblePartOfAnImageFromItsOwnPixels) {
    TBitmap bitmap;
    TCanvas_SetClipRect(canvas, {20, 30, 50, 50});
    TCanvas_DrawImage(canvas, bitmap, {10, 10, 40, 40}, 5, 0);
    EXPECT_EQ(gDrawn, (std::vector<Drawn>{{{20, 30, 30, 20}, 15, 20}}));
}

// Text is passed on whole or not at all: the box from 40 to 60 crosses the clip's edge at 50 and
// keeps its size, the one at 60 is dropped.
TEST_F(CanvasTest, DrawsTextAndFocusFramesThatTouchTheClipWhole) {
    TCanvas_SetClipRect(canvas, {0, 0, 50, 50});
    TCanvas_DrawText(canvas, nullptr, "x", Charset::Latin1, {40, 40, 20, 20}, kBlack);
    TCanvas_DrawText(canvas, nullptr, "x", Charset::Latin1, {60, 0, 20, 20}, kBlack);
    // The pen of a focus frame lies outside its rectangle, so that one just beyond the clip shows.
    TCanvas_DrawFocusFrame(canvas, {52, 0, 10, 10}, 3);
    // With a pen of 3, the frame at 52 reaches back to 49, inside the clip, but this one only to
    // 51.
    TCanvas_DrawFocusFrame(canvas, {54, 0, 10, 10}, 3);
    EXPECT_EQ(gDrawn, (std::vector<Drawn>{{{40, 40, 20, 20}}, {{52, 0, 10, 10}}}));
}

}  // namespace
