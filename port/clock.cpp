/*
 * Supplies a tick count, the local date and time, and the time zone offset, either from the system
 * or from a fake clock. Each query tries the fake clock first, so once one is installed all three
 * answers come from it and agree with each other.
 */
#include <ctime>

#include "base/port/system.h"

namespace {

constexpr long kNanosPerMilli = 1'000'000;
constexpr int kSecondsPerMinute = 60;
constexpr int kTmYearBase = 1900;

const TFakeClock* fakeClock = nullptr;

std::optional<tm> LocalCalendar(time_t seconds) {
    tm calendar{};
    return localtime_r(&seconds, &calendar) ? std::optional{calendar} : std::nullopt;
}

}  // namespace

// Only the pointer is kept, so the clock must outlive its use; null brings the system's time back.
void TPlat_ReplaceClock(const TFakeClock* clock) {
    fakeClock = clock;
}

Tick TPlat_GetTickCount() {
    if (fakeClock)
        return fakeClock->ticks;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The monotonic clock does not jump when the date is changed. 12 s and 345,678,901 ns give
    // 12345.
    return static_cast<Tick>(now.tv_sec * kMillisPerSecond + now.tv_nsec / kNanosPerMilli);
}

std::optional<TDateParts> TPlat_GetLocalTime() {
    if (fakeClock)
        return TDate_ToLocalParts(
            TDate_FromMillis(TDate_ToMillis(fakeClock->start) + fakeClock->ticks));
    timespec now{};
    const std::optional<tm> local =
        clock_gettime(CLOCK_REALTIME, &now) == 0 ? LocalCalendar(now.tv_sec) : std::nullopt;
    if (!local)
        return std::nullopt;
    return TDateParts{.year = local->tm_year + kTmYearBase,
                      .month = local->tm_mon,
                      .day = local->tm_mday,
                      .weekday = local->tm_wday,
                      .yearDay = local->tm_yday,
                      .hour = local->tm_hour,
                      .minute = local->tm_min,
                      .second = local->tm_sec,
                      .millisecond = static_cast<int32_t>(now.tv_nsec / kNanosPerMilli)};
}

int32_t TPlat_GetTimeZoneBias() {
    if (fakeClock)
        return fakeClock->bias;
    const std::optional<tm> local = LocalCalendar(std::time(nullptr));
    // tm_gmtoff counts seconds east of UTC, the bias minutes west of it: UTC+9 gives -32400 / 60 =
    // -540.
    return local ? static_cast<int32_t>(-local->tm_gmtoff / kSecondsPerMinute) : 0;
}
