/*
 * Checks, without starting a browser, how settings, recent entries and the default browser
 * registration are kept in files of a temporary device. The tests write through one object and,
 * where lasting storage matters, read back through a second one, which can know only what was
 * really stored.
 */
#include <gmock/gmock.h>

#include "platform/registry.h"
#include "shell/app/default_browser.h"
#include "shell/app/mru_list.h"
#include "shell/app/pref.h"
#include "tests/support/temp_device.h"

namespace {

using ::testing::ElementsAre;

std::string Key(std::string_view name) {
    return std::string{platform::kClassesRoot} + "\\" + std::string{name};
}

// Gives an empty text when no command is registered, so a missing key fails a comparison instead
// of stopping the test.
std::string CommandOf(const platform::Registry& registry, std::string_view name) {
    return registry.GetText(Key(name) + "\\Shell\\Open\\Command").value_or("");
}

TEST(DefaultBrowser, RegisteringTwiceAndUnregisteringGivesEverythingBack) {
    TempDevice device;
    platform::Registry registry{(device.root / "registry.txt").string()};
    registry.Set(Key(".html"), "", "htmlfile");
    registry.Set(Key("htmlfile"), "", "HTML Document");
    registry.Set(Key("http\\Shell\\Open\\Command"), "", "other %1");

    Shell_RegisterDefaultBrowser(registry, true);
    EXPECT_EQ(registry.GetText(Key(".html")), "htmlfile_brimlark3");
    EXPECT_EQ(registry.GetText(Key("htmlfile_brimlark3")), "HTML Document");
    EXPECT_TRUE(CommandOf(registry, "http").ends_with("\" %1")) << CommandOf(registry, "http");
    EXPECT_TRUE(CommandOf(registry, "htmlfile_brimlark3").ends_with("\" file://%1"));
    // The second call finds the browser's own type under .html. It must not remember that as the
    // earlier owner, or unregistering could not bring "htmlfile" back.
    Shell_RegisterDefaultBrowser(registry, true);

    Shell_RegisterDefaultBrowser(registry, false);
    EXPECT_EQ(registry.GetText(Key(".html")), "htmlfile");
    EXPECT_EQ(CommandOf(registry, "http"), "other %1");
    EXPECT_FALSE(registry.HasKey(Key("http.org")));
}

TEST(RecentEntries, TheNewestComeFirstAndTheListKeepsItsSize) {
    TempDevice device;
    // The directory has to exist before the list can create its file there.
    std::filesystem::create_directories(device.root / "Program Files/Brimlark3");
    const std::string file = "\\Program Files\\Brimlark3\\BL3.fnd";
    CMruList words{file, 3};
    // With room for three, the list goes a; b a; A b a; c A b; b c A. Adding "c" pushes out "a",
    // the repeated "b" moves to the front, and "a" and "A" count as different words.
    for (const char* word : {"a", "b", "A", "c", "b"})
        words.Add(word);
    EXPECT_THAT(words.entries(), ElementsAre("b", "c", "A"));
    EXPECT_THAT(words.FindPrefix("b"), ElementsAre("b"));
    EXPECT_TRUE(words.FindPrefix("bb").empty());

    // Nothing was saved explicitly, so adding alone must have written the file.
    CMruList again{file, 3};
    again.Load();
    EXPECT_THAT(again.entries(), ElementsAre("b", "c", "A"));
}

TEST(Settings, WhatTheUserChangesSurvivesARestart) {
    TempDevice device;
    platform::Registry registry{(device.root / "registry.txt").string()};
    CBrowserPref changed;
    changed.userMailCommandLine = "mailer %to";
    changed.useCustomUserAgent = true;
    changed.customUserAgent = "Mine/1.0";
    changed.useHttp11 = false;
    changed.Save(registry);

    CBrowserPref loaded;
    loaded.Load(registry);
    EXPECT_EQ(loaded.userMailCommandLine, "mailer %to");
    EXPECT_EQ(loaded.UserAgentName(), "Mine/1.0");
    EXPECT_TRUE(loaded.useHttp11) << "HTTP/1.1 is taken up again at every start";
    // The custom name stays stored, but the default one is reported while the switch is off.
    loaded.useCustomUserAgent = false;
    EXPECT_EQ(loaded.UserAgentName(), kDefaultUserAgent);
}

}  // namespace
