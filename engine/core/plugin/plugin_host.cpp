/*
 * Keeps the registered plug-ins and the instances that pages make of them. Registration splits a
 * plug-in's '|'-separated lists into type entries and binds the types that the engine knows to the
 * wrapper page's loader. A new instance is matched by MIME type or suffix, put in its plug-in's
 * list and started, or left in the parking record when nothing matches. That list also drives
 * loading: the first instance runs the load hook, and destroying the last runs the unload hook.
 * Calls into a plug-in go through a PluginCall; they may end instances, so walks that make them
 * recheck the list.
 */
#include "core/plugin/plugin_host.h"

#include <algorithm>
#include <climits>
#include <string>

#include "base/port/system.h"
#include "base/strings/str.h"
#include "core/browser.h"
#include "core/loading/download_table.h"
#include "core/plugin/plugin_methods.h"
#include "core/plugin/plugin_stream.h"
#include "layout/canvas/sub_window_funcs.h"
#include "markup/frame_markup.h"

namespace {

/// NPAPI counts arguments in 16 bits.
constexpr size_t kMaxArguments = INT16_MAX;

std::string_view TextOf(TStrHandle text) {
    return text ? TStrHandle_View(text) : std::string_view{};
}

/// Cuts the next '|'-separated item off the front of `list`; false when it had none.
bool NextItem(std::string_view& list, bool& more, std::string_view& item) {
    // Without a bar, find gives npos and substr takes the whole rest, so the last item needs no
    // case of its own: "a|b" gives "a" with `more` set, then "b" with it clear. An empty list
    // gives one empty item.
    const size_t bar = list.find('|');
    item = TStr_TrimSpace(list.substr(0, bar));
    more = bar != std::string_view::npos;
    list = more ? list.substr(bar + 1) : std::string_view{};
    return true;
}

void FreeMimeType(TPluginMimeEntry* type) {
    // The engine's MIME table keeps the texts of a type that it learnt from a plug-in.
    if (!type->tableExtensions)
        TAtom_Release(type->type);
    TAtom_Release(type->suffixes);
    TMem_Delete(type);
}

// Clears the fields too, so that the record keeps no pointer to a text it has given up.
void FreeTexts(TPluginRegistration& info) {
    for (TStrHandle text :
         {info.name, info.description, info.mimeTypes, info.suffixes, info.typeDescriptions})
        TMem_DisposeHandle(text);
    TAtom_Release(info.path);
    info.name = info.description = info.mimeTypes = info.suffixes = info.typeDescriptions = nullptr;
    info.path = nullptr;
}

/// The MIME table lists suffixes between blanks.
TAtom* TableExtensionsOf(std::string_view group) {
    // Works on a copy, because the view belongs to the entry's own suffix atom: "jpg,jpeg" there
    // stays as it is and becomes "jpg jpeg" here.
    std::string list{group};
    std::replace(list.begin(), list.end(), ',', ' ');
    return TAtom_Intern(list);
}

/// A type that the engine did not know is added to its table, so that content of that type finds
/// its plug-in by name or by suffix; either way the engine shows it as a page around the plug-in.
MimeType BindType(TPluginHost& host, TPluginMimeEntry& entry) {
    TBrowser& engine = *host.engine;
    const std::string_view name = TAtom_View(entry.type);
    MimeType id = TMimeTypes_Lookup(engine.mimeTypes, name, MimeLookup::ByName);
    if (!MimeType_IsKnown(id) && !name.empty()) {
        // Once set, this also marks the entry as one whose texts the engine's table holds;
        // FreeMimeType checks it before releasing the type's name.
        entry.tableExtensions = TableExtensionsOf(TAtom_View(entry.suffixes));
        if (entry.tableExtensions)
            id = TMimeTypes_Register(engine.mimeTypes, name, TAtom_View(entry.tableExtensions),
                                     MimeType::Unknown, {});
    }
    return id;
}

// Null when memory, the wrapper's loader or the binding cannot be had. A type that is still
// unknown after BindType gets an entry all the same, only without a load handler.
TPluginMimeEntry* TPluginHost_NewMimeEntry(TPluginHost& host, TPluginRecord& plugin,
                                           std::string_view type, std::string_view suffixes,
                                           std::string_view description) {
    auto* entry = TMem_New<TPluginMimeEntry>();
    if (!entry)
        return nullptr;
    entry->plugin = &plugin;
    entry->type = TAtom_Intern(type);
    entry->suffixes = TAtom_Intern(suffixes);
    entry->description.reset(TStrHandle_FromBytes(description));
    if (!entry->type || !entry->suffixes || !entry->description) {
        FreeMimeType(entry);
        return nullptr;
    }
    TLoadHandlerRegistry& handlers = host.engine->loadHandlers;
    const MimeType id = BindType(host, *entry);
    if (MimeType_IsKnown(id)) {
        // The handler that served the type before goes into savedHandler, from where
        // TPluginHost_EnableMimeType puts it back when the type is disabled.
        TLoadHandler* loader = TLoadHandlerRegistry_GetLoaderHandler(handlers, kWrapperDocKind);
        if (!loader ||
            !TLoadHandlerRegistry_SetHandler(handlers, id, loader, &entry->savedHandler)) {
            FreeMimeType(entry);
            return nullptr;
        }
    }
    return entry;
}

bool AddMimeTypes(TPluginHost& host, TPluginRecord& plugin) {
    std::string_view types = TextOf(plugin.info.mimeTypes);
    std::string_view suffixes = TextOf(plugin.info.suffixes);
    std::string_view descriptions = TextOf(plugin.info.typeDescriptions);
    // The lists advance in step and the shortest ends the loop: types "a|b|c" with suffixes "x|y"
    // and three descriptions make two entries, and "c" is dropped. The test comes after the body,
    // so empty lists still make one entry, with an empty name.
    for (bool more = true; more;) {
        std::string_view type, group, description;
        bool moreTypes = false, moreSuffixes = false, moreDescriptions = false;
        NextItem(types, moreTypes, type);
        NextItem(suffixes, moreSuffixes, group);
        NextItem(descriptions, moreDescriptions, description);
        TPluginMimeEntry* entry = TPluginHost_NewMimeEntry(host, plugin, type, group, description);
        // An entry that did not get into the list is freed here; those already pushed are left for
        // the caller to free.
        if (!entry || !plugin.types.push(entry)) {
            if (entry)
                FreeMimeType(entry);
            return false;
        }
        more = moreTypes && moreSuffixes && moreDescriptions;
    }
    return true;
}

// The plug-in's instances must be gone before this, for they point to the record and are not
// looked at here.
void FreeRecord(TPluginHost& host, TPluginRecord* plugin) {
    for (TPluginMimeEntry* type : plugin->types)
        FreeMimeType(type);
    TPluginObject_FreeNodeList(host, *plugin);
    FreeTexts(plugin->info);
    TMem_Delete(plugin);
}

// Only the loaded state ends: the record and its types stay registered, so a later instance can
// load the plug-in again.
void Unload(TPluginHost& host, TPluginRecord& plugin) {
    if (plugin.info.unload)
        plugin.info.unload(host, plugin, plugin.info);
    TPluginObject_FreeNodeList(host, plugin);
}

// "movie.swf" gives "swf"; a name without a dot, or ending in one, gives an empty text.
std::string_view ExtensionOf(std::string_view fileName) {
    const size_t dot = fileName.rfind('.');
    return dot == std::string_view::npos ? std::string_view{} : fileName.substr(dot + 1);
}

// Packs all names and values into one buffer of the instance and points the two arrays into it, so
// the plug-in gets writable C strings that do not depend on the element's own text.
bool CopyArguments(TPluginInstance& instance, std::span<const TPluginArgument> arguments) {
    // Arguments past 32767 are dropped, which keeps the count positive when
    // TPluginHost_StartInstance casts it to int16_t.
    arguments = arguments.first(std::min(arguments.size(), kMaxArguments));
    size_t length = 0;
    // The 2 is for the two terminators: "src" and "a.swf" take 3 + 5 + 2 = 10 bytes.
    for (const TPluginArgument& argument : arguments)
        length += argument.name.size() + argument.value.size() + 2;
    if (!instance.argumentText.resize(length) || !instance.argumentNames.resize(arguments.size()) ||
        !instance.argumentValues.resize(arguments.size()))
        return false;
    // The buffer has its final size before any pointer into it is taken; growing it afterwards
    // could move the text and leave the arrays dangling.
    char* text = instance.argumentText.data();
    const auto copy = [&text](std::string_view from) {
        char* start = text;
        text = std::copy(from.begin(), from.end(), text);
        *text++ = '\0';
        return start;
    };
    for (size_t i = 0; i < arguments.size(); ++i) {
        instance.argumentNames[i] = copy(arguments[i].name);
        instance.argumentValues[i] = copy(arguments[i].value);
    }
    return true;
}

// Null for an instance without a frame, so callers test the table, and then the entry they want,
// before a call.
const THostSubWindowFuncs* SubWindowsOf(const TPluginInstance& instance) {
    return instance.frame ? instance.frame->window->subWindows : nullptr;
}

// Having no window is no failure: a hidden instance, or one whose host offers no sub-windows,
// stays started and is simply never given one here.
void CreateWindow(TPluginInstance& instance) {
    const THostSubWindowFuncs* host = SubWindowsOf(instance);
    if (instance.hidden || !host || !host->CreateSubWindow)
        return;
    const TPluginRegistration& info = instance.plugin->info;
    THostSubWindowRequest request{.plainWindow = info.path != nullptr && !info.builtin};
    THostSubWindow* window =
        host->CreateSubWindow(instance.frame->hostPage, instance.width, instance.height,
                              instance.frame, &instance, request);
    // Tells the plug-in about the window through NPP_SetWindow, in the size that was asked of the
    // host.
    if (window)
        TPluginInstance_SetWindow(instance, window, request.nativeWindow,
                                  {0, 0, instance.width, instance.height});
}

/// An instance with its own copy of the element's arguments, in no plug-in's list yet.
TPluginInstance* TPluginHost_AllocInstance(TPluginHost& host, TFrame& frame,
                                           const TEmbedDescription& description) {
    auto* instance = TMem_New<TPluginInstance>();
    if (!instance)
        return nullptr;
    instance->host = &host;
    instance->frame = &frame;
    // TPluginInstance_FromNpp goes back from the plug-in's NPP to the instance through this
    // pointer.
    instance->npp.ndata = instance;
    instance->hidden = description.hidden;
    instance->width = description.width;
    instance->height = description.height;
    if (!CopyArguments(*instance, description.arguments)) {
        TMem_Delete(instance);
        return nullptr;
    }
    return instance;
}

// The list is chosen by instance.plugin, which must therefore still name the old owner. An
// instance that is in no list is left alone.
void Detach(TPluginInstance& instance) {
    TVector<TPluginInstance*>& list = instance.plugin->instances;
    const auto found = std::find(list.begin(), list.end(), &instance);
    if (found != list.end())
        list.erase(static_cast<size_t>(found - list.begin()));
}

}  // namespace

