// The two natives of java/lang/ClassLoader through which the library learns what its host was
// started with: the application class loader and the main class's arguments.

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/re/cvtsetup.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

/// The loader object made, twice, the constructor's receiver, two class paths, the parent and
/// the loader value as a long.
constexpr uint32_t kLoaderCallSlots = 7;
constexpr uint32_t kLoaderConstructorWords = 6;

// After the constructor: the loader, kept in the slot below its arguments.
CV_NATIVE(AnswerLoader) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    return cvNativeReturnRef(env, CvRef<CvObject>{env.slots[env.slotsInUse - 1]});
}

CvRef<CvObject> LibraryLoaderObject() {
    CvClass* loaderClass = cvLibraryClass("java/lang/ClassLoader");
    const CvField* rom = loaderClass ? cvFindFieldByName(*loaderClass, "rom_cldr") : nullptr;
    CvObject* classObject =
        loaderClass ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(loaderClass))) : nullptr;
    if (!rom || !classObject)
        return {};
    return CvRef<CvObject>{cvClassStaticWord(*classObject, rom->slot)};
}

// Pushes a String of `text` as the next argument; false with OutOfMemoryError pending.
bool PushString(CvNativeEnv& env, const char* text) {
    CvRef<CvObject> string = cvNativeNewStringUTF(env, text ? text : "");
    if (!string)
        return false;
    (void)cvNativePushRef(env, string);
    return true;
}

}  // namespace

CV_NATIVE(Java_java_lang_ClassLoader_aSCL) {
    const CvVmOptions& options = cvRunningVmOptions();
    CvClass* cls = options.loaderClassName ? cvLibraryClass(options.loaderClassName) : nullptr;
    if (!cls)
        return cvNativeReturnRef(env, {});
    CvRef<CvObject> loader = cvNativeNewObject(env, cls, 0, nullptr);
    if (!loader) {
        env.thread->pendingException = {};
        env.thread->pendingExceptionClass = {};
        return cvNativeReturnRef(env, {});
    }
    const char* descriptor =
        options.loaderConstructor ? options.loaderConstructor : kDefaultLoaderConstructor;
    CvMethod* constructor = cvFindMethod(*cls, "<init>", descriptor);
    if (!constructor)
        return cvNativeReturnRef(env, {});
    if (cvNativeReserveSlots(env, kLoaderCallSlots) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, loader);
    (void)cvNativePushRef(env, loader);
    if (!PushString(env, options.bootClassPath) || !PushString(env, options.classPath))
        return Code::ExceptionPending;
    (void)cvNativePushRef(env, LibraryLoaderObject());
    const auto value = static_cast<uint64_t>(options.loaderValue);
    cvNativePushLong(env, static_cast<uint32_t>(value >> 32), static_cast<uint32_t>(value));
    return cvNativeCallJavaThen(env, AnswerLoader, 0, constructor, kLoaderConstructorWords);
}

CV_NATIVE(Java_java_lang_ClassLoader_aAM) {
    const CvVmOptions& options = cvRunningVmOptions();
    const int32_t count = options.arguments ? options.argumentCount : 0;
    CvClass* stringClass = cvLibraryClass("java/lang/String");
    CvRef<CvObject> array =
        cvNativeNewArray(env, CvTypeWord::of(cvRefOf(stringClass)), count, 0, nullptr);
    if (!array)
        return Code::ExceptionPending;
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    CvRef<CvObject>* kept = cvNativePushRef(env, array);
    for (int32_t i = 0; i < count; i++) {
        const CvSymbolId symbol = cvMakeSymbol(options.arguments[i]);
        if (symbol == kNoSymbol)
            return cvNativeThrow(env, CvVmException::OutOfMemoryError);
        CvRef<CvObject> string = cvNativeSymbolString(env, symbol);
        // The String names the symbol from now on and keeps it alive.
        cvReleaseSymbol(symbol, 1);
        if (!string)
            return Code::ExceptionPending;
        cvObjectWord(*kept->get(), static_cast<uint32_t>(i)) = string.offset;
    }
    return cvNativeReturnRef(env, *kept);
}
