// Dial-up through the simulated modem of the device root. The modem keeps its connections for the
// whole process, so each test hangs up what it left.
#include <gmock/gmock.h>

#include "platform/dial_up.h"
#include "shell/app/pref.h"
#include "shell/frame/command_ids.h"
#include "shell/net/dial_up.h"
#include "shell/net/phonebook.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr int kLongDialMs = 30'000;

void HangUpEverything() {
    while (const auto connection = platform::FirstConnection())
        platform::HangUp(connection->handle);
}

class DialUpTest : public BrowserTest {
protected:
    DialUpTest() { server.Serve("/a.html", HttpReply::Ok("<p>Arrived")); }
    ~DialUpTest() override {
        Quit();
        HangUpEverything();
    }

    /// The phonebook entry "Office", dialled with these attempts, is chosen with these settings.
    void UseModem(std::string_view attempts, std::string_view settings = "") {
        device.Write("modem.txt",
                     "modem = Hayes Compatible\nlocation = 1 206\n"
                     "[Home]\nnumber = 1 425 5550199\nstep = 0\n"
                     "[Office]\nnumber = 1 206 5550100\nmodem = Hayes Compatible\n"
                     "step = 250\nattempts = " +
                         std::string{attempts} + "\n");
        device.Write("registry.txt",
                     "[Software\\Brimlark\\BrowserPref]\n\"UseDialUp\"=1\n"
                     "\"fConnectName\"=\"Office\"\n" +
                         std::string{settings} + "end\n");
    }

    /// Notes each new text of the uppermost dialog, as the user would see it change.
    void WatchDialogs() {
        watch_.Start(10, [this] {
            platform::Dialog* top = platform::Dialog::Top();
            std::string text = top ? top->Text() + ": " + user::VisibleText(*top) : "";
            if (top && top->IsShown() && (seen.empty() || seen.back() != text))
                seen.push_back(std::move(text));
        });
    }

    bool SawText(std::string_view part) const {
        return std::ranges::any_of(
            seen, [&](const std::string& text) { return text.find(part) != std::string::npos; });
    }

    /// Opens a page of the server, which dials first, and waits for the outcome.
    bool Load() {
        const std::string url = server.Url("/a.html");
        StartOpening(url);
        const auto ended = [&] {
            return CurrentUrl() == url || std::ranges::any_of(boxes, [](const std::string& box) {
                       return box.find("Cannot read page.") != std::string::npos;
                   });
        };
        return user::RunUntil(ended, kLongDialMs) && RunUntilLoaded();
    }

    std::vector<std::string> seen;

private:
    platform::Timer watch_;
};

TEST_F(DialUpTest, CountsDownFailsOnceRetriesLoadsThePageAndHangsUpAtExit) {
    UseModem("678 ok", "\"DialogOnDial\"=1\n");
    Start();
    WatchDialogs();
    user::WhenDialogOpens([](platform::Dialog&) {});  // The count-down runs out by itself.
    user::WhenDialogOpens([](platform::Dialog&) {});  // Connecting.
    Answer("OK");                                     // Retry.

    ASSERT_TRUE(Load());
    EXPECT_EQ(PageText(), "Arrived");
    EXPECT_TRUE(Shell_IsConnected());
    for (int second = 5; second >= 0; --second)
        EXPECT_TRUE(SawText("Will connect in " + std::to_string(second) + " sec")) << second;
    EXPECT_TRUE(SawText("Starting dial-up connection."));
    for (const char* status : {"Port open.", "Dialing '5550100'", "Connecting to network...",
                               "Network connected.", "Authenticated.", "Connected."})
        EXPECT_TRUE(SawText(status)) << status;
    EXPECT_THAT(boxes, Contains("Connection Error: Cannot connect. \nRetry?\nOK\nCancel"));
    EXPECT_EQ(platform::FirstConnection()->entry, "Office");

    Quit();
    EXPECT_FALSE(platform::FirstConnection()) << "hung up at exit, without a count-down";
    EXPECT_FALSE(SawText("Will disconnect"));
}

