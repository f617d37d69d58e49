#include "libjava/kernel/vm/memory/allocator.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

namespace {

// Stands in for the C heap: counts calls and fails when told to.
struct FakeHeap {
    static inline int calls = 0;
    static inline bool failing = false;

    static void* Allocate(size_t bytes) {
        ++calls;
        return failing ? nullptr : std::malloc(bytes);
    }
    static void* Reallocate(void* block, size_t bytes) {
        ++calls;
        return failing ? nullptr : std::realloc(block, bytes);
    }
    static void Release(void* block) { std::free(block); }
};

class Allocator : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = cvPlatformAllocator;
        cvPlatformAllocator = {FakeHeap::Allocate, FakeHeap::Reallocate, FakeHeap::Release};
        FakeHeap::calls = 0;
        FakeHeap::failing = false;
    }
    void TearDown() override {
        cvPlatformAllocator = saved_;
        cvLowMemoryHandlers[0] = {};
    }

private:
    CvPlatformAllocator saved_{};
};

TEST_F(Allocator, RemembersTheSizeAskedForAndTakesZeroAsOne) {
    for (int32_t size : {0, 1, 15, 16, 1000}) {
        auto* block = static_cast<uint8_t*>(cvMalloc(size));
        ASSERT_NE(block, nullptr) << size;
        EXPECT_EQ(cvMallocSize(block), static_cast<uint32_t>(size ? size : 1));
        EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
        std::memset(block, 0xEE, cvMallocSize(block));
        cvFree(block);
    }
}

TEST_F(Allocator, RefusesANegativeSizeWithoutAskingThePlatform) {
    void* block = cvMalloc(8);
    FakeHeap::calls = 0;
    EXPECT_EQ(cvMalloc(-1), nullptr);
    EXPECT_EQ(cvRealloc(block, INT32_MIN), nullptr);
    EXPECT_EQ(FakeHeap::calls, 0);
    EXPECT_EQ(cvMallocSize(block), 8u);
    cvFree(block);
    cvFree(nullptr);
}

TEST_F(Allocator, ResizesKeepingTheBytes) {
    auto* block = static_cast<char*>(cvMalloc(6));
    std::memcpy(block, "abcdef", 6);
    block = static_cast<char*>(cvRealloc(block, 5000));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(cvMallocSize(block), 5000u);
    EXPECT_EQ(std::memcmp(block, "abcdef", 6), 0);

    void* fresh = cvRealloc(nullptr, 12);
    EXPECT_EQ(cvMallocSize(fresh), 12u);
    cvFree(fresh);

    void* one = cvRealloc(block, 0);
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(cvMallocSize(one), 1u);
    cvFree(one);
}

TEST_F(Allocator, AFailedResizeLeavesTheBlockAsItWas) {
    auto* block = static_cast<char*>(cvMalloc(4));
    std::memcpy(block, "keep", 4);
    FakeHeap::failing = true;
    EXPECT_EQ(cvRealloc(block, 64), nullptr);
    EXPECT_EQ(cvMallocSize(block), 4u);
    EXPECT_EQ(std::memcmp(block, "keep", 4), 0);
    cvFree(block);
}

TEST_F(Allocator, FailsAfterOneAttemptWithoutAHandlerAndRetriesWhileOneFreesMemory) {
    FakeHeap::failing = true;
    EXPECT_EQ(cvMalloc(10), nullptr);
    EXPECT_EQ(FakeHeap::calls, 1);

    static int asked = 0;
    asked = 0;
    cvLowMemoryHandlers[0].handler = [](void*, uint32_t size, CvLowMemoryHandler* entry) {
        EXPECT_EQ(size, 10u);
        EXPECT_EQ(entry, &cvLowMemoryHandlers[0]);
        FakeHeap::failing = ++asked < 2;
        return int32_t{1};
    };
    FakeHeap::calls = 0;
    void* block = cvMalloc(10);
    EXPECT_NE(block, nullptr);
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(FakeHeap::calls, 3);
    cvFree(block);
}

}  // namespace
