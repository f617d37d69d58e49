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
    platform::testing::Settle();
    const platform::Picture shot = page().Grab();
    ASSERT_TRUE(shot);
    EXPECT_TRUE(shot.SavePng(testing::TempDir() + "sample_plugin.png"));
    int panelPixels = 0;
    for (int y = 0; y < shot.size().height; ++y) {
        for (int x = 0; x < shot.size().width; ++x)
            panelPixels += shot.ColorAt({x, y}) == kFirstPanelColor;
    }
    EXPECT_GT(panelPixels, 100 * 30);
}

}  // namespace
