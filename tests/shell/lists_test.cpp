/*
 * Drives the list windows for bookmarks, page memos, history and other files, and the dialogs that
 * save an image or show a page's properties. A test puts files into the device's folders or pages
 * on the server, issues a command, and acts inside the dialog through a handler set before the
 * dialog opens. It then compares the rows, the message boxes and the files left on the device. The
 * later fixture builds on the first and adds a lookup for images of the current page.
 */
#include <gmock/gmock.h>

#include "core/document/resources.h"
#include "core/frame.h"
#include "net/resource/resource_handle.h"
#include "shell/app/page_wnd.h"
#include "shell/frame/command_ids.h"
#include "shell/lists/favorites.h"
#include "shell/requests/page_dialogs.h"
#include "tests/shell/browser_fixture.h"
#include "tests/shell/png_bytes.h"
#include "tests/support/full_store.h"

namespace {

namespace user = platform::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::UnorderedElementsAre;

class ListsTest : public BrowserTest {
protected:
    void SetUp() override {
        Start();
        ASSERT_TRUE(RunUntilLoaded());
    }
    /// Opens the list window with the command, and acts in it; the window must close by then.
    void InListWindow(int command, std::function<void(platform::Dialog&)> act) {
        // If the command opened no window, the expectations in act would be skipped without a
        // trace; this flag turns that into a failure.
        bool opened = false;
        user::WhenDialogOpens([&](platform::Dialog& window) {
            opened = true;
            act(window);
            // A tap in act may already have closed the window, so it is ended here just when it is
            // still the top one.
            if (platform::Dialog::Top() == &window)
                window.EndDialog(platform::kDialogCancel);
        });
        Command(command);
        EXPECT_TRUE(opened);
    }
    // The path is relative to the favorites folder and uses forward slashes, while the browser
    // sees the same file as "\Windows\Favorites\..." with backslashes.
    void Bookmark(const std::string& path, std::string_view url) {
        device.Write("Windows/Favorites/" + path, "[InternetShortcut]\nURL=" + std::string{url});
    }
    // Reads one column from the top row down. Without a list window it gives an empty result, so a
    // comparison fails instead of the test crashing.
    static std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        auto* list = user::Find<platform::ReportList>();
        for (int row = 0; list && row < list->Count(); ++row)
            cells.push_back(list->CellText(row, column));
        return cells;
    }
    // Settling lets the work set off by the tap finish, so the caller can check rows and windows
    // right away.
    static void Tap(int row) {
        user::ClickRow(*user::Find<platform::ReportList>(), row);
        user::Settle();
    }
};

TEST_F(ListsTest, ABookmarkTappedInTheListOpensItsPage) {
    server.Serve("/a.html", HttpReply::Ok("<title>A</title><p>Page a"));
    Bookmark("News/a.url", server.Url("/a.html"));
    // This bookmark is there to make the row matter: its page is not served, so tapping the wrong
    // row cannot show "Page a".
    Bookmark("b.url", server.Url("/b.html"));
    InListWindow(Command_OpenList, [&](platform::Dialog&) {
        EXPECT_THAT(Column(0), ElementsAre("b", "a"));
        EXPECT_THAT(Column(1), ElementsAre("", "News"));
        Tap(1);
        EXPECT_EQ(platform::Dialog::Top(), nullptr) << "the window closes";
    });
    // The page is awaited outside the handler, after the list window has closed and the command
    // has returned.
    ASSERT_TRUE(RunUntilShown(server.Url("/a.html")));
    EXPECT_THAT(PageText(), HasSubstr("Page a"));
}

