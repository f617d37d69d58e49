// Constant tables of keywords, hashed by the compiler.
//
//     constexpr TagInfo kTags[] = {{"a", Tag::A}, {"abbr", Tag::Abbr}};
//     constexpr TStrHash kTagsByName{kTags};
//     const TagInfo* info = TStrHash_FindNoCase(kTagsByName, name);
#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "base/strings/str.h"

/// What the index keeps for one row. Rows are numbered from 1, and 0 ends a chain.
struct TStrHashEntry {
    uint32_t hash = 0;
    uint16_t next = 0;
};

/// An index over an array of rows that each have a `name`. Of equal names the first row wins.
template <typename Row, size_t Count>
struct TStrHash {
    static constexpr size_t kBucketCount = std::bit_ceil(Count * 2);

    constexpr explicit TStrHash(const Row (&table)[Count]) : rows(table) {
        for (uint16_t number = Count; number > 0; --number) {
            const uint32_t hash = TStr_HashNoCase(rows[number - 1].name);
            entries[number - 1] = {hash, buckets[hash % kBucketCount]};
            buckets[hash % kBucketCount] = number;
        }
    }

    template <typename Equal>
    const Row* find(std::string_view text, Equal equal) const {
        const uint32_t hash = TStr_HashNoCase(text);
        for (size_t n = buckets[hash % kBucketCount]; n != 0; n = entries[n - 1].next) {
            if (entries[n - 1].hash == hash && equal(rows[n - 1].name, text))
                return &rows[n - 1];
        }
        return nullptr;
    }

    const Row* rows;
    TStrHashEntry entries[Count]{};
    uint16_t buckets[kBucketCount]{};
};

/// The row whose name is `text` ignoring ASCII case, or null.
template <typename Row, size_t Count>
const Row* TStrHash_FindNoCase(const TStrHash<Row, Count>& table, std::string_view text) {
    return table.find(text, TStr_EqualsNoCase);
}

/// The row whose name is exactly `text`, or null.
template <typename Row, size_t Count>
const Row* TStrHash_FindExact(const TStrHash<Row, Count>& table, std::string_view text) {
    return table.find(text, [](std::string_view a, std::string_view b) { return a == b; });
}
