// Windows and the frames in them: scale factors, openers, and framesets beyond the limit.
#include <gtest/gtest.h>

#include "core/frame.h"
#include "core/loading/frame_load.h"
#include "core/window.h"
#include "tests/support/test_page.h"

namespace {

TEST(Window, ScaleFactorsNeverReachZero) {
    TestPage page{"<p>scaled"};
    TWindow& window = page.window();
    // In whole numbers, one millionth rounds down to zero. The factor has to stop at 1, so that
    // unscaling a length of 10 still gives something above zero.
    TWindow_SetZoomFactor(window, 1, 1'000'000);
    TWindow_SetTextSizeFactor(window, 1, 1'000'000);
    EXPECT_GE(window.scales.zoom, 1);
    EXPECT_GE(window.scales.textSize, 1);
    EXPECT_GT(TFrame_UnscaleZoom(page.frame(), 10), 0);
    EXPECT_EQ(TFrame_ScaleZoom(page.frame(), 0), 0);

    const int third = window.thirdFactor;
    // Zero, negative and undefined ratios are refused, and the factor set before stays in force.
    for (auto [numerator, denominator] : {std::pair{0, 1}, {-1, 1}, {1, -1}, {1, 0}}) {
        TWindow_SetThirdFactor(window, numerator, denominator);
        EXPECT_EQ(window.thirdFactor, third) << numerator << "/" << denominator;
    }
}

TEST(Window, AWindowForgetsItsOpenerWhenTheOpenerGoes) {
    TestPage page;
    page.site.Add("a.html", "<p>cell");
    page.site.Add("b.html", "<p>cell");
    page.site.Add("plain.html", "<p>no frames");
    page.Load("<frameset cols=*,*><frame name=a src=a.html><frame src=b.html></frameset>");
    TFrame* opened = TFrame_OpenInNewWindow(page.frame("a"), nullptr, nullptr, WindowOrigin::Link);
    ASSERT_NE(opened, nullptr);
    // The opener is the frame that held the link, not the top frame of its window.
    ASSERT_EQ(opened->opener, &page.frame("a"));
    // Replacing the frameset removes frame "a" while the window it opened lives on, so the pointer
    // must be cleared or it would point to a frame that is gone.
    page.Open("plain.html");
    EXPECT_EQ(opened->opener, nullptr);
}

TEST(Window, AFramesetWithMoreCellsThanAWindowMayHoldMakesNone) {
    TestPage page;
    page.site.Add("a.html", "<p>cell");
    std::string cells;
    for (int i = 0; i < 40; ++i)
        cells += "<frame src=a.html>";
    // Eight columns by five rows ask for 40 cells. The frameset is refused as a whole, not filled
    // up to the limit, so only the top frame is counted.
    page.Load("<frameset cols=*,*,*,*,*,*,*,* rows=*,*,*,*,*>" + cells + "</frameset>");
    EXPECT_EQ(page.frame().firstChild, nullptr);
    EXPECT_EQ(page.window().frameCount, 1);
    EXPECT_TRUE(page.page().children.empty());
}

}  // namespace
