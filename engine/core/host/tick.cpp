// The engine's heartbeat.
#include <algorithm>

#include "core/browser.h"
#include "core/frames/first_screen.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/frame_iter.h"
#include "core/frames/frame_stop.h"
#include "core/host/entry_points.h"
#include "core/loading/frame_load.h"
#include "core/loading/network.h"
#include "core/loading/secure_questions.h"
#include "core/plugin/plugin_host.h"

namespace {

// Cancels the loads of the whole frame tree, and tells the host first if a page is shown. The flag
// is tested before it is set, so later ticks over the limit post no second error while CancelLoads
// stays set. A load from a history move, or one already aborted, is cancelled without a message.
void StopOversizedPage(TBrowser& engine, TWindow& window) {
    TFrame& top = *window.topFrame;
    const ResourceFlags quiet = kHistoryMoveFlags | ResourceFlag::Aborted;
    if (top.shown && !top.flags.has(FrameFlag::CancelLoads) &&
        !TResourceHandle_GetFlags(*top.shown).hasAny(quiet))
        TBrowser_PostDocumentError(engine, window, DocumentError::PageTooLarge);
    TFrameTree_SetFlags(top, FrameFlag::CancelLoads);
}

void TrackProgress(TBrowser& engine, TWindow& window) {
    // With no active loads the last progress value stays as it is.
    if (window.activeLoads == 0)
        return;
    const TLoadState state = TWindow_GetLoadState(window);
    window.progress = state.percent;
    // A limit of zero or less means no limit. Bytes of loads with known and unknown totals count
    // together: with a limit of 1000, 600 + 400 passes and 600 + 401 stops the page.
    if (window.sizeLimit > 0 && window.dataLoads > 0 &&
        state.known.received + state.unknown.received > window.sizeLimit)
        StopOversizedPage(engine, window);
}

Millis TickWindows(TBrowser& engine, TWindowClass& windowClass) {
    Millis wait = kTickIdle;
    for (TWindow* window = windowClass.windows; window; window = TWindowClass_Next(*window))
        wait = std::min(wait, TWindow_Tick(engine, window));
    return wait;
}

// Runs one frame's timers and paints what they changed, without touching the network.
Millis AnimateFrame(TFrame& frame) {
    // Read before the document runs, since its timers may change the answer that
    // TFrame_EndFirstScreenTick needs.
    const bool awaited = TFrame_AwaitsFirstScreen(frame);
    const bool wasInTick = frame.flags.has(FrameFlag::InTick);
    frame.flags.set(FrameFlag::InTick);
    const Millis wait = TDocument_Tick(frame.document, DocumentPass::Timers);
    // Restores the earlier value rather than clearing the flag, so a nested call does not end the
    // outer call's tick.
    frame.flags.set(FrameFlag::InTick, wasInTick);
    if (frame.flags.has(FrameFlag::RepaintPending))
        TFrame_GfxUpdateWindow(frame);
    // A nested call returns the plain wait; the outermost one closes the first-screen step.
    return wasInTick ? wait : TFrame_EndFirstScreenTick(frame, awaited, wait);
}

Millis UnlessMessageWaits(const TBrowser& engine, Millis wait) {
    return TBrowser_GetHostMsgCount(engine) > 0 ? kTickNow : wait;
}

}  // namespace

// Polls the network first, so that the windows ticked next see what has arrived, and answers with
// the shortest wait that any part asks for.
Millis TBrowser_Tick(TBrowser& engine) {
    const TickScope inTick{engine};
    int32_t networkLoads = 0;
    Millis wait = TBrowser_GetNetworkWait(engine, &networkLoads);
    // Taken after the poll and before the windows run. If 3 loads were active here and 4 are
    // afterwards, the new one needs another tick at once.
    const int32_t polledLoads = engine.resources.active.count;
    wait = std::min(wait, TickWindows(engine, engine.browserWindows));
    wait = std::min(wait, TickWindows(engine, engine.scriptWindows));
    wait = std::min(wait, TDownloadTable_Tick(engine.downloads));
    wait = std::min(wait, TPluginHost_RunTimers(TBrowser_GetPluginHost(engine)));
    // A load that a document has just opened has yet to be polled.
    if (engine.resources.active.count > polledLoads)
        wait = kTickNow;

    wait = UnlessMessageWaits(engine, wait);
    // This floor comes last so that it also holds back a request for an immediate tick. With a
    // setting of 20, a wait of 5 becomes 20 and a wait of 50 stays.
    if (networkLoads > 0)
        wait = std::max(wait, engine.settings.get(Setting::MinTickDelayWhileLoading));
    return wait;
}

// The lighter tick: documents of the browser windows alone, with no network poll, downloads or
// script windows.
Millis TBrowser_TickDocuments(TBrowser& engine) {
    if (!engine.browserWindows.windows)
        return kTickIdle;
    const TickScope inTick{engine};
    Millis wait = kTickIdle;
    for (TWindow* window = engine.browserWindows.windows; window;
         window = TWindowClass_Next(*window)) {
        for (TFrame& frame : FrameTree{*window->topFrame})
            wait = std::min(wait, AnimateFrame(frame));
    }
    return UnlessMessageWaits(engine, wait);
}

// Polls as well as measures: resources and connections move forward here, and the nearest TLS
// timeout can shorten the wait.
Millis TBrowser_GetNetworkWait(TBrowser& engine, int32_t* networkLoads) {
    const Millis wait = TResourceManager_Poll(engine.resources, networkLoads);
    return std::min({wait, THttpConnTable_Poll(engine.network->http.context.connections),
                     TSslContext_GetNextTimeout(TBrowser_GetSslContext(engine))});
}

Millis TWindow_Tick(TBrowser& engine, TWindow* window) {
    if (!window)
        return kTickIdle;
    const TickScope inTick{engine};
    // Comes before the frames, so that a page found too large has CancelLoads set when its frames
    // tick in this same pass.
    TrackProgress(engine, *window);
    Millis wait = kTickIdle;
    for (TFrame& frame : FrameTree{*window->topFrame}) {
        const TFrameTick tick = TFrame_Tick(frame);
        wait = std::min(wait, tick.wait);
        if (tick.responseReady)
            TBrowser_CreateDocument(engine, frame);
    }
    return wait;
}

// The single way to a new document. The check for a pending resource is made here because both the
// hook and the default creator dereference it.
Status TBrowser_CreateDocument(TBrowser& engine, TFrame& frame) {
    if (!frame.pending)
        return Status::Failed;
    const auto create =
        engine.createDocumentHook ? engine.createDocumentHook : TBrowser_CreateDocumentForFrame;
    return create(engine, frame);
}

Status TBrowser_CreateDocumentForFrame(TBrowser& engine, TFrame& frame) {
    return TLoadHandlerRegistry_Open(engine.loadHandlers,
                                     TResourceHandle_GetContentType(*frame.pending), *frame.pending,
                                     &frame);
}

// One step of a wait that the caller repeats until it gets Ok. A step either takes one host
// message and asks to be called again at once, or polls the network.
Status TBrowser_WaitForResource(TBrowser& engine, TResourceHandle& handle, Millis& wait) {
    wait = kTickNow;
    if (THostMsg msg; TBrowser_TakeHostMsg(engine, 0, msg)) {
        THostMsg_Free(msg);
        return Status::TryLater;
    }
    // The manager's poll, unlike the handle's own, follows redirects.
    wait = TBrowser_GetNetworkWait(engine);
    return TResourceHandle_IsFinished(handle) ? Status::Ok : Status::TryLater;
}
