// The natives of java/io/File: queries and changes of the file system by the receiver's path,
// its canonical form and the listing of a directory.

#include <cstring>
#include <memory>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/files/os_files.h"
#include "libjava/host/io/path_text.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kReceiver = 0;
constexpr const char* kPathField = "path";
constexpr const char* kStringDescriptor = "Ljava/lang/String;";
// list0 lets other threads run after each batch of this many names.
constexpr uint32_t kListingBatch = 32;

CvRef<CvObject> PathOf(CvObject& file) {
    uint32_t* field = cvObjectField(file, kPathField, kStringDescriptor);
    return CvRef<CvObject>{field ? *field : 0};
}

/// The receiver's path as 8-bit text; NoSuchName for a path that names no file.
CvPathText ReceiverPath(CvNativeEnv& env, CvOwnedText& path) {
    return cvStringToBytes(env, PathOf(*cvNativeObjectArg(env, kReceiver)), path);
}

/// Asks `query` of the receiver's path; a path that names no file answers `absent`.
template <typename Query>
Code AskPath(CvNativeEnv& env, Query query, bool absent = false) {
    CvOwnedText path;
    switch (ReceiverPath(env, path)) {
    case CvPathText::Converted: return cvNativeReturnBoolean(env, query(path.get()));
    case CvPathText::NoSuchName: return cvNativeReturnBoolean(env, absent);
    case CvPathText::Failed: break;
    }
    return Code::ExceptionPending;
}

template <typename Query>
Code AskPathForLong(CvNativeEnv& env, Query query) {
    CvOwnedText path;
    switch (ReceiverPath(env, path)) {
    case CvPathText::Converted: return cvNativeReturnLong(env, query(path.get()));
    case CvPathText::NoSuchName: return cvNativeReturnLong(env, 0);
    case CvPathText::Failed: break;
    }
    return Code::ExceptionPending;
}

int64_t JoinWords(int32_t high, int32_t low) {
    return static_cast<int64_t>((uint64_t{static_cast<uint32_t>(high)} << 32) |
                                static_cast<uint32_t>(low));
}

int64_t LastModified(const char* path) {
    int32_t high = 0, low = 0;
    return cvFsLastModified(path, &high, &low) == 1 ? JoinWords(high, low) : 0;
}

int64_t Length(const char* path) {
    const int32_t descriptor = cvFsOpen(path, kCvFileRead);
    if (descriptor == kCvNoFile)
        return 0;
    int32_t high = 0, low = 0;
    const bool measured = cvFsLength(descriptor, &high, &low) == 1;
    (void)cvFsClose(descriptor);
    return measured ? JoinWords(high, low) : 0;
}

struct CloseListing {
    void operator()(CvFsDirListing* listing) const { cvFsCloseDir(listing); }
};
using ScopedListing = std::unique_ptr<CvFsDirListing, CloseListing>;

bool IsDotName(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

Code List(CvNativeEnv& env) {
    CvOwnedText path;
    switch (ReceiverPath(env, path)) {
    case CvPathText::Converted: break;
    case CvPathText::NoSuchName: return cvNativeReturnRef(env, {});
    case CvPathText::Failed: return Code::ExceptionPending;
    }
    ScopedListing listing{cvFsOpenDir(path.get())};
    path.reset();
    if (!listing)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    if (cvFsListedKind(listing.get()) != kCvFileIsDirectory)
        return cvNativeReturnRef(env, {});
    // Each conversion leaves its String in one more slot, so the names lie in the slots from
    // here on, in the order read.
    const uint16_t firstName = env.slotsInUse;
    int32_t count = 0;
    char name[kCvMaxPath];
    for (;;) {
        {
            CvOwnedText next{cvFsReadDir(listing.get())};
            if (!next)
                break;
            std::strncpy(name, next.get(), sizeof name - 1);
            name[sizeof name - 1] = 0;
        }
        if (IsDotName(name))
            continue;
        if (count > 0 && count % kListingBatch == 0 && cvNativeYield(env) != Code::Returned)
            return Code::ExceptionPending;
        if (!cvBytesToString(env, name))
            return Code::ExceptionPending;
        count++;
    }
    CvRef<CvObject> array = cvNativeNewArray(
        env, CvTypeWord::of(cvRefOf(cvHeapClasses().stringClass)), count, 0, nullptr);
    if (!array)
        return Code::ExceptionPending;
    for (int32_t i = 0; i < count; i++)
        cvObjectWord(*array.get(), static_cast<uint32_t>(i)) = env.slots[firstName + i];
    return cvNativeReturnRef(env, array);
}

}  // namespace

