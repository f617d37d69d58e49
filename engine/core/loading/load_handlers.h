// What happens to content of each type: it becomes a document, a download, or a hook's business.
#pragma once

#include "base/containers/hash_map.h"
#include "base/containers/list.h"
#include "base/status.h"
#include "net/mime_types.h"

struct TBrowser;
struct TDocKind;
struct TFrame;
struct TResourceHandle;
struct TResourceRequest;

enum class LoadHandlerKind { Document, Download, Custom };

struct TLoadHandler {
    LoadHandlerKind kind = LoadHandlerKind::Download;
    const TDocKind* document = nullptr;

    // Custom handlers. Unless `open` answers TryLater, it has taken the handle over.
    Status (*open)(TLoadHandler&, TResourceHandle&, TFrame*) = nullptr;
    void (*finalize)(TLoadHandler&) = nullptr;
    void* data = nullptr;

    bool operator==(const TLoadHandler&) const = default;
};

struct TLoadHandlerRegistry {
    TBrowser* engine = nullptr;
    TList<TLoadHandler> handlers;
    /// The binding of MimeType::Unknown serves every type that has none.
    THashMap<MimeType, TLoadHandler*> bindings;
};

/// Binds the download handler as the default.
[[nodiscard]] bool TLoadHandlerRegistry_Init(TLoadHandlerRegistry&, TBrowser& engine);
void TLoadHandlerRegistry_Finalize(TLoadHandlerRegistry&);

/// Each finds the handler or makes it; null when out of memory.
TLoadHandler* TLoadHandlerRegistry_GetLoaderHandler(TLoadHandlerRegistry&, const TDocKind& kind);
TLoadHandler* TLoadHandlerRegistry_GetDownloadHandler(TLoadHandlerRegistry&);
TLoadHandler* TLoadHandlerRegistry_GetCustomHandler(TLoadHandlerRegistry&,
                                                    decltype(TLoadHandler::open) open,
                                                    decltype(TLoadHandler::finalize) finalize,
                                                    void* data);
/// Unbinds it everywhere and frees it.
void TLoadHandlerRegistry_RemoveHandler(TLoadHandlerRegistry&, TLoadHandler& handler);

/// Null unbinds the type. False when out of memory.
bool TLoadHandlerRegistry_SetHandler(TLoadHandlerRegistry&, MimeType, TLoadHandler* handler,
                                     TLoadHandler** previous = nullptr);
bool TLoadHandlerRegistry_BindDocumentKind(TLoadHandlerRegistry&, MimeType, const TDocKind& kind);
TLoadHandler* TLoadHandlerRegistry_GetHandlerForId(TLoadHandlerRegistry&, MimeType);

/// Hands a load, the pending one of `frame` if that is given, to its type's handler. TryLater
/// leaves it as it was; after any other answer it is no longer the caller's.
Status TLoadHandlerRegistry_Open(TLoadHandlerRegistry&, MimeType, TResourceHandle& handle,
                                 TFrame* frame);
Status TLoadHandler_Open(TLoadHandlerRegistry&, TLoadHandler&, TResourceHandle& handle,
                         TFrame* frame);
/// Loads content outside any frame and treats it as being of `type`.
Status TLoadHandlerRegistry_OpenRequest(TLoadHandlerRegistry&, TResourceRequest& request,
                                        MimeType type);
