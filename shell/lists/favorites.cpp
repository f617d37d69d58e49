#include "shell/lists/favorites.h"

#include <algorithm>
#include <array>

#include "base/port/system.h"
#include "core/history/visited_store.h"
#include "core/loading/page_info.h"
#include "platform/files.h"
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/app/browser_window.h"
#include "shell/app/file_url.h"
#include "shell/app/host.h"
#include "shell/app/paths.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"

namespace {

constexpr std::string_view kShortcutHeader = "[InternetShortcut]";
constexpr std::string_view kUrlKey = "URL=";
constexpr std::string_view kDefaultScheme = "http://";
constexpr std::array<std::string_view, 3> kStoredSchemes = {"http://", "https://", "file:/"};
constexpr std::string_view kForbiddenNameCharacters = "\\/:*?\"<>|";
constexpr std::string_view kBlanks = " \t";
constexpr size_t kArchiveChunk = 1000;

std::string WithSeparator(std::string folder) {
    if (!folder.ends_with('\\'))
        folder += '\\';
    return folder;
}

std::string Unquoted(std::string_view text) {
    while (text.starts_with('"'))
        text.remove_prefix(1);
    while (text.ends_with('"'))
        text.remove_suffix(1);
    return std::string{text};
}

/// The value of the first line that starts with the key, at a line start after the header.
std::optional<std::string> FindUrlLine(std::string_view text) {
    const size_t header = text.find(kShortcutHeader);
    if (header == std::string_view::npos)
        return std::nullopt;
    text.remove_prefix(header + kShortcutHeader.size());
    while (!text.empty()) {
        const size_t end = text.find_first_of("\r\n");
        const std::string_view line = text.substr(0, end);
        if (line.starts_with(kUrlKey))
            return std::string{line.substr(kUrlKey.size())};
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return std::nullopt;
}

/// Feeds the file to the reader in chunks; true once the archive is complete.
bool ReadArchive(TPageSaver& saver, std::string_view bytes) {
    Status status = Status::TryLater;
    while (status == Status::TryLater && !bytes.empty()) {
        const std::string_view chunk = bytes.substr(0, kArchiveChunk);
        bytes.remove_prefix(chunk.size());
        status = TPageSaver_Read(saver, PageFormat::WebArchive, AsBytes(chunk));
    }
    if (status == Status::TryLater)
        status = TPageSaver_Read(saver, PageFormat::WebArchive, {});
    return status == Status::Ok;
}

void ShowCurrentAddress(CMainFrame& frame) {
    frame.RestoreLocationText();
    frame.HideUrlCompletion();
}

}  // namespace

bool Shell_FileExists(std::string_view path) {
    return platform::FileExists(path);
}

bool Shell_FolderExists(std::string_view folder) {
    if (folder.empty())
        return false;
    folder.remove_suffix(folder.ends_with('\\') ? 1 : 0);
    const auto info = platform::GetFileInfo(folder);
    return info && info->isFolder;
}

std::optional<uint64_t> Shell_GetFileSize(const TFavItem& item) {
    const auto info = platform::GetFileInfo(item.GetPath());
    return info ? std::optional{info->size} : std::nullopt;
}

std::string Shell_FormatFileTime(std::time_t time) {
    return platform::FormatDateAndTime(time);
}

std::string Shell_FileTitle(const TFavItem& item) {
    return Shell_StripExtension(item.name);
}

std::string Shell_GetExtension(std::string_view name) {
    const size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string{} : std::string{name.substr(dot + 1)};
}

std::string Shell_StripFolder(std::string_view path) {
    const size_t slash = path.rfind('\\');
    return std::string{slash == std::string_view::npos ? path : path.substr(slash + 1)};
}

std::string Shell_StripExtension(std::string_view path) {
    return std::string{path.substr(0, path.rfind('.'))};
}

std::string Shell_FolderOf(std::string_view path) {
    const size_t slash = path.rfind('\\');
    return std::string{slash == std::string_view::npos ? std::string_view{}
                                                       : path.substr(0, slash + 1)};
}

std::vector<std::string> Shell_SplitFolderPath(std::string_view folder, std::string_view root) {
    std::vector<std::string> components;
    if (!folder.starts_with(root))
        return components;
    folder.remove_prefix(root.size());
    while (!folder.empty()) {
        const size_t slash = folder.find('\\');
        if (slash != 0)
            components.emplace_back(folder.substr(0, slash));
        if (slash == std::string_view::npos)
            break;
        folder.remove_prefix(slash + 1);
    }
    return components;
}

std::string Shell_TrimName(std::string_view typed) {
    const size_t first = typed.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return std::string{typed.substr(first, typed.find_last_not_of(kBlanks) - first + 1)};
}

bool Shell_IsValidFileName(std::string_view trimmed) {
    return !trimmed.empty() && trimmed.find_first_of(kForbiddenNameCharacters) == std::string::npos;
}

std::optional<std::string> Shell_CheckFileName(std::string_view typed, std::string_view caption) {
    std::string name = Shell_TrimName(typed);
    if (name.empty()) {
        Shell_MessageBox("Enter name.", caption, kWarningBox);
        return std::nullopt;
    }
    if (!Shell_IsValidFileName(name)) {
        std::string text = "A name cannot contain\nany of the following\ncharacters:\n";
        for (const char c : kForbiddenNameCharacters)
            text.append(1, c).append(" ");
        Shell_MessageBox(text, caption, kWarningBox);
        return std::nullopt;
    }
    // The device hides such a file, so that no list would show it again.
    if (name.starts_with('.')) {
        Shell_MessageBox("A name cannot begin with a period.", caption, kWarningBox);
        return std::nullopt;
    }
    return name;
}

int Shell_ListFilesWithTimes(CFavItemArray& items, std::string_view root, std::string_view folder,
                             std::string_view suffix, int depth) {
    if (depth < 0 || root.empty())
        return 0;
    const std::string path = WithSeparator(std::string{root}.append(folder));
    const auto entries = platform::ListFolder(path);
    if (!entries)
        return 0;
    int added = 0;
    for (const platform::FileInfo& entry : *entries) {
        if (entry.isHidden)
            continue;
        if (!entry.isFolder) {
            if (entry.name.ends_with(suffix)) {
                items.push_back(std::make_unique<TFavItem>(
                    TFavItem{.name = entry.name, .path = path, .time = entry.modified}));
                ++added;
            }
        } else if (depth > 0 && !entry.isLink) {
            const std::string below =
                folder.empty() ? entry.name : WithSeparator(std::string{folder}) + entry.name;
            added += Shell_ListFilesWithTimes(items, root, below, suffix, depth - 1);
        }
    }
    return added;
}

std::vector<std::string> Shell_ListFilesByExtension(std::string_view folder,
                                                    std::string_view extension) {
    if (extension.starts_with('.'))
        extension.remove_prefix(1);
    std::vector<std::string> names;
    const auto entries = platform::ListFolder(WithSeparator(std::string{folder}));
    for (const platform::FileInfo& entry : entries.value_or(std::vector<platform::FileInfo>{})) {
        if (!entry.isFolder && !entry.isHidden &&
            (extension.empty() || Shell_GetExtension(entry.name) == extension))
            names.push_back(entry.name);
    }
    return names;
}

std::vector<std::string> Shell_ListSubFolders(std::string_view folder, int depth) {
    std::vector<std::string> names;
    if (depth < 0)
        return names;
    const std::string path = WithSeparator(std::string{folder});
    const auto entries = platform::ListFolder(path);
    for (const platform::FileInfo& entry : entries.value_or(std::vector<platform::FileInfo>{})) {
        if (!entry.isFolder || entry.isHidden)
            continue;
        names.push_back(entry.name);
        if (depth > 0 && !entry.isLink) {
            auto below = Shell_ListSubFolders(path + entry.name, depth - 1);
            names.insert(names.end(), below.begin(), below.end());
        }
    }
    return names;
}

std::vector<std::string> Shell_ListStorageCards() {
    return platform::StorageCards();
}

std::string Shell_LocationRoot(std::string_view location) {
    if (location.empty() || location == kMainMemoryName)
        return std::string{kDocumentsFolder};
    return "\\" + std::string{location} + "\\";
}

std::optional<std::string> Shell_ReadInternetShortcut(std::string_view path) {
    const auto bytes = platform::ReadFile(path);
    if (!bytes)
        return std::nullopt;
    // The file is read as text, which ends at its first NUL.
    return FindUrlLine(std::string_view{*bytes}.substr(0, bytes->find('\0')));
}

bool Shell_WriteInternetShortcut(std::string_view path, std::string_view url) {
    const bool known =
        std::any_of(kStoredSchemes.begin(), kStoredSchemes.end(),
                    [url](auto scheme) { return Shell_StartsWithIgnoringCase(url, scheme); });
    std::string text = std::string{kShortcutHeader} + "\n" + std::string{kUrlKey};
    if (!known)
        text += kDefaultScheme;
    text += url;
    return platform::WriteFile(path, text);
}

bool Shell_WriteShortcutFile(std::string_view shortcut, std::string_view target) {
    // The count is the target's length in the platform's two-byte characters, with its NUL.
    const size_t length = platform::CountCharacters(target);
    return platform::WriteFile(
        shortcut, std::to_string(2 * length + 2) + "l#\"" + std::string{target} + "\"");
}

std::optional<std::string> Shell_ReadShortcutTarget(std::string_view shortcut) {
    if (!platform::FileExists(shortcut))
        return std::nullopt;
    const auto target = platform::ReadShortcutTarget(shortcut);
    return target ? std::optional{Unquoted(*target)} : std::nullopt;
}

std::string Shell_RegistrationOf(std::string_view bookmark) {
    return std::string{kCruiseFolder} + Shell_StripExtension(Shell_StripFolder(bookmark)) +
           std::string{kRegistrationSuffix};
}

bool Shell_PrepareCruiseFolder() {
    if (!platform::CreateFolder(kCruiseFolder))
        return false;
    for (const std::string& name : Shell_ListFilesByExtension(kCruiseFolder, kRegistrationSuffix)) {
        const std::string shortcut = std::string{kCruiseFolder} + name;
        const auto target = Shell_ReadShortcutTarget(shortcut);
        if (!target || !platform::FileExists(*target))
            (void)platform::DeleteFile(shortcut);
    }
    return true;
}

namespace {

/// The registration exists and points at this bookmark.
bool RegistrationPointsAt(const std::string& registration, std::string_view bookmark) {
    const auto target = Shell_ReadShortcutTarget(registration);
    return target && platform::EqualsIgnoringCase(*target, bookmark);
}

}  // namespace

// Registrations are keyed by title, so one of another bookmark that shares a title is left alone.
bool Shell_MoveBookmark(std::string_view from, std::string_view to) {
    const std::string oldRegistration = Shell_RegistrationOf(from);
    const std::string newRegistration = Shell_RegistrationOf(to);
    (void)platform::CreateFolder(kCruiseFolder);
    const bool registered = RegistrationPointsAt(oldRegistration, from);
    if (!platform::MoveFile(from, to))
        return false;
    if (!registered)
        return true;
    if (platform::EqualsIgnoringCase(oldRegistration, newRegistration))
        return Shell_WriteShortcutFile(newRegistration, to);
    if (!platform::DeleteFile(oldRegistration))
        return false;
    // The new title may be registered for another bookmark already, which keeps it.
    if (platform::FileExists(newRegistration))
        return true;
    return Shell_WriteShortcutFile(newRegistration, to);
}

bool Shell_DeleteBookmark(std::string_view path) {
    if (!platform::DeleteFile(path))
        return false;
    const std::string registration = Shell_RegistrationOf(path);
    if (RegistrationPointsAt(registration, path))
        return platform::DeleteFile(registration);
    return true;
}

std::pair<std::string, bool> Shell_GetCruiseSaveFolder() {
    const CBrowserPref& pref = Shell_GetPref();
    std::string folder = Shell_LocationRoot(pref.autoCruiseLocation);
    if (pref.autoCruiseFolder != kNoFolderName)
        folder += pref.autoCruiseFolder;
    const bool exists = platform::FileExists(folder);
    return {std::move(folder), exists};
}

bool Shell_OpenBookmarkUrl(std::string_view path) {
    const auto url = Shell_ReadInternetShortcut(path);
    if (!url)
        return false;
    CMainFrame& frame = Shell_GetMainFrame();
    ShowCurrentAddress(frame);
    frame.OpenAddress(*url);
    return true;
}

ArchiveResult Shell_OpenLocalArchive(std::string_view path) {
    CBrowserHost& host = Shell_GetBrowserHost();
    CMainFrame& frame = Shell_GetMainFrame();
    host.StopAllWindows();
    ShowCurrentAddress(frame);
    const auto info = platform::GetFileInfo(path);
    if (!info || info->isFolder || info->size == 0)
        return ArchiveResult::Missing;

    ArchiveResult result = ArchiveResult::Failed;
    if (const auto bytes = platform::ReadFile(path)) {
        TPageSaver saver;
        if (ReadArchive(saver, *bytes) &&
            TWindow_LoadFromPageInfo(Shell_GetEngine(), frame.GetCurrentEngineWindow(), saver))
            result = ArchiveResult::Shown;
    }
    if (result == ArchiveResult::Failed)
        Shell_ReportUnreadable();

    frame.RestoreLocationText();
    TPlat_ShowSoftKeyboard(false);
    host.lowMemoryPending = false;
    frame.SetBusy(false);
    host.SaveVisited();
    return result;
}

void Shell_OpenHistoryUrl(std::string_view url) {
    CMainFrame& frame = Shell_GetMainFrame();
    frame.FocusPage();
    frame.OpenUrl(frame.GetCurrentEngineWindow(), Shell_WideToAddress(url));
}

bool Shell_DeleteHistoryEntry(std::string_view url) {
    const ScopedAtom atom{TAtom_Intern(Shell_WideToAddress(url))};
    if (!atom)
        return false;
    TVisitedStore& store = Shell_GetBrowserHost().GetHistoryStore();
    if (TVisitedEntry* entry = TVisitedStore_Find(store, atom.get()))
        TVisitedStore_Remove(store, *entry);
    return true;
}

bool Shell_OpenLocalFile(std::string_view path) {
    CMainFrame& frame = Shell_GetMainFrame();
    ShowCurrentAddress(frame);
    const auto info = platform::GetFileInfo(path);
    if (!info || info->size == 0)
        return false;
    frame.OpenAddress(Shell_FileUrlOf(path));
    return true;
}

bool Shell_TouchFile(std::string_view path) {
    return platform::TouchFile(path);
}
