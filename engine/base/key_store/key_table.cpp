// Everything lies in the key with the empty name: the count, and a list named by each index.
#include "base/key_store/key_table.h"

#include "base/strings/str_emit.h"

namespace {

constexpr std::string_view kKey = "";
constexpr std::string_view kCountName = "NumOfItems";

class RecordName {
public:
    explicit RecordName(size_t record) : length_(TStr_EmitUInt(digits_, record)) {}
    operator std::string_view() const { return {digits_, length_}; }

private:
    char digits_[kMaxNumberText];
    size_t length_;
};

bool HasField(const TKeyTable& table, size_t record, size_t field) {
    return record < TKeyTable_Count(table) && field < table.fieldCount;
}

}  // namespace

size_t TKeyTable_Count(const TKeyTable& table) {
    return TKeyStore_GetDword(table.store, kKey, kCountName).value_or(0);
}

std::optional<size_t> TKeyTable_Append(const TKeyTable& table) {
    const size_t record = TKeyTable_Count(table);
    if (table.fieldCount > 0 &&
        TKeyStore_SetListCount(table.store, kKey, RecordName{record}, table.fieldCount) &&
        TKeyStore_SetDword(table.store, kKey, kCountName, record + 1))
        return record;
    return std::nullopt;
}

std::optional<std::string_view> TKeyTable_GetField(const TKeyTable& table, size_t record,
                                                   size_t field) {
    if (!HasField(table, record, field))
        return std::nullopt;
    return TKeyStore_GetListItem(table.store, kKey, RecordName{record}, field);
}

bool TKeyTable_SetField(const TKeyTable& table, size_t record, size_t field,
                        std::string_view text) {
    return HasField(table, record, field) &&
           TKeyStore_SetListItem(table.store, kKey, RecordName{record}, field, text);
}

std::optional<size_t> TKeyTable_FindField(const TKeyTable& table, size_t start, size_t field,
                                          std::string_view text) {
    for (size_t record = start; HasField(table, record, field); ++record) {
        if (TKeyTable_GetField(table, record, field) == text)
            return record;
    }
    return std::nullopt;
}

bool TKeyTable_Delete(const TKeyTable& table, size_t record) {
    const size_t count = TKeyTable_Count(table);
    if (record >= count || !TKeyStore_DeleteValue(table.store, kKey, RecordName{record}))
        return false;
    for (size_t later = record + 1; later < count; ++later) {
        if (!TKeyStore_RenameValue(table.store, kKey, RecordName{later}, RecordName{later - 1}))
            return false;
    }
    return TKeyStore_SetDword(table.store, kKey, kCountName, count - 1);
}

bool TKeyTable_Swap(const TKeyTable& table, size_t a, size_t b) {
    TKeyStoreValue* first = TKeyStore_GetValue(table.store, kKey, RecordName{a});
    TKeyStoreValue* second = TKeyStore_GetValue(table.store, kKey, RecordName{b});
    if (a == b || !HasField(table, a, 0) || !HasField(table, b, 0) || !first || !second)
        return false;
    std::swap(first->name, second->name);
    TKeyStore_SetModified(table.store, true);
    return true;
}
