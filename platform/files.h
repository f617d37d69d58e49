#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Files by their device paths ("\My Documents\a.mht"). Whatever changes a file fails outside the
// device root and its storage cards.

namespace platform {

struct FileInfo {
    std::string name;
    bool isFolder = false;
    bool isHidden = false;
    /// A symbolic link; the other fields describe what it points at.
    bool isLink = false;
    uint64_t size = 0;
    std::time_t modified = 0;
};

std::optional<FileInfo> GetFileInfo(std::string_view path);
inline bool FileExists(std::string_view path) {
    return GetFileInfo(path).has_value();
}

/// Sorted by name; nothing when the folder cannot be read.
std::optional<std::vector<FileInfo>> ListFolder(std::string_view folder);
/// Each card is a folder at the top of the device.
std::vector<std::string> StorageCards();
/// Bytes that can still be written to the store that holds the folder.
std::optional<uint64_t> FreeSpace(std::string_view folder);

std::optional<std::string> ReadFile(std::string_view path);
/// Replaces the file in one step: on failure an older one is untouched and nothing is left behind.
[[nodiscard]] bool WriteFile(std::string_view path, std::string_view bytes);
/// What `WriteFileInPieces` asks for: the next bytes, empty after the last, nothing on a failure.
using NextPiece = std::function<std::optional<std::string_view>()>;
/// WriteFile for contents that are made while they are written, so that they need not fit in
/// memory at once.
[[nodiscard]] bool WriteFileInPieces(std::string_view path, const NextPiece& next);
[[nodiscard]] bool CopyFile(std::string_view from, std::string_view to);
/// Also to another store, or to the same name in other letter case. A file at `to` is replaced only
/// by a move that succeeds.
[[nodiscard]] bool MoveFile(std::string_view from, std::string_view to);
/// A link is deleted itself, not what it points at.
[[nodiscard]] bool DeleteFile(std::string_view path);
/// With the folders above it. True when it exists already.
[[nodiscard]] bool CreateFolder(std::string_view folder);
/// Sets the time of the last change to now.
[[nodiscard]] bool TouchFile(std::string_view path);

/// The text after the "#" of a shortcut file, quotes included.
std::optional<std::string> ReadShortcutTarget(std::string_view path);

/// The device's name for a file of the host, with back-slashes when it lies in the root or a card.
std::string DevicePathOf(const std::filesystem::path& hostPath);
/// WriteFile for a host path.
[[nodiscard]] bool WriteHostFile(const std::filesystem::path& hostPath, std::string_view bytes);

}  // namespace platform
