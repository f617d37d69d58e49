#include "libjava/kernel/vm/exec/run_loop.h"

#include <cstdio>

#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/interpreter/interpreter.h"
#include "libjava/kernel/vm/interpreter/interpreter_calls.h"
#include "libjava/kernel/vm/link/jni_binding.h"
#include "libjava/kernel/vm/natives/exception_dispatch.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

bool gRunning = false;

/// Where the loop goes after acting on a status.
enum class Next : uint8_t {
    Continue,   ///< go on with the thread's current frame
    Exception,  ///< dispatch the pending exception
    Return,     ///< answer `status`
};
struct Step {
    Next next;
    CvRunStatus status = CV_RUN_SLICE_END;
};
constexpr Step kGoOn{Next::Continue};
constexpr Step kRaise{Next::Exception};

Step Answer(CvRunStatus status) {
    return {Next::Return, status};
}

Step Raise(CvThread& thread, CvVmException exception) {
    cvRaise(thread, exception);
    return kRaise;
}

CvClass& ExecutingClass(const CvFrame& frame) {
    return *frame.common.method->declaringClass.get();
}

uint16_t Operand(const CvFrame& frame) {
    const uint8_t* code = frame.common.method->bytecode().get() + frame.currentPc;
    return static_cast<uint16_t>((code[1] << 8) | code[2]);
}

uint8_t Opcode(const CvFrame& frame) {
    return frame.common.method->bytecode().get()[frame.currentPc];
}

// The result of cvPushFrame as the loop goes on.
Step AfterPush(CvPushResult result) {
    switch (result) {
    case CvPushResult::Pushed: return kGoOn;
    case CvPushResult::PushedMustWait: return Answer(CV_RUN_SLICE_END);
    default: return kRaise;
    }
}

// Calls one of the class natives with a Class object as receiver and `ints` after it. The
// calling frame waits with its pcs on the instruction, which runs again afterwards.
Step CallService(CvThread& thread, CvMethod* service, CvTypeWord receiverRecord,
                 std::initializer_list<uint32_t> ints) {
    if (!service)
        return Raise(thread, CvVmException::VirtualMachineError);
    CvObject* receiver = cvClassObject(receiverRecord, true);
    if (!receiver)
        return Raise(thread, CvVmException::OutOfMemoryError);
    const uint32_t words = 1 + static_cast<uint32_t>(ints.size());
    if (cvReserveCallArgs(thread, words) != CvStageResult::Staged)
        return Raise(thread, CvVmException::StackOverflowError);
    thread.staged.arguments[0] = cvReferenceOf(receiver);
    thread.staged.tags[0] = CvSlotTag::Reference;
    uint32_t i = 1;
    for (uint32_t value : ints) {
        thread.staged.arguments[i] = value;
        thread.staged.tags[i++] = CvSlotTag::Int;
    }
    CvFrame& frame = *thread.currentFrame;
    frame.common.state = CvFrameState::Calling;
    frame.common.pendingArgumentWords = 0;
    return AfterPush(cvPushFrame(thread, *service, words));
}

CvTypeWord RecordOf(const CvClass& cls) {
    return CvTypeWord::of(cvRefOf(&cls));
}

Step ResolveClass(CvThread& thread, CvFrame& frame) {
    CvClass& cls = ExecutingClass(frame);
    const uint16_t index = Operand(frame);
    const CvSymbolId name = cls.cpEntry(cvCpHighIndex(cls.cpEntry(index)));
    return CallService(thread, cvVmServices().linkClass, RecordOf(cls), {name, index});
}

// A member entry that an earlier resolution marked as failed raises that failure again.
Step ResolveMember(CvThread& thread, CvFrame& frame, CvMethod* service, CvVmException notFound) {
    CvClass& cls = ExecutingClass(frame);
    const uint16_t index = Operand(frame);
    switch (cls.cpEntry(index)) {
    case kCpEntryNotFound: return Raise(thread, notFound);
    case kCpEntryNotAccessible: return Raise(thread, CvVmException::IllegalAccessError);
    default: return CallService(thread, service, RecordOf(cls), {index});
    }
}

Step InitClassOf(CvThread& thread, CvClass& cls) {
    return CallService(thread, cvVmServices().initClass, RecordOf(cls), {});
}

// The class whose initialiser must run for the instruction: a field's (a resolved field entry) or
// the operand's (a class entry).
Step InitOperandClass(CvThread& thread, CvFrame& frame) {
    CvClass& cls = ExecutingClass(frame);
    const uint16_t index = Operand(frame);
    const uint32_t entry = cls.cpEntry(index);
    switch (cls.cpTag(index)) {
    case CvCpTag::ResolvedField:
        return InitClassOf(
            thread, *CvRef<CvField> { entry } -> declaringClass.get());
    case CvCpTag::Class: return InitClassOf(thread, *CvRef<CvClass>{entry}.get());
    default: return Raise(thread, CvVmException::VirtualMachineError);
    }
}

