// The native invoker: runs a native frame on its thread's machine stack and serves what the native
// asks for on the virtual machine's own stack.

#include <cstring>

#include "libjava/kernel/vm/classes/class_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/natives/jni_refs.h"
#include "libjava/kernel/vm/natives/native_table.h"
#include "libjava/kernel/vm/natives/vm_context.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

using Code = CvNativeRequestCode;

CvMachineContext gVmContext;

// A native started while another of its thread waits for the Java method it called begins this
// far below the waiting native's saved stack pointer, on the usual 16-byte boundary.
constexpr ptrdiff_t kNestedNativeGapBytes = 128;
constexpr ptrdiff_t kMachineStackAlignment = 16;

Code CodeOf(const CvNativeEnv& env) {
    return env.requestCode;
}

void SetCode(CvNativeEnv& env, Code code) {
    env.requestCode = code;
}

bool ReturnsVoid(const CvMethod& method) {
    const CvClass* cls = method.declaringClass.get();
    const char* descriptor = cvSymbolText(cls->cpEntry(method.descriptorIndex));
    const char* close = descriptor ? std::strchr(descriptor, ')') : nullptr;
    return close && close[1] == 'V';
}

// Where the native of `frame` starts: below the newest native of the thread whose machine frames
// wait for a Java call, else at the top of the thread's machine stack.
uint8_t* NativeStartPoint(CvThread& thread, CvNativeFrame& frame) {
    uint8_t* base = thread.machineStackBase;
    for (CvFrame* caller = frame.common.caller; caller; caller = caller->common.caller) {
        if (cvFrameKind(*caller) != CvFrameKind::Native)
            continue;
        const CvNativeEnv& waiting = cvAsNativeFrame(*caller).env;
        if (CodeOf(waiting) != Code::CallJava || !waiting.savedContext.stackPointer)
            continue;
        ptrdiff_t room =
            static_cast<uint8_t*>(waiting.savedContext.stackPointer) - base - kNestedNativeGapBytes;
        return room > 0 ? base + room / kMachineStackAlignment * kMachineStackAlignment : base;
    }
    return base + kMachineStackBytes;
}

void StartNativeEntry(void* thread) {
    cvStartNative(*static_cast<CvThread*>(thread));
}

// The frame's address is where the Java frames of its calls begin.
uint32_t* FrameAddress(CvNativeFrame& frame) {
    return reinterpret_cast<uint32_t*>(&frame);
}

// A call moves the native's slots below the callee; they come back to the stack base, which is
// where the slot stack always lives while its native runs.
void RestoreSlots(CvThread& thread, CvNativeFrame& frame) {
    CvNativeEnv& env = frame.env;
    thread.freeStackTop = FrameAddress(frame);
    uint32_t* slots = thread.stackBase;
    auto* tags = reinterpret_cast<CvSlotTag*>(slots + env.slotCapacity);
    if (env.slots && env.slots != slots) {
        std::memmove(slots, env.slots, env.slotsInUse * sizeof(uint32_t));
        std::memmove(tags, env.slotTags, env.slotsInUse);
    }
    std::memset(tags + env.slotsInUse, static_cast<int>(CvSlotTag::Int),
                env.slotCapacity - env.slotsInUse);
    env.slots = slots;
    env.slotTags = tags;
}

void Resume(CvNativeEnv& env) {
    cvSwitchContext(gVmContext, env.savedContext);
}

// A JNI native receives handles: its reference arguments become local references of the base
// frame. False, with OutOfMemoryError pending, when the frame or a reference cannot be had.
bool OpenJniFrame(CvThread& thread, CvNativeFrame& frame) {
    CvNativeEnv& env = frame.env;
    env.jniLocalFrame = cvJniNewLocalFrame(0);
    if (!env.jniLocalFrame) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return false;
    }
    const CvFrameCommon& common = frame.common;
    for (uint32_t i = 0; i < common.method->argumentWords; i++) {
        if (common.localTags[-static_cast<ptrdiff_t>(i)] != CvSlotTag::Reference)
            continue;
        uint32_t& word = common.locals[-static_cast<ptrdiff_t>(i)];
        CvJniRef ref = cvJniNewRef(env.jniLocalFrame->firstBlock, CvRef<CvObject>{word}, false);
        if (word && !ref.offset) {
            cvRaise(thread, CvVmException::OutOfMemoryError);
            return false;
        }
        word = ref.offset;
        common.localTags[-static_cast<ptrdiff_t>(i)] = CvSlotTag::JniLocalReference;
    }
    return true;
}

void CloseJniFrames(CvNativeEnv& env) {
    cvFreeJniLocalFrames(env.jniLocalFrame);
    env.jniLocalFrame = nullptr;
}

