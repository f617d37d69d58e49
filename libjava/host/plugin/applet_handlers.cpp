#include "libjava/host/plugin/applet_handlers.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "libjava/host/bridge/host_services.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/plugin/applet_host_needs.h"
#include "libjava/host/plugin/applet_record.h"
#include "libjava/host/plugin/browser_calls.h"
#include "libjava/host/plugin/device_file.h"
#include "libjava/host/plugin/page_text.h"
#include "libjava/host/plugin/vm_host.h"
#include "libjava/host/vm/vm_driver.h"
#include "libjava/kernel/vm/host_calls.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

constexpr const char* kKeyBindingFile = "\\Program Files\\Brimlark3\\keybind.conf";
/// What NPP_WriteReady answers: the plug-in takes any amount, and drops it.
constexpr int32_t kWriteReadyBytes = 65536;
constexpr uint16_t kPluginFuncsVersion = 0;
/// The browser's proxy switch is on when the low byte of its answer is not 0.
constexpr uint32_t kProxySwitchMask = 0xFF;
/// cvSchedulerState's answers: nothing is left to run; a thread can run now; only threads that
/// wait without a time-out (or are suspended) remain.
constexpr int32_t kNothingLeft = 0;
constexpr int32_t kRunnable = 1;
constexpr int32_t kOnlyWaiting = -1;
/// How long the stop waits between looks while only untimed waiters remain: something outside
/// the machine (a look-up's worker, say) may still wake one.
constexpr uint32_t kWaitingLookMillis = 10;

/// The diagnostics, exactly as the plug-in writes them.
constexpr const char* kNoExtension = "ERROR : Cor-vel2 plugin extention is not supported.";
constexpr const char* kStartupFailed = "Failed to startup corvel.\n";
constexpr const char* kCodeWithoutValue = "ERROR : Illegal code tag. code=null";
constexpr const char* kNoDocumentUrl = "ERROR : pInstance->documentUrl == nil.";
constexpr const char* kDestroyWithoutApplet = "ERROR : cvNPP_Destroy : applet instance is null.";
constexpr const char* kNoHandle = "ERROR : Can not alloc memory.";

/// Destroys and a shutdown that came inside a slice, done when the outermost slice returns.
struct PutOff {
    std::vector<std::unique_ptr<CvAppletInstance>> destroys;
    bool shutdown = false;
};
PutOff gPutOff;

CvAppletInstance* AppletOf(NPP npp) {
    return npp ? static_cast<CvAppletInstance*>(npp->pdata) : nullptr;
}

int32_t cvStdWrite(const char*, int32_t length) {
    return length;
}
int32_t cvStdRead(char*, int32_t) {
    return -1;
}
int32_t cvStdAvailable() {
    return -1;
}
constexpr CvHostStreamCallbacks kStreams{cvStdWrite, cvStdWrite, cvStdRead, cvStdAvailable};

CvProxySettings ReadProxySettings(NPP npp, const TPluginExtFuncs& ext) {
    CvProxySettings proxy;
    if (!ext.GetUseProxy || (ext.GetUseProxy(npp) & kProxySwitchMask) == 0)
        return proxy;
    proxy.useProxy = true;
    auto nonEmpty = [](std::optional<std::string> text) {
        return text && !text->empty() ? text : std::nullopt;
    };
    if (ext.GetProxyHost)
        proxy.host = nonEmpty(cvTakeBrowserText(ext.GetProxyHost(npp)));
    if (ext.GetNoProxyList)
        proxy.noProxyHosts = nonEmpty(cvTakeBrowserText(ext.GetNoProxyList(npp)));
    if (ext.GetHttpProxyPort) {
        if (const int32_t port = ext.GetHttpProxyPort(npp); port != 0)
            proxy.port = std::to_string(port);
    }
    return proxy;
}

// Java reads every text of the record as UTF-8.
void ToUtf8(CvAppletInstance& applet, const char* charset) {
    if (applet.code)
        applet.code = cvPageTextToUtf8(*applet.code, charset);
    if (applet.codeBase)
        applet.codeBase = cvPageTextToUtf8(*applet.codeBase, charset);
    applet.documentUrl = cvPageTextToUtf8(applet.documentUrl, charset);
    for (std::string& parameter : applet.parameters)
        parameter = cvPageTextToUtf8(parameter, charset);
}

NPError Refuse(NPP npp, const char* trace) {
    if (trace)
        cvPluginTrace(trace);
    npp->pdata = nullptr;
    return NPERR_GENERIC_ERROR;
}

