#include "script/heap/property_table.h"

#include <cstring>

#include "base/memory.h"

namespace {

// Below this many properties a search is quicker than hashing.
constexpr uint32_t kMinHashedSize = 16;
constexpr uint32_t kMinCapacity = 4;

uint32_t HashOf(TJsName name) {
    if (!name.isIndex())
        return TAtom_Hash(name.atom);
    // Spread consecutive indexes over the buckets.
    constexpr uint32_t kGoldenRatio = 0x9e3779b9u;
    return name.index * kGoldenRatio;
}

}  // namespace

TJsPropertyTable::~TJsPropertyTable() {
    for (TJsProperty& property : *this) {
        TAtom_Release(property.atom);
        property.value.~TJsValue();
    }
    if (ownsEntries_)
        TMem_Free(entries_);
    TMem_Free(buckets_);
}

uint32_t& TJsPropertyTable::bucketFor(TJsName name) const {
    const uint32_t mask = capacity_ * 2 - 1;
    uint32_t bucket = HashOf(name) & mask;
    // Open addressing: the table never holds more than half its buckets.
    while (buckets_[bucket] != 0 && entries_[buckets_[bucket] - 1].name() != name)
        bucket = (bucket + 1) & mask;
    return buckets_[bucket];
}

TJsProperty* TJsPropertyTable::findHashed(TJsName name) const {
    const uint32_t position = bucketFor(name);
    return position ? entries_ + position - 1 : nullptr;
}

bool TJsPropertyTable::grow() {
    // Capacities are powers of two, so that the bucket mask works.
    const uint32_t capacity = capacity_ ? capacity_ * 2 : kMinCapacity;
    if (capacity > kMaxBlockSize / 2 / sizeof(TJsProperty))
        return false;
    const size_t bytes = capacity * sizeof(TJsProperty);
    auto* entries =
        static_cast<TJsProperty*>(ownsEntries_ ? TMem_Realloc(entries_, bytes) : TMem_Alloc(bytes));
    if (!entries)
        return false;
    if (!ownsEntries_) {
        // Properties move as bytes, as they do when a block is resized.
        // NOLINTNEXTLINE(bugprone-undefined-memory-manipulation)
        std::memcpy(static_cast<void*>(entries), entries_, size_ * sizeof(TJsProperty));
        ownsEntries_ = true;
    }
    entries_ = entries;
    if (capacity < kMinHashedSize) {
        capacity_ = capacity;
        return true;
    }
    auto* buckets = static_cast<uint32_t*>(TMem_AllocClear(capacity * 2 * sizeof(uint32_t)));
    if (!buckets)
        return false;
    TMem_Free(buckets_);
    buckets_ = buckets;
    capacity_ = capacity;
    for (uint32_t position = 0; position < size_; ++position)
        bucketFor(entries_[position].name()) = position + 1;
    return true;
}

bool TJsPropertyTable_Add(TJsPropertyTable& table, TJsName name, const TJsValue& value,
                          JsAttributes attributes) {
    if (table.size_ == table.capacity_ && !table.grow())
        return false;
    new (table.entries_ + table.size_)
        TJsProperty{TAtom_Retain(name.atom), name.index, attributes, value};
    ++table.size_;
    if (table.buckets_)
        table.bucketFor(name) = table.size_;
    return true;
}