bool BeginCall(CvThread& thread, CvNativeFrame& frame) {
    CvNativeEnv& env = frame.env;
    env = CvNativeEnv{};
    env.thread = &thread;
    env.resultTag = &thread.resultTag;
    env.result = thread.result;
    // A new frame runs its method's own function, as the table of natives binds it; a JNI-bound
    // method runs the host's bridge to its JNI function, with the environment as its JNIEnv.
    const bool jni = frame.common.method->has(CvMethodAccess::JniNative);
    if (jni) {
        frame.function = cvJniHost().callBridge;
        env.jniFunctions = cvJniHost().functions;
    } else if (!frame.function) {
        frame.function = cvNativeFunction(frame.common.method->native());
    }
    if (!frame.function) {
        cvRaise(thread, CvVmException::UnsatisfiedLinkError);
        return false;
    }
    if (jni && !OpenJniFrame(thread, frame))
        return false;
    thread.freeStackTop = FrameAddress(frame);
    return true;
}

// The outcome of an entry or of a service: switched into the native, or a status to answer.
struct Step {
    bool intoNative;
    CvRunStatus status;
};
constexpr Step kIntoNative{true, CV_RUN_CONTINUE};
constexpr Step Answer(CvRunStatus status) {
    return {false, status};
}

Step Start(CvThread& thread) {
    return cvRunNative(thread) ? kIntoNative : Answer(CV_RUN_EXCEPTION);
}

// Entered from the run loop or the interpreter, by the request code that the frame holds.
Step Enter(CvThread& thread, CvNativeFrame& frame) {
    CvNativeEnv& env = frame.env;
    switch (CodeOf(env)) {
    case Code::Returned:
        if (!BeginCall(thread, frame))
            return Answer(CV_RUN_EXCEPTION);
        return Start(thread);
    case Code::ServiceDone:
        thread.freeStackTop = FrameAddress(frame);
        Resume(env);
        return kIntoNative;
    case Code::MonitorEnter:
    case Code::MonitorEnterThen: {
        auto entered = static_cast<Code>(cvNativePop(env));
        thread.freeStackTop = FrameAddress(frame);
        if (CodeOf(env) == Code::MonitorEnterThen) {
            if (entered != Code::Returned) {
                // The continuation must own the monitor and the native's frames are gone.
                env.slotsInUse = 0;
                CloseJniFrames(env);
                cvRaise(thread, CvVmException::OutOfMemoryError);
                SetCode(env, Code::ExceptionPending);
                return Answer(CV_RUN_EXCEPTION);
            }
            SetCode(env, Code::CallJavaThen);
            return Start(thread);
        }
        SetCode(env, entered);
        Resume(env);
        return kIntoNative;
    }
    case Code::CallJavaThrew:
    case Code::CallJava:
        RestoreSlots(thread, frame);
        Resume(env);
        return kIntoNative;
    case Code::ExceptionPending: SetCode(env, Code::CallJavaThen); [[fallthrough]];
    case Code::CallJavaThen: RestoreSlots(thread, frame); return Start(thread);
    default: return Answer(CV_RUN_IDLE);
    }
}

// The top slot holds the object whose monitor is wanted; it becomes the answer word: 0 entered or
// queued, -1 when no monitor can be made.
Step ServeMonitorEnter(CvThread& thread, CvNativeEnv& env) {
    uint32_t top = env.slotsInUse - 1u;
    CvRef<CvObject> object{env.slots[top]};
    // The slot stops being a root first: the allocation's root is a private copy.
    env.slotTags[top] = CvSlotTag::Int;
    CvMonitor* monitor = cvGetMonitor(&object);
    if (!monitor) {
        env.slots[top] = static_cast<uint32_t>(Code::ExceptionPending);
        return Answer(CV_RUN_CONTINUE);
    }
    env.slots[top] = static_cast<uint32_t>(Code::Returned);
    return Answer(cvMonitorEnter(thread, *object.get()) == CvMonitorEntry::Entered
                      ? CV_RUN_CONTINUE
                      : CV_RUN_BLOCKED);
}

Step ServeCall(CvThread& thread, CvNativeEnv& env) {
    switch (cvPushFrame(thread, *env.callMethod, env.callArgumentWords)) {
    case CvPushResult::Pushed: return Answer(CV_RUN_CONTINUE);
    case CvPushResult::PushedMustWait: return Answer(CV_RUN_BLOCKED);
    default:
        thread.resultTag = CvSlotTag::None;
        env.slotsInUse = 0;
        SetCode(env, Code::ExceptionPending);
        Resume(env);
        return kIntoNative;
    }
}

Step ServeSyscall(CvThread& thread, CvNativeEnv& env) {
    auto index = static_cast<int32_t>(env.requestCode);
    CvSyscallAnswer answer = index >= 0 && index < kSyscallCount
                                 ? cvSyscallTable[index](env, env.requestArgument)
                                 : CvSyscallAnswer::Unknown;
    switch (answer) {
    case CvSyscallAnswer::Done: SetCode(env, Code::ServiceDone); return Answer(CV_RUN_CONTINUE);
    case CvSyscallAnswer::StopVm: return Answer(CV_RUN_VM_STOPPED);
    default: cvRaise(thread, CvVmException::VirtualMachineError); return Answer(CV_RUN_EXCEPTION);
    }
}

