/*
 * Keeps records in chained hash buckets whose count is a power of two, so that a mask picks the
 * bucket. InternTable_Add does not look for an equal record, so a caller has to try
 * InternTable_Acquire first. Releasing the last reference unlinks the record and frees it.
 */
#include "style/intern_table.h"

#include <span>
#include <utility>

#include "base/memory.h"

namespace {

constexpr uint32_t kFirstBucketCount = 64;

InternedRecord** NewBuckets(uint32_t count) {
    return static_cast<InternedRecord**>(
        TMem_AllocClear(count * sizeof(InternedRecord*)));  // NOLINT(bugprone-sizeof-expression)
}

// With 64 buckets the mask is 63, so a hash of 130 lands in bucket 2.
InternedRecord*& BucketOf(InternTable& table, const InternedRecord& record) {
    return table.buckets[record.hash & (table.bucketCount - 1)];
}

void Link(InternTable& table, InternedRecord& record) {
    record.next = std::exchange(BucketOf(table, record), &record);
}

// A table that cannot grow only gets slower.
void TryToGrow(InternTable& table) {
    InternedRecord** grown = NewBuckets(table.bucketCount * 2);
    if (!grown)
        return;
    // The span takes the old count, so the doubling has to follow it.
    const std::span old{std::exchange(table.buckets, grown), table.bucketCount};
    table.bucketCount *= 2;
    for (InternedRecord* record : old) {
        // The step to the next record comes before Link overwrites the pointer to it.
        while (record)
            Link(table, *std::exchange(record, record->next));
    }
    TMem_Free(old.data());
}

}  // namespace

InternTable::~InternTable() {
    InternTable_Fin(*this);
}

bool InternTable_Init(InternTable& table) {
    table.buckets = NewBuckets(kFirstBucketCount);
    table.bucketCount = table.buckets ? kFirstBucketCount : 0;
    table.count = 0;
    return table.buckets;
}

void InternTable_Fin(InternTable& table) {
    for (InternedRecord* record : std::span{table.buckets, table.bucketCount}) {
        while (record)
            TMem_Free(std::exchange(record, record->next));
    }
    TMem_Free(std::exchange(table.buckets, nullptr));
    table.bucketCount = 0;
    table.count = 0;
}

void InternTable_Add(InternTable& table, InternedRecord& record, uint32_t hash) {
    // The 65th record in 64 buckets sets off the growth.
    if (++table.count > table.bucketCount)
        TryToGrow(table);
    record.hash = hash;
    record.references = 1;
    Link(table, record);
}

void InternTable_Release(InternTable& table, InternedRecord* record) {
    if (!record || --record->references > 0)
        return;
    // The walk has no end check: the record must be in this table.
    InternedRecord** link = &BucketOf(table, *record);
    while (*link != record)
        link = &(*link)->next;
    *link = record->next;
    --table.count;
    TMem_Free(record);
}
