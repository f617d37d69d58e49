// The natives of java/io/FileDescriptor, java/io/RandomAccessFile and the two stream classes under
// FileInputStream and FileOutputStream, sun/io/FDInputStream and sun/io/FDOutputStream. They move
// bytes through the file layer by Java descriptor numbers; a socket's descriptor finds nothing
// there, but closes. When the layer can transfer nothing
// yet (the standard streams of the host), the native yields to other threads and tries again.

#include <algorithm>
#include <cstdint>
#include <variant>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/files/os_files.h"
#include "libjava/host/io/path_text.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/host/net/socket_layer.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/array_range.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kReceiver = 0;
constexpr const char* kDescriptorField = "fd";
constexpr const char* kDescriptorObjectDescriptor = "Ljava/io/FileDescriptor;";
constexpr const char* kFileDescriptorClass = "java/io/FileDescriptor";
constexpr int32_t kEndOfFile = -1;
constexpr uint32_t kByteMask = 0xFF;
/// Positions of the file layer are 31-bit.
constexpr int64_t kLargestPosition = INT32_MAX;

/// Who owns the descriptor: RandomAccessFile refuses a closed one before any transfer.
enum class Owner : uint8_t { Stream, RandomAccess };

// The FileDescriptor held by a stream or RandomAccessFile; null when its field is null.
CvObject* DescriptorObject(CvObject& owner) {
    uint32_t* field = cvObjectField(owner, kDescriptorField, kDescriptorObjectDescriptor);
    return field ? cvObjectAt(*field) : nullptr;
}

int32_t* DescriptorWord(CvObject& descriptorObject) {
    return reinterpret_cast<int32_t*>(cvObjectField(descriptorObject, kDescriptorField, "I"));
}

/// The receiver's descriptor number, read again at every step because a yield may move objects.
struct Descriptor {
    CvObject* object = nullptr;
    int32_t number = kCvNoFile;
};

Descriptor ReceiverDescriptor(CvNativeEnv& env) {
    Descriptor descriptor;
    descriptor.object = DescriptorObject(*cvNativeObjectArg(env, kReceiver));
    if (int32_t* word = descriptor.object ? DescriptorWord(*descriptor.object) : nullptr)
        descriptor.number = *word;
    return descriptor;
}

// The descriptor for a transfer, or the exception: none held (NullPointerException), or a closed
// RandomAccessFile (IOException).
bool TransferDescriptor(CvNativeEnv& env, Owner owner, Descriptor& descriptor, Code& failure) {
    descriptor = ReceiverDescriptor(env);
    if (!descriptor.object) {
        failure = cvNativeThrow(env, CvVmException::NullPointerException);
        return false;
    }
    if (owner == Owner::RandomAccess && descriptor.number == kCvNoFile) {
        failure = cvNativeThrow(env, CvLibraryException::IOException);
        return false;
    }
    return true;
}

/// What one try of a transfer gave: the file layer's count, or the native's end before it.
using TransferTry = std::variant<int32_t, Code>;

/// Tries `transfer` on the receiver's descriptor number until the file layer moves something, and
/// hands its count to `finish`. While the layer has nothing yet the thread yields, and the next
/// try reads the descriptor and the arguments again, as the yield may have moved objects.
template <typename Transfer, typename Finish>
Code UntilTransferred(CvNativeEnv& env, Owner owner, Transfer&& transfer, Finish&& finish) {
    for (;;) {
        Descriptor descriptor;
        Code failure{};
        if (!TransferDescriptor(env, owner, descriptor, failure))
            return failure;
        const TransferTry tried = transfer(descriptor.number);
        if (const Code* end = std::get_if<Code>(&tried))
            return *end;
        const int32_t count = std::get<int32_t>(tried);
        if (count != kCvStreamNothingYet)
            return finish(count);
        if (cvNativeYield(env) != Code::Returned)
            return Code::ExceptionPending;
    }
}

// The count of a read: the end of the file at 0, IOException below.
Code ReadResult(CvNativeEnv& env, int32_t count, int32_t value) {
    if (count < 0)
        return cvNativeThrow(env, CvLibraryException::IOException);
    return cvNativeReturnInt(env, count == 0 ? kEndOfFile : value);
}

