#pragma once
// The bytecode interpreter: runs the thread's current bytecode frame, and the bytecode frames it
// calls and returns to, until something needs the run loop.
//
// Everything the interpreter keeps lives in the frame and the thread between calls, so that the
// run loop can act on any status and call it again: each call starts at the current frame's
// resume pc with the operand stack that the frame records. On every exit the frame's current pc
// names the instruction that caused it and its resume pc where to go on; the operand stack pointer
// is stored in the frame and as the thread's free stack top, and the remaining budget in the
// thread.
//
// invokevirtual, invokespecial, invokestatic and invokeinterface are done here, and so are
// returns between bytecode frames; the run loop sees an invoke only when its entry must first be
// resolved or, for invokestatic, its class initialised.

#include <cstdint>

#include "libjava/kernel/vm/exec/run_status.h"

struct CvThread;

/// Interprets from the thread's current frame, which must be a bytecode frame. `budget` counts
/// the control transfers that may be taken before the slice ends (CV_RUN_SLICE_END).
[[nodiscard]] CvRunStatus cvInterpret(CvThread& thread, int32_t budget);
