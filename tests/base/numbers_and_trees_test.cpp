/*
 * Checks arithmetic, rectangles, dates and the page-based containers at their limits: products
 * wider than 32 bits, zero divisors, very deep trees, full pages and failed allocations. The
 * number and date tests compare plain results with worked values. The container tests build a
 * pool, heap or page directory, use it, and give its memory back with FreeAll or Destroy at the
 * end. Pages given back can be handed out again, also to another container, and two of the tests
 * depend on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "base/containers/bump_heap.h"
#include "base/containers/node_pool.h"
#include "base/dates/date.h"
#include "base/geometry/rect.h"
#include "base/memory.h"
#include "base/strings/number.h"

namespace {

// The product needs 64 bits: 100000 * 100000 is 10^10, and divided by 60000 it gives 166666, the
// fraction dropped. A quotient above INT32_MAX is held at INT32_MAX, as in the second row, and
// zero over zero answers 0.
TEST(Numbers, MultiplyAndDivideExactlyAndSaturate) {
    const struct {
        uint32_t a, b, c, result;
    } cases[] = {
        {100000, 100000, 60000, 166666},
        {UINT32_MAX, UINT32_MAX, UINT32_MAX, UINT32_MAX > INT32_MAX ? INT32_MAX : UINT32_MAX},
        {7, 3, 2, 10},
        {0, 5, 0, 0},
    };
    for (auto [a, b, c, result] : cases)
        EXPECT_EQ(TNum_MulDivUnsigned(a, b, c), result) << a << " * " << b << " / " << c;
}

// 4294967297 is 2^32 + 1, which would wrap to 1 in 32 bits if the limit were applied only after
// reading. Clamp16 keeps to -32768..32767 and Clamp15 to 0..32767, so a negative number becomes 0
// there; reading stops at the first character that is no digit.
TEST(Numbers, ClampedDecimalsSaturateWhileReading) {
    const struct {
        const char* text;
        int32_t clamp16, clamp15;
    } cases[] = {
        {"4294967297", 32767, 32767},
        {"-4294967297", -32768, 0},
        {"123abc", 123, 123},
        {"40000", 32767, 32767},
    };
    for (auto [text, clamp16, clamp15] : cases) {
        EXPECT_EQ(TNum_ParseDecimalClamp16(text), clamp16) << text;
        EXPECT_EQ(TNum_ParseDecimalClamp15(text), clamp15) << text;
    }
}

TEST(Rectangles, ScaleWithoutOverflowAndLeaveAZeroSourceAxisAlone) {
    TRect large{100000, 100000, 200000, 200000};
    // The sizes are the source's width and height, then the target's. 100000 * 300000 does not fit
    // in 32 bits, though the result, 300000, does.
    TRect_Scale(large, 100000, 100000, 300000, 300000);
    EXPECT_EQ(large, (TRect{300000, 300000, 600000, 600000}));

    TRect flat{10, 20, 30, 40};
    // The source width is 0, so x and width stay as they are; the vertical axis doubles, 20 * 200
    // / 100 = 40.
    TRect_Scale(flat, 0, 100, 50, 200);
    EXPECT_EQ(flat.x, 10);
    EXPECT_EQ(flat.width, 30);
    EXPECT_EQ(flat.y, 40);
    EXPECT_EQ(flat.height, 80);
}

TEST(NodePool, DetachingADetachedNodeKeepsTheTree) {
    TNodePool pool{};
    TTreeNode* root = TNodePool_AllocNode(pool);
    TTreeNode* child = TNodePool_AllocNode(pool);
    TTreeNode* loose = TNodePool_AllocNode(pool);
    ASSERT_TRUE(root && child && loose);
    TNodePool_SetRoot(pool, root);
    TNodePool_Append(pool, root, child);

    // This node was never linked to a parent, so detaching it must not touch the root or its
    // children.
    TNodePool_Detach(pool, loose);
    EXPECT_EQ(pool.root, root);
    EXPECT_EQ(root->firstChild, child);

    TNodePool_Detach(pool, child);
    EXPECT_EQ(root->firstChild, nullptr);
    EXPECT_FALSE(TNodePool_IsAttached(pool, child));
    TNodePool_FreeAll(pool);
}

TEST(NodePool, FreesADeepTreeWithoutRecursion) {
    // Each node is the only child of the one before, so a walk that called itself once per level
    // would go 200000 calls deep and could exhaust the stack.
    constexpr int kDepth = 200000;
    TNodePool pool{};
    TTreeNode* parent = TNodePool_AllocNode(pool);
    ASSERT_TRUE(parent);
    TNodePool_SetRoot(pool, parent);
    for (int depth = 0; depth < kDepth; ++depth) {
        TTreeNode* child = TNodePool_AllocNode(pool);
        ASSERT_TRUE(child);
        TNodePool_Append(pool, parent, child);
        parent = child;
    }
    int freed = 0;
    TNodePool_FreeSubtreeWith(pool, pool.root, [&](TTreeNode*) { ++freed; });
    // The root counts as well as its kDepth descendants.
    EXPECT_EQ(freed, kDepth + 1);
    TNodePool_FreeAll(pool);
}

TEST(BumpHeap, GivesZeroedAlignedBlocksThatNeverOverlapOverSeveralPages) {
    // Two blocks near the largest size cannot share a page, so the heap must open new ones midway.
    constexpr size_t kSizes[] = {1, 7, 8, 13, 100, 4000, kMaxBumpBlock, 24, kMaxBumpBlock - 8};
    constexpr int kRounds = 3;
    constexpr std::byte kDirt{0xAB};
    // The second round gets the pages that the first dirtied.
    TBumpHeap heap{};
    for (int round = 0; round < kRounds; ++round) {
        std::vector<std::pair<std::byte*, size_t>> blocks;
        for (size_t size : kSizes) {
            auto* block = static_cast<std::byte*>(TBumpHeap_AllocZeroed(heap, size));
            ASSERT_TRUE(block) << size;
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kMemAlignment, 0u) << size;
            EXPECT_TRUE(std::all_of(block, block + size, [](std::byte b) {
                return b == std::byte{};
            })) << size;
            // Blocks may touch, one ending where the next begins, but not share a byte.
            for (auto [other, otherSize] : blocks)
                EXPECT_TRUE(block + size <= other || other + otherSize <= block) << size;
            blocks.emplace_back(block, size);
        }
        // Filled only after all the checks of the round, so that a block which is not cleared on
        // reuse shows up as 0xAB in the next.
        for (auto [block, size] : blocks)
            std::memset(block, std::to_integer<int>(kDirt), size);
        // Destroy leaves the heap ready for use: the next round allocates from the same object.
        TBumpHeap_Destroy(heap);
    }
}

TEST(BumpHeap, RefusesMoreThanAPageAndOutlivesAFailedPage) {
    TBumpHeap heap{};
    EXPECT_EQ(TBumpHeap_AllocZeroed(heap, kMaxBumpBlock + 1), nullptr);
    // The heap has no page yet, so this small request needs one and fails with it. Setting 0 ends
    // the forced failures, and the same heap must then work.
    TMem_FailAllocation(1);
    EXPECT_EQ(TBumpHeap_AllocZeroed(heap, 16), nullptr);
    TMem_FailAllocation(0);
    EXPECT_NE(TBumpHeap_AllocZeroed(heap, 16), nullptr);
    TBumpHeap_Destroy(heap);
}

#ifndef BRIMLARK_SANITIZE
// The pages filled last are the likeliest still to be in the cache.
TEST(PageDir, GivesItsLastPageToTheNextContainerFirst) {
    constexpr int kPages = 3;
    TPageDir dir{};
    std::byte* last = nullptr;
    for (int page = 0; page < kPages; ++page) {
        uint32_t index = 0;
        last = TPageDir_NewPage(dir, index);
        ASSERT_TRUE(last);
    }
    TPageDir_Destroy(dir);
    TPageDir next{};
    uint32_t index = 0;
    EXPECT_EQ(TPageDir_NewPage(next, index), last);
    TPageDir_Destroy(next);
}
#endif

TEST(Dates, RefuseWhatDoesNotFitAndReadAMissingMinuteAsZero) {
    EXPECT_FALSE(TDate_Parse("Sun, 06 Nov 99999999999 08:49:37 GMT", TwoDigitYear::NearNow));
    EXPECT_FALSE(TDate_Parse("Sun, 06 Nov 1994 99999999999:49:37 GMT", TwoDigitYear::NearNow));

    const auto withMinutes = TDate_Parse("Sun, 06 Nov 1994 08:00 GMT", TwoDigitYear::NearNow);
    const auto hourOnly = TDate_Parse("Sun, 06 Nov 1994 08: GMT", TwoDigitYear::NearNow);
    ASSERT_TRUE(withMinutes);
    ASSERT_TRUE(hourOnly);
    EXPECT_EQ(hourOnly->ms, withMinutes->ms);
    // `ms` counts from midnight, not from an epoch: 08:00 is 28800000, whatever the date.
    EXPECT_EQ(withMinutes->ms, 8 * 3600 * 1000);
}

}  // namespace
