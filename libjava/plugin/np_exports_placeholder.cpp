// The plug-in library's three exports, until the applet host's entry points are written: the
// browser finds and registers the library, and its first applet is refused, as the browser does
// with any plug-in that cannot start. This file goes when the entry points land.

#include "engine/core/plugin/plugin_api.h"

BRIMLARK_PLUGIN_EXPORT NPError NP_GetEntryPoints(NPPluginFuncs*) {
    return NPERR_GENERIC_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Initialize(const NPNetscapeFuncs*) {
    return NPERR_GENERIC_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Shutdown() {
    return NPERR_NO_ERROR;
}
