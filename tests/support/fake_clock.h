#pragma once

#include "base/port/system.h"

/// The engine's clock for as long as the object lives. Move it by adding to `ticks`.
struct FakeClock : TFakeClock {
    explicit FakeClock(const TDateParts& utc = {.year = 2003, .month = 5, .day = 15}) {
        start = TDate_FromParts(utc);
        TPlat_ReplaceClock(this);
    }
    FakeClock(const FakeClock&) = delete;
    ~FakeClock() { TPlat_ReplaceClock(nullptr); }
};