TEST_F(DialUpTest, WithoutDialUpNothingIsDialledAndTheNetworkCountsAsUp) {
    UseModem("ok", "\"DialogOnDial\"=1\n");
    device.Write("registry.txt", "[Software\\Brimlark\\BrowserPref]\n\"UseDialUp\"=0\nend\n");
    Start();
    ASSERT_TRUE(Load());
    EXPECT_EQ(PageText(), "Arrived");
    EXPECT_TRUE(Shell_IsEntryConnected());
    EXPECT_FALSE(Shell_IsConnected());
    EXPECT_THAT(boxes, IsEmpty());
    EXPECT_FALSE(platform::FirstConnection());
}

TEST_F(DialUpTest, CancellingTheCountDownDialsNothing) {
    UseModem("ok", "\"DialogOnDial\"=1\n");
    Start();
    Answer("Cancel");
    ASSERT_TRUE(Load());
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("Dial-Up Connection: Starting dial-up connection."),
                                   "Browser Warning: Cannot read page.\nOK"));
    EXPECT_FALSE(platform::FirstConnection());
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(DialUpTest, AnAttemptBeyondTheTimeOutIsHungUpAndOffersARetry) {
    UseModem("wait", "\"DialTimeOut\"=1\n");
    Start();
    user::WhenDialogOpens([](platform::Dialog&) {});  // Connecting.
    Answer("OK");
    Answer("Cancel");
    ASSERT_TRUE(Load());
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("Retry?"), HasSubstr("Retry?"),
                                   "Browser Warning: Cannot read page.\nOK"));
    EXPECT_FALSE(platform::FirstConnection());
}

TEST_F(DialUpTest, CancelStopsTheDialUnderWayAndHangsItUp) {
    UseModem("wait");
    Start();
    platform::Timer press;
    user::WhenDialogOpens([&](platform::Dialog&) {
        press.Start(10, [&] {
            if (platform::FirstConnection()) {
                press.Stop();
                EXPECT_TRUE(user::Press("Cancel"));
            }
        });
    });
    ASSERT_TRUE(Load());
    EXPECT_THAT(boxes, ElementsAre("Browser Warning: Cannot read page.\nOK"));
    EXPECT_FALSE(platform::FirstConnection());
}

TEST_F(DialUpTest, AnotherEntrysConnectionIsNeitherHungUpNorTakenForTheChosenOne) {
    UseModem("ok");
    Start();
    ASSERT_EQ(platform::Dial("Home"), platform::DialResult::Ok);
    EXPECT_FALSE(Shell_IsConnected());
    EXPECT_FALSE(Shell_DialUpHangUp());
    Command(Command_Disconnect);

    // Its line keeps the port, so the chosen entry cannot be dialled: that is no success.
    user::WhenDialogOpens([](platform::Dialog&) {});
    ASSERT_TRUE(Load());
    EXPECT_THAT(boxes, ElementsAre("Browser Warning: Cannot read page.\nOK"));
    EXPECT_EQ(platform::FirstConnection()->entry, "Home");
}

TEST_F(DialUpTest, DisconnectHangsUpTheChosenEntryAfterItsCountDown) {
    UseModem("ok", "\"DialogOnDial\"=1\n");
    Start();
    ASSERT_EQ(platform::Dial("Office"), platform::DialResult::Ok);
    Answer("Cancel");
    Command(Command_Disconnect);
    EXPECT_TRUE(Shell_IsConnected());

    Answer("OK");
    Answer("OK");
    Command(Command_Disconnect);
    EXPECT_FALSE(platform::FirstConnection());
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("Will disconnect in 5 sec"),
                                   HasSubstr("Will disconnect in 5 sec"),
                                   "Disconnected: Disconnected from\nthe network. \nOK"));
}

TEST_F(DialUpTest, ALineThatDropsAsItConnectsIsAFailedDial) {
    UseModem("ok");
    device.Write("modem.txt", device.Read("modem.txt") + "drop = 0\n");
    Start();
    user::WhenDialogOpens([](platform::Dialog&) {});
    ASSERT_TRUE(Load());
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("Retry?"), "Browser Warning: Cannot read page.\nOK"));
    EXPECT_FALSE(platform::FirstConnection());
}

