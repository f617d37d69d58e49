/*
 * Checks the clock, the 64-bit arithmetic on word pairs and the message formatter. The clock reads
 * time through two fake functions backed by globals, which a test sets before cvStartClock and
 * then moves by hand.
 */
#include <gtest/gtest.h>

#include "libjava/kernel/vm/support/vm_clock.h"
#include "libjava/kernel/vm/support/vm_messages.h"

namespace {

// A fake clock: the calendar runs at a different rate from the ticks, so that a new base shows.
uint32_t gTicks;
uint64_t gCalendar;
int gCalendarReads;

uint32_t FakeTicks() {
    return gTicks;
}

CvWordPair FakeCalendar() {
    gCalendarReads++;
    return {static_cast<uint32_t>(gCalendar), static_cast<uint32_t>(gCalendar >> 32)};
}

uint64_t Now() {
    uint32_t high, low;
    cvCurrentTimeMillis(high, low);
    // The high word is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return (uint64_t{high} << 32) | low;
}

TEST(VmClock, AddsTicksToTheBaseAndTakesANewBaseAfterADay) {
    gTicks = 0xFFFFFF00;  // the ticks wrap on the way
    gCalendar = 0x00000001FFFFFF00;
    gCalendarReads = 0;
    cvStartClock({FakeTicks, FakeCalendar});
    gTicks += 0x200;
    EXPECT_EQ(Now(), 0x0000000200000100u) << "with a carry into the high word";
    // More than a day has now passed since the base was taken. The next call still answers from
    // the old base but reads the calendar a second time, so only the call after it shows the new
    // base.
    gTicks += 86400000;
    gCalendar = 0x0000000300000000;
    EXPECT_EQ(Now(), 0x0000000200000100u + 86400000) << "still from the old base";
    EXPECT_EQ(gCalendarReads, 2);
    gTicks += 5;
    EXPECT_EQ(Now(), 0x0000000300000005u) << "from the new one";
}

TEST(VmClock, ComparesTimesWithSignedHighAndUnsignedLowWords) {
    EXPECT_EQ(cvCompareTime64(0, 0xFFFFFFFF, 0, 1), 1);
    EXPECT_EQ(cvCompareTime64(-1, 0, 0, 0), -1);
    EXPECT_EQ(cvCompareTime64(7, 9, 7, 9), 0);
}

TEST(VmClock, MultipliesSixtyFourBitValuesKeepingTheLowHalf) {
    CvWordPair product = cvMul64({0xFFFFFFFF, 0xFFFFFFFF}, {3, 0});  // -1 x 3
    EXPECT_EQ(product.low, 0xFFFFFFFDu);
    EXPECT_EQ(product.high, 0xFFFFFFFFu);
    product = cvMul64({0x10000, 0}, {0x10000, 0});
    EXPECT_EQ(product.low, 0u);
    EXPECT_EQ(product.high, 1u);
}

TEST(VmMessages, CutsAFormattedMessageToItsBuffer) {
    char buffer[8];
    // The full text "pc 00007" needs 9 bytes with its terminator. The result is the 7 characters
    // kept, not the 8 wanted.
    EXPECT_EQ(cvFormatMessage(buffer, sizeof buffer, "pc %05d", 7), 7);
    EXPECT_STREQ(buffer, "pc 0000");
    EXPECT_EQ(cvFormatMessage(buffer, sizeof buffer, "%s", "ok"), 2);
    EXPECT_STREQ(buffer, "ok");
}

}  // namespace
