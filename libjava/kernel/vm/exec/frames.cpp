// Frames and method invocation: staging a call, building a callee's frame over its arguments, and
// leaving a frame.
//
// Every push is planned before anything is written: the planner lays out locals, tags or
// subroutine records, the frame record and the whole operand stack below the free stack top, and
// a plan that reaches below the stack base (less the headroom that a bytecode frame keeps) is
// refused with StackOverflowError while the caller's stack is still as it was.

#include <cstring>
#include <utility>

#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/exec/frames.h"
#include "libjava/kernel/vm/exec/thread_exit.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/link/jni_binding.h"
#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr uintptr_t kRecordAlignment = 8;
constexpr uint32_t kWordBytes = sizeof(uint32_t);
/// A native that calls Java keeps at least this many spare slots in its moved slot area.
constexpr uint32_t kNativeCallerSpareSlots = 2;
/// Slot capacities are whole multiples of this.
constexpr uint32_t kSlotCapacityStep = 4;
/// Bytes of one native slot: its word and its tag.
constexpr uint32_t kSlotBytes = kWordBytes + sizeof(CvSlotTag);

uintptr_t AlignDown(uintptr_t address) {
    return address & ~(kRecordAlignment - 1);
}

uintptr_t AddressOf(const void* pointer) {
    return reinterpret_cast<uintptr_t>(pointer);
}

template <typename T>
T* At(uintptr_t address) {
    // Addresses are planned as integers (PushPlan); this is where one becomes a pointer.
    return reinterpret_cast<T*>(address);  // NOLINT(performance-no-int-to-ptr)
}

/// Where one call's pieces go. Addresses are computed as integers, so that a plan which would
/// reach below the stack is refused before any pointer into nowhere is formed.
struct PushPlan {
    uintptr_t locals = 0;        ///< local 0's word
    uintptr_t localsBottom = 0;  ///< the lowest local word
    uintptr_t tags = 0;          ///< native callee: the tag of local 0
    uintptr_t subroutines = 0;   ///< bytecode callee: the first record
    uintptr_t frame = 0;
    uintptr_t lowest = 0;  ///< the lowest byte that the push uses
    uint32_t localCount = 0;
    uintptr_t movedSlots = 0;  ///< native caller: its new slot area
    uint32_t movedCapacity = 0;
};

uint32_t LocalCount(const CvMethod& method) {
    return method.maxLocals > kMinFrameLocals ? method.maxLocals : kMinFrameLocals;
}

bool IsNativeMethod(const CvMethod& method) {
    return method.has(CvMethodAccess::Native);
}

// A native runs its own function, or a JNI-bound one its JNI function, bound on first use.
bool HasFunction(CvMethod& method) {
    if (method.has(CvMethodAccess::JniNative))
        return cvEnsureJniNativeBound(method);
    return static_cast<bool>(method.native());
}

/// The slot area to which a native caller's slots that are not arguments move: capacity and
/// lowest address below `top`.
void PlanMovedSlots(const CvNativeEnv& env, uintptr_t top, PushPlan& plan) {
    uint32_t capacity = env.slotsInUse + kNativeCallerSpareSlots;
    capacity = (capacity + kSlotCapacityStep - 1) / kSlotCapacityStep * kSlotCapacityStep;
    plan.movedCapacity = capacity;
    plan.movedSlots = AlignDown(top - uintptr_t{capacity} * kSlotBytes);
}

/// Lays out the callee below `top` (the highest word of its arguments is just below it when the
/// arguments are copied; `locals` is given when they are overlaid).
void PlanCallee(const CvMethod& method, uintptr_t locals, PushPlan& plan) {
    plan.localCount = LocalCount(method);
    plan.locals = locals;
    plan.localsBottom = locals - uintptr_t{plan.localCount - 1} * kWordBytes;
    if (IsNativeMethod(method)) {
        plan.tags = plan.localsBottom - 1;
        const uintptr_t tagsLow = plan.tags - (plan.localCount - 1);
        plan.frame = AlignDown(tagsLow - sizeof(CvNativeFrame));
        plan.lowest = plan.frame;
    } else {
        plan.subroutines = AlignDown(plan.localsBottom -
                                     uintptr_t{method.refMapValue} * sizeof(CvSubroutineRecord));
        plan.frame = AlignDown(plan.subroutines - sizeof(CvFrame));
        plan.lowest = plan.frame - uintptr_t{method.maxStack} * kWordBytes;
    }
}

