#include "base/key_store/key_store.h"

#include <algorithm>

#include "base/checked.h"
#include "base/strings/text_cursor.h"

namespace {

TKeyStoreKey& TopOf(TKeyStore& store) {
    return store.baseKey ? *store.baseKey : store.root;
}

TKeyStoreKey* FindChild(const TKeyStoreKey& parent, std::string_view name) {
    TKeyStoreKey* child = parent.firstChild;
    while (child && TStrHandle_View(child->name) != name)
        child = child->nextSibling;
    return child;
}

TKeyStoreKey* FollowPath(TKeyStore& store, std::string_view path, bool create) {
    path.remove_prefix(std::min(path.size(), path.find_first_not_of('/')));
    path = path.substr(0, path.find_last_not_of('/') + 1);
    if (path.empty() && store.baseKey)
        return store.baseKey;

    TKeyStoreKey* key = &TopOf(store);
    TTextCursor cursor{path};
    for (bool more = true; more && key;) {
        more = TTextCursor_FindByte(cursor, '/', Split::DropMatch);
        TKeyStoreKey* child = FindChild(*key, cursor.token);
        if (!child && create && (child = TKeyStore_AddKey(*key, cursor.token)))
            TKeyStore_SetModified(store, true);
        key = child;
    }
    return key;
}

/// Frees what lies below the key. A file decides how deep that is, so this does not recurse.
void Empty(TKeyStoreKey& top) {
    for (TKeyStoreKey* key = &top;;) {
        while (key->firstChild)
            key = key->firstChild;
        while (key->firstValue)
            TMem_Delete(std::exchange(key->firstValue, key->firstValue->next));
        if (key == &top)
            return;
        key->parent->firstChild = key->nextSibling;
        TMem_Delete(std::exchange(key, key->parent));
    }
}

bool Changed(TKeyStore& store) {
    TKeyStore_SetModified(store, true);
    return true;
}

TKeyStoreValue* FindOfKind(TKeyStore& store, std::string_view path, std::string_view name,
                           KeyValueKind kind) {
    TKeyStoreValue* value = TKeyStore_GetValue(store, path, name);
    return value && value->kind == kind ? value : nullptr;
}

bool TKeyStore_SetValue(TKeyStore& store, std::string_view path, std::string_view name,
                        TKeyStoreValue contents) {
    TKeyStoreKey* key = TKeyStore_CreateKey(store, path);
    if (!key)
        return false;
    TKeyStoreValue* value = TKeyStoreKey_FindValue(*key, name);
    if (value && value->kind == contents.kind && value->number == contents.number &&
        value->data.text() == contents.data.text() && value->items.size() == contents.items.size())
        return true;
    if (!value && !(value = TKeyStore_AddValue(*key, name)))
        return false;
    contents.next = value->next;
    contents.name = std::move(value->name);
    *value = std::move(contents);
    return Changed(store);
}

}  // namespace

TKeyStore::~TKeyStore() {
    Empty(root);
}

void TKeyStore_Clear(TKeyStore& store) {
    Empty(store.root);
    store.baseKey = nullptr;
}

bool TKeyStore_OpenView(TKeyStore& store, std::string_view path, TKeyStore& view) {
    view.parentStore = &store;
    view.baseKey = TKeyStore_CreateKey(store, path);
    return view.baseKey != nullptr;
}

void TKeyStore_SetModified(TKeyStore& store, bool modified) {
    for (TKeyStore* each = &store; each; each = modified ? each->parentStore : nullptr)
        each->modified = modified;
}

TKeyStoreKey* TKeyStore_AddKey(TKeyStoreKey& parent, std::string_view name) {
    Owned<TKeyStoreKey> key{TMem_New<TKeyStoreKey>(&parent, nullptr, parent.firstChild)};
    if (!key || !(key->name = ScopedStr{TStrHandle_FromBytes(name)}))
        return nullptr;
    return parent.firstChild = key.release();
}

TKeyStoreValue* TKeyStore_AddValue(TKeyStoreKey& key, std::string_view name) {
    Owned<TKeyStoreValue> value{TMem_New<TKeyStoreValue>(key.firstValue)};
    if (!value || !(value->name = ScopedStr{TStrHandle_FromBytes(name)}))
        return nullptr;
    return key.firstValue = value.release();
}

TKeyStoreKey* TKeyStore_FindKey(TKeyStore& store, std::string_view path) {
    return FollowPath(store, path, false);
}

TKeyStoreKey* TKeyStore_CreateKey(TKeyStore& store, std::string_view path) {
    return FollowPath(store, path, true);
}

bool TKeyStore_DeleteKey(TKeyStore& store, std::string_view path) {
    TKeyStoreKey* key = TKeyStore_FindKey(store, path);
    if (!key)
        return false;
    TKeyStoreKey** link = &key->parent->firstChild;
    while (*link != key)
        link = &(*link)->nextSibling;
    *link = key->nextSibling;
    if (key == store.baseKey)
        store.baseKey = nullptr;
    Empty(*key);
    TMem_Delete(key);
    return Changed(store);
}

