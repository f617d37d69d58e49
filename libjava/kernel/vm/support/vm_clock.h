#pragma once
// The virtual machine's millisecond clock and the 64-bit operations it is built from. Times are
// 64-bit counts handed around as high and low words, as the Java side holds them.

#include <cstdint>

/// A 64-bit value as two 32-bit words, low word first in memory.
struct CvWordPair {
    uint32_t low;
    uint32_t high;
};

/// -1, 0 or 1 as (high1, low1) is before, at or after (high2, low2): high words compare as
/// signed, low words as unsigned.
int cvCompareTime64(int32_t high1, uint32_t low1, int32_t high2, uint32_t low2);
/// The low 64 bits of a x b.
CvWordPair cvMul64(const CvWordPair& a, const CvWordPair& b);

/// Where the clock reads the time: the millisecond tick count and the calendar time in
/// milliseconds since 1970. The host's are the default once the library has started.
struct CvClockSource {
    uint32_t (*tickCount)();
    CvWordPair (*calendarNowMillis)();
};

/// Takes a first base from `source`, which the clock reads from then on.
void cvStartClock(const CvClockSource& source);

/// The time in milliseconds since 1970: the base plus the ticks since it was taken. When more
/// than a day of ticks has passed, the answer still comes from the old base, and a new base is
/// taken for the next read.
void cvCurrentTimeMillis(uint32_t& high, uint32_t& low);
