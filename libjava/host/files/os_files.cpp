/*
 * Carries out the file layer's calls with POSIX functions on host paths. A path call first goes
 * through cvOsWidePath, which completes a relative path, checks its length and asks the device
 * mapping for the host path; an empty answer makes the call fail. Opening puts the host descriptor
 * into an OsFile record behind a kernel handle, and later calls find that record through FileOf
 * until cvOsCloseFile releases it. Names and text cross between the code page and UTF-8 through
 * iconv, with a substitute for what cannot be converted. Sizes, positions and times leave as two
 * 32-bit words through SplitWords.
 */
#include "libjava/host/files/os_files.h"

#include <fcntl.h>
#include <iconv.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>

#include "libjava/host/files/system_language.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "port/device_paths.h"

namespace {

constexpr mode_t kNewFileMode = S_IRUSR | S_IWUSR;
constexpr mode_t kNewFolderMode = S_IRWXU;
constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kNanosPerMilli = 1000000;
constexpr char kUnmappableName = '?';
constexpr char kDefaultUserDirectory[] = "\\.";
constexpr uint8_t kUtf8ContinuationMask = 0xC0;
constexpr uint8_t kUtf8Continuation = 0x80;
constexpr uint8_t kUtf8FourByteLead = 0xF0;

// Bytes of the form 10xxxxxx continue a UTF-8 character; the mask keeps just the top two bits for
// the test.
bool IsContinuation(char byte) {
    return (static_cast<uint8_t>(byte) & kUtf8ContinuationMask) == kUtf8Continuation;
}

/// The record behind a File handle.
struct OsFile {
    int descriptor;
    bool written;  // opened for writing: flushed to the device when closed
};

// Syncs before closing, because close alone does not wait for the data to reach the device. It
// also frees the record, so the pointer is dead afterwards.
void CloseOsFile(OsFile* file) {
    if (file->written)
        (void)fdatasync(file->descriptor);
    (void)close(file->descriptor);
    cvFree(file);
}

// Null when the handle names no open file; callers test for it before touching the descriptor.
OsFile* FileOf(int32_t handle) {
    return cvHandleFind<OsFile>({handle}, CvHandleKind::File);
}

// Repeats a system call that a signal broke off. Any other failure is returned at once, with errno
// as the call left it.
template <typename Call>
auto RetryInterrupted(Call call) {
    for (;;) {
        const auto result = call();
        if (result >= 0 || errno != EINTR)
            return result;
    }
}

int OpenFlags(int32_t mode) {
    // Without O_NONBLOCK, opening a named pipe would wait for its other end.
    constexpr int kAlways = O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    switch (mode) {
    case kCvFileRead: return O_RDONLY | kAlways;
    case kCvFileWrite: return O_WRONLY | O_CREAT | O_TRUNC | kAlways;
    case kCvFileReadWrite: return O_RDWR | O_CREAT | kAlways;
    // There is no O_APPEND here: cvOsOpenFile moves to the end once, and a later seek can still
    // choose where writing goes on.
    case kCvFileAppend: return O_WRONLY | O_CREAT | kAlways;
    // Negative, so that cvOsOpenFile can refuse an unknown mode before it opens anything.
    default: return -1;
    }
}

// Empty both when the path cannot be converted and when stat fails, so callers cannot tell a
// missing file from one out of reach.
std::optional<struct stat> StatusOf(const char* path) {
    const auto native = cvOsWidePath(path, false);
    struct stat status {};
    if (!native || stat(native->c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

// 5368709120 becomes high 1 and low 1073741824. The low word may come out negative and must be
// read back as unsigned.
void SplitWords(int64_t value, int32_t* high, int32_t* low) {
    *high = static_cast<int32_t>(static_cast<uint64_t>(value) >> 32);
    *low = static_cast<int32_t>(value);
}

// Counts the UTF-16 units that a UTF-8 text takes: four-byte sequences take two.
size_t WideLength(const std::string& utf8) {
    // An "a", a two-byte letter and a four-byte character make 7 bytes, but 1 + 1 + 2 = 4 units.
    size_t units = 0;
    for (char byte : utf8) {
        if (!IsContinuation(byte))
            units += static_cast<uint8_t>(byte) >= kUtf8FourByteLead ? 2 : 1;
    }
    return units;
}

// The text in UTF-8, when all of it is text of `charset`.
std::optional<std::string> InUtf8(const std::string& text, const char* charset) {
    // No character of a code page or of UTF-8 takes more than three bytes of UTF-8.
    constexpr size_t kMaxGrowth = 3;
    // With "UTF-8" as the charset too, the conversion serves as a check that the text is valid
    // UTF-8.
    const iconv_t converter = iconv_open("UTF-8", charset);
    if (converter == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr)
        return std::nullopt;
    std::string in = text;
    std::string out(in.size() * kMaxGrowth, '\0');
    char* next = in.data();
    char* written = out.data();
    size_t inLeft = in.size();
    size_t outLeft = out.size();
    // Bytes left over or an error mean that the text is not wholly in this charset, so a partial
    // result is thrown away.
    const bool converted =
        iconv(converter, &next, &inLeft, &written, &outLeft) != static_cast<size_t>(-1) &&
        inLeft == 0;
    iconv_close(converter);
    if (!converted)
        return std::nullopt;
    // For 4 bytes of input the buffer has 12; if 6 stay unused, the text is cut to the 6 written.
    out.resize(out.size() - outLeft);
    return out;
}

// The wide characters of a device path, read as the device mapping reads it: as UTF-8 when it
// is, else in the code page. It is the device's path that must fit the platform's buffer, not
// the longer one that it has under the device root here.
size_t DeviceWideLength(const char* path) {
    const std::string text{path};
    std::optional<std::string> utf8 = InUtf8(text, "UTF-8");
    if (!utf8)
        utf8 = InUtf8(text, cvOsCodePage());
    // When neither reading succeeds, the raw bytes are counted instead.
    return WideLength(utf8.value_or(text));
}

// The cvOs convention, 0 for success and -1 for failure, which the file layer's OneOnSuccess
// expects.
int32_t Succeeded(bool done) {
    return done ? 0 : kCvOsFailed;
}

}  // namespace

// One static buffer is shared by all callers, and what is written into it changes how relative
// paths are completed. Emptying it brings the default back at the next call.
char* cvOsUserDirectory() {
    static char directory[kCvMaxPath] = {};
    if (!directory[0])
        std::memcpy(directory, kDefaultUserDirectory, sizeof kDefaultUserDirectory);
    return directory;
}

const char* cvOsCodePage() {
    return cvOsUserIsJapanese() ? "CP932" : "ISO-8859-1";
}

// The completed path lives in a local buffer, so nothing returned may point into it; the result is
// a path of its own.
std::optional<std::filesystem::path> cvOsWidePath(const char* path, bool write) {
    char completed[kCvMaxPath];
    if (!cvOsIsAbsolutePath(path)) {
        if (cvOsJoinUserDir(path, completed) != 0)
            return std::nullopt;
        path = completed;
    }
    // The platform's paths hold at most this many wide characters.
    if (DeviceWideLength(path) >= static_cast<size_t>(kCvMaxWidePath))
        return std::nullopt;
    // The mapping is told whether the caller means to change something, so it can answer
    // differently for reading and writing.
    const auto access = write ? device::Access::Write : device::Access::Read;
    return device::HostPathOf8Bit(path, access, cvOsCodePage());
}

std::string cvOsTextInUtf8(std::string_view text) {
    constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
    const iconv_t converter = iconv_open("UTF-8", cvOsCodePage());
    if (converter == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr)
        return std::string{text};
    // iconv wants a pointer to mutable input, hence the copy.
    std::string in{text};
    std::string out;
    char* next = in.data();
    size_t inLeft = in.size();
    // Each round either converts something or drops one bad byte, so the loop ends.
    while (inLeft) {
        char buffer[kCvMaxPath];
        char* written = buffer;
        size_t outLeft = sizeof buffer;
        const bool stopped =
            iconv(converter, &next, &inLeft, &written, &outLeft) == static_cast<size_t>(-1);
        // Comes before the error test, because iconv may have converted good characters ahead of
        // the bad byte.
        out.append(buffer, static_cast<size_t>(written - buffer));
        // A full buffer only asks for another round; anything else stopped at a bad byte.
        if (stopped && errno != E2BIG) {
            out += kReplacement;
            next++;
            inLeft--;
            // Puts the converter back into its initial state, so that the bad byte does not affect
            // what follows.
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
        }
    }
    iconv_close(converter);
    return out;
}

void cvOsNarrowName(const char* hostName, char name[kCvMaxPath]) {
    const iconv_t converter = iconv_open(cvOsCodePage(), "UTF-8");
    std::string in{hostName};
    char* next = in.data();
    size_t inLeft = in.size();
    char* out = name;
    // One byte is held back for the terminator, which leaves 259 for the name.
    size_t outLeft = kCvMaxPath - 1;
    if (converter == reinterpret_cast<iconv_t>(-1)) {  // NOLINT(performance-no-int-to-ptr)
        // Without a converter the name's bytes are kept as they are, cut to the buffer.
        const size_t kept = std::min(inLeft, outLeft);
        std::memcpy(name, hostName, kept);
        name[kept] = '\0';
        return;
    }
    // Like the platform's conversion, a character that the code page lacks becomes '?'.
    while (inLeft && outLeft) {
        if (iconv(converter, &next, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
            break;
        // Any other error, such as a full buffer, ends the name after the last whole character
        // that fitted.
        if (errno != EILSEQ && errno != EINVAL)
            break;
        *out++ = kUnmappableName;
        --outLeft;
        // Skips the lead byte and its continuation bytes together, so a three-byte character gives
        // one '?' and not three.
        do {
            ++next;
            --inLeft;
        } while (inLeft && IsContinuation(*next));
    }
    iconv_close(converter);
    *out = '\0';
}

// Each failure after open must close the descriptor, since no handle refers to it yet. Once
// cvHandleNew succeeds, the record is released through the handle.
int32_t cvOsOpenFile(const char* path, int32_t mode) {
    const int flags = OpenFlags(mode);
    const auto native = cvOsWidePath(path, mode != kCvFileRead);
    if (flags < 0 || !native)
        return kCvOsFailed;
    const int descriptor =
        RetryInterrupted([&] { return open(native->c_str(), flags, kNewFileMode); });
    if (descriptor < 0)
        return kCvOsFailed;
    // Only regular files open, as on the platform, where a folder or a device is no file.
    struct stat status {};
    auto* file = static_cast<OsFile*>(cvMalloc(sizeof(OsFile)));
    if (!file || fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        (mode == kCvFileAppend && lseek(descriptor, 0, SEEK_END) < 0)) {
        cvFree(file);
        close(descriptor);
        return kCvOsFailed;
    }
    *file = {descriptor, mode != kCvFileRead};
    const CvHandle handle = cvHandleNew<OsFile, CloseOsFile>(CvHandleKind::File, file);
    if (!handle) {
        // The record already holds the descriptor, so this releases both.
        CloseOsFile(file);
        return kCvOsFailed;
    }
    return handle.word;
}

int32_t cvOsCloseFile(int32_t handle) {
    OsFile* file = cvHandleTake<OsFile>({handle}, CvHandleKind::File);
    if (!file)
        return kCvOsFailed;
    // The record is freed here, so a pointer from FileOf must not be kept across a close.
    CloseOsFile(file);
    return 0;
}

int32_t cvOsReadFile(int32_t handle, void* buffer, int32_t count) {
    OsFile* file = FileOf(handle);
    // A negative count would turn into a huge size_t in the call below.
    if (!file || count < 0)
        return kCvOsFailed;
    const ssize_t read = RetryInterrupted(
        [&] { return ::read(file->descriptor, buffer, static_cast<size_t>(count)); });
    return read < 0 ? kCvOsFailed : static_cast<int32_t>(read);
}

int32_t cvOsWriteFile(int32_t handle, const void* buffer, int32_t count) {
    OsFile* file = FileOf(handle);
    if (!file || count < 0)
        return kCvOsFailed;
    const auto* bytes = static_cast<const uint8_t*>(buffer);
    int32_t written = 0;
    // One write may take part of the bytes: if 6 of 10 are taken, the next round offers the 4 from
    // offset 6. A step of 0 counts as failure, or the loop might never end. After a failure the
    // earlier bytes stay in the file although the answer is -1.
    while (written < count) {
        const ssize_t step = RetryInterrupted([&] {
            return ::write(file->descriptor, bytes + written, static_cast<size_t>(count - written));
        });
        if (step <= 0)
            return kCvOsFailed;
        written += static_cast<int32_t>(step);
    }
    return written;
}

int32_t cvOsSeekFile(int32_t handle, int32_t offset, int32_t origin, int32_t* high, int32_t* low) {
    OsFile* file = FileOf(handle);
    constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
    // The origin is an index into kWhence, so its range must be checked before lseek.
    if (!file || origin < kCvSeekStart || origin > kCvSeekEnd)
        return kCvOsFailed;
    const off_t position = lseek(file->descriptor, offset, kWhence[origin]);
    if (position < 0)
        return kCvOsFailed;
    SplitWords(position, high, low);
    return 0;
}

int32_t cvOsFileSize(int32_t handle, int32_t* high, int32_t* low) {
    OsFile* file = FileOf(handle);
    struct stat status {};
    if (!file || fstat(file->descriptor, &status) != 0)
        return kCvOsFailed;
    SplitWords(status.st_size, high, low);
    return 0;
}

int32_t cvOsFlushFile(int32_t handle) {
    OsFile* file = FileOf(handle);
    return Succeeded(file && RetryInterrupted([&] { return fsync(file->descriptor); }) == 0);
}

// An empty path starts with its terminator and so counts as relative.
bool cvOsIsAbsolutePath(const char* path) {
    return path[0] == '/' || path[0] == '\\';
}

bool cvOsFileExists(const char* path) {
    return StatusOf(path).has_value();
}

int32_t cvOsFileKind(const char* path) {
    const auto status = StatusOf(path);
    if (!status)
        return kCvFileMissing;
    // Whatever is not a folder is reported as a file, even a device that cvOsOpenFile would
    // refuse.
    return S_ISDIR(status->st_mode) ? kCvFileIsDirectory : kCvFileIsFile;
}

int32_t cvOsCheckMode(const char* path, int32_t mode) {
    if (!cvOsFileExists(path))
        return 0;
    if (mode != kCvAccessWrite)
        return 1;
    // The path is converted again, this time for writing, because StatusOf asked only for read
    // access.
    const auto native = cvOsWidePath(path, true);
    return native && access(native->c_str(), W_OK) == 0;
}

int32_t cvOsMakeDir(const char* path) {
    const auto native = cvOsWidePath(path, true);
    return Succeeded(native && mkdir(native->c_str(), kNewFolderMode) == 0);
}

int32_t cvOsRemoveDir(const char* path) {
    const auto native = cvOsWidePath(path, true);
    return Succeeded(native && rmdir(native->c_str()) == 0);
}

int32_t cvOsDeleteFile(const char* path) {
    const auto native = cvOsWidePath(path, true);
    return Succeeded(native && unlink(native->c_str()) == 0);
}

int32_t cvOsRename(const char* oldPath, const char* newPath) {
    const auto from = cvOsWidePath(oldPath, true);
    const auto to = cvOsWidePath(newPath, true);
    // RENAME_NOREPLACE makes the kernel test for the new name and rename in one step, so no other
    // process can create that name in between.
    return Succeeded(from && to &&
                     renameat2(AT_FDCWD, from->c_str(), AT_FDCWD, to->c_str(), RENAME_NOREPLACE) ==
                         0);
}

int32_t cvOsFileTime(const char* path, int32_t* high, int32_t* low) {
    const auto status = StatusOf(path);
    if (!status)
        return kCvOsFailed;
    // 10 seconds and 250000000 nanoseconds give 10000 + 250 = 10250.
    const int64_t millis = int64_t{status->st_mtim.tv_sec} * kMillisPerSecond +
                           status->st_mtim.tv_nsec / kNanosPerMilli;
    SplitWords(millis, high, low);
    return 0;
}

int32_t cvOsJoinUserDir(const char* relative, char out[kCvMaxPath]) {
    const char* directory = cvOsUserDirectory();
    const size_t directoryLength = std::strlen(directory);
    const size_t relativeLength = std::strlen(relative);
    // The folder, a backslash, the relative path and the terminating 0.
    const size_t joinedLength = directoryLength + 1 + relativeLength;
    // "\." and "a.txt" join to 2 + 1 + 5 = 8 bytes, 9 with the terminator. When the result does
    // not fit, the buffer is left untouched.
    if (joinedLength + 1 > static_cast<size_t>(kCvMaxPath))
        return kCvOsFailed;
    std::memcpy(out, directory, directoryLength);
    out[directoryLength] = '\\';
    std::memcpy(out + directoryLength + 1, relative, relativeLength);
    out[joinedLength] = '\0';
    return 0;
}

DIR* cvOsFindFirst(const char* directory, char name[kCvMaxPath]) {
    const auto native = cvOsWidePath(directory, false);
    DIR* find = native ? opendir(native->c_str()) : nullptr;
    // A stream without a first name is closed here, so a non-null answer means that `name` is
    // filled.
    if (find && cvOsFindNext(find, name) != 0) {
        closedir(find);
        return nullptr;
    }
    return find;
}

int32_t cvOsFindNext(DIR* find, char name[kCvMaxPath]) {
    const dirent* entry = readdir(find);
    if (!entry)
        return kCvOsFailed;
    // The entry belongs to the stream and may be overwritten by the next readdir, so its name is
    // copied at once.
    cvOsNarrowName(entry->d_name, name);
    return 0;
}

// Takes null, which the file layer passes when no listing is open.
void cvOsFindClose(DIR* find) {
    if (find)
        closedir(find);
}
