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

namespace {

const TPluginMethod* PublishedMethod(const TPluginInstance& instance, const TJsHostData* data) {
    const TPluginMethodTable* table = instance.plugin->methods;
    for (int32_t i = 0; table && i < table->count; ++i) {
        if (static_cast<const TJsHostData*>(&table->methods[i]) == data)
            return &table->methods[i];
    }
    return nullptr;
}

PluginAnswerKind KindOf(PluginResultType type) {
    switch (type) {
    case PluginResultType::Integer: return PluginAnswerKind::Integer;
    case PluginResultType::Text: return PluginAnswerKind::Text;
    case PluginResultType::None: break;
    }
    return PluginAnswerKind::None;
}

}  // namespace

bool TPluginObject_Publishes(const TPluginInstance& instance, const TJsHostData* data) {
    return PublishedMethod(instance, data);
}

PluginCallResult TPluginObject_CallMethod(TPluginInstance& instance, const TJsHostData* data,
                                          std::span<const char* const> args,
                                          TDomPluginAnswer& answer) {
    const TPluginMethod* method = PublishedMethod(instance, data);
    if (!method)
        return PluginCallResult::NotPublished;
    TPluginMethodResult result;
    NPError error = NPERR_NO_ERROR;
    {
        PluginCall call{instance};
        error = method->entry->function(call.npp(), method->entry,
                                        static_cast<int32_t>(args.size()), args.data(), &result);
    }
    answer = {.kind = KindOf(result.type), .integer = result.integer, .text = result.text};
    return error == NPERR_NO_ERROR ? PluginCallResult::Answered : PluginCallResult::Failed;
}
