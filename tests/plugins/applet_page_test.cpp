// A page with an APPLET in the whole browser, with the applet plug-in as it is installed: the
// browser loads it, its first applet boots the virtual machine and drives it from the instance's
// timer, and leaving the page unloads it, so that the next applet page boots afresh.
#include <gtest/gtest.h>

#include <string>

#include "core/plugin/plugin_host.h"
#include "platform/picture.h"
#include "platform/testing.h"
#include "tests/plugins/applet_page_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

using AppletPage = AppletPageTest;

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

// TextApplet fills a blue band 40 x 10 at its corner and draws its "text" below it in black.
constexpr platform::Color kBand = 0x0000ff;
constexpr platform::Size kBandSize{40, 10};
// The applet frame, which shows "Applet:" and the applet's state until the applet covers it: grey
// 0x999999 in 5-6-5 pixels, whose low bits are filled from the high ones.
constexpr platform::Color kFrame = 0x9c9a9c;

TEST_F(AppletPage, ShowsTheAppletsDrawingFromItsCodeBaseAndFromADeflatedArchive) {
    InstallPlugin();
    const std::string archive = ReadWholeFile(TEXT_APPLET_ARCHIVE);
    constexpr size_t kMethodOffset = 8;
    constexpr char kDeflated = 8;
    ASSERT_GT(archive.size(), kMethodOffset);
    ASSERT_EQ(archive[kMethodOffset], kDeflated) << "the archive's class is deflated";
    ServeAppletClass("/TextApplet.class", "TextApplet");
    ServeAppletClass("/a%23b/inner/TextApplet.class", "TextApplet");
    ServeAppletClass("/%E6%97%A5/inner/TextApplet.class", "TextApplet");
    server.Serve("/packed/text.jar", HttpReply::Ok(archive, "application/octet-stream"));
    const struct {
        const char* path;
        const char* markup;
    } pages[] = {
        {"/plain.html",
         "<applet code=TextApplet.class width=120 height=60>"
         "<param name=text value=Hello></applet>"},
        {"/packed.html",
         "<applet code=TextApplet codebase=packed archive=text.jar width=120 "
         "height=60><param name=text value=Hello></applet>"},
        // Folders whose names hold "#" or a letter beyond ASCII keep them escaped in the applet's
        // document base.
        {"/%E6%97%A5/page.html",
         "<applet code=TextApplet.class codebase=inner width=120 height=60>"
         "<param name=text value=Hello></applet>"},
        {"/a%23b/page.html",
         "<applet code=TextApplet.class codebase=inner width=120 height=60>"
         "<param name=text value=Hello></applet>"},
    };
    Start();
    for (const auto& [path, markup] : pages) {
        server.Serve(path, HttpReply::Ok(markup));
        Open(server.Url(path));
        platform::Rect band;
        EXPECT_TRUE(platform::testing::RunUntil([&] {
            band = BoundsOf(Shot(), kBand);
            return !band.empty();
        })) << path
            << ": the applet painted";
        EXPECT_EQ(band.size(), kBandSize) << path;
        // The text's baseline is 30 pixels down.
        const platform::Picture shot = Shot();
        const platform::Rect text{band.x, band.y + band.height, 120, 30};
        EXPECT_GT(CountOf(shot, text, [](platform::Color c) { return c == 0; }), 0) << path;
        EXPECT_EQ(BoundsOf(shot, kFrame), platform::Rect{})
            << path << ": the applet covers its frame";
    }
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// A class that is not there, and one whose length the server does not say, which the loader does
// not take: the frame stays, with the error in its status line.
TEST_F(AppletPage, ShowsTheFrameWithAnErrorForAClassMissingOrServedWithoutItsLength) {
    InstallPlugin();
    const std::string bytes = ReadWholeFile(std::string{APPLET_CLASS_DIR} + "/TextApplet.class");
    server.Serve(
        "/unsized/TextApplet.class",
        HttpReply::Raw("HTTP/1.0 200 OK\r\nContent-Type: application/octet-stream\r\n\r\n" + bytes)
            .ThenClose());
    const struct {
        const char* path;
        const char* markup;
        const char* classPath;
    } pages[] = {
        {"/missing.html", "<applet code=Missing.class width=120 height=40></applet>",
         "/Missing.class"},
        {"/unsized.html",
         "<applet code=TextApplet codebase=unsized width=120 height=40>"
         "<param name=text value=Hello></applet>",
         "/unsized/TextApplet.class"},
    };
    Start();
    for (const auto& [path, markup, classPath] : pages) {
        server.Serve(path, HttpReply::Ok(markup));
        Open(server.Url(path));
        platform::Rect frame;
        EXPECT_TRUE(platform::testing::RunUntil([&] {
            frame = BoundsOf(Shot(), kFrame);
            return frame.size() == platform::Size{120, 40};
        })) << path
            << ": " << frame.width << "x" << frame.height;
        EXPECT_TRUE(platform::testing::RunUntil([&] {
            for (const HttpRequest& request : server.Requests()) {
                if (request.target == classPath)
                    return true;
            }
            return false;
        })) << path
            << ": the class was asked for";
        // Two lines of light text, "Applet:" and "ERR: " with the reason, in both halves.
        const platform::Picture shot = Shot();
        const auto light = [](platform::Color c) { return c != kFrame; };
        EXPECT_GT(CountOf(shot, {frame.x, frame.y, frame.width, frame.height / 2}, light), 0)
            << path;
        EXPECT_GT(
            CountOf(shot, {frame.x, frame.y + frame.height / 2, frame.width, frame.height / 2},
                    light),
            0)
            << path;
        EXPECT_EQ(BoundsOf(shot, kBand), platform::Rect{}) << path << ": no applet drew";
    }
}

}  // namespace
