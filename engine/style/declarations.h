// Declaration lists: what an element specifies and what is computed for it. Lists are immutable and
// shared; a document with thousands of elements has a few dozen.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "style/css_value.h"
#include "style/intern_table.h"

struct TDocFont;

/// The font of a computed list.
struct CssFont {
    TDocFont* face = nullptr;
    float size = 0;  ///< in pixels, before zooming

    bool operator==(const CssFont&) const = default;
};

/// At most one entry for each longhand, in the order of their ids. The entries follow the record.
struct TCssDeclList : InternedRecord {
    /// Counts the lists that the store has made, from 1: what places the list in the store's
    /// memories, which would rest on where the allocator put it if they went by its address.
    uint32_t serial = 0;
    CssFont font;
    uint8_t count = 0;
    /// For each longhand, the place of its entry counted from 1; 0 when it has none.
    std::array<uint8_t, kCssLonghandCount> places{};

    const TCssDeclEntry* entries() const {
        return reinterpret_cast<const TCssDeclEntry*>(this + 1);
    }
};

/// A counted reference to a list of the document's store; empty at first. Copying one takes no
/// reference: use TCssDeclRef_Assign to keep a list. References may simply die with the document.
struct TCssDeclRef {
    TCssDeclList* list = nullptr;

    /// The entry for a longhand, or null.
    const TCssDeclEntry* find(CssProp property) const {
        const int place = list ? list->places[static_cast<size_t>(property)] : 0;
        return place ? list->entries() + place - 1 : nullptr;
    }
    /// The keyword that a longhand is set to, else `otherwise`.
    CssKeyword keyword(CssProp property, CssKeyword otherwise = CssKeyword::Undefined) const {
        const TCssDeclEntry* entry = find(property);
        return entry && entry->kind == CssValueKind::Keyword ? entry->keyword : otherwise;
    }
    /// The length, percentage or number that a longhand is set to, or null.
    const CssLength* length(CssProp property) const {
        const TCssDeclEntry* entry = find(property);
        return entry && entry->kind == CssValueKind::Length ? &entry->length : nullptr;
    }
    TColor color(CssProp property, TColor otherwise) const {
        const TCssDeclEntry* entry = find(property);
        return entry && entry->kind == CssValueKind::Color ? entry->color : otherwise;
    }
    /// The text or URL that a longhand is set to, or null.
    TAtom* text(CssProp property) const {
        const TCssDeclEntry* entry = find(property);
        return entry ? entry->text : nullptr;
    }
    std::span<const TCssDeclEntry> entries() const {
        return list ? std::span{list->entries(), list->count} : std::span<const TCssDeclEntry>{};
    }

    explicit operator bool() const { return list; }
    /// Lists are interned, so this compares their contents.
    bool operator==(const TCssDeclRef&) const = default;
};

/// Lists derived from a pair of others, as an element's computed list is from its parent's and its
/// own in the window's zoom. Siblings and cousins share both, so most elements find theirs here
/// rather than derive it again. Each entry holds a reference to each of its three lists. A pair has
/// a set of places, the newest first, so that pairs that take turns, as a table's rows and cells
/// do, never push each other out, and a page's pairs seldom crowd one set.
struct TCssDerivedLists {
    static constexpr size_t kEntryCount = 128;
    static constexpr size_t kPlacesOfAPair = 4;
    struct Entry {
        TCssDeclList* from = nullptr;
        TCssDeclList* own = nullptr;
        uint64_t context = 0;  ///< whatever else the derivation depends on
        TCssDeclList* derived = nullptr;
    };
    std::array<Entry, kEntryCount> entries{};
};

/// Lists that the cascade gave elements styled by their sheets' rules alone, by the numbers of the
/// rules that matched them. Elements of one kind in one place match the same rules, so most of
/// them find their list here rather than put it together again. Each entry holds a reference.
struct TCssMatchedLists {
    static constexpr size_t kEntryCount = 256;
    /// An element matched by more rules is not remembered.
    static constexpr size_t kMostRules = 24;
    struct Entry {
        TCssDeclList* list = nullptr;
        uint32_t hash = 0;
        bool tablePart = false;  ///< the cascade keeps table parts in the flow
        uint8_t ruleCount = 0;
        std::array<uint32_t, kMostRules> rules{};
    };
    std::array<Entry, kEntryCount> entries{};
};

/// The lists of one document.
struct TCssDeclStore;
void TCssDeclStore_Fin(TCssDeclStore& store);

struct TCssDeclStore {
    InternTable lists;
    uint32_t listsMade = 0;
    TCssDerivedLists derived;
    TCssMatchedLists* matched = nullptr;  ///< made when the document opens

    /// Frees what `TCssDeclStore_Fin` frees, if that has not been done.
    ~TCssDeclStore() { TCssDeclStore_Fin(*this); }
};

[[nodiscard]] bool TCssDeclStore_Init(TCssDeclStore& store);

/// The list derived before from `from` and `own` in `context`; empty when there is none.
TCssDeclRef TCssDeclStore_FindDerived(const TCssDeclStore& store, TCssDeclRef from, TCssDeclRef own,
                                      uint64_t context);
/// Remembers `derived`, forgetting the list that had its place.
void TCssDeclStore_KeepDerived(TCssDeclStore& store, TCssDeclRef from, TCssDeclRef own,
                               uint64_t context, TCssDeclRef derived);

/// The list remembered for an element of these matching rules (in the order of the sheet's match)
/// and no other declarations; empty when there is none.
TCssDeclRef TCssDeclStore_FindMatched(const TCssDeclStore& store, std::span<const uint32_t> rules,
                                      bool tablePart);