// A slice answers at once while every thread sleeps. Waiting for the next wake-up, rather than
// asking again at once, keeps an applet that hangs asleep in its stop from costing the browser a
// whole core for all the time it is allowed.
void WaitForWakeUp(int32_t state, uint32_t millisLeft) {
    if (state == kRunnable || state == kNothingLeft)
        return;
    const uint32_t wait = state == kOnlyWaiting ? kWaitingLookMillis : static_cast<uint32_t>(state);
    std::this_thread::sleep_for(std::chrono::milliseconds{std::min(wait, millisLeft)});
}

// Announces the end, then runs slices until the applet reports it has ended, nothing is left to
// run, or the time is up.
void StopAndFree(std::unique_ptr<CvAppletInstance> applet) {
    cvAppletAwt().flushAppletEvents(applet->handle);
    (void)cvAppletAwt().postAppletEvent(CvAppletEventCode::Kill, applet->handle);
    const uint32_t start = cvOsGetTickCount();
    while (cvVmHostRunning() && applet->active && cvSchedulerState() != kNothingLeft) {
        const uint32_t elapsed = cvOsGetTickCount() - start;
        if (elapsed >= kAppletStopMillis)
            break;
        // The slice counts a near wake-up as runnable; the scheduler knows the real wait.
        const int32_t state = cvRunHostSlice();
        if (applet->active && cvVmHostRunning())
            WaitForWakeUp(state == kRunnable ? cvSchedulerState() : state,
                          kAppletStopMillis - elapsed);
    }
    cvFreeAppletInstance(std::move(applet));
}

void cvNPP_Shutdown() {
    cvPluginTrace("cvNPP_Shutdown\n");
    gPutOff.destroys.clear();
    cvShutdownVmHost();
    cvPluginTrace("cvNPP_Shutdown 2\n");
    cvForgetApplets();
    cvAppletAwt().freeKeyBindings();
    cvSaveBrowserFuncs(nullptr);
}

// An applet manager that will never run is a boot that failed: each instance is refused, as at
// a failed boot, and the machine goes, so that the next applet page boots it afresh. The
// instances whose destroy was put off are gone already, and there is nothing left to stop.
bool EndFailedBoot() {
    if (!cvVmHostBootFailed())
        return false;
    cvPluginTrace(kStartupFailed);
    for (const auto& record : cvApplets().records) {
        if (record->npp)
            record->npp->pdata = nullptr;
    }
    gPutOff.destroys.clear();
    cvShutdownVmHost();
    cvForgetApplets();
    return true;
}

// An applet still on the page that reports its end was given up by the applet manager, which
// could not even show it: it is refused, as an applet that failed to start.
void RefuseAbandonedApplets() {
    auto& records = cvApplets().records;
    for (size_t i = 0; i < records.size();) {
        const CvAppletInstance& applet = *records[i];
        if (!applet.windowAssigned || applet.active || !applet.npp) {
            i++;
            continue;
        }
        NPP npp = applet.npp;
        std::unique_ptr<CvAppletInstance> taken = cvTakeApplet(&applet);
        npp->pdata = nullptr;
        cvReleaseTimerOf(npp);
        cvFreeAppletInstance(std::move(taken));
    }
}

void AfterOutermostSlice() {
    if (gPutOff.shutdown) {
        gPutOff.shutdown = false;
        cvNPP_Shutdown();
        return;
    }
    if (EndFailedBoot())
        return;
    RefuseAbandonedApplets();
    while (!gPutOff.destroys.empty()) {
        std::unique_ptr<CvAppletInstance> applet = std::move(gPutOff.destroys.back());
        gPutOff.destroys.pop_back();
        StopAndFree(std::move(applet));
    }
}

void cvLoadKeyBindings() {
    if (!cvFsExists(kKeyBindingFile))
        return;
    if (const auto text = cvReadDeviceFile(kKeyBindingFile))
        cvAppletAwt().parseKeyBindings(*text);
}

NPError cvNPP_NewStream(NPP, NPMIMEType, NPStream*, uint8_t, uint16_t*) {
    return NPERR_NO_ERROR;
}
NPError cvNPP_DestroyStream(NPP, NPStream*, NPReason) {
    return NPERR_NO_ERROR;
}
void cvNPP_StreamAsFile(NPP, NPStream*, const char*) {}
int32_t cvNPP_WriteReady(NPP, NPStream*) {
    return kWriteReadyBytes;
}
int32_t cvNPP_Write(NPP, NPStream*, int32_t, int32_t length, void*) {
    return length;
}
int16_t cvNPP_HandleEvent(NPP, THostPluginEvent*) {
    return 1;
}

}  // namespace

bool cvNPP_Initialize() {
    cvPluginTrace("cvNPP_Initialize\n");
    return true;
}

