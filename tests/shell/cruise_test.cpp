#include <gmock/gmock.h>

#include "platform/files.h"
#include "platform/picture.h"
#include "shell/app/app.h"
#include "shell/app/page_wnd.h"
#include "shell/cruise/crawl_start.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "shell/lists/favorites.h"
#include "tests/shell/browser_fixture.h"
#include "tests/shell/png_bytes.h"

namespace {

namespace user = platform::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

constexpr platform::Color kPictureColor = 0x00ff00;
constexpr platform::Color kStyleColor = 0x0000ff;

std::string PngOfColor(platform::Color color) {
    const platform::Picture picture{{8, 8}, platform::PixelFormat::Rgb32};
    for (int y = 0; y < picture.size().height; ++y) {
        for (uint32_t& pixel : picture.Row<uint32_t>(y))
            pixel = 0xff000000 | color;
    }
    return PngBytesOf(picture);
}

/// A page with a picture and a style sheet of its own, so that an archive of it shows both or not.
void ServePage(HttpTestServer& site, const std::string& name) {
    site.Serve(
        "/" + name + ".html",
        HttpReply::Ok("<title>" + name + "</title><link rel=stylesheet href=" + name +
                      ".css><p>Page " + name + "<p><img src=" + name + ".png width=40 height=40>"));
    site.Serve("/" + name + ".css", HttpReply::Ok("body { background: #0000ff }", "text/css"));
    site.Serve("/" + name + ".png", HttpReply::Ok(PngOfColor(kPictureColor), "image/png"));
}

bool Shows(const platform::Picture& picture, platform::Color color) {
    for (int y = 0; y < picture.size().height; ++y) {
        for (int x = 0; x < picture.size().width; ++x) {
            if ((picture.ColorAt({x, y}) & 0xffffff) == color)
                return true;
        }
    }
    return false;
}

/// A port on which nothing listens any more.
int DeadPort() {
    const HttpTestServer gone;
    return gone.Port();
}

class CruiseTest : public BrowserTest {
protected:
    void SetUp() override {
        Start();
        ASSERT_TRUE(RunUntilLoaded());
    }
    void Bookmark(const std::string& path, std::string_view url) {
        device.Write("Windows/Favorites/" + path, "[InternetShortcut]\nURL=" + std::string{url});
    }
    void Register(const std::string& title, const std::string& bookmark) {
        ASSERT_TRUE(platform::CreateFolder(kCruiseFolder));
        ASSERT_TRUE(Shell_WriteShortcutFile(std::string{kCruiseFolder} + title + ".lnk",
                                            "\\Windows\\Favorites\\" + bookmark));
    }
    /// Runs a crawl; its questions are answered from `answers`.
    void Crawl() {
        user::WhenDialogOpens(
            [](platform::Dialog& progress) { EXPECT_EQ(progress.Text(), "Auto-Cruise"); });
        Command(Command_StartAutoCruise);
    }
    /// Opens the dialog with the command and acts in it; the dialog must close by then.
    void InDialog(int command, std::function<void(platform::Dialog&)> act) {
        bool opened = false;
        user::WhenDialogOpens([&](platform::Dialog& dialog) {
            opened = true;
            act(dialog);
            if (platform::Dialog::Top() == &dialog)
                dialog.EndDialog(platform::kDialogCancel);
        });
        Command(command);
        EXPECT_TRUE(opened);
    }
    static platform::ReportList& List() { return *user::Find<platform::ReportList>(); }
    static std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int row = 0; row < List().Count(); ++row)
            cells.push_back(List().CellText(row, column));
        return cells;
    }
    static void Tap(int row) {
        user::ClickRow(List(), row);
        user::Settle();
    }
    void ExpectShown(const std::string& text) {
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_THAT(PageText(), HasSubstr(text));
        const platform::Picture shown = page().Grab();
        EXPECT_TRUE(Shows(shown, kStyleColor)) << "the style sheet is missing from " << text;
        EXPECT_TRUE(Shows(shown, kPictureColor)) << "the picture is missing from " << text;
    }
};

