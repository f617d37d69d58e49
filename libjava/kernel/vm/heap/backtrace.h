#pragma once
// The stack trace that a Throwable keeps: one String a frame, innermost first, made when the
// exception is thrown and read by printStackTrace.

#include "libjava/kernel/vm/classes/class_model.h"

struct CvThread;

/// The pending exception class by which the Throwable natives ask for a trace of their caller.
inline constexpr const char* kBackTraceCallClassName = "jp/co/ombrel/lang/BackTraceCall";
/// Slot of "backtrace" in java/lang/Throwable: a String[].
inline constexpr uint32_t kThrowableBacktraceSlot = 0;

/// Fills the "backtrace" of the object that `thread` is throwing, unless it has one: a String
/// "class.name descriptor:pc 00012" (or ":native") for each frame from the current one outwards.
/// For a BackTraceCall request the two innermost frames and the Throwable constructors under them
/// are left out. Done, or OutOfMemoryError, leaving no String without its chars in the array.
[[nodiscard]] CvJavaError cvFillBacktrace(CvThread& thread);
