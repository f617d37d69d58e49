#pragma once
// Frames and method invocation.
//
// Every Java thread keeps its call stack as a chain of frames on its Java stack (threads/thread.h),
// which grows towards lower addresses. One call lays out, from high to low addresses: the caller's
// operand stack, whose topmost words are the arguments; the callee's further locals, so that the
// arguments are its first locals without a copy; for a native callee its local tags, one byte
// each, padded to 8 bytes; for a bytecode callee its subroutine records; the frame record; for a
// bytecode callee its operand stack. The thread's free stack top moves below what was pushed.
//
// Frames hold native pointers (the Java stack is native memory, and frames are twice the size that
// the configured stack words were chosen for: cvJavaStackBytes). Words in locals and on operand
// stacks are Java words: references in them are CvRef offsets. A long or double takes two slots
// and is one native little-endian 64-bit value at the lower address, so the slot with the lower
// index (local n, or the deeper stack slot) holds the high word.
//
// The interpreter, the run loop, the native invoker, exception dispatch and the collector all
// read these records; cvPushFrame and cvPopFrame are the only ways in and out of a call, which the
// interpreter inlines for speed with the same behaviour.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/slot_tag.h"

struct CvThread;

/// Which record a frame is.
enum class CvFrameKind : uint8_t {
    Bytecode = 1,
    Native = 2,
};

/// Where a frame is in its call.
enum class CvFrameState : uint8_t {
    NotStarted = 0,
    Running = 1,
    /// A call is in progress: a callee frame lies above this one.
    Calling = 2,
    /// The callee returned; its result waits in the thread to be pushed on this frame's stack.
    Returned = 3,
    /// While an exception object is made: the frame continues at a handler (its resume pc), so
    /// only its locals are live.
    EnteringHandler = 4,
    /// While an exception object is made: the frame is left without a handler; nothing is live.
    Leaving = 5,
};

/// The current pc of a bytecode frame before its first instruction.
inline constexpr uint16_t kPcNotStarted = 0xFFFF;
/// Every frame has at least this many local slots.
inline constexpr uint32_t kMinFrameLocals = 4;
/// A bytecode frame, its whole operand stack included, must end at least this many bytes above
/// the Java stack's base.
inline constexpr uint32_t kBytecodeFrameHeadroomBytes = 256;

/// A record of an open subroutine: the return address of a recording jsr (opcodes 0xD7, 0xD8).
struct CvSubroutineRecord {
    uint16_t returnPc;
    uint16_t jsrPc;
    uint32_t zero;  ///< always 0
};
static_assert(sizeof(CvSubroutineRecord) == 8);

/// The fields that both frame kinds share, from locals to caller.
struct CvFrameCommon {
    /// Local i lies i words below this address.
    uint32_t* locals;
    /// Native frames: the tag of local i lies i bytes below this address. Null for bytecode.
    CvSlotTag* localTags;
    /// max(kMinFrameLocals, the method's max locals).
    uint32_t localCount;
    CvFrameKind kind;
    CvFrameState state;
    /// The argument words of the call in progress (state Calling).
    uint16_t pendingArgumentWords;
    CvMethod* method;
    /// The object whose monitor a synchronized method entered, else null; a collector root.
    CvRef<CvObject> lockedObject;
    /// The frame of the caller; null for the thread's first frame.
    struct CvFrame* caller;
};

/// The frame of a bytecode method, on its thread's Java stack from cvPushFrame until cvPopFrame or
/// unwinding removes it. Its operand stack lies below it, from `stackBase` (the frame's own
/// address) down to `stackLimit`; its subroutine records lie above it.
struct CvFrame {
    /// The instruction being executed, or the one that made the interpreter leave;
    /// kPcNotStarted before the first.
    uint16_t currentPc;
    /// Where interpretation continues: the current pc when the instruction must run again after
    /// the run loop did work for it, else the next instruction.
    uint16_t resumePc;
    CvFrameCommon common;
    /// The topmost operand's slot; equal to stackBase when the stack is empty.
    uint32_t* stackPointer;
    /// stackBase minus the method's max stack words.
    uint32_t* stackLimit;
    /// The frame's own address.
    uint32_t* stackBase;
    uint16_t subroutineCount;
    /// Room for the method's reference-map value (its largest subroutine depth) records.
    CvSubroutineRecord* subroutines;

