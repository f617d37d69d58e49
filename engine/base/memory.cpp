#include "base/memory.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdlib>
#include <cstring>

namespace {

struct TMemBlock {
    size_t size;  ///< As asked for.
};
static_assert(sizeof(TMemBlock) % kMemAlignment == 0 &&
              alignof(std::max_align_t) % kMemAlignment == 0);

// Most blocks are small, and scripts free and ask again for the same few sizes thousands of times
// a second. A freed block of up to a few pages waits on a list of its size class for the next
// request of that class, which costs a few instructions where the platform heap costs a hundred,
// and several hundred for a realloc. Under the address sanitizer every block goes to the platform
// heap, which must see each overrun, late use and leak.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kKeepFreedBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kKeepFreedBlocks = false;
#else
constexpr bool kKeepFreedBlocks = true;
#endif
#else
constexpr bool kKeepFreedBlocks = true;
#endif

/// The size classes come in tiers: each tier's classes are a step apart, and the steps widen with
/// the sizes, so that a block's room exceeds its size by less than a quarter beyond the first tier.
struct SizeTier {
    size_t largest;  ///< The room of the tier's last class.
    size_t step;
};
constexpr SizeTier kSizeTiers[] = {{256, 8}, {1024, 64}, {4096, 256}};
/// The sizes that the quickest path serves.
constexpr size_t kMaxSmallBlock = kSizeTiers[0].largest;
constexpr size_t kMaxKeptBlock = kSizeTiers[std::size(kSizeTiers) - 1].largest;

// Class 0 is never asked for; the classes of each tier follow those of the tier before.
constexpr size_t ClassCount() {
    size_t count = 1;
    size_t below = 0;
    for (const SizeTier& tier : kSizeTiers) {
        count += (tier.largest - below) / tier.step;
        below = tier.largest;
    }
    return count;
}
constexpr size_t kSizeClassCount = ClassCount();

constexpr std::array<size_t, kSizeClassCount> kClassRooms = [] {
    std::array<size_t, kSizeClassCount> rooms{};
    size_t sizeClass = 1;
    size_t room = 0;
    for (const SizeTier& tier : kSizeTiers) {
        while (room < tier.largest)
            rooms[sizeClass++] = room += tier.step;
    }
    return rooms;
}();

// What the lists may keep from the platform heap, which could give it to blocks of other sizes:
// up to the most that was in use at once, and at least a floor. With a fixed cap, a closed
// document beyond the cap would give all its other blocks back to the platform one by one, and the
// next document would ask for them again, so that the cost of a document grew faster than it.
constexpr size_t kLeastKeptBytes = size_t{1} << 20;

/// A block on its list. Its room is that of its class, so that it serves any request of the class.
struct TKeptBlock : TMemBlock {
    TKeptBlock* next;
};
static_assert(sizeof(TKeptBlock) - sizeof(TMemBlock) <= kSizeTiers[0].step);

constexpr bool IsKept(size_t size) {
    return kKeepFreedBlocks && size <= kMaxKeptBlock;
}

/// For a size that `IsKept`. `first` is the class of the tier's first room, which lies a step
/// above `below`; the tiers are unrolled, so that their steps divide by shifting.
template <size_t Tier = 0>
constexpr size_t ClassOf(size_t size, size_t first = 1, size_t below = 0) {
    constexpr SizeTier tier = kSizeTiers[Tier];
    if constexpr (Tier + 1 < std::size(kSizeTiers)) {
        if (size > tier.largest)
            return ClassOf<Tier + 1>(size, first + (tier.largest - below) / tier.step,
                                     tier.largest);
    }
    return first + (size - below - 1) / tier.step;
}
static_assert(kClassRooms[ClassOf(kMaxSmallBlock)] == kMaxSmallBlock &&
              kClassRooms[ClassOf(kMaxSmallBlock + 1)] == kMaxSmallBlock + kSizeTiers[1].step &&
              ClassOf(kMaxKeptBlock) == kSizeClassCount - 1);

// Without the lists a block has just the bytes asked for, so that the sanitizer sees a write past
// them.
size_t RoomFor(size_t size) {
    return IsKept(size) ? kClassRooms[ClassOf(size)] : size;
}

struct {
    TMemOutOfMemoryFunc handler = nullptr;
    void* userData = nullptr;
    size_t limit = kDefaultMemoryLimit;
    size_t inUse = 0;
    uint64_t allocations = 0;
    uint64_t failingAllocation = 0;
    TKeptBlock* kept[kSizeClassCount] = {};
    size_t keptBytes = 0;
    /// The most that was in use at once, as seen each time a block is freed.
    size_t peakInUse = 0;
    TKeptBlock* keptPages = nullptr;
} allocator;

TMemBlock* HeaderOf(const void* block) {
    return static_cast<TMemBlock*>(const_cast<void*>(block)) - 1;
}

/// For a size that `IsKept`.
TMemBlock* TakeKept(size_t size) {
    const size_t sizeClass = ClassOf(size);
    TKeptBlock*& list = allocator.kept[sizeClass];
    TKeptBlock* block = list;
    if (block) {
        list = block->next;
        allocator.keptBytes -= kClassRooms[sizeClass];
    }
    return block;
}

// The header's size must still be the block's own.
[[gnu::always_inline]] inline void GiveBack(TMemBlock* header) {
    const size_t size = header->size;
    if (IsKept(size)) {
        const size_t sizeClass = ClassOf(size);
        const size_t room = kClassRooms[sizeClass];
        const size_t most = std::max(kLeastKeptBytes, allocator.peakInUse);
        if (allocator.keptBytes + room <= most) {
            auto* block = static_cast<TKeptBlock*>(header);
            TKeptBlock*& list = allocator.kept[sizeClass];
            block->next = list;
            list = block;
            allocator.keptBytes += room;
            return;
        }
    }
    std::free(header);
}

// When the platform heap runs short, the blocks kept back are the first to go.
void FreeKeptBlocks() {
    for (TKeptBlock*& list : allocator.kept) {
        while (TKeptBlock* block = list) {
            list = block->next;
            std::free(block);
        }
    }
    allocator.keptBytes = 0;
}

TMemBlock* PlatformAlloc(size_t room) {
    auto* header = static_cast<TMemBlock*>(std::malloc(sizeof(TMemBlock) + room));
    if (!header && allocator.keptBytes > 0) {
        FreeKeptBlocks();
        header = static_cast<TMemBlock*>(std::malloc(sizeof(TMemBlock) + room));
    }
    return header;
}

// A block of a class keeps the room of its class, and changes block only when it changes class.
TMemBlock* Resize(TMemBlock* old, size_t size) {
    if (!old) {
        TMemBlock* fresh = IsKept(size) ? TakeKept(size) : nullptr;
        return fresh ? fresh : PlatformAlloc(RoomFor(size));
    }
    if (!IsKept(old->size) && !IsKept(size)) {
        auto* header =
            static_cast<TMemBlock*>(std::realloc(old, sizeof(TMemBlock) + RoomFor(size)));
        if (!header && allocator.keptBytes > 0) {
            FreeKeptBlocks();
            header = static_cast<TMemBlock*>(std::realloc(old, sizeof(TMemBlock) + RoomFor(size)));
        }
        return header;
    }
    if (IsKept(old->size) && IsKept(size) && ClassOf(old->size) == ClassOf(size))
        return old;
    TMemBlock* moved = Resize(nullptr, size);
    if (!moved)
        return nullptr;
    std::memcpy(moved + 1, old + 1, std::min(old->size, size));
    GiveBack(old);
    return moved;
}

// Headers count against the limit, or a page of tiny blocks could take several times as much.
void* TryResize(void* block, size_t size) {
    TMemBlock* old = block ? HeaderOf(block) : nullptr;
    const size_t others = allocator.inUse - (old ? sizeof(TMemBlock) + old->size : 0);
    const size_t total = sizeof(TMemBlock) + size;
    if (others + total > std::max(allocator.limit, allocator.inUse))
        return nullptr;
    TMemBlock* header = Resize(old, size);
    if (!header)
        return nullptr;
    header->size = size;
    allocator.inUse = others + total;
    return header + 1;
}

// The out-of-memory handler may free something, and then the request is tried again.
void* Reallocate(void* block, size_t size) {
    if (size > kMaxBlockSize || ++allocator.allocations == allocator.failingAllocation)
        return nullptr;
    size = std::max<size_t>(size, 1);
    do {
        if (void* resized = TryResize(block, size))
            return resized;
    } while (TMem_CallOutOfMemoryHandler(size));
    return nullptr;
}

}  // namespace

