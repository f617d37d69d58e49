// From a pending load to a finished document.
#include "core/browser.h"
#include "core/frames/first_screen.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/frame_stop.h"
#include "core/loading/frame_load.h"
#include "core/loading/progress.h"
#include "dom/focus/focus_chain.h"

namespace {

/// The flags that describe the frame itself, not what it shows.
constexpr FrameFlags kLastingFlags{FrameFlag::FromHook, FrameFlag::Inline, FrameFlag::InTick};

PollResult Sniff(TContentSniffer& sniffer, TFrame& frame, TResourceHandle& handle,
                 const TCharsetHint& hint) {
    TContentSniffer_Attach(sniffer, TFrame_GetEngine(frame).mimeCodec, handle, hint);
    constexpr HttpStatus kFirstError{400};
    if (handle.resource->httpStatus < kFirstError)
        TContentSniffer_SniffType(sniffer);
    return TContentSniffer_Poll(sniffer);
}

/// A response such as "204 No Content" leaves the old page in place.
bool HasNothingToShow(const TResource& resource) {
    return resource.has(ResourceFlag::Finished) && resource.body.received == 0 &&
           resource.httpStatus != HttpStatus::None && resource.httpStatus != HttpStatus::Ok;
}

PollResult PollPendingLoad(TFrame& frame) {
    const TResource& resource = *frame.pending->resource;
    if (frame.pendingFlags.has(ResourceFlag::SameDocument))
        return PollResult::Finished;
    if (HasNothingToShow(resource))
        return PollResult::Failed;
    if (!resource.has(ResourceFlag::Finished) &&
        !resource.body.flags.hasAll(ResourceFlag::HasBuffer | ResourceFlag::TypeKnown))
        return PollResult::Waiting;
    TContentSniffer sniffer;
    return Sniff(sniffer, frame, *frame.pending, {});
}

void ReportPhase(TFrame& frame) {
    const TResourceHandle* handle = frame.pending ? frame.pending : frame.shown;
    if (!handle)
        return;
    const TResource& resource = *handle->resource;
    const bool settled = !frame.pending && resource.has(ResourceFlag::Finished) &&
                         frame.phase >= LoadPhase::Complete;
    if (settled || frame.phase == resource.phase)
        return;
    frame.phase = resource.phase;
    TBrowser_PostFrameNotify(TFrame_GetEngine(frame), frame, resource.phase, resource.url);
}

/// True when the shown content needs no more work for now.
bool StepShownContent(TFrame& frame) {
    const bool parsed = TParseJobList_Step(frame.parseJobs);
    const bool built = TDocTypeHandler_Step(frame.docHandler);
    if (built)
        TFrame_RecordVisit(frame);
    const bool laidOut = TView_IncrementalRelayout(frame.view);
    if (frame.shown && TResourceHandle_IsFinished(*frame.shown))
        TFrame_ReportEnd(frame);
    return parsed && built && laidOut;
}

TFrameTick StepFrame(TFrame& frame) {
    const Millis wait = TDocument_Tick(frame.document, DocumentPass::Full);
    const PollResult pending = frame.pending ? PollPendingLoad(frame) : PollResult::Waiting;
    if (pending == PollResult::Finished)
        return {kTickNow, true};
    if (pending == PollResult::Failed)
        TFrame_CancelPendingLoad(frame);

    ReportPhase(frame);
    const bool wasComplete = frame.flags.has(FrameFlag::VisitRecorded);
    const bool idle = StepShownContent(frame);
    // What the document's last step has queued or armed is not yet part of `wait`.
    if (TDocDom_HasEventsDue(frame.document))
        return {kTickNow};
    // A page held up by a script that waits for the user's answer need not be stepped at once.
    return {idle && wasComplete ? wait : std::min(wait, TParseJobList_ScriptHold(frame.parseJobs))};
}

void MoveWithinDocument(TFrame& frame) {
    THistory_RecordLoad(frame.window->history, frame);
    const ResourceFlags flags = frame.pendingFlags;
    std::swap(frame.shown->fragment, frame.pending->fragment);
    ResourceFlags& shownFlags = frame.shown->resource->body.flags;
    const ResourceFlags replaced = kRequestKindFlags.without(ResourceFlag::NeverShare);
    shownFlags = shownFlags.without(replaced) | (flags & replaced);

    if (TResourceHandle_GetContentType(*frame.shown) == MimeType::Wml) {
        TPendingScroll scroll;
        if (flags.has(ResourceFlag::Reload))
            scroll = {frame.view.scrollX, frame.view.scrollY,
                      TFocusChain_IndexOfFocused(frame.document)};
        TDocTypeHandler_Restart(frame.docHandler);
        TFrame_SetPendingScroll(frame, scroll);
    } else if (flags.hasAny(kHistoryMoveFlags)) {
        TView_ApplyPendingScroll(frame.view);
    } else {
        TFrame_ScrollToFragmentAndFocus(frame);
    }
    TFrame_CancelPendingLoad(frame);
}

/// False while the old documents are still busy with "unload".
bool RemoveOldContent(TFrame& frame) {
    // A history move has had its "unload" and has restored the children already.
    if (frame.pendingFlags.hasAny(kHistoryMoveFlags)) {
        TFrame_Stop(frame, StopMode::ContentOnly);
        return true;
    }
    if (!frame.flags.has(FrameFlag::UnloadSent)) {
        TFrame_DispatchEventToTree(frame);
        frame.flags.set(FrameFlag::UnloadSent);
    }
    if (!frame.flags.has(FrameFlag::ReadyToReplace) && TFrame_IsUnloading(frame))
        return false;

    THistory_RecordLoad(frame.window->history, frame);
    if (frame.shown || !frame.nextFlags.has(FrameFlag::KeepOldContent))
        TFrame_StopTree(frame, StopMode::Clear);
    return true;
}

void AdoptPendingLoad(TFrame& frame) {
    // A page whose scripts were stopped cannot escape that by loading another.
    const bool discarded =
        (frame.flags.has(FrameFlag::Discarded) && frame.pendingFlags.has(ResourceFlag::Script)) ||
        (frame.parent && frame.parent->flags.has(FrameFlag::Discarded));
    frame.shown = std::exchange(frame.pending, nullptr);
    frame.flags = (frame.flags & kLastingFlags) | std::exchange(frame.nextFlags, {});
    frame.flags.set(FrameFlag::VisitRecorded);
    frame.flags.set(FrameFlag::Discarded, discarded);
    TMem_DisposeHandle(std::exchange(frame.title, nullptr));
}

/// Opens document and view, then lets `startParsing` bring in the parse job.
template <typename StartParsing>
bool TFrame_OpenDocument(TFrame& frame, bool reusePool, StartParsing startParsing) {
    frame.flags.clear(kStopEverything);
    TFrame_BeginFirstScreen(frame);
    if (!TDocument_Open(frame.document, reusePool) || !TView_Open(frame.view) || !startParsing()) {
        TFrame_Stop(frame, StopMode::ContentOnly);
        return false;
    }
    frame.flags.clear(FrameFlag::VisitRecorded);
    TWindow_NotifyProgress(*frame.window, LoadEvent::Started, frame);
    return true;
}

bool ParseAgain(TFrame& frame) {
    if (!frame.shown || frame.isFrameset())
        return false;
    TFrameTree_SetFlags(frame, kStopEverything);
    TFrame_RecordVisit(frame);
    TFrame_StopTree(frame, StopMode::Reformat);
    return TFrame_OpenDocument(frame, true, [&] { return TParseJobList_Restart(frame.parseJobs); });
}

}  // namespace

