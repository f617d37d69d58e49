// The script methods that a plug-in publishes, kept with its record until it unloads.
#pragma once

#include <span>
#include <string_view>

#include "base/status.h"
#include "core/plugin/plugin_api.h"
#include "dom/plugin_calls.h"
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
/// Whether the instance still publishes the method that `data` names.
bool TPluginObject_Publishes(const TPluginInstance& instance, const TJsHostData* data);
/// Calls the method that `data` names, when the instance still publishes it. The data may be that
/// of a list that is gone: it is only compared, never read, until it is found in the list.
PluginCallResult TPluginObject_CallMethod(TPluginInstance& instance, const TJsHostData* data,
                                          std::span<const char* const> args,
                                          TDomPluginAnswer& answer);
