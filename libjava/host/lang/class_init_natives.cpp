// The natives of java/lang/Class that the run loop calls to prepare and initialise a class:
// resumable chains of steps, each Java call or monitor wait naming the step that follows. A chain
// keeps its progress in the native's slots: slot 0 an index (the supertype being prepared), slot
// 1 the exception that initialisation keeps while it marks the class as failed.

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/runtime_class_source.h"
#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/link/class_preparation.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr uint32_t kReceiver = 0;
/// The chain's slots: an int, then a reference.
constexpr uint32_t kIndexSlot = 0;
constexpr uint32_t kKeptExceptionSlot = 1;
constexpr uint32_t kChainSlots = 2;

using Code = CvNativeRequestCode;

CvObject& ClassObject(CvNativeEnv& env) {
    return *cvNativeObjectArg(env, kReceiver);
}

CvRef<CvObject> ClassRef(CvNativeEnv& env) {
    return CvRef<CvObject>{static_cast<uint32_t>(cvNativeArg(env, kReceiver))};
}

CvClassInitState State(CvObject& classObject) {
    return cvClassInitState(classObject);
}

void SetState(CvObject& classObject, CvClassInitState state, CvRef<CvObject> byThread) {
    cvObjectWord(classObject, static_cast<uint32_t>(CvClassObjectField::Init)) =
        static_cast<uint32_t>(state);
    cvObjectWord(classObject, static_cast<uint32_t>(CvClassObjectField::ByThisThread)) =
        byThread.offset;
}

bool ByThisThread(CvNativeEnv& env, CvObject& classObject) {
    return cvObjectWord(classObject, static_cast<uint32_t>(CvClassObjectField::ByThisThread)) ==
           env.thread->javaThread.offset;
}

uint32_t& Slot(CvNativeEnv& env, uint32_t slot) {
    return env.slots[slot];
}

// The chain's slots, once at its start: the index and the kept exception.
bool ReserveChainSlots(CvNativeEnv& env) {
    if (cvNativeReserveSlots(env, kChainSlots + 2) < 0)
        return false;
    cvNativePushInt(env, 0);
    (void)cvNativePushRef(env, {});
    return true;
}

// Leaves the receiver's monitor, then answers `code`.
Code Release(CvNativeEnv& env, Code code) {
    cvMonitorNotifyAll(ClassObject(env));
    const Code exited = cvNativeMonitorExit(env, ClassRef(env));
    return exited == Code::Returned ? code : exited;
}

Code ReleaseAndThrow(CvNativeEnv& env, CvVmException exception) {
    (void)Release(env, Code::Returned);
    return cvNativeThrow(env, exception);
}

// Calls `method` with the class object `target` as its receiver, then `next`.
Code CallOn(CvNativeEnv& env, CvMethod* method, CvRef<CvObject> target, CvNativeFunction next) {
    if (!method)
        return cvNativeThrow(env, CvVmException::VirtualMachineError);
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, target);
    return cvNativeCallJavaThen(env, next, 0, method, 1);
}

// Object.wait() on the receiver, owned by this thread, then `next` with the monitor owned again.
// A wait that cannot start for want of stack leaves the monitor, so that no other thread waits
// for it in vain.
Code WaitThen(CvNativeEnv& env, CvNativeFunction next) {
    const Code called = CallOn(env, cvVmServices().objectWait, ClassRef(env), next);
    return called == Code::ExceptionPending ? Release(env, called) : called;
}

CvClass* RecordOf(CvObject& classObject) {
    return cvClassOfClassObject(classObject).asClass().get();
}

CvObject* ClassObjectOf(const CvClass* cls) {
    return cls ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(cls))) : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Preparation

CV_NATIVE(PrepLocked);
CV_NATIVE(PrepSupertypes);

// Supertype n of a class: its superclass for 0, else interface n - 1; null past the last.
const CvClass* Supertype(const CvClass& cls, uint32_t n) {
    if (n == 0)
        return cls.superclass.get();
    return n <= cls.interfaceCount ? cvInterfaceOf(cls, n - 1) : nullptr;
}

// After preparation failed: the class goes back to linked, to be tried again.
Code PrepFailed(CvNativeEnv& env) {
    SetState(ClassObject(env), CvClassInitState::Defined, {});
    return Release(env, Code::ExceptionPending);
}

