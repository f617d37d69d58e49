// What the memory and the disk tier of the document cache have in common: a list of responses
// that is kept within limits by evicting the oldest.
#pragma once

#include "base/containers/hash.h"
#include "base/containers/list.h"
#include "net/cache/cache_entry.h"

struct TCacheSizes {
    int64_t recordBytes = 0;
    int64_t metaBytes = 0;
    int64_t bodyBytes = 0;
};

struct TCacheItem {
    TCacheEntry entry;
    TCacheSizes sizes;
    int32_t users = 0;       ///< An item with users is never evicted.
    int32_t fileNumber = 0;  ///< In the disk tier.
    TCacheItem* hashLink = nullptr;
};

struct TCacheLimits {
    int32_t count = 0;
    int32_t totalBytes = 0;
    int32_t bodyBytes = 0;

    bool operator==(const TCacheLimits&) const = default;
};

struct TCacheTier;

struct TCacheTierFuncs {
    TCacheSizes (*measure)(const TCacheTier& tier, const TCacheEntry& entry);
    /// Adds an item at the front. The memory tier takes what the entry holds; the disk tier copies.
    bool (*store)(TCacheTier& tier, TCacheEntry& entry);
    /// Gives the whole entry. The memory tier gives its item up for that.
    bool (*fetch)(TCacheTier& tier, TCacheItem& item, TCacheEntry& entry);
    void (*remove)(TCacheTier& tier, TCacheItem& item);
};

struct TCacheTier {
    struct IndexTraits : TResourceKeyTraits {
        static TCacheItem*& Link(TCacheItem& item) { return item.hashLink; }
        static TResourceKey KeyOf(const TCacheItem& item) { return item.entry.key(); }
    };

    const TCacheTierFuncs* funcs = nullptr;
    int64_t blockSize = 1;    ///< The records together take whole blocks.
    TList<TCacheItem> items;  ///< The newest first.
    THash<TCacheItem, IndexTraits> index;
    TCacheLimits limits;
};

void TMemCacheTier_Init(TCacheTier& tier);
/// Drops every item from memory, without the tier's own `remove`.
void TCacheTier_Destroy(TCacheTier& tier);

/// Unless `allowStale`, no-cache and expired items are not found.
TCacheItem* TCacheTier_Find(TCacheTier& tier, const TResourceKey& key, bool allowStale);
bool TCacheTier_RemoveKey(TCacheTier& tier, const TResourceKey& key);
bool TCacheTier_OpenKey(TCacheTier& tier, const TResourceKey& key, TCacheEntry& entry);
/// Replaces any item of the same key and makes room. False when the entry has no body or type, or
/// cannot fit.
bool TCacheTier_Insert(TCacheTier& tier, TCacheEntry& entry);

enum class CacheSize { Total, Bodies };
int64_t TCacheTier_TotalSize(const TCacheTier& tier, CacheSize kind, bool inUseOnly = false);

/// A negative member keeps that limit. After a change, which it reports, the tier is brought
/// within its limits.
bool TCacheTier_SetLimits(TCacheTier& tier, TCacheLimits limits);
/// The oldest item without users, or null.
TCacheItem* TCacheTier_ChooseVictim(const TCacheTier& tier);
/// Removes the items without users, or all. True when any went.
bool TCacheTier_Purge(TCacheTier& tier, bool all);

// For the tiers themselves.
/// Lists, measures and indexes an entry. Null when out of memory.
TCacheItem* TCacheTier_AddItem(TCacheTier& tier, TCacheEntry&& entry, bool atFront);
void TCacheTier_DropItem(TCacheTier& tier, TCacheItem& item);
