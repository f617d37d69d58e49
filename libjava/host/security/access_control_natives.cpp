// The natives of java/security/AccessController: running a privileged action, and the walk over
// the stack's frames that gathers their protection domains. Every decision is made in Java.

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/security/privileged_frame.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr const char* kControllerClass = "java/security/AccessController";
constexpr const char* kContextClass = "java/security/AccessControlContext";
constexpr const char* kDomainClass = "java/security/ProtectionDomain";
constexpr const char* kActionExceptionClass = "java/security/PrivilegedActionException";

constexpr uint32_t kActionArg = 0;
constexpr uint32_t kContextArg = 1;
// Read as a flag: when it is not zero, a checked exception from run() is wrapped.
constexpr uint32_t kExceptionActionArg = 2;

/// The fields of AccessControlContext that the walk fills, by name.
constexpr const char* kContextField = "context";
constexpr const char* kContextDescriptor = "[Ljava/security/ProtectionDomain;";
constexpr const char* kIsPrivilegedField = "isPrivileged";
constexpr const char* kPrivilegedContextField = "privilegedContext";
constexpr const char* kPrivilegedContextDescriptor = "Ljava/security/AccessControlContext;";
constexpr const char* kProtectionDomainField = "protectionDomain";
constexpr const char* kProtectionDomainDescriptor = "Ljava/security/ProtectionDomain;";
constexpr const char* kInheritedContextField = "inheritedAccessControlContext";

// A library class that cannot be had counts as no match.
bool IsInstanceOfLibraryClass(CvObject& object, const char* name) {
    CvClass* cls = cvLibraryClass(name);
    return cls && cvCheckInstanceOf(&object, CvTypeWord::of(cvRefOf(cls)));
}

// The first caller of the native that is not AccessController itself: the code that asked for
// the privilege.
CvClass* PrivilegedCaller(CvNativeEnv& env) {
    CvClass* controller = cvLibraryClass(kControllerClass);
    // The walk starts one frame above the running native and passes over every frame of
    // AccessController's own methods. When no other class is found the answer is null, and a null
    // charged class adds no domain to a later walk.
    for (CvFrame* frame = env.thread->currentFrame->common.caller; frame;
         frame = frame->common.caller) {
        CvClass* cls = frame->common.method->declaringClass.get();
        if (cls != controller)
            return cls;
    }
    return nullptr;
}

