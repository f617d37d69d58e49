// What scripts may ask of the registered plug-ins, in the order of their registration, and of the
// methods that a plug-in instance publishes. The engine lends these calls as it starts, before it
// opens a document. The records live as long as the engine; a query answers null for what does
// not exist.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

struct TAtom;
struct TBrowser;
struct TJsHostData;
struct TPluginInstance;
struct TPluginMimeEntry;
struct TPluginRecord;

struct TPluginInfo {
    std::string_view name;
    std::string_view description;
    std::string_view fileName;
};

struct TPluginMimeTypeInfo {
    std::string_view type;
    std::string_view extensions;
    std::string_view description;
};

/// A published method, as the data of the script function that stands for it.
struct TDomPluginMethod {
    const TJsHostData* data = nullptr;
    std::string_view name;
};

enum class PluginAnswerKind { Integer, Text, None };

/// What a method answered. `text`, from TMem_Alloc, belongs to the caller.
struct TDomPluginAnswer {
    PluginAnswerKind kind = PluginAnswerKind::None;
    int32_t integer = 0;
    char* text = nullptr;
};

enum class PluginCallResult {
    Answered,
    NotPublished,  ///< the instance no longer publishes the method
    Failed,
};

struct TDomPluginCalls {
    TPluginInfo (*pluginInfo)(const TPluginRecord&);
    TPluginMimeTypeInfo (*mimeTypeInfo)(const TPluginMimeEntry&);

    int (*countPlugins)(const TBrowser&);
    const TPluginRecord* (*pluginAt)(const TBrowser&, size_t index);
    const TPluginRecord* (*findPlugin)(const TBrowser&, std::string_view name);
    // The types of all plug-ins.
    int (*countMimeTypes)(const TBrowser&);
    const TPluginMimeEntry* (*mimeTypeAt)(const TBrowser&, size_t index);
    const TPluginMimeEntry* (*findMimeType)(const TBrowser&, std::string_view type);
    // The types of one.
    int (*countMimeTypesOf)(const TPluginRecord&);
    const TPluginMimeEntry* (*mimeTypeOf)(const TPluginRecord&, size_t index);
    const TPluginMimeEntry* (*findMimeTypeOf)(const TPluginRecord&, std::string_view type);
    /// The plug-in that handles the type; null while the type is disabled.
    const TPluginRecord* (*mimeTypePlugin)(const TPluginMimeEntry&);
    /// Reloads every window that shows a plug-in.
    void (*reloadPluginWindows)(TBrowser&, bool full);

    /// The method of that name that the instance publishes; no data when there is none.
    TDomPluginMethod (*findMethod)(TPluginInstance&, const TAtom* name);
    /// Whether the instance still publishes the method. Its data may be that of a list that is
    /// gone: it is only compared with what the instance publishes now.
    bool (*publishes)(const TPluginInstance&, const TJsHostData* method);
    /// Calls the method, when the instance still publishes it, with texts that end in NUL.
    PluginCallResult (*callMethod)(TPluginInstance&, const TJsHostData* method,
                                   std::span<const char* const> args, TDomPluginAnswer& answer);
};

/// The engine's calls, which live as long as the program. The same for every engine.
void TDom_LendPluginCalls(const TDomPluginCalls& calls);

/// What the engine lent; only documents call it, and an engine lends before it opens one.
inline const TDomPluginCalls& TDom_PluginCalls() {
    extern const TDomPluginCalls* gDomPluginCalls;
    return *gDomPluginCalls;
}
