#include "libjava/host/lang/runtime_class_source.h"

#include <string>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// forNameVM's answer as a class record; null for none.
CvClass* LoadedRecord(CvThread& thread) {
    if (thread.resultTag != CvSlotTag::Reference)
        return nullptr;
    CvObject* classObject = cvObjectAt(thread.result[0]);
    return classObject ? cvClassOfClassObject(*classObject).asClass().get() : nullptr;
}

// A loop in the supertypes stays what it is: each class on the loop fails with it. And a stack or
// memory that ran out says nothing of the class, which a later attempt with more room may find.
bool KeepsItsOwnError(const CvThread& thread) {
    const CvClass* raised = thread.pendingExceptionClass.get();
    const CvClass* machineError =
        cvFindLoaderClass(*cvRomLoader(), "java/lang/VirtualMachineError");
    return raised &&
           (raised == cvFindLoaderClass(*cvRomLoader(), "java/lang/ClassCircularityError") ||
            (machineError && cvIsSubclassOf(*raised, *machineError)));
}

// A class that another thread is still defining is waited for: its definer holds the Class
// object's monitor until the class is defined or has failed. This thread's own definitions are
// answered as they are, and the linking steps find the loop.
CvClass* AfterItsDefinition(CvNativeEnv& env, CvClass* cls) {
    const CvTypeWord record = CvTypeWord::of(cvRefOf(cls));
    CvObject* classObject = cls ? cvClassObjectOfSlot(record) : nullptr;
    if (!classObject || cvClassInitState(*classObject) != CvClassInitState::BeingDefined ||
        cvThreadOwnsMonitor(*env.thread, *classObject))
        return cls;
    if (cvNativeMonitorEnter(env, cvRefOf(classObject)) != CvNativeRequestCode::Returned)
        return nullptr;
    // Read again: the thread may have waited through collections.
    classObject = cvClassObjectOfSlot(record);
    const bool failed = cvClassInitState(*classObject) == CvClassInitState::Failed;
    if (cvNativeMonitorExit(env, cvRefOf(classObject)) != CvNativeRequestCode::Returned)
        return nullptr;
    return failed ? nullptr : cls;
}

CvClass* FindClass(CvClassSource& base, CvClass* from, std::string_view name) {
    auto& source = static_cast<CvRuntimeClassSource&>(base);
    const std::string text(name);
    CvClassLoader* loader = from ? from->loader.get() : cvRomLoader();
    if (CvClass* known = cvFindClassByName(*loader, text.c_str()))
        return AfterItsDefinition(*source.env, known);
    if (CvClass* library = cvFindLoaderClass(*cvRomLoader(), text.c_str()))
        return library;
    CvNativeEnv& env = *source.env;
    if (cvNativeReserveSlots(env, 2) < 0) {
        cvRaise(*env.thread, CvVmException::StackOverflowError);
        return nullptr;
    }
    CvRef<CvObject> string = cvNativeNewStringUTF(env, text.c_str());
    if (!string)
        return nullptr;
    (void)cvNativePushRef(env, string);
    // Read only now: making the String may have moved the loader.
    CvObject* fromObject = cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(from)));
    const uint32_t loaderObject =
        fromObject ? cvObjectWord(*fromObject, static_cast<uint32_t>(CvClassObjectField::Loader))
                   : 0;
    (void)cvNativePushRef(env, CvRef<CvObject>{loaderObject});
    CvThread& thread = *env.thread;
    if (cvNativeCallJava(env, cvVmServices().forNameVm, 2) != CvNativeRequestCode::Returned) {
        // The class cannot be had; the verifier or the linking step reports it as its own error.
        if (!KeepsItsOwnError(thread)) {
            thread.pendingException = {};
            thread.pendingExceptionClass = {};
        }
        return nullptr;
    }
    return AfterItsDefinition(env, LoadedRecord(thread));
}

}  // namespace

CvRuntimeClassSource cvRuntimeClassSource(CvNativeEnv& env) {
    CvRuntimeClassSource source;
    source.findClass = FindClass;
    source.env = &env;
    return source;
}
