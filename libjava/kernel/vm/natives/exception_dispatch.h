#pragma once
// Throwing the pending exception of a thread through its frames.

#include <cstdint>

struct CvThread;

/// What the thread does after a dispatch.
enum class CvDispatchResult : uint8_t {
    /// Runs its current frame, or ends when it has none.
    Continue,
    /// Waits: its thread-group call is a synchronized method whose monitor another thread owns.
    MustWait,
};

/// Throws the thread's pending exception: makes its object when only the class is pending, finds
/// the handler in the innermost bytecode frame that has one, and unwinds the frames in between,
/// releasing the monitors of synchronized methods and the JNI local frames of natives.
/// Afterwards the current frame continues at a handler (state NotStarted, the exception object its
/// only operand), or is a native that called Java and must see the exception (its request code
/// CallJavaThrew, or ExceptionPending for a continuation), or the thread has no frame left and its
/// thread-group call, if one is due, is pushed.
CvDispatchResult cvDispatchException(CvThread& thread);
