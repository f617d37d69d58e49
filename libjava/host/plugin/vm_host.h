#pragma once
// The virtual machine as the plug-in runs it: made once per load from "corvel.conf", the
// browser's proxy settings and the plug-in's fixed choices, driven in slices by one browser timer
// of the current applet, and stopped and freed at shutdown.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/plugin/plugin_api.h"
#include "libjava/kernel/re/vm_options.h"

/// The browser's proxy settings, read at the first applet.
struct CvProxySettings {
    bool useProxy = false;
    std::optional<std::string> host;
    std::optional<std::string> noProxyHosts;
    /// The port's decimal text.
    std::optional<std::string> port;
};

/// Reads the configuration, builds the options and creates and boots the virtual machine. A
/// failed creation is torn down from the stage it reached, and leaves nothing for the next try.
[[nodiscard]] bool cvReadVmOptions(const CvProxySettings* proxy);
/// True from a successful cvReadVmOptions until cvShutdownVmHost.
bool cvVmHostRunning();
/// The options the virtual machine was made from; cleared at shutdown.
const CvVmOptions& cvPluginVmOptions();

/// True while the virtual machine runs but its main thread has ended by an exception. That thread
/// starts the applet manager, so no applet will ever be served: the boot has failed after all,
/// though cvReadVmOptions answered that it booted.
bool cvVmHostBootFailed();
/// Whether the boot must start the applet manager (true, as the plug-in runs). A host without the
/// AWT's natives, whose manager cannot start, says false to drive the machine all the same;
/// cvVmHostBootFailed then answers false.
void cvSetAppletManagerExpected(bool expected);

/// One slice. When the outermost slice returns, the work put off until then runs.
int32_t cvRunHostSlice();
/// What runs after the outermost slice returns: destroys and a shutdown that came inside one.
void cvSetAfterSliceWork(void (*work)());

/// One slice, a collection when memory runs low (with `checkMemory`), and the timer's period:
/// 0 while a thread can run or an event waits, the time until the first wake-up while threads
/// sleep, the idle period otherwise. Answers the slice's result, or -1 when the browser refuses
/// its services.
int32_t cvPumpVm(bool checkMemory);
/// The callback of the browser timer.
void cvVmTimerProc(NPP npp);
/// Sets the timer to period 0 when it runs slower: called after an event or a paint is queued.
void cvArmHostTimerOnce();

/// The current applet's timer drives the virtual machine: starting it on `npp` stops the one of
/// the applet that drove it before.
void cvDriveTimerFrom(NPP npp);
/// Stops `npp`'s timer when it is the one that drives, and hands the driving to the list's head.
void cvReleaseTimerOf(NPP npp);
/// The timer's period after a slice, from what the scheduler then says (cvSchedulerState's
/// values): the slice's own answer counts a wake-up that is near as runnable.
uint32_t cvTimerPeriodAfter(int32_t schedulerState, bool eventsWaiting);
/// The period the timer runs at, none when stopped; for tests.
std::optional<uint32_t> cvTimerPeriod();

/// Stops and frees the virtual machine, when there is one, and forgets the options.
void cvShutdownVmHost();

/// The idle timer's period, and where a computed wake-up starts to count as one.
inline constexpr uint32_t kIdleTimerMillis = 100;
inline constexpr uint32_t kBusyTimerMillis = 0;
