// The natives of java/lang/Class that answer from a class's InnerClasses table: the class that
// declares it and the member classes that it declares. Entries not yet resolved are resolved as
// cpoolLinkClass does, through the class's loader.

#include <span>

#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/runtime_class_source.h"
#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/link/member_resolution.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kReceiver = 0;
constexpr uint32_t kAllArg = 1;
/// The access flag of a public member class in the InnerClasses table.
constexpr uint16_t kPublicAccess = 0x0001;

// The receiver's class; null for a primitive or array class.
CvClass* ReceiverClass(CvNativeEnv& env) {
    return cvClassOfClassObject(*cvNativeObjectArg(env, kReceiver)).asClass().get();
}

std::span<const CvInnerClass> InnerClasses(const CvClass& cls) {
    return {cls.innerClasses.get(), cls.innerClassCount};
}

// Resolves Class entry `index` of `cls`; the pending exception on failure.
bool ResolveEntry(CvNativeEnv& env, CvClass& cls, uint32_t index) {
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    const CvJavaError status = cvLinkClassEntry(source, cls, index);
    if (env.thread->pendingExceptionClass)
        return false;
    if (status != CvJavaError::Done) {
        (void)cvNativeRaiseError(env, status);
        return false;
    }
    return true;
}

// The Class object of resolved Class entry `index`, made when the record has none yet.
CvObject* EntryClassObject(const CvClass& cls, uint32_t index) {
    return cvClassObject(CvTypeWord{cls.cpEntry(index)}, true);
}

}  // namespace

CV_NATIVE(Java_java_lang_Class_getDeclaringClass) {
    CvClass* cls = ReceiverClass(env);
    if (!cls)
        return cvNativeReturnRef(env, {});
    for (const CvInnerClass& inner : InnerClasses(*cls)) {
        if (inner.innerClassIndex != cls->thisClassIndex)
            continue;
        const uint32_t outer = inner.outerClassIndex;
        if (outer == 0)
            return cvNativeReturnRef(env, {});
        if (!ResolveEntry(env, *cls, outer))
            return Code::ExceptionPending;
        CvObject* outerObject = EntryClassObject(*cls, outer);
        if (!outerObject)
            return cvNativeThrow(env, CvVmException::OutOfMemoryError);
        return cvNativeReturnObject(env, outerObject);
    }
    return cvNativeReturnRef(env, {});
}

CV_NATIVE(Java_java_lang_Class_getClasses0) {
    const bool all = cvNativeIntArg(env, kAllArg) != 0;
    CvClass* cls = ReceiverClass(env);
    auto isMember = [&](const CvInnerClass& inner) {
        return inner.outerClassIndex == cls->thisClassIndex && inner.innerClassIndex != 0 &&
               (all || (inner.innerAccess & kPublicAccess));
    };
    // Resolving may run the loader's Java, so every member is resolved before the array is made;
    // nothing owned lives across those calls.
    int32_t count = 0;
    for (const CvInnerClass& inner : cls ? InnerClasses(*cls) : std::span<const CvInnerClass>{}) {
        if (!isMember(inner))
            continue;
        if (!ResolveEntry(env, *cls, inner.innerClassIndex))
            return Code::ExceptionPending;
        count++;
    }
    CvRef<CvObject> array = cvNativeNewArray(
        env, CvTypeWord::of(cvRefOf(cvHeapClasses().classClass)), count, 0, nullptr);
    if (!array)
        return Code::ExceptionPending;
    CvRef<CvObject>* kept =
        cvNativeReserveSlots(env, 1) < 0 ? nullptr : cvNativePushRef(env, array);
    if (!kept)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    uint32_t filled = 0;
    for (const CvInnerClass& inner : cls ? InnerClasses(*cls) : std::span<const CvInnerClass>{}) {
        if (!isMember(inner))
            continue;
        CvObject* member = EntryClassObject(*cls, inner.innerClassIndex);
        if (!member)
            return cvNativeThrow(env, CvVmException::OutOfMemoryError);
        cvObjectWord(*kept->get(), filled++) = cvReferenceOf(member);
    }
    return cvNativeReturnRef(env, *kept);
}
