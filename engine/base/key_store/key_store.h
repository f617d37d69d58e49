// A small tree of named keys and values that is saved as one file.
//
// Paths are separated by '/', and names are compared with case. An operation that answers false or
// null found no such key or value, met another kind, or ran out of memory.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/containers/vector.h"
#include "base/strings/str_handle.h"

inline constexpr size_t kKeyStoreAlignment = 4;

enum class KeyValueKind { Dword, String, Binary, List };

struct TKeyStoreValue {
    TKeyStoreValue* next = nullptr;
    ScopedStr name;
    KeyValueKind kind = KeyValueKind::Dword;
    uint32_t number = 0;
    TByteBuffer data;          ///< A string, or binary data padded with zeros to a multiple of 4.
    TVector<ScopedStr> items;  ///< Null is an empty item.
};

/// New keys and values go to the front of their lists.
struct TKeyStoreKey {
    TKeyStoreKey* parent = nullptr;
    TKeyStoreKey* firstChild = nullptr;
    TKeyStoreKey* nextSibling = nullptr;
    TKeyStoreValue* firstValue = nullptr;
    ScopedStr name;
};

/// A store, or a view that takes one key of another store as its top. A view cannot be saved.
struct TKeyStore {
    bool checksumOn = false;  ///< Saved files get a checksum record.
    bool modified = false;    ///< Set by every change, cleared by load and save.
    TKeyStoreKey root;
    TKeyStore* parentStore = nullptr;
    TKeyStoreKey* baseKey = nullptr;

    ~TKeyStore();
};

/// Frees every key. A view only forgets its base.
void TKeyStore_Clear(TKeyStore& store);
/// Creates the key when it is missing.
bool TKeyStore_OpenView(TKeyStore& store, std::string_view path, TKeyStore& view);
/// Setting the flag of a view also sets its store's.
void TKeyStore_SetModified(TKeyStore& store, bool modified);

TKeyStoreKey* TKeyStore_FindKey(TKeyStore& store, std::string_view path);
/// Finds the key, or creates it with those above it.
TKeyStoreKey* TKeyStore_CreateKey(TKeyStore& store, std::string_view path);
bool TKeyStore_DeleteKey(TKeyStore& store, std::string_view path);
/// Refuses a sibling's name and a name with '/'.
bool TKeyStore_RenameKey(TKeyStore& store, std::string_view path, std::string_view newName);

TKeyStoreValue* TKeyStoreKey_FindValue(const TKeyStoreKey& key, std::string_view name);
TKeyStoreValue* TKeyStore_GetValue(TKeyStore& store, std::string_view path, std::string_view name);
bool TKeyStore_DeleteValue(TKeyStore& store, std::string_view path, std::string_view name);
bool TKeyStore_RenameValue(TKeyStore& store, std::string_view path, std::string_view name,
                           std::string_view newName);

// Texts and bytes belong to the store and last until the value changes.
std::optional<uint32_t> TKeyStore_GetDword(TKeyStore& store, std::string_view path,
                                           std::string_view name);
std::optional<std::string_view> TKeyStore_GetString(TKeyStore& store, std::string_view path,
                                                    std::string_view name);
std::optional<Bytes> TKeyStore_GetBinary(TKeyStore& store, std::string_view path,
                                         std::string_view name);
std::optional<size_t> TKeyStore_GetListCount(TKeyStore& store, std::string_view path,
                                             std::string_view name);
std::optional<std::string_view> TKeyStore_GetListItem(TKeyStore& store, std::string_view path,
                                                      std::string_view name, size_t index);

// These create the key and the value when they are missing.
bool TKeyStore_SetDword(TKeyStore& store, std::string_view path, std::string_view name,
                        uint32_t number);
bool TKeyStore_SetString(TKeyStore& store, std::string_view path, std::string_view name,
                         std::string_view text);
bool TKeyStore_SetBinary(TKeyStore& store, std::string_view path, std::string_view name,
                         Bytes bytes);
/// Makes the value a list of empty items. False, with no change, when it is a list of that length.
bool TKeyStore_SetListCount(TKeyStore& store, std::string_view path, std::string_view name,
                            size_t count);

bool TKeyStore_SetListItem(TKeyStore& store, std::string_view path, std::string_view name,
                           size_t index, std::string_view text);

/// For readers of the file, which may hold equal names: these do not look for one that exists.
TKeyStoreKey* TKeyStore_AddKey(TKeyStoreKey& parent, std::string_view name);
TKeyStoreValue* TKeyStore_AddValue(TKeyStoreKey& key, std::string_view name);

/// A file that is cut or damaged leaves the store empty. Each load reverses the order of siblings.
bool TKeyStore_Load(TKeyStore& store, std::string_view path);
bool TKeyStore_LoadBytes(TKeyStore& store, Bytes file);
/// Zeros follow the data up to `padToSize`. A failure leaves the old file.
bool TKeyStore_Save(TKeyStore& store, std::string_view path, size_t padToSize = 0);
/// Writes a form for people to read.
bool TKeyStore_SaveText(TKeyStore& store, std::string_view path);
/// Whether the file has a checksum and matches it.
bool TKeyStore_VerifyFile(std::string_view path);
/// Without checksum record and padding; nothing for a view.
std::optional<size_t> TKeyStore_GetFileSize(const TKeyStore& store);
