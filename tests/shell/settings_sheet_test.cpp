/*
 * Drives the settings sheet as a user would, pressing page buttons, typing and choosing, and
 * compares the shown controls with the live settings, the registry and what servers receive. A
 * test passes its steps to a helper that opens the sheet, runs them inside it and closes it, so
 * checks after that call see the state once the sheet is gone. Dialogs opened from a page need
 * their handler set before the button is pressed. Several tests change the settings directly
 * first, to see how a page treats values it does not offer.
 */
#include <gmock/gmock.h>

#include "core/plugin/plugin_host.h"
#include "core/plugin/plugin_queries.h"
#include "platform/registry.h"
#include "shell/app/host.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "shell/settings/option_pages.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using platform::CheckBox;
using platform::ComboBox;
using platform::Edit;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

// Starts the browser for each test and offers short ways to reach controls by their labels. The
// lookups are made afresh on each call, so they concern the dialog that is open at that moment.
class SettingsSheetTest : public BrowserTest {
protected:
    void SetUp() override {
        Start();
        ASSERT_TRUE(RunUntilLoaded());
    }
    /// Opens the sheet with the command, or from the menu, and acts in it. Unless the act closed
    /// the sheet, "ok" closes it then.
    void InSheet(const std::function<void()>& act, bool fromMenu = false) {
        // Shows that the handler really ran. Otherwise a sheet that failed to open would skip the
        // expectations inside the act and the test would pass.
        bool opened = false;
        user::WhenDialogOpens([&](platform::Dialog& sheet) {
            opened = true;
            act();
            // An act that pressed Escape has already closed the sheet, and pressing "ok" then
            // would fail.
            if (platform::Dialog::Top() == &sheet) {
                EXPECT_TRUE(user::Press("ok"));
            }
        });
        if (fromMenu)
            EXPECT_TRUE(user::ChooseFromMenu("Tool", "Browser Setting"));
        else
            Command(Command_BrowserSetting);
        EXPECT_TRUE(opened);
    }
    /// As the user types into the field and then taps elsewhere.
    static void Enter(std::string_view label, std::string_view text) {
        // Moving the focus to the dialog at the end makes the field lose it, which is when pages
        // take over or correct most typed values. Setting the text alone would leave that step
        // out.
        auto* field = user::Find<Edit>(label);
        ASSERT_NE(field, nullptr) << label;
        field->SetFocus();
        field->SetText(text);
        platform::Dialog::Top()->SetFocus();
    }
    // A missing field gives a text that no test expects, so the comparison fails with a readable
    // message instead of a crash.
    static std::string TextOf(std::string_view label) {
        auto* field = user::Find<platform::TextField>(label);
        return field ? field->Text() : "(missing)";
    }
    static CheckBox& Box(std::string_view text) {
        auto* box = user::Find<CheckBox>(text);
        EXPECT_NE(box, nullptr) << text;
        return *box;
    }
    // A missing list and a list without a selection both give an empty text.
    static std::string Chosen(std::string_view label) {
        auto* list = user::Find<ComboBox>(label);
        return list && list->Selection() >= 0 ? list->ItemText(list->Selection()) : "";
    }
    // The index is the position in the list, counted from 0, and need not equal the stored value:
    // item 2 of "Zoom :" stores 50.
    static void Choose(std::string_view label, int index) {
        auto* list = user::Find<ComboBox>(label);
        ASSERT_NE(list, nullptr) << label;
        user::Choose(*list, index);
    }
    // Gives the running browser's own settings, so a test can plant values before opening the
    // sheet and watch them change while it is open.
    CBrowserPref& pref() { return app->pref; }
};