CV_NATIVE(Java_java_io_File_canRead0) {
    return AskPath(env, [](const char* path) { return cvFsCheckMode(path, kCvAccessRead) == 1; });
}
CV_NATIVE(Java_java_io_File_canWrite0) {
    return AskPath(env, [](const char* path) { return cvFsCheckMode(path, kCvAccessWrite) == 1; });
}
CV_NATIVE(Java_java_io_File_exists0) {
    return AskPath(env, [](const char* path) { return cvFsExists(path); });
}
CV_NATIVE(Java_java_io_File_isAbsolute) {
    return AskPath(env, [](const char* path) { return cvFsIsAbsolute(path); });
}
CV_NATIVE(Java_java_io_File_isDirectory0) {
    return AskPath(env, [](const char* path) { return cvFsFileKind(path) == kCvFileIsDirectory; });
}
CV_NATIVE(Java_java_io_File_isFile0) {
    return AskPath(env, [](const char* path) { return cvFsFileKind(path) == kCvFileIsFile; });
}
CV_NATIVE(Java_java_io_File_lastModified0) {
    return AskPathForLong(env, LastModified);
}
CV_NATIVE(Java_java_io_File_length0) {
    return AskPathForLong(env, Length);
}
CV_NATIVE(Java_java_io_File_delete0) {
    return AskPath(env, [](const char* path) { return cvFsDelete(path) == 1; });
}
CV_NATIVE(Java_java_io_File_mkdir0) {
    return AskPath(env, [](const char* path) { return cvFsMkdir(path) == 1; });
}
CV_NATIVE(Java_java_io_File_rmdir0) {
    return AskPath(env, [](const char* path) { return cvFsRmdir(path) == 1; });
}

// Arguments: receiver, destination File.
CV_NATIVE(Java_java_io_File_renameTo0) {
    CvObject* destination = cvNativeObjectArg(env, 1);
    if (!destination)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvOwnedText from, to;
    const CvPathText source = ReceiverPath(env, from);
    if (source == CvPathText::Failed)
        return Code::ExceptionPending;
    // The conversion may have moved the destination: it is read again from its argument.
    const CvPathText target = cvStringToBytes(env, PathOf(*cvNativeObjectArg(env, 1)), to);
    if (target == CvPathText::Failed)
        return Code::ExceptionPending;
    if (source == CvPathText::NoSuchName || target == CvPathText::NoSuchName)
        return cvNativeReturnBoolean(env, false);
    return cvNativeReturnBoolean(env, cvFsRename(from.get(), to.get()) == 1);
}

// The canonical form of the receiver's own path; the argument is not read.
CV_NATIVE(Java_java_io_File_canonPath) {
    CvOwnedText path;
    switch (ReceiverPath(env, path)) {
    case CvPathText::Converted: break;
    case CvPathText::NoSuchName: return cvNativeThrow(env, CvLibraryException::IOException);
    case CvPathText::Failed: return Code::ExceptionPending;
    }
    CvOwnedText canonical{cvFsCanonicalPath(path.get())};
    if (!canonical)
        return cvNativeThrow(env, CvLibraryException::IOException);
    CvRef<CvObject> string = cvBytesToString(env, canonical.get());
    return string ? cvNativeReturnRef(env, string) : Code::ExceptionPending;
}

CV_NATIVE(Java_java_io_File_list0) {
    return List(env);
}
