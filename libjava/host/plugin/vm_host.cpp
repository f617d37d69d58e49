/*
 * Keeps one virtual machine and one browser timer in file-level state, and drives the first from
 * the second. cvReadVmOptions fills gVm from the configuration and the proxy, boots the machine
 * and connects the AWT's calls. Each timer callback then runs a slice through cvPumpVm, which
 * chooses the next period from the scheduler's state and the waiting events. The timer has one
 * owner at a time and passes to another applet's record when that owner is released. Shutdown
 * stops the timer first, then the machine, and resets gVm.
 */
#include "libjava/host/plugin/vm_host.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/plugin/applet_host_needs.h"
#include "libjava/host/plugin/applet_record.h"
#include "libjava/host/plugin/browser_calls.h"
#include "libjava/host/plugin/config_file.h"
#include "libjava/host/plugin/device_file.h"
#include "libjava/host/runtime/free_memory.h"
#include "libjava/host/vm/vm_driver.h"
#include "libjava/kernel/vm/exec/exit_status.h"
#include "libjava/kernel/vm/gc/collector.h"
#include "libjava/kernel/vm/host_calls.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

/// Where the configuration may be, first found first taken: beside the plug-in, in its "lib"
/// folder, in the device's "lib" folder.
constexpr std::string_view kConfigInInstall = "/corvel.conf";
constexpr std::string_view kConfigInInstallLib = "/lib/corvel.conf";
constexpr const char* kConfigInDeviceLib = "/lib/corvel.conf";

constexpr uint32_t kDefaultHeapBytes = 786432;
constexpr uint32_t kDefaultStackWords = 8192;
/// Configured sizes beyond these are taken as not given.
constexpr int64_t kMaxHeapKilobytes = 512 * 1024;
constexpr int64_t kMaxStackKilobytes = 1024;
constexpr int64_t kBytesPerKilobyte = 1024;
constexpr int64_t kBytesPerWord = 4;

constexpr const char* kBootClassPath = "/Program Files/Brimlark3/core.jar";
constexpr const char* kMainClass = "com.corvel.applet.XAppletManager";
constexpr int32_t kSwitchLimit = 100;
constexpr int32_t kTimeLimitMillis = 100;
constexpr std::string_view kBootModeProperty = "corvel.bootmode=applet";

/// Below this much available memory a pump collects.
constexpr uint64_t kLowMemoryBytes = 2097152;
/// cvSchedulerState's answer when a thread can run now.
constexpr int32_t kRunnable = 1;

// The options hold raw pointers into classPath, propertyTexts and, through these, properties of
// the same object. Those members must stay in place and unchanged for as long as the options are
// in use.
struct PluginVm {
    bool running = false;
    CvVmOptions options = cvEmptyVmOptions();
    CvConfigSettings settings;
    std::string classPath;
    std::vector<std::string> properties;
    std::vector<const char*> propertyTexts;
    CvVmHostState state;
};
PluginVm gVm;

// The period stays empty until StartTimer has been called for the owner, which lets SetPeriod skip
// a restart at an unchanged period.
struct DrivingTimer {
    NPP owner = nullptr;
    std::optional<uint32_t> period;
};
DrivingTimer gTimer;

// This hook and the flag below are not part of gVm, so a shutdown leaves them as their setters
// last put them.
void (*gAfterSliceWork)() = nullptr;
bool gAppletManagerExpected = true;

void ReadConfiguration(CvConfigSettings& settings) {
    CvSystemInfo info{};
    (void)cvGetSystemInfo(&info);
    // Without an install directory the first two candidates become "/corvel.conf" and
    // "/lib/corvel.conf" from the root.
    const std::string install = info.installDirectory ? info.installDirectory : "";
    for (const std::string& path :
         {install + std::string{kConfigInInstall}, install + std::string{kConfigInInstallLib},
          std::string{kConfigInDeviceLib}}) {
        if (!cvFsExists(path.c_str()))
            continue;
        // A file that cannot be read whole is ignored; a malformed one keeps what came before the
        // fault.
        if (const auto text = cvReadDeviceFile(path.c_str()))
            (void)cvParseConfig(*text, settings);
        // The first file that exists ends the search, even when it could not be read; the settings
        // then keep their defaults.
        return;
    }
}

