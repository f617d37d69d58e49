/*
 * Prepares the first Java thread so that running it starts the library and then the main class.
 * NewMainThread makes the thread, and cvBootVm has PushCall stack one frame for each start-up
 * method, the last to run being pushed first. PushCall finds the method through BootMethod, lets a
 * small filler write the argument into the thread's staged slot and then pushes the frame. Since
 * an allocation can move objects, they are kept as offsets in slots or root words and looked up
 * again after each allocation. The heap, the symbols and the built-in loader must already be set
 * up.
 */
#include "libjava/kernel/re/cvtsetup.h"

#include <string_view>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

/// The access bits that a boot method must have exactly, among those that boot looks at.
constexpr uint16_t kCheckedAccess = static_cast<uint16_t>(CvMethodAccess::Public) |
                                    static_cast<uint16_t>(CvMethodAccess::Private) |
                                    static_cast<uint16_t>(CvMethodAccess::Protected) |
                                    static_cast<uint16_t>(CvMethodAccess::Static) |
                                    static_cast<uint16_t>(CvMethodAccess::Synchronized) |
                                    static_cast<uint16_t>(CvMethodAccess::Native);
constexpr uint16_t kPrivateStatic =
    static_cast<uint16_t>(CvMethodAccess::Private) | static_cast<uint16_t>(CvMethodAccess::Static);
constexpr uint16_t kPrivate = static_cast<uint16_t>(CvMethodAccess::Private);

/// One of the start-up calls, in the order they are pushed.
struct BootCall {
    const char* className;
    const char* name;
    const char* descriptor;
    // Compared for equality after masking with kCheckedAccess, so a checked bit that is not set
    // here must be clear in the method too.
    uint16_t access;
};
constexpr BootCall kInvokeMain{"java/lang/ClassLoader", "invokeMain", "(Ljava/lang/String;)V",
                               kPrivateStatic};
constexpr BootCall kInit3{"java/lang/System", "init3", "(Ljava/lang/ClassLoader;)V",
                          kPrivateStatic};
constexpr BootCall kInit2{"java/lang/System", "init2", "([Ljava/lang/String;)V", kPrivateStatic};
constexpr BootCall kRunBrevo{"java/lang/Brevo", "run_brevo", "()V", kPrivateStatic};
// The one call of the five that is not static: its argument word is the receiver, the main
// thread's own Java object.
constexpr BootCall kThreadInit{"java/lang/Thread", "init", "()V", kPrivate};

/// Used when the configured class loader is not in the library.
constexpr const char* kFallbackLoaderClass = "java/lang/FakeLoader";

// Looks only at the built-in loader's class chain; a name that is not there answers null.
CvClass* LibraryClass(const char* name) {
    return cvFindLoaderClass(*cvRomLoader(), name);
}

// A missing class, a missing method and the wrong access all answer null, and PushCall then fails.
// Access bits outside kCheckedAccess make no difference.
CvMethod* BootMethod(const BootCall& call) {
    CvClass* cls = LibraryClass(call.className);
    CvMethod* method = cls ? cvFindMethod(*cls, call.name, call.descriptor) : nullptr;
    if (!method || (method->access.bits & kCheckedAccess) != call.access)
        return nullptr;
    return method;
}

// Stages the call's one argument word; `fill` writes it into the staged slot, where a collection
// keeps and moves it, and answers false when it cannot be made.
template <typename Fill>
bool PushCall(CvThread& thread, const BootCall& call, Fill&& fill) {
    CvMethod* method = BootMethod(call);
    if (!method || cvReserveCallArgs(thread, method->argumentWords) != CvStageResult::Staged)
        return false;
    // The words are cleared and tagged before the filler may allocate, because a collection during
    // that allocation already looks at the staged slots and must find null or a real reference
    // there. For run_brevo, which takes no arguments, the loop does nothing.
    for (uint32_t i = 0; i < method->argumentWords; i++) {
        thread.staged.arguments[i] = 0;
        thread.staged.tags[i] = CvSlotTag::Reference;
    }
    if (!fill(thread.staged.arguments))
        return false;
    return cvPushFrame(thread, *method, method->argumentWords) == CvPushResult::Pushed;
}

