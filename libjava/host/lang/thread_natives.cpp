// The natives of java/lang/Thread and of the finaliser thread's class, java/lang/Brevo, and the
// call of a thread's group when its last frame ends.

#include <cstring>

#include "libjava/host/lang/java_fields.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/host/lang/wake_time.h"
#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/type_relations.h"
#include "libjava/kernel/vm/exec/exit_status.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/thread_exit.h"
#include "libjava/kernel/vm/gc/collector.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

// Instance natives find the receiver in word 0 and their declared arguments from word 1 on, as
// stop0 does; static ones such as sleep start at word 0.
constexpr uint32_t kReceiver = 0;

/// Requests that java/lang/Thread records in "startflag" before the thread runs.
enum class StartRequest : int32_t {
    // Single bits, so that requests can pile up: an interrupt and a suspend together make 3.
    Interrupt = 1,
    Suspend = 2,
    Stop = 4,
};

constexpr const char* kThreadClass = "java/lang/Thread";
constexpr const char* kThreadGroupClass = "java/lang/ThreadGroup";
constexpr const char* kFinaliserClass = "java/lang/Brevo";
constexpr const char* kStartFlagField = "startflag";
constexpr const char* kDeadField = "dead";
constexpr const char* kGroupField = "group";
constexpr const char* kThreadGroupDescriptor = "Ljava/lang/ThreadGroup;";
constexpr const char* kThrowableDescriptor = "Ljava/lang/Throwable;";

// java/lang/Object's vtable slot of finalize()V.
constexpr uint32_t kFinalizeVtableSlot = 3;

CvObject& Receiver(CvNativeEnv& env) {
    return *cvNativeObjectArg(env, kReceiver);
}

// Answers a reference into the Java object itself, so writing through it changes the field. The
// object's class must have an int field of this name.
int32_t& StartFlags(CvObject& javaThread) {
    return *reinterpret_cast<int32_t*>(cvObjectField(javaThread, kStartFlagField, "I"));
}

bool Has(int32_t flags, StartRequest request) {
    return (flags & static_cast<int32_t>(request)) != 0;
}

// Changes one request and leaves the others: flags 1 with Suspend set become 3, and clearing
// Suspend later gives 1 again.
void Record(CvObject& javaThread, StartRequest request, bool set) {
    int32_t& flags = StartFlags(javaThread);
    flags = set ? flags | static_cast<int32_t>(request) : flags & ~static_cast<int32_t>(request);
}

// The throwable becomes the thread's pending exception and the thread is woken to raise it.
void DeliverStop(CvThread& thread, CvRef<CvObject> throwable) {
    // The class is kept beside the throwable and must change along with it. Both are in place
    // before the wake-up, so the thread finds them when it goes on.
    CvObject* object = throwable.get();
    thread.pendingExceptionClass = object ? object->classOrElement.asClass() : CvRef<CvClass>{};
    thread.pendingException = throwable;
    cvInterruptThread(thread, true);
}

// The overriding run()V of the receiver's class: the method at Thread.run's vtable index.
CvMethod* RunMethodOf(CvObject& javaThread) {
    // An override takes the vtable index of the method it overrides, so the index found in Thread
    // leads to the subclass's run in the receiver's own vtable. Null comes back when a lookup
    // fails or the index lies outside that vtable.
    CvClass* threadClass = cvLibraryClass(kThreadClass);
    CvMethod* run = threadClass ? cvFindMethod(*threadClass, "run", "()V") : nullptr;
    CvClass* cls = javaThread.classOrElement.asClass().get();
    if (!run || !cls || run->tableIndex >= cls->vtableLength)
        return nullptr;
    return cls->vtable.get()[run->tableIndex].get();
}

// Applies what was asked of the thread before it started.
void ApplyStartRequests(CvThread& thread, CvObject& javaThread) {
    const int32_t flags = StartFlags(javaThread);
    if (Has(flags, StartRequest::Interrupt))
        thread.flags.set(CvThreadFlag::Interrupted);
    if (Has(flags, StartRequest::Suspend))
        thread.flags.set(CvThreadFlag::Suspended);
    if (Has(flags, StartRequest::Stop)) {
        // stop0 left the throwable in this field while the thread had no record; it is delivered
        // now as if the stop had just been asked for.
        uint32_t* dead = cvObjectField(javaThread, kDeadField, kThrowableDescriptor);
        DeliverStop(thread, CvRef<CvObject>{dead ? *dead : 0});
    }
}