bool TPluginHost_Init(TPluginHost& host, TBrowser& engine) {
    host.engine = &engine;
    return true;
}

void TPluginHost_Finalize(TPluginHost& host) {
    for (TPluginRecord* plugin : host.plugins) {
        // Each call shortens the list, and the last one unloads the plug-in before its record is
        // freed below.
        while (!plugin->instances.empty())
            TPluginHost_DestroyInstance(host, *plugin->instances.back());
        FreeRecord(host, plugin);
    }
    host.plugins.reset();
    // Parked instances belong to no plug-in, so they are freed without an NPP_Destroy.
    while (!host.parking.instances.empty())
        TPluginHost_FreeInstance(host, *host.parking.instances.back());
    host.parking.instances.reset();
    host.userAgent.reset();
}

bool TPluginHost_SetUserAgent(TPluginHost& host, std::string_view text) {
    // The copy is made first, so that running out of memory leaves the former text in place.
    ScopedStr copy{TStrHandle_FromBytes(text)};
    if (!copy)
        return false;
    host.userAgent = std::move(copy);
    return true;
}

// On success the record takes over the texts of `info`, which FreeRecord frees in the end; on
// failure they are not freed here and stay the caller's. Nothing is loaded yet: that waits for the
// first instance.
TPluginRecord* TPluginHost_Register(TPluginHost& host, const TPluginRegistration& info) {
    auto* plugin = TMem_New<TPluginRecord>();
    if (!plugin)
        return nullptr;
    plugin->info = info;
    plugin->info.size = sizeof(TPluginRegistration);
    if (!AddMimeTypes(host, *plugin) || !host.plugins.push(plugin)) {
        for (TPluginMimeEntry* type : plugin->types)
            FreeMimeType(type);
        TMem_Delete(plugin);
        return nullptr;
    }
    return plugin;
}

