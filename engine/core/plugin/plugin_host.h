// The plug-in host: the registered plug-ins, their types and their running instances.
//
// The shell registers each plug-in library that it finds; the host loads a library only when a
// page first needs it, and unloads it after its last instance.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/color.h"
#include "base/containers/vector.h"
#include "base/status.h"
#include "base/strings/atom.h"
#include "base/strings/str_handle.h"
#include "core/plugin/plugin_api.h"
#include "core/plugin/plugin_instance.h"
#include "net/mime_types.h"

struct TBox;
struct TLoadHandler;
struct TPluginHost;
struct TPluginMethodTable;
struct TPluginModule;
struct TPluginRecord;

/// What registers a plug-in. The texts pass to the host when the registration succeeds.
struct TPluginRegistration {
    uint32_t size = sizeof(TPluginRegistration);
    TStrHandle name = nullptr;
    TStrHandle description = nullptr;
    TStrHandle mimeTypes = nullptr;  ///< '|' between types
    /// One group for each type, '|' between groups; in a group, ',' or blanks between suffixes.
    TStrHandle suffixes = nullptr;
    TStrHandle typeDescriptions = nullptr;  ///< one for each type, '|' between them
    /// Before the first instance; false keeps the plug-in unloaded.
    bool (*load)(TPluginHost& host, TPluginRecord& plugin, TPluginRegistration& info) = nullptr;
    /// After the last instance.
    void (*unload)(TPluginHost& host, TPluginRecord& plugin, TPluginRegistration& info) = nullptr;
    NPPluginFuncs funcs{.size = sizeof(NPPluginFuncs)};  ///< filled by the load
    NP_ShutdownFunc shutdown = nullptr;
    TAtom* path = nullptr;  ///< of the library
    TPluginModule* module = nullptr;
    /// A library that comes with the browser draws through the host's sub-window table; any other
    /// gets a window of its own to draw in.
    bool builtin = false;
    /// Handed to the plug-in by TPluginExtFuncs::GetHostServices.
    const void* hostServices = nullptr;
};

/// One of a plug-in's types.
struct TPluginMimeEntry {
    bool disabled = false;
    TAtom* type = nullptr;
    TAtom* suffixes = nullptr;
    ScopedStr description;
    /// The suffixes as the engine's MIME table lists them, for a type that it learnt from us.
    TAtom* tableExtensions = nullptr;
    /// What the type's content id was bound to before the plug-in took it.
    TLoadHandler* savedHandler = nullptr;
    TPluginRecord* plugin = nullptr;
};

struct TPluginRecord {
    TPluginRegistration info;
    TVector<TPluginMimeEntry*> types;
    TVector<TPluginInstance*> instances;
    /// The plug-in's script methods, freed when it unloads.
    TPluginMethodTable* methods = nullptr;
};

struct TPluginInstance {
    NPP_t npp;
    THostSubWindow* window = nullptr;
    TPluginHost* host = nullptr;
    TFrame* frame = nullptr;
    TPluginRecord* plugin = nullptr;  ///< the parking record while the type is unknown
    TPluginTimerFunc timer = nullptr;
    Millis timerPeriod = 0;
    Tick timerStart = 0;
    NPWindow npWindow;
    /// Names and values, each NUL-terminated, that argn and argv point into.
    TVector<char> argumentText;
    TVector<char*> argumentNames;
    TVector<char*> argumentValues;
    bool hidden = false;
    int width = 0;
    int height = 0;
    TBox* box = nullptr;
};

struct TPluginHost {
    TBrowser* engine = nullptr;
    /// Holds the instances whose plug-in is chosen when their data tells its type.
    TPluginRecord parking;
    TVector<TPluginRecord*> plugins;  ///< in registration order
    ScopedStr userAgent;
};

[[nodiscard]] bool TPluginHost_Init(TPluginHost& host, TBrowser& engine);
/// Unloads what is still loaded and forgets every plug-in.
void TPluginHost_Finalize(TPluginHost& host);
[[nodiscard]] bool TPluginHost_SetUserAgent(TPluginHost& host, std::string_view text);

/// Makes the plug-in known, with one type for each entry of the three lists. On failure the
/// registration's texts stay the caller's.
[[nodiscard]] TPluginRecord* TPluginHost_Register(TPluginHost& host,
                                                  const TPluginRegistration& info);
