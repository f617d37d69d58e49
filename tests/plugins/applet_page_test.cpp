// A page with an APPLET in the whole browser, with the applet plug-in as it is installed: the
// browser loads it, its first applet boots the virtual machine and drives it from the instance's
// timer, and leaving the page unloads it, so that the next applet page boots afresh.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include <string>

#include "core/plugin/plugin_host.h"
#include "platform/testing.h"
#include "shell/app/app.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

class AppletPage : public BrowserTest {
protected:
    void InstallPlugin() {
        device.Write("Program Files/Brimlark3/cvtpe.so",
                     ReadWholeFile(std::string{JAVA_PLUGIN_DIR} + "/cvtpe.so"));
    }

    TPluginRecord& JavaPlugin() {
        TPluginRecord* plugin = TPluginHost_FindPlugin(TBrowser_GetPluginHost(Shell_GetEngine()),
                                                       "application/x-java", "");
        EXPECT_NE(plugin, nullptr);
        return *plugin;
    }
};

TEST_F(AppletPage, StartsTheAppletAndDrivesItUntilThePageIsLeftThenBootsAgain) {
    InstallPlugin();
    server.Serve("/a.html", HttpReply::Ok("<p>before<applet code=Clock.class width=60 height=40>"
                                          "<param name=text value=hi></applet>"));
    server.Serve("/b.html", HttpReply::Ok("<p>plain"));
    Start();
    for (int visit = 0; visit < 2; ++visit) {
        Open(server.Url("/a.html"));
        TPluginRecord& plugin = JavaPlugin();
        ASSERT_EQ(plugin.instances.size(), 1u) << visit;
        TPluginInstance& instance = *plugin.instances[0];
        EXPECT_NE(instance.npp.pdata, nullptr) << "the applet was taken";
        EXPECT_TRUE(platform::testing::RunUntil([&] { return instance.timer != nullptr; }))
            << "its window arrived and the timer drives the virtual machine";
        // Without its applet manager nothing runs after boot: the timer idles.
        EXPECT_TRUE(platform::testing::RunUntil([&] { return instance.timerPeriod == 100; }))
            << instance.timerPeriod;
        Open(server.Url("/b.html"));
        EXPECT_TRUE(JavaPlugin().instances.empty());
        EXPECT_EQ(JavaPlugin().info.module, nullptr) << "unloaded after its last instance";
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

}  // namespace