TEST_F(ListsTest, TheFolderColumnShowsWhereEachBookmarkLies) {
    Bookmark("News/a.url", "http://a/");
    Bookmark("News/Old/b.url", "http://b/");
    Bookmark("News/Old/Older/c.url", "http://c/");
    InListWindow(Command_Bookmark, [&](platform::Dialog&) {
        auto* folder = user::Find<platform::ComboBox>("Folder :");
        ASSERT_NE(folder, nullptr);
        // The plus sign marks a folder that is still folded up. Choosing it unfolds it: the sign
        // goes, and its subfolder Old appears one step further in, with a plus sign of its own
        // because it contains Older.
        EXPECT_EQ(folder->ItemText(1), "  + News");
        user::Choose(*folder, 1);
        // The list reaches the chosen folder and the folders directly inside it. Bookmark c lies
        // two levels below News and is therefore missing.
        EXPECT_THAT(Column(0), ElementsAre("b", "a"));
        EXPECT_THAT(Column(1), ElementsAre("News/Old", "News/"));
        EXPECT_EQ(folder->ItemText(1), "    News");
        EXPECT_EQ(folder->ItemText(2), "    + Old");
    });
}

TEST_F(ListsTest, DeletingABookmarkAsksFirstAndRemovesItsRow) {
    Bookmark("a.url", "http://a/");
    Bookmark("b.url", "http://b/");
    InListWindow(Command_Bookmark, [&](platform::Dialog&) {
        // Delete switches the window into a mode in which a tap deletes instead of opening. The
        // mode outlasts a cancelled question, so the second tap below asks again without another
        // press.
        ASSERT_TRUE(user::Press("Delete"));
        Answer("Cancel");
        Tap(0);
        EXPECT_THAT(Column(0), ElementsAre("a", "b"));
        Answer("OK");
        Tap(0);
        EXPECT_THAT(Column(0), ElementsAre("b"));
    });
    // Both taps asked, the refused one included. A box is recorded as its title, its text and its
    // buttons.
    EXPECT_THAT(boxes, ElementsAre("Bookmark: Delete this Bookmark?\nOK\nCancel",
                                   "Bookmark: Delete this Bookmark?\nOK\nCancel"));
    EXPECT_FALSE(Shell_FileExists("\\Windows\\Favorites\\a.url"));
    EXPECT_TRUE(Shell_FileExists("\\Windows\\Favorites\\b.url"));
}

TEST_F(ListsTest, SortingTurnsWithEveryClickOnAHeading) {
    for (const char* name : {"b.url", "c.url", "a.url"})
        Bookmark(name, "http://a/");
    InListWindow(Command_Bookmark, [&](platform::Dialog&) {
        auto* list = user::Find<platform::ReportList>();
        user::ClickHeading(*list, 0);
        EXPECT_THAT(Column(0), ElementsAre("a", "b", "c"));
        user::ClickHeading(*list, 0);
        EXPECT_THAT(Column(0), ElementsAre("c", "b", "a"));
        // The direction turns with each click, whichever heading is hit. Clicks one and two on
        // column 0 gave ascending and descending; click three on column 2 makes it ascending, and
        // click four on column 0 descending again. A direction kept for each heading would give a,
        // b, c here.
        user::ClickHeading(*list, 2);
        user::ClickHeading(*list, 0);
        EXPECT_THAT(Column(0), ElementsAre("c", "b", "a"));
    });
}

TEST_F(ListsTest, AddBookmarkStoresTheCurrentPage) {
    server.Serve("/a.html", HttpReply::Ok("<title>Daily news</title><p>News"));
    Open(server.Url("/a.html"));
    InListWindow(Command_AddBookmark, [&](platform::Dialog&) {
        // The page's title is proposed as the name, and it becomes the name of the stored file
        // with ".url" added.
        EXPECT_EQ(user::Find<platform::Edit>("Name :")->Text(), "Daily news");
        ASSERT_TRUE(user::Press("OK"));
    });
    EXPECT_EQ(Shell_ReadInternetShortcut("\\Windows\\Favorites\\Daily news.url"),
              server.Url("/a.html"));
}

