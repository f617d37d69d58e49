// The whole browser with the applet plug-in as it is installed, and ways to read what applets
// draw on the page.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/plugin/plugin_host.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "shell/app/app.h"
#include "shell/app/page_wnd.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fixture_file.h"

class AppletPage : public BrowserTest {
protected:
    // Copies the built plug-in to the browser's folder on the test device. AppletLife does this
    // before Start().
    void InstallPlugin() {
        device.Write("Program Files/Brimlark3/cvtpe.so",
                     ReadWholeFile(std::string{JAVA_PLUGIN_DIR} + "/cvtpe.so"));
    }

    /// The page as it shows now.
    platform::Picture Shot() {
        // Lets pending work finish first, so the picture does not show a half-updated page.
        platform::testing::Settle();
        return static_cast<platform::Window&>(page()).Grab();
    }

    // Looks the record up anew on each call, so a test sees the instances and module as they are
    // at that moment, for example after leaving the page and again after going back.
    TPluginRecord& JavaPlugin() {
        TPluginRecord* plugin = TPluginHost_FindPlugin(TBrowser_GetPluginHost(Shell_GetEngine()),
                                                       "application/x-java", "");
        EXPECT_NE(plugin, nullptr);
        return *plugin;
    }
};

constexpr platform::Color kRgb = 0xffffff;

inline platform::Color At(const platform::Picture& shot, int x, int y) {
    // Drops the bits above the 24 of the colour, so 0xffff0000 compares equal to 0xff0000.
    return shot.ColorAt({x, y}) & kRgb;
}

/// The bounds of every pixel that is wanted; empty when there is none.
template <typename Wanted>
platform::Rect BoundsWhere(const platform::Picture& shot, Wanted wanted) {
    // Starts inside out, so the first match sets all four edges. Right and bottom are one past the
    // last match: a single pixel at 5,7 gives 5,7 with size 1 by 1.
    int left = shot.size().width, top = shot.size().height, right = 0, bottom = 0;
    for (int y = 0; y < shot.size().height; ++y) {
        for (int x = 0; x < shot.size().width; ++x) {
            if (!wanted(At(shot, x, y)))
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    // Without a match right stays 0 and is not above left. Testing one axis is enough, as a match
    // sets both.
    return right > left ? platform::Rect{left, top, right - left, bottom - top} : platform::Rect{};
}

inline platform::Rect BoundsOf(const platform::Picture& shot, platform::Color colour) {
    // Only the exact colour counts; blended edge pixels fall outside the bounds.
    return BoundsWhere(shot, [colour](platform::Color c) { return c == colour; });
}

// Takes a plain function pointer, so a lambda passed here cannot capture. An empty area gives 0.
inline int CountOf(const platform::Picture& shot, const platform::Rect& area,
                   bool (*wanted)(platform::Color)) {
    int count = 0;
    for (int y = area.y; y < area.y + area.height; ++y) {
        for (int x = area.x; x < area.x + area.width; ++x)
            count += wanted(At(shot, x, y)) ? 1 : 0;
    }
    return count;
}
