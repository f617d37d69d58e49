// The records and tables that the browser and a plug-in library exchange.
//
// A plug-in library includes this header alone: it needs nothing else of the engine. Every NPAPI
// table begins with its own size, so that either side can tell which entries the other knows.
#pragma once

#include <cstdint>

struct TBitmap;
struct TDocResourceEntry;
struct TDocument;
struct THostPluginEvent;
struct THostSubWindowFuncs;

using NPError = int16_t;
using NPReason = int16_t;
using NPMIMEType = char*;

/// What NPAPI calls answer.
enum NPErrorCode : NPError {
    NPERR_NO_ERROR = 0,
    NPERR_GENERIC_ERROR = 1,
    NPERR_INVALID_INSTANCE_ERROR = 2,
    NPERR_INVALID_FUNCTABLE_ERROR = 3,
    NPERR_MODULE_LOAD_FAILED_ERROR = 4,
    NPERR_OUT_OF_MEMORY_ERROR = 5,
    NPERR_INVALID_PLUGIN_ERROR = 6,
    NPERR_INVALID_PLUGIN_DIR_ERROR = 7,
    NPERR_INCOMPATIBLE_VERSION_ERROR = 8,
    NPERR_INVALID_PARAM = 9,
    NPERR_INVALID_URL = 10,
    NPERR_FILE_NOT_FOUND = 11,
    NPERR_NO_DATA = 12,
    NPERR_STREAM_NOT_SEEKABLE = 13,
};

/// Why a stream ends.
enum NPReasonCode : NPReason {
    NPRES_DONE = 0,
    NPRES_NETWORK_ERR = 1,
    NPRES_USER_BREAK = 2,
};

/// How an instance is shown.
enum NPMode : uint16_t {
    NP_EMBED = 1,
    NP_FULL = 2,
};

/// How a plug-in wants a stream's data.
enum NPStreamType : uint16_t {
    NP_NORMAL = 1,
    NP_SEEK = 2,
    NP_ASFILE = 3,
    NP_ASFILEONLY = 4,
};

/// The variable of NPN_GetValue that answers the browser's extra services (TPluginExtFuncs), and
/// of NPP_GetValue that asks a plug-in to publish its script methods.
inline constexpr int32_t kPluginExtVariable = 1234;

/// One instance. The plug-in owns pdata; ndata is the browser's.
struct NPP_t {
    void* pdata = nullptr;
    void* ndata = nullptr;
};
using NPP = NPP_t*;

struct NPWindow {
    void* window = nullptr;  ///< what the host's sub-window table reported
    int32_t x = 0;
    int32_t y = 0;
    uint32_t width = 0;
    uint32_t height = 0;
};

struct NPSavedData {
    int32_t len = 0;
    void* buf = nullptr;
};

struct NPStream {
    void* pdata = nullptr;
    void* ndata = nullptr;
    const char* url = nullptr;  ///< set only while the browser calls the plug-in
    uint32_t end = 0;           ///< the expected length, 0 when unknown
    uint32_t lastmodified = 0;
    void* notifyData = nullptr;
    // The browser's own words.
    TDocument* document = nullptr;
    TDocResourceEntry* entry = nullptr;
};

// The plug-in's side. Every entry may be absent.
struct NPPluginFuncs {
    uint16_t size = 0;
    uint16_t version = 0;
    NPError (*newp)(NPMIMEType type, NPP instance, uint16_t mode, int16_t argc, char* argn[],
                    char* argv[], NPSavedData* saved) = nullptr;
    NPError (*destroy)(NPP instance, NPSavedData** save) = nullptr;
    NPError (*setwindow)(NPP instance, NPWindow* window) = nullptr;
    NPError (*newstream)(NPP instance, NPMIMEType type, NPStream* stream, uint8_t seekable,
                         uint16_t* stype) = nullptr;
    NPError (*destroystream)(NPP instance, NPStream* stream, NPReason reason) = nullptr;
    void (*asfile)(NPP instance, NPStream* stream, const char* fileName) = nullptr;
    int32_t (*writeready)(NPP instance, NPStream* stream) = nullptr;
    int32_t (*write)(NPP instance, NPStream* stream, int32_t offset, int32_t length,
                     void* buffer) = nullptr;
    void (*print)(NPP instance, void* platformPrint) = nullptr;
    int16_t (*event)(NPP instance, THostPluginEvent* event) = nullptr;
    void (*urlnotify)(NPP instance, const char* url, NPReason reason, void* notifyData) = nullptr;
    void* javaClass = nullptr;
    NPError (*getvalue)(NPP instance, int32_t variable, void* value) = nullptr;
    NPError (*setvalue)(NPP instance, int32_t variable, void* value) = nullptr;
};

