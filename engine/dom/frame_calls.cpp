#include "dom/frame_calls.h"

const TDomFrameCalls* gDomFrameCalls = nullptr;

void TDom_LendFrameCalls(const TDomFrameCalls& calls) {
    gDomFrameCalls = &calls;
}