TPluginRecord* TPluginHost_FindPlugin(TPluginHost& host, std::string_view mimeType,
                                      std::string_view fileName) {
    // The first entry with this name decides. If it is disabled the answer is null at once,
    // without a look at the suffix, so a disabled type cannot come back through its file name.
    if (!mimeType.empty()) {
        for (TPluginRecord* plugin : host.plugins) {
            for (const TPluginMimeEntry* type : plugin->types) {
                if (TAtom_EqualsBytes(type->type, mimeType))
                    return type->disabled ? nullptr : plugin;
            }
        }
    }
    if (fileName.empty())
        return nullptr;
    // Reached when no type was given or no plug-in lists it. Here a disabled entry is merely
    // passed over, and a later one may still match.
    for (TPluginRecord* plugin : host.plugins) {
        for (const TPluginMimeEntry* type : plugin->types) {
            if (!type->disabled && TFileName_ExtensionInList(fileName, TAtom_View(type->suffixes)))
                return plugin;
        }
    }
    return nullptr;
}

void TPluginHost_GetApiVersions(uint16_t& pluginMajor, uint16_t& pluginMinor,
                                uint16_t& browserMajor, uint16_t& browserMinor) {
    pluginMajor = kPluginApiMajor;
    pluginMinor = kPluginApiMinor;
    browserMajor = 0;
    browserMinor = kNetscapeFuncsVersion;
}

