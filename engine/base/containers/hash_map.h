#pragma once

#include <bit>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "base/containers/vector.h"
#include "base/strings/str.h"

/// How `THashMap` hashes and compares pointers, integers, enums and texts. A map with another kind
/// of key brings a record of the same shape.
template <typename Key>
struct THashTraits {
    static uint64_t Hash(const Key& key) {
        if constexpr (std::is_pointer_v<Key>)
            return std::bit_cast<uintptr_t>(key);
        else if constexpr (std::is_same_v<Key, std::string_view>)
            return TStr_Hash(key);
        else
            return static_cast<uint64_t>(key);
    }
    static bool Equal(const Key& a, const Key& b) { return a == b; }
};

/// A growing map with open addressing. Entries move when it changes, and come in no particular
/// order. A text key is not copied. All zeros is an empty map.
template <typename Key, typename Value, typename Traits = THashTraits<Key>>
class THashMap {
public:
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    Value* find(const Key& key) {
        Slot* slot = empty() ? nullptr : &slots_[locate(key)];
        return slot && slot->used ? &slot->value : nullptr;
    }
    const Value* find(const Key& key) const { return const_cast<THashMap*>(this)->find(key); }

    /// Adds the entry or replaces its value. False when memory has run out.
    [[nodiscard]] bool set(const Key& key, Value value) {
        if ((count_ + 1) * 4 > slots_.size() * 3 && !find(key) && !grow())
            return false;
        Slot& slot = slots_[locate(key)];
        count_ += !slot.used;
        slot = {key, std::move(value), true};
        return true;
    }

    /// False when there was no such entry.
    bool remove(const Key& key) {
        if (!find(key))
            return false;
        // Later entries of the run move back, so that no search stops early at the gap.
        size_t gap = locate(key);
        for (size_t i = wrap(gap + 1); slots_[i].used; i = wrap(i + 1)) {
            if (wrap(i - home(slots_[i].key)) >= wrap(i - gap)) {
                slots_[gap] = std::move(slots_[i]);
                gap = i;
            }
        }
        slots_[gap] = {};
        --count_;
        return true;
    }

    /// Empties the map and frees its storage.
    void clear() {
        slots_.reset();
        count_ = 0;
    }

    /// Calls `visit(key, value)`, which must not add or remove entries.
    template <typename Visit>
    void forEach(Visit visit) {
        for (Slot& slot : slots_) {
            if (slot.used)
                visit(std::as_const(slot.key), slot.value);
        }
    }

    template <typename Visit>
    void forEach(Visit visit) const {
        for (const Slot& slot : slots_) {
            if (slot.used)
                visit(slot.key, slot.value);
        }
    }

private:
    struct Slot {
        Key key{};
        Value value{};
        bool used = false;
    };

    size_t wrap(size_t index) const { return index & (slots_.size() - 1); }

    size_t home(const Key& key) const {
        constexpr uint64_t kGoldenRatio = 0x9E3779B97F4A7C15;
        return wrap(Traits::Hash(key) * kGoldenRatio >> 32);
    }

    size_t locate(const Key& key) const {
        size_t index = home(key);
        while (slots_[index].used && !Traits::Equal(slots_[index].key, key))
            index = wrap(index + 1);
        return index;
    }

    bool grow() {
        constexpr size_t kFirstSize = 8;
        TVector<Slot> other;
        if (!other.resize(slots_.empty() ? kFirstSize : slots_.size() * 2))
            return false;
        slots_.swap(other);
        for (Slot& slot : other) {
            if (slot.used)
                slots_[locate(slot.key)] = std::move(slot);
        }
        return true;
    }

    TVector<Slot> slots_;
    size_t count_ = 0;
};
