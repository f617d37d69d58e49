#pragma once
// Creating the virtual machine from its options and running it in time slices. The plug-in's
// timer and a console host both drive it through cvRunVmSlice.

#include <cstdint>

#include "libjava/kernel/re/cvtsetup.h"
#include "libjava/kernel/re/vm_options.h"

/// What cvCreateVm answers.
enum class CvCreateResult : int32_t {
    Booted = 0,
    SetupFailed = -1,
    BootFailed = -2,
};

/// Where creation came: the set-up stage and the boot result, each absent before it ran.
struct CvVmHostState {
    bool setupRan = false;
    CvSetupStage setupStage = CvSetupStage::Up;
    bool bootRan = false;
    CvBootResult bootResult = CvBootResult::Failed;
};

/// Fills the options' gaps with the defaults (heap, stack, loader class and constructor, class
/// paths, run budget), takes its slice limits, then sets the virtual machine up and boots it with
/// the options' main class. `state` records how far it came, for cvStopVmHost.
[[nodiscard]] CvCreateResult cvCreateVm(CvVmOptions& options, CvVmHostState& state);

/// Called at the start of every slice and before every run-loop call, outside any native, where
/// the heap may be allocated from: the AWT makes the thread that wakes its event thread there.
/// Null calls nothing.
void cvSetRunLoopHook(void (*hook)());

/// One slice: run-loop calls until the switch or time limit, or until nothing can run. Answers 1
/// when a thread can run now (or wakes within the short-wait threshold), n > 1 the milliseconds
/// until the next wake-up, -1 when only suspended or untimed waiting threads remain, 0 when the
/// virtual machine has stopped or has no thread left.
int32_t cvRunVmSlice();

/// True while a slice runs, nested ones included.
bool cvInVmSlice();

/// Called at the start of every slice, before any Java runs: the window calls that natives put
/// off. Null calls nothing.
void cvSetSliceStartHook(void (*hook)());

/// The slice limits in force, after cvCreateVm took the options' values.
struct CvSliceLimits {
    int32_t switches;
    int32_t timeMillis;
    int32_t shortWaitMillis;
};
CvSliceLimits cvSliceLimits();

/// Stops the virtual machine when it booted, tears it down from the stage that set-up reached and
/// closes the files and streams that Java left open.
void cvStopVmHost(CvVmHostState& state);