// The browser's side, handed to NP_Initialize.
struct NPNetscapeFuncs {
    uint16_t size = 0;
    uint16_t version = 0;
    NPError (*geturl)(NPP instance, const char* url, const char* target) = nullptr;
    NPError (*posturl)(NPP instance, const char* url, const char* target, uint32_t length,
                       const char* buffer, uint8_t isFile) = nullptr;
    NPError (*requestread)(NPStream* stream, void* ranges) = nullptr;
    NPError (*newstream)(NPP instance, NPMIMEType type, const char* target,
                         NPStream** stream) = nullptr;
    int32_t (*write)(NPP instance, NPStream* stream, int32_t length, void* buffer) = nullptr;
    NPError (*destroystream)(NPP instance, NPStream* stream, NPReason reason) = nullptr;
    int32_t (*status)(NPP instance, const char* message) = nullptr;
    const char* (*uagent)(NPP instance) = nullptr;
    void* (*memalloc)(uint32_t size) = nullptr;
    void (*memfree)(void* block) = nullptr;
    uint32_t (*memflush)(uint32_t size) = nullptr;
    void (*reloadplugins)(uint8_t reloadPages) = nullptr;
    void* (*getJavaEnv)() = nullptr;
    void* (*getJavaPeer)(NPP instance) = nullptr;
    NPError (*geturlnotify)(NPP instance, const char* url, const char* target,
                            void* notifyData) = nullptr;
    NPError (*posturlnotify)(NPP instance, const char* url, const char* target, uint32_t length,
                             const char* buffer, uint8_t isFile, void* notifyData) = nullptr;
    NPError (*getvalue)(NPP instance, int32_t variable, void* value) = nullptr;
    NPError (*setvalue)(NPP instance, int32_t variable, void* value) = nullptr;
    void (*invalidaterect)(NPP instance, void* rect) = nullptr;
    void (*invalidateregion)(NPP instance, void* region) = nullptr;
    void (*forceredraw)(NPP instance) = nullptr;
};

inline constexpr uint16_t kNetscapeFuncsVersion = 9;
inline constexpr uint16_t kPluginApiMajor = 0;
inline constexpr uint16_t kPluginApiMinor = 11;

using TPluginTimerFunc = void (*)(NPP instance);

/// A script method that a plug-in publishes. It answers NPERR_NO_ERROR and fills `result`.
struct TPluginMethodEntry;
struct TPluginMethodResult;
using TPluginMethodFunc = NPError (*)(NPP instance, const TPluginMethodEntry* entry, int32_t argc,
                                      const char* const* argv, TPluginMethodResult* result);

struct TPluginMethodEntry {
    const char* name = nullptr;
    TPluginMethodFunc function = nullptr;
};

/// What a method answers: an integer, or a text allocated with NPN_MemAlloc that passes to the
/// browser.
enum class PluginResultType : int32_t { Integer = 0, Text = 1, None = 2 };

struct TPluginMethodResult {
    PluginResultType type = PluginResultType::None;
    int32_t integer = 0;
    char* text = nullptr;
};

/// The methods that a plug-in publishes, best during NPP_GetValue(kPluginExtVariable).
struct TPluginMethodList {
    int32_t count = 0;
    const TPluginMethodEntry* entries = nullptr;
};

