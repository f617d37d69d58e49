#include "core/plugin/plugin_methods.h"

#include "base/memory.h"
#include "base/strings/atom.h"
#include "core/plugin/plugin_host.h"

Status TPluginObject_SetNodeList(TPluginHost& host, TPluginRecord& plugin,
                                 const TPluginMethodList& list) {
    TPluginObject_FreeNodeList(host, plugin);
    if (list.count <= 0 || !list.entries)
        return Status::Ok;
    auto* table = TMem_New<TPluginMethodTable>();
    auto* methods = static_cast<TPluginMethod*>(
        TMem_AllocClear(sizeof(TPluginMethod) * static_cast<size_t>(list.count)));
    if (!table || !methods) {
        TMem_Delete(table);
        TMem_Free(methods);
        return Status::OutOfMemory;
    }
    table->methods = methods;
    plugin.methods = table;
    for (int32_t i = 0; i < list.count; ++i) {
        const TPluginMethodEntry& entry = list.entries[i];
        if (!entry.name || !entry.function) {
            TPluginObject_FreeNodeList(host, plugin);
            return Status::BadArgument;
        }
        TAtom* name = TAtom_Intern(entry.name);
        if (!name) {
            TPluginObject_FreeNodeList(host, plugin);
            return Status::OutOfMemory;
        }
        methods[table->count].name = name;
        methods[table->count++].entry = &entry;
    }
    return Status::Ok;
}

void TPluginObject_FreeNodeList(TPluginHost&, TPluginRecord& plugin) {
    TPluginMethodTable* table = std::exchange(plugin.methods, nullptr);
    if (!table)
        return;
    for (int32_t i = 0; i < table->count; ++i)
        TAtom_Release(table->methods[i].name);
    TMem_Free(table->methods);
    TMem_Delete(table);
}

const TPluginMethod* TPluginObject_FindMethod(TPluginInstance& instance, const TAtom* name) {
    TPluginRecord& plugin = *instance.plugin;
    if (!plugin.methods && plugin.info.funcs.getvalue) {
        PluginCall call{instance};
        if (call.funcs().getvalue(call.npp(), kPluginExtVariable, nullptr) != NPERR_NO_ERROR) {
            // A plug-in that has nothing to publish is no error to the script.
            return nullptr;
        }
    }
    if (!plugin.methods)
        return nullptr;
    for (int32_t i = 0; i < plugin.methods->count; ++i) {
        if (plugin.methods->methods[i].name == name)
            return &plugin.methods->methods[i];
    }
    return nullptr;
}
