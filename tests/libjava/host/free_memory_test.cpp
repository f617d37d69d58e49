/*
 * Pins the rule that a request fits only if available memory exceeds the request plus 2 MiB;
 * equality is refused.
 */
#include "libjava/host/runtime/free_memory.h"

#include <gtest/gtest.h>

#include "libjava/kernel/vm/host_calls.h"

namespace {

TEST(FreeMemory, LeavesTwoMebibytesToTheDevice) {
    const struct {
        uint32_t bytes;
        uint64_t available;
        bool fits;
    } cases[] = {
        {0, 2097152, false},
        {0, 2097153, true},
        {1000, 2098152, false},
        {1000, 2098153, true},
        {0xFFFFFFFF, 0x100000000, false},  // no 32-bit wrap
    };
    for (auto [bytes, available, fits] : cases)
        EXPECT_EQ(cvFitsInAvailableMemory(bytes, available), fits) << bytes << " of " << available;
}

TEST(FreeMemory, AsksTheMachine) {
    EXPECT_GT(cvAvailablePhysicalBytes(), kReservedPhysicalBytes);
    EXPECT_TRUE(cvHasFreeMemory(0));
    // 0xFFFFFFFF plus 2 MiB is 0x1001FFFFF, so the largest request must fail below 0x100200000
    // available bytes; larger machines may grant it.
    EXPECT_FALSE(cvHasFreeMemory(0xFFFFFFFF) && cvAvailablePhysicalBytes() < 0x100200000);
}

}  // namespace