TEST_F(SettingsSheetTest, ProxyScriptsAndHomePageTakeEffectAndSurviveARestart) {
    // The far.example host is served by this proxy alone, so its pages arrive only if the proxy
    // setting is in force.
    HttpTestServer proxy;
    proxy.Serve("http://far.example/home.html", HttpReply::Ok("<p>Home, far away"));
    proxy.Serve("http://far.example/script.html",
                HttpReply::Ok("<p>static<script>document.write('ran')</script>"));
    server.Serve("/script.html", HttpReply::Ok("<p>static<script>document.write('ran')</script>"));
    // A direct load first proves that the script does run by default. Without it, the later
    // absence of "ran" would prove nothing about the switch.
    Open(server.Url("/script.html"));
    ASSERT_THAT(PageText(), HasSubstr("ran")) << "scripts run at first";

    InSheet(
        [&] {
            // The home page has a dialog of its own on top of the sheet. Its handler waits here
            // for the press of "Home" below.
            user::WhenDialogOpens([&](platform::Dialog&) {
                Enter("", "http://far.example/home.html");
                ASSERT_TRUE(user::Press("OK"));
            });
            ASSERT_TRUE(user::Press("Home"));
            ASSERT_TRUE(user::Press("Display"));
            user::Click(Box("JavaScript"));
            ASSERT_TRUE(user::Press("Network"));
            user::Click(Box("Use proxy"));
            Enter("Address :", "127.0.0.1");
            Enter("Port :", std::to_string(proxy.Port()));
        },
        true);

    // The disk cache outlives the restart, so each round asks for new addresses.
    const auto checkInForce = [&](std::string_view round) {
        // One round checks three settings: the home address is used, both pages come through the
        // proxy, and the script page shows only its static text.
        Command(Command_Home);
        ASSERT_TRUE(RunUntilShown("http://far.example/home.html"));
        EXPECT_THAT(PageText(), HasSubstr("Home, far away"));
        Open("http://far.example/script.html?" + std::string{round});
        EXPECT_THAT(PageText(), HasSubstr("static"));
        EXPECT_THAT(PageText(), Not(HasSubstr("ran")));
    };
    checkInForce("first");
    // The home page and the script page make two requests. The home page is the first, since the
    // earlier local page was loaded before the proxy was set, and the target is a full address
    // because that is what a client sends to a proxy.
    ASSERT_GE(proxy.Requests().size(), 2u);
    EXPECT_EQ(proxy.Requests()[0].target, "http://far.example/home.html");

    // The new start has only the saved settings to go by, so everything checked from here on has
    // been through storage.
    Quit();
    Start();
    ASSERT_TRUE(RunUntilShown("http://far.example/home.html")) << "the start page is the home page";
    checkInForce("again");
    // The query tells this round's request from the one of the first round, which ended in
    // "?first".
    EXPECT_EQ(proxy.Requests().back().target, "http://far.example/script.html?again");
}

TEST_F(SettingsSheetTest, CancelKeepsWhatThePagesStoredAndStillSavesIt) {
    InSheet([&] {
        ASSERT_TRUE(user::Press("Misc"));
        user::Click(Box("Case sensitive"));
        user::Click(Box("Set as the default browser"));
        ASSERT_TRUE(user::Press("Display"));
        Choose("Zoom :", 2);
        ASSERT_TRUE(user::Press("Network"));
        // Enter is not used here on purpose of the check: the focus stays in the edit when Escape
        // closes the sheet, so the host name must be taken over during closing.
        auto* address = user::Find<Edit>("Address :");
        user::Click(Box("Use proxy"));
        address->SetFocus();
        address->SetText("proxy.example");
        user::PressKey(platform::Key::Escape);
    });
    EXPECT_TRUE(pref().caseSensitiveSearch);
    EXPECT_EQ(pref().zoomPercentage, 50);
    EXPECT_EQ(pref().proxyHost, "proxy.example") << "the edit still had the focus";
    // Read from the registry while the browser still runs, which shows that cancelling the sheet
    // saves too and does not wait for the program to end.
    EXPECT_EQ(app->registry.GetInt(kPrefKey, "fCaseSensitive"), 1);
    EXPECT_EQ(app->registry.GetInt(kPrefKey, "fZoomPercentage"), 50);
    EXPECT_EQ(app->registry.GetText(std::string{platform::kClassesRoot} + "\\.html"),
              "htmlfile_brimlark3")
        << "the browser registers itself when the sheet has closed";
}

