/*
 * Keeps only the table's address, so the table must outlive its use.
 */
#include "page/frame_calls.h"

const TPageFrameCalls* gPageFrameCalls = nullptr;

void TPage_LendFrameCalls(const TPageFrameCalls& calls) {
    gPageFrameCalls = &calls;
}
