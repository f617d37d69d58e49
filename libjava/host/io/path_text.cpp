#include "libjava/host/io/path_text.h"

#include <cstring>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/string_text.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

CvMethod* StringMethod(const char* name, const char* descriptor) {
    CvClass* stringClass = cvHeapClasses().stringClass;
    return stringClass ? cvFindMethod(*stringClass, name, descriptor) : nullptr;
}

CvPathText Fail(CvNativeEnv& env, CvLibraryException exception) {
    (void)cvNativeThrow(env, exception);
    return CvPathText::Failed;
}

CvPathText Fail(CvNativeEnv& env, CvVmException exception) {
    (void)cvNativeThrow(env, exception);
    return CvPathText::Failed;
}

}  // namespace

void CvFreeText::operator()(char* text) const {
    cvFree(text);
}

CvPathText cvStringToBytes(CvNativeEnv& env, CvRef<CvObject> string, CvOwnedText& text) {
    if (!string)
        return Fail(env, CvVmException::NullPointerException);
    CvMethod* getBytes = StringMethod("getBytes", "()[B");
    if (!getBytes)
        return Fail(env, CvLibraryException::InternalError);
    if (cvNativeReserveSlots(env, 1) < 0)
        return Fail(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, string);
    if (cvNativeCallJava(env, getBytes, 1) != CvNativeRequestCode::Returned)
        return CvPathText::Failed;
    CvObject* bytes = cvObjectAt(env.thread->result[0]);
    if (!bytes)
        return Fail(env, CvVmException::NullPointerException);
    const auto length = static_cast<size_t>(cvArrayLength(*bytes));
    const char* data = reinterpret_cast<const char*>(cvByteArrayData(*bytes));
    if (std::memchr(data, 0, length))
        return CvPathText::NoSuchName;
    char* copy = static_cast<char*>(cvMalloc(static_cast<int32_t>(length + 1)));
    if (!copy)
        return Fail(env, CvVmException::OutOfMemoryError);
    std::memcpy(copy, data, length);
    copy[length] = 0;
    text.reset(copy);
    return CvPathText::Converted;
}

CvRef<CvObject> cvBytesToString(CvNativeEnv& env, const char* text) {
    CvMethod* constructor = StringMethod("<init>", "([B)V");
    if (!text || !constructor) {
        (void)cvNativeThrow(env, CvLibraryException::InternalError);
        return {};
    }
    if (cvNativeReserveSlots(env, 3) < 0) {
        (void)cvNativeThrow(env, CvVmException::StackOverflowError);
        return {};
    }
    const auto length = static_cast<int32_t>(std::strlen(text));
    CvRef<CvObject> array = cvNativeNewArray(env, CvTypeWord::of(CvType::Byte), length, 0, nullptr);
    if (!array)
        return {};
    std::memcpy(cvByteArrayData(*array.get()), text, static_cast<size_t>(length));
    CvRef<CvObject>* bytes = cvNativePushRef(env, array);
    // The slot is a root of its own: the array is read from it again after the allocation.
    CvRef<CvObject> string = cvNativeNewObject(env, cvHeapClasses().stringClass, 0, nullptr);
    if (!string)
        return {};
    // The String stays in that slot, below the constructor's two arguments.
    CvRef<CvObject> kept = *bytes;
    *bytes = string;
    (void)cvNativePushRef(env, string);
    (void)cvNativePushRef(env, kept);
    if (cvNativeCallJava(env, constructor, 2) != CvNativeRequestCode::Returned)
        return {};
    return CvRef<CvObject>{env.slots[env.slotsInUse - 1]};
}

CvNativeRequestCode cvNativeYield(CvNativeEnv& env) {
    CvClass* threadClass = cvLibraryClass("java/lang/Thread");
    CvMethod* yield = threadClass ? cvFindMethod(*threadClass, "yield", "()V") : nullptr;
    if (!yield)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    return cvNativeCallJava(env, yield, 0);
}
