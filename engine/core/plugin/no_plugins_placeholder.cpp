// Stands in for the plug-in host: there is no plug-in for any type.
#include "core/plugin/plugin_instance.h"
#include "core/plugin/plugin_queries.h"
#include "net/resource/resource_handle.h"

// Shares its signature with the function in plugin_host.cpp, as the others here do, so a program
// can link just one of the two.
bool TPluginHost_HasPluginFor(TFrame&, std::string_view) {
    return false;
}

Status TPluginHost_NewInstance(TFrame&, const TEmbedDescription&, TPluginInstance*& instance) {
    // Clears the caller's pointer as well, so that it holds no stale instance if the status is
    // ignored.
    instance = nullptr;
    return Status::NotFound;
}

void TPluginInstance_SetNotifyValue(TPluginInstance&, TBox&) {}

// Null is the answer for every kind of plug-in entry here, so no stream ever starts.
TDocResourceEntry* TDocument_NewPluginResource(TDocument&, TAtom*, std::string_view) {
    return nullptr;
}

TDocResourceEntry* TDocument_NewPluginStreamEntry(TDocument&, TAtom*, TResourceHandle* handle) {
    // The caller hands its handle over, and no entry will take it; without this release it would
    // leak.
    TResourceHandle_Release(handle);
    return nullptr;
}

TDocResourceEntry* TDocument_FindPluginStream(TDocument&, TAtom*, std::string_view) {
    return nullptr;
}

void TPluginStream_BindInstance(TDocResourceEntry&, TPluginInstance&) {}

void TPluginHost_HideFrameInstances(TDocument&) {}

void TPluginHost_HideObjectWindow(TPluginInstance&) {}

THostSubWindow* TPluginInstance_GetHostWindow(const TPluginInstance&) {
    return nullptr;
}

// An empty size, in keeping with the missing host window.
TSize TPluginInstance_GetSize(const TPluginInstance&) {
    return {};
}

void TPluginInstance_ResizeWindow(TPluginInstance&, int, int) {}

TPluginInfo TPluginRecord_GetInfo(const TPluginRecord&) {
    return {};
}

TPluginMimeTypeInfo TPluginMimeType_GetInfo(const TPluginMimeType&) {
    return {};
}

// Zero agrees with the null that TPluginHost_GetPluginAt gives for any index, so a loop over the
// plug-ins ends at once.
int TPluginHost_CountPlugins(const TBrowser&) {
    return 0;
}

const TPluginRecord* TPluginHost_GetPluginAt(const TBrowser&, size_t) {
    return nullptr;
}

const TPluginRecord* TPluginHost_FindPluginByName(const TBrowser&, std::string_view) {
    return nullptr;
}

// The same holds for the types: none counted, none found by index or name.
int TPluginHost_CountMimeTypes(const TBrowser&) {
    return 0;
}

const TPluginMimeType* TPluginHost_GetMimeTypeAt(const TBrowser&, size_t) {
    return nullptr;
}

const TPluginMimeType* TPluginHost_FindMimeType(const TBrowser&, std::string_view) {
    return nullptr;
}

int TPluginHost_CountMimeTypesOf(const TPluginRecord&) {
    return 0;
}

const TPluginMimeType* TPluginHost_GetMimeTypeOf(const TPluginRecord&, size_t) {
    return nullptr;
}

const TPluginMimeType* TPluginHost_FindMimeTypeOf(const TPluginRecord&, std::string_view) {
    return nullptr;
}

const TPluginRecord* TPluginHost_GetMimeTypePlugin(const TPluginMimeType&) {
    return nullptr;
}

void TPluginHost_ReloadPluginWindows(TBrowser&, bool) {}

// False tells the caller that no plug-in took the event.
bool TFrame_SendControlEvent(TBrowser&, TFrame*, TPluginInstance*, THostPluginEvent&) {
    return false;
}
