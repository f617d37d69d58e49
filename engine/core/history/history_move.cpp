// Going back and forward.
#include "core/browser.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/frame_iter.h"
#include "core/frames/frame_stop.h"
#include "core/history/frame_state.h"
#include "core/loading/frame_load.h"

namespace {

/// As many of the steps as there are entries for.
int ReachableSteps(const THistory& history, int steps) {
    int reached = 0;
    const THistoryEntry* entry = history.current;
    for (; entry && reached < steps && entry->newer; entry = entry->newer)
        ++reached;
    for (; entry && reached > steps && entry->older; entry = entry->older)
        --reached;
    return reached;
}

/// Calls `visit(frame, target)` for the topmost frames that show other pages in the target tree.
template <typename Visit>
void ForEachChangedFrame(TFrame& frame, const THistoryFrameState* now,
                         const THistoryFrameState& target, Visit& visit) {
    if (!now || now->page != target.page)
        return visit(frame, target);
    if (!frame.isFrameset())
        return;
    const THistoryFrameState* nowChild = now->firstChild;
    const THistoryFrameState* targetChild = target.firstChild;
    for (TFrame* child = frame.firstChild; child && targetChild; child = child->nextSibling) {
        ForEachChangedFrame(*child, nowChild, *targetChild, visit);
        nowChild = nowChild ? nowChild->nextSibling : nullptr;
        targetChild = targetChild->nextSibling;
    }
}

template <typename Visit>
void ForEachChangedFrame(THistory& history, const THistoryEntry& from, const THistoryEntry& to,
                         Visit visit) {
    if (to.root)
        ForEachChangedFrame(*history.window->topFrame, from.root, *to.root, visit);
}

/// False when none of the pages that will go has a document to tell.
bool THistory_DispatchPageEvent(THistory& history, const THistoryEntry& target, int steps) {
    std::array<TFrame*, kMaxFramesPerWindow> leaving;
    size_t count = 0;
    ForEachChangedFrame(
        history, *history.current, target, [&](TFrame& changed, const THistoryFrameState&) {
            TFrameTree_SetFlags(changed, {FrameFlag::Finish, FrameFlag::CancelLoads});
            for (TFrame& frame : FrameTree{changed}) {
                if (TFrame_TakesUnload(frame) && count < leaving.size()) {
                    frame.flags.set(FrameFlag::UnloadSent);
                    leaving[count++] = &frame;
                }
            }
        });
    return TFrame_DispatchUnload(std::span{leaving}.first(count),
                                 {TUnloadAction::Kind::HistoryMove, steps});
}

bool RequestAgain(TFrame& frame, const THistoryPage& page, bool goingBack) {
    const ResourceFlag direction =
        goingBack ? ResourceFlag::HistoryBack : ResourceFlag::HistoryForward;
    ScopedRequest request;
    if (TResourceRequest_Init(request, WithCacheMode(direction, CacheMode::PreferCache),
                              page.method, page.url.get(), page.referrer.get(),
                              TFrame_GetEngine(frame).resources) != Status::Ok)
        return false;
    if (page.method == HttpMethod::Post &&
        !TResourceRequest_SetBody(request, page.bodyKind, page.body.text()))
        return false;
    if (!TFrame_StartLoad(frame, request))
        return false;
    TFrame_SetPendingScroll(frame, page.scroll);
    return true;
}

void THistory_RestoreFrame(TFrame& frame, const THistoryFrameState& state, bool goingBack);

/// The cells are made at once, so that each can load its own page; the frameset's document, when it
/// arrives, leaves them alone.
void RestoreFrameset(TFrame& frame, const THistoryFrameState& state, bool goingBack) {
    const THistoryPage& page = *state.page;
    if (!TSavedViewState_Copy(frame.frameset, page.frameset) || !TFrameset_Layout(frame))
        return;
    frame.flags.set(page.isRootFrameset ? FrameFlag::RootFrameset : FrameFlag::NestedFrameset);
    frame.nextFlags.set(FrameFlag::RootFrameset, frame.pending != nullptr);
    const THistoryFrameState* childState = state.firstChild;
    for (TFrame* child = frame.firstChild; child && childState; child = child->nextSibling) {
        THistory_RestoreFrame(*child, *childState, goingBack);
        childState = childState->nextSibling;
    }
}

void THistory_RestoreFrame(TFrame& frame, const THistoryFrameState& state, bool goingBack) {
    const THistoryPage& page = *state.page;
    TFrame_CancelPendingLoad(frame);
    TFrameTree_SetFlags(frame, kStopEverything);
    TFrame_StopTree(frame, StopMode::Clear);
    TAtom_Assign(frame.name, page.frameName.get());
    TFrame_SetScrollbarPolicy(frame, page.policy);

    if (page.url && !RequestAgain(frame, page, goingBack))
        return TFrame_GfxRepaint(frame);
    if (page.isFrameset)
        RestoreFrameset(frame, state, goingBack);
    else if (!page.url)
        TFrame_GfxRepaint(frame);
}

}  // namespace

bool THistory_Go(THistory& history, int steps) {
    TWindow& window = *history.window;
    steps = ReachableSteps(history, steps);
    if (steps == 0 || history.moving || !TFrameTree_SetFlags(*window.topFrame, {}))
        return false;
    THistory_SaveCurrent(history);
    THistory_Notify(history, HistoryPhase::Moving);

    history.moving = true;
    if (!THistory_DispatchPageEvent(history, *THistory_GetEntryAt(history, steps), steps))
        TBrowser_PostConfirmHistoryMove(*window.engine, window, steps);
    return history.moving;
}

bool THistory_GoConfirmed(THistory& history, int steps, bool accepted) {
    history.moving = false;
    if (!history.current || !accepted)
        return history.current != nullptr;
    const auto hook = history.historyClass->moveHook;
    return hook ? hook(history, steps) : THistory_MoveTo(history, steps);
}

bool THistory_MoveTo(THistory& history, int steps) {
    THistoryEntry* left = history.current;
    THistoryEntry* target = THistory_GetEntryAt(history, ReachableSteps(history, steps));
    if (target == left)
        return true;
    THistory_Notify(history, HistoryPhase::Moving);
    history.current = target;
    ForEachChangedFrame(
        history, *left, *target, [&](TFrame& frame, const THistoryFrameState& state) {
            THistory_RestoreFrame(frame, state, steps < 0);
            if (!frame.parent && frame.isFrameset()) {
                TFrame_SetTitle(frame, TStrHandle_View(target->title), target->titleCharset);
                TBrowser_PostFrameChanged(TFrame_GetEngine(frame), frame,
                                          FrameChange::DocumentOrTitle);
            }
        });
    THistory_Notify(history, HistoryPhase::Moving);
    if (std::exchange(history.currentIsReplaceable, false))
        THistory_DeleteEntry(history, *left);
    return true;
}
