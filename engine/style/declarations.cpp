/*
 * Keeps lists of declarations so that equal ones can be shared and counted. An editor collects
 * entries, one slot for a property; TCssDeclEditor_Commit then looks in the store for a list with
 * the same font and entries, and makes one if there is none. Two caches in the store remember
 * earlier results, one by matched rules, the other by a pair of lists and a context, and both hold
 * references to their lists. TCssDeclStore_Init must come first, and no ref may be used after
 * TCssDeclStore_Fin.
 */
#include "style/declarations.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "base/checked.h"
#include "base/memory.h"

namespace {

// Entries are built right behind the list in one block, so the end of the list must be an address
// where an entry may start.
static_assert(sizeof(TCssDeclList) % alignof(TCssDeclEntry) == 0);

/// The entries that an editor holds, in the order of a list.
class PresentEntries {
public:
    explicit PresentEntries(const TCssDeclEditor& editor) {
        for (size_t word = 0; word < editor.present.size(); ++word) {
            // Clearing the lowest set bit each time visits the properties in rising order, so
            // editors with equal contents give equal sequences. With 64-bit words, bit 14 of word
            // 1 is 64 + 14 = 78, Width.
            for (uint64_t bits = editor.present[word]; bits; bits &= bits - 1) {
                const size_t index = word * TCssDeclEditor::kWordBits + std::countr_zero(bits);
                entries_[count_++] = &editor.slots[index].entry;
            }
        }
    }
    std::span<const TCssDeclEntry* const> all() const { return {entries_, count_}; }

private:
    const TCssDeclEntry* entries_[kCssLonghandCount];
    size_t count_ = 0;
};

uint32_t HashOf(const CssFont& font, const PresentEntries& entries) {
    FieldHash hash;
    hash.add(font.face);
    for (const TCssDeclEntry* entry : entries.all()) {
        // The kind, the decoration and some other fields are left out, so different lists can
        // share a hash; Holds settles it by comparing whole entries.
        hash.add(entry->property, entry->keyword)
            .add(entry->color, std::bit_cast<uint32_t>(entry->length.value))
            .add(std::bit_cast<uint32_t>(entry->second.value), entry->length.unit)
            .add(entry->text);
    }
    return hash.value();
}

bool Holds(const TCssDeclList& list, const CssFont& font, const PresentEntries& entries) {
    const auto same = [](const TCssDeclEntry* a, const TCssDeclEntry& b) { return *a == b; };
    return list.font == font && std::equal(entries.all().begin(), entries.all().end(),
                                           list.entries(), list.entries() + list.count, same);
}

// One block holds the list and its entries. places gets the position plus one: the first entry
// goes to slot 0 and has place 1, so no property in the list has place 0. Null when memory runs
// out.
TCssDeclList* NewList(const CssFont& font, const PresentEntries& entries) {
    void* block = TMem_Alloc(sizeof(TCssDeclList) + entries.all().size() * sizeof(TCssDeclEntry));
    if (!block)
        return nullptr;
    auto* list = new (block) TCssDeclList;
    list->font = font;
    auto* slots = reinterpret_cast<TCssDeclEntry*>(list + 1);
    for (const TCssDeclEntry* entry : entries.all()) {
        new (slots + list->count) TCssDeclEntry{*entry};
        list->places[static_cast<size_t>(entry->property)] = ++list->count;
    }
    return list;
}

uint32_t SerialOf(TCssDeclRef ref) {
    return ref ? ref.list->serial : 0;
}

/// The first of the pair's places. Serials come in runs, a parent's beside its children's, and a
/// product carries bits only upwards, so the key is mixed until each bit of the set depends on
/// all of its bits.
size_t DerivedPlace(TCssDeclRef from, TCssDeclRef own, uint64_t context) {
    constexpr uint64_t kFirstMultiplier = 0xff51afd7ed558ccd;
    constexpr uint64_t kSecondMultiplier = 0xc4ceb9fe1a85ec53;
    constexpr int kHalfBits = 32;
    constexpr int kFoldShift = 33;
    constexpr size_t kSets = TCssDerivedLists::kEntryCount / TCssDerivedLists::kPlacesOfAPair;
    static_assert(std::has_single_bit(kSets));
    // Each serial fills one half of the key, so the same two lists with their roles swapped give
    // another key. A missing list counts as 0, which no made list has at first, as they are
    // numbered from 1.
    uint64_t key = (uint64_t{SerialOf(from)} << kHalfBits | SerialOf(own)) ^ context;
    key = (key ^ key >> kFoldShift) * kFirstMultiplier;
    key = (key ^ key >> kFoldShift) * kSecondMultiplier;
    return (key ^ key >> kFoldShift) % kSets * TCssDerivedLists::kPlacesOfAPair;
}

uint32_t MatchedHash(std::span<const uint32_t> rules, bool tablePart) {
    FieldHash hash;
    // The count goes in first, since an odd last rule is paired with 0: without it {5} and {5, 0}
    // would hash alike.
    hash.add(rules.size(), tablePart);
    for (size_t i = 0; i < rules.size(); i += 2)
        hash.add(rules[i], i + 1 < rules.size() ? rules[i + 1] : 0);
    return hash.value();
}

bool SameRules(const TCssMatchedLists::Entry& entry, std::span<const uint32_t> rules,
               bool tablePart) {
    return entry.tablePart == tablePart && entry.ruleCount == rules.size() &&
           std::equal(rules.begin(), rules.end(), entry.rules.begin());
}

}  // namespace

