// The 4 KB pages from which pools, heaps and paged arrays cut their elements.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/memory.h"

inline constexpr size_t kPageSize = kMemPageSize;

/// The pages of one container, by index. All zeros is an empty directory.
struct TPageDir {
    struct Slot;
    Slot* slots = nullptr;
    uint32_t slotCount = 0;
    uint32_t slotCapacity = 0;
    uint32_t pageCount = 0;
    uint32_t firstVacant = 0;  ///< One more than the index of a released slot; 0 when none is.
};

/// A new, uncleared page and its index; null when out of memory. The index released last is used
/// first, so a container that releases from its end has its pages at 0, 1, 2...
std::byte* TPageDir_NewPage(TPageDir& dir, uint32_t& index);
std::byte* TPageDir_GetPage(const TPageDir& dir, uint32_t index);
void TPageDir_ReleasePage(TPageDir& dir, uint32_t index);
/// Frees everything. The directory can be used again.
void TPageDir_Destroy(TPageDir& dir);