// An empty field means the upper limit, 999 items or 99 days, while a typed 0 stays 0. The two
// must not be confused, as 0 is a valid choice.
TEST_F(SettingsSheetTest, TheGeneralPageFallsBackOnItsLimits) {
    const struct {
        const char* items;
        const char* days;
        int32_t storedItems;
        int32_t storedDays;
    } cases[] = {
        {"", "", 999, 99},
        {"0", "0", 0, 0},
        {"250", "14", 250, 14},
    };
    for (const auto& row : cases) {
        InSheet([&] {
            Enter("Items saved :", row.items);
            Enter("Expires after :", row.days);
        });
        EXPECT_EQ(pref().visitEntries, row.storedItems) << row.items;
        EXPECT_EQ(pref().daysToExpireVisits, row.storedDays) << row.days;
    }

    // Neither value can be chosen on the page. Opening it turns cookie mode 5 into 1, shown as
    // "Accept", and brings 5000 items down to 999.
    pref().cookieMode = 5;
    pref().visitEntries = 5000;
    InSheet([&] {
        EXPECT_EQ(Chosen("Cookie :"), "Accept");
        EXPECT_EQ(pref().cookieMode, 1) << "stored as soon as the page opens";
        EXPECT_EQ(TextOf("Items saved :"), "999");
        // The list order differs from the stored numbers: item 2 is "Prompt" and stores 0.
        Choose("Cookie :", 2);
        EXPECT_EQ(pref().cookieMode, 0) << "Prompt";
        Choose("Referer :", 1);
        EXPECT_FALSE(pref().sendReferer);
    });
}

// The check box for the arrow keys is usable only in a mode that leaves those keys free. Switching
// to mode item 0 disables it but keeps its value, so the choice is still there when the mode
// changes back.
TEST_F(SettingsSheetTest, TheKeyModeDecidesWhetherLeftAndRightGoBack) {
    InSheet([&] {
        CheckBox& arrows = Box("Back/Forward with left/right keys");
        EXPECT_FALSE(arrows.IsEnabled());
        Choose("Mode :", 2);
        EXPECT_EQ(pref().keyMode, KeyMode::SelectByScroll);
        EXPECT_TRUE(pref().FocusesFirstVisible());
        ASSERT_TRUE(arrows.IsEnabled());
        user::Click(arrows);
        EXPECT_TRUE(pref().forwardBackByRightLeft);
        Choose("Mode :", 0);
        EXPECT_FALSE(arrows.IsEnabled());
        EXPECT_TRUE(pref().forwardBackByRightLeft) << "disabling changes nothing";
    });
}

TEST_F(SettingsSheetTest, TheHomeDialogFillsInTemplatesAndTheCurrentPage) {
    server.Serve("/a.html", HttpReply::Ok("<p>a"));
    Open(server.Url("/a.html"));
    InSheet([&] {
        user::WhenDialogOpens([&](platform::Dialog& dialog) {
            auto* address = user::Find<Edit>();
            Choose("", 3);
            EXPECT_EQ(address->Text(), "http://www..com");
            user::Type("news");
            EXPECT_EQ(address->Text(), "http://www.news.com") << "the caret waits for the site";
            // A further template works on the address already present: .co.jp is added behind it
            // and the typed site is kept.
            Choose("", 7);
            EXPECT_EQ(address->Text(), "http://www.news.com.co.jp");
            // Taking the focus from the edit stores the address. The buttons below store theirs
            // without such a step.
            dialog.SetFocus();
            EXPECT_EQ(pref().startPageUrl, "http://www.news.com.co.jp");

            ASSERT_TRUE(user::Press("Current"));
            EXPECT_EQ(pref().startPageUrl, server.Url("/a.html"));
            ASSERT_TRUE(user::Press("Default"));
            EXPECT_EQ(address->Text(), kDefaultStartPage);
            EXPECT_EQ(pref().startPageUrl, kDefaultStartPage);
            ASSERT_TRUE(user::Press("OK"));
        });
        ASSERT_TRUE(user::Press("Home"));
    });
}

