/*
 * Implements the engine's file operations with POSIX calls on paths translated by the device path
 * code. Whatever creates, changes or removes a file asks for write access in that translation,
 * which confines it to the device root and its cards. An open file is simply the system's
 * descriptor in another type, and only regular files can be opened.
 */
#include "base/port/file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#include "port/device_paths.h"
#include "port/retry.h"

using device::Access;

namespace {

// New files can be read and written by their owner alone.
constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR;

std::optional<std::filesystem::path> TFile_ToNativePath(std::string_view enginePath,
                                                        Access access) {
    return device::HostPathOf8Bit(enginePath, access);
}

int SystemFlags(TFileOpenFlags flags) {
    // Without the Write flag the file is opened for reading, even if Read is not given either.
    const int access = !flags.has(FileOpen::Write) ? O_RDONLY
                       : flags.has(FileOpen::Read) ? O_RDWR
                                                   : O_WRONLY;
    // Without O_NONBLOCK, opening a named pipe would wait for its other end.
    return access | O_CLOEXEC | O_NOCTTY | O_NONBLOCK |
           (flags.has(FileOpen::Create) ? O_CREAT : 0) |
           (flags.has(FileOpen::Truncate) ? O_TRUNC : 0) |
           (flags.has(FileOpen::Exclusive) ? O_EXCL : 0);
}

int Descriptor(TFile file) {
    return static_cast<int>(file);
}

}  // namespace

TFile TFile_Open(std::string_view path, TFileOpenFlags flags) {
    // POSIX leaves O_EXCL without O_CREAT undefined, so the combination is refused.
    if (flags.has(FileOpen::Exclusive) && !flags.has(FileOpen::Create))
        return TFile::None;
    const auto native = TFile_ToNativePath(
        path, flags.without(FileOpen::Read).empty() ? Access::Read : Access::Write);
    if (!native)
        return TFile::None;

    const auto file = static_cast<TFile>(
        RetryInterrupted([&] { return open(native->c_str(), SystemFlags(flags), kNewFileMode); }));
    // One check covers two cases: a failed open has no valid descriptor to ask about, and a
    // folder, pipe or device is not a regular file.
    if (TFile_GetSize(file) != kFileError)
        return file;
    TFile_Close(file);
    return TFile::None;
}

void TFile_Close(TFile file) {
    if (file != TFile::None)
        close(Descriptor(file));
}

// Reads until the buffer is full or the file ends, so a short count means the end. With 6 bytes
// left and room for 10, the second read gives 0 and the result is 6.
int64_t TFile_Read(TFile file, MutableBytes buffer) {
    MutableBytes rest = buffer;
    while (!rest.empty()) {
        const ssize_t count =
            RetryInterrupted([&] { return read(Descriptor(file), rest.data(), rest.size()); });
        if (count < 0)
            return kFileError;
        if (count == 0)
            break;
        rest = rest.subspan(count);
    }
    return static_cast<int64_t>(buffer.size() - rest.size());
}

// Writes everything or reports an error, after which part of the bytes may already be in the file.
int64_t TFile_Write(TFile file, Bytes bytes) {
    for (Bytes rest = bytes; !rest.empty();) {
        const ssize_t count =
            RetryInterrupted([&] { return write(Descriptor(file), rest.data(), rest.size()); });
        // Zero counts as failure too, or the loop could run for ever without progress.
        if (count <= 0)
            return kFileError;
        rest = rest.subspan(count);
    }
    return static_cast<int64_t>(bytes.size());
}

int64_t TFile_GetSize(TFile file) {
    struct stat status {};
    const bool regular = fstat(Descriptor(file), &status) == 0 && S_ISREG(status.st_mode);
    return regular ? status.st_size : kFileError;
}

bool TFile_Sync(TFile file) {
    return RetryInterrupted([&] { return fsync(Descriptor(file)); }) == 0;
}

// Takes the path of a file and flushes the folder that holds it, since syncing a file does not by
// itself secure its name after a creation or rename.
bool TFile_SyncFolderOf(std::string_view path) {
    const auto native = TFile_ToNativePath(path, Access::Write);
    if (!native)
        return false;
    const std::filesystem::path folder = native->parent_path();
    const int descriptor = RetryInterrupted([&] {
        return open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    });
    if (descriptor < 0)
        return false;
    // Some file systems keep no folder of their own to flush, and say so.
    const bool synced = RetryInterrupted([&] { return fsync(descriptor); }) == 0 ||
                        errno == EINVAL || errno == ENOTSUP;
    // Comes after the errno tests above, because close may change errno.
    close(descriptor);
    return synced;
}

bool TFile_Delete(std::string_view path) {
    const auto native = TFile_ToNativePath(path, Access::Write);
    return native && unlink(native->c_str()) == 0;
}

bool TFile_Rename(std::string_view from, std::string_view to) {
    const auto source = TFile_ToNativePath(from, Access::Write);
    const auto target = TFile_ToNativePath(to, Access::Write);
    // An existing target is replaced in one step. The rename fails between file systems, as it may
    // from the root to a card that is a link.
    return source && target && std::rename(source->c_str(), target->c_str()) == 0;
}

bool TFile_MakeFolder(std::string_view path) {
    const auto native = TFile_ToNativePath(path, Access::Write);
    std::error_code error;
    if (native)
        std::filesystem::create_directories(*native, error);
    return native && !error;
}