/// True when the plan leaves what the callee's kind needs above the stack base. The sums are
/// made so that none can wrap: a plan that started near the base has a small `lowest`.
bool PlanFits(const CvThread& thread, const CvMethod& method, const PushPlan& plan, uintptr_t top,
              const CvFrame* nativeCaller) {
    uintptr_t base = AddressOf(thread.stackBase);
    // A native caller's slots lie at the base until they are moved: nothing may be laid over them.
    if (nativeCaller) {
        const CvNativeEnv& env = cvAsNativeFrame(const_cast<CvFrame&>(*nativeCaller)).env;
        const uintptr_t slotsEnd = AddressOf(env.slotTags + env.slotCapacity);
        if (slotsEnd > base)
            base = slotsEnd;
    }
    const uintptr_t headroom = IsNativeMethod(method) ? 0 : kBytecodeFrameHeadroomBytes;
    // Anything that would have wrapped below zero lies above the top it was carved from.
    if (plan.lowest > top || plan.frame > top)
        return false;
    return plan.lowest >= base && plan.lowest - base >= headroom;
}

/// The tags of a method's arguments, from its descriptor: receiver first.
void DeriveArgumentTags(const CvMethod& method, CvSlotTag* tagOfLocal0) {
    const CvClass& cls = *method.declaringClass.get();
    const char* descriptor = cvSymbolText(cls.cpEntry(method.descriptorIndex));
    uint32_t local = 0;
    auto put = [&](CvSlotTag tag) { *(tagOfLocal0 - local++) = tag; };
    if (!method.has(CvMethodAccess::Static))
        put(CvSlotTag::Reference);
    if (!descriptor || *descriptor != '(')
        return;
    for (const char* at = descriptor + 1; *at && *at != ')' && local < method.argumentWords;) {
        switch (cvTypeOfDescriptorLetter(*at)) {
        case CvType::Float: put(CvSlotTag::Float); break;
        case CvType::Long:
            put(CvSlotTag::WideFirst);
            put(CvSlotTag::Long);
            break;
        case CvType::Double:
            put(CvSlotTag::WideFirst);
            put(CvSlotTag::Double);
            break;
        case CvType::Reference: put(CvSlotTag::Reference); break;
        default: put(CvSlotTag::Int); break;
        }
        at = cvSkipDescriptorType(at);
    }
}

/// The object whose monitor a synchronized call enters; null when it cannot be had (the pending
/// class is then set). Making the monitor may collect, so this runs while the caller's frame still
/// says where it stands: its arguments are scanned as its own operands.
CvObject* LockObjectWithMonitor(CvThread& thread, CvMethod& method, uint32_t argumentWords) {
    CvRef<CvObject> lock;
    if (method.has(CvMethodAccess::Static)) {
        CvObject* classObject = cvClassObject(CvTypeWord::of(method.declaringClass), true);
        if (!classObject) {
            cvRaise(thread, CvVmException::OutOfMemoryError);
            return nullptr;
        }
        lock = cvRefOf(classObject);
    } else if (thread.staged.active) {
        lock = CvRef<CvObject>{thread.staged.arguments[0]};
    } else if (cvFrameKind(*thread.currentFrame) == CvFrameKind::Bytecode) {
        lock = CvRef<CvObject>{thread.currentFrame->stackPointer[argumentWords - 1]};
    } else {
        const CvNativeEnv& env = cvAsNativeFrame(*thread.currentFrame).env;
        lock = CvRef<CvObject>{env.slots[env.slotsInUse - argumentWords]};
    }
    // A private copy: the collector updates it, and the caller's own slot by its map or tags.
    if (!cvGetMonitor(&lock)) {
        cvRaise(thread, CvVmException::OutOfMemoryError);
        return nullptr;
    }
    return lock.get();
}

/// The length of the invoke at a bytecode frame's current pc.
uint16_t InvokeLength(const CvFrame& caller) {
    const uint8_t* code = caller.common.method->bytecode().get();
    return static_cast<CvOp>(code[caller.currentPc]) == CvOp::Invokeinterface ? 5 : 3;
}

void FillStagedArguments(CvThread& thread, const CvMethod& method, const PushPlan& plan) {
    const uint32_t words = thread.staged.argumentWords;
    uint32_t* arguments = thread.staged.arguments;
    for (uint32_t low = 0, high = words; low + 1 < high; low++, high--)
        std::swap(arguments[low], arguments[high - 1]);
    if (!IsNativeMethod(method))
        return;
    // Tag of local i at tags - i: the staged tags reversed, below the locals.
    CvSlotTag* block = At<CvSlotTag>(plan.tags) - (words ? words - 1 : 0);
    if (words) {
        std::memmove(block, thread.staged.tags, words);
        for (uint32_t low = 0, high = words; low + 1 < high; low++, high--)
            std::swap(block[low], block[high - 1]);
    }
    CvSlotTag* tagOfLocal0 = At<CvSlotTag>(plan.tags);
    for (uint32_t i = words; i < plan.localCount; i++)
        *(tagOfLocal0 - i) = CvSlotTag::None;
}

}  // namespace

