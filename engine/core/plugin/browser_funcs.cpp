// What a plug-in may call: the NPAPI table and the browser's extra services.
#include <algorithm>
#include <cstring>

#include "base/port/system.h"
#include "core/browser.h"
#include "core/host/message.h"
#include "core/loading/frame_load.h"
#include "core/plugin/plugin_host.h"
#include "core/plugin/plugin_methods.h"
#include "core/plugin/plugin_stream.h"
#include "image/bitmap.h"
#include "markup/text_decoding.h"
#include "page/parse_job.h"

namespace {

TPluginInstance* InstanceOf(NPP npp) {
    return TPluginInstance_FromNpp(npp);
}

/// Every URL that a plug-in names is resolved and escaped like a link's, so that a CR LF in it
/// cannot reach the request line.
Status ResolveUrl(TPluginInstance& instance, const char* url, ScopedAtom& resolved) {
    if (!url)
        return Status::BadArgument;
    TFrame& frame = *instance.frame;
    TAtom* base = TPluginInstance_GetBaseUrl(instance);
    return TDocUrl_ResolveAttr(base, url, TDocument_GetCharset(frame.document), frame, resolved);
}

NPError LoadInTarget(TPluginInstance& instance, const char* target, TResourceRequest& request) {
    TFrame& frame = *instance.frame;
    ScopedAtom name{TAtom_Intern(target)};
    if (!name)
        return TFrame_RequestLoad(frame, nullptr, request) ? NPERR_NO_ERROR : NPERR_GENERIC_ERROR;
    if (TFrame* found = TWindow_FindTargetFrame(*frame.window, frame, name.get()))
        return TFrame_RequestLoad(*found, &frame, request) ? NPERR_NO_ERROR : NPERR_GENERIC_ERROR;
    return TFrame_RequestLoadInNewWindow(frame, name.get(), WindowOrigin::Plugin, request)
               ? NPERR_NO_ERROR
               : NPERR_GENERIC_ERROR;
}

NPError InitRequest(TPluginInstance& instance, const char* url, HttpMethod method,
                    ScopedRequest& request) {
    ScopedAtom resolved;
    if (ResolveUrl(instance, url, resolved) != Status::Ok)
        return NPERR_GENERIC_ERROR;
    TFrame& frame = *instance.frame;
    const Status status =
        TResourceRequest_Init(request, ResourceFlag::Plugin, method, resolved.get(),
                              TFrame_GetUrl(frame), TFrame_GetEngine(frame).resources);
    if (status == Status::Ok)
        TResourceRequest_SetRequester(request, TFrame_GetUrl(frame));
    return status == Status::Ok ? NPERR_NO_ERROR : NPERR_GENERIC_ERROR;
}

/// Plug-ins are told only whether the request was made: every failure is NPERR_GENERIC_ERROR.
NPError NPN_GetURLNotify(NPP npp, const char* url, const char* target, void* notifyData) {
    TPluginInstance* instance = InstanceOf(npp);
    if (!instance || !instance->frame || !url)
        return NPERR_GENERIC_ERROR;
    if (target) {
        ScopedRequest request;
        const NPError error = InitRequest(*instance, url, HttpMethod::Get, request);
        return error != NPERR_NO_ERROR ? error : LoadInTarget(*instance, target, request);
    }
    TDocument& document = instance->frame->document;
    ScopedAtom resolved;
    if (ResolveUrl(*instance, url, resolved) != Status::Ok)
        return NPERR_GENERIC_ERROR;
    const TDocResourceResult load = TDocument_LoadResource(document, DocResourceKind::PluginStream,
                                                           resolved.get(), ResourceFlag::Plugin);
    if (!load.entry)
        return NPERR_GENERIC_ERROR;
    auto& stream = static_cast<TPluginStream&>(*load.entry);
    stream.instance = instance;
    stream.notifyData = notifyData;
    return NPERR_NO_ERROR;
}

NPError NPN_GetURL(NPP npp, const char* url, const char* target) {
    return NPN_GetURLNotify(npp, url, target, nullptr);
}

NPError Post(NPP npp, const char* url, const char* target, uint32_t length, const char* buffer,
             bool isFile, bool withHeaders) {
    TPluginInstance* instance = InstanceOf(npp);
    // Posting into a plug-in stream is not offered.
    if (!instance || !instance->frame || isFile || !target || (!buffer && length > 0))
        return NPERR_GENERIC_ERROR;
    ScopedRequest request;
    if (const NPError error = InitRequest(*instance, url, HttpMethod::Post, request);
        error != NPERR_NO_ERROR)
        return error;
    const std::string_view body{buffer ? buffer : "", length};
    const bool set = withHeaders ? TResourceRequest_SetBodyWithHeaders(request, body) == Status::Ok
                                 : TResourceRequest_SetBody(request, BodyKind::UrlEncoded, body);
    if (!set)
        return NPERR_GENERIC_ERROR;
    return LoadInTarget(*instance, target, request);
}

NPError NPN_PostURLNotify(NPP npp, const char* url, const char* target, uint32_t length,
                          const char* buffer, uint8_t isFile, void*) {
    return Post(npp, url, target, length, buffer, isFile != 0, true);
}

NPError NPN_PostURL(NPP npp, const char* url, const char* target, uint32_t length,
                    const char* buffer, uint8_t isFile) {
    return Post(npp, url, target, length, buffer, isFile != 0, false);
}

NPError NPN_DestroyStream(NPP, NPStream* stream, NPReason) {
    TPluginStream_DestroyByPlugin(stream);
    return NPERR_NO_ERROR;
}

int32_t NPN_Status(NPP, const char* message) {
    return message ? static_cast<int32_t>(std::strlen(message)) : 0;
}

const char* NPN_UserAgent(NPP npp) {
    TPluginInstance* instance = InstanceOf(npp);
    if (!instance || !instance->host->userAgent)
        return "";
    return TStrHandle_View(instance->host->userAgent).data();
}

void* NPN_MemAlloc(uint32_t size) {
    return TMem_Alloc(size);
}

void NPN_MemFree(void* block) {
    TMem_Free(block);
}

NPError NPN_GetValue(NPP, int32_t variable, void* value) {
    if (variable != kPluginExtVariable || !value)
        return NPERR_GENERIC_ERROR;
    *static_cast<const TPluginExtFuncs**>(value) = &TPluginHost_GetExtFuncs();
    return NPERR_NO_ERROR;
}

/// A copy that the plug-in frees with NPN_MemFree; null only when out of memory.
char* CopyText(std::string_view text) {
    auto* copy = static_cast<char*>(TMem_Alloc(text.size() + 1));
    if (copy) {
        std::copy(text.begin(), text.end(), copy);
        copy[text.size()] = '\0';
    }
    return copy;
}

const TSettingValues* SettingsOf(NPP npp) {
    TPluginInstance* instance = InstanceOf(npp);
    return instance ? &instance->host->engine->settings : nullptr;
}

char* SettingText(NPP npp, Setting item) {
    const TSettingValues* settings = SettingsOf(npp);
    return CopyText(settings ? settings->text(item) : std::string_view{});
}

int32_t SettingNumber(NPP npp, Setting item) {
    const TSettingValues* settings = SettingsOf(npp);
    return settings ? settings->get(item) : 0;
}

char* TPluginExt_GetDocumentUrl(NPP npp) {
    TPluginInstance* instance = InstanceOf(npp);
    return CopyText(instance && instance->frame ? TAtom_View(TFrame_GetUrl(*instance->frame))
                                                : std::string_view{});
}

const char* TPluginExt_GetDocumentCharset(NPP npp) {
    TPluginInstance* instance = InstanceOf(npp);
    if (!instance || !instance->frame)
        return nullptr;
    const Charset charset = TDocument_GetCharset(instance->frame->document);
    if (charset == Charset::Unknown || charset == Charset::Undecided)
        return nullptr;
    // The table's names end with a NUL: each is a literal.
    return TCharset_GetInfo(charset).name.data();
}

char* TPluginExt_GetBaseUrl(NPP npp) {
    TPluginInstance* instance = InstanceOf(npp);
    return CopyText(instance ? TAtom_View(TPluginInstance_GetBaseUrl(*instance))
                             : std::string_view{});
}

const char* TPluginInstance_GetObjectData(NPP npp, NPStream* stream, uint32_t* length) {
    TPluginInstance* instance = InstanceOf(npp);
    TDocResourceEntry* entry = stream ? stream->entry : nullptr;
    const std::string_view body =
        instance && entry && entry->handle ? entry->handle->resource->body.text() : "";
    if (length)
        *length = static_cast<uint32_t>(body.size());
    return body.data();
}

void TPluginInstance_StartTimer(NPP npp, uint32_t period, TPluginTimerFunc callback) {
    if (TPluginInstance* instance = InstanceOf(npp)) {
        instance->timer = callback;
        instance->timerPeriod = static_cast<Millis>(std::min<uint32_t>(period, INT32_MAX));
        instance->timerStart = TPlat_GetTickCount();
        TBrowser_WakeUp(*instance->host->engine);
    }
}

void TPluginInstance_StopTimer(NPP npp) {
    if (TPluginInstance* instance = InstanceOf(npp))
        instance->timer = nullptr;
}

const THostSubWindowFuncs* TPluginInstance_GetHostSubWindowFuncs(NPP npp) {
    TPluginInstance* instance = InstanceOf(npp);
    return instance && instance->frame ? instance->frame->window->subWindows : nullptr;
}

const void* TPluginExt_GetHostServices(NPP npp) {
    TPluginInstance* instance = InstanceOf(npp);
    return instance ? instance->plugin->info.hostServices : nullptr;
}

NPError TPluginExt_SetMethodList(NPP npp, const TPluginMethodList* list) {
    TPluginInstance* instance = InstanceOf(npp);
    if (!instance || !list)
        return NPERR_INVALID_PARAM;
    switch (TPluginObject_SetNodeList(*instance->host, *instance->plugin, *list)) {
    case Status::Ok: return NPERR_NO_ERROR;
    case Status::BadArgument: return NPERR_INVALID_PARAM;
    default: return NPERR_OUT_OF_MEMORY_ERROR;
    }
}

void BlendBitmapOverBackground(NPP npp, TBitmap* bitmap, uint32_t background) {
    if (bitmap)
        TPluginInstance_BlendBitmapOverBackground(npp, *bitmap, background);
}

constexpr NPNetscapeFuncs kNetscapeFuncs = {
    .size = sizeof(NPNetscapeFuncs),
    .version = kNetscapeFuncsVersion,
    .geturl = NPN_GetURL,
    .posturl = NPN_PostURL,
    .requestread = [](NPStream*, void*) -> NPError { return NPERR_GENERIC_ERROR; },
    .newstream = [](NPP, NPMIMEType, const char*, NPStream**) -> NPError {
        return NPERR_GENERIC_ERROR;
    },
    .write = [](NPP, NPStream*, int32_t, void*) -> int32_t { return NPERR_GENERIC_ERROR; },
    .destroystream = NPN_DestroyStream,
    .status = NPN_Status,
    .uagent = NPN_UserAgent,
    .memalloc = NPN_MemAlloc,
    .memfree = NPN_MemFree,
    .memflush = [](uint32_t) -> uint32_t { return 0; },
    .reloadplugins = [](uint8_t) {},
    .getJavaEnv = []() -> void* { return nullptr; },
    .getJavaPeer = [](NPP) -> void* { return nullptr; },
    .geturlnotify = NPN_GetURLNotify,
    .posturlnotify = NPN_PostURLNotify,
    .getvalue = NPN_GetValue,
    .setvalue = [](NPP, int32_t, void*) -> NPError { return NPERR_GENERIC_ERROR; },
    .invalidaterect = [](NPP, void*) {},
    .invalidateregion = [](NPP, void*) {},
    .forceredraw = [](NPP) {},
};

char* TPluginExt_GetProxyHost(NPP npp) {
    return SettingText(npp, Setting::ProxyHost);
}

char* TPluginExt_GetNoProxyList(NPP npp) {
    return SettingText(npp, Setting::NoProxyHosts);
}

uint8_t TPluginExt_GetUseProxy(NPP npp) {
    return static_cast<uint8_t>(SettingNumber(npp, Setting::UseProxy));
}

int32_t TPluginExt_GetHttpProxyPort(NPP npp) {
    return SettingNumber(npp, Setting::HttpProxyPort);
}

int32_t TPluginExt_GetHttpsProxyPort(NPP npp) {
    return SettingNumber(npp, Setting::HttpsProxyPort);
}

uint8_t TPluginExt_GetSetting11(NPP npp) {
    return static_cast<uint8_t>(SettingNumber(npp, Setting::KeepHttpVersionThroughProxy));
}

/// Streams are never cancelled by a timer here.
void TPluginInstance_CancelTimer(NPP, NPStream*) {}

constexpr TPluginExtFuncs kExtFuncs = {
    .size = sizeof(TPluginExtFuncs),
    .GetDocumentUrl = TPluginExt_GetDocumentUrl,
    .GetBaseUrl = TPluginExt_GetBaseUrl,
    .GetProxyHost = TPluginExt_GetProxyHost,
    .GetNoProxyList = TPluginExt_GetNoProxyList,
    .GetUseProxy = TPluginExt_GetUseProxy,
    .GetHttpProxyPort = TPluginExt_GetHttpProxyPort,
    .GetHttpsProxyPort = TPluginExt_GetHttpsProxyPort,
    .GetSetting11 = TPluginExt_GetSetting11,
    .GetHostSubWindowFuncs = TPluginInstance_GetHostSubWindowFuncs,
    .GetObjectData = TPluginInstance_GetObjectData,
    .CancelTimer = TPluginInstance_CancelTimer,
    .StartTimer = TPluginInstance_StartTimer,
    .StopTimer = TPluginInstance_StopTimer,
    .GetHostServices = TPluginExt_GetHostServices,
    .SetMethodList = TPluginExt_SetMethodList,
    .BlendBitmapOverBackground = BlendBitmapOverBackground,
    .GetDocumentCharset = TPluginExt_GetDocumentCharset,
};

}  // namespace

