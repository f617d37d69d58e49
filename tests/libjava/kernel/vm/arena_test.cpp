#include "libjava/kernel/vm/memory/arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#ifdef BRIMLARK_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

namespace {

class Arena : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cvArenaReserve());
        cvArenaReset();
    }
    void TearDown() override { cvArenaReset(); }
};

uint32_t OffsetOf(const void* block) {
    return cvRefOf(static_cast<const uint8_t*>(block)).offset;
}

bool AllZero(const void* block, size_t bytes) {
    const auto* bytesOf = static_cast<const uint8_t*>(block);
    return std::all_of(bytesOf, bytesOf + bytes, [](uint8_t byte) { return byte == 0; });
}

TEST_F(Arena, HandsOutAlignedZeroFilledBlocksWhoseOffsetsNeverLookLikeSentinels) {
    const size_t sizes[] = {0,    1,    7,    8,     9,     24,    88,    1000,
                            1024, 1025, 4097, 32768, 32769, 65536, 200000};
    for (size_t bytes : sizes) {
        void* block = cvArenaAlloc(bytes);
        ASSERT_NE(block, nullptr) << bytes;
        const uint32_t offset = OffsetOf(block);
        EXPECT_EQ(offset % kArenaAlignment, 0u) << bytes;
        EXPECT_GE(offset, kArenaBlocksOffset) << bytes;
        EXPECT_LT(uint64_t{offset} + bytes, uint64_t{kArenaBytes}) << bytes;
        EXPECT_TRUE(AllZero(block, bytes)) << bytes;
        EXPECT_TRUE(cvArenaContains(block));
        EXPECT_EQ(CvRef<uint8_t>{offset}.get(), block);
        std::memset(block, 0xA5, bytes);
    }
}

TEST_F(Arena, BlocksDoNotOverlap) {
    std::vector<std::pair<uint8_t*, size_t>> blocks;
    for (size_t i = 0; i < 2000; ++i) {
        const size_t bytes = 8 + (i * 37) % 3000;
        auto* block = static_cast<uint8_t*>(cvArenaAlloc(bytes));
        ASSERT_NE(block, nullptr);
        std::memset(block, static_cast<int>(i & 0xFF), bytes);
        blocks.emplace_back(block, bytes);
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        const auto [block, bytes] = blocks[i];
        EXPECT_TRUE(std::all_of(block, block + bytes, [&](uint8_t b) { return b == (i & 0xFF); }))
            << i;
    }
}

TEST_F(Arena, ReusesAFreedBlockAndZeroFillsItAgain) {
    for (size_t bytes : {16u, 300u, 100000u}) {
        void* first = cvArenaAlloc(bytes);
        ASSERT_NE(first, nullptr);
        std::memset(first, 0xFF, bytes);
        cvArenaFree(first);
        void* again = cvArenaAlloc(bytes);
        EXPECT_EQ(again, first) << bytes;
        EXPECT_TRUE(AllZero(again, bytes)) << bytes;
        cvArenaFree(again);
    }
}

TEST_F(Arena, JoinsNeighbouringFreedRunsIntoOneLargerBlock) {
    constexpr size_t kRun = 256 * 1024;
    void* first = cvArenaAlloc(kRun);
    void* second = cvArenaAlloc(kRun);
    void* fence = cvArenaAlloc(kRun);
    ASSERT_TRUE(first && second && fence);
    cvArenaFree(second);
    cvArenaFree(first);
    EXPECT_EQ(cvArenaAlloc(2 * kRun), first);
}

TEST_F(Arena, CountsTheBytesInUse) {
    EXPECT_EQ(cvArenaBytesInUse(), 0u);
    void* small = cvArenaAlloc(20);
    void* large = cvArenaAlloc(70000);
    EXPECT_GE(cvArenaBytesInUse(), 20u + 70000u);
    cvArenaFree(small);
    cvArenaFree(large);
    EXPECT_EQ(cvArenaBytesInUse(), 0u);
}

