#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <string_view>

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTemporaryMark = ".new-";
/// What mkostemp replaces with letters and digits.
constexpr std::string_view kUniqueTail = "XXXXXX";
/// Another save of the same file may remove a new temporary file before it is locked.
constexpr int kCreateAttempts = 3;

fs::path FolderOf(const fs::path& hostPath) {
    const fs::path folder = hostPath.parent_path();
    return folder.empty() ? fs::path{"."} : folder;
}

// The name says whose temporary file it is. A file name too long to fit is cut, which at worst lets
// two of our own files that share a long beginning remove each other's leftovers.
std::string TemporaryPrefix(const fs::path& hostPath) {
    constexpr size_t kRoom = NAME_MAX - 1 - kTemporaryMark.size() - kUniqueTail.size();
    const std::string name = hostPath.filename().string();
    return "." + name.substr(0, kRoom) + std::string{kTemporaryMark};
}

bool IsTemporaryName(std::string_view name, std::string_view prefix) {
    const auto isUnique = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
    };
    return name.size() == prefix.size() + kUniqueTail.size() && name.starts_with(prefix) &&
           std::ranges::all_of(name.substr(prefix.size()), isUnique);
}

bool IsSameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

bool Lock(const Descriptor& file, int how) {
    for (;;) {
        if (flock(file.get(), how) == 0)
            return true;
        if (errno != EINTR)
            return false;
    }
}

// A save under way holds the lock of its temporary file, and a process loses its locks when it is
// killed. Where locks cannot be taken, nothing is removed. A link, or a file of another user, is
// none of ours.
void RemoveIfAbandoned(const fs::path& path) {
    const Descriptor file{
        open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat opened {};
    struct stat named {};
    if (!file || !Lock(file, LOCK_EX | LOCK_NB) || fstat(file.get(), &opened) != 0 ||
        !S_ISREG(opened.st_mode) || opened.st_uid != geteuid())
        return;
    // Meanwhile the name may have gone, or come to another file.
    if (lstat(path.c_str(), &named) == 0 && IsSameFile(opened, named))
        unlink(path.c_str());
}

void RemoveAbandonedTemporaries(const fs::path& hostPath) {
    const std::string prefix = TemporaryPrefix(hostPath);
    std::error_code error;
    for (fs::directory_iterator entry{FolderOf(hostPath), error};
         !error && entry != fs::directory_iterator{}; entry.increment(error)) {
        if (IsTemporaryName(entry->path().filename().native(), prefix))
            RemoveIfAbandoned(entry->path());
    }
}

// The lock is taken after the name exists, so another save of the same file may have found it
// abandoned and removed it first.
Descriptor CreateTemporary(const fs::path& hostPath, std::string& temporary) {
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        temporary = FolderOf(hostPath) / (TemporaryPrefix(hostPath) + std::string{kUniqueTail});
        Descriptor file{mkostemp(temporary.data(), O_CLOEXEC)};
        if (!file)
            return file;
        // Where locks cannot be taken, saves go without: nothing is then removed.
        Lock(file, LOCK_EX);
        struct stat status {};
        if (fstat(file.get(), &status) == 0 && status.st_nlink > 0)
            return file;
    }
    return Descriptor{};
}

// Until then, a power loss may undo the rename.
bool SyncFolder(const fs::path& folder) {
    const Descriptor descriptor{open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
    // Some file systems keep no folder of their own to flush, and say so.
    return descriptor && (fsync(descriptor.get()) == 0 || errno == EINVAL || errno == ENOTSUP);
}

}  // namespace

bool ReplaceHostFile(const fs::path& hostPath, const std::function<bool(const Descriptor&)>& fill) {
    RemoveAbandonedTemporaries(hostPath);
    std::string temporary;
    const Descriptor file = CreateTemporary(hostPath, temporary);
    if (!file)
        return false;
    if (!fill(file) || fsync(file.get()) != 0 || rename(temporary.c_str(), hostPath.c_str()) != 0) {
        unlink(temporary.c_str());
        return false;
    }
    return SyncFolder(FolderOf(hostPath));
}

}  // namespace platform
