// Points in time and the Gregorian calendar, extended to all years.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

inline constexpr int32_t kMillisPerMinute = 60'000;
inline constexpr int32_t kMillisPerHour = 3'600'000;
inline constexpr int32_t kMillisPerDay = 86'400'000;

/// Always UTC. Dates are compared with the ordinary operators.
struct TDate {
    int32_t day = 0;  ///< Since 1970-01-01.
    int32_t ms = 0;   ///< Within the day.

    // NOLINTNEXTLINE(modernize-use-nullptr): the checker misreads a defaulted comparison.
    auto operator<=>(const TDate&) const = default;
};

struct TDateParts {
    int32_t year = 0;     ///< Year 0 is 1 B.C.
    int32_t month = 0;    ///< 0-11.
    int32_t day = 1;      ///< 1-31.
    int32_t weekday = 0;  ///< 0 is Sunday.
    int32_t yearDay = 0;  ///< From 0.
    int32_t hour = 0;
    int32_t minute = 0;
    int32_t second = 0;
    int32_t millisecond = 0;
};

/// The epoch when the clock fails.
TDate TDate_Now();
/// In minutes: UTC is local time plus the bias.
int32_t TDate_LocalBias();

/// Milliseconds since the epoch. Dates beyond the range of `day` saturate, here and below.
constexpr int64_t TDate_ToMillis(TDate date) {
    return int64_t{date.day} * kMillisPerDay + date.ms;
}
TDate TDate_FromMillis(int64_t millis);
[[nodiscard]] TDate TDate_Normalize(TDate date);
[[nodiscard]] TDate TDate_AddSeconds(TDate date, int32_t seconds);

TDateParts TDate_ToParts(TDate date);
TDateParts TDate_ToLocalParts(TDate date);
/// Fields out of their range carry. Weekday and year day are not read.
TDate TDate_FromParts(const TDateParts& parts);
TDate TDate_FromLocalParts(const TDateParts& parts);

bool TDate_IsLeapYear(int64_t year);
/// The day number of January 1.
int64_t TDate_DaysBeforeYear(int64_t year);
int32_t TDate_YearOfDay(int32_t day);

enum class TwoDigitYear {
    In1900s = 0,
    NearNow = 1,  ///< From 80 years ago to 19 years ahead.
};

/// Reads the dates of HTTP, cookies and scripts. One without a zone is local time.
std::optional<TDate> TDate_Parse(std::string_view text, TwoDigitYear years);

/// Formats like strftime: %A %a %B %b %d %H %I %j %M %m %p %S %w %Y %y %%, with %E for the year and
/// its era, %F for milliseconds and %Z for the local offset; "%#d" drops the zero padding.
/// Answers the length, terminator not counted, or 0 when it does not fit. A buffer without data
/// only measures.
size_t TDate_Format(std::span<char> buffer, std::string_view format, const TDateParts& parts);
