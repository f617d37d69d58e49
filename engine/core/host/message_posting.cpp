// The messages about windows, frames and scripts. The network's are in loading/network.cpp.
#include <cstring>

#include "core/browser.h"
#include "core/frames/frame_gfx.h"
#include "core/loading/progress.h"

namespace {

// Queues the message first and marks the dialog only when that worked, so a failed post never
// leaves a dialog waiting for an answer. The dialog is pushed onto the front of the engine's
// waiting list: with A waiting, posting B gives B, then A. Without a dialog this is a plain post.
bool PostWithDialog(TBrowser& engine, THostMsg& msg, TScriptDialog* dialog) {
    if (!TBrowser_PostHostMsg(engine, msg))
        return false;
    if (dialog) {
        dialog->state = ScriptDialogState::Waiting;
        dialog->nextWaiting = std::exchange(engine.hostMsgs.waitingDialogs, dialog);
    }
    return true;
}

bool PostScriptDialog(TBrowser& engine, THostMsgKind kind, TScriptDialog& dialog,
                      std::string_view text, std::string_view defaultText) {
    // Both copies are held by scopes until both exist, so if one fails the other is freed on
    // return. Only then does the message take them over through release().
    ScopedStr textCopy{TStrHandle_FromBytes(text)};
    ScopedStr defaultCopy{TStrHandle_FromBytes(defaultText)};
    if (!textCopy || !defaultCopy)
        return false;
    THostMsg msg = THostMsg_About(*dialog.frame, kind);
    msg.script = {&dialog, textCopy.release(), defaultCopy.release()};
    // The callback captures nothing, as it must fit a plain function pointer; whatever it needs
    // has to be in the message, here the engine and the dialog.
    msg.abandon = [](THostMsg& dropped) {
        TBrowser_EndDialog(*dropped.engine, dropped.script.dialog, ScriptDialogState::Dropped);
    };
    return PostWithDialog(engine, msg, &dialog);
}

// The item is only borrowed: FreePayload does not release it, so it must outlive the message. No
// window or frame is filled in here.
bool PostDownloadMsg(TBrowser& engine, THostMsgKind kind, TDownloadItem& item) {
    THostMsg msg{kind};
    msg.download = &item;
    return TBrowser_PostHostMsg(engine, msg);
}

// Takes the message by value, so each caller can pass a fresh one with its window or frame filled
// in. The size stays 0, as it belongs to the memory errors.
bool PostError(TBrowser& engine, THostMsg msg, ErrorScope scope, DocumentError error, TUrl url) {
    msg.documentError = {scope, error, TAtom_Retain(url), 0};
    return TBrowser_PostHostMsg(engine, msg);
}

// Without a frame the result is an empty focus and `control` is ignored.
THostFocus FocusOf(const TFrame* frame, THostControl* control) {
    return frame ? THostFocus{frame->window->hostWindow, frame->hostPage, control} : THostFocus{};
}

}  // namespace

// Fills in borrowed pointers only. The frame and host page stay null, and so does the abandon
// callback, which a poster must set itself if someone waits for the answer.
THostMsg THostMsg_About(TWindow& window, THostMsgKind kind) {
    THostMsg msg{kind};
    msg.engine = window.engine;
    msg.window = &window;
    msg.hostWindow = window.hostWindow;
    return msg;
}

THostMsg THostMsg_About(TFrame& frame, THostMsgKind kind) {
    THostMsg msg = THostMsg_About(*frame.window, kind);
    msg.frame = &frame;
    msg.hostPage = frame.hostPage;
    return msg;
}

bool TBrowser_PostLoadRequest(TBrowser& engine, TFrame& frame, TFrame* opener,
                              TResourceRequest& request) {
    THostMsg msg = THostMsg_About(frame, HostMsg_LoadRequest);
    // Moves the request into the message and leaves the caller's one empty, even when the post
    // then fails.
    msg.loadRequest = {opener, std::exchange(request, {})};
    msg.abandon = [](THostMsg& dropped) {
        TWindow_NotifyProgress(*dropped.window, LoadEvent::Ended, *dropped.frame);
    };
    if (!TBrowser_PostHostMsg(engine, msg))
        return false;
    // Reported only once the message is queued. The matching Ended comes from CompleteLoadRequest
    // or from the abandon callback above, and the settled flag lets just one of them run.
    TWindow_NotifyProgress(*frame.window, LoadEvent::Started, frame);
    return true;
}

