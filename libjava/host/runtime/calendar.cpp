/*
 * Turns date fields and the system clock into days since 1970 and milliseconds of the day. Moments
 * are computed in 64 bits and pass through Narrowed, which carries whole days out of the
 * milliseconds before both are cut to 32 bits. cvFieldsToDayMs does the main work, and the
 * conversion from local time adds the zone's bias to its result. The two clock readers answer
 * differently: cvNowDayMs gives 1 for success, cvHostLocalTime gives 0.
 */
#include "libjava/host/runtime/calendar.h"

#include <time.h>

#include "libjava/kernel/vm/host_calls.h"

namespace {

constexpr int64_t kMillisPerSecond = 1000;
constexpr int64_t kMillisPerMinute = 60 * kMillisPerSecond;
constexpr int64_t kMillisPerHour = 60 * kMillisPerMinute;
constexpr int64_t kMinutesPerDay = 24 * 60;
constexpr int64_t kSecondsPerDay = kMinutesPerDay * 60;
constexpr int64_t kHoursPerDay = 24;
constexpr int64_t kMonthsPerYear = 12;
constexpr int64_t kSecondsPerMinute = 60;
constexpr int32_t kDaysFrom1970To2000 = 10957;
constexpr int64_t kMillenniumYear = 2000;
// The Gregorian leap years: every 4th, but not every 100th, but every 400th.
constexpr int64_t kLeapCycle = 4, kCenturyCycle = 100, kQuadCenturyCycle = 400;
constexpr int32_t kDaysPerYear = 365;
constexpr int64_t kNanosPerMilli = 1000000;

// Row 1 is for leap years, so the bool from IsLeapYear picks the row.
constexpr int32_t kDaysBeforeMonth[2][12] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335},
};

// Division in C++ rounds towards zero, so a negative remainder takes one more off: -1 by 12 gives
// -1, not 0. This holds for positive divisors only. CarryDays thus turns month -1 into month 11 of
// the year before.
int64_t FloorDiv(int64_t value, int64_t divisor) {
    const int64_t quotient = value / divisor;
    return quotient - (value % divisor < 0);
}

bool IsLeapYear(int64_t year) {
    return (year % kLeapCycle == 0 && year % kCenturyCycle != 0) || year % kQuadCenturyCycle == 0;
}

int64_t LeapDaysIn(int64_t years) {
    return years / kLeapCycle - years / kCenturyCycle + years / kQuadCenturyCycle;
}

// Moves whole units out of `value` into the days when it lies outside [0, limit).
void CarryDays(int64_t& value, int64_t limit, int64_t& days) {
    if (value >= 0 && value < limit)
        return;
    const int64_t whole = FloorDiv(value, limit);
    days += whole;
    value -= whole * limit;
}

CvDayMs Narrowed(int64_t days, int64_t millis) {
    CarryDays(millis, kCvMillisPerDay, days);
    return {static_cast<int32_t>(days), static_cast<int32_t>(millis)};
}

}  // namespace

int32_t cvDaysBeforeYear(int32_t year) {
    const int64_t fromMillennium = int64_t{year} - kMillenniumYear;
    // For 1970 this is 365 * -30 + 10957 = 7, and the 7 leap days in between bring it to 0. For
    // 2001 it is 11322, plus 1 for the leap day of 2000.
    int64_t days = kDaysPerYear * fromMillennium + kDaysFrom1970To2000;
    // 2000 itself is a leap year, counted once it has passed.
    if (fromMillennium > 0)
        days += LeapDaysIn(fromMillennium - 1) + 1;
    else
        days -= LeapDaysIn(-fromMillennium);
    return static_cast<int32_t>(days);
}

void cvNormaliseDayMs(CvDayMs* moment) {
    *moment = Narrowed(moment->days, moment->millis);
}

void cvFieldsToDayMs(const CvDateFields* fields, CvDayMs* out) {
    int64_t year = fields->year;
    int64_t month = fields->month;
    // The month is carried first, because the year, the leap row and the table index all depend on
    // it. The day needs no carry: day 31 of February 2002 simply counts on to 3 March.
    CarryDays(month, kMonthsPerYear, year);
    int64_t days = cvDaysBeforeYear(static_cast<int32_t>(year)) +
                   kDaysBeforeMonth[IsLeapYear(year)][month] + int64_t{fields->day} - 1;

    int64_t hours = fields->hour;
    CarryDays(hours, kHoursPerDay, days);
    int64_t minutes = fields->minute;
    // Minutes are carried only at a whole day, not at 60. Hour 23 with minute 90 makes 88200000
    // ms, which Narrowed turns into the next day and 1800000 ms.
    CarryDays(minutes, kMinutesPerDay, days);
    int64_t seconds = fields->second;
    CarryDays(seconds, kSecondsPerDay, days);
    int64_t millis = fields->millisecond;
    CarryDays(millis, kCvMillisPerDay, days);

    millis += hours * kMillisPerHour + minutes * kMillisPerMinute + seconds * kMillisPerSecond;
    *out = Narrowed(days, millis);
}

void cvLocalFieldsToUtcDayMs(const CvDateFields* fields, CvDayMs* out) {
    cvFieldsToDayMs(fields, out);
    *out = Narrowed(out->days, out->millis + int64_t{cvHostTimeZoneBias()} * kMillisPerMinute);
}

// Local time and a bias would be an hour wrong in summer; the system clock is UTC already.
int32_t cvNowDayMs(CvDayMs* out) {
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) {
        *out = {};
        return 0;
    }
    const int64_t millis = int64_t{now.tv_sec} * kMillisPerSecond + now.tv_nsec / kNanosPerMilli;
    *out = Narrowed(0, millis);
    return 1;
}

void cvCalendarNowMillis(int32_t* high, int32_t* low) {
    CvDayMs now;
    (void)cvNowDayMs(&now);
    // The days are read as unsigned, which fits a clock at or after 1970. When the clock cannot be
    // read, both halves come out as 0.
    const uint64_t millis = uint64_t{static_cast<uint32_t>(now.days)} * kCvMillisPerDay +
                            static_cast<uint32_t>(now.millis);
    *high = static_cast<int32_t>(millis >> 32);
    *low = static_cast<int32_t>(millis);
}

int32_t cvHostLocalTime(int32_t* year, int32_t* month, int32_t* day, int32_t* hour, int32_t* minute,
                        int32_t* second, int32_t* millisecond) {
    timespec now{};
    tm local{};
    // localtime_r applies daylight saving, unlike cvHostTimeZoneBias. On failure the outputs are
    // left unwritten.
    if (clock_gettime(CLOCK_REALTIME, &now) != 0 || !localtime_r(&now.tv_sec, &local))
        return -1;
    constexpr int kTmYearBase = 1900;
    *year = local.tm_year + kTmYearBase;
    *month = local.tm_mon;
    *day = local.tm_mday;
    *hour = local.tm_hour;
    *minute = local.tm_min;
    *second = local.tm_sec;
    *millisecond = static_cast<int32_t>(now.tv_nsec / kNanosPerMilli);
    return 0;
}

int32_t cvHostTimeZoneBias() {
    // The global timezone is set by tzset, so this call must come first. A zone one hour east of
    // UTC has -3600 there and gives -60.
    tzset();
    // timezone is the standard offset west of UTC, in seconds.
    return static_cast<int32_t>(timezone / kSecondsPerMinute);
}
