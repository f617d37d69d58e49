#include "script/heap/value_array.h"

#include <algorithm>
#include <cstring>

#include "base/memory.h"

TJsValueArray::~TJsValueArray() {
    truncate(0);
    TMem_Free(values_ - dropped_);
}

void TJsValueArray::truncate(uint32_t count) {
    while (size_ > count)
        values_[--size_].~TJsValue();
}

bool TJsValueArray::grow(size_t count) {
    constexpr size_t kMinCapacity = 8;
    const size_t capacity = std::max({count, size_t{capacity_} * 2, kMinCapacity});
    if (capacity > kMaxBlockSize / sizeof(TJsValue))
        return false;
    // Values may be moved by copying their bytes; the dropped front is given back on the way.
    auto* values = static_cast<TJsValue*>(TMem_Alloc(capacity * sizeof(TJsValue)));
    if (!values)
        return false;
    if (size_ > 0) {
        // NOLINTNEXTLINE(bugprone-undefined-memory-manipulation): values move by their bytes.
        std::memcpy(static_cast<void*>(values), values_, size_ * sizeof(TJsValue));
    }
    TMem_Free(values_ - dropped_);
    values_ = values;
    capacity_ = static_cast<uint32_t>(capacity);
    dropped_ = 0;
    return true;
}

bool TJsValueArray::replace(uint32_t start, uint32_t count, std::span<const TJsValue> values) {
    const size_t size = size_t{size_} - count + values.size();
    if (size > UINT32_MAX)
        return false;
    // Dropping from the front moves nothing: shift() stays cheap on a long array.
    if (start == 0 && values.empty() && count > 0) {
        for (uint32_t i = 0; i < count; ++i)
            values_[i].~TJsValue();
        values_ += count;
        dropped_ += count;
        capacity_ -= count;
        size_ -= count;
        return true;
    }
    if (!reserve(size))
        return false;
    for (uint32_t i = start; i < start + count; ++i)
        values_[i].~TJsValue();
    TJsValue* tail = values_ + start + count;
    const size_t tailCount = size_ - start - count;
    // NOLINTNEXTLINE(bugprone-undefined-memory-manipulation): values move by their bytes.
    std::memmove(static_cast<void*>(values_ + start + values.size()), tail,
                 tailCount * sizeof(TJsValue));
    for (size_t i = 0; i < values.size(); ++i)
        new (values_ + start + i) TJsValue(values[i]);
    size_ = static_cast<uint32_t>(size);
    return true;
}
