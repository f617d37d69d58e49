// A set of immutable, reference-counted records in which equal records exist once.
#pragma once

#include <bit>
#include <cstdint>

/// The head of an interned record, which is one block from the engine's allocator.
struct InternedRecord {
    InternedRecord* next = nullptr;
    uint32_t hash = 0;
    uint32_t references = 0;
};

/// Owns its records: its end frees them, as `InternTable_Fin` does.
struct InternTable {
    InternedRecord** buckets = nullptr;
    uint32_t bucketCount = 0;  ///< a power of two
    uint32_t count = 0;

    InternTable() = default;
    InternTable(const InternTable&) = delete;
    InternTable& operator=(const InternTable&) = delete;
    ~InternTable();
};

[[nodiscard]] bool InternTable_Init(InternTable& table);
/// Frees every record, whoever still refers to it.
void InternTable_Fin(InternTable& table);

/// Takes over `record`, with one reference.
void InternTable_Add(InternTable& table, InternedRecord& record, uint32_t hash);
/// Drops one reference, and frees the record with the last. Null is ignored.
void InternTable_Release(InternTable& table, InternedRecord* record);

/// The record with this hash that `matches`, with a new reference; null when there is none.
template <typename Matches>
InternedRecord* InternTable_Acquire(InternTable& table, uint32_t hash, Matches matches) {
    for (auto* record = table.buckets[hash & (table.bucketCount - 1)]; record;
         record = record->next) {
        if (record->hash == hash && matches(*record)) {
            ++record->references;
            return record;
        }
    }
    return nullptr;
}

/// Mixes the fields of a record into a hash.
class FieldHash {
public:
    FieldHash& add(const void* field) { return mix(std::bit_cast<uintptr_t>(field)); }
    /// Two numbers or enumerators of up to 32 bits, in one step.
    template <typename First, typename Second>
    FieldHash& add(First first, Second second) {
        return mix(uint64_t{static_cast<uint32_t>(first)} << kHalfBits |
                   static_cast<uint32_t>(second));
    }
    uint32_t value() const { return static_cast<uint32_t>(state_); }

private:
    static constexpr uint64_t kMultiplier = 0x9e3779b97f4a7c15;  // 2^64 / the golden ratio
    static constexpr int kHalfBits = 32;

    FieldHash& mix(uint64_t bits) {
        state_ = (state_ ^ bits) * kMultiplier;
        state_ ^= state_ >> kHalfBits;
        return *this;
    }

    uint64_t state_ = kMultiplier;
};
