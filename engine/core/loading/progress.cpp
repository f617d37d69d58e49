#include "core/loading/progress.h"

#include <algorithm>

#include "core/browser.h"
#include "core/frames/frame_iter.h"

namespace {

constexpr int kComplete = 100;
/// Only the end of the last load makes it 100.
constexpr int kMostWhileLoading = 99;

bool NeedsNetwork(const TFrame& frame, const TResourceHandle& handle) {
    const bool movesWithinDocument =
        &handle == frame.pending && frame.pendingFlags.has(ResourceFlag::SameDocument);
    return handle.resource->usesNetwork && !TResourceHandle_IsFinished(handle) &&
           !movesWithinDocument;
}

void CountStart(TWindow& window, TFrame& frame, TResourceHandle* handle) {
    if (window.activeLoads++ == 0) {
        window.progress = 0;
        TBrowser_PostConnectRequest(*window.engine, window, ConnectState::LoadsStarted);
    }
    if (handle && NeedsNetwork(frame, *handle) && window.dataLoads++ == 0)
        TBrowser_PostConnectRequest(*window.engine, window, ConnectState::NetworkNeeded);
}

void ReportOutcome(TBrowser& engine, TFrame& frame, const TResource& resource, bool handled) {
    const bool wanted = !handled || engine.settings.isOn(Setting::ReportHandledLoadErrors);
    if (wanted && resource.error != NetStatus::Ok) {
        TBrowser_PostLoadError(engine, frame, resource.error, resource.httpStatus, resource.url,
                               resource.body.flags, handled);
    }
    if (!handled)
        TBrowser_PostFrameChanged(engine, frame, FrameChange::LoadEnded);
}

void CountEnd(TWindow& window) {
    assert(window.activeLoads > 0);
    if (--window.activeLoads > 0)
        return;
    window.progress = kComplete;
    window.dataLoads = 0;
    TBrowser_PostConnectRequest(*window.engine, window, ConnectState::LoadsEnded);
}

void AddFrame(TLoadState& state, TFrame& frame) {
    if (frame.pending) {
        state.contentFinished = state.documentsComplete = state.nothingPending = false;
    } else if (frame.shown) {
        if (!TResourceHandle_IsFinished(*frame.shown))
            state.contentFinished = false;
        else if (!frame.flags.has(FrameFlag::VisitRecorded))
            state.documentsComplete = false;
        TLoadState_AddResource(state, *frame.shown);
        TDocument_GetLoadState(frame.document, state);
    }
}

/// The known resources' share of their bytes, weighted by their share of all resources.
int PercentOf(const TLoadState& state) {
    if (state.expected == 0)
        return TLoadState::kUnknownPercent;
    const int64_t received = std::min(state.known.received, state.expected);
    const int64_t weighted = received * kMostWhileLoading * state.known.count;
    return Saturate32(weighted / (state.expected * (state.known.count + state.unknown.count)));
}

}  // namespace

void TWindow_NotifyProgress(TWindow& window, LoadEvent event, TFrame& frame,
                            TResourceHandle* handle, bool handled) {
    if (event == LoadEvent::Started)
        return CountStart(window, frame, handle);
    if (handle)
        ReportOutcome(*window.engine, frame, *handle->resource, handled);
    CountEnd(window);
}

void TResourceHandle_Drop(TResourceHandle* handle) {
    if (handle && handle->resource->useCount == 1)
        TResourceHandle_Interrupt(*handle);
    TResourceHandle_Release(handle);
}

void TResourceHandle_Interrupt(TResourceHandle& handle) {
    if (!TResourceHandle_IsFinished(handle))
        TResourceHandle_Abort(handle);
}

void TLoadState_AddResource(TLoadState& state, const TResourceHandle& handle) {
    const TResourceBody& body = handle.resource->body;
    TLoadState::Group& group = body.expected < 0 ? state.unknown : state.known;
    ++group.count;
    group.received += body.received;
    state.expected += std::max(body.expected, 0);
}

TLoadState TWindow_GetLoadState(TWindow& window) {
    TLoadState state;
    for (TFrame& frame : FrameTree{*window.topFrame}) {
        if (!frame.isFrameset() || frame.pending)
            AddFrame(state, frame);
    }
    state.percent = PercentOf(state);
    return state;
}