CvStageResult cvReserveCallArgs(CvThread& thread, uint32_t argumentWords) {
    if (thread.staged.active)
        return CvStageResult::StackOverflowError;
    const uintptr_t top = AddressOf(thread.freeStackTop);
    const uintptr_t base = AddressOf(thread.stackBase);
    const uintptr_t needed =
        (uintptr_t{argumentWords} + argumentWords / 4) * kWordBytes + kRecordAlignment;
    if (top < base || top - base < needed)
        return CvStageResult::StackOverflowError;
    const uintptr_t arguments = top - uintptr_t{argumentWords} * kWordBytes;
    const uintptr_t tags = argumentWords ? AlignDown(arguments - argumentWords) : top;
    thread.staged.arguments = At<uint32_t>(argumentWords ? arguments : top);
    thread.staged.tags = At<CvSlotTag>(tags);
    thread.staged.argumentWords = static_cast<uint16_t>(argumentWords);
    thread.staged.active = 1;
    thread.freeStackTop = At<uint32_t>(tags);
    return CvStageResult::Staged;
}

CvPushResult cvPushFrame(CvThread& thread, CvMethod& method, uint32_t argumentWords) {
    if (method.has(CvMethodAccess::Abstract)) {
        cvRaise(thread, CvVmException::AbstractMethodError);
        return CvPushResult::AbstractMethodError;
    }
    if (IsNativeMethod(method) && !HasFunction(method)) {
        cvRaise(thread, CvVmException::UnsatisfiedLinkError);
        return CvPushResult::UnsatisfiedLinkError;
    }
    thread.resultTag = CvSlotTag::None;

    // Where the arguments are, and so where the callee's locals start.
    CvFrame* caller = thread.currentFrame;
    const bool staged = thread.staged.active != 0;
    const bool bytecodeCaller = !staged && caller && cvFrameKind(*caller) == CvFrameKind::Bytecode;
    const bool nativeCaller = !staged && caller && !bytecodeCaller;
    PushPlan plan;
    uintptr_t top = AddressOf(thread.freeStackTop);
    if (staged) {
        const uint32_t words = thread.staged.argumentWords;
        const uintptr_t arguments = AddressOf(thread.staged.arguments);
        PlanCallee(method, arguments + uintptr_t{words} * kWordBytes - kWordBytes, plan);
        top = arguments + uintptr_t{words} * kWordBytes;
    } else if (bytecodeCaller) {
        const uintptr_t sp = AddressOf(caller->stackPointer);
        top = sp + uintptr_t{argumentWords} * kWordBytes;
        PlanCallee(method, top - kWordBytes, plan);
    } else if (nativeCaller) {
        PlanMovedSlots(cvAsNativeFrame(*caller).env, top, plan);
        PlanCallee(method, plan.movedSlots - kWordBytes, plan);
    } else {
        PlanCallee(method, top - kWordBytes, plan);
    }
    if (!PlanFits(thread, method, plan, top, nativeCaller ? caller : nullptr)) {
        cvRaise(thread, CvVmException::StackOverflowError);
        return CvPushResult::StackOverflowError;
    }

    CvObject* lock = nullptr;
    if (method.has(CvMethodAccess::Synchronized)) {
        lock = LockObjectWithMonitor(thread, method, argumentWords);
        if (!lock)
            return CvPushResult::OutOfMemoryError;
    }

    // Nothing is written before this point.
    auto* frame = At<CvFrame>(plan.frame);
    CvFrameCommon& common = frame->common;
    if (IsNativeMethod(method)) {
        auto* native = At<CvNativeFrame>(plan.frame);
        native->function = nullptr;  // the invoker calls the method's own function
        native->env = CvNativeEnv{};
        native->env.requestCode = CvNativeRequestCode::Returned;
        common.kind = CvFrameKind::Native;
        common.localTags = At<CvSlotTag>(plan.tags);
    } else {
        frame->currentPc = kPcNotStarted;
        frame->resumePc = 0;
        frame->stackBase = At<uint32_t>(plan.frame);
        frame->stackPointer = frame->stackBase;
        frame->stackLimit = frame->stackBase - method.maxStack;
        frame->subroutineCount = 0;
        frame->subroutines = At<CvSubroutineRecord>(plan.subroutines);
        common.kind = CvFrameKind::Bytecode;
        common.localTags = nullptr;
    }
    common.locals = At<uint32_t>(plan.locals);
    common.localCount = plan.localCount;
    common.method = &method;
    common.lockedObject = cvRefOf(lock);
    common.caller = caller;
    common.state = CvFrameState::NotStarted;
    common.pendingArgumentWords = 0;

    if (staged) {
        FillStagedArguments(thread, method, plan);
    } else if (bytecodeCaller) {
        if (IsNativeMethod(method)) {
            DeriveArgumentTags(method, common.localTags);
            for (uint32_t i = method.argumentWords; i < plan.localCount; i++)
                *(common.localTags - i) = CvSlotTag::None;
        }
        caller->stackPointer += argumentWords;
        caller->common.state = CvFrameState::Calling;
        caller->common.pendingArgumentWords = static_cast<uint16_t>(argumentWords);
        caller->resumePc = static_cast<uint16_t>(caller->currentPc + InvokeLength(*caller));
    } else if (nativeCaller) {
        cvTakeNativeCallerArgs(thread, method, *frame);
    }

    thread.currentFrame = frame;
    thread.freeStackTop = At<uint32_t>(plan.frame);
    thread.staged.active = 0;
    thread.staged.argumentWords = 0;
    thread.staged.staging = 0;
    if (lock && cvMonitorEnter(thread, *lock) == CvMonitorEntry::MustBlock)
        return CvPushResult::PushedMustWait;
    return CvPushResult::Pushed;
}

