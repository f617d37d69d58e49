// What the page tests of applets share: the applet plug-in installed as a user installs it, the
// applets' classes served from a code base, and colours found in the page as it shows.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "core/plugin/plugin_host.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "shell/app/app.h"
#include "shell/app/page_wnd.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fixture_file.h"

class JavaPluginPage : public BrowserTest {
protected:
    void InstallPlugin() {
        device.Write("Program Files/Brimlark3/cvtpe.so",
                     ReadWholeFile(std::string{JAVA_PLUGIN_DIR} + "/cvtpe.so"));
    }

    /// Serves the test applet's class file, and those of its inner classes, at the server's root.
    void ServeApplet(const std::string& name) {
        for (const auto& entry : std::filesystem::directory_iterator{APPLET_CLASS_DIR}) {
            const std::string file = entry.path().filename().string();
            if (file == name + ".class" || file.starts_with(name + "$"))
                server.Serve("/" + file, HttpReply::Ok(ReadWholeFile(entry.path()),
                                                       "application/octet-stream"));
        }
    }

    /// The page as it shows now.
    platform::Picture Shot() {
        platform::testing::Settle();
        return static_cast<platform::Window&>(page()).Grab();
    }

    /// The applet plug-in's record; null (and a failure) when it is not installed.
    TPluginRecord* JavaPlugin() {
        TPluginRecord* plugin = TPluginHost_FindPlugin(TBrowser_GetPluginHost(Shell_GetEngine()),
                                                       "application/x-java", "");
        EXPECT_NE(plugin, nullptr);
        return plugin;
    }

    /// Whether the plug-in is loaded, that is, its virtual machine is alive.
    bool PluginLoaded() {
        TPluginRecord* plugin = JavaPlugin();
        return plugin && plugin->info.module != nullptr;
    }
};

/// The bounds of every pixel of the colour (its 24 bits); empty when there is none.
inline platform::Rect BoundsOfColour(const platform::Picture& shot, platform::Color colour) {
    constexpr platform::Color kRgb = 0xffffff;
    int left = shot.size().width, top = shot.size().height, right = 0, bottom = 0;
    for (int y = 0; y < shot.size().height; ++y) {
        for (int x = 0; x < shot.size().width; ++x) {
            if ((shot.ColorAt({x, y}) & kRgb) != colour)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    return right > left ? platform::Rect{left, top, right - left, bottom - top} : platform::Rect{};
}
