#pragma once
// The status that the interpreter, the native invoker and the run loop exchange, and that the run
// loop answers to the time-slice driver.

#include <cstdint>

/// What the run loop must do next with the thread that was running.
enum class CvRunStatus : int32_t {
    /// Go on with the thread's (possibly new) current frame.
    Continue = 0,
    /// The budget is used up; the thread's slice ends.
    SliceEnd = 1,
    /// An exception is pending in the thread (its class, or its object and class).
    Exception = 2,
    /// The thread's first frame returned; it is still the current frame and must be popped.
    LastReturn = 3,
    /// The thread was queued on a monitor or otherwise stopped being runnable; leave it.
    Blocked = 4,
    /// monitorenter found the monitor owned by another thread; the thread is queued.
    MonitorWait = 5,
    /// A class constant is unresolved.
    ResolveClass = 6,
    /// A field reference is unresolved.
    ResolveField = 7,
    /// A class must be initialised first.
    InitClass = 8,
    /// The invoke instructions that the run loop does: the opcode minus kInvokeStatusBias.
    InvokeVirtual = 9,
    InvokeSpecial = 10,
    InvokeStatic = 11,
    InvokeInterface = 12,
    /// The virtual machine is to stop.
    VmStopped = 13,
    /// The current thread gave up the processor.
    ThreadSwitch = 14,
    /// A method reference is unresolved.
    ResolveMethod = 15,
    /// No thread is runnable (the run loop's answer only).
    Idle = 16,
};

/// Statuses 9 to 12 are the invoke's opcode (0xB6 to 0xB9) minus this.
inline constexpr int32_t kInvokeStatusBias = 173;

/// The largest status that the run loop acts on; anything above it stops the virtual machine.
inline constexpr CvRunStatus kLastActionStatus = CvRunStatus::ResolveMethod;
