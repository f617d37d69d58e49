// What a document loads beside itself: images, style sheets, scripts and the data of objects.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/containers/node_pool.h"
#include "base/status.h"
#include "net/resource/doc_resource.h"
#include "net/resource/resource_handle.h"

struct TDocument;
struct TLoadState;

/// `for (TDocResourceEntry* entry : TDocument_Resources(document))`
TChildRange<TDocResourceEntry> TDocument_Resources(TDocument& document);
TDocResourceEntry* TDocument_FindResource(TDocument& document, DocResourceKind kind, TUrl url);
/// Appends an entry of the kind's own type, without URL or load; null when out of memory.
TDocResourceEntry* TDocument_NewResource(TDocument& document, DocResourceKind kind);

/// Starts a load, unless the document has one of that kind and URL; plug-in streams are never
/// shared. With images off, an image gets an entry without a load.
TDocResourceResult TDocument_LoadResource(TDocument& document, DocResourceKind kind, TUrl url,
                                          ResourceFlags flags = {});
/// The same for an attribute value.
TDocResourceResult TDocument_LoadResourceUrl(TDocument& document, DocResourceKind kind,
                                             std::string_view text, TUrl base,
                                             ResourceFlags flags = {});
TDocResourceResult TDocument_LoadScript(TDocument& document, TUrl url);
TDocResourceResult TDocument_LoadObjectData(TDocument& document, TUrl base, std::string_view text);

/// Loads the entry's URL again. On failure the entry may be left without a load.
Status TDocument_ReloadResource(TDocument& document, TDocResourceEntry& entry, ResourceFlags flags);
/// Tells the window that the entry's load has ended, once.
void TDocument_CountResource(TDocument& document, TDocResourceEntry& entry);
/// Ends the entry's load and releases its URL; the node stays.
void TDocument_FreeResource(TDocument& document, TDocResourceEntry& entry);
/// Stops the loads; the entries stay, with what has arrived.
void TDocument_StopResources(TDocument& document);
/// Frees the decoded images and, without `keepLoads`, every entry.
void TDocument_EndResources(TDocument& document, bool keepLoads);

void TDocument_GetLoadState(TDocument& document, TLoadState& state);

/// The text of a finished style sheet or script in the charset that it is stored in; null when out
/// of memory.
TStrHandle TDocument_ReadResourceText(TDocument& document, TResourceHandle& handle,
                                      Charset& charset);