/// The browser's services beyond NPAPI, answered to NPN_GetValue(kPluginExtVariable). A text that
/// an entry answers is the plug-in's, to be freed with NPN_MemFree; null means out of memory.
struct TPluginExtFuncs {
    uint32_t size = 0;
    char* (*GetDocumentUrl)(NPP instance) = nullptr;
    char* (*GetBaseUrl)(NPP instance) = nullptr;
    char* (*GetProxyHost)(NPP instance) = nullptr;
    char* (*GetNoProxyList)(NPP instance) = nullptr;
    uint8_t (*GetUseProxy)(NPP instance) = nullptr;
    int32_t (*GetHttpProxyPort)(NPP instance) = nullptr;
    int32_t (*GetHttpsProxyPort)(NPP instance) = nullptr;
    /// Whether a request keeps its HTTP version through a proxy.
    uint8_t (*GetSetting11)(NPP instance) = nullptr;
    const THostSubWindowFuncs* (*GetHostSubWindowFuncs)(NPP instance) = nullptr;
    /// The bytes of the stream's resource received so far.
    const char* (*GetObjectData)(NPP instance, NPStream* stream, uint32_t* length) = nullptr;
    void (*CancelTimer)(NPP instance, NPStream* stream) = nullptr;
    /// Calls `callback` every `period` milliseconds, from the engine's tick.
    void (*StartTimer)(NPP instance, uint32_t period, TPluginTimerFunc callback) = nullptr;
    void (*StopTimer)(NPP instance) = nullptr;
    /// The services record that the host prepared for this plug-in; null when none.
    const void* (*GetHostServices)(NPP instance) = nullptr;
    /// Publishes the plug-in's script methods, replacing those it published before; the entries
    /// must outlive the plug-in's library. An entry without a name or a function gives
    /// NPERR_INVALID_PARAM; that and NPERR_OUT_OF_MEMORY_ERROR keep nothing.
    NPError (*SetMethodList)(NPP instance, const TPluginMethodList* list) = nullptr;
    /// Lays the translucent pixels of a 32-bit bitmap over `background` (0x00RRGGBB) and makes
    /// them opaque, for the host draws no translucency. Other formats are left as they are.
    void (*BlendBitmapOverBackground)(NPP instance, TBitmap* bitmap, uint32_t background) = nullptr;
    /// The name of the 8-bit character set in which the instance's attributes and parameters
    /// arrive, the page's own ("shift_jis", "windows-1252"...); null when it is not known. The
    /// text is the browser's and lives as long as it.
    const char* (*GetDocumentCharset)(NPP instance) = nullptr;
};

// The services record of the applet plug-in, which TPluginExtFuncs::GetHostServices answers: the
// browser's HTTP client and image decoders. Every entry is called on the browser's thread and none
// of them waits.

/// An applet's URL connection: one HTTP exchange of the browser's. Opaque to the plug-in.
struct TJavaConnection;
/// An image that an applet decodes into, and one decoding of data into it. Opaque to the plug-in.
struct TJavaImageContext;
struct TJavaDecodeState;

/// The methods of TJavaNetFuncs::SendRequest.
enum JavaHttpMethod : int32_t {
    JavaHttp_Options = 0,
    JavaHttp_Get = 1,
    JavaHttp_Head = 2,
    JavaHttp_Post = 3,
    JavaHttp_Put = 4,
    JavaHttp_Delete = 5,
    JavaHttp_Trace = 6,
    JavaHttp_Connect = 7,
};

/// What SendRequest, AddHeaders and ReadStatus answer.
enum JavaNetResult : int32_t {
    JavaNet_Failed = -1,  ///< The stream is closed.
    JavaNet_Ok = 0,       ///< For ReadStatus: no status yet.
    JavaNet_Success = 1,  ///< For ReadStatus: a status from 200 to 300.
};

/// What Read answers instead of a count of bytes.
enum JavaReadResult : int32_t {
    JavaRead_End = -1,
    JavaRead_Failed = -2,
    JavaRead_TimedOut = -3,
};

/// The events of one TJavaImageFuncs::Step. A decode state's flags use the same bits: SizeKnown,
/// Complete and Failed.
enum JavaImageEvent : uint32_t {
    JavaImage_SizeKnown = 0x01,
    JavaImage_TypeKnown = 0x02,
    JavaImage_FramePixels = 0x08,
    JavaImage_FrameComplete = 0x10,
    JavaImage_Complete = 0x20,
    JavaImage_DecoderFound = 0x40,
    JavaImage_Failed = 0x80,
};

/// The image type that a decode state found in its first bytes.
enum JavaImageType : int32_t {
    JavaImageType_Unknown = -1,  ///< No known signature.
    JavaImageType_None = 0,      ///< Not yet looked at.
    JavaImageType_Gif = 1,
    JavaImageType_Jpeg = 2,
    JavaImageType_Png = 3,  ///< Recognised, but there is no decoder for it.
};

/// What Step is given: the whole file as far as it has arrived.
struct TJavaImageData {
    const uint8_t* bytes = nullptr;
    int32_t length = 0;  ///< available
    int32_t total = 0;   ///< expected; once `length` reaches it, no more will come
};

/// The layout of CopyPixels' pixels, as GetPixelFormat reports it.
struct TJavaPixelFormat {
    int32_t reserved = 0;
    int32_t bitsPerPixel = 0;
    uint32_t alphaMask = 0;
    uint32_t redMask = 0;
    uint32_t greenMask = 0;
    uint32_t blueMask = 0;
};

/// What CopyPixels, PollFrame and GetPixelFormat answer.
inline constexpr int32_t kJavaPixelsCopied = 0;
inline constexpr int32_t kJavaFrameUpdated = 0;
inline constexpr int32_t kJavaNoFrameUpdate = -1;
inline constexpr int32_t kJavaPixelChannelMax = 255;

