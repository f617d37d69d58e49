// The whole browser with the applet plug-in installed as a user installs it, and the pictures of
// its page window that applet tests read.
#pragma once

#include <functional>
#include <string>

#include "core/plugin/plugin_host.h"
#include "platform/picture.h"
#include "tests/shell/browser_fixture.h"

class AppletPageTest : public BrowserTest {
protected:
    /// Puts the plug-in where the browser looks for more plug-ins.
    void InstallPlugin();
    /// Serves the class file of one of the test applets at `path`.
    void ServeAppletClass(const std::string& path, const std::string& className);
    /// The page as it shows now.
    platform::Picture Shot();
    TPluginRecord& JavaPlugin();
};

/// The colour of the pixel, without alpha.
platform::Color ColorAt(const platform::Picture& shot, int x, int y);
/// The bounds of every pixel that is `wanted`; empty when there is none.
platform::Rect BoundsWhere(const platform::Picture& shot,
                           const std::function<bool(platform::Color)>& wanted);
/// The bounds of every pixel of the colour; empty when there is none.
platform::Rect BoundsOf(const platform::Picture& shot, platform::Color colour);
/// How many pixels of the area are `wanted`.
int CountOf(const platform::Picture& shot, const platform::Rect& area,
            bool (*wanted)(platform::Color));