bool TCssDeclStore_Init(TCssDeclStore& store) {
    store.derived = {};
    store.listsMade = 0;
    if (store.matched)
        *store.matched = {};
    else
        store.matched = TMem_New<TCssMatchedLists>();
    return store.matched && InternTable_Init(store.lists);
}

// The table frees every list, whatever holds it.
void TCssDeclStore_Fin(TCssDeclStore& store) {
    // The lists go first and the caches are then just cleared, because releasing their entries now
    // would touch freed lists.
    InternTable_Fin(store.lists);
    store.derived = {};
    TMem_Delete(std::exchange(store.matched, nullptr));
}

// Looks in the single place that the hash allows. The result adds no reference, so a caller that
// keeps it has to go through TCssDeclRef_Assign.
TCssDeclRef TCssDeclStore_FindMatched(const TCssDeclStore& store, std::span<const uint32_t> rules,
                                      bool tablePart) {
    if (!store.matched || rules.size() > TCssMatchedLists::kMostRules)
        return {};
    const uint32_t hash = MatchedHash(rules, tablePart);
    const TCssMatchedLists::Entry& entry =
        store.matched->entries[hash % TCssMatchedLists::kEntryCount];
    const bool found = entry.list && entry.hash == hash && SameRules(entry, rules, tablePart);
    return {found ? entry.list : nullptr};
}

void TCssDeclStore_KeepMatched(TCssDeclStore& store, std::span<const uint32_t> rules,
                               bool tablePart, TCssDeclRef list) {
    if (!store.matched || rules.size() > TCssMatchedLists::kMostRules || !list)
        return;
    const uint32_t hash = MatchedHash(rules, tablePart);
    TCssMatchedLists::Entry& entry = store.matched->entries[hash % TCssMatchedLists::kEntryCount];
    // Counted before the old list is released, as both may be the same list, which could otherwise
    // be freed here.
    ++list.list->references;
    InternTable_Release(store.lists, entry.list);
    entry = {.list = list.list,
             .hash = hash,
             .tablePart = tablePart,
             .ruleCount = static_cast<uint8_t>(rules.size())};
    std::copy(rules.begin(), rules.end(), entry.rules.begin());
}

TCssDeclRef TCssDeclStore_FindDerived(const TCssDeclStore& store, TCssDeclRef from, TCssDeclRef own,
                                      uint64_t context) {
    const size_t first = DerivedPlace(from, own, context);
    for (size_t place = first; place < first + TCssDerivedLists::kPlacesOfAPair; ++place) {
        // Comparing addresses is enough: a filled entry holds references to its lists, so no other
        // list can take over their addresses meanwhile.
        const TCssDerivedLists::Entry& entry = store.derived.entries[place];
        if (entry.derived && entry.from == from.list && entry.own == own.list &&
            entry.context == context)
            return {entry.derived};
    }
    return {};
}

void TCssDeclStore_KeepDerived(TCssDeclStore& store, TCssDeclRef from, TCssDeclRef own,
                               uint64_t context, TCssDeclRef derived) {
    const std::span places{&store.derived.entries[DerivedPlace(from, own, context)],
                           TCssDerivedLists::kPlacesOfAPair};
    for (TCssDeclList* list : {from.list, own.list, derived.list}) {
        if (list)
            ++list->references;
    }
    // The oldest goes, and the others move one place on.
    const TCssDerivedLists::Entry& oldest = places.back();
    // This has to happen before the move overwrites the last place. The new references are already
    // taken, in case a list is both leaving and arriving.
    for (TCssDeclList* list : {oldest.from, oldest.own, oldest.derived})
        InternTable_Release(store.lists, list);
    std::move_backward(places.begin(), places.end() - 1, places.end());
    places.front() = {from.list, own.list, context, derived.list};
}

