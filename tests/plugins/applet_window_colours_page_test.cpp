// An applet's own windows on a page in the whole browser: a frame and a dialog that were given no
// colours show the system's in their canvases, a canvas in the page's applet frame that was given
// none fills as its window erases, and a canvas sized far beyond the page keeps a bounded picture.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw_context.h"
#include "platform/drawn_window.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "shell/app/page_wnd.h"
#include "tests/plugins/applet_page_fixture.h"

namespace {

using namespace platform::testing;

constexpr platform::Color kWhite = 0xffffff;
constexpr platform::Color kBlack = 0x000000;
constexpr platform::Color kBlue = 0x0000ff;
constexpr platform::Color kRed = 0xff0000;
/// 0xC0C0C0, the system's control grey, as a 5-6-5 picture gives it back.
constexpr platform::Color kControlGrey = 0xc6c3c6;
/// The most that a window's backing keeps on either side.
constexpr int kLargestBacking = 2048;

using AppletWindowColoursPage = AppletPageTest;

/// The shown window of that title, not the browser's own.
platform::Window* ShownWindow(const char* title) {
    return FindWindow(
        title, [](platform::Window& w) { return w.IsShown(); }, 0);
}

/// The first child that draws itself.
platform::DrawnWindow* DrawnChildOf(platform::Window& window) {
    for (platform::Window* child : window.Children())
        if (auto* drawn = dynamic_cast<platform::DrawnWindow*>(child))
            return drawn;
    return nullptr;
}

/// A window under `window` that is wider than any backing keeps, or null.
platform::DrawnWindow* WiderThanBacking(platform::Window& window) {
    for (platform::Window* child : window.Children()) {
        auto* drawn = dynamic_cast<platform::DrawnWindow*>(child);
        if (drawn && drawn->ClientSize().width > kLargestBacking)
            return drawn;
        if (platform::DrawnWindow* found = WiderThanBacking(*child))
            return found;
    }
    return nullptr;
}

TEST_F(AppletWindowColoursPage, PlainWindowsShowTheSystemsColoursAndAHugeCanvasKeepsLittle) {
    InstallPlugin();
    ServeAppletClass("/PlainWindowsApplet.class", "PlainWindowsApplet");
    ServeAppletClass("/PlainWindowsApplet$1.class", "PlainWindowsApplet$1");
    server.Serve("/plain.html", HttpReply::Ok("<body style='margin:0'>"
                                              "<applet code=PlainWindowsApplet width=120 "
                                              "height=60></applet>"));
    Start();
    Open(server.Url("/plain.html"));
    const struct {
        const char* title;
        platform::Color background;
    } windows[] = {{"Plain frame", kWhite}, {"Plain dialog", kControlGrey}};
    for (const auto& [title, background] : windows) {
        SCOPED_TRACE(title);
        platform::Window* window = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (window = ShownWindow(title)) != nullptr; }));
        platform::DrawnWindow* canvas = nullptr;
        ASSERT_TRUE(RunUntil([&] { return (canvas = DrawnChildOf(*window)) != nullptr; }));
        // The mark in the foreground says that the canvas has painted over its window's fill.
        platform::Picture shot;
        ASSERT_TRUE(RunUntil([&] {
            shot = canvas->Grab();
            return shot.size().width > 4 && (shot.ColorAt({1, 1}) & kWhite) == kBlack;
        }));
        const platform::Size size = shot.size();
        EXPECT_EQ(shot.ColorAt({size.width / 2, size.height / 2}) & kWhite, background);
        EXPECT_EQ(shot.ColorAt({size.width - 1, size.height - 1}) & kWhite, background);
    }

    platform::DrawnWindow* huge = nullptr;
    ASSERT_TRUE(RunUntil([&] {
        return (huge = WiderThanBacking(static_cast<platform::Window&>(page()))) != nullptr;
    })) << "the applet's canvas was sized";
    const platform::Picture backing = platform::DrawContext{*huge}.target();
    EXPECT_EQ(backing.size(), (platform::Size{kLargestBacking, kLargestBacking}));
    EXPECT_EQ(ColorAt(Shot(), 60, 30), kBlue) << "what shows of it is drawn";
}

TEST_F(AppletWindowColoursPage, CanvasWithNoColourInThePageFillsWhiteThroughPaintAndUpdate) {
    InstallPlugin();
    ServeAppletClass("/PlainCanvasApplet.class", "PlainCanvasApplet");
    ServeAppletClass("/PlainCanvasApplet$1.class", "PlainCanvasApplet$1");
    server.Serve("/canvas.html", HttpReply::Ok("<body style='margin:0'>"
                                               "<applet code=PlainCanvasApplet width=120 "
                                               "height=60></applet>"));
    Start();
    Open(server.Url("/canvas.html"));
    // The red mark comes with the second paint, which `update` cleared first.
    platform::Picture shot;
    ASSERT_TRUE(RunUntil([&] {
        shot = Shot();
        return ColorAt(shot, 1, 1) == kRed;
    }));
    EXPECT_EQ(ColorAt(shot, 60, 30), kWhite);
    EXPECT_EQ(ColorAt(shot, 119, 59), kWhite);
}

}  // namespace
