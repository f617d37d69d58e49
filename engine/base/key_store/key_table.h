#pragma once

#include "base/key_store/key_store.h"

/// Numbered records of `fieldCount` texts each, kept in a key store.
struct TKeyTable {
    TKeyStore& store;
    size_t fieldCount;
};

size_t TKeyTable_Count(const TKeyTable& table);
/// The index of a new record of empty fields.
std::optional<size_t> TKeyTable_Append(const TKeyTable& table);
/// The text belongs to the store.
std::optional<std::string_view> TKeyTable_GetField(const TKeyTable& table, size_t record,
                                                   size_t field);
bool TKeyTable_SetField(const TKeyTable& table, size_t record, size_t field, std::string_view text);
/// The first record from `start` on whose field is exactly `text`.
std::optional<size_t> TKeyTable_FindField(const TKeyTable& table, size_t start, size_t field,
                                          std::string_view text);
/// Later records move down.
bool TKeyTable_Delete(const TKeyTable& table, size_t record);
bool TKeyTable_Swap(const TKeyTable& table, size_t a, size_t b);