void TCssDeclRef_Assign(TCssDeclRef& ref, TCssDeclRef source, TCssDeclStore& store) {
    // The source is counted first, so that assigning a ref to itself keeps its list alive.
    if (source)
        ++source.list->references;
    InternTable_Release(store.lists, std::exchange(ref.list, source.list));
}

void TCssDeclRef_Release(TCssDeclRef& ref, TCssDeclStore& store) {
    TCssDeclRef_Assign(ref, {}, store);
}

void TCssDeclEditor_Merge(TCssDeclEditor& editor, TCssDeclRef source) {
    for (const TCssDeclEntry& entry : source.entries())
        TCssDeclEditor_PutEntry(editor, entry);
}

// The property must be a longhand, as PresentEntries has room for those alone. A later put
// replaces an earlier one, which is how the source wins in a merge. The important flag is cleared
// because it takes part in comparing entries: left set, it would split equal values into two
// lists.
void TCssDeclEditor_PutEntry(TCssDeclEditor& editor, const TCssDeclEntry& entry) {
    const auto index = static_cast<size_t>(entry.property);
    editor.present[index / TCssDeclEditor::kWordBits] |= uint64_t{1}
                                                         << index % TCssDeclEditor::kWordBits;
    editor.slots[index].entry = entry;
    editor.slots[index].entry.important = false;
}

void TCssDeclEditor_PutKeyword(TCssDeclEditor& editor, CssProp property, CssKeyword keyword) {
    TCssDeclEditor_PutEntry(editor, TCssDeclEntry::OfKeyword(property, keyword));
}

void TCssDeclEditor_PutLength(TCssDeclEditor& editor, CssProp property, CssLength length) {
    TCssDeclEditor_PutEntry(editor, TCssDeclEntry::OfLength(property, length));
}

// The slot keeps its old entry, but PresentEntries passes over it once the bit is gone.
void TCssDeclEditor_Remove(TCssDeclEditor& editor, CssProp property) {
    const auto index = static_cast<size_t>(property);
    editor.present[index / TCssDeclEditor::kWordBits] &=
        ~(uint64_t{1} << index % TCssDeclEditor::kWordBits);
}

// Adds to the lines already there: Underline and then Blink leaves both. If the old value is a
// keyword such as none, its decoration is empty and the result is just the new flags.
void TCssDeclEditor_AddDecoration(TCssDeclEditor& editor, Flags<TextDecoration> decoration) {
    if (const TCssDeclEntry* old = editor.find(CssProp::TextDecoration))
        decoration |= old->decoration;
    TCssDeclEditor_PutEntry(editor, {.property = CssProp::TextDecoration,
                                     .kind = CssValueKind::Decoration,
                                     .decoration = decoration});
}

// The target changes only once a list is in hand, so when memory runs out it still has its old
// one.
bool TCssDeclEditor_Commit(const TCssDeclEditor& editor, TCssDeclStore& store,
                           TCssDeclRef& target) {
    const PresentEntries entries{editor};
    const uint32_t hash = HashOf(editor.font, entries);
    InternedRecord* list =
        InternTable_Acquire(store.lists, hash, [&](const InternedRecord& record) {
            return Holds(static_cast<const TCssDeclList&>(record), editor.font, entries);
        });
    if (!list) {
        TCssDeclList* made = NewList(editor.font, entries);
        if (!made)
            return false;
        made->serial = ++store.listsMade;
        list = made;
        InternTable_Add(store.lists, *list, hash);
    }
    InternTable_Release(store.lists, std::exchange(target.list, static_cast<TCssDeclList*>(list)));
    return true;
}

Flags<TextDecoration> TCssDecl_GetTextDecoration(TCssDeclRef ref) {
    const TCssDeclEntry* entry = ref.find(CssProp::TextDecoration);
    return entry ? entry->decoration : Flags<TextDecoration>{};
}

// Zero when there is no number to read. The fraction is cut off before the limits apply: 2.9 gives
// 2, and 3000000000 gives 2147483647.
int TCssDecl_GetZIndex(TCssDeclRef ref) {
    const CssLength* number = ref.length(CssProp::ZIndex);
    return number ? Saturate32(static_cast<int64_t>(number->value)) : 0;
}
