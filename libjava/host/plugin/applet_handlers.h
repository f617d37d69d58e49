#pragma once
// The plug-in's face towards the browser: its handlers of the plug-in function table and what its
// three exports do. Everything runs on the browser's thread, inside the browser's calls.

#include "engine/core/plugin/plugin_api.h"

/// Marks the plug-in's start in the trace, before the handlers are handed over; false when the
/// plug-in cannot serve.
bool cvNPP_Initialize();

/// Fills the browser's table with the handlers, size word included.
void cvFillPluginFuncs(NPPluginFuncs& funcs);

/// NP_Initialize: keeps the browser's table, reads the key bindings and routes the standard
/// streams nowhere.
NPError cvPluginInitialize(const NPNetscapeFuncs* browser);
/// NP_Shutdown: stops and frees the virtual machine and every applet, so that the next applet
/// boots afresh. Inside a slice it is put off until the outermost slice returns.
NPError cvPluginShutdown();

NPError cvNPP_New(NPMIMEType type, NPP npp, uint16_t mode, int16_t argc, char* argn[], char* argv[],
                  NPSavedData* saved);
NPError cvNPP_SetWindow(NPP npp, NPWindow* window);
NPError cvNPP_Destroy(NPP npp, NPSavedData** saved);

/// How long cvNPP_Destroy runs slices for an applet that does not report that it ended.
inline constexpr uint32_t kAppletStopMillis = 5000;