Code ReadByte(CvNativeEnv& env, Owner owner) {
    uint8_t byte = 0;
    return UntilTransferred(
        env, owner, [&](int32_t number) -> TransferTry { return cvFsRead(number, &byte, 1); },
        [&](int32_t count) { return ReadResult(env, count, byte); });
}

// Arguments: receiver, array, offset, count.
Code ReadBytes(CvNativeEnv& env, Owner owner) {
    const auto read = [&](int32_t number) -> TransferTry {
        CvObject* array = cvNativeObjectArg(env, 1);
        const int32_t offset = cvNativeIntArg(env, 2);
        if (!array)
            return cvNativeThrow(env, CvVmException::NullPointerException);
        const int32_t length = cvArrayLength(*array);
        if (offset < 0 || offset > length)
            return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
        const int32_t count = std::min(cvNativeIntArg(env, 3), length - offset);
        if (count <= 0)
            return cvNativeReturnInt(env, 0);
        return cvFsRead(number, cvByteArrayData(*array) + offset, count);
    };
    return UntilTransferred(env, owner, read,
                            [&](int32_t count) { return ReadResult(env, count, count); });
}

// Arguments: receiver, the byte in an int.
Code WriteByte(CvNativeEnv& env, Owner owner) {
    const auto byte =
        static_cast<uint8_t>(static_cast<uint32_t>(cvNativeIntArg(env, 1)) & kByteMask);
    return UntilTransferred(
        env, owner, [&](int32_t number) -> TransferTry { return cvFsWrite(number, &byte, 1); },
        [&](int32_t written) {
            if (written < 0 || (owner == Owner::RandomAccess && written == 0))
                return cvNativeThrow(env, CvLibraryException::IOException);
            return Code::Returned;
        });
}

// Arguments: receiver, array, offset, count.
Code WriteBytes(CvNativeEnv& env, Owner owner) {
    int32_t offset = cvNativeIntArg(env, 2);
    int32_t count = cvNativeIntArg(env, 3);
    for (;;) {
        Descriptor descriptor;
        Code failure{};
        if (!TransferDescriptor(env, owner, descriptor, failure))
            return failure;
        CvObject* array = cvNativeObjectArg(env, 1);
        if (!array)
            return cvNativeThrow(env, CvVmException::NullPointerException);
        if (!cvRangeFits(offset, count, cvArrayLength(*array)))
            return cvNativeThrow(env, CvVmException::ArrayIndexOutOfBoundsException);
        if (count == 0)
            return Code::Returned;
        const int32_t written =
            cvFsWrite(descriptor.number, cvByteArrayData(*array) + offset, count);
        if (written == kCvOsFailed)
            return cvNativeThrow(env, CvLibraryException::IOException);
        if (written > 0) {
            offset += written;
            count -= written;
        }
        if (count < 1)
            return Code::Returned;
        if (cvNativeYield(env) != Code::Returned)
            return Code::ExceptionPending;
    }
}

Code Close(CvNativeEnv& env) {
    const Descriptor descriptor = ReceiverDescriptor(env);
    if (!descriptor.object)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (descriptor.number == kCvNoFile)
        return Code::Returned;
    // A socket's streams share its FileDescriptor, and closing one closes the socket.
    if (!cvSockCloseHandle(descriptor.number))
        (void)cvFsClose(descriptor.number);
    *DescriptorWord(*descriptor.object) = kCvNoFile;
    return Code::Returned;
}

// True when the receiver's descriptor object is one of FileDescriptor's standard ones named.
bool IsStandardDescriptor(CvObject& descriptorObject, std::initializer_list<const char*> statics) {
    CvClass* cls = cvLibraryClass(kFileDescriptorClass);
    CvObject* classObject = cls ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(cls))) : nullptr;
    if (!classObject)
        return false;
    for (const char* name : statics) {
        const CvField* field = cvFindFieldByName(*cls, name);
        if (field && cvObjectAt(cvClassStaticWord(*classObject, field->slot)) == &descriptorObject)
            return true;
    }
    return false;
}

Code Finalize(CvNativeEnv& env, std::initializer_list<const char*> standardStreams) {
    CvObject* descriptorObject = DescriptorObject(*cvNativeObjectArg(env, kReceiver));
    if (!descriptorObject || IsStandardDescriptor(*descriptorObject, standardStreams))
        return Code::Returned;
    return Close(env);
}

