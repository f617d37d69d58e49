#pragma once

#include <cstdint>
#include <new>

#include "script/value/value.h"

/// The operands, arguments and variables of all frames of a context. Frames name values by slot,
/// because the stack moves when it grows.
struct TJsValueStack {
    TJsValue* bottom = nullptr;
    TJsValue* top = nullptr;  ///< One past the last value.
    TJsValue* limit = nullptr;

    TJsValueStack() = default;
    TJsValueStack(const TJsValueStack&) = delete;
    TJsValueStack& operator=(const TJsValueStack&) = delete;
    ~TJsValueStack();

    uint32_t size() const { return static_cast<uint32_t>(top - bottom); }
    TJsValue& operator[](uint32_t slot) const { return bottom[slot]; }
    /// The value that has `depth` values above it.
    TJsValue& peek(uint32_t depth = 0) const { return *(top - 1 - depth); }
    uint32_t slotOf(const TJsValue& value) const { return static_cast<uint32_t>(&value - bottom); }

    /// Makes room for `count` more values. False when memory runs out.
    [[nodiscard]] bool reserve(size_t count) {
        return count <= static_cast<size_t>(limit - top) || grow(count);
    }
    /// Into room that was reserved.
    void push(TJsValue value) { new (top++) TJsValue(std::move(value)); }
    /// A value that has been moved from needs no destruction.
    TJsValue pop() { return std::move(*--top); }
    void truncate(uint32_t count) {
        for (const TJsValue* floor = bottom + count; top > floor;)
            (--top)->~TJsValue();
    }

private:
    bool grow(size_t count);
};