uint32_t HeapBytes(int32_t kilobytes) {
    if (kilobytes <= 0 || kilobytes > kMaxHeapKilobytes)
        return kDefaultHeapBytes;
    // The largest accepted size, 524288 KB, gives 536870912 bytes, which still fits the unsigned
    // 32-bit result.
    return static_cast<uint32_t>(int64_t{kilobytes} * kBytesPerKilobyte);
}

uint32_t StackWords(int32_t kilobytes) {
    if (kilobytes <= 0 || kilobytes > kMaxStackKilobytes)
        return kDefaultStackWords;
    // For example, 64 KB gives 64 * 1024 / 4 = 16384 words.
    return static_cast<uint32_t>(int64_t{kilobytes} * kBytesPerKilobyte / kBytesPerWord);
}

// The sections' entries, then the proxy's, then the boot mode.
void cvBuildProperties(PluginVm& vm, const CvProxySettings* proxy) {
    for (const CvConfigEntry& entry : vm.settings.sectionEntries)
        vm.properties.push_back(cvConfigPropertyText(entry));
    if (proxy && proxy->useProxy) {
        if (proxy->port)
            vm.properties.push_back("http.proxyPort=" + *proxy->port);
        if (proxy->noProxyHosts)
            vm.properties.push_back("http.nonProxyHosts=" + *proxy->noProxyHosts);
        if (proxy->host)
            vm.properties.push_back("http.proxyHost=" + *proxy->host);
    }
    vm.properties.emplace_back(kBootModeProperty);
    // The pointers are taken only after the last property is added: a growing vector moves its
    // strings, which can change the address that c_str() gave.
    for (const std::string& property : vm.properties)
        vm.propertyTexts.push_back(property.c_str());
}

void BuildOptions(PluginVm& vm, const CvProxySettings* proxy) {
    CvVmOptions& options = vm.options;
    options.heapBytes = HeapBytes(vm.settings.heapKilobytes);
    options.stackWords = StackWords(vm.settings.stackKilobytes);
    if (vm.settings.classPath) {
        // Java reads the folders' names as it reads every text, which a name of the device's
        // code page beyond ASCII is not.
        vm.classPath = cvConfigJavaText(*vm.settings.classPath);
        options.classPath = vm.classPath.c_str();
    }
    options.mainClassName = kMainClass;
    options.bootClassPath = kBootClassPath;
    options.loaderClassName = kDefaultLoaderClass;
    options.switchLimit = kSwitchLimit;
    options.timeLimitMillis = kTimeLimitMillis;
    // This must come before the next two assignments, since filling the vectors changes both the
    // count and the address of the pointer array.
    cvBuildProperties(vm, proxy);
    options.propertyCount = static_cast<int32_t>(vm.propertyTexts.size());
    options.properties = vm.propertyTexts.data();
}

void SetPeriod(uint32_t period) {
    // An empty period equals no number, so the first call for a new owner goes on to StartTimer.
    // When the browser's services are missing the period is not recorded, and a later call tries
    // again.
    if (!gTimer.owner || gTimer.period == period)
        return;
    const TPluginExtFuncs* ext = cvBrowserExtFuncs(gTimer.owner);
    if (!ext || !ext->StartTimer)
        return;
    ext->StartTimer(gTimer.owner, period, cvVmTimerProc);
    gTimer.period = period;
}

void StopDrivingTimer() {
    if (!gTimer.owner)
        return;
    if (const TPluginExtFuncs* ext = cvBrowserExtFuncs(gTimer.owner); ext && ext->StopTimer)
        ext->StopTimer(gTimer.owner);
    gTimer = {};
}

}  // namespace

bool cvReadVmOptions(const CvProxySettings* proxy) {
    gVm = PluginVm{};
    ReadConfiguration(gVm.settings);
    BuildOptions(gVm, proxy);
    if (cvCreateVm(gVm.options, gVm.state) != CvCreateResult::Booted) {
        // What set-up and boot made goes, so that the next applet starts afresh.
        cvStopVmHost(gVm.state);
        // The reset waits until the stop is done, because the stop still works on gVm.state.
        gVm = PluginVm{};
        return false;
    }
    cvSetSliceStartHook(cvAppletAwt().runDeferredCalls);
    cvAppletAwt().initNativeEventQueue();
    gVm.running = true;
    return true;
}

