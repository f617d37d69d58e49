/*
 * Forwards the plug-in's requests to the browser through one kept function table. Each forwarding
 * call checks that the table, the entry and its own pointer argument are present, so a call made
 * without them fails or does nothing. Diagnostics go the other way, into a bounded buffer that the
 * reader empties.
 */
#include "libjava/host/plugin/browser_calls.h"

#include <algorithm>
#include <utility>

namespace {

const NPNetscapeFuncs* gBrowser = nullptr;

/// Enough for the diagnostics of many pages; older lines go first.
constexpr size_t kTraceKeptBytes = 16384;
std::string gTrace;

}  // namespace

void cvSaveBrowserFuncs(const NPNetscapeFuncs* funcs) {
    gBrowser = funcs;
}

NPError cvNPN_GetValue(NPP npp, int32_t variable, void* result) {
    if (!gBrowser || !gBrowser->getvalue || !npp)
        return NPERR_GENERIC_ERROR;
    return gBrowser->getvalue(npp, variable, result);
}

// `ext` starts as null, so a browser that reports success without filling it in still yields null.
const TPluginExtFuncs* cvBrowserExtFuncs(NPP npp) {
    const TPluginExtFuncs* ext = nullptr;
    if (cvNPN_GetValue(npp, kPluginExtVariable, &ext) != NPERR_NO_ERROR)
        return nullptr;
    return ext;
}

void cvNPN_GetURL(NPP npp, const char* url, const char* target) {
    if (gBrowser && gBrowser->geturl && npp)
        (void)gBrowser->geturl(npp, url, target);
}

void cvNPN_Status(NPP npp, const char* text) {
    if (gBrowser && gBrowser->status && npp)
        (void)gBrowser->status(npp, text);
}

void cvNPN_MemFree(void* block) {
    if (gBrowser && gBrowser->memfree && block)
        gBrowser->memfree(block);
}

std::optional<std::string> cvTakeBrowserText(char* text) {
    if (!text)
        return std::nullopt;
    // The copy comes first: `text` must not be read once its block has been released.
    std::string copy{text};
    cvNPN_MemFree(text);
    return copy;
}

void cvPluginTrace(std::string_view line) {
    if (gTrace.size() + line.size() > kTraceKeptBytes)
        gTrace.erase(0, std::min(gTrace.size(), line.size()));
    gTrace += line;
    if (line.empty() || line.back() != '\n')
        gTrace += '\n';
}

std::string cvTakePluginTrace() {
    return std::exchange(gTrace, {});
}
