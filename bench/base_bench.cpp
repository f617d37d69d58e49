// The runtime library's containers cost the same per operation however much they hold.
#include <string>
#include <utility>
#include <vector>

#include "base/containers/block_heap.h"
#include "base/containers/elem_pool.h"
#include "base/strings/atom.h"
#include "bench/bench.h"

namespace {

// Both sizes must be at least kChurned, because the loops index the first kChurned entries of what
// was filled.
constexpr size_t kFew = 10'000;
constexpr size_t kMany = 1'000'000;
constexpr size_t kOperations = 200'000;
constexpr double kMostSlowdown = 5;
/// The elements that the operations churn, so that the caches measure no difference.
constexpr size_t kChurned = 1000;
constexpr size_t kElementSize = 32;
/// The heap's blocks take sizes from the smallest up through this many more bytes.
constexpr size_t kSmallestBlock = 16;
// Sizes run from 16 to 215 bytes: i = 199 gives 215, and i = 200 starts again at 16.
constexpr size_t kBlockSizeSpread = 200;

size_t BlockSize(size_t i) {
    return kSmallestBlock + i % kBlockSizeSpread;
}

double PoolTime(size_t held) {
    TElemPool pool{};
    TElemPool_Init(pool, kElementSize);
    std::vector<void*> elements;
    for (size_t i = 0; i < held; ++i)
        elements.push_back(TElemPool_Alloc(pool));
    // Only the churn is timed, not the filling. The replacement is allocated before the old
    // element is freed, so the pool briefly holds one more than `held`.
    const double time = bench::Time([&] {
        for (size_t i = 0; i < kOperations; ++i)
            TElemPool_Free(pool, std::exchange(elements[i % kChurned], TElemPool_Alloc(pool)));
    });
    TElemPool_Destroy(pool);
    return time;
}

double HeapTime(size_t held) {
    TBlockHeap heap{};
    std::vector<void*> blocks;
    for (size_t i = 0; i < held; ++i)
        blocks.push_back(TBlockHeap_Alloc(heap, BlockSize(i)));
    // Here the old block is freed before its replacement is allocated. As kChurned is a multiple
    // of kBlockSizeSpread, a slot gets the same size each time round: slot 201 holds 17 bytes at i
    // = 201 and again at i = 1201.
    const double time = bench::Time([&] {
        for (size_t i = 0; i < kOperations; ++i) {
            void*& block = blocks[i % kChurned];
            TBlockHeap_Free(heap, block);
            block = TBlockHeap_Alloc(heap, BlockSize(i));
        }
    });
    TBlockHeap_Destroy(heap);
    return time;
}

double AtomTime(size_t held) {
    std::vector<TAtom*> atoms;
    for (size_t i = 0; i < held; ++i)
        atoms.push_back(TAtom_Intern("held-" + std::to_string(i)));
    // No probe name equals a held one, and each probe is released at once, so the number of atoms
    // held stays steady during the timing.
    const double time = bench::Time([&] {
        for (size_t i = 0; i < kOperations; ++i)
            TAtom_Release(TAtom_Intern("probe-" + std::to_string(i % kChurned)));
    });
    for (TAtom* atom : atoms)
        TAtom_Release(atom);
    return time;
}

BENCH(base) {
    const struct {
        const char* what;
        double (*time)(size_t held);
    } containers[] = {
        {"element pool: free and allocate", PoolTime},
        {"block heap: free and allocate", HeapTime},
        {"atoms: intern and release", AtomTime},
    };
    // Each call builds and tears down its own container, so the two sizes share nothing.
    for (auto [what, time] : containers)
        bench::Ratio(std::string(what) + ", 1M held vs 10K", time(kMany), time(kFew),
                     kMostSlowdown);
}

}  // namespace
