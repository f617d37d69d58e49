// The natives of java/lang/ClassLoader, java/io/CorvelClassLoader and java/lang/ROMClassLoader
// that define classes, look up what a loader returned and start the main class.

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/runtime_class_source.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/classfile/class_definition.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/link/class_texts.h"
#include "libjava/kernel/vm/link/definition_checks.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/natives/vm_context.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

// For the instance natives word 0 is the receiver; invokeMain0 finds its class argument there
// instead.
constexpr uint32_t kReceiver = 0;
/// Arguments of defineClass0 after the receiver.
constexpr uint32_t kNameArg = 1;
constexpr uint32_t kBytesArg = 2;
constexpr uint32_t kOffsetArg = 3;
constexpr uint32_t kLengthArg = 4;

constexpr const char* kCorvelLoader = "java/io/CorvelClassLoader";

// Locals run downwards in memory, so argument i lies i words below the first. The address of the
// slot is answered, not its value: a reader then sees where a collection has moved the object, and
// SlashName can replace the argument in place.
CvRef<CvObject>* ArgSlot(CvNativeEnv& env, uint32_t i) {
    CvFrameCommon& common = cvNativeFrameOf(env).common;
    return reinterpret_cast<CvRef<CvObject>*>(&common.locals[-static_cast<ptrdiff_t>(i)]);
}

// Follows the loader's `impl` field to its handle and from there to the native record. Null comes
// back for a null loader or one whose `impl` is not set yet; there is no fallback to the library's
// loader.
CvClassLoader* LoaderRecord(CvObject* loaderObject) {
    CvObject* handle =
        loaderObject ? cvObjectAt(*cvObjectField(*loaderObject, "impl", "Ljp/co/ombrel/lang/CLDR;"))
                     : nullptr;
    return handle ? cvLoaderOfLoaderObject(*handle) : nullptr;
}

// Every '.' of the String argument becomes '/', in a new String when there is one.
bool SlashName(CvNativeEnv& env, uint32_t arg) {
    CvRef<CvObject> chars;
    if (cvNativeReplaceChar(env, ArgSlot(env, arg), u'.', u'/', &chars) != Code::Returned)
        return false;
    // No characters came back, so the name holds no '.' and the argument stays as it is;
    // "java.lang.String" goes on and ends as "java/lang/String".
    if (!chars)
        return true;
    CvRef<CvObject> renamed = cvNativeNewStringFromChars(env, chars);
    if (!renamed)
        return false;
    *ArgSlot(env, arg) = renamed;
    return true;
}

// The answer of a Java call that a continuation hands on.
CV_NATIVE(AnswerCallResult) {
    // Tested before the result, which means nothing when the call threw. A result that is not
    // tagged as a reference is answered as null.
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    const CvThread& thread = *env.thread;
    return cvNativeReturnRef(
        env, CvRef<CvObject>{thread.resultTag == CvSlotTag::Reference ? thread.result[0] : 0});
}

// Continuation for a void call: nothing to hand on but a pending exception.
CV_NATIVE(ReturnNothing) {
    return env.thread->pendingExceptionClass ? Code::ExceptionPending : Code::Returned;
}

