// The cache of HTTP responses: a memory tier, a disk tier, and the entries that loads have open.
#pragma once

#include <optional>

#include "net/cache/disk_tier.h"

/// A response in use. Its buffers stay where they are for as long as it has a use.
struct TCacheOpenEntry {
    TCacheEntry entry;
    int32_t useCount = 1;
    bool superseded = false;  ///< No longer found or stored: it only serves those who hold it.
};

/// Nothing is cached until limits are set.
struct TDocCache {
    TCacheTier memory;
    TDiskCacheTier disk;
    TList<TCacheOpenEntry> open;

    /// Does what `TDocCache_Term` does, if that has not been done: the index is written once.
    ~TDocCache();
};

/// Reads the disk tier's index. False when out of memory.
[[nodiscard]] bool TDocCache_Init(TDocCache& cache, std::string_view folder = kDefaultCacheFolder);
void TDocCache_Term(TDocCache& cache);
/// A negative member keeps that limit.
void TDocCache_SetLimits(TDocCache& cache, TCacheLimits memory, TCacheLimits disk);

/// The facts about the cached copy, if there is one. Unless `allowStale`, no-cache and expired
/// copies are passed over.
std::optional<TCacheFacts> TDocCache_Lookup(TDocCache& cache, const TResourceKey& key,
                                            bool allowStale);
/// One use of the copy that `TDocCache_Lookup` finds, read from disk if need be. Null when there
/// is none, or it cannot be read.
[[nodiscard]] TCacheOpenEntry* TDocCache_Open(TDocCache& cache, const TResourceKey& key,
                                              bool allowStale = true);
/// Takes over a new response, with one use. Null when out of memory, with `entry` untouched.
[[nodiscard]] TCacheOpenEntry* TDocCache_AddPending(TDocCache& cache, TCacheEntry& entry);
TCacheOpenEntry* TDocCache_FindPending(TDocCache& cache, const TResourceKey& key);
/// Answers the new use count. At 0 the entry goes to the memory tier.
int32_t TDocCache_AddRef(TDocCache& cache, TCacheOpenEntry& open, int32_t delta);
/// Copies an open entry to the disk tier.
bool TDocCache_MoveToDisk(TDocCache& cache, TCacheOpenEntry& open);

/// Guards a tier's item against eviction, or ends that. False when neither tier has the key.
bool TDocCache_AddUse(TDocCache& cache, const TResourceKey& key, int32_t delta);
/// Forgets the response everywhere. Those who have it open keep it until they are done.
void TDocCache_Remove(TDocCache& cache, const TResourceKey& key);
/// Writes the disk tier's index when it has changed.
void TDocCache_FlushIndex(TDocCache& cache);

/// For the out-of-memory handler: safe from inside any allocation. False when nothing is left.
bool TDocCache_EvictOneFromMemory(TDocCache& cache);
/// Empties the memory tier, and unless `memoryOnly` the disk tier too, of what is not in use.
/// True when anything went.
bool TDocCache_PurgeUnused(TDocCache& cache, bool memoryOnly);
