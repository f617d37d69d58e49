// The one place where the engine asks for anything to be loaded.
#pragma once

#include <array>

#include "base/containers/hash.h"
#include "base/containers/hash_map.h"
#include "net/resource/resource_handle.h"
#include "net/resource/resource_key.h"
#include "net/resource/resource_request.h"

struct TMimeCodec;
struct TPageSaver;

inline constexpr size_t kMaxSchemeHandlers = 8;

enum class CompletionMode {
    KeepAtOnce = 1,
    KeepWhenIdle = 2,  ///< Responses are written to the cache only while nothing is loading.
};

struct TResourceManager {
    struct HandlerSlot {
        UrlScheme scheme = UrlScheme::Unknown;
        TSchemeHandler* handler = nullptr;
    };
    struct IndexTraits : TResourceKeyTraits {
        static TResource*& Link(TResource& resource) { return resource.hashLink; }
        static TResourceKey KeyOf(const TResource& resource) { return resource.key(); }
    };

    std::array<HandlerSlot, kMaxSchemeHandlers> handlers;
    // Every resource is in one of these three.
    TList<TResource> active;
    TList<TResource> awaitingKeep;
    TList<TResource> settled;
    THash<TResource, IndexTraits> index;  ///< The newest resource of each key.

    CacheMode defaultCacheMode = CacheMode::Revalidate;
    CompletionMode completionMode = CompletionMode::KeepWhenIdle;
    int32_t redirectLimit = 10;  ///< 0 or less is no limit, here and in the next two.
    int32_t serverAuthLimit = kNoLimit;
    int32_t proxyAuthLimit = kNoLimit;
    THashMap<MimeType, int32_t> sizeLimits;

    const TMimeTypes* mimeTypes = nullptr;
    const TUrlSchemeTable* schemes = nullptr;
    const TMimeCodec* codec = nullptr;  ///< Without one, only signatures decide a type.
    TPageSaver* savedPage = nullptr;    ///< Serves `CacheMode::SavedPage` while it is set.

    /// Does what `TResourceManager_Term` does, if that has not been done.
    ~TResourceManager();
};

void TResourceManager_Init(TResourceManager& manager, const TMimeTypes& mimeTypes,
                           const TUrlSchemeTable& schemes);
/// Every handle must have been released.
void TResourceManager_Term(TResourceManager& manager);

/// Replaces the scheme's handler if it has one. False when every slot is taken.
bool TResourceManager_RegisterHandler(TResourceManager& manager, UrlScheme scheme,
                                      TSchemeHandler& handler);
void TResourceManager_UnregisterHandler(TResourceManager& manager, UrlScheme scheme);
/// With `Unknown`, the scheme is read from the URL. Null when nothing serves it.
TSchemeHandler* TResourceManager_FindHandler(const TResourceManager& manager, TUrl url,
                                             UrlScheme scheme = UrlScheme::Unknown);

/// The mode in which the request would be opened, given the default and any saved page.
CacheMode TResourceManager_CacheModeFor(const TResourceManager& manager,
                                        const TResourceRequest& request);

/// Starts the load, or joins one of the same resource, and writes the cache mode that applies into
/// the request. `Failed` when no handler serves the scheme. `handle` is null after any failure.
[[nodiscard]] Status TResourceManager_Open(TResourceManager& manager, TResourceRequest& request,
                                           TResourceHandle*& handle);
/// Opens a new request like the one that made `existing`.
[[nodiscard]] Status TResourceManager_Reopen(TResourceManager& manager,
                                             const TResourceHandle& existing,
                                             TResourceHandle*& handle);
/// A resource whose creator writes the body with `TResourceHandle_AppendBody`.
[[nodiscard]] Status TResourceManager_CreateLocal(TResourceManager& manager, TUrl url,
                                                  MimeType type, TResourceHandle*& handle);
/// A finished resource over bytes that stay the caller's and outlive it. The caller has the one
/// use, and hands out more with `TResourceHandle_Create`. Null when out of memory.
[[nodiscard]] TResource* TResourceManager_CreateBorrowed(TResourceManager& manager, TUrl url,
                                                         MimeType type, THandle body,
                                                         int32_t length);

/// Moves every load on and answers when it wants to run again. `networkLoads` receives how many
/// are still loading over the network.
Millis TResourceManager_Poll(TResourceManager& manager, int32_t* networkLoads = nullptr);

/// A body of this type fails once it is longer. False when out of memory.
bool TResourceManager_SetSizeLimit(TResourceManager& manager, MimeType type, int32_t limit);