/// Remembers `list` for them, unless there are too many rules.
void TCssDeclStore_KeepMatched(TCssDeclStore& store, std::span<const uint32_t> rules,
                               bool tablePart, TCssDeclRef list);

/// Makes `ref` name the list of `source`, releasing the one that it named.
void TCssDeclRef_Assign(TCssDeclRef& ref, TCssDeclRef source, TCssDeclStore& store);
/// Drops the reference and leaves `ref` empty.
void TCssDeclRef_Release(TCssDeclRef& ref, TCssDeclStore& store);

/// A reference that is released at the end of its scope.
struct ScopedDeclRef : TCssDeclRef {
    explicit ScopedDeclRef(TCssDeclStore& owner) : store(owner) {}
    ScopedDeclRef(const ScopedDeclRef&) = delete;
    ScopedDeclRef& operator=(const ScopedDeclRef&) = delete;
    ~ScopedDeclRef() { TCssDeclRef_Release(*this, store); }

    TCssDeclStore& store;
};

/// A list being put together, on the caller's stack. It owns nothing, and only committing can fail.
struct TCssDeclEditor {
    /// One bit for each longhand that has an entry. An element names a handful of the longhands,
    /// and one is made for each element, so the slots of the others are never touched.
    static constexpr int kWordBits = 64;
    static constexpr int kPresentWords = (kCssLonghandCount + kWordBits - 1) / kWordBits;
    union Slot {
        Slot() {}
        TCssDeclEntry entry;
    };
    static_assert(std::is_trivially_destructible_v<TCssDeclEntry>);

    CssFont font;
    std::array<uint64_t, kPresentWords> present{};
    std::array<Slot, kCssLonghandCount> slots;

    bool has(size_t index) const { return present[index / kWordBits] >> (index % kWordBits) & 1; }
    const TCssDeclEntry* find(CssProp property) const {
        const auto index = static_cast<size_t>(property);
        return has(index) ? &slots[index].entry : nullptr;
    }
};

/// Puts every entry of `source` over those of the editor.
void TCssDeclEditor_Merge(TCssDeclEditor& editor, TCssDeclRef source);
void TCssDeclEditor_PutEntry(TCssDeclEditor& editor, const TCssDeclEntry& entry);
void TCssDeclEditor_PutKeyword(TCssDeclEditor& editor, CssProp property, CssKeyword keyword);
void TCssDeclEditor_PutLength(TCssDeclEditor& editor, CssProp property, CssLength length);
void TCssDeclEditor_Remove(TCssDeclEditor& editor, CssProp property);
/// Adds to the text decoration that the list already has.
void TCssDeclEditor_AddDecoration(TCssDeclEditor& editor, Flags<TextDecoration> decoration);
/// Makes `target` name the edited list. When out of memory, false and `target` is as it was.
[[nodiscard]] bool TCssDeclEditor_Commit(const TCssDeclEditor& editor, TCssDeclStore& store,
                                         TCssDeclRef& target);

// Values of a computed list; the initial value where it has none. Lengths are in box_style.h.

inline TDocFont* TCssDeclRef_GetFont(TCssDeclRef ref) {
    return ref ? ref.list->font.face : nullptr;
}
inline TColor TCssDecl_GetColor(TCssDeclRef ref) {
    return ref.color(CssProp::Color, kBlack);
}
inline TColor TCssDecl_GetBackgroundColor(TCssDeclRef ref) {
    return ref.color(CssProp::BackgroundColor, kNoColor);
}
inline CssKeyword TCssDecl_GetDisplay(TCssDeclRef ref) {
    return ref.keyword(CssProp::Display, CssKeyword::Inline);
}
inline CssKeyword TCssDecl_GetFloat(TCssDeclRef ref) {
    return ref.keyword(CssProp::Float, CssKeyword::None);
}
inline CssKeyword TCssDecl_GetClear(TCssDeclRef ref) {
    return ref.keyword(CssProp::Clear, CssKeyword::None);
}
inline CssKeyword TCssDecl_GetPosition(TCssDeclRef ref) {
    return ref.keyword(CssProp::Position, CssKeyword::Static);
}
/// `CssKeyword::Undefined` when not declared.
inline CssKeyword TCssDecl_GetVerticalAlign(TCssDeclRef ref) {
    return ref.keyword(CssProp::VerticalAlign);
}
inline CssKeyword TCssDecl_GetListStyleType(TCssDeclRef ref) {
    return ref.keyword(CssProp::ListStyleType, CssKeyword::Disc);
}
inline CssKeyword TCssDecl_GetListStylePosition(TCssDeclRef ref) {
    return ref.keyword(CssProp::ListStylePosition, CssKeyword::Outside);
}
/// An absolute URL, or null.
inline TAtom* TCssDecl_GetListStyleImage(TCssDeclRef ref) {
    return ref.text(CssProp::ListStyleImage);
}
/// The mask of -wap-input-format, or null. Works on a specified list too.
inline TAtom* TCssDecl_GetInputFormat(TCssDeclRef ref) {
    return ref.text(CssProp::WapInputFormat);
}
inline bool TCssDecl_GetInputRequired(TCssDeclRef ref) {
    return ref.keyword(CssProp::WapInputRequired) == CssKeyword::True;
}
inline bool TCssDecl_HasBackground(TCssDeclRef ref) {
    return TCssDecl_GetBackgroundColor(ref) != kNoColor || ref.text(CssProp::BackgroundImage);
}
Flags<TextDecoration> TCssDecl_GetTextDecoration(TCssDeclRef ref);
/// 0 for "auto".
int TCssDecl_GetZIndex(TCssDeclRef ref);