    CvFrameKind kind() const { return common.kind; }
};

/// The frame of a native method, on its thread's Java stack like a bytecode frame; the native's
/// machine frames are on the thread's machine stack meanwhile.
struct CvNativeFrame {
    /// The function that runs: the method's, or the continuation of cvNativeCallJavaThen or
    /// cvNativeMonitorEnterThen.
    CvNativeFunction function;
    CvFrameCommon common;
    /// Cleared when the frame is pushed.
    CvNativeEnv env;
};

/// Every frame record starts with 8 bytes (the two pcs, or the function) and then the common
/// fields at the same place, so that a frame's kind can be read before its type is known.
static_assert(offsetof(CvFrame, common) == offsetof(CvNativeFrame, common));
/// The kind of any frame.
inline CvFrameKind cvFrameKind(const CvFrame& frame) {
    return frame.common.kind;
}
/// A frame of kind Native as its own record.
inline CvNativeFrame& cvAsNativeFrame(CvFrame& frame) {
    return reinterpret_cast<CvNativeFrame&>(frame);
}

/// What cvPushFrame did. On every result but Pushed and PushedMustWait the pending exception class
/// is set in the thread and nothing was pushed: the arguments stay on the caller's stack.
enum class CvPushResult : int32_t {
    Pushed = 0,
    /// Pushed, but the thread is queued on the synchronized method's monitor and must wait.
    PushedMustWait = 1,
    OutOfMemoryError = 3,
    StackOverflowError = 5,
    AbstractMethodError = 8,
    UnsatisfiedLinkError = 9,
};

/// What cvReserveCallArgs did.
enum class CvStageResult : int32_t {
    Staged = 0,
    /// A call is already staged, or its words would not fit above the stack base.
    StackOverflowError = 5,
};

/// What cvPopFrame did.
enum class CvPopResult : int32_t {
    /// The caller, or the thread-group call that was pushed, continues.
    Continue = 0,
    /// IllegalMonitorStateException is pending: a synchronized method does not own its monitor.
    IllegalMonitorState = 1,
    /// The thread has nothing more to run.
    ThreadDone = 2,
    /// The thread-group call that was pushed waits for its monitor: the thread is queued on it.
    MustWait = 3,
};

/// Stages a call made by virtual-machine code (the run loop, boot, natives, the event queue,
/// thread end, finalisers): carves `argumentWords` words below the free stack top and their tags
/// below them. The caller writes argument i into word i (the receiver at the lowest address) and
/// its tag into byte i, then calls cvPushFrame.
[[nodiscard]] CvStageResult cvReserveCallArgs(CvThread& thread, uint32_t argumentWords);

/// Builds `method`'s frame over its arguments (the staged call, the caller's operand stack or a
/// running native's slots), makes it the current frame and enters the monitor of a synchronized
/// method. Locals, records, frame and the whole operand stack are checked against the stack base
/// before anything is written.
[[nodiscard]] CvPushResult cvPushFrame(CvThread& thread, CvMethod& method, uint32_t argumentWords);

/// For a call made by a running native: moves the native's slots that are not arguments to a
/// fresh slot area below the free stack top and copies the arguments into the callee's locals
/// (and tags, for a native callee). Used by cvPushFrame.
void cvTakeNativeCallerArgs(CvThread& thread, CvMethod& method, CvFrame& callee);

/// Leaves the current frame: releases a synchronized method's monitor and hands control to the
/// caller, or, for the thread's first frame, pushes its thread-group call when one is due.
[[nodiscard]] CvPopResult cvPopFrame(CvThread& thread);
