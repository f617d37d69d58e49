// Reads the input as a key store's file, then reads back every value it holds and measures what it
// would write. A file that does not load must leave the store empty.
#include <cstdlib>
#include <string>

#include "base/key_store/key_store.h"

namespace {

void CheckValues(const TKeyStoreKey& key) {
    for (const TKeyStoreValue* value = key.firstValue; value; value = value->next) {
        if ((value->kind == KeyValueKind::Binary && value->data.size() % kKeyStoreAlignment != 0) ||
            (value->kind == KeyValueKind::String &&
             value->data.text().find('\0') != std::string_view::npos))
            std::abort();
    }
}

/// Visits every key without recursion, since the file decides how deep they lie.
void CheckKeys(const TKeyStoreKey& root) {
    CheckValues(root);
    for (const TKeyStoreKey* key = root.firstChild; key;) {
        if (!key->parent)
            std::abort();
        CheckValues(*key);
        const TKeyStoreKey* next = key->firstChild;
        for (; !next && key != &root; key = key->parent)
            next = key->nextSibling;
        key = next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TKeyStore store;
    if (!TKeyStore_LoadBytes(store, {data, size})) {
        if (store.root.firstChild || store.root.firstValue)
            std::abort();
        return 0;
    }
    CheckKeys(store.root);
    if (!TKeyStore_GetFileSize(store))
        std::abort();
    if (const TKeyStoreKey* first = store.root.firstChild) {
        const std::string path{TStrHandle_View(first->name)};
        TKeyStore view;
        if (path.find('/') == std::string::npos && !path.empty() &&
            TKeyStore_OpenView(store, path, view)) {
            static_cast<void>(TKeyStore_GetFileSize(view));
            static_cast<void>(TKeyStore_SetString(view, "a/b", "c", "d"));
        }
        static_cast<void>(TKeyStore_DeleteKey(store, path));
    }
    return 0;
}