TEST_F(Arena, RunningOutIsAFailedAllocationThatFreeingUndoes) {
    EXPECT_EQ(cvArenaAlloc(kArenaBytes), nullptr);
    EXPECT_EQ(cvArenaAlloc(SIZE_MAX), nullptr);

    // Large blocks are never touched, so filling the reservation costs no memory.
    constexpr size_t kChunk = 128u << 20;
    std::vector<void*> chunks;
    while (void* chunk = cvArenaAlloc(kChunk))
        chunks.push_back(chunk);
    EXPECT_GE(chunks.size(), (kArenaBytes - kArenaBlocksOffset) / kChunk);
    EXPECT_EQ(cvArenaAlloc(kChunk), nullptr);

    cvArenaFree(chunks.back());
    EXPECT_EQ(cvArenaAlloc(kChunk), chunks.back());
}

TEST_F(Arena, ManySmallBlocksComeAndGoQuickly) {
    std::vector<void*> blocks;
    for (int round = 0; round < 4; ++round) {
        for (size_t i = 0; i < 50000; ++i)
            blocks.push_back(cvArenaAlloc(8 + (i % 64) * 8));
        ASSERT_TRUE(std::none_of(blocks.begin(), blocks.end(), [](void* b) { return !b; }));
        for (void* block : blocks)
            cvArenaFree(block);
        blocks.clear();
    }
    EXPECT_EQ(cvArenaBytesInUse(), 0u);
}

TEST_F(Arena, PlacesTheImageAtItsOffsetReadOnly) {
    std::vector<uint8_t> image(3 * 4096 + 5);
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7);
    ASSERT_TRUE(cvArenaPlaceImage(image));
    EXPECT_EQ(std::memcmp(CvRef<uint8_t>{kArenaImageOffset}.get(), image.data(), image.size()), 0);
    EXPECT_DEATH(CvRef<uint8_t>{kArenaImageOffset + 4096}.get()[0] = 1, "");
}

TEST_F(Arena, RefusesAnImageLargerThanItsPlace) {
    std::vector<uint8_t> image(kArenaImageMaxBytes + 1);
    EXPECT_FALSE(cvArenaPlaceImage(image));
}

TEST_F(Arena, LeavesTheLoaderRecordWritableAndClearsItOnReset) {
    ASSERT_TRUE(cvArenaPlaceImage(std::vector<uint8_t>(8192, 1)));
    uint8_t* record = CvRef<uint8_t>{kArenaLoaderRecordOffset}.get();
    EXPECT_TRUE(AllZero(record, kArenaLoaderRecordBytes));
    std::memset(record, 0x5A, kArenaLoaderRecordBytes);
    cvArenaReset();
    EXPECT_TRUE(AllZero(record, kArenaLoaderRecordBytes));
}

TEST_F(Arena, StartsOverAfterAReset) {
    ASSERT_TRUE(cvArenaPlaceImage(std::vector<uint8_t>(100, 9)));
    void* before = cvArenaAlloc(64);
    static_cast<uint8_t*>(before)[0] = 1;
    uint8_t* const base = cvArenaBase();
    cvArenaReset();

    EXPECT_TRUE(cvArenaReserve());
    EXPECT_EQ(cvArenaBase(), base);
    EXPECT_EQ(cvArenaBytesInUse(), 0u);
    void* after = cvArenaAlloc(64);
    EXPECT_EQ(after, before);
    EXPECT_TRUE(AllZero(after, 64));
    const std::vector<uint8_t> image(100, 3);
    ASSERT_TRUE(cvArenaPlaceImage(image));
    EXPECT_EQ(CvRef<uint8_t>{kArenaImageOffset}.get()[99], 3);
}

TEST_F(Arena, KeepsOffsetZeroAndTheTypeCodesUnmapped) {
    EXPECT_EQ(CvRef<uint8_t>{}.get(), nullptr);
    EXPECT_DEATH((void)*static_cast<volatile uint8_t*>(cvArenaBase() + 12), "");
}

#ifdef BRIMLARK_SANITIZE
TEST_F(Arena, PoisonsFreedBlocksUntilTheyAreHandedOutAgain) {
    for (size_t bytes : {24u, 5000u, 100000u}) {
        void* block = cvArenaAlloc(bytes);
        EXPECT_FALSE(__asan_address_is_poisoned(block));
        cvArenaFree(block);
        EXPECT_TRUE(__asan_address_is_poisoned(block)) << bytes;
        EXPECT_EQ(cvArenaAlloc(bytes), block);
        EXPECT_FALSE(__asan_address_is_poisoned(block));
    }
}
#endif

}  // namespace
