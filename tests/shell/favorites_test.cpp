/*
 * Checks how bookmarks are stored, registered and listed, by calling the shell's functions on
 * files in a temporary device folder. A path such as "\Windows\Favorites\a.url" stands for
 * "Windows/Favorites/a.url" below the device's root, so tests can write a file on one side and
 * look at it from the other. A registration is a .lnk file in the cruise folder that names its
 * bookmark by full path, and moves, deletions and upkeep have to keep the two in step. The rest
 * covers file names, storage cards and archives that cannot be opened.
 */
#include "shell/lists/favorites.h"

#include <gmock/gmock.h>

#include "platform/files.h"
#include "tests/shell/browser_fixture.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

class FavoritesTest : public ::testing::Test {
protected:
    FavoritesTest() {
        for (const char* folder : {"Windows/Favorites", "Program Files/Brimlark3/AutoCrawler"})
            std::filesystem::create_directories(device.root / folder);
    }
    TempDevice device;
};

// Only a URL line inside [InternetShortcut] counts: one before any section or under [DEFAULT] is
// passed over, and BASEURL must not be taken for URL. The line may end in LF, in CR LF or with the
// file.
TEST_F(FavoritesTest, ReadsTheUrlLineOfABookmark) {
    const struct {
        const char* contents;
        std::optional<std::string> url;
    } cases[] = {
        {"[InternetShortcut]\nURL=http://a/", "http://a/"},
        {"[InternetShortcut]\r\nURL=http://a/\r\nIconIndex=1\r\n", "http://a/"},
        {"[InternetShortcut]\nURL=http://a/\nIconIndex=1\n", "http://a/"},
        {"[InternetShortcut]\nBASEURL=http://b/\nURL=http://a/\n", "http://a/"},
        {"[DEFAULT]\nURL=http://b/\n[InternetShortcut]\nURL=http://a/", "http://a/"},
        {"URL=http://a/\n", std::nullopt},
        {"[InternetShortcut]\nBASEURL=http://b/\n", std::nullopt},
    };
    for (const auto& [contents, url] : cases) {
        device.Write("Windows/Favorites/a.url", contents);
        EXPECT_EQ(Shell_ReadInternetShortcut("\\Windows\\Favorites\\a.url"), url) << contents;
    }
    // A file that does not exist gives the same result as one without an address.
    EXPECT_EQ(Shell_ReadInternetShortcut("\\Windows\\Favorites\\none.url"), std::nullopt);
}

TEST_F(FavoritesTest, StoresAUrlWithItsSchemeOnly) {
    const struct {
        const char* url;
        const char* stored;
    } cases[] = {
        {"www.example.com/", "http://www.example.com/"},
        {"http://a/", "http://a/"},
        {"HTTP://a/", "HTTP://a/"},
        {"https://a/", "https://a/"},
        {"file:///My Documents/a.htm", "file:///My Documents/a.htm"},
    };
    for (const auto& [url, stored] : cases) {
        ASSERT_TRUE(Shell_WriteInternetShortcut("\\Windows\\Favorites\\a.url", url));
        EXPECT_EQ(device.Read("Windows/Favorites/a.url"),
                  std::string{"[InternetShortcut]\nURL="} + stored);
        EXPECT_EQ(Shell_ReadInternetShortcut("\\Windows\\Favorites\\a.url"), stored);
    }
}

TEST_F(FavoritesTest, ARegistrationCountsItsTargetAndQuotesIt) {
    ASSERT_TRUE(Shell_WriteShortcutFile("\\Program Files\\Brimlark3\\AutoCrawler\\a.lnk",
                                        "\\Windows\\Favorites\\a.url"));
    EXPECT_EQ(device.Read("Program Files/Brimlark3/AutoCrawler/a.lnk"),
              "50l#\"\\Windows\\Favorites\\a.url\"");
    // Reading takes the quotes off again, so the result can be compared with a bookmark's path.
    EXPECT_EQ(Shell_ReadShortcutTarget("\\Program Files\\Brimlark3\\AutoCrawler\\a.lnk"),
              "\\Windows\\Favorites\\a.url");
}

// Registrations are named by title alone, while bookmarks of the same title can live in several
// folders. One .lnk name can therefore be wanted by two bookmarks, and only the target inside
// tells whose it is.
class RegistrationsTest : public FavoritesTest {
protected:
    void Bookmark(const std::string& path) {
        device.Write("Windows/Favorites/" + path, "[InternetShortcut]\nURL=http://a/");
    }
    // `bookmark` becomes part of a device path and takes backslashes; Bookmark() writes through
    // the temporary device and takes forward slashes.
    void Register(const std::string& title, const std::string& bookmark) {
        ASSERT_TRUE(Shell_WriteShortcutFile(std::string{kCruiseFolder} + title + ".lnk",
                                            "\\Windows\\Favorites\\" + bookmark));
    }
    std::optional<std::string> TargetOf(const std::string& title) {
        return Shell_ReadShortcutTarget(std::string{kCruiseFolder} + title + ".lnk");
    }
};

