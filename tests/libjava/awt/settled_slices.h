#pragma once
// Running a Java program's slices in a test that shows windows: between slices the platform
// delivers what they posted.

#include "libjava/host/vm/vm_driver.h"
#include "platform/testing.h"

/// Runs slices until `condition` holds or the machine has nothing more to run; whether it holds.
template <typename Condition>
bool RunSlicesUntil(Condition&& condition) {
    constexpr int kMostSlices = 20000;
    for (int i = 0; i < kMostSlices && !condition(); i++) {
        platform::testing::Settle();
        if (cvRunVmSlice() < 0)
            break;
    }
    return condition();
}
