// The file store under the lists: bookmarks are shortcut files (".url") below the favourites
// folder, page memos are web archives (".mht"), and Auto-Cruise registrations are ".lnk" files in
// their own folder that point at the bookmark they register. Paths are device paths with
// back-slashes; folder paths end with one.
#pragma once

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kCruiseFolder = "\\Program Files\\Brimlark3\\AutoCrawler\\";
inline constexpr std::string_view kMainMemoryName = "Main memory";
inline constexpr std::string_view kNoFolderName = "None";
inline constexpr std::string_view kBookmarkSuffix = ".url";
inline constexpr std::string_view kPageMemoSuffix = ".mht";
inline constexpr std::string_view kRegistrationSuffix = ".lnk";

/// One row of a file or history list, owned by the row.
struct TFavItem {
    std::string name;  ///< With its extension; for a visited page, its title.
    std::string path;  ///< The folder that holds the file; for a visited page, its URL.
    std::time_t time = 0;
    /// Only the Auto-Cruise setting dialog uses it: the bookmark is registered.
    bool mark = false;

    std::string GetName() const { return name; }
    std::string CopyPath() const { return path; }
    /// The folder followed by the name.
    std::string GetPath() const { return path + name; }
};

using CFavItemArray = std::vector<std::unique_ptr<TFavItem>>;

// Names and paths.

bool Shell_FileExists(std::string_view path);
/// Whether the folder path, which ends with "\", names a folder. False for an empty path.
bool Shell_FolderExists(std::string_view folder);
/// Of the item's file; nothing when its status cannot be read.
std::optional<uint64_t> Shell_GetFileSize(const TFavItem& item);
/// "2026/12/28 19:05", in local time.
std::string Shell_FormatFileTime(std::time_t time);
/// The name without the text from its last "." on.
std::string Shell_FileTitle(const TFavItem& item);
/// After the last "."; empty without one.
std::string Shell_GetExtension(std::string_view name);
/// After the last "\".
std::string Shell_StripFolder(std::string_view path);
/// Before the last ".".
std::string Shell_StripExtension(std::string_view path);
/// Up to and with the last "\".
std::string Shell_FolderOf(std::string_view path);
/// The folders of `folder` below `root`, in order.
std::vector<std::string> Shell_SplitFolderPath(std::string_view folder, std::string_view root);

/// A name that the user typed, trimmed; or nothing, after telling why it cannot be used in a box
/// of this caption.
std::optional<std::string> Shell_CheckFileName(std::string_view typed, std::string_view caption);
/// Its check of the characters alone, which an extension passes too, without telling.
bool Shell_IsValidFileName(std::string_view trimmed);
std::string Shell_TrimName(std::string_view typed);

// Listings. Hidden entries are left out, and links to folders are never entered.

/// Appends the files of root + folder whose names end with `suffix` (with case), and those of its
/// sub-folders down to `depth` levels more, each with its last-write time. Answers how many were
/// added.
int Shell_ListFilesWithTimes(CFavItemArray& items, std::string_view root, std::string_view folder,
                             std::string_view suffix, int depth);
inline int Shell_ListFiles(CFavItemArray& items, std::string_view root, std::string_view folder,
                           std::string_view suffix, int depth) {
    return Shell_ListFilesWithTimes(items, root, folder, suffix, depth);
}
/// The names of the files with this extension ("url" or ".url"; any, when empty).
std::vector<std::string> Shell_ListFilesByExtension(std::string_view folder,
                                                    std::string_view extension);
/// The names of the sub-folders, and below them down to `depth` levels more.
std::vector<std::string> Shell_ListSubFolders(std::string_view folder, int depth);
std::vector<std::string> Shell_ListStorageCards();
/// "\My Documents\" for main memory, else the card's root.
std::string Shell_LocationRoot(std::string_view location);

// Shortcut files.

/// The URL of a bookmark file: the first "URL=" line after "[InternetShortcut]".
std::optional<std::string> Shell_ReadInternetShortcut(std::string_view path);
/// Replaces the file in one step, so that a failure leaves an older one as it was.
[[nodiscard]] bool Shell_WriteInternetShortcut(std::string_view path, std::string_view url);
[[nodiscard]] bool Shell_WriteShortcutFile(std::string_view shortcut, std::string_view target);
/// The target, whether or not it still exists; nothing when the shortcut cannot be read.
std::optional<std::string> Shell_ReadShortcutTarget(std::string_view shortcut);

// Auto-Cruise registrations follow their bookmarks.

/// The registration of the bookmark at this path: the folder, its title and ".lnk".
std::string Shell_RegistrationOf(std::string_view bookmark);
/// Creates the registrations folder, and deletes the registrations whose bookmark is gone.
[[nodiscard]] bool Shell_PrepareCruiseFolder();
/// Renames or moves the bookmark file; its registration follows it.
[[nodiscard]] bool Shell_MoveBookmark(std::string_view from, std::string_view to);
/// With its registration, when that points at it.
[[nodiscard]] bool Shell_DeleteBookmark(std::string_view path);
/// The folder where Auto-Cruise saves its pages, and whether it exists.
std::pair<std::string, bool> Shell_GetCruiseSaveFolder();

// Showing a stored entry in the current window.

/// False when the file holds no URL.
bool Shell_OpenBookmarkUrl(std::string_view path);

enum class ArchiveResult {
    Shown,
    Missing,  ///< The file does not exist or is empty; nothing was said.
    Failed,   ///< It could not be read or understood, and the user was told.
};
ArchiveResult Shell_OpenLocalArchive(std::string_view path);
void Shell_OpenHistoryUrl(std::string_view url);
/// False when the URL cannot be given to the engine.
bool Shell_DeleteHistoryEntry(std::string_view url);
/// False when the file is missing or empty.
bool Shell_OpenLocalFile(std::string_view path);
/// Dates the file's last change now. False when its status cannot be read.
bool Shell_TouchFile(std::string_view path);
