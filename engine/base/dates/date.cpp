/*
 * Converts between a UTC point in time, kept as a day number plus milliseconds, and calendar
 * fields. Sums of time go through FromDayAndMillis, which carries whole days out of the
 * milliseconds and saturates the day. Year arithmetic rests on LeapYearsBefore:
 * TDate_DaysBeforeYear builds on it for TDate_FromParts, and TDate_YearOfDay inverts the result
 * for TDate_ToParts. The local variants shift by the bias around these UTC conversions.
 */
#include "base/dates/date.h"

#include "base/checked.h"
#include "base/port/system.h"

namespace {

constexpr int kEpochYear = 1970;
constexpr int kEpochWeekday = 4;
constexpr int kDaysPerWeek = 7;
constexpr int kMonthsPerYear = 12;
constexpr int kDaysPerYear = 365;
constexpr int kYearsPerCycle = 400;
constexpr int kDaysPerCycle = 146097;
constexpr int kMarch = 2;
constexpr int kMonthStarts[kMonthsPerYear] = {0,   31,  59,  90,  120, 151,
                                              181, 212, 243, 273, 304, 334};

int MonthStart(int64_t year, int month) {
    return kMonthStarts[month] + (month >= kMarch && TDate_IsLeapYear(year));
}

// Counts from year 1, leaving out the given year. Floor division keeps the count right further
// back: it is 0 for year 1 and -1 for year 0, which makes year 0 a leap year.
constexpr int64_t LeapYearsBefore(int64_t year) {
    return FloorDiv(year - 1, 4) - FloorDiv(year - 1, 100) + FloorDiv(year - 1, kYearsPerCycle);
}

constexpr int FloorMod(int64_t value, int modulus) {
    return static_cast<int>(value - FloorDiv(value, modulus) * modulus);
}

// Flooring keeps the milliseconds within the day before the epoch too: day 0 with -1 ms becomes
// day -1 with 86399999 ms.
TDate FromDayAndMillis(int64_t day, int64_t millis) {
    return {Saturate32(day + FloorDiv(millis, kMillisPerDay)), FloorMod(millis, kMillisPerDay)};
}

TDate AddMinutes(TDate date, int32_t minutes) {
    return FromDayAndMillis(date.day, date.ms + int64_t{minutes} * kMillisPerMinute);
}

}  // namespace

TDate TDate_Now() {
    const std::optional<TDateParts> now = TPlat_GetLocalTime();
    return now ? TDate_FromLocalParts(*now) : TDate{};
}

int32_t TDate_LocalBias() {
    return TPlat_GetTimeZoneBias();
}

TDate TDate_FromMillis(int64_t millis) {
    return FromDayAndMillis(0, millis);
}

TDate TDate_Normalize(TDate date) {
    return FromDayAndMillis(date.day, date.ms);
}

TDate TDate_AddSeconds(TDate date, int32_t seconds) {
    return FromDayAndMillis(date.day, date.ms + int64_t{seconds} * kMillisPerSecond);
}

TDateParts TDate_ToParts(TDate date) {
    date = TDate_Normalize(date);
    TDateParts parts{.year = TDate_YearOfDay(date.day), .month = kMonthsPerYear - 1};
    parts.yearDay = static_cast<int32_t>(date.day - TDate_DaysBeforeYear(parts.year));
    // January starts at 0, so the walk down from December ends there at the latest. Year day 59 of
    // a leap year passes March, which starts at 60, and becomes February 29.
    while (MonthStart(parts.year, parts.month) > parts.yearDay)
        --parts.month;
    parts.day = parts.yearDay - MonthStart(parts.year, parts.month) + 1;
    parts.weekday = FloorMod(int64_t{date.day} + kEpochWeekday, kDaysPerWeek);
    parts.hour = date.ms / kMillisPerHour;
    parts.minute = date.ms % kMillisPerHour / kMillisPerMinute;
    parts.second = date.ms % kMillisPerMinute / kMillisPerSecond;
    parts.millisecond = date.ms % kMillisPerSecond;
    return parts;
}

TDateParts TDate_ToLocalParts(TDate date) {
    return TDate_ToParts(AddMinutes(date, -TDate_LocalBias()));
}

TDate TDate_FromParts(const TDateParts& parts) {
    // Months must carry into years before they index the month table: month 12 is the next
    // January, month -1 the previous December.
    const int64_t year = parts.year + FloorDiv(parts.month, kMonthsPerYear);
    const int month = FloorMod(parts.month, kMonthsPerYear);
    return FromDayAndMillis(TDate_DaysBeforeYear(year) + MonthStart(year, month) + parts.day - 1,
                            int64_t{parts.hour} * kMillisPerHour +
                                int64_t{parts.minute} * kMillisPerMinute +
                                int64_t{parts.second} * kMillisPerSecond + parts.millisecond);
}

TDate TDate_FromLocalParts(const TDateParts& parts) {
    return AddMinutes(TDate_FromParts(parts), TDate_LocalBias());
}

bool TDate_IsLeapYear(int64_t year) {
    return LeapYearsBefore(year + 1) != LeapYearsBefore(year);
}

int64_t TDate_DaysBeforeYear(int64_t year) {
    return (year - kEpochYear) * kDaysPerYear + LeapYearsBefore(year) - LeapYearsBefore(kEpochYear);
}

int32_t TDate_YearOfDay(int32_t day) {
    // Going by the mean length of a year is wrong by one at most.
    int64_t year = kEpochYear + FloorDiv(int64_t{day} * kYearsPerCycle, kDaysPerCycle) + 1;
    // The estimate is never too low, so stepping down is enough: day 0 starts at 1971, which
    // begins on day 365, and settles on 1970.
    while (TDate_DaysBeforeYear(year) > day)
        --year;
    return static_cast<int32_t>(year);
}