void cvFillPluginFuncs(NPPluginFuncs& funcs) {
    funcs = NPPluginFuncs{};
    funcs.size = sizeof(NPPluginFuncs);
    funcs.version = kPluginFuncsVersion;
    funcs.newp = cvNPP_New;
    funcs.destroy = cvNPP_Destroy;
    funcs.setwindow = cvNPP_SetWindow;
    funcs.newstream = cvNPP_NewStream;
    funcs.destroystream = cvNPP_DestroyStream;
    funcs.asfile = cvNPP_StreamAsFile;
    funcs.writeready = cvNPP_WriteReady;
    funcs.write = cvNPP_Write;
    funcs.event = cvNPP_HandleEvent;
}

NPError cvPluginInitialize(const NPNetscapeFuncs* browser) {
    cvSaveBrowserFuncs(browser);
    cvSetAfterSliceWork(AfterOutermostSlice);
    cvLoadKeyBindings();
    cvSetHostCallbacks(&kStreams);
    return NPERR_NO_ERROR;
}

NPError cvPluginShutdown() {
    if (cvInVmSlice())
        gPutOff.shutdown = true;
    else
        cvNPP_Shutdown();
    return NPERR_NO_ERROR;
}

NPError cvNPP_New(NPMIMEType, NPP npp, uint16_t, int16_t argc, char* argn[], char* argv[],
                  NPSavedData*) {
    if (!npp)
        return NPERR_INVALID_INSTANCE_ERROR;
    const TPluginExtFuncs* ext = cvBrowserExtFuncs(npp);
    if (!ext)
        return Refuse(npp, nullptr);
    const auto* services = ext->GetHostServices
                               ? static_cast<const TJavaHostFuncs*>(ext->GetHostServices(npp))
                               : nullptr;
    if (!services)
        return Refuse(npp, kNoExtension);
    cvSetHostServices(services);
    if (!cvVmHostRunning()) {
        const CvProxySettings proxy = ReadProxySettings(npp, *ext);
        if (!cvReadVmOptions(&proxy))
            return Refuse(npp, kStartupFailed);
    }

    auto made = std::make_unique<CvAppletInstance>();
    made->npp = npp;
    if (cvReadAppletParameters(*made, argc, argn, argv) != CvAppletParamsResult::Ok)
        return Refuse(npp, kCodeWithoutValue);
    const auto document =
        ext->GetDocumentUrl ? cvTakeBrowserText(ext->GetDocumentUrl(npp)) : std::nullopt;
    if (!document)
        return Refuse(npp, kNoDocumentUrl);
    made->documentUrl = cvPercentDecode(*document);
    ToUtf8(*made, ext->GetDocumentCharset ? ext->GetDocumentCharset(npp) : nullptr);
    made->keyBinding = cvAppletAwt().findKeyBinding(made->code ? made->code->c_str() : nullptr);
    CvAppletInstance* applet = cvAddApplet(std::move(made));
    if (!applet)
        return Refuse(npp, kNoHandle);
    npp->pdata = applet;
    return NPERR_NO_ERROR;
}

NPError cvNPP_SetWindow(NPP npp, NPWindow* window) {
    CvAppletInstance* applet = AppletOf(npp);
    if (!applet || !window)
        return NPERR_GENERIC_ERROR;
    if (!cvBrowserExtFuncs(npp)) {
        cvFreeAppletInstance(cvTakeApplet(applet));
        return Refuse(npp, nullptr);
    }
    applet->width = static_cast<int32_t>(window->width);
    applet->height = static_cast<int32_t>(window->height);
    if (applet->windowAssigned) {
        (void)cvAppletAwt().postAppletEvent(CvAppletEventCode::Size, applet->handle);
        return NPERR_NO_ERROR;
    }
    applet->windowAssigned = true;
    applet->window = window->window;
    // A plug-in of its own library is handed its platform window, in which the AWT makes the
    // applet frame.
    cvNameTopWindow(*applet, window->window);
    applet->active = true;
    cvDriveTimerFrom(npp);
    (void)cvAppletAwt().postAppletEvent(CvAppletEventCode::New, applet->handle);
    return NPERR_NO_ERROR;
}

NPError cvNPP_Destroy(NPP npp, NPSavedData**) {
    CvAppletInstance* listed = AppletOf(npp);
    if (!listed) {
        cvPluginTrace(kDestroyWithoutApplet);
        return NPERR_GENERIC_ERROR;
    }
    std::unique_ptr<CvAppletInstance> applet = cvTakeApplet(listed);
    npp->pdata = nullptr;
    cvReleaseTimerOf(npp);
    if (!applet)
        return NPERR_NO_ERROR;
    if (cvInVmSlice()) {
        // The browser's instance goes when this call returns; the applet stops after the slice.
        applet->npp = nullptr;
        cvForgetTopWindow(*applet);
        gPutOff.destroys.push_back(std::move(applet));
        return NPERR_NO_ERROR;
    }
    StopAndFree(std::move(applet));
    return NPERR_NO_ERROR;
}