TEST_F(CruiseTest, CrawledPagesAndAPageMemoOpenWithTheirPicturesAndStyleOnceTheServerIsGone) {
    std::optional<HttpTestServer> site{std::in_place};
    for (const char* name : {"a", "z", "memo"})
        ServePage(*site, name);
    Bookmark("a.url", site->Url("/a.html"));
    Bookmark("News/dead.url", "http://127.0.0.1:" + std::to_string(DeadPort()) + "/");
    Bookmark("z.url", site->Url("/z.html"));

    InDialog(Command_CruiseSetting, [&](platform::Dialog& dialog) {
        EXPECT_EQ(dialog.Text(), "Auto-Cruise Setting");
        EXPECT_THAT(Column(0), ElementsAre("a", "dead", "z"));
        EXPECT_THAT(Column(1), ElementsAre("", "News", ""));
        for (int row = 0; row < 3; ++row)
            Tap(row);
        for (int row = 0; row < 3; ++row)
            EXPECT_TRUE(List().IsChecked(row)) << row;
    });
    EXPECT_EQ(Shell_ReadShortcutTarget(std::string{kCruiseFolder} + "dead.lnk"),
              "\\Windows\\Favorites\\News\\dead.url");

    Open(site->Url("/memo.html"));
    user::WhenDialogOpens([](platform::Dialog&) { EXPECT_TRUE(user::Press("OK")); });
    Command(Command_AddPageMemo);
    ASSERT_TRUE(Shell_FileExists("\\My Documents\\memo.mht")) << testing::PrintToString(boxes);

    Answer("Cancel");
    Crawl();
    EXPECT_THAT(boxes,
                ElementsAre(StartsWith("Auto-Cruise: Cannot read page.\nCancel Auto-Cruise?"),
                            StartsWith("Auto-Cruise: Auto-Cruise completed.")));
    EXPECT_TRUE(Shell_FileExists("\\My Documents\\a.mht"));
    EXPECT_TRUE(Shell_FileExists("\\My Documents\\z.mht"));
    EXPECT_FALSE(Shell_FileExists("\\My Documents\\dead.mht"));
    boxes.clear();

    site.reset();
    Open(server.Url("/elsewhere.html"));
    InDialog(Command_CruiseList, [&](platform::Dialog&) {
        EXPECT_THAT(Column(0), ElementsAre("a", "z"));
        Tap(0);
    });
    ExpectShown("Page a");
    Command(Command_NextCruisePage);
    ExpectShown("Page z");
    EXPECT_FALSE(app->mainFrame->commands.State(Command_NextCruisePage).enabled);
    EXPECT_TRUE(app->mainFrame->commands.State(Command_CruiseBar).checked);

    user::WhenDialogOpens([](platform::Dialog&) {
        ASSERT_THAT(Column(0), ElementsAre("a", "memo", "z"));
        Tap(1);
    });
    Command(Command_PageMemo);
    ExpectShown("Page memo");
    EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(CruiseTest, RegisteringABookmarkTakesItsTitleFromAnotherOfTheSameName) {
    Bookmark("News.url", "http://a/");
    Bookmark("Sport/News.url", "http://b/");
    Bookmark("local.url", "FILE://\\My Documents\\a.htm");
    Register("News", "News.url");
    InDialog(Command_CruiseSetting, [&](platform::Dialog&) {
        ASSERT_THAT(Column(1), ElementsAre("", "Sport"));
        EXPECT_TRUE(List().IsChecked(0));
        Tap(1);
        EXPECT_FALSE(List().IsChecked(0));
        EXPECT_TRUE(List().IsChecked(1));
    });
    EXPECT_THAT(boxes, ElementsAre("Auto-Cruise Setting: Auto-Cruise with the same name "
                                   "overwritten.\nOK"));
    EXPECT_EQ(Shell_ReadShortcutTarget(std::string{kCruiseFolder} + "News.lnk"),
              "\\Windows\\Favorites\\Sport\\News.url");

    InDialog(Command_CruiseSetting, [&](platform::Dialog&) {
        EXPECT_FALSE(List().IsChecked(0));
        ASSERT_TRUE(List().IsChecked(1));
        List().Select(1);
        user::PressKey(platform::Key::Enter);
        EXPECT_FALSE(List().IsChecked(1));
    });
    EXPECT_FALSE(Shell_FileExists(std::string{kCruiseFolder} + "News.lnk"));
}

TEST_F(CruiseTest, BookmarksNamedInAnyScriptAreCrawledAndOneWithoutAUrlIsReported) {
    const std::vector<std::string> titles = {"plain", "日本語", "Ελληνικά", "Café", "한국어"};
    for (const std::string& title : titles) {
        server.Serve("/" + title + ".html", HttpReply::Ok("<title>t</title><p>" + title));
        Bookmark(title + ".url", server.Url("/" + title + ".html"));
    }
    device.Write("Windows/Favorites/nourl.url", "[InternetShortcut]\n");
    Register("nourl", "nourl.url");
    InDialog(Command_CruiseSetting, [&](platform::Dialog&) {
        for (int row = 0; row < List().Count(); ++row) {
            if (!List().IsChecked(row))
                Tap(row);
        }
    });
    Answer("Cancel");
    Crawl();
    EXPECT_THAT(boxes, ElementsAre(StartsWith("Auto-Cruise: Cannot read page."),
                                   StartsWith("Auto-Cruise: Auto-Cruise completed.")));
    for (const std::string& title : titles)
        EXPECT_TRUE(Shell_FileExists("\\My Documents\\" + title + ".mht")) << title;
}

TEST_F(CruiseTest, ARegistrationYieldsTheUrlLineOfItsBookmarkOnly) {
    const struct {
        const char* contents;
        std::optional<std::string> url;
    } cases[] = {
        {"[InternetShortcut]\nBASEURL=http://b/\nURL=http://a/\nIconIndex=1\n", "http://a/"},
        {"[InternetShortcut]\r\nURL=http://a/\r\n", "http://a/"},
        {"URL=http://a/\n", std::nullopt},
        {"[InternetShortcut]\nIconIndex=1\n", std::nullopt},
    };
    for (const auto& [contents, url] : cases) {
        device.Write("Windows/Favorites/a.url", contents);
        Register("a", "a.url");
        EXPECT_EQ(Shell_ReadShortcutUrl(std::string{kCruiseFolder} + "a.lnk"), url) << contents;
    }
    EXPECT_EQ(Shell_ReadShortcutUrl(std::string{kCruiseFolder} + "missing.lnk"), std::nullopt);
}

TEST_F(CruiseTest, AStartThatCannotCrawlSaysWhyAndFetchesNothing) {
    device.Write("Windows/Favorites/empty.url", "[InternetShortcut]\n");
    Register("empty", "empty.url");
    Command(Command_StartAutoCruise);
    EXPECT_THAT(boxes,
                ElementsAre("Browser Error: No bookmarks are specified to Auto-Cruise.\nOK"));

    boxes.clear();
    server.Serve("/a.html", HttpReply::Ok("<p>a"));
    Bookmark("a.url", server.Url("/a.html"));
    Register("a", "a.url");
    Shell_GetPref().autoCruiseLocation = "SD";
    Command(Command_StartAutoCruise);
    EXPECT_THAT(boxes, ElementsAre(StartsWith("Browser Error: Cannot open the \"Save To\" folder "
                                              "for Auto-Cruise.")));
    EXPECT_THAT(server.Requests(), IsEmpty());
    EXPECT_FALSE(app->mainFrame->autoCruiseRunning);
}

TEST_F(CruiseTest, ACrawlEndsByWhatBecameOfItsPages) {
    server.Serve("/a.html", HttpReply::Ok("<title>a</title><p>a"));
    Bookmark("a.url", server.Url("/a.html"));
    Bookmark("b.url", "nowhere://b/");
    Register("a", "a.url");
    Register("b", "b.url");
    const struct {
        const char* answer;  ///< to the question about the failed page
        bool archiveInTheWay;
        const char* report;
    } cases[] = {
        {"Cancel", false, "Auto-Cruise: Auto-Cruise completed."},
        {"OK", false, "Auto-Cruise: Auto-Cruise cancelled."},
        {"Cancel", true, "File Write Error: Cannot save file."},
    };
    for (const auto& [answer, archiveInTheWay, report] : cases) {
        boxes.clear();
        std::filesystem::remove_all(device.root / "My Documents");
        std::filesystem::create_directories(device.root / "My Documents");
        if (archiveInTheWay)
            std::filesystem::create_directories(device.root / "My Documents/a.mht/kept");
        Answer(answer);
        Crawl();
        ASSERT_FALSE(boxes.empty());
        EXPECT_EQ(boxes.back().substr(0, std::string_view{report}.size()), report) << answer;
        EXPECT_EQ(Shell_FileExists("\\My Documents\\a.mht\\kept"), archiveInTheWay);
    }
    EXPECT_THAT(boxes, ElementsAre(StartsWith("File Write Error")));
}

TEST_F(CruiseTest, TakingBackACancelGoesOnWithTheSamePage) {
    HttpTestServer slow{HttpTestServer::Pace::Stepped};
    slow.Serve("/a.html", HttpReply::Ok("<title>a</title><p>Slow page").InPiecesOf(8));
    Bookmark("a.url", slow.Url("/a.html"));
    Register("a", "a.url");
    user::WhenDialogOpens([&](platform::Dialog&) {
        ASSERT_TRUE(user::RunUntil([&] {
            slow.Step();
            return !slow.Requests().empty();
        }));
        EXPECT_TRUE(user::Press("Cancel"));
    });
    user::WhenDialogOpens([&](platform::Dialog& question) {
        boxes.push_back(user::VisibleText(question));
        for (int step = 0; step < 100; ++step)
            slow.Step();
        EXPECT_TRUE(user::Press("Cancel"));
    });
    Command(Command_StartAutoCruise);
    EXPECT_THAT(boxes, ElementsAre(StartsWith("Cancel AutoCruise?"),
                                   StartsWith("Auto-Cruise: Auto-Cruise completed.")));
    // The page in base 64, as the archive holds it.
    EXPECT_THAT(device.Read("My Documents/a.mht"),
                HasSubstr("PHRpdGxlPmE8L3RpdGxlPjxwPlNsb3cgcGFnZQ=="));
}

TEST_F(CruiseTest, WithEveryPageFailingNothingIsCrawled) {
    Bookmark("a.url", "http://127.0.0.1:" + std::to_string(DeadPort()) + "/");
    Register("a", "a.url");
    Answer("Cancel");
    Crawl();
    EXPECT_THAT(boxes, ElementsAre(StartsWith("Auto-Cruise: Cannot read page."),
                                   StartsWith("Auto-Cruise: No pages are Auto-Cruised.")));
}

TEST_F(CruiseTest, TheListShowsSizesInBytesAndKilobytesOfRegisteredArchivesOnly) {
    const struct {
        const char* title;
        size_t size;
        const char* shown;
    } cases[] = {{"a", 1023, "1023 B"}, {"b", 1024, "1 kB"}, {"c", 1536, "1 kB"}};
    for (const auto& [title, size, shown] : cases) {
        Bookmark(std::string{title} + ".url", "http://a/");
        Register(title, std::string{title} + ".url");
        device.Write("My Documents/" + std::string{title} + ".mht", std::string(size, 'x'));
    }
    device.Write("My Documents/unregistered.mht", "x");
    InDialog(Command_CruiseList, [&](platform::Dialog& dialog) {
        EXPECT_EQ(dialog.Text(), "Auto-Cruise List");
        EXPECT_THAT(Column(0), ElementsAre("a", "b", "c"));
        EXPECT_THAT(Column(1), ElementsAre("1023 B", "1 kB", "1 kB"));
        user::ClickHeading(List(), 0);
        user::ClickHeading(List(), 0);
        EXPECT_THAT(Column(0), ElementsAre("c", "b", "a"));
    });

    std::filesystem::remove_all(device.root / "My Documents");
    Command(Command_CruiseList);
    EXPECT_THAT(boxes, ElementsAre("Auto-Cruise List: Content not Auto-Cruised yet. No content to "
                                   "display.\nOK"));
}

TEST_F(CruiseTest, TheSaveToSettingNamesTheWholeCardAndAFolderBelowIt) {
    device.Write("cards/SD2/Pages/.keep", "");
    device.Write("cards/SD/Pages/.keep", "");
    CBrowserPref& pref = Shell_GetPref();
    pref.autoCruiseLocation = "SD";
    pref.autoCruiseFolder = "Pages\\";
    InDialog(Command_CruiseSetting, [&](platform::Dialog&) {
        EXPECT_EQ(user::Find<platform::Label>("Location :")->Text(), "SD");
        EXPECT_EQ(user::Find<platform::Label>("Folder :")->Text(), "Pages");
        user::WhenDialogOpens([](platform::Dialog& saveTo) {
            EXPECT_EQ(saveTo.Text(), "Auto-Cruise Save-To Setting");
            auto* location = user::Find<platform::ComboBox>("Location :");
            EXPECT_EQ(location->ItemText(location->Selection()), "SD");
            auto* folder = user::Find<platform::ComboBox>("Folder :");
            EXPECT_EQ(folder->Selection(), 1) << "None, then Pages";
            user::Choose(*location, 0);
            EXPECT_TRUE(user::Press("OK"));
        });
        EXPECT_TRUE(user::Press("Change"));
        EXPECT_EQ(user::Find<platform::Label>("Location :")->Text(), "Main memory");
        EXPECT_EQ(user::Find<platform::Label>("Folder :")->Text(), "None");
    });
    EXPECT_EQ(pref.autoCruiseLocation, "Main memory");
    EXPECT_EQ(pref.autoCruiseFolder, "None");
    EXPECT_THAT(boxes, IsEmpty());
}

}  // namespace