TEST_F(SettingsSheetTest, TheDisplayPageKeepsItsSwitchesConsistent) {
    // Neither 60 percent nor text size 7 is offered by the lists. The page falls back on 100% and
    // Medium and stores both as it opens, before the user touches anything.
    pref().zoomPercentage = 60;
    pref().textSize = static_cast<TextSize>(7);
    InSheet([&] {
        ASSERT_TRUE(user::Press("Display"));
        EXPECT_EQ(Chosen("Zoom :"), "100%");
        EXPECT_EQ(Chosen("Text Size :"), "Medium");
        EXPECT_EQ(pref().zoomPercentage, 100);
        EXPECT_EQ(pref().textSize, TextSize::Medium);

        CheckBox& animations = Box("Enable animations");
        // Without images there is nothing to animate, so the second switch is cleared and disabled
        // with the first. Showing images again only enables it, and the user has to tick it anew.
        user::Click(Box("Show images"));
        EXPECT_FALSE(animations.IsChecked());
        EXPECT_FALSE(animations.IsEnabled());
        EXPECT_FALSE(pref().animateImage);
        user::Click(Box("Show images"));
        EXPECT_TRUE(animations.IsEnabled());
        EXPECT_FALSE(animations.IsChecked());

        user::Click(Box("CSS"));
        EXPECT_TRUE(pref().StyleSwitches().has(ContentSwitch::NoStyleAttributes));
        Choose("Text Size :", 0);
        EXPECT_EQ(pref().textSize, TextSize::Largest);
        user::Click(Box("Plug-In"));
        EXPECT_FALSE(pref().usePlugin);
    });
    TBrowser& engine = Shell_GetEngine();
    // The loop below would pass without checking anything if there were no types at all.
    ASSERT_GT(TPluginHost_CountMimeTypes(engine), 0);
    // By now the sheet has closed, and the plug-in switch must have reached the engine's own list,
    // not just the settings.
    for (int index = 0; index < TPluginHost_CountMimeTypes(engine); ++index)
        EXPECT_TRUE(TPluginHost_GetMimeTypeAt(engine, index)->disabled) << index;
}

// Valid ports run from 1 to 65535. Anything else, such as an empty field, 0 or 65536, leaves the
// earlier 3128 in place, and the last sheet shows that the upper end itself is accepted.
TEST_F(SettingsSheetTest, AProxyPortIsTakenOnlyWhenItIsAPort) {
    pref().proxyPort = 3128;
    pref().useProxy = true;
    pref().useDialUp = true;
    for (const char* typed : {"", "0", "65536", "99999"}) {
        InSheet([&] {
            ASSERT_TRUE(user::Press("Network"));
            Enter("Port :", typed);
        });
        EXPECT_EQ(pref().proxyPort, 3128) << typed;
    }
    InSheet([&] {
        ASSERT_TRUE(user::Press("Network"));
        Enter("Port :", "65535");
        // The timeout is checked without moving the focus. Deleting the selected text stores 0 at
        // once, and typing 45 then stores 45.
        auto* timeOut = user::Find<Edit>("Timeout :");
        timeOut->SetFocus();
        timeOut->SelectAll();
        user::PressKey(platform::Key::Backspace);
        EXPECT_EQ(pref().dialTimeOutSeconds, 0) << "stored as it is typed";
        user::Type("45");
        EXPECT_EQ(pref().dialTimeOutSeconds, 45);
    });
    EXPECT_EQ(pref().proxyPort, 65535);
}

