#pragma once
// The file layer that the java.io natives, the configuration readers and the system properties
// use: Java descriptor numbers and 8-bit device paths. It reports failure only through its answers
// and sets no Java exception. Called on the virtual machine's thread only.

#include <dirent.h>

#include <cstdint>

/// The `fd` of java/io/FileDescriptor: a file's is its handle plus 1.
enum CvFileDescriptor : int32_t {
    kCvNoFile = 0,
    kCvStandardInput = -1,
    kCvStandardOutput = -2,
    kCvStandardError = -3,
};

/// What a standard-stream callback answers when nothing can be read yet.
inline constexpr int32_t kCvStreamNothingYet = -2;
/// The most that cvFsAvailable answers.
inline constexpr int32_t kCvMaxAvailable = 0x7FFFFFFF;

/// How the plug-in's host serves the standard streams. Any of them may be absent.
struct CvHostStreamCallbacks {
    int32_t (*writeOutput)(const char* bytes, int32_t length);
    int32_t (*writeError)(const char* bytes, int32_t length);
    int32_t (*readInput)(char* buffer, int32_t count);
    int32_t (*inputAvailable)();
};
/// Copies the four functions; null clears them.
void cvSetHostCallbacks(const CvHostStreamCallbacks* callbacks);

/// A descriptor (handle + 1), or kCvNoFile when the file cannot be opened in that mode.
int32_t cvFsOpen(const char* path, int32_t mode);
/// Flushes and closes a file; 0, or -1 for a descriptor that names none. Standard ones stay open.
int32_t cvFsClose(int32_t descriptor);
/// The bytes read, 0 at the end, -1 on error, kCvStreamNothingYet from standard input.
int32_t cvFsRead(int32_t descriptor, void* buffer, int32_t count);
/// The bytes written, or -1.
int32_t cvFsWrite(int32_t descriptor, const void* buffer, int32_t count);
/// 1 with the new position, 0 on failure and for the standard descriptors.
int32_t cvFsSeek(int32_t descriptor, int32_t offset, int32_t origin, int32_t* high, int32_t* low);
/// The bytes left after the position, 0 to kCvMaxAvailable; -1 on failure.
int32_t cvFsAvailable(int32_t descriptor);
/// 1 with the file's size, 0 on failure and for the standard descriptors.
int32_t cvFsLength(int32_t descriptor, int32_t* high, int32_t* low);
/// 1 when the file's bytes reached the device.
int32_t cvFsSync(int32_t descriptor);

bool cvFsIsAbsolute(const char* path);
bool cvFsExists(const char* path);
/// kCvFileIsFile, kCvFileIsDirectory or kCvFileMissing.
int32_t cvFsFileKind(const char* path);
/// 1 with milliseconds since 1970-01-01 UTC, 0 on failure.
int32_t cvFsLastModified(const char* path, int32_t* high, int32_t* low);
/// Each 1 on success, 0 on failure.
int32_t cvFsMkdir(const char* path);
int32_t cvFsRmdir(const char* path);
int32_t cvFsDelete(const char* path);
int32_t cvFsRename(const char* oldPath, const char* newPath);
/// 1 when reading (the path exists) or writing (it exists and may be written) is permitted.
int32_t cvFsCheckMode(const char* path, int32_t mode);

/// The canonical form that permissions are checked against: relative paths completed with the
/// user directory, '\' and '/' both separators, "." and empty names dropped, each ".." taking the
/// name before it. A new cvMalloc text, or null when memory runs out, the path grows past the
/// maximum, or a ".." would take the root away.
[[nodiscard]] char* cvFsCanonicalPath(const char* path);

/// A listing of a directory: its path and, between the first and the last name, its open find.
struct CvFsDirListing {
    char* path;
    DIR* find;  ///< null before the first name and after the last
};
/// A new listing, or null when memory runs out. Nothing is read until cvFsReadDir.
[[nodiscard]] CvFsDirListing* cvFsOpenDir(const char* path);
/// The next name as a new cvMalloc text of the maximum path size; null at the end or on error.
/// "." and ".." are answered too.
[[nodiscard]] char* cvFsReadDir(CvFsDirListing* listing);
void cvFsCloseDir(CvFsDirListing* listing);
/// cvFsFileKind of the listing's path.
int32_t cvFsListedKind(CvFsDirListing* listing);