bool TBrowser_PostOpenWindow(TBrowser& engine, TFrame& opener, TAtom* name, TAtom* features,
                             WindowOrigin origin, TResourceRequest* request,
                             TScriptDialog* dialog) {
    if (request && !TResourceRequest_IsPermitted(*request)) {
        // The request is used up on this path too, so the caller has nothing left to release after
        // either result.
        TResourceRequest_Release(*request);
        return false;
    }
    THostMsg msg = THostMsg_About(opener, HostMsg_OpenWindow);
    // `hasRequest` is noted apart from the request, which is a plain value and is present even
    // when the caller gave none; CompleteOpenWindow decides by it whether to load anything.
    msg.openWindow = {TAtom_Retain(name),
                      TAtom_Retain(features),
                      origin,
                      request != nullptr,
                      request ? std::exchange(*request, {}) : TResourceRequest{},
                      dialog};
    msg.abandon = [](THostMsg& dropped) {
        TBrowser_EndDialog(*dropped.engine, dropped.openWindow.dialog, ScriptDialogState::Dropped);
    };
    return PostWithDialog(engine, msg, dialog);
}

// Keeps `history.moving` in step with the question: it is true after this call only if the message
// was queued, and the result is that same value. With no entry `steps` away, both are false.
bool TBrowser_PostConfirmHistoryMove(TBrowser& engine, TWindow& window, int steps) {
    THistory& history = window.history;
    const THistoryEntry* target = THistory_GetEntryInfo(history, steps);
    if (!target)
        return history.moving = false;
    THostMsg msg = THostMsg_About(window, HostMsg_ConfirmHistoryMove);
    msg.historyMove = {steps, TAtom_Retain(history.current->url.get()),
                       TAtom_Retain(target->url.get())};
    // Without this, a question that the host gave up would leave the history marked as moving.
    msg.abandon = [](THostMsg& dropped) { dropped.window->history.moving = false; };
    return history.moving = TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostCloseWindow(TBrowser& engine, TFrame* requester, TWindow& window,
                              CloseReason reason) {
    THostMsg msg = THostMsg_About(window, HostMsg_CloseWindow);
    // The user's wish to close must outlast whatever the page does meanwhile.
    msg.frame = reason == CloseReason::Script ? requester : nullptr;
    msg.closeReason = reason;
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostScriptAlert(TBrowser& engine, TScriptDialog& dialog, std::string_view text) {
    // An alert has no default text, but an empty one is still copied, so the three dialog kinds
    // share one payload and one way of freeing it.
    return PostScriptDialog(engine, HostMsg_ScriptAlert, dialog, text, {});
}

bool TBrowser_PostScriptConfirm(TBrowser& engine, TScriptDialog& dialog, std::string_view text) {
    return PostScriptDialog(engine, HostMsg_ScriptConfirm, dialog, text, {});
}

bool TBrowser_PostScriptPrompt(TBrowser& engine, TScriptDialog& dialog, std::string_view text,
                               std::string_view defaultText) {
    return PostScriptDialog(engine, HostMsg_ScriptPrompt, dialog, text, defaultText);
}

bool TBrowser_PostDownload(TBrowser& engine, TDownloadItem& item) {
    return PostDownloadMsg(engine, HostMsg_Download, item);
}

bool TBrowser_PostDownloadEnd(TBrowser& engine, TDownloadItem& item) {
    return PostDownloadMsg(engine, HostMsg_DownloadEnd, item);
}

bool TBrowser_PostFrameNotify(TBrowser& engine, TFrame& frame, LoadPhase phase, TUrl url) {
    THostMsg msg = THostMsg_About(frame, HostMsg_FrameNotify);
    // The message holds its own reference to the URL, which FreePayload gives back.
    msg.frameNotify = {TAtom_Retain(url), phase};
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostFrameChanged(TBrowser& engine, TFrame& frame, FrameChange what) {
    THostMsg msg = THostMsg_About(frame, HostMsg_FrameChanged);
    msg.frameChange = what;
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostConnectRequest(TBrowser& engine, TWindow& window, ConnectState state) {
    THostMsg msg = THostMsg_About(window, HostMsg_ConnectRequest);
    msg.connectState = state;
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostLoadError(TBrowser& engine, TFrame& frame, NetStatus error, HttpStatus httpStatus,
                            TUrl url, ResourceFlags requestFlags, bool handled) {
    THostMsg msg = THostMsg_About(frame, HostMsg_LoadError);
    // Of the request's flags, only those in kRequestKindFlags reach the host.
    msg.loadError = {error, httpStatus, TAtom_Retain(url), requestFlags & kRequestKindFlags,
                     handled};
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostDocumentError(TBrowser& engine, TWindow& window, DocumentError error, TUrl url) {
    return PostError(engine, THostMsg_About(window, HostMsg_DocumentError), ErrorScope::Window,
                     error, url);
}

bool TBrowser_PostDocumentError(TBrowser& engine, TFrame& frame, DocumentError error, TUrl url) {
    // Mixed content concerns something that the frame loads, so it gets the narrower scope;
    // UnknownScheme, for example, is reported for the frame itself.
    const ErrorScope scope =
        error == DocumentError::MixedContent ? ErrorScope::FrameResource : ErrorScope::Frame;
    return PostError(engine, THostMsg_About(frame, HostMsg_DocumentError), scope, error, url);
}

// Copies no text and retains no atom, as memory has just run out. The message goes into the
// reserved place instead of through TBrowser_PostHostMsg, and the caller gets no result.
void TBrowser_PostOutOfMemory(TBrowser& engine, DocumentError error, size_t requestedSize) {
    THostMsg msg{HostMsg_DocumentError};
    msg.engine = &engine;
    msg.documentError = {ErrorScope::Engine, error, nullptr, requestedSize};
    TBrowser_SetReservedHostMsg(engine, msg);
}

bool TBrowser_PostFrameText(TBrowser& engine, TFrame& frame, std::string_view mask,
                            std::string_view value) {
    ScopedStr maskCopy{TStrHandle_FromBytes(mask)};
    ScopedStr valueCopy{TStrHandle_FromBytes(value)};
    if (!maskCopy || !valueCopy)
        return false;
    THostMsg msg = THostMsg_About(frame, HostMsg_FrameText);
    msg.frameText = {maskCopy.release(), valueCopy.release()};
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostFocusChanged(TBrowser& engine, TFrame& frame, THostControl* control,
                               TFrame* previousFrame, THostControl* previousControl) {
    THostMsg msg = THostMsg_About(frame, HostMsg_FocusChanged);
    msg.focusChanged = {FocusOf(&frame, control), FocusOf(previousFrame, previousControl),
                        previousFrame};
    // The graphics side hears of the change before the message is queued, and so even if queuing
    // fails.
    TFrame_GfxFocusChanged(frame, msg.focusChanged.now, msg.focusChanged.before);
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostElementNotify(TBrowser& engine, TFrame& frame, TUrl url, TAtom* name,
                                std::string_view text) {
    // The copy comes first because it can fail; the atoms are retained after that, so the early
    // return has nothing to undo.
    TStrHandle copy = TStrHandle_FromBytes(text);
    if (!copy)
        return false;
    THostMsg msg = THostMsg_About(frame, HostMsg_ElementNotify);
    msg.elementNotify = {TAtom_Retain(url), TAtom_Retain(name), copy};
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostObjectNotify(TBrowser& engine, TFrame& frame, TAtom* text) {
    THostMsg msg = THostMsg_About(frame, HostMsg_ObjectNotify);
    msg.objectText = TAtom_Retain(text);
    return TBrowser_PostHostMsg(engine, msg);
}

bool TBrowser_PostCustomHostMsg(TBrowser& engine, int kind, TFrame* requester,
                                const TCustomMsgHooks& hooks, std::span<const uint8_t> data) {
    // Kinds below 101 would make FreePayload and Complete read the payload as one of the engine's
    // own. The check is gone where NDEBUG is defined.
    assert(kind >= HostMsg_FirstCustom);
    void* copy = TMem_Alloc(data.size());
    if (!copy)
        return false;
    // An empty span may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!data.empty())
        std::memcpy(copy, data.data(), data.size());
    const auto customKind = static_cast<THostMsgKind>(kind);
    // Without a requester, no engine, window or frame is filled in here, so hooks must not count
    // on them.
    THostMsg msg = requester ? THostMsg_About(*requester, customKind) : THostMsg{customKind};
    // Each hook may be null: abandoning and freeing then skip it, and a missing reply counts as
    // success.
    msg.abandon = hooks.abandon;
    msg.custom = {copy, hooks.reply, hooks.release};
    return TBrowser_PostHostMsg(engine, msg);
}
