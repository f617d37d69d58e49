/*
 * Keeps the address of the lent table, which is not copied.
 */
#include "dom/page_calls.h"

const TDomPageCalls* gDomPageCalls = nullptr;

void TDom_LendPageCalls(const TDomPageCalls& calls) {
    gDomPageCalls = &calls;
}
