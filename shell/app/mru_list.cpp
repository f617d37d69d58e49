/*
 * Keeps a list in memory and mirrors it to a key-store file, one record with one field for each
 * entry. Load appends the records in file order, and as Save writes from the head, the most recent
 * entry comes back first.
 */
#include "shell/app/mru_list.h"

#include <algorithm>

#include "base/key_store/key_table.h"

namespace {

constexpr size_t kFieldCount = 1;
constexpr size_t kTextField = 0;

// Bounds the loop in Load: a file that claims a million records but holds 12 values costs 12 turns
// plus the capacity.
size_t CountValues(const TKeyStore& store) {
    size_t count = 0;
    for (const TKeyStoreValue* value = store.root.firstValue; value; value = value->next)
        ++count;
    return count;
}

}  // namespace

void CMruList::Load() {
    TKeyStore store;
    if (!TKeyStore_Load(store, path_))
        return;
    const TKeyTable table{store, kFieldCount};
    // The count is only what the file claims.
    const size_t count = std::min(TKeyTable_Count(table), CountValues(store) + capacity_);
    for (size_t record = 0; record < count; ++record) {
        if (const auto text = TKeyTable_GetField(table, record, kTextField))
            entries_.emplace_back(*text);
    }
}

void CMruList::Add(std::string_view entry) {
    // Copied first, since `entry` may view a text in `entries_` that the erase destroys. With
    // capacity 3, adding `b` to `a b c` gives `b a c`, and adding `d` then drops `c`.
    std::string text{entry};
    std::erase(entries_, text);
    entries_.insert(entries_.begin(), std::move(text));
    if (entries_.size() > capacity_)
        entries_.pop_back();
    Save();
}

std::vector<std::string> CMruList::FindPrefix(std::string_view prefix) const {
    std::vector<std::string> found;
    std::copy_if(entries_.begin(), entries_.end(), std::back_inserter(found),
                 [&](const std::string& entry) { return entry.starts_with(prefix); });
    return found;
}

void CMruList::Save() const {
    TKeyStore store;
    const TKeyTable table{store, kFieldCount};
    for (const std::string& entry : entries_) {
        const auto record = TKeyTable_Append(table);
        // A store that is only partly filled is dropped here, which leaves the file as it was.
        if (!record || !TKeyTable_SetField(table, *record, kTextField, entry))
            return;
    }
    TKeyStore_Save(store, path_);
}
