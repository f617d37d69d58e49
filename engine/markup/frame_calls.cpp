/*
 * Keeps one borrowed pointer for the whole program; a later lender replaces the earlier.
 */
#include "markup/frame_calls.h"

namespace {

const TMarkupFrameCalls* gFrameCalls = nullptr;

}  // namespace

void TMarkup_LendFrameCalls(const TMarkupFrameCalls& calls) {
    gFrameCalls = &calls;
}

const TMarkupFrameCalls* TMarkup_GetFrameCalls() {
    return gFrameCalls;
}
