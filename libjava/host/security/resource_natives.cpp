// The natives behind resource bundles and the class path's system resources: the classes on
// the stack, a loader's bundle cache, and the look-up of resources in the class path's archives
// through the class loader's finders.

#include "libjava/host/lang/class_context.h"
#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr const char* kSystemLoaderClass = "java/io/CorvelClassLoader";
constexpr const char* kZipFinderClass = "java/io/ZipResourceFinder";
constexpr const char* kFindersField = "finders";

/// The system loader's static "finders", the class path's ResourceFinder[]; null when unset.
CvObject* ClassPathFinders() {
    CvClass* loader = cvLibraryClass(kSystemLoaderClass);
    const CvField* field = loader ? cvFindFieldByName(*loader, kFindersField) : nullptr;
    CvObject* classObject = loader ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(loader))) : nullptr;
    // The slot is a place among the class's static words only when the field is static, so that is
    // checked before the slot is used.
    if (!field || !field->has(CvFieldFlag::Static) || !classObject)
        return nullptr;
    // Static values live in the class object, which is why both the field and that object are
    // needed.
    return cvObjectAt(cvClassStaticWord(*classObject, field->slot));
}

}  // namespace

CV_NATIVE(Java_java_util_ResourceBundle_getClassContext) {
    CvFrame* self = env.thread->currentFrame;
    // Starting at the caller leaves this native's own frame out of the answer.
    return cvNativeClassContext(env, self ? self->common.caller : nullptr);
}

// Calls the loader's getResourceBundleCache method and returns whatever object it gives. The
// method is looked up in ClassLoader itself, not in the loader's own class.
CV_NATIVE(Java_java_util_ResourceBundle_getLoaderCache) {
    CvObject* loader = cvNativeObjectArg(env, 0);
    if (!loader)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvClass* loaderClass = cvLibraryClass("java/lang/ClassLoader");
    CvMethod* cache =
        loaderClass ? cvFindMethod(*loaderClass, "getResourceBundleCache", "()Ljava/lang/Object;")
                    : nullptr;
    if (!cache)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, cvRefOf(loader));
    if (cvNativeCallJava(env, cache, 1) != CvNativeRequestCode::Returned)
        return CvNativeRequestCode::ExceptionPending;
    // The first result word holds the returned reference, and it is passed on before any other
    // Java call can overwrite it.
    return cvNativeReturnRef(env, CvRef<CvObject>{env.thread->result[0]});
}

// Asks the class path's zip finders, in order, whether they have the key, and returns the first
// answer that is not null. With a finder of another kind followed by two zip finders, entry 0 is
// skipped, and entry 2 is asked only if entry 1 answered null. When the array is exhausted the
// result is null.
CV_NATIVE(Java_sun_net_www_protocol_systemresource_SystemResourceManager_getEntryFromKey) {
    constexpr uint32_t kKeyArg = 0;
    // A null key or an unset finder array is refused here, before any Java code runs.
    if (!cvNativeObjectArg(env, kKeyArg) || !ClassPathFinders())
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvClass* zipFinder = cvLibraryClass(kZipFinderClass);
    CvMethod* hasEntry =
        zipFinder ? cvFindMethod(*zipFinder, "hasEntry", "(Ljava/lang/String;)Ljava/lang/String;")
                  : nullptr;
    if (!hasEntry)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    // Two slots serve the whole loop, since each call takes its receiver and key away again before
    // the next round pushes.
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    // The finders are read afresh after each call: the class path may have been replaced.
    for (int32_t i = 0;; i++) {
        // The array may also have been moved by a collection during the last call, so a pointer
        // from an earlier round must not be kept.
        CvObject* finders = ClassPathFinders();
        if (!finders)
            return cvNativeThrow(env, CvVmException::NullPointerException);
        // For an array this word is the length. It is compared afresh in each round, so a shorter
        // replacement array simply ends the search.
        if (i >= finders->lengthOrLink)
            return cvNativeReturnRef(env, {});
        CvObject* finder = cvObjectAt(cvObjectWord(*finders, static_cast<uint32_t>(i)));
        // Null entries and other kinds of finder are passed over before anything is pushed, so
        // skipping one leaves no slot in use.
        if (!finder || !cvCheckInstanceOf(finder, CvTypeWord::of(cvRefOf(zipFinder))))
            continue;
        (void)cvNativePushRef(env, cvRefOf(finder));
        (void)cvNativePushRef(env,
                              CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, kKeyArg))});
        // An exception from one finder ends the search, and the later finders are not asked.
        if (cvNativeCallJava(env, hasEntry, 2) != CvNativeRequestCode::Returned)
            return CvNativeRequestCode::ExceptionPending;
        // A zero word is the null reference, meaning that this finder does not have the entry.
        if (const uint32_t answer = env.thread->result[0])
            return cvNativeReturnRef(env, CvRef<CvObject>{answer});
    }
}

// Hands both strings to ZipResourceFinder.getByteArray and returns its byte array. Two words are
// pushed for two parameters, so the call has no receiver, unlike hasEntry above, where the finder
// comes first. Null arguments are not checked here but passed on to the Java method.
CV_NATIVE(Java_sun_net_www_protocol_systemresource_SystemResourceManager_getZipResourceByteArray) {
    CvClass* zipFinder = cvLibraryClass(kZipFinderClass);
    CvMethod* getByteArray = zipFinder ? cvFindMethod(*zipFinder, "getByteArray",
                                                      "(Ljava/lang/String;Ljava/lang/String;)[B")
                                       : nullptr;
    if (!getByteArray)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    if (cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, 0))});
    (void)cvNativePushRef(env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, 1))});
    if (cvNativeCallJava(env, getByteArray, 2) != CvNativeRequestCode::Returned)
        return CvNativeRequestCode::ExceptionPending;
    return cvNativeReturnRef(env, CvRef<CvObject>{env.thread->result[0]});
}

CV_NATIVE(Java_sun_net_www_protocol_systemresource_SystemResourceManager_validateSystemResource) {
    return cvNativeReturnBoolean(env, true);
}
