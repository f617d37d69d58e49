#include "libjava/kernel/vm/memory/arena.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cassert>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "libjava/kernel/vm/memory/allocation_failure.h"

#ifdef BRIMLARK_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

// The allocator's range is cut into spans. A small block comes from a span given over to its size
// class; anything larger than the largest class takes a run of whole spans. Which span holds what
// is kept beside the arena, never inside it, so a freed block is never written to and can stay
// poisoned.

namespace {

constexpr uint32_t kSpanBytes = 0x10000u;
constexpr uint32_t kSpanCount = kArenaBytes / kSpanBytes;
constexpr uint32_t kFirstBlockSpan = kArenaBlocksOffset / kSpanBytes;

static_assert(kArenaUnmappedBytes % kSpanBytes == 0 && kArenaImageOffset % kSpanBytes == 0 &&
                  kArenaBlocksOffset % kSpanBytes == 0,
              "the fixed places start on span boundaries");
static_assert(kArenaLoaderRecordOffset + kArenaLoaderRecordBytes <= kArenaImageOffset,
              "the loader record lies outside the image's read-only pages");

// Steps of about a quarter, so that no block wastes more than a fifth of its size.
constexpr uint32_t kSizeClasses[] = {
    8,    16,   24,   32,   48,   64,   80,    96,    112,   128,   160,   192,   224,   256,
    320,  384,  448,  512,  640,  768,  896,   1024,  1280,  1536,  1792,  2048,  2560,  3072,
    3584, 4096, 5120, 6144, 7168, 8192, 10240, 12288, 14336, 16384, 20480, 24576, 32768,
};
constexpr size_t kSizeClassCount = std::size(kSizeClasses);
constexpr uint32_t kLargestSmallBlock = kSizeClasses[kSizeClassCount - 1];
static_assert(kSizeClassCount < 0xFF);

// Sizes up to this many bytes find their class by one look-up in kClassOfWords.
constexpr uint32_t kDirectLookupBytes = 1024;

constexpr auto kClassOfWords = [] {
    std::array<uint8_t, kDirectLookupBytes / kArenaAlignment + 1> table{};
    size_t sizeClass = 0;
    for (uint32_t words = 0; words < table.size(); ++words) {
        while (kSizeClasses[sizeClass] < words * kArenaAlignment)
            ++sizeClass;
        table[words] = static_cast<uint8_t>(sizeClass);
    }
    return table;
}();

size_t SizeClassOf(size_t bytes) {
    if (bytes <= kDirectLookupBytes)
        return kClassOfWords[(bytes + kArenaAlignment - 1) / kArenaAlignment];
    return static_cast<size_t>(
        std::lower_bound(std::begin(kSizeClasses), std::end(kSizeClasses), bytes) -
        std::begin(kSizeClasses));
}

enum class SpanUse : uint8_t {
    Unused,    // above the top, or in a free run
    Small,     // carved into blocks of one size class
    RunStart,  // the first span of a large block
    RunRest,   // a later span of a large block
};

struct SizeClassState {
    std::vector<uint32_t> freeBlocks;  // offsets, the most recently freed last
    uint32_t carveNext = 0;            // the next never-used block of the current span
    uint32_t carveEnd = 0;
};

struct ArenaState {
    std::array<SpanUse, kSpanCount> use{};
    std::array<uint8_t, kSpanCount> sizeClass{};
    std::array<uint32_t, kSpanCount> runSpans{};  // of a large block, at its first span
    std::array<SizeClassState, kSizeClassCount> classes;
    std::map<uint32_t, uint32_t> freeRunsByStart;            // first span -> span count
    std::set<std::pair<uint32_t, uint32_t>> freeRunsBySize;  // {span count, first span}
    uint32_t topSpan = kFirstBlockSpan;  // spans from here up were never committed
    uint32_t imageBytes = 0;             // committed for the image, in whole pages
    size_t bytesInUse = 0;
};

using cv_arena::gBase;
size_t gPageBytes = 0;
std::unique_ptr<ArenaState> gState;

void Poison(const void* block, size_t bytes) {
#ifdef BRIMLARK_SANITIZE
    ASAN_POISON_MEMORY_REGION(block, bytes);
#else
    (void)block, (void)bytes;
#endif
}

void Unpoison(const void* block, size_t bytes) {
#ifdef BRIMLARK_SANITIZE
    ASAN_UNPOISON_MEMORY_REGION(block, bytes);
#else
    (void)block, (void)bytes;
#endif
}

uint8_t* At(uint32_t offset) {
    return gBase + offset;
}
uint8_t* SpanAddress(uint32_t span) {
    return At(span * kSpanBytes);
}

size_t RoundToPages(size_t bytes) {
    return (bytes + gPageBytes - 1) / gPageBytes * gPageBytes;
}

// Anonymous private pages read as zero again once they are given back.
void GiveBack(uint8_t* start, size_t bytes) {
    if (bytes)
        (void)madvise(start, bytes, MADV_DONTNEED);
}

void AddFreeRun(ArenaState& state, uint32_t first, uint32_t count) {
    state.freeRunsByStart.emplace(first, count);
    state.freeRunsBySize.emplace(count, first);
}

void RemoveFreeRun(ArenaState& state, std::map<uint32_t, uint32_t>::iterator run) {
    state.freeRunsBySize.erase({run->second, run->first});
    state.freeRunsByStart.erase(run);
}

bool CommitSpans(ArenaState& state, uint32_t count) {
    if (count > kSpanCount - state.topSpan)
        return false;
    if (mprotect(SpanAddress(state.topSpan), size_t{count} * kSpanBytes, PROT_READ | PROT_WRITE))
        return false;
    state.topSpan += count;
    return true;
}

// The smallest free run that holds `count` spans, else new spans from the top (joined to a free
// run that ends there). Either way the spans read as zero. Answers the first span, or 0.
uint32_t TakeSpans(ArenaState& state, uint32_t count) {
    if (auto fit = state.freeRunsBySize.lower_bound({count, 0});
        fit != state.freeRunsBySize.end()) {
        const auto [runCount, first] = *fit;
        RemoveFreeRun(state, state.freeRunsByStart.find(first));
        if (runCount > count)
            AddFreeRun(state, first + count, runCount - count);
        return first;
    }
    uint32_t first = state.topSpan;
    uint32_t fromTop = count;
    auto last = state.freeRunsByStart.empty() ? state.freeRunsByStart.end()
                                              : std::prev(state.freeRunsByStart.end());
    const bool joinsLastRun =
        last != state.freeRunsByStart.end() && last->first + last->second == state.topSpan;
    if (joinsLastRun) {
        first = last->first;
        fromTop = count - last->second;
    }
    if (!CommitSpans(state, fromTop))
        return 0;
    if (joinsLastRun)
        RemoveFreeRun(state, last);
    return first;
}

// A freed large block reads as zero; only its first span is poisoned, since the shadow of a whole
// heap chunk would cost an eighth of its size.
void ReleaseSpans(ArenaState& state, uint32_t first, uint32_t count) {
    GiveBack(SpanAddress(first), size_t{count} * kSpanBytes);
    Poison(SpanAddress(first), kSpanBytes);
    std::fill_n(state.use.begin() + first, count, SpanUse::Unused);

    if (auto next = state.freeRunsByStart.find(first + count);
        next != state.freeRunsByStart.end()) {
        count += next->second;
        RemoveFreeRun(state, next);
    }
    if (auto after = state.freeRunsByStart.lower_bound(first);
        after != state.freeRunsByStart.begin()) {
        auto previous = std::prev(after);
        if (previous->first + previous->second == first) {
            first = previous->first;
            count += previous->second;
            RemoveFreeRun(state, previous);
        }
    }
    AddFreeRun(state, first, count);
}

void* AllocateLarge(ArenaState& state, size_t bytes) {
    if (bytes > kArenaBytes)
        return nullptr;
    const uint32_t spans = static_cast<uint32_t>((bytes + kSpanBytes - 1) / kSpanBytes);
    const uint32_t first = TakeSpans(state, spans);
    if (!first)
        return nullptr;
    state.use[first] = SpanUse::RunStart;
    std::fill_n(state.use.begin() + first + 1, spans - 1, SpanUse::RunRest);
    state.runSpans[first] = static_cast<uint32_t>(spans);
    state.bytesInUse += size_t{spans} * kSpanBytes;
    Unpoison(SpanAddress(first), bytes);
    return SpanAddress(first);
}

void* AllocateSmall(ArenaState& state, size_t bytes) {
    const size_t sizeClass = SizeClassOf(bytes);
    const uint32_t blockBytes = kSizeClasses[sizeClass];
    SizeClassState& blocks = state.classes[sizeClass];
    uint8_t* block = nullptr;
    if (!blocks.freeBlocks.empty()) {
        block = At(blocks.freeBlocks.back());
        blocks.freeBlocks.pop_back();
        Unpoison(block, bytes);
        std::memset(block, 0, bytes);
    } else {
        if (blocks.carveNext == blocks.carveEnd) {
            const uint32_t span = TakeSpans(state, 1);
            if (!span)
                return nullptr;
            state.use[span] = SpanUse::Small;
            state.sizeClass[span] = static_cast<uint8_t>(sizeClass);
            blocks.carveNext = span * kSpanBytes;
            blocks.carveEnd = blocks.carveNext + kSpanBytes / blockBytes * blockBytes;
        }
        block = At(blocks.carveNext);
        blocks.carveNext += blockBytes;
        Unpoison(block, bytes);
    }
    state.bytesInUse += blockBytes;
    return block;
}

void ForgetEverything() {
    gState = std::make_unique<ArenaState>();
}

}  // namespace