// A 31-bit position of the file layer for a Java long; false for one it cannot reach.
bool LayerPosition(int64_t position, int32_t& layer) {
    if (position < 0 || position > kLargestPosition)
        return false;
    layer = static_cast<int32_t>(position);
    return true;
}

int64_t JoinWords(int32_t high, int32_t low) {
    return static_cast<int64_t>((uint64_t{static_cast<uint32_t>(high)} << 32) |
                                static_cast<uint32_t>(low));
}

// A RandomAccessFile's open descriptor, or IOException.
bool OpenDescriptor(CvNativeEnv& env, int32_t& number, Code& failure) {
    const Descriptor descriptor = ReceiverDescriptor(env);
    if (!descriptor.object || descriptor.number == kCvNoFile) {
        failure = cvNativeThrow(env, CvLibraryException::IOException);
        return false;
    }
    number = descriptor.number;
    return true;
}

// Opens the file named by argument 1 into the receiver's descriptor object.
Code Open(CvNativeEnv& env, int32_t mode) {
    CvOwnedText path;
    switch (
        cvStringToBytes(env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, 1))}, path)) {
    case CvPathText::Converted: break;
    case CvPathText::NoSuchName: return cvNativeThrow(env, CvLibraryException::IOException);
    case CvPathText::Failed: return Code::ExceptionPending;
    }
    const int32_t number = cvFsOpen(path.get(), mode);
    if (number == kCvNoFile)
        return cvNativeThrow(env, CvLibraryException::IOException);
    CvObject* descriptorObject = DescriptorObject(*cvNativeObjectArg(env, kReceiver));
    int32_t* word = descriptorObject ? DescriptorWord(*descriptorObject) : nullptr;
    if (!word) {
        (void)cvFsClose(number);
        return cvNativeThrow(env, CvVmException::NullPointerException);
    }
    *word = number;
    return Code::Returned;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// java/io/FileDescriptor

// Arguments: the descriptor object, the standard stream's number (0 input, 1 output, 2 error).
CV_NATIVE(Java_java_io_FileDescriptor_initSystemFD) {
    CvObject* descriptorObject = cvNativeObjectArg(env, 0);
    int32_t* word = descriptorObject ? DescriptorWord(*descriptorObject) : nullptr;
    if (!word)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    *word = ~cvNativeIntArg(env, 1);
    return cvNativeReturnObject(env, descriptorObject);
}

CV_NATIVE(Java_java_io_FileDescriptor_sync) {
    const int32_t* word = DescriptorWord(*cvNativeObjectArg(env, kReceiver));
    if (!word || cvFsSync(*word) != 1)
        return cvNativeThrow(env, CvLibraryException::SyncFailedException);
    return Code::Returned;
}

CV_NATIVE(Java_java_io_FileDescriptor_valid) {
    const int32_t* word = DescriptorWord(*cvNativeObjectArg(env, kReceiver));
    return cvNativeReturnBoolean(env, word && *word != kCvNoFile);
}

// ---------------------------------------------------------------------------------------------
// java/io/RandomAccessFile

// Arguments: receiver, name, whether to write.
CV_NATIVE(Java_java_io_RandomAccessFile_open) {
    if (!DescriptorObject(*cvNativeObjectArg(env, kReceiver)) || !cvNativeObjectArg(env, 1))
        return cvNativeThrow(env, CvVmException::NullPointerException);
    return Open(env, cvNativeIntArg(env, 2) ? kCvFileReadWrite : kCvFileRead);
}

CV_NATIVE(Java_java_io_RandomAccessFile_read0) {
    return ReadByte(env, Owner::RandomAccess);
}
CV_NATIVE(Java_java_io_RandomAccessFile_readBytes) {
    return ReadBytes(env, Owner::RandomAccess);
}
CV_NATIVE(Java_java_io_RandomAccessFile_write0) {
    return WriteByte(env, Owner::RandomAccess);
}
CV_NATIVE(Java_java_io_RandomAccessFile_writeBytes) {
    return WriteBytes(env, Owner::RandomAccess);
}

