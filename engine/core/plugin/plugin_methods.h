// The script methods that a plug-in publishes, kept with its record until it unloads.
#pragma once

#include <string_view>

#include "base/status.h"
#include "core/plugin/plugin_api.h"
#include "script/heap/object.h"

struct TAtom;
struct TPluginHost;
struct TPluginInstance;
struct TPluginRecord;

/// Script functions made for a method are told apart by this record.
struct TPluginMethod : TJsHostData {
    TAtom* name = nullptr;
    const TPluginMethodEntry* entry = nullptr;
};

struct TPluginMethodTable {
    int32_t count = 0;
    TPluginMethod* methods = nullptr;
};

/// Replaces the plug-in's methods, releasing the previous ones first. On failure it keeps none.
[[nodiscard]] Status TPluginObject_SetNodeList(TPluginHost& host, TPluginRecord& plugin,
                                               const TPluginMethodList& list);
void TPluginObject_FreeNodeList(TPluginHost& host, TPluginRecord& plugin);
/// Asks the plug-in to publish its methods when it has not yet; null when it has none of that name,
/// also when it refuses to publish any.
const TPluginMethod* TPluginObject_FindMethod(TPluginInstance& instance, const TAtom* name);
