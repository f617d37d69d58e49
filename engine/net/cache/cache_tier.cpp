/*
 * Keeps cached responses within limits on their number, total size and body size. The items stand
 * in a list, whose back is evicted first, and in a hash index by key; both must agree, so items
 * are added and dropped through functions that update the two together. What differs between tiers
 * goes through `tier.funcs`, which has to be set before entries are inserted, opened or removed.
 * An item with users is passed over by eviction and expiry, so a tier can stay above its limits
 * while its items are in use.
 */
#include "net/cache/cache_tier.h"

#include "base/checked.h"

namespace {

/// What the memory tier reckons for an item's own record.
constexpr int64_t kMemoryRecordBytes = 112;

int64_t AllocatedSize(const ScopedHandle& handle) {
    return handle ? TMem_GetHandleSize(handle.get()) : 0;
}

TCacheSizes MeasureInMemory(const TCacheTier&, const TCacheEntry& entry) {
    // Counts the buffer's capacity, not its length, because that is the memory it holds.
    const int64_t texts = entry.url->length + entry.requestBody.capacity();
    return {kMemoryRecordBytes,
            texts + AllocatedSize(entry.head) + AllocatedSize(entry.etag) +
                AllocatedSize(entry.lastModified),
            AllocatedSize(entry.body)};
}

bool StoreInMemory(TCacheTier& tier, TCacheEntry& entry) {
    return TCacheTier_AddItem(tier, std::move(entry), /*atFront=*/true);
}

bool FetchFromMemory(TCacheTier& tier, TCacheItem& item, TCacheEntry& entry) {
    // Leaves the index first: the next line moves away the URL and request body that make up the
    // item's key. The caller then owns the response and the tier no longer has it.
    THash_Remove(tier.index, item);
    entry = std::move(item.entry);
    TList_Remove(tier.items, &item);
    return true;
}

constexpr TCacheTierFuncs kMemoryFuncs{MeasureInMemory, StoreInMemory, FetchFromMemory,
                                       TCacheTier_DropItem};

int64_t TotalOf(const TCacheTier& tier, TCacheSizes sizes) {
    // Records are summed before rounding: with blocks of 1024, ten records of 112 bytes count as
    // 2048. An entry rounded by itself, as in TCacheTier_Insert, adds at least as much as it will
    // in the sum.
    return RoundUp(sizes.recordBytes, tier.blockSize) + sizes.metaBytes + sizes.bodyBytes;
}

template <typename Condition>
void EvictWhile(TCacheTier& tier, Condition overfull) {
    // The condition is tested again after each removal. The loop also ends when no victim is left,
    // even if the tier is still too full.
    for (TCacheItem* victim; overfull() && (victim = TCacheTier_ChooseVictim(tier));)
        tier.funcs->remove(tier, *victim);
}

void TCacheTier_Trim(TCacheTier& tier, int64_t maxTotal, int64_t maxBodies) {
    EvictWhile(tier, [&] {
        return TCacheTier_TotalSize(tier, CacheSize::Total) > maxTotal ||
               TCacheTier_TotalSize(tier, CacheSize::Bodies) > maxBodies;
    });
}

void TCacheTier_EnforceCount(TCacheTier& tier) {
    EvictWhile(tier, [&tier] { return tier.items.count > tier.limits.count; });
}

void TCacheTier_DropExpired(TCacheTier& tier) {
    const TDate now = TDate_Now();
    for (TCacheItem& item : tier.items) {
        // Looks at the expiry date alone; an entry marked `noCache` stays, for callers that allow
        // stale copies.
        if (item.users <= 0 && TCacheFacts_HasExpired(item.entry, now))
            tier.funcs->remove(tier, item);
    }
}

}  // namespace

void TMemCacheTier_Init(TCacheTier& tier) {
    tier.funcs = &kMemoryFuncs;
}

void TCacheTier_Destroy(TCacheTier& tier) {
    // The index goes first, as it refers to the items that the list then frees.
    THash_Destroy(tier.index);
    TList_Clear(tier.items);
}

TCacheItem* TCacheTier_Find(TCacheTier& tier, const TResourceKey& key, bool allowStale) {
    TCacheItem* item = THash_Find(tier.index, key);
    return item && (allowStale || !TCacheFacts_IsStale(item->entry)) ? item : nullptr;
}

bool TCacheTier_RemoveKey(TCacheTier& tier, const TResourceKey& key) {
    TCacheItem* item = THash_Find(tier.index, key);
    // Does not look at `users`, unlike eviction.
    if (item)
        tier.funcs->remove(tier, *item);
    return item != nullptr;
}