TEST_F(RegistrationsTest, ARegistrationFollowsItsBookmarkToANewNameOrFolder) {
    Bookmark("a.url");
    Register("a", "a.url");
    ASSERT_TRUE(Shell_MoveBookmark("\\Windows\\Favorites\\a.url", "\\Windows\\Favorites\\b.url"));
    EXPECT_EQ(TargetOf("a"), std::nullopt);
    EXPECT_EQ(TargetOf("b"), "\\Windows\\Favorites\\b.url");

    // Puts a News folder on the device for the bookmark to move into.
    device.Write("Windows/Favorites/News/.keep", "");
    ASSERT_TRUE(
        Shell_MoveBookmark("\\Windows\\Favorites\\b.url", "\\Windows\\Favorites\\News\\B.url"));
    // The bookmark's new name differs from the registration's old one only in case, and the
    // registration must still be found as "b".
    EXPECT_EQ(TargetOf("b"), "\\Windows\\Favorites\\News\\B.url");
    EXPECT_TRUE(Shell_FileExists("\\Windows\\Favorites\\News\\B.url"));
}

TEST_F(RegistrationsTest, AnotherBookmarksRegistrationOfTheSameTitleIsLeftAlone) {
    Bookmark("a.url");
    Bookmark("News/a.url");
    Bookmark("b.url");
    Register("a", "News\\a.url");
    Register("b", "b.url");

    // a.lnk points to News\a.url, so moving the other a.url must neither rename it nor create a
    // c.lnk.
    ASSERT_TRUE(Shell_MoveBookmark("\\Windows\\Favorites\\a.url", "\\Windows\\Favorites\\c.url"));
    EXPECT_EQ(TargetOf("a"), "\\Windows\\Favorites\\News\\a.url");
    EXPECT_EQ(TargetOf("c"), std::nullopt);

    // Now c.lnk does belong to the bookmark that moves, but its new title is taken by b.lnk of
    // another bookmark. That one is kept, and c.lnk goes instead of overwriting it.
    Register("c", "c.url");
    ASSERT_TRUE(
        Shell_MoveBookmark("\\Windows\\Favorites\\c.url", "\\Windows\\Favorites\\News\\b.url"));
    EXPECT_EQ(TargetOf("b"), "\\Windows\\Favorites\\b.url");
    EXPECT_EQ(TargetOf("c"), std::nullopt);
}

// Deletion goes by the target and not by the title; otherwise the bookmark in News would lose its
// registration.
TEST_F(RegistrationsTest, DeletingABookmarkKeepsTheRegistrationOfItsNamesake) {
    Bookmark("a.url");
    Bookmark("News/a.url");
    Register("a", "News\\a.url");
    ASSERT_TRUE(Shell_DeleteBookmark("\\Windows\\Favorites\\a.url"));
    EXPECT_FALSE(Shell_FileExists("\\Windows\\Favorites\\a.url"));
    EXPECT_EQ(TargetOf("a"), "\\Windows\\Favorites\\News\\a.url");
}

TEST_F(RegistrationsTest, UpkeepDeletesTheRegistrationsOfBookmarksThatAreGone) {
    Bookmark("a.url");
    Register("a", "a.url");
    // No bookmark gone.url is ever written, so this registration points nowhere and is the one to
    // go.
    Register("gone", "gone.url");
    ASSERT_TRUE(Shell_PrepareCruiseFolder());
    EXPECT_THAT(Shell_ListFilesByExtension(kCruiseFolder, "lnk"), ElementsAre("a.lnk"));
}

TEST_F(FavoritesTest, ListsTheFilesOfAFolderAndOfItsDirectSubFolders) {
    for (const char* file :
         {"Windows/Favorites/a.url", "Windows/Favorites/B.URL", "Windows/Favorites/.hidden.url",
          "Windows/Favorites/url", "Windows/Favorites/News/c.url",
          "Windows/Favorites/News/Old/d.url", "Windows/Favorites/.Secret/e.url"})
        device.Write(file, "x");
    CFavItemArray items;
    // Two of the seven files qualify. B.URL fails on the case of its extension, "url" has no dot,
    // .hidden.url and .Secret are hidden, and Old/d.url lies one level too deep. Files of
    // subfolders come before the folder's own.
    EXPECT_EQ(Shell_ListFiles(items, "\\Windows\\Favorites\\", "", ".url", 1), 2);
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0]->GetPath(), "\\Windows\\Favorites\\News\\c.url");
    EXPECT_EQ(items[1]->GetPath(), "\\Windows\\Favorites\\a.url");
    EXPECT_EQ(Shell_FileTitle(*items[0]), "c");
    EXPECT_EQ(Shell_GetFileSize(*items[0]), 1u);

    // Here a depth of 1 means the direct subfolders and those inside them, so Old is listed
    // although its files were not.
    EXPECT_THAT(Shell_ListSubFolders("\\Windows\\Favorites", 1), ElementsAre("News", "Old"));
    EXPECT_EQ(Shell_ListFiles(items, "", "", "", 1), 0);
}

