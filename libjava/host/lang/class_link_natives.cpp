// The natives of java/lang/Class that resolve constant-pool entries and find classes by name for
// a loader, called by the run loop and by the linking steps.

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/runtime_class_source.h"
#include "libjava/kernel/vm/class_lookup.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/link/member_resolution.h"
#include "libjava/kernel/vm/member_lookup.h"
#include "libjava/kernel/vm/native_table.h"
#include "libjava/kernel/vm/natives/vm_context.h"
#include "libjava/kernel/vm/symbols.h"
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

CV_NATIVE(AnswerLoaded) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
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
    CvObject* loaderObject = cvNativeObjectArg(env, 1);
    CvObject* handle =
        loaderObject ? cvObjectAt(*cvObjectField(*loaderObject, "impl", "Ljp/co/ombrel/lang/CLDR;"))
                     : nullptr;
    CvClassLoader* loader = handle ? cvLoaderOfLoaderObject(*handle) : cvRomLoader();
    if (CvRef<CvObject> known = cvNativeLoadedClassObject(env, loader, symbol))
        return cvNativeReturnRef(env, known);
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    if (!loaderObject || loader == cvRomLoader()) {
        CvClass* library = cvFindClassBySymbol(*cvRomLoader(), symbol);
        return cvNativeReturnObject(
            env, library ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(library))) : nullptr);
    }
    // Loaded through the loader's Java: its loadClass(String), with the name in dot form.
    CvClass* loaderClass = loaderObject->classOrElement.asClass().get();
    CvSymbolId loadName = cvMakeSymbol("loadClass");
    CvSymbolId loadDescriptor = cvMakeSymbol("(Ljava/lang/String;)Ljava/lang/Class;");
    CvMethod* load = cvFindVtableMethod(*loaderClass, loadName, loadDescriptor);
    cvReleaseSymbol(loadName, 1);
    cvReleaseSymbol(loadDescriptor, 1);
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