// The resolved method of an invoke, or null when it must be resolved first.
CvMethod* ResolvedMethod(const CvFrame& frame, CvCpTag resolvedTag) {
    const CvClass& cls = ExecutingClass(frame);
    const uint16_t index = Operand(frame);
    return cls.cpTag(index) == resolvedTag ? CvRef<CvMethod>{cls.cpEntry(index)}.get() : nullptr;
}

// cvPushFrame moves the caller on past the invoke itself, and only once a synchronized target's
// monitor is made: that may collect, and until then the arguments are the caller's operands.
Step PushTarget(CvThread& thread, CvMethod& target, uint32_t argumentWords) {
    return AfterPush(cvPushFrame(thread, target, argumentWords));
}

uint32_t ArgumentFromTop(const CvFrame& frame, uint32_t depth) {
    return frame.stackPointer[depth];
}

Step InvokeSpecial(CvThread& thread, CvFrame& frame) {
    CvMethod* method = ResolvedMethod(frame, CvCpTag::ResolvedMethod);
    if (!method)
        return ResolveMember(thread, frame, cvVmServices().linkMethod,
                             CvVmException::NoSuchMethodError);
    if (method->has(CvMethodAccess::Static))
        return Raise(thread, CvVmException::IncompatibleClassChangeError);
    CvMethod* target = cvSpecialTarget(thread, ExecutingClass(frame), *method);
    if (!target)
        return kRaise;
    if (!ArgumentFromTop(frame, method->argumentWords - 1u))
        return Raise(thread, CvVmException::NullPointerException);
    return PushTarget(thread, *target, method->argumentWords);
}

Step InvokeStatic(CvThread& thread, CvFrame& frame) {
    CvMethod* method = ResolvedMethod(frame, CvCpTag::ResolvedMethod);
    if (!method)
        return ResolveMember(thread, frame, cvVmServices().linkMethod,
                             CvVmException::NoSuchMethodError);
    if (!method->has(CvMethodAccess::Static))
        return Raise(thread, CvVmException::IncompatibleClassChangeError);
    CvClass& owner = *method->declaringClass.get();
    if (cvClassNeedsInit(owner, thread.javaThread))
        return InitClassOf(thread, owner);
    return PushTarget(thread, *method, method->argumentWords);
}

Step InvokeInterface(CvThread& thread, CvFrame& frame) {
    CvMethod* method = ResolvedMethod(frame, CvCpTag::ResolvedInterfaceMethod);
    if (!method)
        return ResolveMember(thread, frame, cvVmServices().linkMethod,
                             CvVmException::NoSuchMethodError);
    if (method->has(CvMethodAccess::Static) || !method->declaringClass->isInterface())
        return Raise(thread, CvVmException::IncompatibleClassChangeError);
    CvObject* receiver = cvObjectAt(ArgumentFromTop(frame, method->argumentWords - 1u));
    if (!receiver)
        return Raise(thread, CvVmException::NullPointerException);
    // An array's word 4 is its element type, not its class: arrays implement no interface that
    // declares methods, so the call cannot be made.
    if (receiver->kind() == CvBlockKind::Array)
        return Raise(thread, CvVmException::IncompatibleClassChangeError);
    CvMethod* target = cvInterfaceTarget(thread, *method, *receiver);
    if (!target)
        return kRaise;
    return PushTarget(thread, *target, method->argumentWords);
}

Step PopLastFrame(CvThread& thread) {
    switch (cvPopFrame(thread)) {
    case CvPopResult::Continue: return kGoOn;
    case CvPopResult::IllegalMonitorState: return kRaise;
    case CvPopResult::MustWait: return Answer(CV_RUN_SLICE_END);
    case CvPopResult::ThreadDone: break;
    }
    cvEndThread(thread);
    return Answer(CV_RUN_SLICE_END);
}

Step Stop() {
    std::fputs("cv_vm_stop\n", stdout);
    std::fflush(stdout);
    cv_vm_stop();
    return Answer(CV_RUN_VM_STOPPED);
}

