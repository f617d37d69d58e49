// A plug-in library whose table cannot be had, and which counts the shutdowns it was asked for.
#include "core/plugin/plugin_api.h"

namespace {

int gShutdowns = 0;

}  // namespace

BRIMLARK_PLUGIN_EXPORT int Refusing_CountShutdowns() {
    return gShutdowns;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_GetEntryPoints(NPPluginFuncs*) {
    return NPERR_INVALID_FUNCTABLE_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Initialize(const NPNetscapeFuncs*) {
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Shutdown() {
    ++gShutdowns;
    return NPERR_NO_ERROR;
}
