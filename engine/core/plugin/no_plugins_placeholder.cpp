// Stands in for the plug-in host: there is no plug-in for any type.
#include "core/plugin/plugin_instance.h"
#include "net/resource/resource_handle.h"

bool TPluginHost_HasPluginFor(TFrame&, std::string_view) {
    return false;
}

Status TPluginHost_NewInstance(TFrame&, const TEmbedDescription&, TPluginInstance*& instance) {
    instance = nullptr;
    return Status::NotFound;
}

void TPluginInstance_SetNotifyValue(TPluginInstance&, TBox&) {}

TDocResourceEntry* TDocument_NewPluginResource(TDocument&, TAtom*, std::string_view) {
    return nullptr;
}

TDocResourceEntry* TDocument_NewPluginStreamEntry(TDocument&, TAtom*, TResourceHandle* handle) {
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

TSize TPluginInstance_GetSize(const TPluginInstance&) {
    return {};
}

void TPluginInstance_ResizeWindow(TPluginInstance&, int, int) {}