// Replaces a checked exception that run() threw with a PrivilegedActionException holding it.
CvNativeRequestCode WrapCheckedException(CvNativeEnv& env) {
    CvThread& thread = *env.thread;
    CvObject* thrown = thread.pendingException.get();
    CvClass* wrapper = cvLibraryClass(kActionExceptionClass);
    CvMethod* constructor =
        wrapper ? cvFindMethod(*wrapper, "<init>", "(Ljava/lang/Exception;)V") : nullptr;
    // Errors and runtime exceptions stay pending just as they were thrown, and so does a checked
    // one when the wrapper's constructor cannot be found.
    if (!thrown || !constructor || !IsInstanceOfLibraryClass(*thrown, "java/lang/Exception") ||
        IsInstanceOfLibraryClass(*thrown, "java/lang/RuntimeException"))
        return CvNativeRequestCode::ExceptionPending;
    // The thrown exception, then the wrapper in its place, and the constructor's two arguments.
    constexpr uint32_t kWrapSlots = 3;
    if (cvNativeReserveSlots(env, kWrapSlots) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    // The exception moves into a slot before the pending fields are cleared, so the collector
    // still reaches it while the wrapper is allocated. The fields have to be empty because Java
    // code is about to run. From here on a failure leaves its own exception pending in place of
    // the first one.
    CvRef<CvObject>* kept = cvNativePushRef(env, thread.pendingException);
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
    CvRef<CvObject> made = cvNativeNewObject(env, wrapper, 0, nullptr);
    if (!made)
        return CvNativeRequestCode::ExceptionPending;
    // Read back from the slot, since the allocation may have moved the object. The slots then hold
    // the wrapper, the wrapper again as receiver, and the exception as argument: the three that
    // were reserved.
    const CvRef<CvObject> exception = *kept;
    *kept = made;
    (void)cvNativePushRef(env, made);
    (void)cvNativePushRef(env, exception);
    if (cvNativeCallJava(env, constructor, 2) != CvNativeRequestCode::Returned)
        return CvNativeRequestCode::ExceptionPending;
    // This counts on the call having taken its two argument slots, which leaves the kept wrapper
    // on top. It is read from there because the constructor may have caused a collection.
    thread.pendingException = CvRef<CvObject>{env.slots[env.slotsInUse - 1]};
    thread.pendingExceptionClass = cvRefOf(wrapper);
    return CvNativeRequestCode::ExceptionPending;
}

/// The protection domain of a class, null for one without (the library's classes).
CvRef<CvObject> DomainOf(const CvClass* cls) {
    // The domain is a field of the class object, and the field's word is the reference itself. A
    // null class, a missing class object or a missing field all end as offset 0, the null
    // reference.
    CvObject* classObject = cls ? cvClassObjectOfSlot(CvTypeWord::of(cvRefOf(cls))) : nullptr;
    const uint32_t* field = classObject ? cvObjectField(*classObject, kProtectionDomainField,
                                                        kProtectionDomainDescriptor)
                                        : nullptr;
    return CvRef<CvObject>{field ? *field : 0};
}

/// The privileged action that began at `frame`, or null.
const CvPrivilegedFrame* PrivilegedRecordOf(CvFrame& frame) {
    // Only a native frame has an environment that can carry a record, so the kind must be tested
    // before the cast.
    if (cvFrameKind(frame) != CvFrameKind::Native)
        return nullptr;
    CvNativeFrame& native = cvAsNativeFrame(frame);
    const CvPrivilegedFrame* record = native.env.privilegedHead;
    // A head that names some other frame does not make this one privileged.
    return record && record->frame == &native ? record : nullptr;
}

// The state of one walk. The domains lie in consecutive native slots from firstDomainSlot on,
// domainCount of them, so nothing else may be pushed until the walk is over. stoppedAt stays null
// when the walk reaches the end of the stack without meeting a privileged action.
struct Walk {
    uint16_t firstDomainSlot;
    uint32_t domainCount = 0;
    uint32_t lastDomain = 0;
    const CvPrivilegedFrame* stoppedAt = nullptr;
};

// Pushes the domain unless it is null or the one just collected. False when no slot is left.
bool Collect(CvNativeEnv& env, Walk& walk, CvRef<CvObject> domain) {
    // Only neighbouring repeats are dropped: domains A, A, B, A are collected as A, B, A. A null
    // domain leaves lastDomain alone, so A, null, A gives a single A.
    if (!domain || domain.offset == walk.lastDomain)
        return true;
    // The depth of the stack is not known beforehand, so slots are reserved one at a time.
    if (cvNativeReserveSlots(env, 1) < 0)
        return false;
    (void)cvNativePushRef(env, domain);
    // The offset identifies the object only while objects stay where they are, so the walk must
    // not allocate Java objects between two frames.
    walk.lastDomain = domain.offset;
    walk.domainCount++;
    return true;
}

bool WalkFrames(CvNativeEnv& env, Walk& walk) {
    for (CvFrame* frame = env.thread->currentFrame; frame; frame = frame->common.caller) {
        // A privileged frame adds the domain of its charged class instead of its own, and ends the
        // walk. If A.run was started by a doPrivileged call in B, which C had called, the domains
        // of A and B are collected and C is not looked at.
        if (const CvPrivilegedFrame* record = PrivilegedRecordOf(*frame)) {
            walk.stoppedAt = record;
            return Collect(env, walk, DomainOf(record->chargedClass));
        }
        if (!Collect(env, walk, DomainOf(frame->common.method->declaringClass.get())))
            return false;
    }
    return true;
}

// The context argument of the record's frame: local i of a frame lies i words below its locals.
CvRef<CvObject> RecordedContext(const CvPrivilegedFrame* record) {
    if (!record)
        return {};
    const uint32_t* locals = record->frame->common.locals;
    return CvRef<CvObject>{*(locals - record->contextArgument)};
}

// A new AccessControlContext of the collected domains, the privileged context in the slot below
// them, or null when the walk found nothing to check.
CvNativeRequestCode ReturnContext(CvNativeEnv& env, Walk& walk, uint16_t privilegedSlot) {
    CvClass* contextClass = cvLibraryClass(kContextClass);
    CvClass* domainClass = cvLibraryClass(kDomainClass);
    if (!contextClass || !domainClass)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    const bool privileged = walk.stoppedAt != nullptr;
    // With no domains and no privileged context there is nothing to put in an object, and Java
    // gets null. A privileged stop that has a context still produces an object, even without
    // domains, so that the context is not lost.
    if (walk.domainCount == 0 && !(privileged && env.slots[privilegedSlot]))
        return cvNativeReturnRef(env, {});
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    // This slot keeps the array reachable while the context object is allocated. It stays null
    // when there are no domains, and so does the object's context field.
    CvRef<CvObject>* domains = cvNativePushRef(env, {});
    if (walk.domainCount > 0) {
        CvRef<CvObject> array =
            cvNativeNewArray(env, CvTypeWord::of(cvRefOf(domainClass)),
                             static_cast<int32_t>(walk.domainCount), 0, nullptr);
        if (!array)
            return CvNativeRequestCode::ExceptionPending;
        // The domains are copied from their slots after the allocation, so their references are
        // current even if it moved them. The order is that of the walk, innermost frame first.
        for (uint32_t i = 0; i < walk.domainCount; i++)
            cvObjectWord(*array.get(), i) = env.slots[walk.firstDomainSlot + i];
        *domains = array;
    }
    CvRef<CvObject> context = cvNativeNewObject(env, contextClass, 0, nullptr);
    if (!context)
        return CvNativeRequestCode::ExceptionPending;
    CvObject& made = *context.get();
    // These point into the object itself, so nothing may be allocated between here and the last of
    // the three writes.
    uint32_t* contextField = cvObjectField(made, kContextField, kContextDescriptor);
    uint32_t* isPrivileged = cvObjectField(made, kIsPrivilegedField, "Z");
    uint32_t* privilegedContext =
        cvObjectField(made, kPrivilegedContextField, kPrivilegedContextDescriptor);
    if (!contextField || !isPrivileged || !privilegedContext)
        return cvNativeThrow(env, CvLibraryException::InternalError);
    *contextField = domains->offset;
    *isPrivileged = privileged ? 1 : 0;
    *privilegedContext = env.slots[privilegedSlot];
    return cvNativeReturnRef(env, context);
}

}  // namespace