// Calls `method` with the arguments of this native, then answers its result.
Code Forward(CvNativeEnv& env, CvMethod* method, uint32_t argumentWords) {
    // Callers may pass the outcome of a failed look-up straight in; null ends here as
    // ClassNotFoundException.
    if (!method)
        return cvNativeThrow(env, CvVmException::ClassNotFoundException);
    if (cvNativeReserveSlots(env, argumentWords) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    // The words are copied in order, receiver included, and each keeps its tag. For classLoad that
    // is three: loader, name and the boolean, the first two pushed as references and the last as
    // an int.
    for (uint32_t i = 0; i < argumentWords; i++) {
        const int32_t word = cvNativeArg(env, i);
        if (cvNativeArgTag(env, i) == CvSlotTag::Reference)
            (void)cvNativePushRef(env, CvRef<CvObject>{static_cast<uint32_t>(word)});
        else
            cvNativePushInt(env, word);
    }
    return cvNativeCallJavaThen(env, AnswerCallResult, 0, method, argumentWords);
}

// The end of a definition: the state, the waiters, the monitor.
Code EndDefinition(CvNativeEnv& env, CvObject& classObject, CvClassInitState state) {
    // The caller's thread must own the class object's monitor. The state is written before the
    // waiters are notified and the monitor is left, so a thread waiting in PrepLocked wakes to the
    // new state and does not wait again.
    cvObjectWord(classObject, static_cast<uint32_t>(CvClassObjectField::Init)) =
        static_cast<uint32_t>(state);
    cvMonitorNotifyAll(classObject);
    return cvNativeMonitorExit(env, cvRefOf(&classObject));
}

// Marking the class as failed lets waiting threads end with NoClassDefFoundError. An exception
// that is already pending wins over `error`, which is raised only when there is none.
Code FailDefinition(CvNativeEnv& env, CvRef<CvObject>* kept, CvJavaError error) {
    const Code exited = EndDefinition(env, *kept->get(), CvClassInitState::Failed);
    if (exited != Code::Returned)
        return exited;
    return env.thread->pendingExceptionClass ? Code::ExceptionPending
                                             : cvNativeRaiseError(env, error);
}

// The constant values of the statics, Strings interned.
bool StoreConstants(CvNativeEnv& env, CvRef<CvObject>* kept) {
    // `kept` is a rooted slot and is read anew at each store below, because making a String may
    // collect and move the class object.
    CvClass& cls = *cvClassOfClassObject(*kept->get()).asClass().get();
    for (uint32_t i = 0; i < cls.fieldCount; i++) {
        const CvField& field = cls.fields.get()[i];
        // Constant-pool indices start at 1, so 0 means that the field has no constant value and
        // keeps what its slot already holds.
        const uint16_t index = field.constantValueIndex;
        if (!field.has(CvFieldFlag::Static) || !index)
            continue;
        const CvCpTag tag = cls.cpTag(index);
        if (tag == CvCpTag::String) {
            // Two look-ups: a String entry holds the index of its text, and that entry holds the
            // symbol. If entry 12 holds 7, the symbol is in entry 7.
            CvRef<CvObject> string = cvNativeSymbolString(env, cls.cpEntry(cls.cpEntry(index)));
            if (!string)
                return false;
            cvClassStaticWord(*kept->get(), field.slot) = string.offset;
            continue;
        }
        // Other constants are copied as raw bits. A long or double fills two pool entries and two
        // static words: with index 5 and slot 2, entries 5 and 6 go to words 2 and 3.
        cvClassStaticWord(*kept->get(), field.slot) = cls.cpEntry(index);
        if (tag == CvCpTag::Long || tag == CvCpTag::Double)
            cvClassStaticWord(*kept->get(), field.slot + 1) = cls.cpEntry(index + 1u);
    }
    return true;
}

// Steps after parsing: supertypes through the loader, layout, constants; state 2 at the end.
Code FinishDefinition(CvNativeEnv& env, CvRef<CvObject> classObject) {
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    // Rooted before linking, which may reach the loader's Java code and so collect.
    CvRef<CvObject>* kept = cvNativePushRef(env, classObject);
    CvClass& cls = *cvClassOfClassObject(*kept->get()).asClass().get();
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    // Linking has to come before the constants, since StoreConstants writes to the slots that the
    // layout gives the fields.
    const CvJavaError linked = cvLinkDefinedClass(cls, source, CvRootClass::Refused);
    if (linked != CvJavaError::Done)
        return FailDefinition(env, kept, linked);
    // The error named here counts only if making a String left no exception of its own.
    if (!StoreConstants(env, kept))
        return FailDefinition(env, kept, CvJavaError::OutOfMemoryError);
    // Defined is set last, so a thread that waits for the class does not go on before its
    // constants are stored.
    const Code exited = EndDefinition(env, *kept->get(), CvClassInitState::Defined);
    return exited == Code::Returned ? cvNativeReturnRef(env, *kept) : exited;
}

// Runs once initClass has returned, in the frame of invokeMain0, whose arguments it reads again:
// the initialiser may have run Java code and moved the objects.
CV_NATIVE(InvokeMainAfterInit) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    CvObject* classObject = cvNativeObjectArg(env, 0);
    CvClass* cls = cvClassOfClassObject(*classObject).asClass().get();
    CvMethod* main = cls ? cvFindMethod(*cls, "main", "([Ljava/lang/String;)V") : nullptr;
    // A class without a static main, or an array or primitive class, ends the call quietly with no
    // exception.
    if (!main || !main->has(CvMethodAccess::Static))
        return Code::Returned;
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, 1))});
    return cvNativeCallJavaThen(env, ReturnNothing, 0, main, 1);
}

}  // namespace

