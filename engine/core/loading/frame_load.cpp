// From a request to a pending load.
#include "core/loading/frame_load.h"

#include "core/browser.h"
#include "core/frames/frame_stop.h"
#include "core/loading/progress.h"

namespace {

Status DuplicateShown(const TFrame& frame, const TResourceRequest& request,
                      TResourceHandle*& handle) {
    handle = TResourceHandle_Duplicate(*frame.shown, TStrHandle_View(request.fragment));
    return handle ? Status::Ok : Status::OutOfMemory;
}

Status OpenInPlaceOfShown(TFrame& frame, TResourceRequest& request, TResourceHandle*& handle) {
    TResourceManager& manager = TFrame_GetEngine(frame).resources;
    if (!TResourceManager_FindHandler(manager, request.url, request.scheme))
        return Status::Failed;
    // The old loads stop first: the new one might join one of them and be stopped with it.
    TFrame_SetFlags(frame, FrameFlag::CancelLoads);
    return TResourceManager_Open(manager, request, handle);
}

}  // namespace

bool TFrame_RequestLoad(TFrame& frame, TFrame* opener, TResourceRequest& request) {
    TBrowser& engine = TFrame_GetEngine(frame);
    if (!TResourceRequest_IsPermitted(request)) {
        TResourceRequest_Release(request);
        return false;
    }
    if (!frame.window->viewSwitches.has(ViewSwitch::ScriptCreated))
        return TBrowser_PostLoadRequest(engine, frame, opener, request);
    const bool posted = TBrowser_PostElementNotify(engine, frame, request.url);
    TResourceRequest_Release(request);
    return posted;
}

bool TFrame_RequestLoadInNewWindow(TFrame& frame, TAtom* name, WindowOrigin origin,
                                   TResourceRequest& request) {
    return TBrowser_PostOpenWindow(TFrame_GetEngine(frame), frame, name, nullptr, origin, &request,
                                   nullptr);
}

TFrame* TFrame_OpenInNewWindow(TFrame& opener, TAtom* name, TAtom* features, WindowOrigin origin) {
    TWindow* window = opener.window->gfx->OpenWindow(*opener.window, TAtom_View(features));
    if (!window)
        return nullptr;
    TFrame& frame = *window->topFrame;
    frame.opener = &opener;
    TAtom_Assign(frame.name, name);
    // A script gets the window at once, and may write into it.
    if (origin == WindowOrigin::Script && opener.shown)
        TFrame_LoadBlankPage(frame, TFrame_GetUrl(opener));
    return &frame;
}

bool TFrame_IsSameDocumentRequest(const TResourceRequest& request, const TResourceHandle* shown) {
    if (!shown || !request.fragment || request.url != TResourceHandle_GetUrl(*shown))
        return false;
    if (request.flags.has(ResourceFlag::Refresh) || request.method == HttpMethod::Post)
        return false;
    if (TResourceHandle_GetContentType(*shown) == MimeType::Wml)
        return CacheModeOf(request.flags) != CacheMode::Bypass;
    return !request.flags.has(ResourceFlag::Reload);
}

bool TFrame_StartLoad(TFrame& frame, TResourceRequest& request) {
    if (!TDocTypeHandler_Admit(frame.docHandler, request))
        return false;
    TFrame_CancelPendingLoad(frame);

    TResourceHandle* handle = nullptr;
    const bool sameDocument = TFrame_IsSameDocumentRequest(request, frame.shown);
    const Status status = sameDocument ? DuplicateShown(frame, request, handle)
                                       : OpenInPlaceOfShown(frame, request, handle);
    if (status != Status::Ok) {
        TBrowser_PostLoadError(TFrame_GetEngine(frame), frame, NetStatus_From(status),
                               HttpStatus::None, request.url, request.flags, false);
        return false;
    }

    ResourceFlags flags = request.flags;
    flags.set(ResourceFlag::SameDocument, sameDocument);
    TFrame_SetPendingLoad(frame, handle, flags);
    if (!flags.has(ResourceFlag::Reload))
        TFrame_SetPendingScroll(frame, {});
    return true;
}

bool TFrame_LoadString(TFrame& frame, TUrl url, MimeType type, std::string_view text) {
    // `url` may be held by nothing but the load that is cancelled here.
    const ScopedAtom heldUrl{TAtom_Retain(url)};
    if (!url || !TFrame_SetFlags(frame, FrameFlag::CancelLoads))
        return false;
    TResourceHandle* opened = nullptr;
    if (TResourceManager_CreateLocal(TFrame_GetEngine(frame).resources, url, type, opened) !=
        Status::Ok)
        return false;
    ScopedResourceHandle handle{opened};
    if (!TResourceHandle_AppendBody(*handle, text))
        return false;
    TFrame_SetPendingLoad(frame, handle.release(), TResourceHandle_GetFlags(*opened));
    TFrame_SetPendingScroll(frame, {});
    return true;
}

bool TFrame_LoadBlankPage(TFrame& frame, TUrl url) {
    if (!TFrame_LoadString(frame, url, MimeType::Html, "<HTML></HTML>"))
        return false;
    TResourceHandle_EndBody(*frame.pending);
    frame.nextFlags.set(FrameFlag::KeepOldContent);
    return true;
}

void TFrame_SetPendingLoad(TFrame& frame, TResourceHandle* handle, ResourceFlags flags) {
    assert(!frame.pending);
    frame.pending = handle;
    frame.pendingFlags = flags;
    frame.phase.reset();
    TWindow_NotifyProgress(*frame.window, LoadEvent::Started, frame, handle);
}

void TFrame_ForgetPendingLoad(TFrame& frame, bool handled) {
    if (!frame.pending)
        return;
    frame.nextFlags.clear(FrameFlag::RootFrameset);
    TWindow_NotifyProgress(*frame.window, LoadEvent::Ended, frame,
                           std::exchange(frame.pending, nullptr), handled);
}

void TFrame_CancelPendingLoad(TFrame& frame, bool handled) {
    TResourceHandle* handle = frame.pending;
    TFrame_ForgetPendingLoad(frame, handled);
    TResourceHandle_Drop(handle);
}