// Finds run() on the action, marks this frame as privileged for the length of the call, and passes
// on the result or the exception. The record lives on this function's machine stack, so the
// function has to wait for run() and cannot hand the call over to a continuation.
CV_NATIVE(Java_java_security_AccessController_doPrivileged0) {
    CvObject* action = cvNativeObjectArg(env, kActionArg);
    if (!action)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    // An action may inherit run() from a superclass: the look-up is virtual.
    const CvClass* actionClass = action->classOrElement.asClass().get();
    CvMethod* run =
        actionClass ? cvFindVirtualMethod(*actionClass, "run", "()Ljava/lang/Object;") : nullptr;
    if (!run || run->has(CvMethodAccess::Static))
        return cvNativeThrow(env, CvVmException::NoSuchMethodError);
    if (run->has(CvMethodAccess::Abstract))
        return cvNativeThrow(env, CvVmException::AbstractMethodError);
    (void)cvNativePushRef(env, cvRefOf(action));
    CvFrame* self = env.thread->currentFrame;
    // The charged class is settled before run() is entered. The context is recorded only as the
    // index of its argument word, and the former head is kept so that it can be put back.
    CvPrivilegedFrame record{&cvAsNativeFrame(*self), PrivilegedCaller(env), kContextArg,
                             env.privilegedHead};
    // A frame without a caller has no class to charge, so it is left unmarked and a walk treats it
    // like any other frame.
    const bool linked = self->common.caller != nullptr;
    if (linked)
        env.privilegedHead = &record;
    const CvNativeRequestCode answer = cvNativeCallJava(env, run, 1);
    // Unlinked before the outcome is looked at, so that it happens for a normal return and an
    // exception alike. Otherwise the environment would keep a pointer to a record that is gone
    // once this function returns.
    if (linked)
        env.privilegedHead = record.previous;
    if (answer == CvNativeRequestCode::Returned)
        return cvNativeReturnRef(env, CvRef<CvObject>{env.thread->result[0]});
    if (cvNativeIntArg(env, kExceptionActionArg) == 0)
        return CvNativeRequestCode::ExceptionPending;
    return WrapCheckedException(env);
}

CV_NATIVE(Java_java_security_AccessController_getStackAccessControlContext) {
    // The slot below the domains holds the privileged context, kept where the collector sees it.
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    // The index of the slot about to be pushed. If 4 slots are in use, the privileged context goes
    // into slot 4 and the domains start at slot 5.
    const uint16_t privilegedSlot = env.slotsInUse;
    (void)cvNativePushRef(env, {});
    Walk walk{static_cast<uint16_t>(privilegedSlot + 1)};
    if (!WalkFrames(env, walk))
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    // Filled in only now, because the walk decides which record applies. Without a record the slot
    // stays null.
    env.slots[privilegedSlot] = RecordedContext(walk.stoppedAt).offset;
    return ReturnContext(env, walk, privilegedSlot);
}

CV_NATIVE(Java_java_security_AccessController_getInheritedAccessControlContext) {
    // The value comes straight from the field of the current thread's Java object, with no stack
    // walk. A thread that has no such object yet, or no such field, answers null.
    CvObject* thread = env.thread->javaThread.get();
    const uint32_t* field =
        thread ? cvObjectField(*thread, kInheritedContextField, kPrivilegedContextDescriptor)
               : nullptr;
    return cvNativeReturnRef(env, CvRef<CvObject>{field ? *field : 0});
}
