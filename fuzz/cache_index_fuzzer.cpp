// Reads the input as the disk cache's index, then opens, evicts and rewrites what it lists. The
// folder is outside the device, where nothing can be written or deleted.
#include "net/cache/doc_cache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TDocCache cache;
    if (TDocCache_Init(cache, "/no cache") && TDiskCacheTier_ReadIndex(cache.disk, {data, size})) {
        if (const TCacheItem* item = TList_First(cache.disk.items)) {
            const ScopedAtom url{TAtom_Retain(item->entry.url.get())};
            static_cast<void>(TDocCache_Open(cache, {url.get(), item->entry.method}));
        }
        TDocCache_SetLimits(cache, {}, {2, INT32_MAX, INT32_MAX});
    }
    return 0;
}
