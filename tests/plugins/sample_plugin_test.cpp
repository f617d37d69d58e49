// The sample plug-in in the whole browser.
#include "platform/window.h"
#include "shell/app/page_wnd.h"
#include "tests/shell/browser_fixture.h"

namespace {

class SamplePlugin : public BrowserTest {};

constexpr platform::Color kFirstPanelColor = 0xFFFFE0;

TEST_F(SamplePlugin, DrawsItsPanelWhereThePageEmbedsIt) {
    Start();
    server.Serve("/p.html",
                 HttpReply::Ok("<p>before<p><embed type=application/x-simple-plugin width=120 "
                               "height=40 label=Hello><p>after"));
    Open(server.Url("/p.html"));
    // The page must have been laid out and painted before the grab, or the picture would hold no
    // panel to count.
    platform::testing::Settle();
    const platform::Picture shot = page().Grab();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot.SavePng(testing::TempDir() + "sample_plugin.png"));
    int panelPixels = 0;
    for (int y = 0; y < shot.size().height; ++y) {
        for (int x = 0; x < shot.size().width; ++x)
            panelPixels += shot.ColorAt({x, y}) == kFirstPanelColor;
    }
    // The embed covers 120 by 40, which is 4800 pixels. Asking for more than 3000 in the panel's
    // colour leaves room for whatever else is drawn inside it.
    EXPECT_GT(panelPixels, 100 * 30);
}

// The alert waits 300 ms so that the stream of five.smp can reach the plug-in first. Its box must
// end in a line holding 5, the length of "12345".
TEST_F(SamplePlugin, CountsTheBytesOfItsData) {
    Start();
    server.Serve("/five.smp", HttpReply::Ok("12345", "application/x-simple-plugin"));
    server.Serve("/p.html",
                 HttpReply::Ok("<embed id=p src=five.smp width=120 height=40><script>"
                               "setTimeout(\"alert(document.getElementById('p').getByteCount())\","
                               " 300)</script>"));
    Open(server.Url("/p.html"));
    EXPECT_TRUE(platform::testing::RunUntil([&] { return !boxes.empty(); }));
    EXPECT_THAT(boxes, testing::ElementsAre(testing::EndsWith("\n5")));
}

/// The top row of the panel's colour, or -1.
int PanelTop(const platform::Picture& shot) {
    for (int y = 0; y < shot.size().height; ++y) {
        for (int x = 0; x < shot.size().width; ++x) {
            if (shot.ColorAt({x, y}) == kFirstPanelColor)
                return y;
        }
    }
    // No row can be -1, so a caller can tell a missing panel from one that starts at row 0.
    return -1;
}

TEST_F(SamplePlugin, MovesItsPanelWithTheScrolledPage) {
    Start();
    server.Serve("/p.html", HttpReply::Ok("<div style='height:150px'></div>"
                                          "<embed type=application/x-simple-plugin width=120 "
                                          "height=40><div style='height:2000px'></div>"));
    Open(server.Url("/p.html"));
    platform::testing::Settle();
    const int before = PanelTop(page().Grab());
    // This rules out both a missing panel (-1) and one already at the top, which could not show an
    // upward move.
    ASSERT_GT(before, 0);
    page().SetFocus();
    platform::testing::PressKey(platform::Key::Down);
    platform::testing::Settle();
    const int scrolled = ScrollY();
    ASSERT_GT(scrolled, 0);
    const platform::Picture shot = page().Grab();
    EXPECT_TRUE(shot.SavePng(testing::TempDir() + "sample_plugin_scrolled.png"));
    // The panel must move by exactly the page's scroll: from row 160, a scroll of 40 must leave it
    // at row 120.
    EXPECT_EQ(PanelTop(shot), before - scrolled);
}

}  // namespace