Code PrepareRecord(CvNativeEnv& env) {
    CvObject& classObject = ClassObject(env);
    CvClass& cls = *RecordOf(classObject);
    CvRuntimeClassSource source = cvRuntimeClassSource(env);
    const CvJavaError prepared = cvPrepareClassRecord(source, cls);
    if (env.thread->pendingExceptionClass)
        return PrepFailed(env);
    if (prepared != CvJavaError::Done) {
        (void)cvNativeRaiseError(env, prepared);
        return PrepFailed(env);
    }
    SetState(ClassObject(env), CvClassInitState::Prepared, {});
    return Release(env, Code::Returned);
}

CV_NATIVE(PrepSupertypes) {
    if (env.thread->pendingExceptionClass)
        return PrepFailed(env);
    CvClass& cls = *RecordOf(ClassObject(env));
    for (uint32_t& n = Slot(env, kIndexSlot); n <= cls.interfaceCount; n++) {
        const CvClass* super = Supertype(cls, n);
        if (n == 0 && !super)
            continue;
        CvObject* superObject = ClassObjectOf(super);
        if (!superObject || State(*superObject) == CvClassInitState::Failed) {
            (void)cvNativeThrow(env, CvVmException::NoClassDefFoundError);
            return PrepFailed(env);
        }
        if (State(*superObject) < CvClassInitState::Prepared) {
            n++;
            // A call that cannot be made for want of stack fails the preparation as a throw does.
            const Code called =
                CallOn(env, cvVmServices().prepClass, cvRefOf(superObject), PrepSupertypes);
            return called == Code::ExceptionPending ? PrepFailed(env) : called;
        }
    }
    return PrepareRecord(env);
}

CV_NATIVE(PrepLocked) {
    if (env.thread->pendingExceptionClass)
        return Release(env, Code::ExceptionPending);
    CvObject& classObject = ClassObject(env);
    const CvClassInitState state = State(classObject);
    if (state == CvClassInitState::Failed)
        return ReleaseAndThrow(env, CvVmException::NoClassDefFoundError);
    if (state >= CvClassInitState::Prepared)
        return Release(env, Code::Returned);
    if (state < CvClassInitState::Defined)
        return WaitThen(env, PrepLocked);
    SetState(classObject, CvClassInitState::BeingPrepared, env.thread->javaThread);
    Slot(env, kIndexSlot) = 0;
    return PrepSupertypes(env, receiver);
}

// ---------------------------------------------------------------------------------------------
// Initialisation

CV_NATIVE(InitLocked);
CV_NATIVE(InitAfterSuperclass);
CV_NATIVE(InitAfterInitialiser);
CV_NATIVE(InitDone);
CV_NATIVE(InitFailed);

bool IsError(const CvClass* cls) {
    const CvClass* error = cvLibraryClass("java/lang/Error");
    return cls && error && cvIsSubclassOf(*cls, *error);
}

// The exception that ends initialisation: kept in its slot and cleared, and the class marked
// failed once its monitor is owned.
Code FailInitialisation(CvNativeEnv& env) {
    // A Java call that could not be pushed gave the native's slots back; the chain takes its own
    // again (their room is still there), so that the kept exception stays a root.
    if (env.slotsInUse < kChainSlots && !ReserveChainSlots(env))
        return Code::ExceptionPending;
    CvThread& thread = *env.thread;
    Slot(env, kKeptExceptionSlot) = thread.pendingException.offset;
    // Preparation is over, so the index slot may keep the class of an exception without object.
    Slot(env, kIndexSlot) = thread.pendingExceptionClass.offset;
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
    return cvNativeMonitorEnterThen(env, ClassRef(env), InitFailed);
}

// A static initialiser's exception other than an Error reaches the caller wrapped.
void WrapInInitializerError(CvNativeEnv& env) {
    CvThread& thread = *env.thread;
    if (!thread.pendingException || IsError(thread.pendingExceptionClass.get()))
        return;
    CvClass* wrapper = cvLibraryClass("java/lang/ExceptionInInitializerError");
    if (!wrapper)
        return;
    uint32_t cause = thread.pendingException.offset;
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
    CvRef<CvObject> error = cvNativeNewObject(env, wrapper, 1, &cause);
    if (!error) {
        thread.pendingException = thread.outOfMemoryError;
        thread.pendingExceptionClass = thread.outOfMemoryError->classOrElement.asClass();
        return;
    }
    if (uint32_t* field = cvObjectField(*error.get(), "exception", "Ljava/lang/Throwable;"))
        *field = cause;
    thread.pendingException = error;
    thread.pendingExceptionClass = cvRefOf(wrapper);
}

