#pragma once

#include <cstdint>

#include "base/containers/block_heap.h"

inline constexpr size_t kMaxPoolElemSize = kMaxHeapBlockData;

/// A block heap whose elements all have one size. Nothing is freed by scope: the owner calls
/// `TElemPool_Destroy`.
struct TElemPool {
    TBlockHeap heap;
    uint32_t elemSize = 0;
};

/// Allocates nothing. False for a size of 0 or above `kMaxPoolElemSize`.
inline bool TElemPool_Init(TElemPool& pool, size_t elemSize) {
    pool = {.elemSize = static_cast<uint32_t>(elemSize)};
    return elemSize > 0 && elemSize <= kMaxPoolElemSize;
}

/// An element aligned to 8, or null when out of memory.
[[nodiscard]] inline void* TElemPool_Alloc(TElemPool& pool) {
    return TBlockHeap_Alloc(pool.heap, pool.elemSize);
}

[[nodiscard]] inline void* TElemPool_AllocZeroed(TElemPool& pool) {
    return TBlockHeap_AllocZeroed(pool.heap, pool.elemSize);
}

inline void TElemPool_Free(TElemPool& pool, void* element) {
    TBlockHeap_Free(pool.heap, element);
}

/// Frees every element. The pool can be used again.
inline void TElemPool_Destroy(TElemPool& pool) {
    TBlockHeap_Destroy(pool.heap);
}