bool cvArenaContains(const void* address) {
    if (!gBase)
        return false;
    const std::less<const void*> before;
    return !before(address, gBase) && before(address, gBase + kArenaBytes);
}

bool cvArenaReserve() {
    if (gBase)
        return true;
    const long pageBytes = sysconf(_SC_PAGESIZE);
    if (pageBytes <= 0 || kSpanBytes % pageBytes != 0)
        return false;
    void* reservation =
        mmap(nullptr, kArenaBytes, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (reservation == MAP_FAILED)
        return false;
    uint8_t* base = static_cast<uint8_t*>(reservation);
    if (mprotect(base + kArenaLoaderRecordOffset, kArenaLoaderRecordBytes,
                 PROT_READ | PROT_WRITE)) {
        munmap(reservation, kArenaBytes);
        return false;
    }
    gBase = base;
    gPageBytes = static_cast<size_t>(pageBytes);
    ForgetEverything();
    return true;
}

bool cvArenaPlaceImage(std::span<const uint8_t> image) {
    if (!gBase || image.size() > kArenaImageMaxBytes)
        return false;
    ArenaState& state = *gState;
    uint8_t* start = At(kArenaImageOffset);
    const size_t committed = RoundToPages(image.size());
    if (state.imageBytes) {
        (void)mprotect(start, state.imageBytes, PROT_NONE);
        GiveBack(start, state.imageBytes);
        state.imageBytes = 0;
    }
    if (!committed)
        return true;
    if (mprotect(start, committed, PROT_READ | PROT_WRITE))
        return false;
    std::memcpy(start, image.data(), image.size());
    if (mprotect(start, committed, PROT_READ)) {
        (void)mprotect(start, committed, PROT_NONE);
        GiveBack(start, committed);
        return false;
    }
    state.imageBytes = static_cast<uint32_t>(committed);
    return true;
}

void cvArenaReset() {
    if (!gBase)
        return;
    const size_t usedBytes = size_t{gState->topSpan} * kSpanBytes - kArenaImageOffset;
    (void)mprotect(At(kArenaImageOffset), usedBytes, PROT_NONE);
    GiveBack(At(kArenaImageOffset), usedBytes);
    GiveBack(At(kArenaLoaderRecordOffset), kArenaLoaderRecordBytes);
    Unpoison(At(kArenaImageOffset), usedBytes);
    ForgetEverything();
}

size_t cvArenaBytesInUse() {
    return gState ? gState->bytesInUse : 0;
}

void* cvArenaAlloc(size_t bytes) {
    if (!gBase || cvAllocationMustFail())
        return nullptr;
    if (bytes > kLargestSmallBlock)
        return AllocateLarge(*gState, bytes);
    return AllocateSmall(*gState, bytes);
}

void cvArenaFree(void* block) {
    if (!block)
        return;
    assert(cvArenaContains(block));
    ArenaState& state = *gState;
    const uint32_t offset = cvRefOf(static_cast<uint8_t*>(block)).offset;
    const uint32_t span = offset / kSpanBytes;
    assert(offset >= kArenaBlocksOffset);
#ifdef BRIMLARK_SANITIZE
    assert(!__asan_address_is_poisoned(block) && "a block freed twice");
#endif
    switch (state.use[span]) {
    case SpanUse::Small: {
        const uint8_t sizeClass = state.sizeClass[span];
        const uint32_t blockBytes = kSizeClasses[sizeClass];
        assert((offset - span * kSpanBytes) % blockBytes == 0);
        Poison(block, blockBytes);
        state.classes[sizeClass].freeBlocks.push_back(offset);
        state.bytesInUse -= blockBytes;
        return;
    }
    case SpanUse::RunStart: {
        assert(offset == span * kSpanBytes);
        const uint32_t count = state.runSpans[span];
        state.bytesInUse -= size_t{count} * kSpanBytes;
        ReleaseSpans(state, span, count);
        return;
    }
    case SpanUse::Unused:
    case SpanUse::RunRest: assert(!"a block that the arena did not hand out"); return;
    }
}
