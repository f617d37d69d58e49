#pragma once

#include <cstdint>

#include "base/page_dir.h"

inline constexpr size_t kMaxPoolElemSize = 4080;

/// Elements of one size, which never move and can all be freed at once. Allocating and freeing take
/// constant time, and a page goes back as soon as it is empty. Nothing is freed by scope: the owner
/// calls `TElemPool_Destroy`.
struct TElemPool {
    TPageDir dir;
    uint32_t stride = 0;
    uint32_t liveCount = 0;
    uint32_t firstOpenPage = 0;  ///< One more than the index of a page with room; 0 when none has.
};

/// Allocates nothing. False for a size of 0 or above `kMaxPoolElemSize`.
bool TElemPool_Init(TElemPool& pool, size_t elemSize);
/// An element aligned to 8, or null when out of memory.
[[nodiscard]] void* TElemPool_Alloc(TElemPool& pool);
[[nodiscard]] void* TElemPool_AllocZeroed(TElemPool& pool);
void TElemPool_Free(TElemPool& pool, void* element);
/// Frees every element. The pool can be used again.
void TElemPool_Destroy(TElemPool& pool);
