/*
 * Works on host files by device path: HostPath first maps the path for read or write access, and a
 * path without a mapping ends the call with nullopt or false. Contents are written through
 * ReplaceHostFile, which takes a callback that fills a temporary file, so the write, piecewise and
 * copy calls differ mainly in that callback. MoveFile falls back on copying and deleting, and
 * DevicePathOf maps the other way, from host to device.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/descriptor.h"
#include "platform/file_replacement.h"
#include "platform/text.h"
#include "port/device_paths.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using device::Access;
using device::HostPath;

constexpr std::string_view kSeparators = "/\\";

std::optional<FileInfo> Describe(const fs::path& path) {
    struct stat status;
    // stat follows links, so a link whose target is gone yields nullopt, and ListFolder leaves it
    // out.
    if (stat(path.c_str(), &status) != 0)
        return std::nullopt;
    std::error_code ignored;
    const std::string name = path.filename();
    return FileInfo{.name = name,
                    .isFolder = S_ISDIR(status.st_mode),
                    .isHidden = name.starts_with('.'),
                    .isLink = fs::is_symlink(path, ignored),
                    .size = static_cast<uint64_t>(status.st_size),
                    .modified = status.st_mtime};
}

// The mapping finds a file whatever its letter case, which would undo a change of case.
fs::path WithNameAsTyped(const fs::path& hostPath, std::string_view devicePath) {
    // Without a separator, find_last_of answers npos, and npos + 1 wraps to 0, so the whole path
    // is the name.
    const std::string_view name = devicePath.substr(devicePath.find_last_of(kSeparators) + 1);
    return EqualsIgnoringCase(name, hostPath.filename().string()) ? hostPath.parent_path() / name
                                                                  : hostPath;
}

// Compares the paths as text, so `path` must be canonical already; only `folder` is made so here.
// "/r/Windows/a/b" below "/r/Windows" gives "a/b", while "/r/x" gives "../x" and is refused.
std::optional<fs::path> PathBelow(const fs::path& path, const fs::path& folder) {
    std::error_code ignored;
    fs::path relative = path.lexically_relative(fs::weakly_canonical(folder, ignored));
    if (relative.empty() || *relative.begin() == "..")
        return std::nullopt;
    return relative;
}

}  // namespace

std::optional<FileInfo> GetFileInfo(std::string_view path) {
    const auto host = HostPath(path, Access::Read);
    return host ? Describe(*host) : std::nullopt;
}

std::optional<std::vector<FileInfo>> ListFolder(std::string_view folder) {
    const auto host = HostPath(folder, Access::Read);
    if (!host)
        return std::nullopt;
    std::vector<FileInfo> files;
    std::error_code error;
    for (fs::directory_iterator entry{*host, error}; !error && entry != fs::directory_iterator{};
         entry.increment(error)) {
        if (auto info = Describe(entry->path()))
            files.push_back(std::move(*info));
    }
    // A failed increment also ends the loop, so the error is checked again here to keep a partial
    // list from passing as a whole one.
    if (error)
        return std::nullopt;
    // Compares bytes, so "B" sorts before "a".
    std::sort(files.begin(), files.end(), [](auto& a, auto& b) { return a.name < b.name; });
    return files;
}

std::vector<std::string> StorageCards() {
    return device::StorageCards();
}

std::optional<uint64_t> FreeSpace(std::string_view folder) {
    const auto host = HostPath(folder, Access::Read);
    if (!host)
        return std::nullopt;
    std::error_code error;
    const fs::space_info space = fs::space(*host, error);
    return error ? std::nullopt : std::optional<uint64_t>{space.available};
}

std::optional<std::string> ReadFile(std::string_view path) {
    const auto host = HostPath(path, Access::Read);
    std::error_code ignored;
    // Keeps out folders, and also pipes, whose opening could block.
    if (!host || !fs::is_regular_file(*host, ignored))
        return std::nullopt;
    return Descriptor{open(host->c_str(), O_RDONLY | O_CLOEXEC)}.ReadAll();
}

namespace {

// In the kernel, a block at a time: a file may be larger than memory.
bool CopyAll(const Descriptor& source, const Descriptor& target) {
    constexpr size_t kBlockBytes = size_t{1} << 20;
    for (;;) {
        // With a null offset, sendfile advances the source's own file position, so a short count
        // needs no handling: the next call goes on from there, and 0 marks the end.
        const ssize_t count = sendfile(target.get(), source.get(), nullptr, kBlockBytes);
        if (count == 0)
            return true;
        if (count < 0 && errno != EINTR)
            return false;
    }
}

}  // namespace

bool WriteHostFile(const fs::path& hostPath, std::string_view bytes) {
    return ReplaceHostFile(hostPath, [&](const Descriptor& file) { return file.WriteAll(bytes); });
}

bool WriteFile(std::string_view path, std::string_view bytes) {
    const auto host = HostPath(path, Access::Write);
    return host && WriteHostFile(*host, bytes);
}

// An empty piece ends the file, so `next` must not answer one in between. Nothing from it makes
// the fill fail, which drops the temporary file and leaves the old one. Each view has to stay
// valid only until the next call.
bool WriteFileInPieces(std::string_view path, const NextPiece& next) {
    const auto host = HostPath(path, Access::Write);
    return host && ReplaceHostFile(*host, [&](const Descriptor& file) {
               for (;;) {
                   const std::optional<std::string_view> piece = next();
                   if (!piece || !file.WriteAll(*piece))
                       return false;
                   if (piece->empty())
                       return true;
               }
           });
}

bool CopyFile(std::string_view from, std::string_view to) {
    const auto source = HostPath(from, Access::Read);
    const auto target = HostPath(to, Access::Write);
    std::error_code ignored;
    if (!source || !target || !fs::is_regular_file(*source, ignored))
        return false;
    // Opened before the replacement, so copying a file onto itself still reads the old contents to
    // the end.
    const Descriptor input{open(source->c_str(), O_RDONLY | O_CLOEXEC)};
    return input && ReplaceHostFile(
                        *target, [&](const Descriptor& output) { return CopyAll(input, output); });
}

bool MoveFile(std::string_view from, std::string_view to) {
    // Write access to the source too, since a move takes it away from there.
    const auto source = HostPath(from, Access::Write);
    auto target = HostPath(to, Access::Write);
    if (!source || !target)
        return false;
    // When "a.txt" exists, a move to "A.TXT" maps both names to it, and renaming a file to its own
    // name does nothing. The target therefore gets its typed name back.
    if (*source == *target)
        target = WithNameAsTyped(*target, to);
    if (rename(source->c_str(), target->c_str()) == 0)
        return true;
    // EXDEV means two file systems, which rename cannot cross. The source is deleted only after a
    // complete copy; if that deletion fails, the answer is false and both files exist. CopyFile
    // takes regular files only, so a folder does not move this way.
    return errno == EXDEV && CopyFile(from, to) && DeleteFile(from);
}

bool DeleteFile(std::string_view path) {
    const auto host = HostPath(path, Access::Write);
    return host && unlink(host->c_str()) == 0;
}

bool CreateFolder(std::string_view folder) {
    const auto host = HostPath(folder, Access::Write);
    if (!host)
        return false;
    std::error_code ignored;
    fs::create_directories(*host, ignored);
    // Asks for the result instead of using create_directories' answer, which is false for a folder
    // that existed already. A plain file of that name gives false.
    return fs::is_directory(*host, ignored);
}

bool TouchFile(std::string_view path) {
    const auto host = HostPath(path, Access::Write);
    // Null times set both the access and the modification time to now. A missing file is not
    // created.
    return host && utimensat(AT_FDCWD, host->c_str(), nullptr, 0) == 0;
}

std::optional<std::string> ReadShortcutTarget(std::string_view path) {
    const auto bytes = ReadFile(path);
    // An unreadable file and one without a mark both end up as npos. Only the first "#" counts;
    // later ones belong to the target.
    const size_t mark = bytes ? bytes->find('#') : std::string::npos;
    if (mark == std::string::npos)
        return std::nullopt;
    // Written in UTF-8, which names in every script need; one in the 8-bit code page is read too.
    const std::string_view target = std::string_view{*bytes}.substr(mark + 1);
    return IsUtf8(target) ? std::string{target} : Decode(target);
}

std::string DevicePathOf(const fs::path& hostPath) {
    std::error_code ignored;
    // Resolves links, as PathBelow needs, yet accepts a path whose last parts do not exist.
    const fs::path path = fs::weakly_canonical(fs::absolute(hostPath, ignored), ignored);
    std::vector<std::string> topFolders = device::StorageCards();
    topFolders.insert(topFolders.end(), {"Program Files", "Windows", "My Documents"});
    // The first folder that holds the path wins, cards before the fixed ones. With "Windows" and
    // "fonts/a.ttf" below it, the name becomes "\Windows\fonts\a.ttf".
    for (const std::string& top : topFolders) {
        const auto folder = HostPath("/" + top, Access::Read);
        if (const auto below = folder ? PathBelow(path, *folder) : std::nullopt) {
            std::string name = "/" + top + "/" + below->string();
            std::replace(name.begin(), name.end(), '/', '\\');
            return name;
        }
    }
    // Outside all of these folders the canonical host path is answered, with its forward slashes.
    return path;
}

}  // namespace platform
