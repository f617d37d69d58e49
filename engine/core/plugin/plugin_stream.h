// The data of a plug-in, delivered as NPAPI streams that the document's tick drives.
#pragma once

#include <string_view>

#include "core/document/resources.h"
#include "core/plugin/plugin_api.h"

struct TPluginInstance;

enum class PluginStreamState : uint8_t {
    WaitingToOpen,
    Delivering,
    AllDelivered,
    FileHandedOver,
    ReadyToClose,
    Closed,
    ToBeReleased,
    Finished,
};

/// A document resource of kind PluginStream.
struct TPluginStream : TDocResourceEntry {
    PluginStreamState state = PluginStreamState::WaitingToOpen;
    uint16_t streamType = NP_NORMAL;
    TPluginInstance* instance = nullptr;
    NPStream* stream = nullptr;
    uint32_t delivered = 0;
    void* notifyData = nullptr;
    /// Why NPP_DestroyStream is told the stream ends.
    NPReason reason = NPRES_DONE;
    char* tempFile = nullptr;  ///< the host's name, given back with its Free slot
};

/// One step; answers when the stream wants the next.
Millis TPluginStream_Pump(TDocument& document, TPluginStream& stream);
/// Closes the stream, telling the plug-in that it was cut off when data was still coming.
void TPluginStream_Finish(TDocument& document, TPluginStream& stream);
void TPluginStream_FinishAll(TDocument& document);
/// The stream's plug-in instance is going; the stream forgets it.
void TPluginStream_ForgetInstance(TPluginInstance& instance);
void TDocument_DeletePluginTempFiles(TDocument& document);
/// Deletes the file and gives its name back to the host.
void TPluginStream_DeleteTempFile(const THostSubWindowFuncs* host, char* name);
/// Stops a stream at the plug-in's request.
NPError TPluginStream_DestroyByPlugin(NPStream* stream);
/// Spools the received body to a file of the host's; null when it cannot be written whole.
char* TPluginStream_WriteTempFile(const THostSubWindowFuncs& host, TResourceHandle& handle);