// A null descriptor matches every overload of the name.
bool Named(const CvMethod& method, const char* name, const char* descriptor) {
    return std::strcmp(cvMethodName(method), name) == 0 &&
           (!descriptor || std::strcmp(cvMethodDescriptor(method), descriptor) == 0);
}

// Tells a thread's own run from another run()V, such as that of a class that merely implements
// Runnable: the declaring class must descend from Thread.
bool IsThreadRun(const CvMethod& method) {
    CvClass* threadClass = cvLibraryClass(kThreadClass);
    return threadClass && Named(method, "run", "()V") &&
           cvIsSubclassOf(*method.declaringClass.get(), *threadClass);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The end of a thread

bool cvNotifyThreadGroupOnExit(CvThread& thread, bool exceptionEscapes, CvMethod& method) {
    // Pushes at most one call on the thread's group, so the thread lives on until that call is
    // done. An exception leaving run leads to uncaughtException, whose normal end leads to remove,
    // and the end of remove stops the chain. The result is true only if the pushed call must wait
    // for a monitor; false stands both for a call that was pushed and for none at all.
    CvClass* groupClass = cvLibraryClass(kThreadGroupClass);
    // A finaliser's end, or the group's own clean-up ending, ends nothing more.
    if (!groupClass || Named(method, "finalize", "()V") ||
        (Named(method, "remove", nullptr) && method.declaringClass.get() == groupClass))
        return false;
    // Only the main thread begins elsewhere than in Thread.run. As on other virtual machines, what
    // escapes its main decides the program's status, and another thread's end does not.
    if (exceptionEscapes && !IsThreadRun(method))
        cvSetVmExitStatus(kVmExitUncaughtException);
    CvObject* javaThread = thread.javaThread.get();
    uint32_t* groupWord =
        javaThread ? cvObjectField(*javaThread, kGroupField, kThreadGroupDescriptor) : nullptr;
    CvObject* group = groupWord ? cvObjectAt(*groupWord) : nullptr;
    // Without a Java thread object or a group there is nobody to tell. The exception is still
    // pending at this point, as nothing has been cleared yet.
    if (!group)
        return false;
    CvMethod* call = nullptr;
    uint32_t words = 2;
    if (exceptionEscapes && IsThreadRun(method)) {
        // The method is looked up in ThreadGroup but taken from the group's own vtable, so that a
        // subclass's override gets the exception.
        CvMethod* reporter = cvFindMethod(*groupClass, "uncaughtException",
                                          "(Ljava/lang/Thread;Ljava/lang/Throwable;)V");
        CvClass* cls = group->classOrElement.asClass().get();
        if (reporter && reporter->tableIndex < cls->vtableLength)
            call = cls->vtable.get()[reporter->tableIndex].get();
        words = 3;
    } else {
        // Taken on a normal end, and also when an exception leaves a method that is not
        // Thread.run: it has set the exit status above and is not handed to the group.
        call = cvFindMethod(*groupClass, "remove", "(Ljava/lang/Thread;)V");
    }
    if (!call)
        return false;
    const CvRef<CvObject> escaping = thread.pendingException;
    if (cvReserveCallArgs(thread, words) != CvStageResult::Staged)
        return false;
    // The third word is listed every time but staged only when words is 3: remove takes the group
    // and the thread, uncaughtException the exception as well.
    const uint32_t arguments[] = {cvReferenceOf(group), cvReferenceOf(javaThread), escaping.offset};
    for (uint32_t i = 0; i < words; i++) {
        thread.staged.arguments[i] = arguments[i];
        thread.staged.tags[i] = CvSlotTag::Reference;
    }
    // Cleared after the exception has been saved and staged, but before the push: left pending, it
    // would strike the very call that is meant to deal with it.
    thread.pendingException = {};
    thread.pendingExceptionClass = {};
    // A group's own synchronized uncaughtException may find its monitor owned.
    return cvPushFrame(thread, *call, words) == CvPushResult::PushedMustWait;
}

// ---------------------------------------------------------------------------------------------
// java/lang/Thread

CV_NATIVE(Java_java_lang_Thread_currentThread) {
    return cvNativeReturnRef(env, env.thread->javaThread);
}

CV_NATIVE(Java_java_lang_Thread_isAlive) {
    // A Java thread counts as alive for as long as a thread record can be found for it.
    return cvNativeReturnBoolean(env, cvThreadOfJavaThread(Receiver(env)) != nullptr);
}

CV_NATIVE(Java_java_lang_Thread_start0) {
    // The record's making may collect: the thread object is handed over in a copy of its own.
    uint32_t javaThread = receiver.offset;
    CvThread* thread = cvNewThread(1, &javaThread);
    if (!thread)
        return cvNativeThrow(env, CvVmException::OutOfMemoryError);
    // Resolved from the copy only now, since an address taken before cvNewThread might not outlast
    // a collection.
    CvObject& object = *cvObjectAt(javaThread);
    cvSetThreadPeer(object, thread);
    // Remembers the record so that setup0 can mark it later. The class must match exactly; a
    // subclass of it would not count.
    if (CvClass* finaliser = cvLibraryClass(kFinaliserClass);
        finaliser && object.classOrElement.asClass().get() == finaliser)
        cvScheduler().finaliser = thread;
    CvMethod* run = RunMethodOf(object);
    if (!run || cvReserveCallArgs(*thread, 1) != CvStageResult::Staged)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    thread->staged.arguments[0] = javaThread;
    thread->staged.tags[0] = CvSlotTag::Reference;
    const CvPushResult pushed = cvPushFrame(*thread, *run, 1);
    // PushedMustWait is a success as well: the frame of a synchronized run is there but its
    // monitor is owned. Only a plain Pushed makes the thread runnable below.
    if (pushed != CvPushResult::Pushed && pushed != CvPushResult::PushedMustWait) {
        // The failure is the new thread's; the starter sees it.
        env.thread->pendingExceptionClass = thread->pendingExceptionClass;
        // Only the class crosses over, so the starter's exception has no object. It is read before
        // cvEndThread gives the new thread up.
        env.thread->pendingException = {};
        cvEndThread(*thread);
        return CvNativeRequestCode::ExceptionPending;
    }
    if (pushed == CvPushResult::Pushed)
        cvMakeRunnable(*thread);
    ApplyStartRequests(*thread, object);
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_Thread_stop0) {
    const CvRef<CvObject> throwable{static_cast<uint32_t>(cvNativeArg(env, 1))};
    CvObject& javaThread = Receiver(env);
    CvThread* thread = cvThreadOfJavaThread(javaThread);
    // With no record there is nothing to interrupt, so the stop and its throwable are noted in the
    // Java object, where ApplyStartRequests picks them up.
    if (!thread) {
        Record(javaThread, StartRequest::Stop, true);
        if (uint32_t* dead = cvObjectField(javaThread, kDeadField, kThrowableDescriptor))
            *dead = throwable.offset;
        return CvNativeRequestCode::Returned;
    }
    // A thread that stops itself needs no wake-up: the exception is set directly and
    // ExceptionPending has it raised when the native ends. A null throwable has no class to raise,
    // hence the NullPointerException.
    if (thread == env.thread) {
        CvObject* object = throwable.get();
        if (!object)
            return cvNativeThrow(env, CvVmException::NullPointerException);
        thread->pendingException = throwable;
        thread->pendingExceptionClass = object->classOrElement.asClass();
        return CvNativeRequestCode::ExceptionPending;
    }
    DeliverStop(*thread, throwable);
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_Thread_interrupt) {
    CvObject& javaThread = Receiver(env);
    // A thread with a record is interrupted directly; otherwise the request waits in startflag,
    // where isInterrupted looks for it too.
    if (CvThread* thread = cvThreadOfJavaThread(javaThread))
        cvInterruptThread(*thread, false);
    else
        Record(javaThread, StartRequest::Interrupt, true);
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_Thread_interrupted) {
    // Passing true clears the flag along with the test, as the Java method requires. isInterrupted
    // passes false, so that asking twice gives the same answer.
    return cvNativeReturnBoolean(env, cvTestInterrupted(*env.thread, true));
}

CV_NATIVE(Java_java_lang_Thread_isInterrupted) {
    CvObject& javaThread = Receiver(env);
    if (CvThread* thread = cvThreadOfJavaThread(javaThread))
        return cvNativeReturnBoolean(env, cvTestInterrupted(*thread, false));
    return cvNativeReturnBoolean(env, Has(StartFlags(javaThread), StartRequest::Interrupt));
}

CV_NATIVE(Java_java_lang_Thread_suspend0) {
    CvObject& javaThread = Receiver(env);
    CvThread* thread = cvThreadOfJavaThread(javaThread);
    if (!thread) {
        Record(javaThread, StartRequest::Suspend, true);
        return CvNativeRequestCode::Returned;
    }
    cvSuspendThread(*thread);
    // A thread that has suspended itself must give way at once; with Returned it would run on
    // although suspended.
    return thread == env.thread ? CvNativeRequestCode::Yield : CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_Thread_resume0) {
    CvObject& javaThread = Receiver(env);
    // Without a record, resuming just takes the noted request back: startflag 3 becomes 1, and the
    // interrupt stays.
    if (CvThread* thread = cvThreadOfJavaThread(javaThread))
        cvResumeThread(*thread);
    else
        Record(javaThread, StartRequest::Suspend, false);
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_Thread_yield) {
    return CvNativeRequestCode::Yield;
}

// Arguments: milliseconds (two words), nanoseconds. An interrupt that is pending already is
// raised at once, as for Object.wait.
CV_NATIVE(Java_java_lang_Thread_sleep) {
    // The long fills words 0 and 1, so the nanoseconds are word 2. The time is checked before the
    // interrupt, so a bad one throws IllegalArgumentException and leaves a pending interrupt in
    // place.
    CvWakeTime wake;
    if (!cvWakeTimeOf(cvNativeLongArg(env, 0), cvNativeIntArg(env, 2), wake))
        return cvNativeThrow(env, CvLibraryException::IllegalArgumentException);
    if (cvTestInterrupted(*env.thread, true))
        return cvNativeThrow(env, CvVmException::InterruptedException);
    cvSleepThread(*env.thread, wake.high, wake.low);
    // Tells the caller that this thread cannot go on now, since cvSleepThread has just put it to
    // sleep.
    return CvNativeRequestCode::MadeNotRunnable;
}

CV_NATIVE(Java_java_lang_Thread_countStackFrames) {
    CvThread* thread = cvThreadOfJavaThread(Receiver(env));
    // A thread without a record has no frames and answers 0. Any other must be suspended, so that
    // its chain of callers stands still while it is counted.
    if (!thread)
        return cvNativeReturnInt(env, 0);
    if (!thread->has(CvThreadFlag::Suspended))
        return cvNativeThrow(env, CvLibraryException::IllegalThreadStateException);
    int32_t count = 0;
    for (CvFrame* frame = thread->currentFrame; frame; frame = frame->common.caller)
        count++;
    return cvNativeReturnInt(env, count);
}

// ---------------------------------------------------------------------------------------------
// java/lang/Brevo, the finaliser thread

CV_NATIVE(Java_java_lang_Brevo_setup0) {
    // Has an effect only once start0 has noted the finaliser's record; until then there is nothing
    // to mark.
    if (CvThread* finaliser = cvScheduler().finaliser)
        finaliser->flags.set(CvThreadFlag::System);
    return CvNativeRequestCode::Returned;
}

CV_NATIVE(Java_java_lang_Brevo_get_1reclaimed0) {
    // Each call takes one object off the list; null tells the finaliser thread that none is
    // waiting.
    CvObject* object = cvReclaimedList();
    if (!object)
        return cvNativeReturnRef(env, {});
    cvUnlinkReclaimed(object);
    // Handed over: the object leaves the queue's states for good.
    object->header = (object->header & ~static_cast<uint32_t>(CvHeaderBit::AwaitingFinalization)) |
                     static_cast<uint32_t>(CvHeaderBit::HandedOutForFinalization);
    return cvNativeReturnObject(env, object);
}

CV_NATIVE(Java_java_lang_Brevo_invoke_1finalize0) {
    CvObject* object = cvNativeObjectArg(env, 0);
    if (!object)
        return cvNativeThrow(env, CvVmException::NullPointerException);
    CvClass* cls = object->classOrElement.asClass().get();
    // Slot 3 exists only in a vtable of four or more entries; with fewer there is nothing to call,
    // which is no error.
    if (!cls || cls->vtableLength <= kFinalizeVtableSlot)
        return CvNativeRequestCode::Returned;
    // Picked by slot from the object's own class, so an override of finalize runs in place of
    // Object's version.
    CvMethod* finalize = cls->vtable.get()[kFinalizeVtableSlot].get();
    if (cvNativeReserveSlots(env, 1) < 0)
        return cvNativeThrow(env, CvVmException::StackOverflowError);
    (void)cvNativePushRef(env, cvRefOf(object));
    return cvNativeCallJava(env, finalize, 1);
}