Step ServeException(CvThread& thread, CvNativeEnv& env) {
    thread.resultTag = CvSlotTag::None;
    env.slotsInUse = 0;
    if (CvObject* exception = thread.pendingException.get())
        thread.pendingExceptionClass = CvRef<CvClass>{exception->classOrElement.word};
    // A native that reports an exception but raised none has failed in a way Java cannot see.
    if (!thread.pendingExceptionClass.offset)
        cvRaise(thread, CvVmException::VirtualMachineError);
    return Answer(CV_RUN_EXCEPTION);
}

// The native switched back: it posted a request or returned.
Step Serve(CvThread& thread, CvNativeFrame& frame) {
    CvNativeEnv& env = frame.env;
    switch (CodeOf(env)) {
    case Code::MonitorEnter:
    case Code::MonitorEnterThen: return ServeMonitorEnter(thread, env);
    case Code::CallJava:
    case Code::CallJavaThen: return ServeCall(thread, env);
    case Code::StopVm: return Answer(CV_RUN_VM_STOPPED);
    case Code::Yield:
        CloseJniFrames(env);
        (void)cvPopFrame(thread);
        return Answer(CV_RUN_SLICE_END);
    case Code::MadeNotRunnable:
        CloseJniFrames(env);
        (void)cvPopFrame(thread);
        return Answer(CV_RUN_BLOCKED);
    case Code::ExceptionPending: return ServeException(thread, env);
    case Code::Returned:
        CloseJniFrames(env);
        // A void native may leave the tag of a Java call it made; the caller must get nothing.
        if (ReturnsVoid(*frame.common.method))
            thread.resultTag = CvSlotTag::None;
        return Answer(CV_RUN_LAST_RETURN);
    case Code::Aborted:
        cvRaise(thread, CvVmException::VirtualMachineError);
        return Answer(CV_RUN_EXCEPTION);
    default: return ServeSyscall(thread, env);
    }
}

// A native's window call may run a slice, and so this invoker, on the native's own stack: the
// outer invocation gets its context back when the inner one ends.
struct VmContextScope {
    CvMachineContext outer = gVmContext;
    ~VmContextScope() { gVmContext = outer; }
};

}  // namespace

CvMachineContext& cvVmContext() {
    return gVmContext;
}

CvNativeFrame& cvNativeFrameOf(CvNativeEnv& env) {
    return cvAsNativeFrame(*env.thread->currentFrame);
}

void cvPostRequest(CvNativeEnv& env, CvNativeRequestCode code) {
    SetCode(env, code);
    cvSwitchContext(env.savedContext, gVmContext);
}

CvRunStatus cvInvokeNative(CvThread& thread) {
    VmContextScope scope;
    CvNativeFrame& frame = cvAsNativeFrame(*thread.currentFrame);
    Step step = Enter(thread, frame);
    while (step.intoNative)
        step = Serve(thread, frame);
    return step.status;
}

bool cvRunNative(CvThread& thread) {
    CvNativeFrame& frame = cvAsNativeFrame(*thread.currentFrame);
    uint8_t* start = thread.machineStackBase ? NativeStartPoint(thread, frame) : nullptr;
    auto room = static_cast<size_t>(start - thread.machineStackBase);
    if (!start || room < kMachineStackReserveBytes) {
        frame.env.slotsInUse = 0;
        CloseJniFrames(frame.env);
        cvRaise(thread, CvVmException::StackOverflowError);
        SetCode(frame.env, Code::ExceptionPending);
        return false;
    }
    cvMakeContext(frame.env.savedContext, thread.machineStackBase, room, StartNativeEntry, &thread);
    Resume(frame.env);
    return true;
}

void cvStartNative(CvThread& thread) {
    CvNativeFrame& frame = cvAsNativeFrame(*thread.currentFrame);
    CvRef<CvObject> receiver;
    if (!frame.common.method->has(CvMethodAccess::Static))
        receiver.offset = frame.common.locals[0];
    SetCode(frame.env, frame.function(frame.env, receiver));
    cvLeaveContext(gVmContext);
}

uint8_t* cvCurrentStackPointer() {
    return static_cast<uint8_t*>(__builtin_frame_address(0));
}

CvNativeRequestCode cvNativeRaiseError(CvNativeEnv& env, CvJavaError error) {
    CvThread& thread = *env.thread;
    thread.pendingException = {};
    thread.pendingExceptionClass =
        cvRefOf(cvFindClassByName(*cvRomLoader(), cvJavaErrorClassName(error)));
    if (!thread.pendingExceptionClass.offset)
        cvRaise(thread, CvVmException::VirtualMachineError);
    return Code::ExceptionPending;
}