TEST_F(ListsTest, AddBookmarkRefusesABadNameAndKeepsTheForm) {
    server.Serve("/a.html", HttpReply::Ok("<title>a</title>"));
    Open(server.Url("/a.html"));
    InListWindow(Command_AddBookmark, [&](platform::Dialog& window) {
        // A name made of blanks counts as empty and gets the first message.
        user::Find<platform::Edit>("Name :")->SetText(" \t ");
        ASSERT_TRUE(user::Press("OK"));
        user::Find<platform::Edit>("Name :")->SetText("a/b");
        ASSERT_TRUE(user::Press("OK"));
        // Blanks in front are ignored before the check, so " .profile" is refused just like ".."
        // and ".". These three make boxes 2 to 4.
        for (const char* hidden : {"..", ".", " .profile"}) {
            user::Find<platform::Edit>("Name :")->SetText(hidden);
            ASSERT_TRUE(user::Press("OK"));
        }
        // The form is still on top after five refusals, so the user can correct the name.
        EXPECT_EQ(platform::Dialog::Top(), &window);
    });
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0], "Add Bookmark: Enter name.\nOK");
    EXPECT_THAT(boxes[1], HasSubstr("A name cannot contain"));
    for (size_t box = 2; box < boxes.size(); ++box)
        EXPECT_EQ(boxes[box], "Add Bookmark: A name cannot begin with a period.\nOK");
    EXPECT_THAT(Shell_ListFilesByExtension("\\Windows\\Favorites\\", "url"), ElementsAre());
}

TEST_F(ListsTest, WithoutAPageThereIsNothingToAdd) {
    // SetUp has already started a browser with a page, so it has to quit before a start without
    // one.
    Quit();
    Start({"-n"});
    InListWindow(Command_AddBookmark, [&](platform::Dialog& window) {
        // The window opens in this case too, but shows a message in place of the form.
        EXPECT_THAT(user::VisibleText(window), HasSubstr("Cannot add Bookmark."));
    });
}

TEST_F(ListsTest, EditBookmarkRenamesItAlsoInLetterCase) {
    Bookmark("news.url", "http://a/");
    // The first round turns "news" into "News". On a file system that ignores letter case the new
    // name already exists, as the same file, and that must not be taken for a clash. The second
    // round goes on from "News" to an entirely different name.
    for (const char* name : {"News", "Daily"}) {
        InListWindow(Command_Bookmark, [&](platform::Dialog&) {
            ASSERT_TRUE(user::Press("Edit"));
            // In edit mode the tap opens the second dialog, so its handler has to be in place
            // before Tap is called.
            user::WhenDialogOpens([&](platform::Dialog& edit) {
                EXPECT_EQ(edit.Text(), "Edit Bookmark");
                user::Find<platform::Edit>("Name :")->SetText(name);
                ASSERT_TRUE(user::Press("Save"));
            });
            Tap(0);
            EXPECT_THAT(Column(0), ElementsAre(name));
        });
    }
    // One file is left after two renames, so neither round left a copy under the old name.
    EXPECT_THAT(Shell_ListFilesByExtension("\\Windows\\Favorites\\", "url"),
                ElementsAre("Daily.url"));
}

TEST_F(ListsTest, DeleteAllEmptiesTheListedFoldersAndNothingBehindALink) {
    Bookmark("a.url", "http://a/");
    Bookmark("News/b.url", "http://b/");
    device.Write("outside/c.url", "[InternetShortcut]\nURL=http://c/");
    // The link sits among the favorites but leads to a folder outside them. Its bookmark c is not
    // listed, and deleting all must not follow the link and remove it.
    std::filesystem::create_directory_symlink(device.root / "outside",
                                              device.root / "Windows/Favorites/link");
    InListWindow(Command_Bookmark, [&](platform::Dialog&) {
        // The first round is cancelled and has to leave both rows in place.
        Answer("Cancel");
        ASSERT_TRUE(user::ChooseFromMenu("Tool", "Delete All"));
        EXPECT_THAT(Column(0), UnorderedElementsAre("a", "b"));
        Answer("OK");
        ASSERT_TRUE(user::ChooseFromMenu("Tool", "Delete All"));
        EXPECT_THAT(Column(0), ElementsAre());
        // ChooseFromMenu gives false for an item that cannot be chosen, which shows that the item
        // depends on the list having rows.
        EXPECT_FALSE(user::ChooseFromMenu("Tool", "Delete All")) << "greyed when empty";
    });
    EXPECT_THAT(boxes, ElementsAre("Bookmark: Deleting all.\nContinue?\nOK\nCancel",
                                   "Bookmark: Deleting all.\nContinue?\nOK\nCancel"));
    EXPECT_EQ(device.Read("outside/c.url"), "[InternetShortcut]\nURL=http://c/");
}

