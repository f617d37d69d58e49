/*
 * Sorts Java's descriptors: the three standard ones go to the host's callbacks in gStreams, and
 * the others are turned back into kernel handles for the cvOs functions. cvFsOpen makes a
 * descriptor by adding 1 to a handle and HandleOf takes the 1 off again, which leaves 0 free to
 * mean no file. Path calls go straight to the cvOs functions, and where those answer 0 or -1,
 * OneOnSuccess turns that into 1 or 0. A folder is read through a CvFsDirListing, which the caller
 * opens, reads and must close.
 */
#include "libjava/host/files/file_layer.h"

#include <algorithm>
#include <cstring>

#include "libjava/host/files/os_files.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/memory/handles.h"

namespace {

// Empty until cvSetHostCallbacks runs, so each use tests its function for null first.
CvHostStreamCallbacks gStreams{};

static_assert(static_cast<int32_t>(CvHandleKind::File) < 0x1F,
              "a File handle plus 1 stays a positive int");

bool IsStandard(int32_t descriptor) {
    return descriptor == kCvStandardInput || descriptor == kCvStandardOutput ||
           descriptor == kCvStandardError;
}

// The file handle of a descriptor; handles are positive, so anything else names no file.
int32_t HandleOf(int32_t descriptor) {
    // Descriptor 8 gives handle 7; 1 is refused because it would give handle 0, which cvFsOpen
    // counts as a failure.
    return descriptor > 1 ? descriptor - 1 : kCvOsFailed;
}

int32_t OneOnSuccess(int32_t answer) {
    return answer == 0 ? 1 : 0;
}

}  // namespace

void cvSetHostCallbacks(const CvHostStreamCallbacks* callbacks) {
    gStreams = callbacks ? *callbacks : CvHostStreamCallbacks{};
}

int32_t cvFsOpen(const char* path, int32_t mode) {
    const int32_t handle = cvOsOpenFile(path, mode);
    return handle > 0 ? handle + 1 : kCvNoFile;
}

int32_t cvFsClose(int32_t descriptor) {
    if (IsStandard(descriptor))
        return 0;
    return cvOsCloseFile(HandleOf(descriptor));
}

int32_t cvFsRead(int32_t descriptor, void* buffer, int32_t count) {
    switch (descriptor) {
    // Without a callback, standard input looks as if it had ended.
    case kCvStandardInput:
        return gStreams.readInput ? gStreams.readInput(static_cast<char*>(buffer), count) : 0;
    case kCvStandardOutput:
    case kCvStandardError: return kCvOsFailed;
    default: return cvOsReadFile(HandleOf(descriptor), buffer, count);
    }
}

int32_t cvFsWrite(int32_t descriptor, const void* buffer, int32_t count) {
    const auto* bytes = static_cast<const char*>(buffer);
    switch (descriptor) {
    case kCvStandardInput: return kCvOsFailed;
    // Without a callback the bytes are dropped but reported as written, so that Java code printing
    // to an absent stream sees no error.
    case kCvStandardOutput:
        return gStreams.writeOutput ? gStreams.writeOutput(bytes, count) : count;
    case kCvStandardError: return gStreams.writeError ? gStreams.writeError(bytes, count) : count;
    default: return cvOsWriteFile(HandleOf(descriptor), buffer, count);
    }
}

int32_t cvFsSeek(int32_t descriptor, int32_t offset, int32_t origin, int32_t* high, int32_t* low) {
    if (IsStandard(descriptor))
        return 0;
    return OneOnSuccess(cvOsSeekFile(HandleOf(descriptor), offset, origin, high, low));
}

