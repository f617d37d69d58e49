#pragma once
// The platform side of the file layer: 8-bit paths of the device become the host's own paths by
// the browser's mapping (port/device_paths.h), and the host's calls answer as the file layer
// expects. A file handle is a handle of the kernel's table (kind File), never a host descriptor.

#include <dirent.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

inline constexpr int32_t kCvOsFailed = -1;
/// Bytes of a path, its terminator included.
inline constexpr int32_t kCvMaxPath = 260;
/// Wide characters of a converted path, its terminator included.
inline constexpr int32_t kCvMaxWidePath = 130;

/// How cvOsOpenFile opens a file.
enum CvFileMode : int32_t {
    kCvFileRead = 1,       ///< an existing file
    kCvFileWrite = 2,      ///< made anew, empty
    kCvFileReadWrite = 3,  ///< made when missing, kept otherwise
    kCvFileAppend = 4,     ///< made when missing, positioned at its end
};
/// Where a seek counts from.
enum CvSeekOrigin : int32_t { kCvSeekStart = 0, kCvSeekCurrent = 1, kCvSeekEnd = 2 };
/// What cvOsFileKind answers.
enum CvFileKind : int32_t { kCvFileMissing = -1, kCvFileIsFile = 1, kCvFileIsDirectory = 2 };
/// What cvOsCheckMode checks.
enum CvAccessMode : int32_t { kCvAccessRead = 1, kCvAccessWrite = 2 };

/// The code page of 8-bit paths and names: Shift_JIS for a Japanese user, else ISO-8859-1.
const char* cvOsCodePage();
/// The host's path for an 8-bit path, completed with the user directory when relative; nothing
/// when it is too long or may not be reached for `write`.
std::optional<std::filesystem::path> cvOsWidePath(const char* path, bool write);
/// A host name as 8-bit text in the code page, cut to fit a buffer of kCvMaxPath bytes.
void cvOsNarrowName(const char* hostName, char name[kCvMaxPath]);
/// 8-bit text of the code page in UTF-8: each byte that begins no character of the code page, and
/// a character cut short by the end, becomes U+FFFD.
std::string cvOsTextInUtf8(std::string_view text);

int32_t cvOsOpenFile(const char* path, int32_t mode);
int32_t cvOsCloseFile(int32_t handle);
int32_t cvOsReadFile(int32_t handle, void* buffer, int32_t count);
int32_t cvOsWriteFile(int32_t handle, const void* buffer, int32_t count);
int32_t cvOsSeekFile(int32_t handle, int32_t offset, int32_t origin, int32_t* high, int32_t* low);
int32_t cvOsFileSize(int32_t handle, int32_t* high, int32_t* low);
int32_t cvOsFlushFile(int32_t handle);

bool cvOsIsAbsolutePath(const char* path);
bool cvOsFileExists(const char* path);
int32_t cvOsFileKind(const char* path);
int32_t cvOsCheckMode(const char* path, int32_t mode);
int32_t cvOsMakeDir(const char* path);
int32_t cvOsRemoveDir(const char* path);
int32_t cvOsDeleteFile(const char* path);
/// Fails when the new name exists already, as the platform does, so no file is lost to a rename.
int32_t cvOsRename(const char* oldPath, const char* newPath);
/// Milliseconds since 1970-01-01 UTC of the last write.
int32_t cvOsFileTime(const char* path, int32_t* high, int32_t* low);
/// Writes the user directory, "\" and `relative` into a buffer of kCvMaxPath bytes; -1 when they
/// do not fit.
int32_t cvOsJoinUserDir(const char* relative, char out[kCvMaxPath]);

/// Opens a listing of `directory` and reads its first name; null when it cannot be listed.
DIR* cvOsFindFirst(const char* directory, char name[kCvMaxPath]);
/// The next name; 0, or -1 at the end.
int32_t cvOsFindNext(DIR* find, char name[kCvMaxPath]);
void cvOsFindClose(DIR* find);

/// The user directory's buffer of kCvMaxPath bytes, "\." until something else is set.
char* cvOsUserDirectory();