bool TCacheTier_OpenKey(TCacheTier& tier, const TResourceKey& key, TCacheEntry& entry) {
    TCacheItem* item = THash_Find(tier.index, key);
    return item && tier.funcs->fetch(tier, *item, entry);
}

bool TCacheTier_Insert(TCacheTier& tier, TCacheEntry& entry) {
    if (entry.contentType == MimeType::Undetected || !entry.body)
        return false;
    // The old response goes first, so it neither takes up room nor survives if the new one is
    // refused below.
    TCacheTier_RemoveKey(tier, entry.key());
    TCacheTier_DropExpired(tier);

    const TCacheSizes sizes = tier.funcs->measure(tier, entry);
    const int64_t totalLeft = tier.limits.totalBytes - TotalOf(tier, sizes);
    const int64_t bodiesLeft = tier.limits.bodyBytes - sizes.bodyBytes;
    // Refuses before evicting anything if the items in use leave too little room. With a limit of
    // 1000 and an entry of 300, more than 700 in use is too much. An entry above the limit makes
    // the remainder negative, so it fails here as well.
    if (TCacheTier_TotalSize(tier, CacheSize::Total, /*inUseOnly=*/true) > totalLeft ||
        TCacheTier_TotalSize(tier, CacheSize::Bodies, /*inUseOnly=*/true) > bodiesLeft)
        return false;
    TCacheTier_Trim(tier, totalLeft, bodiesLeft);
    const bool stored = tier.funcs->store(tier, entry);
    // The memory tier puts a new item at the front, so older unused ones are evicted before it.
    TCacheTier_EnforceCount(tier);
    return stored;
}

int64_t TCacheTier_TotalSize(const TCacheTier& tier, CacheSize kind, bool inUseOnly) {
    TCacheSizes sum;
    for (const TCacheItem& item : tier.items) {
        if (inUseOnly && item.users <= 0)
            continue;
        sum.recordBytes += item.sizes.recordBytes;
        sum.metaBytes += item.sizes.metaBytes;
        sum.bodyBytes += item.sizes.bodyBytes;
    }
    return kind == CacheSize::Total ? TotalOf(tier, sum) : sum.bodyBytes;
}

bool TCacheTier_SetLimits(TCacheTier& tier, TCacheLimits limits) {
    for (auto limit : {&TCacheLimits::count, &TCacheLimits::totalBytes, &TCacheLimits::bodyBytes}) {
        // A negative value keeps the present limit, so a caller can change one without knowing the
        // others.
        if (limits.*limit < 0)
            limits.*limit = tier.limits.*limit;
    }
    // The exchange gives back the old limits; if they equal the new ones, there is nothing to
    // evict.
    if (std::exchange(tier.limits, limits) == limits)
        return false;
    TCacheTier_DropExpired(tier);
    TCacheTier_EnforceCount(tier);
    TCacheTier_Trim(tier, limits.totalBytes, limits.bodyBytes);
    return true;
}

TCacheItem* TCacheTier_ChooseVictim(const TCacheTier& tier) {
    // Searches from the back and gives null when every item has users.
    TCacheItem* item = TList_Last(tier.items);
    while (item && item->users > 0)
        item = TList_Prev(tier.items, item);
    return item;
}

bool TCacheTier_Purge(TCacheTier& tier, bool all) {
    const int32_t before = tier.items.count;
    for (TCacheItem& item : tier.items) {
        // With `all`, items in use are removed too.
        if (all || item.users <= 0)
            tier.funcs->remove(tier, item);
    }
    return tier.items.count < before;
}

TCacheItem* TCacheTier_AddItem(TCacheTier& tier, TCacheEntry&& entry, bool atFront) {
    // Measured before the move, which empties the entry.
    const TCacheSizes sizes = tier.funcs->measure(tier, entry);
    TCacheItem* item = TList_Append(tier.items, {std::move(entry), sizes});
    if (!item)
        return nullptr;
    if (atFront)
        TList_MoveAfter(tier.items, nullptr, item);
    // Indexing may allocate, and a shortage of memory evicts items.
    ++item->users;
    THash_LinkAt(tier.index, *item);
    --item->users;
    return item;
}

void TCacheTier_DropItem(TCacheTier& tier, TCacheItem& item) {
    // The index entry goes first, because removing the item from the list ends its life; `item`
    // must not be used afterwards.
    THash_Remove(tier.index, item);
    TList_Remove(tier.items, &item);
}