TEST_F(DialUpTest, TheSettingsOfferThePhonebookAndTakeTheEntryChosenThere) {
    UseModem("ok");
    device.Write("modem.txt", device.Read("modem.txt") + "dns = 10.0.0.53\n");
    Start();
    std::vector<std::string> offered;
    user::WhenDialogOpens([&](platform::Dialog&) {
        ASSERT_TRUE(user::Press("Network"));
        auto* list = user::Find<platform::ComboBox>("Connection :");
        ASSERT_NE(list, nullptr);
        for (int index = 0; index < list->Count(); ++index)
            offered.push_back(list->ItemText(index));
        user::Choose(*list, 0);
        EXPECT_EQ(Shell_GetPref().connectName, "Home");
        user::Choose(*list, 1);
        EXPECT_TRUE(user::Press("ok"));
    });
    Command(Command_BrowserSetting);
    EXPECT_THAT(offered, ElementsAre("Home", "Office"));
    EXPECT_EQ(Shell_GetPref().connectName, "Office");
    EXPECT_EQ(Shell_GetPref().dnsPrimary, "10.0.0.53");
    EXPECT_FALSE(Shell_GetPref().usePlatformResolver);
}

TEST(NameServers, ComeFromTheChosenEntryOrElseFromTheNetwork) {
    TempDevice device;
    device.Write("modem.txt", "[Office]\ndns = 192.168.0.1 10.0.0.2\n[Home]\n");
    const struct {
        bool useDialUp;
        const char* entry;
        const char* resolverConfig;
        bool systemResolver;
        const char* primary;
        const char* secondary;
    } cases[] = {
        {true, "Office", "", false, "192.168.0.1", "10.0.0.2"},
        {true, "Home", "nameserver 10.1.1.1", true, "0.0.0.0", "0.0.0.0"},
        {true, "Missing", "", true, "0.0.0.0", "0.0.0.0"},
        {false, "Office", "nameserver ::1\nnameserver 10.1.1.1 # first\nnameserver 10.1.1.2\n",
         false, "10.1.1.1", "10.1.1.2"},
        {false, "Office", "search example.com\n", true, "0.0.0.0", "0.0.0.0"},
    };
    for (const auto& c : cases) {
        user::UseResolverConfig(c.resolverConfig);
        CBrowserPref pref{.useDialUp = c.useDialUp, .connectName = c.entry};
        Shell_FindNameServers(pref);
        EXPECT_EQ(pref.usePlatformResolver, c.systemResolver) << c.entry << c.useDialUp;
        EXPECT_EQ(pref.dnsPrimary, c.primary) << c.entry << c.useDialUp;
        EXPECT_EQ(pref.dnsSecondary, c.secondary) << c.entry << c.useDialUp;
    }
    user::UseResolverConfig("");
}

TEST(Phonebook, ListsTheEntriesAndShowsANumberAsItsModemDialsIt) {
    TempDevice device;
    device.Write("modem.txt",
                 "modem = A\nmodem = B\nlocation = 1 206\n"
                 "[Near]\nnumber = 1 206 5550100\nmodem = B\n"
                 "[Far]\nnumber = 44 20 79460000\nmodem = A\n"
                 "[Loose]\nnumber = 1 206 5550100\nmodem = C\n");
    int count = 0;
    ASSERT_TRUE(Shell_EnumRasEntries(count));
    ASSERT_EQ(count, 3);
    const char* shown[] = {"5550100", "+44 (20) 79460000", "+1 (206) 5550100"};
    for (int index = 0; index < count; ++index) {
        ASSERT_TRUE(Shell_LoadRasDialParams(index));
        EXPECT_EQ(Shell_GetDialNumberText(), shown[index]) << Shell_GetRasEntryName(index);
    }
    EXPECT_FALSE(Shell_LoadRasDialParams(count));
    EXPECT_EQ(Shell_FormatDottedAddress(0xC0A80001), "192.168.0.1");
}

}  // namespace
