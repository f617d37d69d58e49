#pragma once
// The status that the interpreter, the native invoker and the run loop exchange, and that the run
// loop answers to the time-slice driver.

#include <cstdint>

/// What the run loop must do next with the thread that was running. The values carry their own
/// prefix, so the enumeration is not scoped.
enum CvRunStatus : int32_t {
    /// Go on with the thread's (possibly new) current frame.
    CV_RUN_CONTINUE = 0,
    /// The budget is used up; the thread's slice ends.
    CV_RUN_SLICE_END = 1,
    /// An exception is pending in the thread (its class, or its object and class).
    CV_RUN_EXCEPTION = 2,
    /// The thread's first frame returned; it is still the current frame and must be popped.
    CV_RUN_LAST_RETURN = 3,
    /// The thread was queued on a monitor or otherwise stopped being runnable; leave it.
    CV_RUN_BLOCKED = 4,
    /// monitorenter found the monitor owned by another thread; the thread is queued.
    CV_RUN_MONITOR_WAIT = 5,
    /// A class constant is unresolved.
    CV_RUN_RESOLVE_CLASS = 6,
    /// A field reference is unresolved.
    CV_RUN_RESOLVE_FIELD = 7,
    /// A class must be initialised first.
    CV_RUN_INIT_CLASS = 8,
    /// The invoke instructions that the run loop does: the opcode minus kInvokeStatusBias.
    CV_RUN_INVOKEVIRTUAL = 9,
    CV_RUN_INVOKESPECIAL = 10,
    CV_RUN_INVOKESTATIC = 11,
    CV_RUN_INVOKEINTERFACE = 12,
    /// The virtual machine is to stop.
    CV_RUN_VM_STOPPED = 13,
    /// The current thread gave up the processor.
    CV_RUN_THREAD_SWITCH = 14,
    /// A method reference is unresolved.
    CV_RUN_RESOLVE_METHOD = 15,
    /// No thread is runnable (the run loop's answer only).
    CV_RUN_IDLE = 16,
};

/// Statuses 9 to 12 are the invoke's opcode (0xB6 to 0xB9) minus this.
inline constexpr int32_t kInvokeStatusBias = 173;

/// The largest status that the run loop acts on; anything above it stops the virtual machine.
inline constexpr CvRunStatus kLastActionStatus = CV_RUN_RESOLVE_METHOD;
