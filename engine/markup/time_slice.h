#pragma once

#include "base/port/system.h"

/// How long a parser or builder may go on before it gives way. A negative budget has no end.
class TimeSlice {
public:
    explicit TimeSlice(Millis budget) : start_(TPlat_GetTickCount()), budget_(budget) {}

    bool isOver() const { return budget_ >= 0 && TPlat_MillisSince(start_) >= budget_; }

private:
    Tick start_;
    Millis budget_;
};