// Arguments: receiver, the position (two words).
CV_NATIVE(Java_java_io_RandomAccessFile_seek0) {
    int32_t number = 0;
    Code failure{};
    if (!OpenDescriptor(env, number, failure))
        return failure;
    int32_t position = 0, high = 0, low = 0;
    if (!LayerPosition(cvNativeLongArg(env, 1), position) ||
        cvFsSeek(number, position, kCvSeekStart, &high, &low) != 1)
        return cvNativeThrow(env, CvLibraryException::IOException);
    return Code::Returned;
}

CV_NATIVE(Java_java_io_RandomAccessFile_getFilePointer0) {
    int32_t number = 0;
    Code failure{};
    if (!OpenDescriptor(env, number, failure))
        return failure;
    int32_t high = 0, low = 0;
    if (cvFsSeek(number, 0, kCvSeekCurrent, &high, &low) != 1)
        return cvNativeThrow(env, CvLibraryException::IOException);
    return cvNativeReturnLong(env, static_cast<uint32_t>(low));
}

CV_NATIVE(Java_java_io_RandomAccessFile_length0) {
    int32_t number = 0;
    Code failure{};
    if (!OpenDescriptor(env, number, failure))
        return failure;
    int32_t high = 0, low = 0;
    if (cvFsLength(number, &high, &low) != 1)
        return cvNativeThrow(env, CvLibraryException::IOException);
    return cvNativeReturnLong(env, JoinWords(high, low));
}

CV_NATIVE(Java_java_io_RandomAccessFile_close0) {
    return Close(env);
}

// ---------------------------------------------------------------------------------------------
// sun/io/FDInputStream

CV_NATIVE(Java_sun_io_FDInputStream_open) {
    return Open(env, kCvFileRead);
}
CV_NATIVE(Java_sun_io_FDInputStream_read) {
    return ReadByte(env, Owner::Stream);
}
CV_NATIVE(Java_sun_io_FDInputStream_readBytes) {
    return ReadBytes(env, Owner::Stream);
}

CV_NATIVE(Java_sun_io_FDInputStream_available) {
    const Descriptor descriptor = ReceiverDescriptor(env);
    if (!descriptor.object)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const int32_t available = cvFsAvailable(descriptor.number);
    if (available < 0)
        return cvNativeThrow(env, CvLibraryException::IOException);
    return cvNativeReturnInt(env, available);
}

// Arguments: receiver, the count (two words). A negative count skips nothing; a count beyond the
// layer's positions skips as far as they reach, which skip() allows.
CV_NATIVE(Java_sun_io_FDInputStream_skip) {
    const Descriptor descriptor = ReceiverDescriptor(env);
    if (!descriptor.object)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const int64_t count = std::min(cvNativeLongArg(env, 1), kLargestPosition);
    if (count <= 0)
        return cvNativeReturnLong(env, 0);
    int32_t oldHigh = 0, oldLow = 0, newHigh = 0, newLow = 0;
    if (cvFsSeek(descriptor.number, 0, kCvSeekCurrent, &oldHigh, &oldLow) != 1 ||
        cvFsSeek(descriptor.number, static_cast<int32_t>(count), kCvSeekCurrent, &newHigh,
                 &newLow) != 1)
        return cvNativeThrow(env, CvLibraryException::IOException);
    return cvNativeReturnLong(env, JoinWords(newHigh, newLow) - JoinWords(oldHigh, oldLow));
}

CV_NATIVE(Java_sun_io_FDInputStream_close) {
    return Close(env);
}

// Standard input stays open when a stream over it is dropped.
CV_NATIVE(Java_sun_io_FDInputStream_finalize) {
    return Finalize(env, {"in"});
}

// ---------------------------------------------------------------------------------------------
// sun/io/FDOutputStream

CV_NATIVE(Java_sun_io_FDOutputStream_open) {
    return Open(env, kCvFileWrite);
}
CV_NATIVE(Java_sun_io_FDOutputStream_openAppend) {
    return Open(env, kCvFileAppend);
}
CV_NATIVE(Java_sun_io_FDOutputStream_write) {
    return WriteByte(env, Owner::Stream);
}
CV_NATIVE(Java_sun_io_FDOutputStream_writeBytes) {
    return WriteBytes(env, Owner::Stream);
}
CV_NATIVE(Java_sun_io_FDOutputStream_close) {
    return Close(env);
}

CV_NATIVE(Java_sun_io_FDOutputStream_finalize) {
    return Finalize(env, {"out", "err"});
}
