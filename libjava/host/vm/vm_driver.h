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

/// Work of the host's neighbours that runs between run-loop calls, outside any native, where the
/// heap may be allocated from: the AWT's deferred window calls at the start of each slice, and its
/// event thread's wake-up before every run-loop call. Either may be null.
struct CvSliceHooks {
    void (*atSliceStart)();
    void (*beforeRunLoop)();
};
void cvSetSliceHooks(const CvSliceHooks& hooks);

/// One slice: run-loop calls until the switch or time limit, or until nothing can run. Answers 1
/// when a thread can run now (or wakes within the short-wait threshold), n > 1 the milliseconds
/// until the next wake-up, -1 when only suspended or untimed waiting threads remain, 0 when the
/// virtual machine has stopped or has no thread left.
int32_t cvRunVmSlice();

/// Stops the virtual machine when it booted, tears it down from the stage that set-up reached and
/// closes the files and streams that Java left open.
void cvStopVmHost(CvVmHostState& state);