bool TKeyStore_RenameKey(TKeyStore& store, std::string_view path, std::string_view newName) {
    TKeyStoreKey* key = TKeyStore_FindKey(store, path);
    return key && newName.find('/') == newName.npos && !FindChild(*key->parent, newName) &&
           TStrHandle_SetBytes(key->name.get(), newName) && Changed(store);
}

TKeyStoreValue* TKeyStoreKey_FindValue(const TKeyStoreKey& key, std::string_view name) {
    TKeyStoreValue* value = key.firstValue;
    while (value && TStrHandle_View(value->name) != name)
        value = value->next;
    return value;
}

TKeyStoreValue* TKeyStore_GetValue(TKeyStore& store, std::string_view path, std::string_view name) {
    const TKeyStoreKey* key = TKeyStore_FindKey(store, path);
    return key ? TKeyStoreKey_FindValue(*key, name) : nullptr;
}

bool TKeyStore_DeleteValue(TKeyStore& store, std::string_view path, std::string_view name) {
    TKeyStoreValue* value = TKeyStore_GetValue(store, path, name);
    if (!value)
        return false;
    TKeyStoreValue** link = &TKeyStore_FindKey(store, path)->firstValue;
    while (*link != value)
        link = &(*link)->next;
    *link = value->next;
    TMem_Delete(value);
    return Changed(store);
}

bool TKeyStore_RenameValue(TKeyStore& store, std::string_view path, std::string_view name,
                           std::string_view newName) {
    TKeyStoreValue* value = TKeyStore_GetValue(store, path, name);
    return value && !TKeyStore_GetValue(store, path, newName) &&
           TStrHandle_SetBytes(value->name.get(), newName) && Changed(store);
}

std::optional<uint32_t> TKeyStore_GetDword(TKeyStore& store, std::string_view path,
                                           std::string_view name) {
    const TKeyStoreValue* value = FindOfKind(store, path, name, KeyValueKind::Dword);
    return value ? std::optional{value->number} : std::nullopt;
}

std::optional<std::string_view> TKeyStore_GetString(TKeyStore& store, std::string_view path,
                                                    std::string_view name) {
    const TKeyStoreValue* value = FindOfKind(store, path, name, KeyValueKind::String);
    return value ? std::optional{value->data.text()} : std::nullopt;
}

std::optional<Bytes> TKeyStore_GetBinary(TKeyStore& store, std::string_view path,
                                         std::string_view name) {
    const TKeyStoreValue* value = FindOfKind(store, path, name, KeyValueKind::Binary);
    return value ? std::optional{value->data.bytes()} : std::nullopt;
}

std::optional<size_t> TKeyStore_GetListCount(TKeyStore& store, std::string_view path,
                                             std::string_view name) {
    const TKeyStoreValue* value = FindOfKind(store, path, name, KeyValueKind::List);
    return value ? std::optional{value->items.size()} : std::nullopt;
}

std::optional<std::string_view> TKeyStore_GetListItem(TKeyStore& store, std::string_view path,
                                                      std::string_view name, size_t index) {
    const TKeyStoreValue* value = FindOfKind(store, path, name, KeyValueKind::List);
    if (!value || index >= value->items.size())
        return std::nullopt;
    return TStrHandle_View(value->items[index]);
}

bool TKeyStore_SetDword(TKeyStore& store, std::string_view path, std::string_view name,
                        uint32_t number) {
    return TKeyStore_SetValue(store, path, name, {.number = number});
}

bool TKeyStore_SetString(TKeyStore& store, std::string_view path, std::string_view name,
                         std::string_view text) {
    TKeyStoreValue contents{.kind = KeyValueKind::String};
    return contents.data.append(text.substr(0, text.find('\0'))) &&
           TKeyStore_SetValue(store, path, name, std::move(contents));
}

bool TKeyStore_SetBinary(TKeyStore& store, std::string_view path, std::string_view name,
                         Bytes bytes) {
    TKeyStoreValue contents{.kind = KeyValueKind::Binary};
    return contents.data.append(bytes) &&
           contents.data.resize(RoundUp(bytes.size(), kKeyStoreAlignment)) &&
           TKeyStore_SetValue(store, path, name, std::move(contents));
}

bool TKeyStore_SetListCount(TKeyStore& store, std::string_view path, std::string_view name,
                            size_t count) {
    TKeyStoreValue contents{.kind = KeyValueKind::List};
    return TKeyStore_GetListCount(store, path, name) != count && contents.items.resize(count) &&
           TKeyStore_SetValue(store, path, name, std::move(contents));
}

bool TKeyStore_SetListItem(TKeyStore& store, std::string_view path, std::string_view name,
                           size_t index, std::string_view text) {
    TKeyStoreValue* value = FindOfKind(store, path, name, KeyValueKind::List);
    if (!value || index >= value->items.size())
        return false;
    if (TStrHandle_View(value->items[index]) == text)
        return true;
    ScopedStr item{TStrHandle_FromBytes(text)};
    if (!item)
        return false;
    value->items[index] = std::move(item);
    return Changed(store);
}
