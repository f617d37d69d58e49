// A placeholder for the reflection natives' Field.forNameVM, which serialization calls to check
// an object field's value against the field's type. It is weak, so that the reflection natives'
// own definition replaces it wherever both are linked; this file goes when they land.

#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr uint32_t kNameArg = 0;
constexpr uint32_t kFromArg = 1;

}  // namespace

// The class of an internal name as the loader of `from` sees it, through Class.forNameVM.
[[gnu::weak]] CV_NATIVE(Java_java_lang_reflect_Field_forNameVM) {
    CvObject* from = cvNativeObjectArg(env, kFromArg);
    if (!from)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, kNameArg))});
    (void)cvNativePushRef(env, CvRef<CvObject>{cvObjectWord(
                                   *from, static_cast<uint32_t>(CvClassObjectField::Loader))});
    if (cvNativeCallJava(env, cvVmServices().forNameVm, 2) != CvNativeRequestCode::Returned)
        return CvNativeRequestCode::ExceptionPending;
    return cvNativeReturnRef(env, CvRef<CvObject>{env.thread->result[0]});
}
