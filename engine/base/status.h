// Results and times as the whole engine speaks of them.
#pragma once

#include <cstdint>

/// The outcome of an operation that can fail in several ways.
enum class Status : int32_t {
    Ok = 0,
    Failed = -1,
    TryLater = -2,  ///< Not an error: call again on a later tick.
    NotFound = -5,
    OutOfMemory = -6,
    BadArgument = -8,
};

/// A span of time in milliseconds. A tick function answers how soon it wants to run again.
using Millis = int32_t;
inline constexpr Millis kTickNow = 0;
inline constexpr Millis kTickIdle = INT32_MAX;
inline constexpr Millis kMillisPerSecond = 1000;

/// A reading of the millisecond clock. It wraps, so compare ticks only by their difference.
using Tick = uint32_t;

constexpr Millis TTick_Between(Tick earlier, Tick later) {
    return static_cast<Millis>(later - earlier);
}