// A Java call of initialisation that cannot be made for want of stack fails the class as one that
// threw does: left being initialised, it would pass for initialised in this thread and hold the
// others for ever.
Code InitCall(CvNativeEnv& env, Code called) {
    return called == Code::ExceptionPending ? FailInitialisation(env) : called;
}

Code RunInitialiser(CvNativeEnv& env) {
    CvClass& cls = *RecordOf(ClassObject(env));
    CvMethod* initialiser = cvFindMethod(cls, "<clinit>", "()V");
    if (!initialiser)
        return cvNativeMonitorEnterThen(env, ClassRef(env), InitDone);
    return InitCall(env, cvNativeCallJavaThen(env, InitAfterInitialiser, 0, initialiser, 0));
}

CV_NATIVE(InitAfterInitialiser) {
    if (env.thread->pendingExceptionClass) {
        WrapInInitializerError(env);
        return FailInitialisation(env);
    }
    return cvNativeMonitorEnterThen(env, ClassRef(env), InitDone);
}

CV_NATIVE(InitAfterSuperclass) {
    if (env.thread->pendingExceptionClass)
        return FailInitialisation(env);
    return RunInitialiser(env);
}

CV_NATIVE(InitDone) {
    SetState(ClassObject(env), CvClassInitState::Initialised, {});
    return Release(env, Code::Returned);
}

CV_NATIVE(InitFailed) {
    SetState(ClassObject(env), CvClassInitState::Failed, {});
    const Code released = Release(env, Code::Returned);
    if (released != Code::Returned)
        return released;
    CvObject* kept = cvObjectAt(Slot(env, kKeptExceptionSlot));
    env.thread->pendingException = cvRefOf(kept);
    env.thread->pendingExceptionClass =
        kept ? kept->classOrElement.asClass() : CvRef<CvClass>{Slot(env, kIndexSlot)};
    return Code::ExceptionPending;
}

CV_NATIVE(InitLocked) {
    if (env.thread->pendingExceptionClass)
        return Release(env, Code::ExceptionPending);
    CvObject& classObject = ClassObject(env);
    switch (State(classObject)) {
    case CvClassInitState::Initialised: return Release(env, Code::Returned);
    case CvClassInitState::BeingInitialised:
        if (ByThisThread(env, classObject))
            return Release(env, Code::Returned);
        return WaitThen(env, InitLocked);
    case CvClassInitState::Failed: return ReleaseAndThrow(env, CvVmException::NoClassDefFoundError);
    case CvClassInitState::Prepared: break;
    default: return WaitThen(env, InitLocked);
    }
    SetState(classObject, CvClassInitState::BeingInitialised, env.thread->javaThread);
    const Code released = cvNativeMonitorExit(env, ClassRef(env));
    if (released != Code::Returned)
        return released;
    const CvClass& cls = *RecordOf(classObject);
    CvObject* super = cls.isInterface() ? nullptr : ClassObjectOf(cls.superclass.get());
    if (super && State(*super) != CvClassInitState::Initialised)
        return InitCall(env,
                        CallOn(env, cvVmServices().initClass, cvRefOf(super), InitAfterSuperclass));
    return RunInitialiser(env);
}

CV_NATIVE(InitAfterPreparation) {
    if (env.thread->pendingExceptionClass)
        return Code::ExceptionPending;
    return cvNativeMonitorEnterThen(env, ClassRef(env), InitLocked);
}

}  // namespace

CV_NATIVE(Java_java_lang_Class_cvPrepClass) {
    if (!ReserveChainSlots(env))
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    if (!RecordOf(ClassObject(env)))
        return Code::Returned;
    return cvNativeMonitorEnterThen(env, ClassRef(env), PrepLocked);
}

CV_NATIVE(Java_java_lang_Class_cvInitClass) {
    if (!ReserveChainSlots(env))
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    CvObject& classObject = ClassObject(env);
    if (!RecordOf(classObject))
        return Code::Returned;  // array and primitive classes need nothing
    switch (State(classObject)) {
    case CvClassInitState::Failed: return cvNativeThrow(env, CvVmException::NoClassDefFoundError);
    case CvClassInitState::Initialised: return Code::Returned;
    default: break;
    }
    if (State(classObject) < CvClassInitState::Prepared)
        return CallOn(env, cvVmServices().prepClass, ClassRef(env), InitAfterPreparation);
    return cvNativeMonitorEnterThen(env, ClassRef(env), InitLocked);
}
