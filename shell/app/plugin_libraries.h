// Plug-in libraries: described to the engine from their registration section at start-up, and
// loaded only when a page first needs one.
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct TPluginHost;

/// The registration values of a plug-in library; a value that it lacks is empty.
struct TPluginDllInfo {
    std::string path;
    std::string productName;
    std::string fileDescription;
    std::string mimeType;
    std::string fileExtents;
    std::string fileOpenName;
};

/// Describes the library at `path` (a device path) to the host, without loading it. False when it
/// is no plug-in library or memory runs out.
bool Shell_RegisterPluginDll(TPluginHost& host, std::string_view path,
                             const void* hostServices = nullptr, bool builtin = false);
/// Registers every library of the program's plug-in folder, in the order of their names.
void Shell_RegisterPluginFolder(TPluginHost& host, std::string_view folder, bool builtin = false);
/// Where the plug-ins that come with the browser lie: the installed library folder, or in the build
/// tree "plugins" beside the program's folder.
std::string Shell_BuiltinPluginFolder();
/// The applet plug-in `file` as the browser finds it: the copy in the program folder when there is
/// one, else the one that comes with the browser (the installed library folder, or in the build
/// tree "java-plugin" beside the program's folder). Empty when neither exists.
std::string Shell_JavaPluginPath(std::string_view file);

std::optional<TPluginDllInfo> Shell_ReadPluginDllInfo(std::string_view path);
/// The registration section of a shared object, read from its file; nothing when it has none.
std::optional<std::string> Shell_LoadVersionResource(std::string_view path);

struct TVersionValue {
    std::string_view value;    ///< the value's bytes, within the block
    uint16_t valueLength = 0;  ///< as stored: characters for a text, else bytes
};
/// Finds "\" (the fixed information) or "\StringFileInfo\<language>\<key>" in a version block.
/// Every read stays inside `block`, whatever lengths it claims.
std::optional<TVersionValue> Shell_QueryVersionValue(std::string_view block,
                                                     std::string_view subBlock);
