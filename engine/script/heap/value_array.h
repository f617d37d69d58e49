#pragma once

#include <cstdint>
#include <new>
#include <span>

#include "script/value/value.h"

/// Values side by side, which can also be dropped from the front without moving the rest: the
/// elements of an object, and the variables of an activation.
class TJsValueArray {
public:
    TJsValueArray() = default;
    TJsValueArray(const TJsValueArray&) = delete;
    TJsValueArray& operator=(const TJsValueArray&) = delete;
    ~TJsValueArray();

    uint32_t size() const { return size_; }
    TJsValue* begin() const { return values_; }
    TJsValue* end() const { return values_ + size_; }
    TJsValue& operator[](uint32_t index) const { return values_[index]; }

    bool hasRoom() const { return size_ < capacity_; }
    /// False when memory runs out. Values may move.
    [[nodiscard]] bool reserve(size_t count) { return count <= capacity_ || grow(count); }
    /// Into room that was reserved.
    void append(TJsValue value) { new (values_ + size_++) TJsValue(std::move(value)); }
    void truncate(uint32_t count);

    /// Puts `values`, which must not lie in this array, in the place of the `count` values at
    /// `start`. False, with nothing changed, when memory runs out.
    [[nodiscard]] bool replace(uint32_t start, uint32_t count, std::span<const TJsValue> values);

private:
    bool grow(size_t count);

    TJsValue* values_ = nullptr;
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;  ///< Counted from `values_`.
    uint32_t dropped_ = 0;   ///< How far into its block `values_` lies.
};