TFrameTick TFrame_Tick(TFrame& frame) {
    const bool awaited = TFrame_AwaitsFirstScreen(frame);
    frame.flags.set(FrameFlag::InTick);
    TFrameTick result = StepFrame(frame);
    frame.flags.clear(FrameFlag::InTick);
    if (frame.flags.has(FrameFlag::RepaintPending))
        TFrame_GfxUpdateWindow(frame);
    result.wait = TFrame_EndFirstScreenTick(frame, awaited, result.wait);
    return result;
}

Status TFrame_ShowResponse(TFrame& frame, const TDocKind& kind) {
    if (!frame.pending)
        return Status::Failed;
    if (TResourceHandle_GetContentType(*frame.pending) == MimeType::Undetected)
        return Status::TryLater;

    if (frame.pendingFlags.has(ResourceFlag::SameDocument)) {
        MoveWithinDocument(frame);
    } else {
        if (!RemoveOldContent(frame))
            return Status::TryLater;
        AdoptPendingLoad(frame);
        const auto open = [&] { return TParseJobList_Open(frame.parseJobs, *frame.shown, kind); };
        if (!TFrame_OpenDocument(frame, false, open))
            return Status::Failed;
        TParseJobList_GetProgress(frame.parseJobs, TFrame_ChooseConverter(frame, *frame.shown));
    }
    TBrowser& engine = TFrame_GetEngine(frame);
    TBrowser_PostFrameChanged(engine, frame, FrameChange::DocumentOrTitle);
    TBrowser_TakeReserveBlock(engine);
    return Status::Ok;
}

void TFrame_Reload(TFrame& frame, const TCharsetHint& hint) {
    if (ParseAgain(frame))
        TParseJobList_GetProgress(frame.parseJobs,
                                  TFrame_ChooseConverter(frame, *frame.shown, hint));
}

void TFrame_Reformat(TFrame& frame) {
    if (ParseAgain(frame))
        TResourceHandle_SetCacheMode(*frame.shown, CacheMode::PreferCache);
}

void TFrame_RecordVisit(TFrame& frame) {
    if (frame.flags.has(FrameFlag::VisitRecorded))
        return;
    frame.flags.set(FrameFlag::VisitRecorded);

    const TResource& resource = *frame.shown->resource;
    TVisitedStore& store = frame.window->windowClass->visited;
    const bool inTopFrame = !frame.parent;
    if (resource.originalUrl && resource.originalUrl != resource.url)
        TVisitedStore_AddNow(store, resource.originalUrl, {.inTopFrame = inTopFrame});
    TVisitedStore_AddNow(
        store, resource.url,
        {TStrHandle_View(frame.title), TDocument_GetCharset(frame.document), inTopFrame});
    TWindow_NotifyProgress(*frame.window, LoadEvent::Ended, frame);
}

void TFrame_ReportEnd(TFrame& frame) {
    if (!frame.shown || frame.flags.has(FrameFlag::EndReported))
        return;
    frame.flags.set(FrameFlag::EndReported);
    TWindow_NotifyProgress(*frame.window, LoadEvent::Ended, frame, frame.shown);
}

TCharsetState TFrame_ChooseConverter(TFrame& frame, TResourceHandle& handle,
                                     const TCharsetHint& hint) {
    TContentSniffer sniffer;
    Sniff(sniffer, frame, handle, hint);
    TCharsetState converter;
    TContentSniffer_InitConverter(sniffer, converter);
    return converter;
}