void cvTakeNativeCallerArgs(CvThread& thread, CvMethod& method, CvFrame& callee) {
    CvNativeEnv& env = cvAsNativeFrame(*callee.common.caller).env;
    PushPlan plan;
    PlanMovedSlots(env, AddressOf(thread.freeStackTop), plan);
    const uint32_t argumentWords = method.argumentWords;
    const uint32_t kept = env.slotsInUse - argumentWords;
    uint32_t* oldSlots = env.slots;
    CvSlotTag* oldTags = env.slotTags;

    // The arguments go to the callee first: the moved area may overlap where they lay.
    uint32_t* locals = callee.common.locals;
    CvSlotTag* tags = callee.common.localTags;
    for (uint32_t i = 0; i < argumentWords; i++) {
        *(locals - i) = oldSlots[kept + i];
        if (tags)
            *(tags - i) = oldTags[kept + i];
    }
    if (tags) {
        for (uint32_t i = argumentWords; i < callee.common.localCount; i++)
            *(tags - i) = CvSlotTag::None;
    }
    auto* newSlots = At<uint32_t>(plan.movedSlots);
    auto* newTags = reinterpret_cast<CvSlotTag*>(newSlots + plan.movedCapacity);
    // A native that has pushed nothing yet may have no slots at all to keep.
    if (kept > 0) {
        std::memmove(newTags, oldTags, kept);
        std::memmove(newSlots, oldSlots, size_t{kept} * kWordBytes);
    }
    env.slots = newSlots;
    env.slotTags = newTags;
    env.slotCapacity = static_cast<uint16_t>(plan.movedCapacity);
    env.slotsInUse = static_cast<uint16_t>(kept);
}

CvPopResult cvPopFrame(CvThread& thread) {
    CvFrame& frame = *thread.currentFrame;
    if (CvObject* lock = frame.common.lockedObject.get()) {
        if (!cvThreadOwnsMonitor(thread, *lock)) {
            cvRaise(thread, CvVmException::IllegalMonitorStateException);
            return CvPopResult::IllegalMonitorState;
        }
        cvMonitorExit(thread, *lock);
    }
    CvFrame* caller = frame.common.caller;
    if (caller && cvFrameKind(*caller) == CvFrameKind::Bytecode) {
        caller->common.state = CvFrameState::Returned;
        thread.currentFrame = caller;
        thread.freeStackTop = caller->stackPointer;
        return CvPopResult::Continue;
    }
    if (caller) {
        thread.currentFrame = caller;
        thread.freeStackTop = reinterpret_cast<uint32_t*>(caller);
        return CvPopResult::Continue;
    }
    CvMethod* method = frame.common.method;
    thread.freeStackTop = cvJavaStackTop(thread);
    thread.currentFrame = nullptr;
    thread.staged.active = 0;
    thread.staged.argumentWords = 0;
    thread.resultTag = CvSlotTag::None;
    if (cvNotifyThreadGroupOnExit(thread, false, *method))
        return CvPopResult::MustWait;
    return thread.currentFrame ? CvPopResult::Continue : CvPopResult::ThreadDone;
}
