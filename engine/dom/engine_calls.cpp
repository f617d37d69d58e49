/*
 * Keeps the address, not a copy, of the calls the engine lends; it is null until then.
 */
#include "dom/engine_calls.h"

const TDomEngineCalls* gDomEngineCalls = nullptr;

void TDom_LendEngineCalls(const TDomEngineCalls& calls) {
    gDomEngineCalls = &calls;
}
