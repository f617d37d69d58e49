#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "base/flags.h"
#include "script/heap/name.h"
#include "script/value/value.h"

enum class JsAttribute : uint32_t {
    ReadOnly = 0x1,
    DontEnum = 0x2,
    DontDelete = 0x4,

    // Only in the answer of a class's `readOnly` operation.
    Absent = 0x100,
    WantsString = 0x200,  ///< An object assigned to it is first converted with the string hint.
    WantsNumber = 0x400,
};
DECLARE_FLAGS(JsAttribute);
using JsAttributes = Flags<JsAttribute>;

inline constexpr JsAttributes kJsHidden = JsAttribute::DontEnum | JsAttribute::DontDelete;
inline constexpr JsAttributes kJsConstant = kJsHidden | JsAttribute::ReadOnly;

struct TJsProperty {
    TAtom* atom;  ///< One reference held; null for an index.
    uint32_t index;
    JsAttributes attributes;
    TJsValue value;

    TJsName name() const { return {atom, index}; }
};

/// Properties in the order of their adding. None is ever taken out (a deleted one is marked in its
/// value), so a position stays good as a cursor or as a hint. Small tables are searched; larger
/// ones get a hash index.
class TJsPropertyTable {
public:
    TJsPropertyTable() = default;
    TJsPropertyTable(const TJsPropertyTable&) = delete;
    TJsPropertyTable& operator=(const TJsPropertyTable&) = delete;
    ~TJsPropertyTable();

    uint32_t size() const { return size_; }
    TJsProperty* begin() const { return entries_; }
    TJsProperty* end() const { return entries_ + size_; }
    TJsProperty& operator[](uint32_t position) const { return entries_[position]; }

    /// Has an empty table keep its first properties in room that its owner provides and outlives
    /// it; a table that outgrows the room moves to a block of its own.
    void useRoom(std::span<std::byte> room) {
        entries_ = reinterpret_cast<TJsProperty*>(room.data());
        capacity_ = static_cast<uint32_t>(room.size() / sizeof(TJsProperty));
        ownsEntries_ = false;
    }

private:
    friend TJsProperty* TJsPropertyTable_Find(const TJsPropertyTable& table, TJsName name);
    friend TJsProperty* TJsPropertyTable_Find(const TJsPropertyTable& table, TAtom* atom,
                                              uint32_t& hint);
    friend bool TJsPropertyTable_Add(TJsPropertyTable& table, TJsName name, const TJsValue& value,
                                     JsAttributes attributes);

    TJsProperty* findHashed(TJsName name) const;
    uint32_t& bucketFor(TJsName name) const;
    bool grow();

    TJsProperty* entries_ = nullptr;
    uint32_t* buckets_ = nullptr;  ///< Positions plus one, twice as many as `capacity_`.
    uint32_t size_ = 0;
    uint32_t capacity_ = 0;
    bool ownsEntries_ = true;
};

/// Also finds a deleted property.
inline TJsProperty* TJsPropertyTable_Find(const TJsPropertyTable& table, TJsName name) {
    if (table.buckets_)
        return table.findHashed(name);
    for (TJsProperty& property : table) {
        if (property.name() == name)
            return &property;
    }
    return nullptr;
}

/// Looks first at the position in `hint`, and leaves there the position of a find.
[[gnu::always_inline]] inline TJsProperty* TJsPropertyTable_Find(const TJsPropertyTable& table,
                                                                 TAtom* atom, uint32_t& hint) {
    if (hint < table.size_ && table.entries_[hint].atom == atom)
        return table.entries_ + hint;
    TJsProperty* found = TJsPropertyTable_Find(table, TJsName::Word(atom));
    if (found)
        hint = static_cast<uint32_t>(found - table.entries_);
    return found;
}

/// For a name that the table lacks. False when memory runs out. Properties may move.
[[nodiscard]] bool TJsPropertyTable_Add(TJsPropertyTable& table, TJsName name,
                                        const TJsValue& value, JsAttributes attributes);