TEST_F(SettingsSheetTest, TheNoProxyHostsAreStoredOnlyByOk) {
    // The order matters for the check. If "Cancel" had stored the ticked box, the click in the
    // second round would clear it again, and the expectation after the loop would fail.
    for (const char* button : {"Cancel", "OK"}) {
        InSheet([&] {
            ASSERT_TRUE(user::Press("Network"));
            user::WhenDialogOpens([&](platform::Dialog&) {
                user::Click(Box("Do not use proxy for hosts below"));
                Enter("", "intra.example,printer");
                ASSERT_TRUE(user::Press(button));
            });
            ASSERT_TRUE(user::Press("No-Proxy Host Setting"));
        });
    }
    EXPECT_TRUE(pref().useNoProxyHosts);
    EXPECT_EQ(pref().noProxyHosts, "intra.example,printer");
}

// In the simulated modem's phonebook, with an entry that the user is not meant to see.
using ConnectionListTest = BrowserTest;

TEST_F(ConnectionListTest, SelectsTheChosenEntryByItsWholeName) {
    // Written before the browser starts. The entry whose name begins with a backtick must be
    // missing from the list offered below.
    device.Write("modem.txt", "[Home]\n[`Service]\n[Office 2]\n[Office]\n");
    const struct {
        const char* stored;
        const char* selected;
        // The name expected in the settings afterwards. A match, even by prefix, leaves the stored
        // spelling alone, so "Hom" selects "Home" and stays "Hom". With no match, the first entry
        // is selected and its name replaces "Elsewhere".
        const char* kept;
    } cases[] = {
        {"office", "Office", "office"},
        {"Hom", "Home", "Hom"},
        {"Elsewhere", "Home", "Home"},
    };
    for (const auto& row : cases) {
        // Each round writes the stored name before Start, which reads it, and ends with Quit so
        // that the next round begins with a fresh browser.
        device.Write("registry.txt", "[Software\\Brimlark\\BrowserPref]\n\"fConnectName\"=\"" +
                                         std::string{row.stored} + "\"\nend\n");
        Start();
        std::vector<std::string> offered;
        std::string selected;
        // The sheet is handled directly here because this fixture does not start the browser in
        // its set-up: the files have to be there first.
        user::WhenDialogOpens([&](platform::Dialog&) {
            ASSERT_TRUE(user::Press("Network"));
            auto* list = user::Find<ComboBox>("Connection :");
            for (int index = 0; index < list->Count(); ++index)
                offered.push_back(list->ItemText(index));
            selected = list->ItemText(list->Selection());
            user::PressKey(platform::Key::Escape);
        });
        Command(Command_BrowserSetting);
        EXPECT_THAT(offered, ElementsAre("Home", "Office 2", "Office"));
        EXPECT_EQ(selected, row.selected) << row.stored;
        EXPECT_EQ(app->pref.connectName, row.kept) << row.stored;
        Quit();
    }
}

// A whole name wins whatever its case, so "office" gives 2 although "Office 2" begins with it. A
// mere prefix is sought from the second entry on, and the first entry comes last: "Offi" gives 2,
// not 0. No match and an empty name both give -1.
TEST(PhonebookEntries, TheWholeNameWinsOverAPrefix) {
    const std::vector<std::string> names{"Office 2", "Home", "office", "Hotel"};
    const struct {
        const char* name;
        int found;
    } cases[] = {
        {"office", 2}, {"OFFICE", 2},   {"Ho", 1},   {"Hot", 3}, {"Offi", 2},
        {"Of", 2},     {"Office 2", 0}, {"Far", -1}, {"", -1},
    };
    for (auto [name, found] : cases)
        EXPECT_EQ(Shell_FindPhonebookEntry(names, name), found) << name;
    // Here "Home" does not match, so the search comes back to entry 0.
    EXPECT_EQ(Shell_FindPhonebookEntry({"Office 2", "Home"}, "Off"), 0) << "the search wraps round";
}

