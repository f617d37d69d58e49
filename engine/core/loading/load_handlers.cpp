#include "core/loading/load_handlers.h"

#include "core/browser.h"
#include "core/loading/frame_load.h"
#include "core/loading/progress.h"

namespace {

/// The first handler of the registry that is the same as `wanted`, or null.
TLoadHandler* TLoadHandlerRegistry_FindHandler(TLoadHandlerRegistry& registry,
                                               const TLoadHandler& wanted) {
    for (TLoadHandler& handler : registry.handlers) {
        if (handler == wanted)
            return &handler;
    }
    return nullptr;
}

/// A copy of `wanted` at the end of the handler list; null when out of memory.
TLoadHandler* TLoadHandlerRegistry_NewHandler(TLoadHandlerRegistry& registry,
                                              const TLoadHandler& wanted) {
    return TList_Append(registry.handlers, wanted);
}

TLoadHandler* FindOrAdd(TLoadHandlerRegistry& registry, const TLoadHandler& wanted) {
    TLoadHandler* found = TLoadHandlerRegistry_FindHandler(registry, wanted);
    return found ? found : TLoadHandlerRegistry_NewHandler(registry, wanted);
}

void TLoadHandler_Finalize(TLoadHandler& handler) {
    if (handler.finalize)
        handler.finalize(handler);
}

Status Refuse(TResourceHandle& handle, TFrame* frame, Status why) {
    if (frame)
        TFrame_CancelPendingLoad(*frame);
    else
        TResourceHandle_Drop(&handle);
    return why;
}

Status TLoadHandler_OpenDocument(TLoadHandler& handler, TResourceHandle& handle, TFrame* frame) {
    if (!frame)
        return Refuse(handle, frame, Status::BadArgument);
    return TFrame_ShowResponse(*frame, *handler.document);
}

Status TLoadHandler_OpenDownload(TBrowser& engine, TResourceHandle& handle, TFrame* frame) {
    if (TDownloadTable_Start(engine.downloads, handle) == Status::Ok) {
        if (frame)
            TFrame_ForgetPendingLoad(*frame, true);
        return Status::Ok;
    }
    if (frame) {
        TBrowser_PostDocumentError(engine, *frame, DocumentError::UnhandledContent,
                                   TResourceHandle_GetUrl(handle));
    }
    return Refuse(handle, frame, Status::BadArgument);
}

Status TLoadHandler_OpenCustom(TLoadHandler& handler, TResourceHandle& handle, TFrame* frame) {
    if (!handler.open)
        return Refuse(handle, frame, Status::Failed);
    const Status status = handler.open(handler, handle, frame);
    // The hook may have released the handle, so the load is counted off without it.
    if (status != Status::TryLater && frame && frame->pending == &handle) {
        frame->pending = nullptr;
        TWindow_NotifyProgress(*frame->window, LoadEvent::Ended, *frame);
    }
    return status;
}

}  // namespace

bool TLoadHandlerRegistry_Init(TLoadHandlerRegistry& registry, TBrowser& engine) {
    registry.engine = &engine;
    TLoadHandler* download = TLoadHandlerRegistry_GetDownloadHandler(registry);
    return download && TLoadHandlerRegistry_SetHandler(registry, MimeType::Unknown, download);
}

void TLoadHandlerRegistry_Finalize(TLoadHandlerRegistry& registry) {
    for (TLoadHandler& handler : registry.handlers)
        TLoadHandler_Finalize(handler);
    TList_Clear(registry.handlers);
    registry.bindings.clear();
}

TLoadHandler* TLoadHandlerRegistry_GetLoaderHandler(TLoadHandlerRegistry& registry,
                                                    const TDocKind& kind) {
    return FindOrAdd(registry, {.kind = LoadHandlerKind::Document, .document = &kind});
}

TLoadHandler* TLoadHandlerRegistry_GetDownloadHandler(TLoadHandlerRegistry& registry) {
    return FindOrAdd(registry, {.kind = LoadHandlerKind::Download});
}

TLoadHandler* TLoadHandlerRegistry_GetCustomHandler(TLoadHandlerRegistry& registry,
                                                    decltype(TLoadHandler::open) open,
                                                    decltype(TLoadHandler::finalize) finalize,
                                                    void* data) {
    return FindOrAdd(
        registry,
        {.kind = LoadHandlerKind::Custom, .open = open, .finalize = finalize, .data = data});
}

void TLoadHandlerRegistry_RemoveHandler(TLoadHandlerRegistry& registry, TLoadHandler& handler) {
    registry.bindings.forEach([&](MimeType, TLoadHandler*& bound) {
        if (bound == &handler)
            bound = nullptr;
    });
    TLoadHandler_Finalize(handler);
    TList_Remove(registry.handlers, &handler);
}

bool TLoadHandlerRegistry_SetHandler(TLoadHandlerRegistry& registry, MimeType type,
                                     TLoadHandler* handler, TLoadHandler** previous) {
    if (previous)
        *previous = TLoadHandlerRegistry_GetHandlerForId(registry, type);
    return registry.bindings.set(type, handler);
}

bool TLoadHandlerRegistry_BindDocumentKind(TLoadHandlerRegistry& registry, MimeType type,
                                           const TDocKind& kind) {
    TLoadHandler* handler = TLoadHandlerRegistry_GetLoaderHandler(registry, kind);
    return handler && TLoadHandlerRegistry_SetHandler(registry, type, handler);
}

TLoadHandler* TLoadHandlerRegistry_GetHandlerForId(TLoadHandlerRegistry& registry, MimeType type) {
    TLoadHandler** bound = registry.bindings.find(type);
    return bound ? *bound : nullptr;
}

Status TLoadHandlerRegistry_Open(TLoadHandlerRegistry& registry, MimeType type,
                                 TResourceHandle& handle, TFrame* frame) {
    TLoadHandler* handler = TLoadHandlerRegistry_GetHandlerForId(registry, type);
    if (!handler)
        handler = TLoadHandlerRegistry_GetHandlerForId(registry, MimeType::Unknown);
    if (!handler)
        return Refuse(handle, frame, Status::NotFound);
    return TLoadHandler_Open(registry, *handler, handle, frame);
}

Status TLoadHandler_Open(TLoadHandlerRegistry& registry, TLoadHandler& handler,
                         TResourceHandle& handle, TFrame* frame) {
    switch (handler.kind) {
    case LoadHandlerKind::Document: return TLoadHandler_OpenDocument(handler, handle, frame);
    case LoadHandlerKind::Download:
        return TLoadHandler_OpenDownload(*registry.engine, handle, frame);
    case LoadHandlerKind::Custom: return TLoadHandler_OpenCustom(handler, handle, frame);
    }
    return Refuse(handle, frame, Status::Failed);
}

Status TLoadHandlerRegistry_OpenRequest(TLoadHandlerRegistry& registry, TResourceRequest& request,
                                        MimeType type) {
    TResourceHandle* handle = nullptr;
    Status status = TResourceManager_Open(registry.engine->resources, request, handle);
    if (status != Status::Ok)
        return status;
    TResourceHandle_SetContentType(*handle, type);
    status = TLoadHandlerRegistry_Open(registry, type, *handle, nullptr);
    // Without a frame nobody would ask again.
    return status == Status::TryLater ? Refuse(*handle, nullptr, status) : status;
}
