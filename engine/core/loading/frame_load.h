// Loading content into a frame.
//
// A load is requested from the host, started when the host agrees, and pending until its content
// type is known and the old documents have handled "unload". Only then does it replace them.
#pragma once

#include <string_view>

#include "base/status.h"
#include "core/frame.h"
#include "core/frames/unload.h"
#include "core/host/message.h"
#include "net/resource/content_sniffer.h"

/// Asks the host for leave to load. Takes over `request` and leaves it empty.
bool TFrame_RequestLoad(TFrame& frame, TFrame* opener, TResourceRequest& request);
bool TFrame_RequestLoadInNewWindow(TFrame& frame, TAtom* name, WindowOrigin origin,
                                   TResourceRequest& request);
/// The host calls this to grant HostMsg_OpenWindow. Returns the new window's top frame, or null.
TFrame* TFrame_OpenInNewWindow(TFrame& opener, TAtom* name, TAtom* features, WindowOrigin origin);

/// True when the frame now has a pending load.
bool TFrame_StartLoad(TFrame& frame, TResourceRequest& request);
/// Makes `text` the pending load under `url`. The caller may append to it, and must end its body.
bool TFrame_LoadString(TFrame& frame, TUrl url, MimeType type, std::string_view text);
/// Makes an empty HTML page, complete, the pending load.
bool TFrame_LoadBlankPage(TFrame& frame, TUrl url);
bool TFrame_IsSameDocumentRequest(const TResourceRequest& request, const TResourceHandle* shown);

/// Takes over the handle; `flags` are those of its request.
void TFrame_SetPendingLoad(TFrame& frame, TResourceHandle* handle, ResourceFlags flags);
/// For `handled` see TWindow_NotifyProgress.
void TFrame_CancelPendingLoad(TFrame& frame, bool handled = false);
/// The same, but the load goes on and its handle is now the caller's.
void TFrame_ForgetPendingLoad(TFrame& frame, bool handled = false);

struct TFrameTick {
    Millis wait = kTickIdle;
    bool responseReady = false;  ///< the pending load's type is known: give it to its load handler
};

/// One bounded step of the frame's document, pending load, parsing and layout.
TFrameTick TFrame_Tick(TFrame& frame);

/// Replaces the frame's content by its pending load; TryLater while "unload" is being handled.
Status TFrame_ShowResponse(TFrame& frame, const TDocKind& kind);

/// Parses the shown content again in another character set.
void TFrame_Reload(TFrame& frame, const TCharsetHint& hint);
/// Parses it again after a view switch has changed.
void TFrame_Reformat(TFrame& frame);

/// Notes the shown page as visited and ends its document's load, once.
void TFrame_RecordVisit(TFrame& frame);
/// Tells the window that the shown resource has ended, once.
void TFrame_ReportEnd(TFrame& frame);

/// Prepares the converter for a body by its declarations, its bytes and the hint.
TCharsetState TFrame_ChooseConverter(TFrame& frame, TResourceHandle& handle,
                                     const TCharsetHint& hint = {});