const NPNetscapeFuncs& TPluginHost_GetNetscapeFuncs() {
    return kNetscapeFuncs;
}

const TPluginExtFuncs& TPluginHost_GetExtFuncs() {
    return kExtFuncs;
}

TAtom* TPluginInstance_GetBaseUrl(const TPluginInstance& instance) {
    TFrame& frame = *instance.frame;
    if (const TParseJob* job = frame.parseJobs.current)
        return TParseJob_GetBaseUrl(*job);
    return TFrame_GetUrl(frame);
}

void TPluginInstance_BlendBitmapOverBackground(NPP, TBitmap& bitmap, TColor background) {
    if (bitmap.format != PixelFormat::Argb32)
        return;
    background = TPixel_Color(background);
    for (int32_t y = 0; y < bitmap.decodedRows; ++y) {
        for (TPixel& pixel : TBitmap_Row<TPixel>(bitmap, y)) {
            const uint8_t t = TPixel_Transparency(pixel);
            const TColor color = TPixel_Color(pixel);
            const auto blend = [t](uint8_t channel, uint8_t under) {
                return TPixel_BlendChannel(channel, under, t);
            };
            if (t == kInvisible)
                pixel = TPixel_Make(background, kOpaque);
            else if (t != kOpaque)
                pixel =
                    TPixel_Make(TColor_FromRgb(blend(TColor_Red(color), TColor_Red(background)),
                                               blend(TColor_Green(color), TColor_Green(background)),
                                               blend(TColor_Blue(color), TColor_Blue(background))),
                                kOpaque);
        }
    }
}

TPluginHost& TBrowser_GetPluginHost(TBrowser& engine) {
    return *engine.plugins;
}

bool TBrowser_InitPlugins(TBrowser& engine) {
    engine.plugins = TMem_New<TPluginHost>();
    return engine.plugins && TPluginHost_Init(*engine.plugins, engine);
}

void TBrowser_FinalizePlugins(TBrowser& engine) {
    if (!engine.plugins)
        return;
    TPluginHost_Finalize(*engine.plugins);
    TMem_Delete(std::exchange(engine.plugins, nullptr));
}