void TMem_SetOutOfMemoryHandler(TMemOutOfMemoryFunc handler, void* userData) {
    allocator.handler = handler;
    allocator.userData = userData;
}

bool TMem_CallOutOfMemoryHandler(size_t size) {
    return allocator.handler && allocator.handler(allocator.userData, size);
}

void* TMem_Realloc(void* block, size_t size) {
    return block ? Reallocate(block, size) : TMem_Alloc(size);
}

void* TMem_Alloc(size_t size) {
    // The common case first: a new small block of a size that was freed before, within the limit,
    // when no test fails it.
    if (kKeepFreedBlocks && size - 1 < kMaxSmallBlock) {
        constexpr size_t kStep = kSizeTiers[0].step;
        const size_t sizeClass = (size + kStep - 1) / kStep;
        TKeptBlock* block = allocator.kept[sizeClass];
        const size_t total = sizeof(TMemBlock) + size;
        if (block && allocator.allocations + 1 != allocator.failingAllocation &&
            allocator.inUse + total <= allocator.limit) {
            ++allocator.allocations;
            allocator.kept[sizeClass] = block->next;
            allocator.keptBytes -= sizeClass * kStep;
            block->size = size;
            allocator.inUse += total;
            return static_cast<TMemBlock*>(block) + 1;
        }
    }
    return Reallocate(nullptr, size);
}