// The symbol is only the way to the interned string, so the reference that cvMakeSymbol took is
// given back whether or not the string could be made.
CvObject* InternedString(std::string_view text) {
    const CvSymbolId symbol = cvMakeSymbol(text);
    if (symbol == kNoSymbol)
        return nullptr;
    CvObject* string = cvInternSymbolString(symbol);
    cvReleaseSymbol(symbol, 1);
    return string;
}

// System.init2's definitions: the host's properties, or the arguments of a console host.
bool FillDefinitions(uint32_t* slot, const CvVmOptions& options) {
    // The pointer alone decides: a non-null property list with a count of 0 gives an empty array,
    // and the arguments are not used instead.
    const bool properties = options.properties != nullptr;
    const int32_t count = properties ? options.propertyCount : options.argumentCount;
    const char* const* texts = properties ? options.properties : options.arguments;
    const CvClass* stringClass = cvHeapClasses().stringClass;
    // The array goes into the staged slot before any string is made, so that a collection caused
    // by the strings keeps it.
    CvObject* array = cvAllocArray(CvTypeWord::of(cvRefOf(stringClass)), count, true, 0, nullptr);
    if (!array)
        return false;
    *slot = cvReferenceOf(array);
    for (int32_t i = 0; i < count; i++) {
        CvObject* string = InternedString(texts[i]);
        if (!string)
            return false;
        // The array is found again through the slot for each element, because making the string
        // may have moved it. Nothing allocates between making the string and storing it, so the
        // string needs no root of its own.
        cvObjectWord(*cvObjectAt(*slot), static_cast<uint32_t>(i)) = cvReferenceOf(string);
    }
    return true;
}

// Null only when neither the named class nor the fallback is in the library.
CvClass* SystemLoaderClass(const CvVmOptions& options) {
    const char* name = options.loaderClassName ? options.loaderClassName : kDefaultLoaderClass;
    CvClass* cls = LibraryClass(name);
    return cls ? cls : LibraryClass(kFallbackLoaderClass);
}

CvThread* NewMainThread() {
    CvClass* threadClass = LibraryClass("java/lang/Thread");
    // Checked before anything is allocated, so a library whose Thread lacks this field costs no
    // object and no thread.
    if (!threadClass || !cvFindFieldByName(*threadClass, "peer"))
        return nullptr;
    // The new object's only holder is this local word. It is passed by address as a root, so the
    // object is read back through it after cvNewThread, which may have moved it.
    uint32_t root = cvReferenceOf(cvAllocObject(threadClass, true, 0, nullptr));
    if (!root)
        return nullptr;
    CvThread* thread = cvNewThread(1, &root);
    if (thread)
        cvSetThreadPeer(*cvObjectAt(root), thread);
    return thread;
}

}  // namespace

CvBootResult cvBootVm(const CvVmOptions& options, const char* mainClassName) {
    CvThread* thread = NewMainThread();
    if (!thread || !mainClassName)
        return CvBootResult::Failed;
    // The && chain stops at the first call that cannot be pushed, so no later filler runs on an
    // incomplete stack.
    const bool pushed =
        PushCall(*thread, kInvokeMain,
                 [&](uint32_t* slot) {
                     *slot = cvReferenceOf(InternedString(mainClassName));
                     return *slot != 0;
                 }) &&
        PushCall(*thread, kInit3,
                 [&](uint32_t* slot) {
                     // The loader object is only allocated here; no constructor frame is pushed
                     // for it.
                     CvClass* loaderClass = SystemLoaderClass(options);
                     *slot = loaderClass
                                 ? cvReferenceOf(cvAllocObject(loaderClass, true, 0, nullptr))
                                 : 0;
                     return *slot != 0;
                 }) &&
        PushCall(*thread, kInit2, [&](uint32_t* slot) { return FillDefinitions(slot, options); }) &&
        PushCall(*thread, kRunBrevo, [](uint32_t*) { return true; }) &&
        PushCall(*thread, kThreadInit, [&](uint32_t* slot) {
            *slot = thread->javaThread.offset;
            return true;
        });
    if (!pushed)
        return CvBootResult::Failed;
    // This comes last because the scheduler may pick a runnable thread, and its stack must hold
    // all five calls by then.
    cvMakeRunnable(*thread);
    return CvBootResult::Booted;
}
