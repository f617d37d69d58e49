/*
 * Holds the pointer through which documents reach the lent plug-in calls.
 */
#include "dom/plugin_calls.h"

const TDomPluginCalls* gDomPluginCalls = nullptr;

void TDom_LendPluginCalls(const TDomPluginCalls& calls) {
    gDomPluginCalls = &calls;
}