void* TMem_AllocClear(size_t size) {
    void* block = TMem_Alloc(size);
    return block ? std::memset(block, 0, TMem_GetSize(block)) : nullptr;
}

void TMem_Free(void* block) {
    if (!block)
        return;
    TMemBlock* header = HeaderOf(block);
    allocator.peakInUse = std::max(allocator.peakInUse, allocator.inUse);
    allocator.inUse -= sizeof(TMemBlock) + header->size;
    GiveBack(header);
}

// Pages come from the platform in runs of their own, apart from the small blocks, and a freed page
// waits for the next request: a closed document's thousands of pages would otherwise be trimmed
// from the process one by one and faulted in again by the next document, and the small blocks
// between them could not be trimmed at all. Each page has a header, as any block does.
namespace {

constexpr size_t kPagesPerRun = 64;
constexpr size_t kPageStride = sizeof(TMemBlock) + kMemPageSize;

// Pages are taken from the front of the list, so that a run's pages are used in address order.
bool AddRun() {
    auto* run = static_cast<std::byte*>(std::malloc(kPagesPerRun * kPageStride));
    if (!run && allocator.keptBytes > 0) {
        FreeKeptBlocks();
        run = static_cast<std::byte*>(std::malloc(kPagesPerRun * kPageStride));
    }
    if (!run)
        return false;
    for (size_t page = kPagesPerRun; page-- > 0;) {
        auto* kept = new (run + page * kPageStride) TKeptBlock{};
        kept->next = allocator.keptPages;
        allocator.keptPages = kept;
    }
    return true;
}

TMemBlock* TakePage() {
    if (!allocator.keptPages && !AddRun())
        return nullptr;
    TKeptBlock* page = allocator.keptPages;
    allocator.keptPages = page->next;
    return page;
}

}  // namespace

void* TMem_AllocPage() {
    if (!kKeepFreedBlocks)
        return TMem_Alloc(kMemPageSize);
    if (++allocator.allocations == allocator.failingAllocation)
        return nullptr;
    do {
        TMemBlock* page = allocator.inUse + kPageStride <= allocator.limit ? TakePage() : nullptr;
        if (page) {
            page->size = kMemPageSize;
            allocator.inUse += kPageStride;
            return page + 1;
        }
    } while (TMem_CallOutOfMemoryHandler(kMemPageSize));
    return nullptr;
}

// Kept pages are never more than the most that were in use at once.
void TMem_FreePage(void* page) {
    if (!page)
        return;
    TMemBlock* header = HeaderOf(page);
    assert(header->size == kMemPageSize);
    if (!kKeepFreedBlocks) {
        TMem_Free(page);
        return;
    }
    allocator.peakInUse = std::max(allocator.peakInUse, allocator.inUse);
    allocator.inUse -= kPageStride;
    auto* block = static_cast<TKeptBlock*>(header);
    block->next = allocator.keptPages;
    allocator.keptPages = block;
}

size_t TMem_GetSize(const void* block) {
    return HeaderOf(block)->size;
}

THandle TMem_NewHandle(size_t size) {
    ScopedHandle handle{TMem_New<THandleCell>()};
    return handle && TMem_SetHandleSize(handle.get(), size) ? handle.release() : nullptr;
}

THandle TMem_NewHandleClear(size_t size) {
    THandle handle = TMem_NewHandle(size);
    if (handle)
        std::memset(handle->data, 0, TMem_GetHandleSize(handle));
    return handle;
}

void TMem_DisposeHandle(THandle handle) {
    if (handle) {
        TMem_Free(handle->data);
        TMem_Free(handle);
    }
}

bool TMem_SetHandleSize(THandle handle, size_t size) {
    void* block = TMem_Realloc(handle->data, size);
    if (block)
        handle->data = static_cast<char*>(block);
    return block != nullptr;
}

size_t TMem_GetHandleSize(THandle handle) {
    return TMem_GetSize(handle->data);
}

void TMem_SetLimit(size_t bytes) {
    allocator.limit = bytes;
}

size_t TMem_BytesInUse() {
    return allocator.inUse;
}

uint64_t TMem_AllocationCount() {
    return allocator.allocations;
}

void TMem_FailAllocation(uint64_t n) {
    allocator.failingAllocation = n == 0 ? 0 : allocator.allocations + n;
}