// Past the end nothing is available: size less position, in 64 bits, clamped to an int.
int32_t cvFsAvailable(int32_t descriptor) {
    switch (descriptor) {
    case kCvStandardInput: return gStreams.inputAvailable ? gStreams.inputAvailable() : 0;
    case kCvStandardOutput:
    case kCvStandardError: return kCvOsFailed;
    default: break;
    }
    const int32_t handle = HandleOf(descriptor);
    int32_t sizeHigh = 0, sizeLow = 0, positionHigh = 0, positionLow = 0;
    // Seeking by 0 from the current position reads the position without moving it.
    if (cvOsFileSize(handle, &sizeHigh, &sizeLow) != 0 ||
        cvOsSeekFile(handle, 0, kCvSeekCurrent, &positionHigh, &positionLow) != 0)
        return kCvOsFailed;
    // The low word goes through uint32_t so that its top bit does not spread over the high word:
    // high 0 and low -2147483648 join to 2147483648.
    const auto join = [](int32_t high, int32_t low) {
        return static_cast<int64_t>(uint64_t{static_cast<uint32_t>(high)} << 32 |
                                    static_cast<uint32_t>(low));
    };
    const int64_t left = join(sizeHigh, sizeLow) - join(positionHigh, positionLow);
    // With size 100 and position 120 the difference is -20 and the answer 0.
    return static_cast<int32_t>(std::clamp<int64_t>(left, 0, kCvMaxAvailable));
}

int32_t cvFsLength(int32_t descriptor, int32_t* high, int32_t* low) {
    if (IsStandard(descriptor))
        return 0;
    return OneOnSuccess(cvOsFileSize(HandleOf(descriptor), high, low));
}

int32_t cvFsSync(int32_t descriptor) {
    if (IsStandard(descriptor))
        return 0;
    return OneOnSuccess(cvOsFlushFile(HandleOf(descriptor)));
}

bool cvFsIsAbsolute(const char* path) {
    return cvOsIsAbsolutePath(path);
}
bool cvFsExists(const char* path) {
    return cvOsFileExists(path);
}
int32_t cvFsFileKind(const char* path) {
    return cvOsFileKind(path);
}

int32_t cvFsLastModified(const char* path, int32_t* high, int32_t* low) {
    return OneOnSuccess(cvOsFileTime(path, high, low));
}

int32_t cvFsMkdir(const char* path) {
    return OneOnSuccess(cvOsMakeDir(path));
}
int32_t cvFsRmdir(const char* path) {
    return OneOnSuccess(cvOsRemoveDir(path));
}
int32_t cvFsDelete(const char* path) {
    return OneOnSuccess(cvOsDeleteFile(path));
}

int32_t cvFsRename(const char* oldPath, const char* newPath) {
    return OneOnSuccess(cvOsRename(oldPath, newPath));
}

int32_t cvFsCheckMode(const char* path, int32_t mode) {
    return cvOsCheckMode(path, mode);
}

CvFsDirListing* cvFsOpenDir(const char* path) {
    auto* listing = static_cast<CvFsDirListing*>(cvMalloc(sizeof(CvFsDirListing)));
    if (!listing)
        return nullptr;
    const size_t length = std::strlen(path);
    listing->path = static_cast<char*>(cvMalloc(static_cast<int32_t>(length + 1)));
    listing->find = nullptr;
    if (!listing->path) {
        // The listing has not been handed out yet, so it must be freed here.
        cvFree(listing);
        return nullptr;
    }
    std::memcpy(listing->path, path, length + 1);
    return listing;
}

// The find member tells the two cases apart: null starts the listing, anything else continues it.
// It is null again after the end, so a further call would start over from the first name.
char* cvFsReadDir(CvFsDirListing* listing) {
    auto* name = static_cast<char*>(cvMalloc(kCvMaxPath));
    if (!name)
        return nullptr;
    bool found = false;
    if (listing->find) {
        found = cvOsFindNext(listing->find, name) == 0;
    } else {
        listing->find = cvOsFindFirst(listing->path, name);
        found = listing->find != nullptr;
    }
    if (!found) {
        // After a failed cvOsFindNext the stream is still open; clearing the pointer keeps
        // cvFsCloseDir from closing it a second time.
        cvOsFindClose(listing->find);
        listing->find = nullptr;
        cvFree(name);
        return nullptr;
    }
    return name;
}

void cvFsCloseDir(CvFsDirListing* listing) {
    if (!listing)
        return;
    // Still open when the caller stopped before the end of the listing.
    cvOsFindClose(listing->find);
    cvFree(listing->path);
    cvFree(listing);
}

int32_t cvFsListedKind(CvFsDirListing* listing) {
    return cvFsFileKind(listing->path);
}
