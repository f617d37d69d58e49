#pragma once

#include <cstdint>

#include "base/containers/page_dir.h"

/// Blocks of any size up to a page's worth, which never move and can all be freed at once.
/// Allocating and freeing take constant time, and a page goes back as soon as it is empty.
/// All zeros is an empty heap. Nothing is freed by scope: the owner calls `TBlockHeap_Destroy`.
struct TBlockHeap {
    struct FreeLists;
    TPageDir dir;
    FreeLists* freeLists = nullptr;
    uint32_t liveBlocks = 0;
};

/// A block is at most 4088 bytes, 8 of which are its header.
inline constexpr size_t kMaxHeapBlockData = 4080;

/// Room for `size` bytes, aligned to 8; null when out of memory or above `kMaxHeapBlockData`.
[[nodiscard]] void* TBlockHeap_Alloc(TBlockHeap& heap, size_t size);
[[nodiscard]] void* TBlockHeap_AllocZeroed(TBlockHeap& heap, size_t size);
[[nodiscard]] void* TBlockHeap_Clone(TBlockHeap& heap, const void* block);
/// Null is ignored.
void TBlockHeap_Free(TBlockHeap& heap, void* block);
/// The bytes that the block can hold: what was asked for, or a little more.
size_t TBlockHeap_BlockSize(const void* block);
/// Frees every block. The heap can be used again.
void TBlockHeap_Destroy(TBlockHeap& heap);

inline bool TBlockHeap_IsEmpty(const TBlockHeap& heap) {
    return heap.liveBlocks == 0;
}
