/*
 * Halts a frame's loading, or takes down its content and, in the destroying modes, the frame
 * itself. TFrame_SetFlags halts and leaves the frame in place. TFrame_Stop closes the content,
 * after which TFrame_Destroy clears the pointers that the parent, the window and opened top frames
 * hold, and only then frees the memory. TFrame_StopTree closes the views of the whole subtree
 * first, destroys the descendants from the leaves up and stops the root last.
 */
#include "core/frames/frame_stop.h"

#include "core/browser.h"
#include "core/frames/focus.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/frame_iter.h"
#include "core/loading/frame_load.h"
#include "core/loading/progress.h"

namespace {

bool IsDestroying(StopMode mode) {
    return mode == StopMode::Destroy || mode == StopMode::DestroyWithWindow;
}

void CloseView(TFrame& frame) {
    TDocTypeHandler_Detach(frame.docHandler);
    TView_Close(frame.view);
}

void CloseContent(TFrame& frame, StopMode mode) {
    const bool keepLoads = mode == StopMode::Reformat;
    // The visit comes first, while the parse job still knows the page's charset.
    if (!keepLoads)
        TFrame_RecordVisit(frame);
    TFrame_WaiveUnload(frame);
    CloseView(frame);
    frame.flags.clear(FrameFlag::ScriptAwaitsLayout);
    frame.focusedElement = frame.previousFocusedElement = nullptr;
    if (frame.window->hoverFrame == &frame)
        frame.window->hoverFrame = nullptr;

    TDocument_Close(frame.document, keepLoads);
    TDocumentClass_NotifyFrameGone(*frame.document.documentClass, frame, IsDestroying(mode));
    // Reformat ends here, so frame.shown and the jobs that TParseJobList_CloseExtra spares outlast
    // the document.
    if (keepLoads)
        return TParseJobList_CloseExtra(frame.parseJobs);
    TParseJobList_CloseAll(frame.parseJobs);
    TFrame_ReportEnd(frame);
    // The field is null before the drop begins, so code reached from the drop cannot find the old
    // resource here.
    TResourceHandle_Drop(std::exchange(frame.shown, nullptr));
}

void UnlinkFromParent(TFrame& frame) {
    if (!frame.parent)
        return;
    // Walking the links rather than the frames lets the first child be unlinked like any other.
    for (TFrame** link = &frame.parent->firstChild; *link; link = &(*link)->nextSibling) {
        if (*link == &frame) {
            *link = frame.nextSibling;
            break;
        }
    }
    for (TDocFrameWindow& windows : frame.parent->document.frameWindows) {
        if (windows.frame == &frame)
            windows = {};
    }
}

void ForgetEverywhere(TFrame& frame) {
    TWindow& own = *frame.window;
    for (TFrame** role : {&own.focusFrame, &own.selectionFrame, &own.topFrame}) {
        if (*role == &frame)
            *role = nullptr;
    }
    TBrowser& engine = TFrame_GetEngine(frame);
    // The frame may have opened top frames in other windows, so the windows of both classes are
    // searched.
    for (TWindowClass* windowClass : {&engine.browserWindows, &engine.scriptWindows}) {
        for (TWindow* window = windowClass->windows; window; window = TWindowClass_Next(*window)) {
            if (window->topFrame && window->topFrame->opener == &frame)
                window->topFrame->opener = nullptr;
        }
    }
}

// Frees the frame, so a caller must not touch it afterwards. Its children must be gone already, as
// nothing here visits them.
void TFrame_Destroy(TFrame& frame, StopMode mode) {
    TFrame_CancelPendingLoad(frame);
    TBrowser_DropHostMsgsForFrame(TFrame_GetEngine(frame), frame, false);
    UnlinkFromParent(frame);
    ForgetEverywhere(frame);

    if (mode == StopMode::Destroy && frame.flags.has(FrameFlag::Inline))
        TFrame_GfxReplaceFrameWindow(frame);
    else if (mode == StopMode::Destroy)
        TFrame_GfxDestroyFrameWindow(frame);

    TMem_DisposeHandle(frame.title);
    TAtom_Release(frame.name);
    TSavedViewState_Clear(frame.frameset);
    // TFrameset_Layout tests this count against the frame limit, so each destroyed frame has to
    // give its place back.
    --frame.window->frameCount;
    TFrame_Free(frame);
}

void DestroyChildren(TFrame& frame) {
    // TFrame_Stop unlinks the child, which moves firstChild on and lets the loop end.
    while (TFrame* child = frame.firstChild) {
        DestroyChildren(*child);
        TFrame_Stop(*child, StopMode::Destroy);
    }
}

}  // namespace

bool TFrame_SetFlags(TFrame& frame, FrameFlags requests) {
    // The requests are recorded even when the next test refuses them.
    frame.flags.set(requests);
    if (frame.pending && frame.pendingFlags.hasAny(kHistoryMoveFlags))
        return false;
    const bool cancel = requests.has(FrameFlag::CancelLoads);
    // This comes before the test of frame.shown, so that a frame showing nothing still loses its
    // pending load.
    if (cancel)
        TFrame_CancelPendingLoad(frame);
    if (!frame.shown)
        return true;

    if (cancel) {
        TResourceHandle_Interrupt(*frame.shown);
        TFrame_ReportEnd(frame);
    }
    if (requests.has(FrameFlag::Finish)) {
        TFrame_RecordVisit(frame);
        TParseJobList_FinishAll(frame.parseJobs);
        TDocTypeHandler_Notify(frame.docHandler);
    }
    TDocument_Suspend(frame.document, requests.has(FrameFlag::Suspend));
    return true;
}

bool TFrameTree_SetFlags(TFrame& root, FrameFlags requests) {
    bool accepted = true;
    for (TFrame& frame : FrameTree{root})
        accepted &= TFrame_SetFlags(frame, requests);
    return accepted;
}

void TFrame_Stop(TFrame& frame, StopMode mode) {
    CloseContent(frame, mode);
    if (IsDestroying(mode))
        return TFrame_Destroy(frame, mode);
    // ContentOnly keeps the children, so the frame remains a frameset.
    if (mode != StopMode::ContentOnly)
        frame.flags.clear({FrameFlag::RootFrameset, FrameFlag::NestedFrameset});
    TBrowser_DropHostMsgsForFrame(TFrame_GetEngine(frame), frame, true);
}

void TFrame_StopTree(TFrame& root, StopMode mode) {
    // Boxes name child frames, and the host may paint whenever one of its windows goes.
    for (TFrame& frame : FrameTree{root}) {
        TFrame_WaiveUnload(frame);
        CloseView(frame);
    }
    DestroyChildren(root);
    TFrame_Stop(root, mode);
    // After a destroying mode root is freed memory, so this return must precede any further use of
    // it.
    if (mode != StopMode::Clear && mode != StopMode::Reformat)
        return;

    if (mode == StopMode::Clear)
        TFrame_SetTitle(root, {}, Charset::Unknown);
    TWindow& window = *root.window;
    // Destroying a descendant that had the focus left this null, and the surviving root takes
    // over.
    if (!window.focusFrame)
        TWindow_SetFocusFrame(window, root);
    if (!window.selectionFrame)
        window.selectionFrame = &root;
}

void TFrame_DiscardTree(TFrame& root) {
    for (TFrame& frame : FrameTree{root}) {
        frame.flags.set(FrameFlag::Discarded);
        frame.document.flags.set(DocumentFlag::ScriptsDisabled);
        TBrowser_DropHostMsgsForDocument(TFrame_GetEngine(frame), frame);
    }
}
