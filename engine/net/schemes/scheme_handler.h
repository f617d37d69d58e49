// What the resource manager needs of anything that can load the URLs of a scheme.
#pragma once

#include "net/resource/resource.h"
#include "net/resource/resource_key.h"

/// The base of each handler's own state for one load.
struct TSchemeLoad {};

/// The first three are required.
struct TSchemeHandlerFuncs {
    /// Null when out of memory.
    TSchemeLoad* (*open)(TSchemeHandler& handler, TResource& resource);
    void (*close)(TSchemeLoad& load, TResource& resource);
    /// Fills the resource's body record as data arrives.
    PollResult (*poll)(TSchemeLoad& load, TResource& resource, Millis& wait);
    /// The resource has been marked finished and will not be polled again.
    void (*abort)(TSchemeLoad& load, TResource& resource) = nullptr;
    /// Whether the finished response is to be retained.
    void (*keep)(TSchemeLoad& load, TResource& resource, bool on) = nullptr;
    /// Whether the request could be answered without fetching it.
    bool (*isCached)(TSchemeHandler& handler, const TResourceKey& key, bool thisRunOnly) = nullptr;
    /// Housekeeping, done while nothing is loading.
    void (*tick)(TSchemeHandler& handler) = nullptr;
};

/// The base of each handler's record.
struct TSchemeHandler {
    const TSchemeHandlerFuncs* funcs = nullptr;
};

/// `open` and `close` for a handler that needs no state of its own and gives the body away.
inline TSchemeLoad* TSchemeLoad_OpenStateless(TSchemeHandler&, TResource& resource) {
    static TSchemeLoad nothing;
    resource.ownsBody = true;
    return &nothing;
}
inline void TSchemeLoad_CloseStateless(TSchemeLoad&, TResource&) {}
