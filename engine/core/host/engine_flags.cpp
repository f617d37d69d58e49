/*
 * Reads and swaps engine flags; TickScope puts back the value it found, so a nested scope's end
 * leaves the outer tick marked.
 */
#include "core/host/engine_flags.h"

#include <utility>

#include "core/browser.h"

bool TBrowser_IsInTick(const TBrowser& engine) {
    return engine.inTick;
}

TickScope::TickScope(TBrowser& engine)
    : engine_(engine), wasInTick_(std::exchange(engine.inTick, true)) {}

TickScope::~TickScope() {
    engine_.inTick = wasInTick_;
}

bool TBrowser_ExchangeImageWorkFlag(TBrowser& engine, bool atWork) {
    return std::exchange(engine.imageWork, atWork);
}