// The parking record is not in host.plugins, so searches and timers pass its instances by.
bool TPluginInstance_IsParked(const TPluginInstance& instance) {
    return instance.plugin == &instance.host->parking;
}

// The instance must already be in its plug-in's list. After false the caller still has to free it;
// no window has been made by then.
bool TPluginHost_StartInstance(TPluginHost& host, TPluginInstance& instance) {
    TPluginRecord& plugin = *instance.plugin;
    // The count includes this instance, so 1 means that it is alone and the plug-in must be
    // loaded. The load hook is handed plugin.info, so it has to run before funcs.newp is looked at
    // below.
    const bool first = plugin.instances.size() == 1;
    if (first && plugin.info.load && !plugin.info.load(host, plugin, plugin.info))
        return false;
    // A plug-in that cannot make an instance has none.
    NPError error = NPERR_INVALID_FUNCTABLE_ERROR;
    if (plugin.info.funcs.newp) {
        const bool fullPage =
            instance.frame && instance.frame->document.flags.has(DocumentFlag::ShowsOwnResource);
        NPMIMEType type =
            const_cast<char*>(plugin.types.empty() ? "" : TAtom_View(plugin.types[0]->type).data());
        PluginCall call{instance};
        error = call.funcs().newp(type, call.npp(), fullPage ? NP_FULL : NP_EMBED,
                                  static_cast<int16_t>(instance.argumentNames.size()),
                                  instance.argumentNames.data(), instance.argumentValues.data(),
                                  nullptr);
    }
    if (error != NPERR_NO_ERROR) {
        // Only the instance that caused the load undoes it; with others in the list the plug-in is
        // still in use.
        if (first)
            Unload(host, plugin);
        return false;
    }
    // Comes after NPP_New has succeeded, because a new window leads straight to NPP_SetWindow,
    // which needs an instance that the plug-in has accepted.
    CreateWindow(instance);
    return true;
}

// Ok does not mean that a plug-in runs: when none matches, the instance is kept in the parking
// record, unstarted. `result` stays null on every failure.
Status TPluginHost_NewInstance(TFrame& frame, const TEmbedDescription& description,
                               TPluginInstance*& result) {
    result = nullptr;
    TPluginHost& host = TBrowser_GetPluginHost(TFrame_GetEngine(frame));
    TPluginInstance* instance = TPluginHost_AllocInstance(host, frame, description);
    if (!instance)
        return Status::OutOfMemory;
    // A source without an extension is withheld, so that only the MIME type can match.
    TPluginRecord* plugin = TPluginHost_FindPlugin(
        host, description.mimeType,
        ExtensionOf(description.source).empty() ? std::string_view{} : description.source);
    instance->plugin = plugin ? plugin : &host.parking;
    // The instance is listed before it is started, since TPluginHost_StartInstance recognises the
    // first one by the length of the list.
    if (!instance->plugin->instances.push(instance)) {
        TMem_Delete(instance);
        return Status::OutOfMemory;
    }
    if (plugin && !TPluginHost_StartInstance(host, *instance)) {
        // Freed rather than destroyed: the plug-in did not accept the instance and must get no
        // NPP_Destroy for it, and a load made for its sake has been dealt with in
        // TPluginHost_StartInstance.
        TPluginHost_FreeInstance(host, *instance);
        return Status::Failed;
    }
    result = instance;
    return Status::Ok;
}

