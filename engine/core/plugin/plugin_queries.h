// What scripts may ask about the registered plug-ins, in the order of their registration.
//
// The records live as long as the engine. A query answers null for what does not exist.
#pragma once

#include <cstddef>
#include <string_view>

#include "dom/plugin_calls.h"

struct TBrowser;
struct TPluginMimeEntry;
struct TPluginRecord;

TPluginInfo TPluginRecord_GetInfo(const TPluginRecord& plugin);
TPluginMimeTypeInfo TPluginMimeType_GetInfo(const TPluginMimeEntry& type);

int TPluginHost_CountPlugins(const TBrowser& engine);
const TPluginRecord* TPluginHost_GetPluginAt(const TBrowser& engine, size_t index);
const TPluginRecord* TPluginHost_FindPluginByName(const TBrowser& engine, std::string_view name);

// The types of all plug-ins.
int TPluginHost_CountMimeTypes(const TBrowser& engine);
const TPluginMimeEntry* TPluginHost_GetMimeTypeAt(const TBrowser& engine, size_t index);
const TPluginMimeEntry* TPluginHost_FindMimeType(const TBrowser& engine, std::string_view type);

// The types of one.
int TPluginHost_CountMimeTypesOf(const TPluginRecord& plugin);
const TPluginMimeEntry* TPluginHost_GetMimeTypeOf(const TPluginRecord& plugin, size_t index);
const TPluginMimeEntry* TPluginHost_FindMimeTypeOf(const TPluginRecord& plugin,
                                                   std::string_view type);

/// The plug-in that handles the type; null while the type is disabled.
const TPluginRecord* TPluginHost_GetMimeTypePlugin(const TPluginMimeEntry& type);

/// Reloads every window that shows a plug-in.
void TPluginHost_ReloadPluginWindows(TBrowser& engine, bool full);
