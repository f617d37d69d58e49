// The plug-in library's three exports, as the browser looks them up.
//
// The library pins itself at initialisation: the browser frees a plug-in's library when its last
// instance goes, but a shutdown that arrives inside a slice is carried out when the slice returns,
// and that code must still be there.

#include <dlfcn.h>

#include "engine/core/plugin/plugin_api.h"
#include "libjava/awt/peers/toolkit/toolkit_hooks.h"
#include "libjava/host/plugin/applet_handlers.h"
#include "libjava/host/plugin/applet_host_needs.h"

namespace {

bool gPinned = false;

void PinLibrary() {
    Dl_info self{};
    if (gPinned || !dladdr(&gPinned, &self) || !self.dli_fname)
        return;
    // The handle is never closed: RTLD_NODELETE keeps the library loaded after the browser's
    // dlclose.
    gPinned = dlopen(self.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE) != nullptr;
}

}  // namespace

BRIMLARK_PLUGIN_EXPORT NPError NP_GetEntryPoints(NPPluginFuncs* funcs) {
    if (!funcs)
        return NPERR_INVALID_FUNCTABLE_ERROR;
    if (!cvNPP_Initialize())
        return NPERR_GENERIC_ERROR;
    cvFillPluginFuncs(*funcs);
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Initialize(const NPNetscapeFuncs* browser) {
    PinLibrary();
    // The plug-in links the AWT in: the applet host reaches it from the start.
    cvSetAppletAwtCalls(&cvAwtAppletCalls());
    return cvPluginInitialize(browser);
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Shutdown() {
    return cvPluginShutdown();
}