TEST_F(ListsTest, AFileWithoutATypeMovesWholeOntoACard) {
    // The file inside makes the folder exist, and the folder stands for an inserted card that the
    // Location box can offer.
    device.Write("cards/SD/.keep", "");
    device.Write("My Documents/README", "notes");
    InListWindow(Command_Misc, [&](platform::Dialog&) {
        user::Choose(*user::Find<platform::ComboBox>("Type :"), 5);
        ASSERT_THAT(Column(0), ElementsAre("README"));
        ASSERT_TRUE(user::Press("Edit"));
        user::WhenDialogOpens([&](platform::Dialog&) {
            // With no extension to split off, the whole file name appears in the field, and saving
            // must not add one.
            EXPECT_EQ(user::Find<platform::Edit>("Name :")->Text(), "README");
            user::Choose(*user::Find<platform::ComboBox>("Location :"), 1);
            ASSERT_TRUE(user::Press("Save"));
        });
        Tap(0);
    });
    // The contents arrive on the card and the old file is gone: changing the location moves the
    // file rather than copying it.
    EXPECT_EQ(device.Read("cards/SD/README"), "notes");
    EXPECT_FALSE(Shell_FileExists("\\My Documents\\README"));
}

TEST_F(ListsTest, APageMemoOnACardShowsThePageWithoutTheServer) {
    device.Write("cards/SD/.keep", "");
    // A second card makes sure that the choice of a location leads to the right one, \SD and not
    // \SD2.
    device.Write("cards/SD2/.keep", "");
    server.Serve("/a.html", HttpReply::Ok("<title>Memo</title><link rel=stylesheet href=a.css>"
                                          "<p class=x>Kept for later"));
    server.Serve("/a.css", HttpReply::Ok(".x { color: red }", "text/css"));
    Open(server.Url("/a.html"));
    InListWindow(Command_AddPageMemo, [&](platform::Dialog&) {
        user::Choose(*user::Find<platform::ComboBox>("Location :"), 1);
        ASSERT_TRUE(user::Press("OK"));
    });
    ASSERT_TRUE(Shell_FileExists("\\SD\\Memo.mht"));

    // From here on the page and its style sheet both answer with an error, so the text can appear
    // just if the memo holds it.
    server.Serve("/a.html", HttpReply::WithStatus(500));
    server.Serve("/a.css", HttpReply::WithStatus(500));
    server.Serve("/c.html", HttpReply::Ok("<p>Elsewhere"));
    // Another page is shown in between; otherwise the text checked at the end could be left over
    // from the first visit.
    Open(server.Url("/c.html"));
    InListWindow(Command_PageMemo, [&](platform::Dialog&) {
        user::Choose(*user::Find<platform::ComboBox>("Location :"), 1);
        EXPECT_THAT(Column(0), ElementsAre("Memo"));
        Tap(0);
    });
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_THAT(PageText(), HasSubstr("Kept for later"));
    // Any failed request or broken memo that was reported to the user would show up as a box here.
    EXPECT_THAT(boxes, ElementsAre());
}

