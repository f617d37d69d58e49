#pragma once
// The plug-in's calls into the browser, through the table that NP_Initialize saved and the
// browser's private table of extra services.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/plugin/plugin_api.h"

/// Saves the browser's table; null forgets it.
void cvSaveBrowserFuncs(const NPNetscapeFuncs* funcs);

/// Asks the browser for a variable; what it answers, NPERR_GENERIC_ERROR without a table.
NPError cvNPN_GetValue(NPP npp, int32_t variable, void* result);
/// The browser's extra services for `npp` (variable kPluginExtVariable); null when there is no
/// table or the browser refuses.
const TPluginExtFuncs* cvBrowserExtFuncs(NPP npp);

/// Loads `url` into the frame named `target`, or into a new window; nothing without a table.
void cvNPN_GetURL(NPP npp, const char* url, const char* target);
/// Hands the browser a status text; nothing without a table.
void cvNPN_Status(NPP npp, const char* text);
/// Releases a text that the browser answered; null is ignored.
void cvNPN_MemFree(void* block);

/// Copies a text that the browser answered and releases it; none for null.
std::optional<std::string> cvTakeBrowserText(char* text);

/// The plug-in's diagnostics: kept for the debug output, never shown to the user.
void cvPluginTrace(std::string_view line);
/// The lines traced since the last call, oldest first.
std::string cvTakePluginTrace();