Step ActOn(CvThread& thread, CvRunStatus status) {
    if (status > kLastActionStatus || status < CV_RUN_CONTINUE)
        return Stop();
    CvFrame& frame = *thread.currentFrame;
    switch (status) {
    case CV_RUN_CONTINUE: return kGoOn;
    case CV_RUN_SLICE_END: cvYieldThread(thread); return Answer(CV_RUN_SLICE_END);
    case CV_RUN_EXCEPTION: return kRaise;
    case CV_RUN_LAST_RETURN: return PopLastFrame(thread);
    case CV_RUN_BLOCKED: return Answer(CV_RUN_SLICE_END);
    case CV_RUN_MONITOR_WAIT:
        // Once the thread owns the monitor it resumes after the monitorenter with nothing pushed.
        frame.common.state = CvFrameState::Returned;
        frame.common.pendingArgumentWords = 1;
        thread.resultTag = CvSlotTag::None;
        return Answer(CV_RUN_SLICE_END);
    case CV_RUN_RESOLVE_CLASS: return ResolveClass(thread, frame);
    case CV_RUN_RESOLVE_FIELD:
        return ResolveMember(thread, frame, cvVmServices().linkField,
                             CvVmException::NoSuchFieldError);
    case CV_RUN_INIT_CLASS: return InitOperandClass(thread, frame);
    case CV_RUN_INVOKEVIRTUAL: {
        CvMethod* method = ResolvedMethod(frame, CvCpTag::ResolvedMethod);
        if (!method)
            return ResolveMember(thread, frame, cvVmServices().linkMethod,
                                 CvVmException::NoSuchMethodError);
        CvObject* receiver = cvObjectAt(ArgumentFromTop(frame, method->argumentWords - 1u));
        if (!receiver)
            return Raise(thread, CvVmException::NullPointerException);
        CvMethod* target = cvVirtualTarget(thread, *method, *receiver);
        return target ? PushTarget(thread, *target, method->argumentWords) : kRaise;
    }
    case CV_RUN_INVOKESPECIAL: return InvokeSpecial(thread, frame);
    case CV_RUN_INVOKESTATIC: return InvokeStatic(thread, frame);
    case CV_RUN_INVOKEINTERFACE: return InvokeInterface(thread, frame);
    case CV_RUN_VM_STOPPED: return Stop();
    case CV_RUN_THREAD_SWITCH: cvYieldThread(thread); return Answer(CV_RUN_THREAD_SWITCH);
    case CV_RUN_RESOLVE_METHOD:
        return ResolveMember(thread, frame, cvVmServices().linkMethod,
                             CvVmException::NoSuchMethodError);
    default: return Stop();
    }
}

CvRunStatus RunFrame(CvThread& thread) {
    CvFrame& frame = *thread.currentFrame;
    if (cvFrameKind(frame) == CvFrameKind::Bytecode) {
        return cvInterpret(thread, thread.budget);
    }
    if (!cvEnsureJniNativeBound(*frame.common.method)) {
        cvRaise(thread, CvVmException::UnsatisfiedLinkError);
        return CV_RUN_EXCEPTION;
    }
    // A native that yields gives the processor to the other threads at once.
    const CvRunStatus status = cvInvokeNative(thread);
    return status == CV_RUN_SLICE_END ? CV_RUN_THREAD_SWITCH : status;
}

// An exception raised in the thread while it was away, and a monitorenter that it was queued at
// and now owns: the exception comes after that instruction.
CvDispatchResult RaiseAsynchronous(CvThread& thread) {
    if (!cvTakeAsynchronousException(thread))
        return CvDispatchResult::Continue;
    CvFrame* frame = thread.currentFrame;
    if (frame && cvFrameKind(*frame) == CvFrameKind::Bytecode &&
        frame->common.state == CvFrameState::Returned &&
        Opcode(*frame) == static_cast<uint8_t>(CvOp::Monitorenter))
        frame->currentPc = frame->resumePc;
    return cvDispatchException(thread);
}

// The thread to run, with its asynchronous exception raised; threads left without frames end.
CvThread* TakeThread() {
    for (;;) {
        cvWakeTimedThreads();
        CvThread* thread = cvNextRunnableThread();
        if (!thread)
            return nullptr;
        if (RaiseAsynchronous(*thread) == CvDispatchResult::MustWait)
            continue;
        if (thread->currentFrame)
            return thread;
        cvEndThread(*thread);
    }
}

CvRunStatus RunThread(CvThread& thread) {
    for (;;) {
        Step step = ActOn(thread, RunFrame(thread));
        if (step.next == Next::Exception) {
            if (cvDispatchException(thread) == CvDispatchResult::MustWait)
                return CV_RUN_SLICE_END;
            if (!thread.currentFrame) {
                cvEndThread(thread);
                return CV_RUN_SLICE_END;
            }
            step = kGoOn;
        }
        if (step.next == Next::Return)
            return step.status;
        if (thread.budget <= 0) {
            cvYieldThread(thread);
            return CV_RUN_SLICE_END;
        }
    }
}

}  // namespace

CvRunStatus cvRunLoop(int32_t budget) {
    if (gRunning)
        return CV_RUN_SLICE_END;
    gRunning = true;
    CvRunStatus status = CV_RUN_IDLE;
    if (CvThread* thread = TakeThread()) {
        thread->budget = budget;
        status = RunThread(*thread);
    }
    gRunning = false;
    return status;
}