TEST_F(ListsTest, HistoryListsVisitedPagesAndOpensThem) {
    server.Serve("/a.html", HttpReply::Ok("<title>First</title>"));
    // Titles in the character sets of their pages: Shift_JIS, UTF-8 and Latin.
    server.Serve("/sjis.html", HttpReply::Ok("<title>\x93\xfa\x96\x7b\x8c\xea</title>",
                                             "text/html; charset=Shift_JIS"));
    server.Serve("/utf8.html", HttpReply::Ok("<title>\u30c6\u30ad\u30b9\u30c8</title>",
                                             "text/html; charset=UTF-8"));
    server.Serve("/latin.html",
                 HttpReply::Ok("<title>\xc9t\xe9</title>", "text/html; charset=ISO-8859-1"));
    for (const char* path : {"/a.html", "/sjis.html", "/utf8.html", "/latin.html"})
        Open(server.Url(path));
    InListWindow(Command_History, [&](platform::Dialog&) {
        // The rows run from the newest visit to the oldest, so the order of the loop above is
        // reversed: /latin.html comes first and /a.html fourth. Each title has been converted from
        // the character set of its own page, and all of them are compared as UTF-8.
        const auto titles = Column(0);
        ASSERT_GE(titles.size(), 4u);
        EXPECT_EQ(titles[0], "\u00c9t\u00e9");
        EXPECT_EQ(titles[1], "\u30c6\u30ad\u30b9\u30c8");
        EXPECT_EQ(titles[2], "\u65e5\u672c\u8a9e");
        EXPECT_EQ(titles[3], "First");
        // Press gives false when there is no such button to press.
        EXPECT_FALSE(user::Press("Edit")) << "History cannot be edited";
        Tap(3);
    });
    ASSERT_TRUE(RunUntilShown(server.Url("/a.html")));
}

}  // namespace

