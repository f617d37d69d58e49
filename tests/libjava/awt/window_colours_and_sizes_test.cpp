// What top-level windows that were given no colours show, and what a window sized far beyond the
// screen keeps: Java programs on the virtual machine, read back through the windows' pictures.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "libjava/awt/peers/toplevel/top_level_wnd.h"
#include "libjava/awt/peers/windows/applet_frame_wnd.h"
#include "libjava/awt/peers/windows/canvas_wnd.h"
#include "platform/draw_context.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "tests/libjava/awt/applet_program.h"

namespace {

using namespace platform::testing;

/// 0xC0C0C0, the system's control grey, as a 5-6-5 picture gives it back.
constexpr platform::Color kControlGrey = 0xc6c3c6;
constexpr platform::Color kWhite = 0xffffff;
constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kRgb = 0xffffff;
/// The most that a window's backing keeps on either side.
constexpr int kLargestBacking = 2048;

CAwtTopLevelWnd* TopLevel(std::string_view title) {
    for (CAwtTopLevelWnd* window : CAwtTopLevelWnd::All())
        if (window->Text() == title)
            return window;
    return nullptr;
}

CAwtCanvasWnd* CanvasOf(platform::Window& window) {
    for (platform::Window* child : window.Children())
        if (auto* canvas = dynamic_cast<CAwtCanvasWnd*>(child))
            return canvas;
    return nullptr;
}

TEST(PlainWindows, ACanvasInAWindowGivenNoColoursShowsTheSystemsColoursNotBlack) {
    AppletProgram program{"PlainWindows", "0"};
    ASSERT_TRUE(program.booted());
    ASSERT_TRUE(program.RunSlicesUntilPrinted("ready")) << program.output();
    const struct {
        const char* name;
        const char* title;
        const char* inherited;
        platform::Color background;
    } cases[] = {
        {"frame", "Plain frame", "frame ffffff 0", kWhite},
        {"window", "", "window ffffff 0", kWhite},
        {"own", "Plain own frame", "own ffffff 0", kWhite},
        {"dialog", "Plain dialog", "dialog c0c0c0 0", kControlGrey},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(program.Printed(c.inherited)) << program.output();
        ASSERT_TRUE(program.RunSlicesUntilPrinted(std::string{"painted "} + c.name))
            << program.output();
        CAwtTopLevelWnd* window = TopLevel(c.title);
        ASSERT_NE(window, nullptr);
        CAwtCanvasWnd* canvas = CanvasOf(*window);
        ASSERT_NE(canvas, nullptr);
        Settle();
        const platform::Picture shot = canvas->Grab();
        const platform::Size size = shot.size();
        ASSERT_GT(size.width, 4);
        ASSERT_GT(size.height, 4);
        // The mark in the foreground shows that the canvas painted; the rest is its fill.
        EXPECT_EQ(shot.ColorAt({1, 1}) & kRgb, kBlack);
        EXPECT_EQ(shot.ColorAt({size.width / 2, size.height / 2}) & kRgb, c.background);
        EXPECT_EQ(shot.ColorAt({size.width - 1, size.height - 1}) & kRgb, c.background);
    }
}

TEST(HugeWindows, KeepABoundedBackingWhileJavaKeepsTheSizeItAskedFor) {
    AppletProgram program{"HugeCanvas", "0"};
    ASSERT_TRUE(program.booted());
    ASSERT_TRUE(program.RunSlicesUntilPrinted("ready")) << program.output();
    EXPECT_TRUE(program.Printed("canvas 200000 200000")) << program.output();
    EXPECT_TRUE(program.Printed("frame 200000 200000")) << program.output();
    Settle();
    auto* applet = Find<CAwtAppletFrameWnd>();
    ASSERT_NE(applet, nullptr);
    CAwtCanvasWnd* canvas = CanvasOf(*applet);
    CAwtTopLevelWnd* frame = TopLevel("Huge frame");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(frame, nullptr);
    for (platform::DrawnWindow* window : {static_cast<platform::DrawnWindow*>(canvas),
                                          static_cast<platform::DrawnWindow*>(frame)}) {
        // The window itself is as large as the platform allows; only its backing is bounded.
        EXPECT_GT(window->ClientSize().width, kLargestBacking);
        EXPECT_GT(window->ClientSize().height, kLargestBacking);
        const platform::Picture backing = platform::DrawContext{*window}.target();
        ASSERT_TRUE(backing);
        EXPECT_EQ(backing.size(), (platform::Size{kLargestBacking, kLargestBacking}));
    }
    // What shows of the canvas is still drawn: the visible part lies in what is kept.
    const platform::Picture page = applet->Grab();
    EXPECT_EQ(page.ColorAt({50, 50}) & kRgb, 0x0000ffu);
    EXPECT_EQ(page.ColorAt({200, 150}) & kRgb, 0x0000ffu);
}

}  // namespace
