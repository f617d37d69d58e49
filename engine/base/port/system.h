// What the engine asks of the system beside files and sockets.
#pragma once

#include <optional>
#include <string_view>

#include "base/dates/date.h"
#include "base/status.h"
#include "base/strings/bytes.h"

Tick TPlat_GetTickCount();

inline Millis TPlat_MillisSince(Tick start) {
    return TTick_Between(start, TPlat_GetTickCount());
}

/// The local calendar time; nothing when the clock fails.
std::optional<TDateParts> TPlat_GetLocalTime();
/// In minutes: UTC is local time plus the bias. Daylight saving in force is included.
int32_t TPlat_GetTimeZoneBias();

/// A clock that stands still until its owner moves it.
struct TFakeClock {
    Tick ticks = 0;
    TDate start;  ///< The date at tick 0.
    int32_t bias = 0;
};

/// Makes the three calls above read `clock`; null brings the system's back.
void TPlat_ReplaceClock(const TFakeClock* clock);

/// Fills `bytes` with unpredictable values from the system.
[[nodiscard]] bool TPlat_GetRandomBytes(MutableBytes bytes);

/// Writes one line of diagnostics: to standard error, unless a sink has been set.
void TPlat_DebugOutput(std::string_view line);
void TPlat_SetDebugSink(void (*sink)(std::string_view line));

/// The input panel is only a flag. Showing it needs the user's "Auto Pop-Up" option.
void TPlat_AllowSoftKeyboard(bool allowed);
void TPlat_ShowSoftKeyboard(bool show);
bool TPlat_IsSoftKeyboardShown();
