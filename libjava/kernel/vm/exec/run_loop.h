#pragma once
// The virtual machine's scheduler step: runs one green thread until its slice ends, doing for the
// interpreter and the native invoker what they leave to it: asynchronous exceptions, resolution of
// constant-pool entries and class initialisation (by calling the class natives of java/lang/Class
// as Java methods), the invokes that the interpreter sends out, exception dispatch, frame pops and
// thread end. It never blocks and never loops forever.

#include <cstdint>

#include "libjava/kernel/vm/exec/run_status.h"

/// The budget of taken branches that the time-slice driver gives each call.
inline constexpr int32_t kSliceBudget = 5000;

/// Runs the next runnable thread for at most `budget` taken branches. Answers CV_RUN_SLICE_END
/// (the slice is over; call again), CV_RUN_VM_STOPPED, CV_RUN_THREAD_SWITCH (a native yielded) or
/// CV_RUN_IDLE (nothing is runnable). A call made while another runs (from a window procedure
/// inside a native) returns CV_RUN_SLICE_END at once and runs nothing.
[[nodiscard]] CvRunStatus cvRunLoop(int32_t budget);
