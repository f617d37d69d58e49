// The one word that tells how a resource was asked for and how far it has come.
#pragma once

#include <cstdint>

#include "base/flags.h"

enum class ResourceFlag : uint32_t {
    Finished = 0x1,  ///< No more data will come.
    Failed = 0x2,
    Aborted = 0x4,
    HasBuffer = 0x8,
    TypeKnown = 0x10,
    BytesOnly = 0x20,  ///< The requester wants an image or other raw bytes.
    Text = 0x40,       ///< The requester wants text.
    BodyOpen = 0x80,
    AwaitingKeep = 0x100,
    StaleNonceRetried = 0x200,
    // The next three bits hold a CacheMode.
    SubResource = 0x2000,
    Link = 0x4000,
    Frame = 0x8000,
    InlineFrame = 0x10000,
    HistoryForward = 0x20000,
    HistoryBack = 0x40000,
    Refresh = 0x80000,
    Reload = 0x100000,
    Script = 0x200000,
    Plugin = 0x400000,
    SavedPage = 0x800000,
    NeverShare = 0x1000000,
    Local = 0x2000000,  ///< Filled by its creator, without a scheme handler.
    NoCache = 0x4000000,
    NoStore = 0x8000000,
    SameDocument = 0x10000000,  ///< A move to a fragment of the shown document.
};
DECLARE_FLAGS(ResourceFlag);
using ResourceFlags = Flags<ResourceFlag>;

/// `SubResource` to `NeverShare`: why the resource was asked for.
inline constexpr ResourceFlags kRequestKindFlags = ResourceFlags::FromBits(0x1ffe000);
inline constexpr ResourceFlags kHistoryMoveFlags{ResourceFlag::HistoryForward,
                                                 ResourceFlag::HistoryBack};
inline constexpr ResourceFlags kHandleKindFlags{ResourceFlag::BytesOnly, ResourceFlag::Text};
inline constexpr ResourceFlags kCacheModeFlags = ResourceFlags::FromBits(0x1c00);

/// Settings hold these numbers.
enum class CacheMode : uint32_t {
    Default = 0,         ///< Whatever the resource manager is set to.
    Bypass = 1024,       ///< Fetch anew, also past a proxy's cache.
    Revalidate = 2048,   ///< Ask the server whether the cached copy still holds.
    OncePerRun = 3072,   ///< Ask only for a copy from an earlier run.
    PreferCache = 4096,  ///< Serve any unexpired copy unasked.
    Offline = 5120,      ///< Serve any copy; without one, fail.
    SavedPage = 6144,    ///< Serve from the saved page that is being shown.
};

constexpr CacheMode CacheModeOf(ResourceFlags flags) {
    return static_cast<CacheMode>((flags & kCacheModeFlags).bits());
}

constexpr ResourceFlags WithCacheMode(ResourceFlags flags, CacheMode mode) {
    return flags.without(kCacheModeFlags) |
           (ResourceFlags::FromBits(static_cast<uint32_t>(mode)) & kCacheModeFlags);
}

/// The cache index holds these numbers.
enum class ExpiryKind : int32_t { None = 0, AtDate = 1, MustRevalidate = 2 };