/// A type wins over a suffix; a disabled type gives nothing.
TPluginRecord* TPluginHost_FindPlugin(TPluginHost& host, std::string_view mimeType,
                                      std::string_view fileName);
void TPluginHost_GetApiVersions(uint16_t& pluginMajor, uint16_t& pluginMinor,
                                uint16_t& browserMajor, uint16_t& browserMinor);

/// Starts a parked or newly placed instance; on failure the plug-in is unloaded again when no other
/// instance needs it.
[[nodiscard]] bool TPluginHost_StartInstance(TPluginHost& host, TPluginInstance& instance);
/// Tells the plug-in to end, and frees the instance.
void TPluginHost_DestroyInstance(TPluginHost& host, TPluginInstance& instance);
/// Frees a parked instance, which its plug-in has not seen.
void TPluginHost_FreeInstance(TPluginHost& host, TPluginInstance& instance);
/// Moves a parked instance under the plug-in that takes its content; false, leaving it where it
/// was, when memory runs out.
[[nodiscard]] bool TPluginHost_MoveInstance(TPluginHost& host, TPluginInstance& instance,
                                            TPluginRecord& plugin);
bool TPluginInstance_IsParked(const TPluginInstance& instance);

/// Fires the instance timers that are due; answers when the next one is.
Millis TPluginHost_RunTimers(TPluginHost& host);

/// Around every call into a plug-in: the NPP leads back to its instance, and a stream shows its URL
/// only for as long as the call lasts.
void TPluginHost_EnterInstance(TPluginInstance& instance, NPStream* stream, TAtom* url);
void TPluginHost_LeaveInstance(NPStream* stream);

/// Every call into a plug-in is made inside one, so that the plug-in's callbacks find their
/// instance, and a stream its URL.
class PluginCall {
public:
    explicit PluginCall(TPluginInstance& instance, NPStream* stream = nullptr,
                        TAtom* url = nullptr);
    PluginCall(const PluginCall&) = delete;
    PluginCall& operator=(const PluginCall&) = delete;
    ~PluginCall();

    const NPPluginFuncs& funcs() const { return instance_.plugin->info.funcs; }
    NPP npp() { return &instance_.npp; }

private:
    TPluginInstance& instance_;
    NPStream* stream_;
};

/// Gives the instance its window and tells the plug-in; `native` is what the plug-in sees.
void TPluginInstance_SetWindow(TPluginInstance& instance, THostSubWindow* window, void* native,
                               const TRect& rect);
/// The base URL of the frame's current parse, else the frame's URL.
TAtom* TPluginInstance_GetBaseUrl(const TPluginInstance& instance);

/// The instance whose NPP this is, or null for an NPP that the host did not make.
TPluginInstance* TPluginInstance_FromNpp(NPP npp);
TPluginHost& TBrowser_GetPluginHost(TBrowser& engine);
[[nodiscard]] bool TBrowser_InitPlugins(TBrowser& engine);
void TBrowser_FinalizePlugins(TBrowser& engine);

/// The browser's NPAPI table, and the extra services behind NPN_GetValue(kPluginExtVariable).
const NPNetscapeFuncs& TPluginHost_GetNetscapeFuncs();
const TPluginExtFuncs& TPluginHost_GetExtFuncs();

/// Flattens a 32-bit bitmap of a plug-in's over its background colour (0x00RRGGBB).
void TPluginInstance_BlendBitmapOverBackground(NPP npp, TBitmap& bitmap, TColor background);

/// The plug-in's answer to an event of its window: nonzero when it took it.
int16_t TPluginInstance_HandleEvent(TPluginInstance& instance, THostPluginEvent& event);

/// Switches a type off or on; a type that is off goes back to what showed it before, unless another
/// module has taken it since. False when no plug-in has the type or memory runs out.
bool TPluginHost_EnableMimeType(TPluginHost& host, MimeType id, bool enable);
bool TPluginHost_IsMimeTypeEnabled(TPluginHost& host, MimeType id);

/// The flag of every type, without rebinding its content: the shell's switch for all plug-ins.
void TPluginHost_SetAllDisabled(TPluginHost& host, bool disabled);
