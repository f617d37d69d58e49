// The tier of the document cache that outlives the program: one ".dcf" file for each response, and
// the index "cache.fat" that lists them.
#pragma once

#include <string_view>

#include "base/containers/vector.h"
#include "net/cache/cache_tier.h"

inline constexpr std::string_view kDefaultCacheFolder = "/Program Files/Brimlark3/cache";

struct TDiskCacheTier : TCacheTier {
    ScopedStr prefix;    ///< The folder and its '/'.
    bool dirty = false;  ///< The index file is out of date.
    /// The numbers of files deleted since the index was written, which it may still name. None is
    /// given to a new file, lest a crash leave the index pointing at another page's body.
    TVector<int32_t> retired;
};

/// False when out of memory, here and in the next two.
[[nodiscard]] bool TDiskCacheTier_Init(TDiskCacheTier& tier, std::string_view folder);
/// Reads the index file. A missing one is an empty cache.
[[nodiscard]] bool TDiskCacheTier_Load(TDiskCacheTier& tier);
/// Adds the records of an index, up to the first damaged one.
[[nodiscard]] bool TDiskCacheTier_ReadIndex(TDiskCacheTier& tier, Bytes index);
/// Like `TCacheTier_Insert`, but refuses what must stay in memory: no-store and error responses,
/// posted data, and URLs with a password.
bool TDiskCacheTier_Insert(TDiskCacheTier& tier, TCacheEntry& entry);
/// Only when something has changed. True when the index was written.
bool TDiskCacheTier_WriteIndex(TDiskCacheTier& tier);
/// Writes the index and forgets the items. Their files stay.
void TDiskCacheTier_Destroy(TDiskCacheTier& tier);