// Gives a new ClassLoader its native record, tied together in three links: `impl` refers to the
// handle, the handle's peer word holds the record's offset, and the record joins the list of
// loaders. LoaderRecord follows the first two.
CV_NATIVE(Java_java_lang_ClassLoader_setup0) {
    CvClass* handleClass = cvLibraryClass("jp/co/ombrel/lang/CLDR");
    auto* record = cvArenaNew<CvClassLoader>();
    if (!handleClass || !record) {
        cvArenaFree(record);
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    }
    CvRef<CvObject> handle = cvNativeNewObject(env, handleClass, 0, nullptr);
    // The record is not in the list yet, so it can still be freed here with nothing referring to
    // it.
    if (!handle) {
        cvArenaFree(record);
        return Code::ExceptionPending;
    }
    CvClassLoader& rom = *cvRomLoader();
    // Inserted right behind the library's loader, which heads the list: rom, A becomes rom,
    // record, A. The record's own link is set first, so the rest of the list is not lost.
    record->next = rom.next;
    rom.next = cvRefOf(record);
    cvObjectWord(*handle.get(), kLoaderObjectPeerSlot) = cvRefOf(record).offset;
    *cvObjectField(*cvNativeObjectArg(env, kReceiver), "impl", "Ljp/co/ombrel/lang/CLDR;") =
        handle.offset;
    return Code::Returned;
}

CV_NATIVE(Java_java_lang_ClassLoader_defineClass0) {
    // A null name is allowed and passed on as null; any other is put in slash form first.
    if (cvNativeObjectArg(env, kNameArg) && !SlashName(env, kNameArg))
        return Code::ExceptionPending;
    // Slots are handed over, not references, so the definition finds the name and bytes even after
    // a collection. The closing null and 0 say that there is no native buffer.
    const CvDefineClassRequest request{ArgSlot(env, kReceiver),
                                       ArgSlot(env, kNameArg),
                                       ArgSlot(env, kBytesArg),
                                       cvNativeIntArg(env, kOffsetArg),
                                       cvNativeIntArg(env, kLengthArg),
                                       nullptr,
                                       0};
    CvRef<CvObject> classObject = cvNativeDefineClass(env, request);
    if (!classObject)
        return Code::ExceptionPending;
    return FinishDefinition(env, classObject);
}

// The "address" is the handle under which JNI DefineClass lends its buffer for the call; a word
// that Java holds never points into native memory. The class file is the buffer's first `length`
// bytes: a length that no 31-bit size holds is refused as too large, one past the buffer as out
// of its bounds.
CV_NATIVE(Java_java_lang_ClassLoader_defineClass1) {
    constexpr uint32_t kAddressArg = 1;
    // A long takes two argument words, so the address fills 1 and 2 and the length starts at 3.
    constexpr uint32_t kBufferLengthArg = 3;
    const int64_t address = cvNativeLongArg(env, kAddressArg);
    const int64_t length = cvNativeLongArg(env, kBufferLengthArg);
    // The range is tested before the value is narrowed to 32 bits; otherwise 4294967301 would pass
    // for handle 5.
    const auto* bytes =
        address > 0 && address <= INT32_MAX
            ? cvHandleFind<CvNativeClassBytes>(CvHandle{static_cast<int32_t>(address)},
                                               CvHandleKind::NativeClassBytes)
            : nullptr;
    if (!bytes)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (length < 0 || length > INT32_MAX)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    // With a buffer of 100 bytes, a length of 100 passes and 101 is refused. After this the length
    // also fits 32 bits unsigned.
    if (length > bytes->length)
        return cvNativeThrow(env, CvLibraryException::IndexOutOfBoundsException);
    const auto classFileBytes = static_cast<uint32_t>(length);
    // Stands where defineClass0 passes its name slot, and holds null, as for a class defined
    // without a name.
    CvRef<CvObject> noName;
    const CvDefineClassRequest request{
        ArgSlot(env, kReceiver), &noName, nullptr, 0, 0, bytes->bytes, classFileBytes};
    CvRef<CvObject> classObject = cvNativeDefineClass(env, request);
    if (!classObject)
        return Code::ExceptionPending;
    return FinishDefinition(env, classObject);
}