struct TJavaNetFuncs {
    /// Null when memory or the stream cannot be had.
    TJavaConnection* (*Open)(const char* url) = nullptr;
    void (*Close)(TJavaConnection* connection) = nullptr;
    /// Starts the request, with the headers and body given so far, and sends what it can.
    JavaNetResult (*SendRequest)(TJavaConnection* connection, int32_t method,
                                 int32_t noCache) = nullptr;
    /// One step towards the response's status.
    JavaNetResult (*ReadStatus)(TJavaConnection* connection) = nullptr;
    /// Whether the browser sends its requests through a proxy.
    bool (*UsesProxy)() = nullptr;
    /// Lines of "Name: value", before SendRequest.
    JavaNetResult (*AddHeaders)(TJavaConnection* connection, const char* text,
                                int32_t length) = nullptr;
    /// Before SendRequest; negative on failure.
    int32_t (*SetBody)(TJavaConnection* connection, const char* bytes, int32_t length) = nullptr;
    /// The count of body bytes stored, 0 while none has arrived, or a JavaReadResult.
    int32_t (*Read)(TJavaConnection* connection, char* buffer, int32_t size) = nullptr;
    /// -1 when unknown.
    int32_t (*GetContentLength)(TJavaConnection* connection) = nullptr;
    /// The value of the header of that name, as offset and length in the response head.
    bool (*FindHeader)(TJavaConnection* connection, const char* name, int32_t* offset,
                       int32_t* length) = nullptr;
    /// The name of header line `index` (from 0), as offset and length in the response head.
    bool (*GetHeaderLine)(TJavaConnection* connection, int32_t index, int32_t* offset,
                          int32_t* length) = nullptr;
    /// False, with nothing copied, when the bytes do not all lie in the response head.
    bool (*CopyHeaderBytes)(TJavaConnection* connection, char* destination, int32_t offset,
                            int32_t length) = nullptr;
};

struct TJavaImageFuncs {
    /// Null when out of memory. `background` (0x00RRGGBB) stands for transparent pixels.
    TJavaImageContext* (*CreateDecoder)(int32_t callerWord, uint32_t background) = nullptr;
    /// Copies what lies inside the current frame of the rectangle into `destination`, whose rows
    /// are `width` pixels long, as opaque 0xAARRGGBB; a transparent pixel becomes the background
    /// with alpha 0.
    int32_t (*CopyPixels)(TJavaImageContext* context, uint32_t* destination, int32_t x, int32_t y,
                          int32_t width, int32_t height) = nullptr;
    /// Every decode state of the context must have been freed.
    void (*DestroyDecoder)(TJavaImageContext* context) = nullptr;
    TJavaDecodeState* (*NewSource)(TJavaImageContext* context) = nullptr;
    /// Decodes what it can of `data`; answers JavaImageEvent bits and sets `ms` to when to call
    /// again: 0 when more data is wanted, the frame's delay, or -1 at the end.
    uint32_t (*Step)(TJavaDecodeState* state, const TJavaImageData* data, int32_t* ms) = nullptr;
    void (*FreeSource)(TJavaDecodeState* state) = nullptr;
    JavaImageType (*GetType)(TJavaDecodeState* state) = nullptr;
    /// 0 by 0 until the size is known.
    void (*GetSize)(TJavaDecodeState* state, int32_t* width, int32_t* height) = nullptr;
    int32_t (*GetPixelFormat)(TJavaDecodeState* state, TJavaPixelFormat* format) = nullptr;
    /// kJavaFrameUpdated, with the state's flags and the rectangle that changed, once after each
    /// step of this state; else kJavaNoFrameUpdate.
    int32_t (*PollFrame)(TJavaDecodeState* state, uint32_t* flags, int32_t* x, int32_t* y,
                         int32_t* width, int32_t* height) = nullptr;
    uint32_t (*GetFlags)(TJavaDecodeState* state) = nullptr;
};

struct TJavaHostFuncs {
    const TJavaNetFuncs* net = nullptr;
    const TJavaImageFuncs* image = nullptr;
};

// The entry points that a plug-in library exports.
extern "C" {
using NP_GetEntryPointsFunc = NPError (*)(NPPluginFuncs* funcs);
using NP_InitializeFunc = NPError (*)(const NPNetscapeFuncs* funcs);
using NP_ShutdownFunc = NPError (*)();
}

/// The section of a plug-in library that holds its registration values, which the browser reads
/// without loading the library. The CMake function brimlark_plugin() writes it.
inline constexpr char kPluginRegistrationSection[] = ".brimlark.version";

/// Marks the entry points that a plug-in library exports.
#define BRIMLARK_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
