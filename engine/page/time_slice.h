#pragma once

#include "base/port/system.h"

struct TView;

/// How long a parser or builder may go on before it gives way. A negative budget has no end.
class TimeSlice {
public:
    explicit TimeSlice(Millis budget) : start_(TPlat_GetTickCount()), budget_(budget) {}

    bool isOver() const { return budget_ >= 0 && TPlat_MillisSince(start_) >= budget_; }

private:
    Tick start_;
    Millis budget_;
};

/// The first screen of a page need not wait for the rest of it: until the window shows a
/// screenful, each run of a parser or builder ends its slice, so that the frame's tick lays out
/// and paints what there is. Those runs are short, as what is built past the bottom of the window
/// is styled and laid out, and the fonts that it needs are loaded, before the screen is shown. Past
/// a limit of such runs, a page that never fills the window is read in whole slices again.
class FirstScreenRuns {
public:
    /// Whether the run that has just ended, of a page shown in `view`, ends the slice.
    bool endSlice(const TView& view);
    /// How many nodes or tokens the next run takes: `whole`, or fewer while the window waits.
    int runLength(int whole, int beforeFirstScreen) const;

private:
    int runs_ = 0;  ///< that ended a slice early, or the limit
};
