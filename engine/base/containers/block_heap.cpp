// Each page is a run of blocks whose headers know their neighbours, so that a freed block merges
// with them at once. Free blocks are listed by size class, and one word tells which lists hold any.
#include "base/containers/block_heap.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "base/checked.h"
#include "base/memory.h"

// The address sanitizer is told that only the data of live blocks may be touched. The functions
// that handle headers and free blocks are exempt from its checks.
#ifdef BRIMLARK_SANITIZE
#include <sanitizer/asan_interface.h>
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)0)
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)0)
#endif
#define UNCHECKED __attribute__((no_sanitize_address))

namespace {

struct alignas(8) PageHeader {
    uint32_t index;
};

struct Block {
    uint16_t size;
    uint16_t sizeBefore;  ///< Of the block below it in the page; 0 for the first.
    uint16_t offset;      ///< From the start of the page.
    bool free;
    // A live block's data begins here.
    Block* prevFree;
    Block* nextFree;
};

constexpr size_t kAlignment = 8;
constexpr size_t kHeaderSize = offsetof(Block, prevFree);
constexpr size_t kPageRoom = kPageSize - sizeof(PageHeader);
static_assert(kPageRoom - kHeaderSize == kMaxHeapBlockData);

// Small sizes have a class each; larger ones share a class for each coarse step.
constexpr size_t kFineLimit = 256;
constexpr size_t kCoarseStep = 128;
constexpr size_t kClassCount = 64;

constexpr size_t ClassHolding(size_t size) {
    return size <= kFineLimit ? size / kAlignment
                              : kFineLimit / kAlignment + (size - kFineLimit) / kCoarseStep;
}

/// The first class all of whose blocks are large enough.
constexpr size_t ClassSatisfying(size_t size) {
    return ClassHolding(size <= kFineLimit ? size : RoundUp(size, kCoarseStep));
}
static_assert(ClassSatisfying(kPageRoom) < kClassCount);

Block* BlockAt(const void* base, ptrdiff_t distance) {
    return reinterpret_cast<Block*>(static_cast<std::byte*>(const_cast<void*>(base)) + distance);
}

Block* BlockOf(const void* data) {
    return BlockAt(data, -static_cast<ptrdiff_t>(kHeaderSize));
}

UNCHECKED Block* Above(const Block* block) {
    return block->offset + block->size < kPageSize ? BlockAt(block, block->size) : nullptr;
}

UNCHECKED Block* Below(const Block* block) {
    return block->sizeBefore > 0 ? BlockAt(block, -block->sizeBefore) : nullptr;
}

UNCHECKED void Resize(Block* block, size_t size) {
    block->size = size;
    if (Block* above = Above(block))
        above->sizeBefore = size;
}

}  // namespace

struct TBlockHeap::FreeLists {
    uint64_t occupied;
    Block* first[kClassCount];

    UNCHECKED void add(Block* block) {
        const size_t sizeClass = ClassHolding(block->size);
        block->free = true;
        block->prevFree = nullptr;
        block->nextFree = first[sizeClass];
        if (block->nextFree)
            block->nextFree->prevFree = block;
        first[sizeClass] = block;
        occupied |= uint64_t{1} << sizeClass;
    }

    UNCHECKED void remove(Block* block) {
        const size_t sizeClass = ClassHolding(block->size);
        (block->prevFree ? block->prevFree->nextFree : first[sizeClass]) = block->nextFree;
        if (block->nextFree)
            block->nextFree->prevFree = block->prevFree;
        if (!first[sizeClass])
            occupied &= ~(uint64_t{1} << sizeClass);
    }

    Block* take(size_t size) {
        const size_t lowest = ClassSatisfying(size);
        if (occupied >> lowest == 0)
            return nullptr;
        Block* block = first[lowest + std::countr_zero(occupied >> lowest)];
        remove(block);
        return block;
    }
};

namespace {

UNCHECKED Block* NewPageBlock(TBlockHeap& heap) {
    uint32_t index = 0;
    std::byte* page = TPageDir_NewPage(heap.dir, index);
    if (!page)
        return nullptr;
    new (page) PageHeader{index};
    Block* block = new (page + sizeof(PageHeader)) Block{kPageRoom, 0, sizeof(PageHeader)};
    ASAN_POISON_MEMORY_REGION(block, kPageRoom);
    return block;
}

UNCHECKED void ReturnSurplus(TBlockHeap& heap, Block* block, size_t need) {
    const size_t surplus = block->size - need;
    if (surplus < sizeof(Block))
        return;
    Block* rest = BlockAt(block, static_cast<ptrdiff_t>(need));
    rest->offset = block->offset + need;
    Resize(block, need);
    Resize(rest, surplus);
    heap.freeLists->add(rest);
}

UNCHECKED Block* MergeWithFreeNeighbours(TBlockHeap& heap, Block* block) {
    if (Block* above = Above(block); above && above->free) {
        heap.freeLists->remove(above);
        Resize(block, block->size + above->size);
    }
    if (Block* below = Below(block); below && below->free) {
        heap.freeLists->remove(below);
        Resize(below, below->size + block->size);
        return below;
    }
    return block;
}

}  // namespace

UNCHECKED void* TBlockHeap_Alloc(TBlockHeap& heap, size_t size) {
    if (size > kMaxHeapBlockData)
        return nullptr;
    if (!heap.freeLists && !(heap.freeLists = TMem_New<TBlockHeap::FreeLists>()))
        return nullptr;

    const size_t need = std::max(kHeaderSize + RoundUp(size, kAlignment), sizeof(Block));
    Block* block = heap.freeLists->take(need);
    if (!block && !(block = NewPageBlock(heap)))
        return nullptr;
    block->free = false;
    ReturnSurplus(heap, block, need);
    ++heap.liveBlocks;

    void* data = BlockAt(block, kHeaderSize);
    ASAN_UNPOISON_MEMORY_REGION(data, TBlockHeap_BlockSize(data));
    return data;
}

void* TBlockHeap_AllocZeroed(TBlockHeap& heap, size_t size) {
    void* data = TBlockHeap_Alloc(heap, size);
    return data ? std::memset(data, 0, TBlockHeap_BlockSize(data)) : nullptr;
}

void* TBlockHeap_Clone(TBlockHeap& heap, const void* block) {
    const size_t size = TBlockHeap_BlockSize(block);
    void* copy = TBlockHeap_Alloc(heap, size);
    return copy ? std::memcpy(copy, block, size) : nullptr;
}

UNCHECKED void TBlockHeap_Free(TBlockHeap& heap, void* data) {
    if (!data)
        return;
    Block* block = BlockOf(data);
    assert(!block->free);
    block->free = true;
    ASAN_POISON_MEMORY_REGION(data, TBlockHeap_BlockSize(data));
    --heap.liveBlocks;

    block = MergeWithFreeNeighbours(heap, block);
    if (block->size == kPageRoom)
        TPageDir_ReleasePage(heap.dir, (reinterpret_cast<PageHeader*>(block) - 1)->index);
    else
        heap.freeLists->add(block);
}

UNCHECKED size_t TBlockHeap_BlockSize(const void* block) {
    return BlockOf(block)->size - kHeaderSize;
}

void TBlockHeap_Destroy(TBlockHeap& heap) {
    TPageDir_Destroy(heap.dir);
    TMem_Delete(heap.freeLists);
    heap = {};
}