// Entries of classes that the loader already holds, defined at least, are filled in at once;
// the others wait for their first use.
CV_NATIVE(Java_java_lang_ClassLoader_resolveClass) {
    // Word 1 is the class to resolve here, not a name.
    CvObject* classObject = cvNativeObjectArg(env, kNameArg);
    if (!classObject)
        return cvNativeThrow(env, CvVmException::ClassNotFoundException);
    CvClass* cls = cvClassOfClassObject(*classObject).asClass().get();
    if (!cls)
        return Code::Returned;
    CvClassLoader* loader = cls->loader.get();
    // Entry 0 of a constant pool is not used.
    for (uint32_t index = 1; index < cls->constantPoolCount; index++) {
        if (cls->cpTag(index) != CvCpTag::Class || !cvCpClassIsUnresolved(cls->cpEntry(index)))
            continue;
        // Until it is resolved, a class entry carries the pool index of its name in its high part;
        // resolving overwrites the whole word with the class.
        const CvSymbolId name = cvPoolSymbol(*cls, cvCpHighIndex(cls->cpEntry(index)));
        if (name == kNoSymbol)
            continue;
        CvObject* loaded = cvNativeLoadedClassObject(env, loader, name).get();
        // A null answer alone means that the class is not loaded; the pending exception tells a
        // failed look-up from that.
        if (env.thread->pendingExceptionClass)
            return Code::ExceptionPending;
        if (!loaded || static_cast<int32_t>(cvClassInitState(*loaded)) <
                           static_cast<int32_t>(CvClassInitState::Defined))
            continue;
        const CvTypeWord record = cvClassOfClassObject(*loaded);
        // If the class found does not match the name, the entry stays unresolved and is left to
        // its first use.
        if (cvClassMatchesDescriptor(name, record))
            cls->cpEntries.get()[index] = record.word;
    }
    return Code::Returned;
}

CV_NATIVE(Java_java_lang_ClassLoader_findLoadedClass) {
    if (!cvNativeObjectArg(env, kNameArg))
        return cvNativeThrow(env, CvVmException::NullPointerException);
    // Loaded classes are looked up by slash name, so the name is converted before it is interned.
    if (!SlashName(env, kNameArg))
        return Code::ExceptionPending;
    const CvSymbolId name = cvNativeInternString(env, kNameArg);
    if (name == kNoSymbol)
        return Code::ExceptionPending;
    CvClassLoader* loader = LoaderRecord(cvNativeObjectArg(env, kReceiver));
    // A loader that has not been through setup0 has no record and thus no classes: the answer is
    // null, not an exception.
    if (!loader)
        return cvNativeReturnRef(env, {});
    return cvNativeReturnRef(env, cvNativeLoadedClassObject(env, loader, name));
}

CV_NATIVE(Java_java_lang_ClassLoader_findClass) {
    CvObject* loader = cvNativeObjectArg(env, kReceiver);
    CvClass* corvel = cvLibraryClass(kCorvelLoader);
    // The class is compared exactly, so even a subclass of the named loader gets
    // ClassNotFoundException here.
    if (!corvel || loader->classOrElement.asClass().get() != corvel)
        return cvNativeThrow(env, CvVmException::ClassNotFoundException);
    return Forward(env, cvFindMethod(*corvel, "findClass", "(Ljava/lang/String;)Ljava/lang/Class;"),
                   2);
}

// Hands the loader, the name and the boolean to classLoad of the base class. If the base class is
// not found, the null method makes Forward throw ClassNotFoundException.
CV_NATIVE(Java_java_io_CorvelClassLoader_loadClass) {
    CvClass* base = cvLibraryClass("java/lang/ClassLoader");
    return Forward(
        env,
        base ? cvFindMethod(*base, "classLoad", "(Ljava/lang/String;Z)Ljava/lang/Class;") : nullptr,
        3);
}

CV_NATIVE(Java_java_lang_ROMClassLoader_gc) {
    CvClass* corvel = cvLibraryClass(kCorvelLoader);
    CvMethod* load = corvel ? cvFindMethod(*corvel, "loadBCP", "(Ljava/lang/String;)[B") : nullptr;
    // Tested here so that a missing method gives NullPointerException and not the
    // ClassNotFoundException of Forward.
    if (!load)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    // The single word is the String that loadBCP takes, and the byte array it returns becomes this
    // native's answer.
    return Forward(env, load, 1);
}

CV_NATIVE(Java_java_lang_ClassLoader_invokeMain0) {
    CvObject* classObject = cvNativeObjectArg(env, 0);
    if (!classObject)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, cvRefOf(classObject));
    // The class is initialised before main is looked up and called; InvokeMainAfterInit carries on
    // from there, or passes on the exception if initialisation failed.
    return cvNativeCallJavaThen(env, InvokeMainAfterInit, 0, cvVmServices().initClass, 1);
}
