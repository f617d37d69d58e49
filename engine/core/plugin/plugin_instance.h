// What EMBED, OBJECT and APPLET need of the plug-in host.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "base/geometry/rect.h"
#include "base/status.h"
#include "base/strings/atom.h"
#include "page/box_building/embed_description.h"

struct TBox;
struct TBrowser;
struct TDocResourceEntry;
struct TDocument;
struct TFrame;
struct THostPluginEvent;
struct THostSubWindow;
struct TPluginInstance;
struct TResourceHandle;

/// Whether an enabled plug-in takes content of this type.
bool TPluginHost_HasPluginFor(TFrame& frame, std::string_view mimeType);

/// Starts an instance, or parks it until its stream tells the type. The frame's document owns it.
/// Any failure but Status::OutOfMemory means that the element stays without an instance.
[[nodiscard]] Status TPluginHost_NewInstance(TFrame& frame, const TEmbedDescription& description,
                                             TPluginInstance*& instance);
/// Tells an instance the box that it is shown in.
void TPluginInstance_SetLayoutBox(TPluginInstance& instance, TBox& box);
/// Hides the windows of a document's instances. Painting shows them again where they now belong.
void TPluginHost_HideFrameInstances(TDocument& document);
void TPluginHost_HideObjectWindow(TPluginInstance& instance);
/// Null while the instance has no window.
THostSubWindow* TPluginInstance_GetHostWindow(const TPluginInstance& instance);
/// 0 by 0 for a hidden instance.
TSize TPluginInstance_GetSize(const TPluginInstance& instance);
void TPluginInstance_ResizeWindow(TPluginInstance& instance, int width, int height);

/// Starts loading `url` (an attribute value) as a plug-in stream. Null when the load cannot start.
TDocResourceEntry* TDocument_NewPluginResource(TDocument& document, TAtom* base,
                                               std::string_view url);
/// A stream for a resource that is open already; it takes over `handle`, also on failure.
TDocResourceEntry* TDocument_NewPluginStreamEntry(TDocument& document, TAtom* url,
                                                  TResourceHandle* handle);
/// The first stream of that URL that has no instance yet, or null.
TDocResourceEntry* TDocument_FindPluginStream(TDocument& document, TAtom* base,
                                              std::string_view url);
void TPluginStream_BindInstance(TDocResourceEntry& stream, TPluginInstance& instance);

/// Ends the document's streams and instances, and deletes their files.
void TDocument_DestroyPlugins(TDocument& document);

/// Hands an event of the instance's sub-window to its plug-in, and answers whether that took it.
bool TFrame_SendControlEvent(TBrowser& engine, TFrame* frame, TPluginInstance* instance,
                             THostPluginEvent& event);