// Sizes are rounded up to a multiple of 128 and kept between 512 and 2048. So 700 becomes 6 * 128
// = 768, 100 and an empty field become 512, 5000 becomes 2048, and 1024 is left as it is.
TEST_F(SettingsSheetTest, TheCacheSizeGrowsInStepsWithinItsBounds) {
    const struct {
        const char* typed;
        const char* shown;
    } cases[] = {{"700", "768"}, {"100", "512"}, {"5000", "2048"}, {"1024", "1024"}, {"", "512"}};
    InSheet([&] {
        ASSERT_TRUE(user::Press("Memory"));
        for (auto [typed, shown] : cases) {
            Enter("Cache Size :", typed);
            EXPECT_EQ(TextOf("Cache Size :"), shown) << typed;
        }
        Enter("Cache Size :", "1024");
        // Each key press adds one step of 128: 1024, 1152, 1280.
        user::Find<platform::Spin>("Cache Size :")->SetFocus();
        user::PressKey(platform::Key::Up);
        user::PressKey(platform::Key::Up);
        EXPECT_EQ(TextOf("Cache Size :"), "1280");
        Enter("Warn when it gets less than :", "9");
        EXPECT_EQ(TextOf("Warn when it gets less than :"), "4");

        auto* cacheSize = user::Find<Edit>("Cache Size :");
        cacheSize->SetFocus();
        cacheSize->SetText("1300");
        // The tap goes to the middle of the page, 4 pixels above its lower edge, where it meets no
        // control. It still makes the page check the edit, and 1300 is rounded up to 11 * 128 =
        // 1408.
        auto& page = *static_cast<platform::PropertySheet*>(platform::Dialog::Top())->CurrentPage();
        user::Click(page, {page.ClientSize().width / 2, page.ClientSize().height - 4});
        EXPECT_EQ(cacheSize->Text(), "1408") << "a tap beside the controls checks the edit";
        // No focus change follows, so closing the sheet must take over this last text itself.
        cacheSize->SetText("1280");
    });
    EXPECT_EQ(pref().cacheLimit, 1280);
    EXPECT_EQ(pref().diskCacheTotalSize, 1280);
    EXPECT_EQ(pref().memoryLimitMb, 4);

    InSheet([&] {
        ASSERT_TRUE(user::Press("Memory"));
        user::Click(Box("Use Cache"));
        EXPECT_FALSE(user::Find<Edit>("Cache Size :")->IsEnabled());
    });
    // Switching the cache off sets both disk sizes to 0 but keeps the limit, so the chosen size is
    // not lost.
    EXPECT_EQ(pref().cacheLimit, 1280);
    EXPECT_EQ(pref().diskCacheTotalSize, 0);
    EXPECT_EQ(pref().diskCacheContentSize, 0);
}

TEST_F(SettingsSheetTest, TheMemoryWatcherRunsAgainHoweverTheSheetCloses) {
    ASSERT_TRUE(app->memoryWatcher.IsRunning());
    // The first round closes the sheet with Escape inside the act, the second leaves it to the
    // helper's "ok". Both ways must start the watcher again.
    for (const bool cancel : {true, false}) {
        InSheet([&] {
            ASSERT_TRUE(user::Press("Memory"));
            EXPECT_FALSE(app->memoryWatcher.IsRunning()) << "it rests while the page is open";
            if (cancel)
                user::PressKey(platform::Key::Escape);
        });
        EXPECT_TRUE(app->memoryWatcher.IsRunning()) << (cancel ? "Cancel" : "OK");
    }
}

TEST_F(SettingsSheetTest, DeleteCacheAsksAndKeepsTheCacheSizes) {
    InSheet([&] {
        ASSERT_TRUE(user::Press("Memory"));
        // The answer has to be set before the button is pressed, as the question appears during
        // the press.
        Answer("OK");
        ASSERT_TRUE(user::Press("Delete Cache"));
    });
    // A recorded box holds its title, its text and then its buttons, one to a line.
    EXPECT_THAT(boxes, ElementsAre("Cache: Clearing the cache.\nContinue?\nOK\nCancel"));
    EXPECT_EQ(pref().diskCacheTotalSize, 1024);
    EXPECT_EQ(pref().diskCacheContentSize, 1024);
}