namespace {

class PageDialogsTest : public ListsTest {
protected:
    // Gives the handle of an image of the current page, or null while it is unknown to the
    // document, has no handle or is still loading. That lets a test poll it until the image is
    // complete. The document is searched by the interned address, and the atom is released on
    // return.
    const TResourceHandle* FindImage(std::string_view path) {
        const ScopedAtom url{TAtom_Intern(server.Url(path))};
        const TDocResourceEntry* entry =
            TDocument_FindResource(page().frame->document, DocResourceKind::Image, url.get());
        return entry && entry->handle && TResourceHandle_IsFinished(*entry->handle) ? entry->handle
                                                                                    : nullptr;
    }
};

TEST_F(PageDialogsTest, SaveImageWritesTheDownloadedBytesUnderACheckedName) {
    // The address ends in .gif while the reply is a PNG, so the test can tell which of the two
    // decides the extension.
    const std::string png = PngBytesOf(platform::Picture{{4, 4}, platform::PixelFormat::Rgb32});
    server.Serve("/a.html",
                 HttpReply::Ok("<a href=b.html><img src='pic.gif?x=1' width=40 height=40></a>"));
    server.Serve("/pic.gif", HttpReply::Ok(png, "image/png"));
    Open(server.Url("/a.html"));
    user::WhenDialogOpens([&](platform::Dialog& dialog) {
        EXPECT_EQ(dialog.Text(), "Save Image");
        // The query "?x=1" and the extension are cut from the proposed name, and the type comes
        // from what the server sent.
        EXPECT_EQ(user::Find<platform::Edit>("Name :")->Text(), "pic");
        EXPECT_EQ(user::Find<platform::Edit>("Type :")->Text(), ".png");
        // Blanks around a name are removed before saving, which gives "dot.png".
        user::Find<platform::Edit>("Name :")->SetText(" dot ");
        EXPECT_TRUE(user::Press("OK"));
    });
    // Saving needs the complete bytes, so the test waits for the finished handle first.
    ASSERT_TRUE(user::RunUntil([&] { return FindImage("/pic.gif?x=1") != nullptr; }));
    Shell_SaveImage(*FindImage("/pic.gif?x=1"));
    EXPECT_TRUE(Shell_FileExists("\\My Documents\\dot.png"));
    EXPECT_EQ(device.Read("My Documents/dot.png"), png) << testing::PrintToString(boxes);
}

TEST_F(PageDialogsTest, SaveImageStaysOpenWhenTheStoreCannotTakeTheImage) {
    device.Write("My Documents/pic.png", "older picture");
    // The optional lets the handler end the shortage while the dialog is still open, between the
    // first and the second attempt.
    std::optional<FullStore> full{std::in_place, 4};
    user::WhenDialogOpens([&](platform::Dialog& dialog) {
        Answer("OK");
        // Agreeing to overwrite is followed by a failed write. The dialog stays on top for another
        // try.
        EXPECT_TRUE(user::Press("OK"));
        EXPECT_EQ(platform::Dialog::Top(), &dialog);
        full.reset();
        // The earlier picture has to survive the failed attempt whole, although the user had
        // already agreed to replace it.
        EXPECT_EQ(device.Read("My Documents/pic.png"), "older picture");
        Answer("OK");
        EXPECT_TRUE(user::Press("OK"));
    });
    CSaveImageDlg{"pic.png", MimeType::Png, "new picture"}.DoModal();
    // Three boxes in order: the question, the failure, and the question again, since the older
    // file is still there.
    EXPECT_THAT(
        boxes, ElementsAre(HasSubstr("OK to overwrite?"), "File Write Error: Cannot save file.\nOK",
                           HasSubstr("OK to overwrite?")));
    EXPECT_EQ(device.Read("My Documents/pic.png"), "new picture");
}

TEST_F(PageDialogsTest, SaveImageOffersTheExtensionOfItsTypeAndNoneThatANameCannotHold) {
    // An extension that fits the type keeps its own spelling, as in ".JPEG". A missing one, or one
    // that belongs to another type, is replaced by the type's own: "pic.gif" with PNG data becomes
    // ".png". In the last case the extension contains a character that no file name may hold, and
    // the field stays empty.
    const struct {
        const char* proposed;
        MimeType type;
        const char* name;
        const char* extension;
    } cases[] = {
        {"pic.JPEG", MimeType::Jpeg, "pic", ".JPEG"},
        {"pic", MimeType::Gif, "pic", ".gif"},
        {"pic.gif", MimeType::Png, "pic", ".png"},
        {"pic.x|b", MimeType::Xbm, "pic", ""},
    };
    for (const auto& [proposed, type, name, extension] : cases) {
        user::WhenDialogOpens([&](platform::Dialog& dialog) {
            EXPECT_EQ(user::Find<platform::Edit>("Name :")->Text(), name) << proposed;
            EXPECT_EQ(user::Find<platform::Edit>("Type :")->Text(), extension) << proposed;
            dialog.EndDialog(platform::kDialogCancel);
        });
        CSaveImageDlg{proposed, type, "bytes"}.DoModal();
    }
}

TEST_F(PageDialogsTest, PagePropertiesNameTheProtocolTypeAndSize) {
    server.Serve("/a.html", HttpReply::Ok("<p>no title"));
    Open(server.Url("/a.html"));
    std::string shown;
    user::WhenDialogOpens([&](platform::Dialog& dialog) {
        // The text has to be read while the dialog is open; it is checked after the command
        // returns.
        shown = user::VisibleText(dialog);
        EXPECT_EQ(user::Find<platform::Edit>("Title :")->Text(), "None");
        EXPECT_EQ(user::Find<platform::Edit>("Address (URL) :")->Text(), server.Url("/a.html"));
        dialog.EndDialog(platform::kDialogOk);
    });
    Command(Command_Properties);
    EXPECT_THAT(shown, HasSubstr("Hyper Text protocol (HTTP)"));
    EXPECT_THAT(shown, HasSubstr("text/html"));
    // The size counts the bytes of the page: "<p>" has 3 and "no title" has 8, together 11.
    EXPECT_THAT(shown, HasSubstr("11"));
}

}  // namespace
