/*
 * Counts the short runs before a page's first screen; at 32, or once the screen is filled, the
 * count stays there and whole runs return.
 */
#include "page/time_slice.h"

#include "layout/viewport.h"

namespace {

constexpr int kMostFirstScreenRuns = 32;

}  // namespace

bool FirstScreenRuns::endSlice(const TView& view) {
    if (runs_ >= kMostFirstScreenRuns)
        return false;
    if (TView_IsScreenFilled(view)) {
        runs_ = kMostFirstScreenRuns;
        return false;
    }
    ++runs_;
    return true;
}

int FirstScreenRuns::runLength(int whole, int beforeFirstScreen) const {
    return runs_ < kMostFirstScreenRuns ? beforeFirstScreen : whole;
}
