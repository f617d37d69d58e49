#pragma once
// The wake-up time of Object.wait and Thread.sleep.

#include <cstdint>

/// An absolute time in milliseconds since 1970, as the scheduler takes it.
struct CvWakeTime {
    uint32_t high;
    uint32_t low;
};

/// Now plus `millis`, plus one more when `nanos` is not 0, saturating at the largest long. False
/// for a negative `millis` or `nanos` outside 0 to 999999, which Java refuses.
[[nodiscard]] bool cvWakeTimeOf(int64_t millis, int32_t nanos, CvWakeTime& wake);
