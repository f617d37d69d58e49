// The services record of the applet plug-in: the engine's HTTP client and image decoders, offered
// through the tables of plugin_api.h. The shell prepares it at start-up and registers the applet
// plug-in with it.
#pragma once

#include "core/plugin/plugin_api.h"

struct TBrowser;

/// Binds the engine's HTTP context and prepares the decoders.
void TJavaHost_Init(TBrowser& engine);
/// Before the engine ends: connections that are still open fail from then on.
void TJavaHost_Finalize();

/// The record stays; its tables are filled on the first request.
const TJavaHostFuncs* TJavaHost_GetFuncs();
const TJavaNetFuncs* TJavaHost_GetNetFuncs();
const TJavaImageFuncs* TJavaHost_GetImageFuncs();