bool TPluginHost_MoveInstance(TPluginHost&, TPluginInstance& instance, TPluginRecord& plugin) {
    // The new list takes the instance before the old one lets go, so a failed push changes
    // nothing. Detach must then run while instance.plugin still names the old record.
    if (!plugin.instances.push(&instance))
        return false;
    Detach(instance);
    instance.plugin = &plugin;
    return true;
}

// Frees the record alone and tells neither the plug-in nor the host's window table;
// TPluginHost_DestroyInstance does that first. The streams must forget the instance before its
// memory goes.
void TPluginHost_FreeInstance(TPluginHost&, TPluginInstance& instance) {
    TPluginStream_ForgetInstance(instance);
    Detach(instance);
    TMem_Delete(&instance);
}

// The order matters: the plug-in ends its side while its window still exists, then the window
// goes, then the instance, and the plug-in is unloaded only when nothing of it is left.
void TPluginHost_DestroyInstance(TPluginHost& host, TPluginInstance& instance) {
    TPluginRecord& plugin = *instance.plugin;
    NPSavedData* saved = nullptr;
    if (plugin.info.funcs.destroy) {
        PluginCall call{instance};
        call.funcs().destroy(call.npp(), &saved);
    }
    if (instance.window) {
        if (const THostSubWindowFuncs* windows = SubWindowsOf(instance);
            windows && windows->DestroySubWindow)
            windows->DestroySubWindow(instance.window);
    }
    TPluginHost_FreeInstance(host, instance);
    // State that the plug-in saved is not kept for a later instance. Both blocks go to TMem_Free,
    // so they must come from the matching allocator.
    if (saved) {
        TMem_Free(saved->buf);
        TMem_Free(saved);
    }
    // The list no longer holds this instance, so empty means that it was the last. The parking
    // record has nothing to unload.
    if (plugin.instances.empty() && &plugin != &host.parking)
        Unload(host, plugin);
}

void TPluginInstance_SetWindow(TPluginInstance& instance, THostSubWindow* window, void* native,
                               const TRect& rect) {
    instance.window = window;
    // The origin is 0, 0 whatever `rect` says; only its size is used. A negative size becomes 0,
    // where the bare cast would turn -1 into 4294967295.
    instance.npWindow = {.window = native,
                         .x = 0,
                         .y = 0,
                         .width = static_cast<uint32_t>(std::max(rect.width, 0)),
                         .height = static_cast<uint32_t>(std::max(rect.height, 0))};
    if (instance.plugin->info.funcs.setwindow) {
        PluginCall call{instance};
        call.funcs().setwindow(call.npp(), &instance.npWindow);
    }
}

// Calls the timers that are due and answers how long the engine may wait before the next call:
// kTickIdle when no timer runs, otherwise the shortest time left.
Millis TPluginHost_RunTimers(TPluginHost& host) {
    Millis wait = kTickIdle;
    const Tick now = TPlat_GetTickCount();
    for (TPluginRecord* plugin : host.plugins) {
        // A callback may end instances; walk a copy of the list's length and recheck.
        for (size_t i = 0; i < plugin->instances.size(); ++i) {
            TPluginInstance& instance = *plugin->instances[i];
            if (!instance.timer)
                continue;
            if (TTick_Between(instance.timerStart, now) >= instance.timerPeriod) {
                // Counts anew from now, so missed periods are not made up: with a period of 50 ms
                // and 170 ms gone by, the callback runs once. It is set before the call, so that a
                // StartTimer within the callback is not overwritten.
                instance.timerStart = now;
                PluginCall call{instance};
                instance.timer(call.npp());
            }
            // The time left is taken from a fresh clock, since callbacks take time themselves: a
            // period of 100 ms with 40 ms gone leaves 60.
            if (i < plugin->instances.size() && plugin->instances[i] == &instance)
                wait = std::min(wait, instance.timerPeriod -
                                          TTick_Between(instance.timerStart, TPlat_GetTickCount()));
        }
    }
    // Slow callbacks can push the time left below zero; the caller gets kTickNow at the least.
    return std::max(wait, kTickNow);
}

