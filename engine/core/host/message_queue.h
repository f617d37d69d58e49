// The engine's side of the host-message queue: posting and withdrawing.
//
// A poster copies or retains what its message will own. It returns false, with nothing queued,
// when memory runs out.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/containers/list.h"
#include "core/host/message.h"
#include "dom/host/script_dialog.h"

/// Messages in the order of their posting.
struct THostMsgQueue {
    TList<THostMsg> messages;
    /// Carries the report that memory ran out, which must not need memory itself. It is linked
    /// into `messages` only while such a report waits.
    THostMsg* reserved = nullptr;
    TScriptDialog* waitingDialogs = nullptr;
};

[[nodiscard]] bool THostMsgQueue_Init(THostMsgQueue& queue);
/// Abandons and frees whatever is still queued.
void THostMsgQueue_Finalize(THostMsgQueue& queue);

/// A message about a frame or a window, with an empty payload.
THostMsg THostMsg_About(TFrame& frame, THostMsgKind kind);
THostMsg THostMsg_About(TWindow& window, THostMsgKind kind);

/// Tells a host that sleeps that there is new work.
void TBrowser_WakeUp(TBrowser& engine);

/// Queues the message and takes over what it owns; on failure that is freed.
bool TBrowser_PostHostMsg(TBrowser& engine, THostMsg& msg);
/// A load that the frame asked for waits for the host to take it.
bool TBrowser_HasQueuedLoadRequest(const TBrowser& engine, const TFrame& frame);
/// Puts a message that owns nothing at the front. It is lost while an earlier one still waits.
void TBrowser_SetReservedHostMsg(TBrowser& engine, const THostMsg& msg);

/// The next two take over `request` and leave it empty.
bool TBrowser_PostLoadRequest(TBrowser&, TFrame& frame, TFrame* opener, TResourceRequest& request);
bool TBrowser_PostOpenWindow(TBrowser&, TFrame& opener, TAtom* name, TAtom* features, WindowOrigin,
                             TResourceRequest* request, TScriptDialog* dialog);

/// False also when the history has no entry that many steps away.
bool TBrowser_PostConfirmHistoryMove(TBrowser&, TWindow& window, int steps);
bool TBrowser_PostCloseWindow(TBrowser&, TFrame* requester, TWindow& window, CloseReason);
bool TBrowser_PostScriptAlert(TBrowser&, TScriptDialog& dialog, std::string_view text);
bool TBrowser_PostScriptConfirm(TBrowser&, TScriptDialog& dialog, std::string_view text);
bool TBrowser_PostScriptPrompt(TBrowser&, TScriptDialog& dialog, std::string_view text,
                               std::string_view defaultText);

bool TBrowser_PostDownload(TBrowser&, TDownloadItem& item);
bool TBrowser_PostDownloadEnd(TBrowser&, TDownloadItem& item);
bool TBrowser_PostFrameNotify(TBrowser&, TFrame& frame, LoadPhase phase, TUrl url);
bool TBrowser_PostFrameChanged(TBrowser&, TFrame& frame, FrameChange what);
bool TBrowser_PostConnectRequest(TBrowser&, TWindow& window, ConnectState state);
bool TBrowser_PostLoadError(TBrowser&, TFrame& frame, NetStatus error, HttpStatus httpStatus,
                            TUrl url, ResourceFlags requestFlags, bool handled);
bool TBrowser_PostDocumentError(TBrowser&, TWindow& window, DocumentError error,
                                TUrl url = nullptr);
bool TBrowser_PostDocumentError(TBrowser&, TFrame& frame, DocumentError error, TUrl url = nullptr);
/// The engine-wide memory errors, through the reserved element.
void TBrowser_PostOutOfMemory(TBrowser&, DocumentError error, size_t requestedSize);
bool TBrowser_PostFrameText(TBrowser&, TFrame& frame, std::string_view mask,
                            std::string_view value);
bool TBrowser_PostFocusChanged(TBrowser&, TFrame& frame, THostControl* control,
                               TFrame* previousFrame, THostControl* previousControl);
bool TBrowser_PostElementNotify(TBrowser&, TFrame& frame, TUrl url, TAtom* name = nullptr,
                                std::string_view text = {});
bool TBrowser_PostObjectNotify(TBrowser&, TFrame& frame, TAtom* text);

struct TCustomMsgHooks {
    void (*abandon)(THostMsg&) = nullptr;
    bool (*reply)(TBrowser&, THostMsg&, const THostAnswer&) = nullptr;
    void (*release)(THostMsg&) = nullptr;
};

bool TBrowser_PostCustomHostMsg(TBrowser&, int kind, TFrame* requester, const TCustomMsgHooks&,
                                std::span<const uint8_t> data);

/// Takes a dialog off the waiting list and gives it its new state. Null when it was not waiting; it
/// may then have been freed.
TScriptDialog* TBrowser_EndDialog(TBrowser&, TScriptDialog* dialog, ScriptDialogState state);

// Withdrawal: each matching message is taken out of the queue, abandoned and freed.

/// With `documentOnly`, load requests and reports about loads stay: the frame itself lives on.
void TBrowser_DropHostMsgsForFrame(TBrowser&, TFrame& frame, bool documentOnly);
/// What the scripts of the frame's document asked for.
void TBrowser_DropHostMsgsForDocument(TBrowser&, TFrame& frame);
void TBrowser_DropHostMsgsForWindow(TBrowser&, TWindow* window);
void TBrowser_DropHostMsgsForHttpRequest(TBrowser&, THttpLoad* load);
void TBrowser_DropHostMsgsForSslContext(TBrowser&, TSslConnection* connection);
void TBrowser_DropHostMsgsForDownload(TBrowser&, TDownloadItem& item);
/// Also disarms a message that the host has taken but not yet answered.
void TBrowser_DropHostMsgsForDialog(TBrowser&, TScriptDialog& dialog);
