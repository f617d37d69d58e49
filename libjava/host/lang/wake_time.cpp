/*
 * Adds a relative wait to the current clock reading, joining the clock's two 32-bit halves into
 * one 64-bit count for the sum and splitting the result again.
 */
#include "libjava/host/lang/wake_time.h"

#include <cstdint>
#include <limits>

#include "libjava/kernel/vm/support/vm_clock.h"

namespace {
constexpr int32_t kLargestNanos = 999999;
}

bool cvWakeTimeOf(int64_t millis, int32_t nanos, CvWakeTime& wake) {
    if (millis < 0 || nanos < 0 || nanos > kLargestNanos)
        return false;
    uint32_t high = 0, low = 0;
    cvCurrentTimeMillis(high, low);
    const int64_t now = static_cast<int64_t>((uint64_t{high} << 32) | low);
    int64_t time = 0;
    // A wait of 5 ms and 1 ns adds 6.
    if (__builtin_add_overflow(now, millis, &time) ||
        (nanos != 0 && __builtin_add_overflow(time, 1, &time)))
        time = std::numeric_limits<int64_t>::max();
    wake = {static_cast<uint32_t>(static_cast<uint64_t>(time) >> 32), static_cast<uint32_t>(time)};
    return true;
}