bool cvVmHostRunning() {
    return gVm.running;
}

const CvVmOptions& cvPluginVmOptions() {
    return gVm.options;
}

bool cvVmHostBootFailed() {
    return gVm.running && gAppletManagerExpected && cvVmExitStatus() == kVmExitUncaughtException;
}

void cvSetAppletManagerExpected(bool expected) {
    gAppletManagerExpected = expected;
}

int32_t cvRunHostSlice() {
    const int32_t result = cvRunVmSlice();
    // A nested slice finds cvInVmSlice still true and leaves the work to the outermost one. The
    // work may shut the machine down, so callers must look at gVm and gTimer afresh afterwards.
    if (!cvInVmSlice() && gAfterSliceWork)
        gAfterSliceWork();
    return result;
}

void cvSetAfterSliceWork(void (*work)()) {
    gAfterSliceWork = work;
}

int32_t cvPumpVm(bool checkMemory) {
    const int32_t result = cvRunHostSlice();
    // The slice may have ended the machine, hence the second look at gVm.running. An available
    // size of 0, the answer when no figure can be had, also counts as low and collects.
    if (checkMemory && gVm.running && cvAvailablePhysicalBytes() < kLowMemoryBytes)
        cvGcCollect(0, 0, nullptr);
    if (!gTimer.owner)
        return result;
    if (!cvBrowserExtFuncs(gTimer.owner))
        return -1;
    // The slice counts a near wake-up as runnable; the timer need only come back by then.
    const int32_t wait = result == kRunnable && gVm.running ? cvSchedulerState() : result;
    // With a slice result of 1 and a scheduler state of 40 the timer is set to 40 ms, or to 0 when
    // an event waits. If the machine was stopped during the slice, the slice's own result is used
    // instead.
    SetPeriod(cvTimerPeriodAfter(wait, !cvAppletAwt().eventQueueIdle()));
    return result;
}

void cvVmTimerProc(NPP) {
    (void)cvPumpVm(true);
}

void cvArmHostTimerOnce() {
    // The fast period lasts only until the next pump, which computes the period again.
    SetPeriod(kBusyTimerMillis);
}

void cvDriveTimerFrom(NPP npp) {
    // Stopping clears the old period along with the owner, so StartTimer is really called for the
    // new applet. A repeated call for the same owner already at period 0 changes nothing.
    if (gTimer.owner != npp)
        StopDrivingTimer();
    gTimer.owner = npp;
    SetPeriod(kBusyTimerMillis);
}

void cvReleaseTimerOf(NPP npp) {
    if (gTimer.owner != npp)
        return;
    StopDrivingTimer();
    // The first record with both an instance and a window takes over. The released one is not
    // excluded here, so its record must be gone or cleared by now if it is not to be chosen again.
    // If none qualifies, the timer stays stopped and without an owner.
    for (const auto& record : cvApplets().records) {
        if (record->npp && record->windowAssigned) {
            cvDriveTimerFrom(record->npp);
            return;
        }
    }
}

uint32_t cvTimerPeriodAfter(int32_t schedulerState, bool eventsWaiting) {
    // A thread that sleeps is woken by the timer in time; running at period 0 meanwhile would
    // keep a core busy for nothing.
    if (schedulerState == kRunnable || eventsWaiting)
        return kBusyTimerMillis;
    // A sleep of 250 gives a period of 250, longer than the idle one; 0 and negative states fall
    // through to the idle period of 100.
    if (schedulerState > kRunnable)
        return static_cast<uint32_t>(schedulerState);
    return kIdleTimerMillis;
}

std::optional<uint32_t> cvTimerPeriod() {
    return gTimer.period;
}

void cvShutdownVmHost() {
    StopDrivingTimer();
    if (gVm.running) {
        // The AWT is told before the machine stops and closed only afterwards. gVm is reset last,
        // since the stop needs its state and the options point at its strings.
        cvAppletAwt().preShutdown();
        cvStopVmHost(gVm.state);
        cvAppletAwt().shutdown();
        cvSetSliceStartHook(nullptr);
    }
    gVm = PluginVm{};
}