// A link can lead out of the folder or back into it, so only a.url may be counted.
TEST_F(FavoritesTest, ListingNeverEntersALinkedFolder) {
    device.Write("outside/secret.url", "x");
    device.Write("Windows/Favorites/a.url", "x");
    std::filesystem::create_directory_symlink(device.root / "outside",
                                              device.root / "Windows/Favorites/link");
    CFavItemArray items;
    EXPECT_EQ(Shell_ListFiles(items, "\\Windows\\Favorites\\", "", "", 1), 1);
}

TEST_F(FavoritesTest, StorageCardsAreFoldersOfTheirOwn) {
    device.Write("cards/SD/a.mht", "x");
    device.Write("cards/SD2/b.mht", "x");
    EXPECT_THAT(Shell_ListStorageCards(), ElementsAre("SD", "SD2"));
    EXPECT_EQ(Shell_LocationRoot("SD"), "\\SD\\");
    EXPECT_EQ(Shell_LocationRoot("Main memory"), "\\My Documents\\");
    CFavItemArray items;
    EXPECT_EQ(Shell_ListFiles(items, "\\SD\\", "", ".mht", 1), 1);
}

TEST(FileNames, SplitsPathsAtTheirLastSeparators) {
    EXPECT_EQ(Shell_GetExtension("a.b.url"), "url");
    EXPECT_EQ(Shell_GetExtension("readme"), "");
    EXPECT_EQ(Shell_StripFolder("\\a\\b.url"), "b.url");
    EXPECT_EQ(Shell_StripFolder("\\a\\"), "");
    // The cut is at the last dot of the whole string, even one in a folder's name, so the last
    // folder and the file name are lost here.
    EXPECT_EQ(Shell_StripExtension("\\a.d\\b"), "\\a");
    // The folder keeps its closing backslash, so a file name can be appended directly.
    EXPECT_EQ(Shell_FolderOf("\\a\\b.url"), "\\a\\");
    EXPECT_THAT(Shell_SplitFolderPath("\\r\\Travel\\Maps\\", "\\r\\"),
                ElementsAre("Travel", "Maps"));
    EXPECT_THAT(Shell_SplitFolderPath("\\r\\", "\\r\\"), ElementsAre());
}

TEST(FileNames, RefusesEmptyNamesAndReservedCharacters) {
    const struct {
        const char* typed;
        const char* trimmed;
        bool valid;
    } cases[] = {
        {"  news \t", "news", true}, {" \t ", "", false},       {"a/b", "a/b", false},
        {"a\\b", "a\\b", false},     {"a:b", "a:b", false},     {"a|b", "a|b", false},
        {"a?", "a?", false},         {"\"a\"", "\"a\"", false}, {"a.b", "a.b", true},
    };
    for (const auto& [typed, trimmed, valid] : cases) {
        EXPECT_EQ(Shell_TrimName(typed), trimmed);
        // Validity is judged on the trimmed name: blanks around a name do no harm, but a name of
        // blanks alone ends up empty and is refused.
        EXPECT_EQ(Shell_IsValidFileName(trimmed), valid) << typed;
    }
}

TEST_F(BrowserTest, AnArchiveThatCannotBeReadIsReportedOnce) {
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    device.Write("My Documents/empty.mht", "");
    device.Write("My Documents/bad.mht", "This is no archive.");
    EXPECT_EQ(Shell_OpenLocalArchive("\\My Documents\\missing.mht"), ArchiveResult::Missing);
    EXPECT_EQ(Shell_OpenLocalArchive("\\My Documents\\empty.mht"), ArchiveResult::Missing);
    // Missing comes without a message, for an empty file as well, and leaves it to the caller to
    // tell the user. Failed has already shown its box, so a caller that reported it again would
    // show two.
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(Shell_OpenLocalArchive("\\My Documents\\bad.mht"), ArchiveResult::Failed);
    EXPECT_THAT(boxes, ElementsAre("File Read Error: Cannot open file.\nOK"));
}

}  // namespace
