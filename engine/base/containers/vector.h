// Growable arrays whose growth can fail.
#pragma once

#include <cassert>
#include <cstring>
#include <span>
#include <type_traits>
#include <utility>

#include "base/memory.h"
#include "base/strings/bytes.h"

/// Whether a T may move by its bytes alone, the old bytes then forgotten, as a trivially copyable
/// one may. A type that owns only through pointers, and into which nothing points, may say so; its
/// vectors then grow and shrink in place or by one copy instead of moving each element.
template <typename T>
inline constexpr bool kMovesByBytes = std::is_trivially_copyable_v<T>;

/// A contiguous array in the engine's allocator. An operation that answers false has run out of
/// memory and changed nothing. Elements move when it grows. All zeros is an empty vector.
template <typename T>
class TVector {
    // NOLINTNEXTLINE(bugprone-sizeof-expression): a vector of pointers is meant.
    static constexpr size_t kElementSize = sizeof(T);
    static_assert(alignof(T) <= kMemAlignment);

public:
    constexpr TVector() = default;
    TVector(TVector&& other) noexcept { swap(other); }
    TVector& operator=(TVector&& other) noexcept {
        TVector taken{std::move(other)};
        swap(taken);
        return *this;
    }
    ~TVector() { reset(); }

    size_t size() const { return size_; }
    size_t capacity() const { return capacity_; }
    bool empty() const { return size_ == 0; }

    T* data() { return data_; }
    T* begin() { return data_; }
    T* end() { return data_ + size_; }
    const T* data() const { return data_; }
    const T* begin() const { return data_; }
    const T* end() const { return data_ + size_; }
    std::span<T> span() { return {data_, size_}; }
    std::span<const T> span() const { return {data_, size_}; }

    T& operator[](size_t index) { return assert(index < size_), data_[index]; }
    const T& operator[](size_t index) const { return assert(index < size_), data_[index]; }
    T& front() { return (*this)[0]; }
    T& back() { return (*this)[size_ - 1]; }
    const T& front() const { return (*this)[0]; }
    const T& back() const { return (*this)[size_ - 1]; }

    [[nodiscard]] bool reserve(size_t count) { return count <= capacity_ || grow(count); }

    /// New elements are value-initialised.
    [[nodiscard]] bool resize(size_t count) {
        if (!reserve(count))
            return false;
        truncate(count);
        if constexpr (std::is_scalar_v<T>) {
            if (count > size_)
                std::memset(end(), 0, (count - size_) * kElementSize);
        } else {
            for (T *slot = end(), *last = data_ + count; slot != last; ++slot)
                new (slot) T();
        }
        size_ = count;
        return true;
    }

    [[nodiscard]] bool push(T value) {
        if (!reserve(size_ + 1))
            return false;
        new (data_ + size_++) T(std::move(value));
        return true;
    }

    /// The new last element, made in its place from `args`; null when out of memory.
    template <typename... Args>
    [[nodiscard]] T* emplace(Args&&... args) {
        if (!reserve(size_ + 1))
            return nullptr;
        return new (data_ + size_++) T(std::forward<Args>(args)...);
    }

    [[nodiscard]] bool insert(size_t index, T value) {
        assert(index <= size_);
        if (!push(std::move(value)))
            return false;
        T inserted = std::move(back());
        for (size_t i = size_ - 1; i > index; --i)
            data_[i] = std::move(data_[i - 1]);
        data_[index] = std::move(inserted);
        return true;
    }

    /// `values` may lie in this vector.
    [[nodiscard]] bool append(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (values.empty())
            return true;
        const bool own = values.data() >= begin() && values.data() < end();
        const size_t ownIndex = own ? values.data() - data_ : 0;
        if (values.size() > kMaxBlockSize || !reserve(size_ + values.size()))
            return false;
        std::memcpy(end(), own ? data_ + ownIndex : values.data(), values.size_bytes());
        size_ += values.size();
        return true;
    }

    void pop() { assert(size_ > 0), truncate(size_ - 1); }

    void erase(size_t index, size_t count = 1) {
        assert(index <= size_ && count <= size_ - index);
        if constexpr (std::is_trivially_copyable_v<T>) {
            if (count > 0)
                std::memmove(data_ + index, data_ + index + count,
                             (size_ - index - count) * kElementSize);
        } else {
            for (size_t i = index; count > 0 && i + count < size_; ++i)
                data_[i] = std::move(data_[i + count]);
        }
        truncate(size_ - count);
    }

    /// Drops the elements from `count` on.
    void truncate(size_t count) {
        if constexpr (std::is_trivially_destructible_v<T>)
            size_ = count < size_ ? count : size_;
        while (size_ > count)
            data_[--size_].~T();
    }

    /// Empties the vector and keeps its storage.
    void clear() { truncate(0); }

    /// Empties the vector and frees its storage.
    void reset() {
        clear();
        TMem_Free(std::exchange(data_, nullptr));
        capacity_ = 0;
    }

    /// Gives back the room beyond the elements, for a vector that has stopped growing. Without
    /// memory for the move it keeps the room, and serves as well.
    void fit() {
        if (size_ == capacity_)
            return;
        if (size_ == 0)
            return reset();
        (void)moveTo(size_);
    }

    void swap(TVector& other) {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }

private:
    [[gnu::noinline]] bool grow(size_t count) {
        constexpr size_t kMinCapacity = 4;
        if (count > kMaxBlockSize / kElementSize)
            return false;
        const size_t ample = capacity_ + capacity_ / 2 + kMinCapacity;
        return moveTo(count > ample ? count : ample);
    }

    /// Puts the elements in a block of room for `capacity`, at least their number.
    bool moveTo(size_t capacity) {
        T* moved = nullptr;
        if constexpr (kMovesByBytes<T>) {
            moved = static_cast<T*>(TMem_Realloc(data_, capacity * kElementSize));
        } else if ((moved = static_cast<T*>(TMem_Alloc(capacity * kElementSize)))) {
            for (size_t i = 0; i < size_; ++i) {
                new (moved + i) T(std::move(data_[i]));
                data_[i].~T();
            }
            TMem_Free(data_);
        }
        if (!moved)
            return false;
        data_ = moved;
        capacity_ = capacity;
        return true;
    }

    T* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};

/// Growable bytes that can also be written and read as text. There is no terminator.
class TByteBuffer : public TVector<uint8_t> {
public:
    using TVector::append;
    [[nodiscard]] bool append(std::string_view text) { return append(AsBytes(text)); }

    Bytes bytes() const { return span(); }
    std::string_view text() const { return AsText(span()); }
    char* chars() { return reinterpret_cast<char*>(data()); }
};