TEST_F(SettingsSheetTest, TheMiscPageRefusesAnEmptyMailCommand) {
    pref().useUserMail = true;
    InSheet([&] {
        ASSERT_TRUE(user::Press("Misc"));
        EXPECT_TRUE(user::Find<Edit>("Command :")->IsEnabled());
        // Spaces and tabs alone count as no command. The user is told, the option is switched off
        // and an empty command is stored instead of the blanks.
        Enter("Command :", " \t ");
    });
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("E-mail application not specified.")));
    EXPECT_FALSE(pref().useUserMail);
    EXPECT_EQ(pref().userMailCommandLine, "");

    InSheet([&] {
        ASSERT_TRUE(user::Press("Misc"));
        // Both controls below depend on this switch, so clearing it disables them together.
        user::Click(Box("Enable mailto:"));
        EXPECT_FALSE(Box("Use non-default e-mail application").IsEnabled());
        EXPECT_FALSE(user::Find<Edit>("Command :")->IsEnabled());
    });
    EXPECT_FALSE(pref().useMailto);
}

TEST_F(SettingsSheetTest, TheUserAgentReachesServersAtOnce) {
    server.Serve("/a.html", HttpReply::Ok("<p>a"));
    int round = 0;
    // The growing number makes each address new, so the page is requested from the server and not
    // taken from the cache. The last recorded request is then the one just made.
    const auto agentSeen = [&] {
        Open(server.Url("/a.html?" + std::to_string(++round)));
        return server.Requests().back().Header("User-Agent");
    };
    for (const bool custom : {true, false}) {
        InSheet([&] {
            ASSERT_TRUE(user::Press("Misc"));
            user::WhenDialogOpens([&](platform::Dialog&) {
                // Clicks only when the box differs from the wanted state, since a click toggles it
                // and the second round starts with what the first one stored.
                if (Box("Change User Agent").IsChecked() != custom)
                    user::Click(Box("Change User Agent"));
                Enter("", "Tester/2.0");
                ASSERT_TRUE(user::Press("OK"));
            });
            ASSERT_TRUE(user::Press("Advanced Setting"));
            // Checked inside the act, while the sheet is still open, to show that the new name is
            // used without closing it.
            EXPECT_EQ(agentSeen(), custom ? "Tester/2.0" : kDefaultUserAgent);
        });
        EXPECT_EQ(pref().customUserAgent, "Tester/2.0") << "kept also when not in use";
    }
}

// Adds file types to the registry of the running browser and reads the list of the helper page
// back column by column.
class HelperPageTest : public SettingsSheetTest {
protected:
    // Writes the chain that leads from an extension to a program: the extension names a file type,
    // and the type's key holds the description and, deeper down, the command.
    void Register(std::string_view extension, std::string_view fileType,
                  std::string_view description, std::string_view command) {
        const std::string root{platform::kClassesRoot};
        app->registry.Set(root + "\\" + std::string{extension}, "", std::string{fileType});
        app->registry.Set(root + "\\" + std::string{fileType}, "", std::string{description});
        app->registry.Set(root + "\\" + std::string{fileType} + "\\Shell\\Open\\Command", "",
                          std::string{command});
    }
    // Returns the cells in the order shown, so it also reveals how the list is sorted. Without a
    // list the result is empty.
    static std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        auto* list = user::Find<platform::ReportList>();
        for (int row = 0; list && row < list->Count(); ++row)
            cells.push_back(list->CellText(row, column));
        return cells;
    }
};

