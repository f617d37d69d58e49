// Holding and comparing key material.
#pragma once

#include <algorithm>
#include <cassert>
#include <type_traits>

#include "base/strings/bytes.h"

/// Zeros that the optimiser may not leave out.
inline void TCrypto_WipeBytes(void* memory, size_t size) {
    std::fill_n(static_cast<volatile uint8_t*>(memory), size, 0);
}

template <typename Record>
void TCrypto_Wipe(Record& record) {
    static_assert(std::is_trivially_copyable_v<Record>);
    TCrypto_WipeBytes(&record, sizeof record);
}

/// Takes the same time wherever the two differ.
inline bool TCrypto_Equal(Bytes a, Bytes b) {
    if (a.size() != b.size())
        return false;
    uint8_t difference = 0;
    for (size_t i = 0; i < a.size(); ++i)
        difference |= a[i] ^ b[i];
    return difference == 0;
}

/// Up to `Capacity` bytes held in place, and wiped when they go.
template <size_t Capacity>
class TCryptoBuffer {
public:
    TCryptoBuffer() = default;
    TCryptoBuffer(Bytes bytes) { append(bytes); }
    TCryptoBuffer(const TCryptoBuffer&) = default;
    TCryptoBuffer& operator=(const TCryptoBuffer&) = default;
    ~TCryptoBuffer() { TCrypto_Wipe(bytes_); }

    static constexpr size_t capacity() { return Capacity; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    Bytes bytes() const { return {bytes_, size_}; }
    operator Bytes() const { return bytes(); }

    /// Answers the bytes, for the caller to fill.
    MutableBytes resize(size_t size) {
        assert(size <= Capacity);
        size_ = size;
        return {bytes_, size_};
    }
    void append(Bytes more) {
        std::copy(more.begin(), more.end(), resize(size_ + more.size()).last(more.size()).begin());
    }

private:
    uint8_t bytes_[Capacity] = {};
    size_t size_ = 0;
};