void TPluginHost_EnterInstance(TPluginInstance& instance, NPStream* stream, TAtom* url) {
    // Set again before each call, as the plug-in can write to its NPP and the way back to the
    // instance depends on this field.
    instance.npp.ndata = &instance;
    if (stream)
        stream->url = url ? TAtom_View(url).data() : "";
}

// The address is lent for the length of the call only; afterwards the stream must not point to an
// atom's text that may be released.
void TPluginHost_LeaveInstance(NPStream* stream) {
    if (stream)
        stream->url = nullptr;
}

// Brackets one call into the plug-in: the constructor prepares the NPP and the stream's address,
// and the destructor takes the address back on every way out of the scope.
PluginCall::PluginCall(TPluginInstance& instance, NPStream* stream, TAtom* url)
    : instance_{instance}, stream_{stream} {
    TPluginHost_EnterInstance(instance, stream, url);
}

// Touches the stream alone, never the instance, which the call may have ended.
PluginCall::~PluginCall() {
    TPluginHost_LeaveInstance(stream_);
}

TPluginInstance* TPluginInstance_FromNpp(NPP npp) {
    if (!npp)
        return nullptr;
    // The NPP is the instance's first member, so the host finds its record without a lookup.
    auto* instance = static_cast<TPluginInstance*>(npp->ndata);
    // An NPP that the plug-in copied elsewhere still carries ndata, but its address differs from
    // the instance's own, so it is refused.
    return instance && &instance->npp == npp ? instance : nullptr;
}

// Changes only the flags that the searches read; the load handlers stay bound, unlike in
// TPluginHost_EnableMimeType.
void TPluginHost_SetAllDisabled(TPluginHost& host, bool disabled) {
    for (TPluginRecord* plugin : host.plugins) {
        for (TPluginMimeEntry* type : plugin->types)
            type->disabled = disabled;
    }
}

// What the page's layout and painting need.

bool TPluginHost_HasPluginFor(TFrame& frame, std::string_view mimeType) {
    // Asks by type alone, with no file name, so a suffix cannot make the answer true. A disabled
    // type counts as having no plug-in.
    return !mimeType.empty() &&
           TPluginHost_FindPlugin(TBrowser_GetPluginHost(TFrame_GetEngine(frame)), mimeType, {});
}

void TPluginInstance_SetLayoutBox(TPluginInstance& instance, TBox& box) {
    instance.box = &box;
}

THostSubWindow* TPluginInstance_GetHostWindow(const TPluginInstance& instance) {
    return instance.window;
}

TSize TPluginInstance_GetSize(const TPluginInstance& instance) {
    // A hidden instance takes no room in the layout, whatever size its element asked for.
    return instance.hidden ? TSize{} : TSize{instance.width, instance.height};
}

void TPluginInstance_ResizeWindow(TPluginInstance& instance, int width, int height) {
    // The size is kept even when there is no window to resize, because CreateWindow reads it if
    // the instance is started later.
    instance.width = width;
    instance.height = height;
    const THostSubWindowFuncs* host = SubWindowsOf(instance);
    if (TPluginInstance_IsParked(instance) || !instance.window || !host)
        return;
    // The host's window changes first, so that it already has the new size when the plug-in hears
    // of it.
    if (host->ResizeSubWindow)
        host->ResizeSubWindow(instance.frame->hostPage, instance.window, width, height);
    instance.npWindow.width = static_cast<uint32_t>(std::max(width, 0));
    instance.npWindow.height = static_cast<uint32_t>(std::max(height, 0));
    if (instance.plugin->info.funcs.setwindow) {
        PluginCall call{instance};
        call.funcs().setwindow(call.npp(), &instance.npWindow);
    }
}

void TPluginHost_HideObjectWindow(TPluginInstance& instance) {
    const THostSubWindowFuncs* host = SubWindowsOf(instance);
    if (instance.window && host && host->ShowSubWindow)
        host->ShowSubWindow(instance.frame->hostPage, instance.window, false);
}

