/*
 * Moves responses between three places: the list of open entries, the memory tier and the disk
 * tier. A new response enters as an open entry, goes to the memory tier when its last use ends,
 * and reaches the disk only through TDocCache_MoveToDisk. Opening takes it back out of memory or
 * reads it from disk. For each key at most one open entry is not superseded, and that one hides
 * both tiers.
 */
#include "net/cache/doc_cache.h"

namespace {

TCacheItem* FindInTiers(TDocCache& cache, const TResourceKey& key, bool allowStale) {
    // The memory tier's copy is never the older, so a stale one there hides the disk's.
    const bool inMemory = TCacheTier_Find(cache.memory, key, /*allowStale=*/true);
    return TCacheTier_Find(inMemory ? cache.memory : cache.disk, key, allowStale);
}

}  // namespace

bool TDocCache_Init(TDocCache& cache, std::string_view folder) {
    TMemCacheTier_Init(cache.memory);
    return TDiskCacheTier_Init(cache.disk, folder) && TDiskCacheTier_Load(cache.disk);
}

TDocCache::~TDocCache() {
    TDocCache_Term(*this);
}

void TDocCache_Term(TDocCache& cache) {
    // Entries still open are dropped without a trip to the memory tier, and pointers to them end
    // here.
    TList_Clear(cache.open);
    TCacheTier_Destroy(cache.memory);
    TDiskCacheTier_Destroy(cache.disk);
}

void TDocCache_SetLimits(TDocCache& cache, TCacheLimits memory, TCacheLimits disk) {
    TCacheTier_SetLimits(cache.memory, memory);
    if (TCacheTier_SetLimits(cache.disk, disk))
        TDocCache_FlushIndex(cache);
}

std::optional<TCacheFacts> TDocCache_Lookup(TDocCache& cache, const TResourceKey& key,
                                            bool allowStale) {
    // A pending entry that may not be served ends the search: the tiers are not asked for an older
    // copy.
    if (const TCacheOpenEntry* open = TDocCache_FindPending(cache, key)) {
        // It serves only the loads that hold it, the one that received it, and never a new one.
        if (!open->entry.noStore && (allowStale || !TCacheFacts_IsStale(open->entry)))
            return open->entry;
    } else if (const TCacheItem* item = FindInTiers(cache, key, allowStale)) {
        return item->entry;
    }
    return std::nullopt;
}

TCacheOpenEntry* TDocCache_Open(TDocCache& cache, const TResourceKey& key, bool allowStale) {
    if (!TDocCache_Lookup(cache, key, allowStale))
        return nullptr;
    if (TCacheOpenEntry* open = TDocCache_FindPending(cache, key)) {
        ++open->useCount;
        return open;
    }
    TCacheEntry entry;
    // The memory tier loses its item here; it is offered the entry again when the last use ends.
    if (!TCacheTier_OpenKey(cache.memory, key, entry) &&
        !TCacheTier_OpenKey(cache.disk, key, entry))
        return nullptr;
    return TList_Append(cache.open, {std::move(entry)});
}

TCacheOpenEntry* TDocCache_AddPending(TDocCache& cache, TCacheEntry& entry) {
    // Any earlier response for the key is superseded first, so TDocCache_FindPending can stop at
    // its first match.
    TDocCache_Remove(cache, entry.key());
    TCacheOpenEntry* open = TList_Append(cache.open);
    if (open)
        open->entry = std::move(entry);
    return open;
}

TCacheOpenEntry* TDocCache_FindPending(TDocCache& cache, const TResourceKey& key) {
    for (TCacheOpenEntry& open : cache.open) {
        if (!open.superseded && TResourceKeyTraits::Equal(open.entry.key(), key))
            return &open;
    }
    return nullptr;
}

int32_t TDocCache_AddRef(TDocCache& cache, TCacheOpenEntry& open, int32_t delta) {
    open.useCount += delta;
    if (open.useCount > 0)
        return open.useCount;
    // A superseded entry must not replace the newer response that took its key. Whether or not it
    // is stored, the open entry is gone after this, and the caller's pointer with it.
    if (!open.superseded && !open.entry.noStore)
        TCacheTier_Insert(cache.memory, open.entry);
    TList_Remove(cache.open, &open);
    return 0;
}

bool TDocCache_MoveToDisk(TDocCache& cache, TCacheOpenEntry& open) {
    return !open.superseded && TDiskCacheTier_Insert(cache.disk, open.entry);
}

bool TDocCache_AddUse(TDocCache& cache, const TResourceKey& key, int32_t delta) {
    TCacheItem* item = FindInTiers(cache, key, /*allowStale=*/true);
    if (item)
        item->users += delta;
    return item != nullptr;
}

void TDocCache_Remove(TDocCache& cache, const TResourceKey& key) {
    if (TCacheOpenEntry* open = TDocCache_FindPending(cache, key))
        open->superseded = true;
    TCacheTier_RemoveKey(cache.memory, key);
    TCacheTier_RemoveKey(cache.disk, key);
}

void TDocCache_FlushIndex(TDocCache& cache) {
    TDiskCacheTier_WriteIndex(cache.disk);
}

bool TDocCache_EvictOneFromMemory(TDocCache& cache) {
    TCacheItem* victim = TCacheTier_ChooseVictim(cache.memory);
    if (victim)
        TCacheTier_DropItem(cache.memory, *victim);
    return victim != nullptr;
}

bool TDocCache_PurgeUnused(TDocCache& cache, bool memoryOnly) {
    // Both purges run as statements of their own, so success in memory does not skip the disk.
    const bool fromMemory = TCacheTier_Purge(cache.memory, /*all=*/false);
    const bool fromDisk = !memoryOnly && TCacheTier_Purge(cache.disk, /*all=*/false);
    const bool purged = fromMemory || fromDisk;
    TDocCache_FlushIndex(cache);
    return purged;
}
