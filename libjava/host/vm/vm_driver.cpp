/*
 * Creates the virtual machine, runs it in bounded slices and takes it down again. Creation fills
 * in missing options, sets the limits that later slices read, and notes in the host state which
 * stages were entered, so that stopping undoes only those. A slice asks the scheduler whether
 * anything can run and then enters the run loop repeatedly until a limit is reached or the loop
 * goes idle. The limits, the slice depth and the two hooks are globals shared by all these calls.
 */
#include "libjava/host/vm/vm_driver.h"

#include "libjava/host/jni/jni_host.h"
#include "libjava/kernel/vm/exec/run_loop.h"
#include "libjava/kernel/vm/gc/collector.h"
#include "libjava/kernel/vm/host_calls.h"
#include "libjava/kernel/vm/memory/allocation_failure.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

/// The built-in slice limits, in force where the options give none.
constexpr int32_t kDefaultSwitchLimit = 5;
constexpr int32_t kDefaultTimeLimitMillis = 300;
/// A wake-up nearer than this is reported as runnable rather than waited for.
constexpr int32_t kShortWaitMillis = 60;

/// cvSchedulerState's answers.
constexpr int32_t kNothingLeft = 0;
constexpr int32_t kOnlyWaiting = -1;
// A larger answer is the time in milliseconds until the next wake-up.
constexpr int32_t kRunnable = 1;

struct SliceLimits {
    int32_t runBudget = kSliceBudget;
    int32_t switches = kDefaultSwitchLimit;
    int32_t timeMillis = kDefaultTimeLimitMillis;
    int32_t shortWaitMillis = kShortWaitMillis;
};
SliceLimits gLimits;
// A count rather than a flag, so that the end of a nested slice does not hide the outer one.
int32_t gSliceDepth = 0;
void (*gSliceStartHook)() = nullptr;
void (*gRunLoopHook)() = nullptr;

/// Counts a slice in progress for as long as it lives.
struct SliceScope {
    SliceScope() { gSliceDepth++; }
    ~SliceScope() { gSliceDepth--; }
    SliceScope(const SliceScope&) = delete;
    SliceScope& operator=(const SliceScope&) = delete;
};

void BeforeRunLoop() {
    if (gRunLoopHook)
        gRunLoopHook();
}

void FillDefaults(CvVmOptions& options) {
    // A size below the minimum is replaced by the default, not raised to the minimum.
    if (options.heapBytes < kMinHeapBytes)
        options.heapBytes = kDefaultHeapBytes;
    if (options.stackWords < kMinStackWords)
        options.stackWords = kDefaultStackWords;
    if (!options.loaderClassName)
        options.loaderClassName = kDefaultLoaderClass;
    if (!options.loaderConstructor)
        options.loaderConstructor = kDefaultLoaderConstructor;
    if (!options.classPath)
        options.classPath = "";
    if (!options.bootClassPath)
        options.bootClassPath = "";
    // Set unconditionally, so a budget given by the caller has no effect.
    options.runBudget = kSliceBudget;
}

// With the default limit of 60, a wake-up 40 ms away is reported as 1 and one 200 ms away as 200.
int32_t AfterSlice(int32_t state) {
    return state < gLimits.shortWaitMillis ? kRunnable : state;
}

}  // namespace

CvCreateResult cvCreateVm(CvVmOptions& options, CvVmHostState& state) {
    FillDefaults(options);
    // Starting from the built-in values keeps limits of an earlier machine from carrying over.
    // Zero or negative options leave them in force.
    gLimits = SliceLimits{};
    gLimits.runBudget = options.runBudget;
    if (options.switchLimit > 0)
        gLimits.switches = options.switchLimit;
    if (options.timeLimitMillis > 0)
        gLimits.timeMillis = options.timeLimitMillis;
    if (options.shortWaitMillis > 0)
        gLimits.shortWaitMillis = options.shortWaitMillis;
    cvClearReclaimedList();
    cvInstallJni();
    cvArmAllocationFailure();
    state = CvVmHostState{};
    state.setupStage = cvSetupVm(options);
    // Noted even when setup failed part of the way, because teardown is given the stage that was
    // reached.
    state.setupRan = true;
    if (state.setupStage != CvSetupStage::Up)
        return CvCreateResult::SetupFailed;
    state.bootResult = cvBootVm(options, options.mainClassName);
    // Likewise set for a failed boot, so that cvStopVm still runs for it.
    state.bootRan = true;
    return state.bootResult == CvBootResult::Booted ? CvCreateResult::Booted
                                                    : CvCreateResult::BootFailed;
}

bool cvInVmSlice() {
    return gSliceDepth > 0;
}

void cvSetSliceStartHook(void (*hook)()) {
    gSliceStartHook = hook;
}

void cvSetRunLoopHook(void (*hook)()) {
    gRunLoopHook = hook;
}

CvSliceLimits cvSliceLimits() {
    return {gLimits.switches, gLimits.timeMillis, gLimits.shortWaitMillis};
}

int32_t cvRunVmSlice() {
    SliceScope scope;
    if (gSliceStartHook)
        gSliceStartHook();
    int32_t switches = 0;
    // Taken after the start hook, so the hook's own time does not count against the slice.
    const uint32_t start = cvOsGetSliceTickCount();
    BeforeRunLoop();
    int32_t state = cvSchedulerState();
    // Both values lie below the short-wait limit, so they are returned before AfterSlice could
    // turn them into runnable.
    if (state == kNothingLeft || state == kOnlyWaiting)
        return state;
    if (state != kRunnable)
        return AfterSlice(state);
    int32_t result = kRunnable;
    for (;;) {
        BeforeRunLoop();
        switch (cvRunLoop(gLimits.runBudget)) {
        case CV_RUN_SLICE_END: break;
        case CV_RUN_THREAD_SWITCH: switches++; break;
        case CV_RUN_IDLE: return AfterSlice(cvSchedulerState());
        default: result = kNothingLeft; break;
        }
        // The unsigned difference stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10
        // is 32.
        const auto elapsed = static_cast<int32_t>(cvOsGetSliceTickCount() - start);
        // Checked only between run-loop calls, so a slice can exceed its time by up to one run
        // budget.
        if (switches >= gLimits.switches || elapsed >= gLimits.timeMillis)
            return result;
    }
}

void cvStopVmHost(CvVmHostState& state) {
    (void)cvDisarmAllocationFailure();
    // The reverse of creation: the running machine is stopped before what setup built is torn
    // down.
    if (state.bootRan)
        cvStopVm();
    if (state.setupRan)
        (void)cvTeardownVm(state.setupStage);
    // Files and zlib streams that the program left open, whose finalisers do not run at exit.
    cvHandleReleaseAll();
    // With both flags cleared, a second call skips the stop and the teardown.
    state = CvVmHostState{};
}
