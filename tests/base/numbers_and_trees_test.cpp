#include <gtest/gtest.h>

#include <cstdint>

#include "base/containers/node_pool.h"
#include "base/dates/date.h"
#include "base/geometry/rect.h"
#include "base/strings/number.h"

namespace {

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
    TRect_Scale(large, 100000, 100000, 300000, 300000);
    EXPECT_EQ(large, (TRect{300000, 300000, 600000, 600000}));

    TRect flat{10, 20, 30, 40};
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

    TNodePool_Detach(pool, loose);
    EXPECT_EQ(pool.root, root);
    EXPECT_EQ(root->firstChild, child);

    TNodePool_Detach(pool, child);
    EXPECT_EQ(root->firstChild, nullptr);
    EXPECT_FALSE(TNodePool_IsAttached(pool, child));
    TNodePool_FreeAll(pool);
}

TEST(NodePool, FreesADeepTreeWithoutRecursion) {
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
    EXPECT_EQ(freed, kDepth + 1);
    TNodePool_FreeAll(pool);
}

TEST(Dates, RefuseWhatDoesNotFitAndReadAMissingMinuteAsZero) {
    EXPECT_FALSE(TDate_Parse("Sun, 06 Nov 99999999999 08:49:37 GMT", TwoDigitYear::NearNow));
    EXPECT_FALSE(TDate_Parse("Sun, 06 Nov 1994 99999999999:49:37 GMT", TwoDigitYear::NearNow));

    const auto withMinutes = TDate_Parse("Sun, 06 Nov 1994 08:00 GMT", TwoDigitYear::NearNow);
    const auto hourOnly = TDate_Parse("Sun, 06 Nov 1994 08: GMT", TwoDigitYear::NearNow);
    ASSERT_TRUE(withMinutes);
    ASSERT_TRUE(hourOnly);
    EXPECT_EQ(hourOnly->ms, withMinutes->ms);
    EXPECT_EQ(withMinutes->ms, 8 * 3600 * 1000);
}

}  // namespace