void TPluginHost_HideFrameInstances(TDocument& document) {
    TPluginHost& host = TBrowser_GetPluginHost(TFrame_GetEngine(*document.frame));
    // Parked instances are left out, as they were never started and so have no window from
    // CreateWindow.
    for (TPluginRecord* plugin : host.plugins) {
        for (TPluginInstance* instance : plugin->instances) {
            if (instance->frame == document.frame)
                TPluginHost_HideObjectWindow(*instance);
        }
    }
}

void TDocument_DestroyPlugins(TDocument& document) {
    TPluginHost& host = TBrowser_GetPluginHost(TFrame_GetEngine(*document.frame));
    // Streams are finished while the instances that they deliver to still exist.
    TPluginStream_FinishAll(document);
    // Walks from the back, because freeing an instance shifts those behind it: after number 2
    // goes, 1 and 0 are still in their places.
    for (size_t i = host.parking.instances.size(); i-- > 0;) {
        if (host.parking.instances[i]->frame == document.frame)
            TPluginHost_FreeInstance(host, *host.parking.instances[i]);
    }
    for (TPluginRecord* plugin : host.plugins) {
        for (size_t i = plugin->instances.size(); i-- > 0;) {
            // NPP_Destroy may end further instances and shorten the list by more than one, so the
            // index is checked again before use.
            if (i < plugin->instances.size() && plugin->instances[i]->frame == document.frame)
                TPluginHost_DestroyInstance(host, *plugin->instances[i]);
        }
    }
    // Comes last, when the instances that may still use the files are gone.
    TDocument_DeletePluginTempFiles(document);
}

// True when the plug-in answers anything but 0, which means that it took the event.
bool TFrame_SendControlEvent(TBrowser&, TFrame*, TPluginInstance* instance,
                             THostPluginEvent& event) {
    return instance && TPluginInstance_HandleEvent(*instance, event) != 0;
}

// A plug-in without an event entry answers 0, as one does that ignores the event.
int16_t TPluginInstance_HandleEvent(TPluginInstance& instance, THostPluginEvent& event) {
    if (!instance.plugin->info.funcs.event)
        return 0;
    PluginCall call{instance};
    return call.funcs().event(call.npp(), &event);
}

namespace {

// Goes by the type's name and takes the first match, disabled or not, so that a disabled type can
// be found and enabled again.
TPluginMimeEntry* FindMimeEntry(TPluginHost& host, MimeType id) {
    const std::string_view name = TMimeTypes_GetName(host.engine->mimeTypes, id);
    for (TPluginRecord* plugin : host.plugins) {
        for (TPluginMimeEntry* type : plugin->types) {
            if (TAtom_EqualsBytes(type->type, name))
                return type;
        }
    }
    return nullptr;
}

}  // namespace

// Switches a type between the wrapper's loader and the handler that served it before. False when
// no plug-in lists the type or the handlers cannot be changed.
bool TPluginHost_EnableMimeType(TPluginHost& host, MimeType id, bool enable) {
    TPluginMimeEntry* entry = FindMimeEntry(host, id);
    if (!entry)
        return false;
    // The two flags have opposite senses, so unequal means nothing to do: disabled = false with
    // enable = true is a type that is enabled already.
    if (entry->disabled != enable)
        return true;
    TLoadHandlerRegistry& handlers = host.engine->loadHandlers;
    TLoadHandler* loader = TLoadHandlerRegistry_GetLoaderHandler(handlers, kWrapperDocKind);
    if (!loader)
        return false;
    entry->disabled = !enable;
    if (enable) {
        // A saved handler means that the swap is still in force, or that another module holds the
        // type; either way nothing is bound anew.
        return entry->savedHandler ||
               TLoadHandlerRegistry_SetHandler(handlers, id, loader, &entry->savedHandler);
    }
    TLoadHandler* bound = nullptr;
    // Puts the former handler back and learns in `bound` which one was in place until now.
    if (!TLoadHandlerRegistry_SetHandler(handlers, id, entry->savedHandler, &bound))
        return false;
    // Another module that took the type meanwhile keeps it.
    if (bound != loader) {
        entry->savedHandler = bound;
        return TLoadHandlerRegistry_SetHandler(handlers, id, bound);
    }
    // Null again, so that the next enabling binds the loader and saves the handler afresh.
    entry->savedHandler = nullptr;
    return true;
}

bool TPluginHost_IsMimeTypeEnabled(TPluginHost& host, MimeType id) {
    const TPluginMimeEntry* entry = FindMimeEntry(host, id);
    return entry && !entry->disabled;
}
