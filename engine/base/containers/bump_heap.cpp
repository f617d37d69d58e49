#include "base/containers/bump_heap.h"

#include <algorithm>
#include <cstring>

#include "base/checked.h"

// The address sanitizer is told that only the blocks given out may be touched, and a poisoned gap
// follows each, so that a write past a block's end is caught before it reaches the next one.
#ifdef BRIMLARK_SANITIZE
#include <sanitizer/asan_interface.h>
constexpr size_t kGuardSize = 8;
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)0)
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)0)
constexpr size_t kGuardSize = 0;
#endif

namespace {

constexpr size_t kAlignment = 8;

bool StartPage(TBumpHeap& heap) {
    uint32_t index = 0;
    std::byte* page = TPageDir_NewPage(heap.dir, index);
    if (!page)
        return false;
    // Cleared in one go, in whole lines, rather than a few bytes for each block.
    std::memset(page, 0, kPageSize);
    ASAN_POISON_MEMORY_REGION(page, kPageSize);
    heap.free = page;
    heap.room = kPageSize;
    return true;
}

}  // namespace

void* TBumpHeap_AllocZeroed(TBumpHeap& heap, size_t size) {
    if (size > kMaxBumpBlock)
        return nullptr;
    const size_t need = RoundUp(std::max<size_t>(size, 1), kAlignment);
    if (need > heap.room && !StartPage(heap))
        return nullptr;
    std::byte* block = heap.free;
    const size_t taken = std::min(need + kGuardSize, heap.room);
    heap.free += taken;
    heap.room -= taken;
    ASAN_UNPOISON_MEMORY_REGION(block, need);
    return block;
}

void TBumpHeap_Destroy(TBumpHeap& heap) {
    TPageDir_Destroy(heap.dir);
    heap = {};
}
