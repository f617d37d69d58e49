// A Java program with a scroll pane in an applet frame: what the bar's listener hears when the
// user scrolls, and where the child goes.

#include <gtest/gtest.h>

#include <string>

#include "libjava/awt/peers/controls/scroll_pane_wnd.h"
#include "platform/testing.h"
#include "tests/libjava/awt/applet_program.h"

namespace {

using namespace platform::testing;

TEST(ScrollPaneProgram, TheUsersScrollingMovesTheChildAndStopsAtTheLastFullPage) {
    AppletProgram program{"ScrollPaneScrolling", "2"};
    ASSERT_TRUE(program.booted());
    ASSERT_TRUE(program.RunSlicesUntilPrinted("ready")) << program.output();

    auto* pane = Find<CAwtScrollPaneWnd>();
    ASSERT_TRUE(pane) << program.output();
    ASSERT_EQ(pane->Children().size(), 1u);
    const platform::Window& child = *pane->Children()[0];
    EXPECT_EQ(child.Bounds(), (platform::Rect{0, 0, 90, 150}));

    // 150 pixels of child, 86 in view beside the horizontal bar: the last page starts at 64.
    const std::string heard[] = {"scrolled 10 child 1 -9", "scrolled 64 child 1 -63"};
    pane->OnScroll(platform::Axis::Vertical, platform::ScrollAction::LineForward, 0);
    ASSERT_TRUE(program.RunSlicesUntilPrinted(heard[0])) << program.output();
    pane->OnScroll(platform::Axis::Vertical, platform::ScrollAction::Track, 140);
    ASSERT_TRUE(program.RunSlicesUntilPrinted("done")) << program.output();
    std::string expected = "insets 1 1 13 13\nready\n";
    for (const std::string& line : heard)
        expected += line + "\n";
    EXPECT_EQ(program.output(), expected + "done\n");
    Settle();
    EXPECT_EQ(child.Bounds().origin(), (platform::Point{0, -64}));
    EXPECT_EQ(pane->bar(platform::Axis::Vertical).position, 64);
}

}  // namespace
