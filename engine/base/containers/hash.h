#pragma once

#include <cstdint>

#include "base/memory.h"

/// A chained hash table over entries that the caller owns and that carry their own link. `Traits`
/// tells it what it needs to know:
///
///     static Entry*& Link(Entry& entry);
///     static Key KeyOf(const Entry& entry);
///     static uint32_t Hash(Key key);
///     static bool Equal(Key a, Key b);
///
/// The buckets multiply as entries come. Without memory for that the chains just get longer, so
/// inserting cannot fail. All zeros is an empty table, and `THash_Destroy` frees the buckets.
template <typename Entry, typename Traits>
struct THash {
    Entry** buckets = nullptr;
    Entry* onlyBucket = nullptr;  ///< Serves while there are no others.
    uint32_t mask = 0;
    uint32_t count = 0;

    Entry*& bucket(uint32_t hash) { return buckets ? buckets[hash & mask] : onlyBucket; }
    Entry*& bucketOf(const Entry& entry) { return bucket(Traits::Hash(Traits::KeyOf(entry))); }
};

/// Forgets the entries without touching them. The table can be used again.
template <typename Entry, typename Traits>
void THash_Destroy(THash<Entry, Traits>& table) {
    TMem_Free(table.buckets);
    table = {};
}

/// Calls `visit(Entry&)` for each entry; it may remove or free that one.
template <typename Entry, typename Traits, typename Visit>
void THash_ForEach(THash<Entry, Traits>& table, Visit visit) {
    for (uint32_t index = 0; index <= table.mask; ++index) {
        for (Entry *entry = table.bucket(index), *next; entry; entry = next) {
            next = Traits::Link(*entry);
            visit(*entry);
        }
    }
}

template <typename Entry, typename Traits, typename Key>
Entry* THash_Find(THash<Entry, Traits>& table, const Key& key) {
    Entry* entry = table.bucket(Traits::Hash(key));
    while (entry && !Traits::Equal(Traits::KeyOf(*entry), key))
        entry = Traits::Link(*entry);
    return entry;
}

template <typename Entry, typename Traits>
void THash_Grow(THash<Entry, Traits>& table) {
    const uint32_t size = (table.mask + 1) * 4;
    auto* buckets = static_cast<Entry**>(TMem_AllocClear(size * sizeof(Entry*)));
    if (!buckets)
        return;
    THash<Entry, Traits> grown{buckets, nullptr, size - 1, table.count};
    THash_ForEach(table, [&grown](Entry& entry) {
        Traits::Link(entry) = std::exchange(grown.bucketOf(entry), &entry);
    });
    THash_Destroy(table);
    table = grown;
}

/// Adds an entry whose key the caller knows to be absent.
template <typename Entry, typename Traits>
void THash_LinkAt(THash<Entry, Traits>& table, Entry& entry) {
    constexpr uint32_t kMaxLoad = 2;
    if (table.count >= (table.mask + 1) * kMaxLoad)
        THash_Grow(table);
    Traits::Link(entry) = std::exchange(table.bucketOf(entry), &entry);
    ++table.count;
}

/// False when the entry is not in the table.
template <typename Entry, typename Traits>
bool THash_Remove(THash<Entry, Traits>& table, Entry& entry) {
    for (Entry** link = &table.bucketOf(entry); *link; link = &Traits::Link(**link)) {
        if (*link == &entry) {
            *link = Traits::Link(entry);
            --table.count;
            return true;
        }
    }
    return false;
}

/// An entry with the same key refuses the new one, unless `replaced` is given to receive it.
template <typename Entry, typename Traits>
bool THash_Insert(THash<Entry, Traits>& table, Entry& entry, Entry** replaced = nullptr) {
    Entry* present = THash_Find(table, Traits::KeyOf(entry));
    if (replaced)
        *replaced = present;
    if (present && !(replaced && THash_Remove(table, *present)))
        return false;
    THash_LinkAt(table, entry);
    return true;
}
