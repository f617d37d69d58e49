#include "libjava/host/driver/free_memory.h"

#include <gtest/gtest.h>

#include "libjava/kernel/vm/host_calls.h"

TEST(FreeMemory, LeavesTwoMegabytesToTheDevice) {
    const struct {
        uint32_t bytes;
        uint64_t available;
        bool fits;
    } cases[] = {
        {0, kReservedPhysicalBytes, false},
        {0, kReservedPhysicalBytes + 1, true},
        {4096, kReservedPhysicalBytes + 4096, false},
        {4096, kReservedPhysicalBytes + 4097, true},
        // The request and the reserve are added without wrapping.
        {UINT32_MAX, kReservedPhysicalBytes, false},
    };
    for (auto [bytes, available, fits] : cases)
        EXPECT_EQ(cvFitsInFreeMemory(bytes, available), fits) << bytes << " of " << available;
}

TEST(FreeMemory, AsksTheMachineForWhatIsAvailable) {
    // A machine that runs the tests has more than two megabytes and a page free.
    EXPECT_TRUE(cvHasFreeMemory(4096));
}
