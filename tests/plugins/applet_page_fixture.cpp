/*
 * Installs the applet plug-in and serves applet classes for a browser test, then turns the page
 * window into a picture that the test can measure. The pixel helpers build on one another:
 * BoundsOf goes through BoundsWhere, and both that and CountOf read pixels through ColorAt, so
 * that alpha takes no part in a comparison.
 */
#include "tests/plugins/applet_page_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "platform/testing.h"
#include "shell/app/app.h"
#include "shell/app/page_wnd.h"
#include "tests/support/fixture_file.h"

namespace {

// Masks off the top byte, so that 0xff9c9a9c compares equal to 0x9c9a9c.
constexpr platform::Color kRgb = 0xffffff;

}  // namespace

void AppletPageTest::InstallPlugin() {
    device.Write("Program Files/Brimlark3/cvtpe.so",
                 ReadWholeFile(std::string{JAVA_PLUGIN_DIR} + "/cvtpe.so"));
}

void AppletPageTest::ServeAppletClass(const std::string& path, const std::string& className) {
    server.Serve(path, HttpReply::Ok(ReadWholeFile(std::string{APPLET_CLASS_DIR} + "/" + className +
                                                   ".class"),
                                     "application/octet-stream"));
}

platform::Picture AppletPageTest::Shot() {
    platform::testing::Settle();
    return static_cast<platform::Window&>(page()).Grab();
}

TPluginRecord& AppletPageTest::JavaPlugin() {
    TPluginRecord* plugin =
        TPluginHost_FindPlugin(TBrowser_GetPluginHost(Shell_GetEngine()), "application/x-java", "");
    EXPECT_NE(plugin, nullptr);
    return *plugin;
}

platform::Color ColorAt(const platform::Picture& shot, int x, int y) {
    return shot.ColorAt({x, y}) & kRgb;
}

platform::Rect BoundsWhere(const platform::Picture& shot,
                           const std::function<bool(platform::Color)>& wanted) {
    // The bounds start inside out, so the first wanted pixel sets all four. Right and bottom are
    // exclusive: a single pixel at (3, 5) gives left 3 and right 4, a width of 1.
    int left = shot.size().width, top = shot.size().height, right = 0, bottom = 0;
    for (int y = 0; y < shot.size().height; ++y) {
        for (int x = 0; x < shot.size().width; ++x) {
            if (!wanted(ColorAt(shot, x, y)))
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    // Without a match right is still 0. One match sets both axes, so testing one is enough.
    return right > left ? platform::Rect{left, top, right - left, bottom - top} : platform::Rect{};
}

platform::Rect BoundsOf(const platform::Picture& shot, platform::Color colour) {
    return BoundsWhere(shot, [colour](platform::Color c) { return c == colour; });
}

int CountOf(const platform::Picture& shot, const platform::Rect& area,
            bool (*wanted)(platform::Color)) {
    int count = 0;
    // The area is walked as given, without clipping; an empty one counts 0.
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            count += wanted(ColorAt(shot, x, y)) ? 1 : 0;
    }
    return count;
}
