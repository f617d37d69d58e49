/*
 * Answers questions about the registered plug-ins and their MIME types by walking the plug-in
 * host's list on each call, with no index of its own. Plug-ins are numbered by their place in that
 * list, and types by counting through one plug-in's types after another's. The counts and the
 * indexed getters share this order, so an index below the count finds an entry and a larger one
 * gives null. One function acts instead of answering: it reloads the windows that show plug-in
 * instances.
 */
#include "core/plugin/plugin_queries.h"

#include "core/browser.h"
#include "core/host/entry_points.h"
#include "core/plugin/plugin_host.h"

namespace {

// The cast is there because the host is fetched through a non-const engine. The result is const
// again, so a query cannot change the host through it.
const TPluginHost& HostOf(const TBrowser& engine) {
    return TBrowser_GetPluginHost(const_cast<TBrowser&>(engine));
}

// A null handle gives an empty view, so a plug-in without a name can still be compared and
// reported.
std::string_view TextOf(TStrHandle text) {
    return text ? TStrHandle_View(text) : std::string_view{};
}

/// The n-th type over all plug-ins, or the first that `match` takes.
template <typename Match>
const TPluginMimeEntry* FindType(const TBrowser& engine, Match match) {
    for (const TPluginRecord* plugin : HostOf(engine).plugins) {
        for (const TPluginMimeEntry* type : plugin->types) {
            if (match(*type))
                return type;
        }
    }
    return nullptr;
}

}  // namespace

TPluginInfo TPluginRecord_GetInfo(const TPluginRecord& plugin) {
    const TPluginRegistration& info = plugin.info;
    std::string_view path = info.path ? TAtom_View(info.path) : std::string_view{};
    // Either separator counts and the last one wins: C:\plugins/a.dll gives a.dll, and a path
    // without a separator is given whole.
    const size_t slash = path.find_last_of("\\/");
    return {TextOf(info.name), TextOf(info.description),
            slash == std::string_view::npos ? path : path.substr(slash + 1)};
}

TPluginMimeTypeInfo TPluginMimeType_GetInfo(const TPluginMimeEntry& type) {
    return {TAtom_View(type.type), TAtom_View(type.suffixes), TStrHandle_View(type.description)};
}

int TPluginHost_CountPlugins(const TBrowser& engine) {
    return static_cast<int>(HostOf(engine).plugins.size());
}

const TPluginRecord* TPluginHost_GetPluginAt(const TBrowser& engine, size_t index) {
    const auto& plugins = HostOf(engine).plugins;
    return index < plugins.size() ? plugins[index] : nullptr;
}

const TPluginRecord* TPluginHost_FindPluginByName(const TBrowser& engine, std::string_view name) {
    for (const TPluginRecord* plugin : HostOf(engine).plugins) {
        if (TextOf(plugin->info.name) == name)
            return plugin;
    }
    return nullptr;
}

int TPluginHost_CountMimeTypes(const TBrowser& engine) {
    int count = 0;
    for (const TPluginRecord* plugin : HostOf(engine).plugins)
        count += static_cast<int>(plugin->types.size());
    return count;
}

const TPluginMimeEntry* TPluginHost_GetMimeTypeAt(const TBrowser& engine, size_t index) {
    // The lambda counts down this call's own copy of the index. With plug-ins of 2 and 3 types,
    // index 3 passes three types and stops at the second type of the second plug-in.
    return FindType(engine, [&index](const TPluginMimeEntry&) { return index-- == 0; });
}

const TPluginMimeEntry* TPluginHost_FindMimeType(const TBrowser& engine, std::string_view name) {
    return FindType(engine,
                    [name](const TPluginMimeEntry& type) { return TAtom_View(type.type) == name; });
}

int TPluginHost_CountMimeTypesOf(const TPluginRecord& plugin) {
    return static_cast<int>(plugin.types.size());
}

const TPluginMimeEntry* TPluginHost_GetMimeTypeOf(const TPluginRecord& plugin, size_t index) {
    return index < plugin.types.size() ? plugin.types[index] : nullptr;
}

const TPluginMimeEntry* TPluginHost_FindMimeTypeOf(const TPluginRecord& plugin,
                                                   std::string_view name) {
    for (const TPluginMimeEntry* type : plugin.types) {
        if (TAtom_View(type->type) == name)
            return type;
    }
    return nullptr;
}

const TPluginRecord* TPluginHost_GetMimeTypePlugin(const TPluginMimeEntry& type) {
    // The counts, getters and finders here do not look at this flag, so a disabled type keeps its
    // index and is still found by name.
    return type.disabled ? nullptr : type.plugin;
}

void TPluginHost_ReloadPluginWindows(TBrowser& engine, bool reload) {
    if (!reload)
        return;
    for (TWindow* window = engine.browserWindows.windows; window;
         window = TWindowClass_Next(*window)) {
        // The instance lists are walked to their end before the reload, so the reload cannot
        // change a list that is being iterated.
        bool shows = false;
        for (const TPluginRecord* plugin : TBrowser_GetPluginHost(engine).plugins) {
            for (const TPluginInstance* instance : plugin->instances)
                shows = shows || (instance->frame && instance->frame->window == window);
        }
        if (shows)
            TWindow_Reload(engine, window, false);
    }
}