TEST_F(HelperPageTest, ThePageShowsTheChosenTypesThatTheRegistryKnows) {
    Register(".pdf", "pdffile", "PDF Document", "/usr/bin/pdfview %1");
    Register(".doc", "docfile", "Word Document", "/opt/writer %1");
    // Of these four, .gone is not registered and .html is built in, so neither reaches the list.
    // The other two appear sorted by extension, not in the stored order.
    pref().registeredExtAssocs = ".pdf:.gone:.html:.doc";
    InSheet([&] {
        ASSERT_TRUE(user::Press("Helper"));
        EXPECT_THAT(Column(0), ElementsAre(".doc", ".pdf"));
        // The program column shows the bare file name, without its directory and without the
        // argument.
        EXPECT_THAT(Column(1), ElementsAre("writer", "pdfview"));
        EXPECT_THAT(Column(2), ElementsAre("Word Document", "PDF Document"));
        auto* list = user::Find<platform::ReportList>();
        // Columns count from 0, so this sorts by description: "PDF Document" comes before "Word
        // Document". A second click on the same heading reverses the order.
        user::ClickHeading(*list, 2);
        EXPECT_THAT(Column(0), ElementsAre(".pdf", ".doc"));
        user::ClickHeading(*list, 2);
        EXPECT_THAT(Column(0), ElementsAre(".doc", ".pdf"));
        user::Click(Box("Use external applications"));
    });
    EXPECT_EQ(pref().registeredExtAssocs, ".doc:.pdf:") << "unknown and built-in types leave";
    EXPECT_TRUE(pref().enableExtApp);
}

TEST_F(HelperPageTest, AddOffersOnlyTypesThatAnotherProgramOpens) {
    // Only .pdf of these five may be offered. The .zip type is already chosen, .nodesc has no
    // description, .htm is a page type, and the command of .own is this very program.
    Register(".pdf", "pdffile", "PDF Document", "/usr/bin/pdfview %1");
    Register(".zip", "zipfile", "Archive", "unpack %1");
    Register(".nodesc", "plainfile", "", "viewer %1");
    Register(".htm", "htmfile", "Page", "viewer %1");
    Register(".own", "ownfile", "Own", platform::ProgramPath() + " %1");
    pref().registeredExtAssocs = ".zip:";
    InSheet([&] {
        ASSERT_TRUE(user::Press("Helper"));
        std::vector<std::string> offered;
        user::WhenDialogOpens([&](platform::Dialog& dialog) {
            auto* list = user::Find<ComboBox>("Extension :");
            for (int index = 0; index < list->Count(); ++index)
                offered.push_back(list->ItemText(index));
            // Found by name because its position depends on the other types in the list.
            const auto pdf = std::find(offered.begin(), offered.end(), ".pdf");
            ASSERT_NE(pdf, offered.end());
            user::Choose(*list, static_cast<int>(pdf - offered.begin()));
            EXPECT_THAT(user::VisibleText(dialog), HasSubstr("PDF Document\npdfview"));
            ASSERT_TRUE(user::Press("OK"));
        });
        ASSERT_TRUE(user::Press("Add"));
        // The types that the installation registers come with them.
        EXPECT_THAT(offered, ElementsAre(".doc", ".mp3", ".odt", ".pdf"));
        EXPECT_EQ(pref().registeredExtAssocs, ".zip:.pdf:") << "at once";
        EXPECT_THAT(Column(0), ElementsAre(".pdf", ".zip"));

        // Nothing is selected yet, so this press only brings up the hint that a row must be
        // chosen.
        ASSERT_TRUE(user::Press("Delete"));
        // The rows are sorted by extension, so row 1 is .zip although it was stored first.
        user::ClickRow(*user::Find<platform::ReportList>(), 1);
        Answer("OK");
        ASSERT_TRUE(user::Press("Delete"));
        EXPECT_THAT(Column(0), ElementsAre(".pdf"));
        EXPECT_EQ(pref().registeredExtAssocs, ".pdf:");
    });
    EXPECT_THAT(boxes, ElementsAre("Delete External Application: Select the item to delete.\nOK",
                                   "Delete External Application: Delete this external "
                                   "application?\nOK\nCancel"));
}

}  // namespace
