#include "libjava/kernel/vm/support/vm_clock.h"

namespace {

// Ticks wrap after 49 days; a base older than a day is taken again.
constexpr uint32_t kMaxBaseAgeMs = 86400000;

CvClockSource gSource;
CvWordPair gBaseTime;
uint32_t gBaseTick;

uint64_t ToU64(CvWordPair pair) {
    return (uint64_t{pair.high} << 32) | pair.low;
}

CvWordPair ToPair(uint64_t value) {
    return {static_cast<uint32_t>(value), static_cast<uint32_t>(value >> 32)};
}

// The calendar time is read between two ticks, and the base tick is their midpoint.
void TakeBase() {
    uint32_t before = gSource.tickCount();
    gBaseTime = gSource.calendarNowMillis();
    uint32_t after = gSource.tickCount();
    gBaseTick = before + (after - before) / 2;
}

}  // namespace

int cvCompareTime64(int32_t high1, uint32_t low1, int32_t high2, uint32_t low2) {
    if (high1 != high2)
        return high1 < high2 ? -1 : 1;
    if (low1 != low2)
        return low1 < low2 ? -1 : 1;
    return 0;
}

CvWordPair cvMul64(const CvWordPair& a, const CvWordPair& b) {
    return ToPair(ToU64(a) * ToU64(b));
}

void cvStartClock(const CvClockSource& source) {
    gSource = source;
    TakeBase();
}

void cvCurrentTimeMillis(uint32_t& high, uint32_t& low) {
    uint32_t elapsed = gSource.tickCount() - gBaseTick;
    CvWordPair now = ToPair(ToU64(gBaseTime) + elapsed);
    high = now.high;
    low = now.low;
    if (elapsed > kMaxBaseAgeMs)
        TakeBase();
}
