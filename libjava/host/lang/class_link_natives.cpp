// The natives of java/lang/Class that resolve constant-pool entries and find classes by name for
// a loader, called by the run loop and by the linking steps.

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/runtime_class_source.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/link/member_resolution.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/natives/vm_context.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

constexpr uint32_t kReceiver = 0;

CvClass* ReceiverClass(CvNativeEnv& env) {
    CvObject* classObject = cvNativeObjectArg(env, kReceiver);
    return classObject ? cvClassOfClassObject(*classObject).asClass().get() : nullptr;
}

Code Answer(CvNativeEnv& env, CvJavaError error) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    return error == CvJavaError::Done ? Code::Returned : cvNativeRaiseError(env, error);
}

// The native record of a ClassLoader object; the library's loader for null.
CvClassLoader* LoaderOf(CvObject* loaderObject) {
    CvObject* handle =
        loaderObject ? cvObjectAt(*cvObjectField(*loaderObject, "impl", "Ljp/co/ombrel/lang/CLDR;"))
                     : nullptr;
    return handle ? cvLoaderOfLoaderObject(*handle) : cvRomLoader();
}

// What the loader's loadClass answered; a class it could not find is no class, not an error.
CV_NATIVE(AnswerLoaded) {
    CvThread& pending = *env.thread;
    if (const CvClass* raised = pending.pendingExceptionClass.get()) {
        const CvClass* notFound = cvVmExceptionClass(CvVmException::ClassNotFoundException);
        if (!notFound || !cvIsSubclassOf(*raised, *notFound))
            return Code::ExceptionPending;
        pending.pendingException = {};
        pending.pendingExceptionClass = {};
        return cvNativeReturnRef(env, {});
    }
    const CvThread& thread = *env.thread;
    return cvNativeReturnRef(
        env, CvRef<CvObject>{thread.resultTag == CvSlotTag::Reference ? thread.result[0] : 0});
}

}  // namespace

CV_NATIVE(Java_java_lang_Class_cpoolLinkClass) {
    CvClass* cls = ReceiverClass(env);
    const auto index = static_cast<uint32_t>(cvNativeIntArg(env, 2));
    if (!cls || !index || index >= cls->constantPoolCount)
        return cvNativeThrow(env, CvVmException::NoClassDefFoundError);
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    return Answer(env, cvLinkClassEntry(source, *cls, index));
}

CV_NATIVE(Java_java_lang_Class_cpoolLinkField) {
    CvClass* cls = ReceiverClass(env);
    const auto index = static_cast<uint32_t>(cvNativeIntArg(env, 1));
    if (!cls || index >= cls->constantPoolCount)
        return cvNativeThrow(env, CvVmException::NoSuchFieldError);
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    return Answer(env, cvLinkFieldEntry(source, *cls, index));
}

CV_NATIVE(Java_java_lang_Class_cpoolLinkMethod) {
    CvClass* cls = ReceiverClass(env);
    const auto index = static_cast<uint32_t>(cvNativeIntArg(env, 1));
    if (!cls || index >= cls->constantPoolCount)
        return cvNativeThrow(env, CvVmException::NoSuchMethodError);
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    return Answer(env, cvLinkMethodEntry(source, *cls, index));
}

CV_NATIVE(Java_java_lang_Class_checkLoad) {
    CvClass* cls = ReceiverClass(env);
    CvObject* otherObject = cvNativeObjectArg(env, 1);
    CvClass* other = otherObject ? cvClassOfClassObject(*otherObject).asClass().get() : nullptr;
    if (!cls || !other)
        return Code::Returned;
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    return Answer(env, cvCheckLoaderConstraint(source, *cls, *other,
                                               static_cast<CvSymbolId>(cvNativeIntArg(env, 2))));
}

CV_NATIVE(Java_java_lang_Class_forNameVM) {
    CvObject* name = cvNativeObjectArg(env, 0);
    if (!name)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    const CvSymbolId symbol = cvNativeInternString(env, 0);
    if (symbol == kNoSymbol)
        return Code::ExceptionPending;
    CvClassLoader* loader = LoaderOf(cvNativeObjectArg(env, 1));
    if (CvRef<CvObject> known = cvNativeLoadedClassObject(env, loader, symbol))
        return cvNativeReturnRef(env, known);
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    // Read again: the look-up may have collected and moved it.
    CvObject* loaderObject = cvNativeObjectArg(env, 1);
    if (!loaderObject || loader == cvRomLoader()) {
        CvClass* library = cvFindClassBySymbol(*cvRomLoader(), symbol);
        return cvNativeReturnObject(
            env, library ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(library))) : nullptr);
    }
    // Loaded through the loader's Java: its loadClass(String), with the name in dot form.
    CvClass* loaderClass = loaderObject->classOrElement.asClass().get();
    CvMethod* load = cvFindVtableMethod(*loaderClass, cvLookupSymbol("loadClass"),
                                        cvLookupSymbol("(Ljava/lang/String;)Ljava/lang/Class;"));
    if (!load || cvNativeReserveSlots(env, 2) < 0)
        return cvNativeThrow(env, CvVmException::NoClassDefFoundError);
    CvRef<CvObject>* nameSlot =
        reinterpret_cast<CvRef<CvObject>*>(&cvNativeFrameOf(env).common.locals[0]);
    CvRef<CvObject> chars;
    if (cvNativeReplaceChar(env, nameSlot, u'/', u'.', &chars) != Code::Returned)
        return Code::ExceptionPending;
    CvRef<CvObject> dotted = chars ? cvNativeNewStringFromChars(env, chars) : *nameSlot;
    if (!dotted)
        return Code::ExceptionPending;
    (void)cvNativePushRef(env, cvRefOf(cvNativeObjectArg(env, 1)));
    (void)cvNativePushRef(env, dotted);
    return cvNativeCallJavaThen(env, AnswerLoaded, 0, load, 2);
}
