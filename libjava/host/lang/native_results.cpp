/*
 * Ends a native call by filling in its result or by leaving an exception pending, and answers the
 * request code that the native hands back. The return functions reduce their value to one or two
 * 32-bit words and meet in Store, which writes them with their type tag through env. The throwing
 * functions work on env.thread instead: a library exception is looked up by name and recorded as a
 * class, with the virtual machine's own exceptions as the fallback.
 */
#include "libjava/host/lang/native_results.h"

#include <iterator>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// Indexed by the value of CvLibraryException, so the rows must keep the enumerators' order.
constexpr const char* kLibraryExceptionNames[] = {
    "java/net/BindException",
    "java/lang/CloneNotSupportedException",
    "java/net/ConnectException",
    "java/util/zip/DataFormatException",
    "java/lang/ExceptionInInitializerError",
    "java/lang/IllegalArgumentException",
    "java/lang/IllegalAccessException",
    "java/lang/IllegalThreadStateException",
    "java/lang/IndexOutOfBoundsException",
    "java/lang/InstantiationException",
    "java/lang/InternalError",
    "java/io/InterruptedIOException",
    "java/io/InvalidClassException",
    "java/io/IOException",
    "java/lang/NoSuchFieldException",
    "java/net/NoRouteToHostException",
    "java/lang/RuntimeException",
    "java/net/SocketException",
    "java/lang/StringIndexOutOfBoundsException",
    "java/io/SyncFailedException",
    "java/net/UnknownHostException",
    "java/lang/UnsupportedOperationException",
    "jp/co/ombrel/lang/BackTraceCall",
};
// This catches a missing or extra row, but not two rows exchanged, which would raise the wrong
// class.
static_assert(std::size(kLibraryExceptionNames) == static_cast<size_t>(CvLibraryException::Count));

// Both words are written even for a one-word result, so the high word holds 0 and not an earlier
// value.
CvNativeRequestCode Store(CvNativeEnv& env, CvSlotTag tag, uint32_t low, uint32_t high = 0) {
    *env.resultTag = tag;
    env.result[0] = low;
    env.result[1] = high;
    return CvNativeRequestCode::Returned;
}

}  // namespace

CvNativeRequestCode cvNativeThrow(CvNativeEnv& env, CvLibraryException exception) {
    CvThread& thread = *env.thread;
    const char* name = kLibraryExceptionNames[static_cast<size_t>(exception)];
    CvClass* cls = cvFindClassByName(*cvRomLoader(), name);
    // The argument's enum type selects the other overload, so this is no recursion and needs no
    // library name.
    if (!cls)
        return cvNativeThrow(env, CvVmException::VirtualMachineError);
    // The object is cleared so that an earlier exception's object does not stand beside the new
    // class.
    thread.pendingException = {};
    thread.pendingExceptionClass = cvRefOf(cls);
    return CvNativeRequestCode::ExceptionPending;
}

CvNativeRequestCode cvNativeThrow(CvNativeEnv& env, CvVmException exception) {
    env.thread->pendingException = {};
    cvRaise(*env.thread, exception);
    return CvNativeRequestCode::ExceptionPending;
}

CvNativeRequestCode cvNativeReturnInt(CvNativeEnv& env, int32_t value) {
    return Store(env, CvSlotTag::Int, static_cast<uint32_t>(value));
}

// A boolean has no tag of its own here: it travels as an Int of 0 or 1.
CvNativeRequestCode cvNativeReturnBoolean(CvNativeEnv& env, bool value) {
    return Store(env, CvSlotTag::Int, value ? 1 : 0);
}

// The low word goes first: 0x100000002 is stored as 2, then 1.
CvNativeRequestCode cvNativeReturnLong(CvNativeEnv& env, int64_t value) {
    const auto bits = static_cast<uint64_t>(value);
    return Store(env, CvSlotTag::Long, static_cast<uint32_t>(bits),
                 static_cast<uint32_t>(bits >> 32));
}

CvNativeRequestCode cvNativeReturnFloat(CvNativeEnv& env, float value) {
    return Store(env, CvSlotTag::Float, std::bit_cast<uint32_t>(value));
}

// The same word order as for a long: 1.0, with bits 0x3FF0000000000000, is stored as 0, then
// 0x3FF00000.
CvNativeRequestCode cvNativeReturnDouble(CvNativeEnv& env, double value) {
    const auto bits = std::bit_cast<uint64_t>(value);
    return Store(env, CvSlotTag::Double, static_cast<uint32_t>(bits),
                 static_cast<uint32_t>(bits >> 32));
}

CvNativeRequestCode cvNativeReturnRef(CvNativeEnv& env, CvRef<CvObject> object) {
    return Store(env, CvSlotTag::Reference, object.offset);
}

CvNativeRequestCode cvNativeReturnObject(CvNativeEnv& env, CvObject* object) {
    return cvNativeReturnRef(env, cvRefOf(object));
}
