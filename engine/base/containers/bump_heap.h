// Blocks that live as long as their heap: cut one after another from its pages, with no header
// between them, and all freed at once.
#pragma once

#include <cstddef>

#include "base/containers/page_dir.h"

/// For records that are made in great numbers and never freed one by one, such as the nodes of a
/// document tree: a block costs only its own bytes, and making one costs a few instructions.
/// All zeros is an empty heap. Nothing is freed by scope: the owner calls `TBumpHeap_Destroy`.
struct TBumpHeap {
    TPageDir dir;
    std::byte* free = nullptr;  ///< the rest of the page being cut
    size_t room = 0;            ///< its bytes
};

/// The largest block: a page's worth.
inline constexpr size_t kMaxBumpBlock = kPageSize;

/// Room for `size` zero bytes, aligned to 8; null when out of memory or above `kMaxBumpBlock`.
/// What is left of a page too small for the block stays unused.
[[nodiscard]] void* TBumpHeap_AllocZeroed(TBumpHeap& heap, size_t size);
/// Frees every block. The heap can be used again.
void TBumpHeap_Destroy(TBumpHeap& heap);
