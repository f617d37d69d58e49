// A plug-in that writes down every call that the browser makes, for the host's tests to read.
//
// Its parameters: "timer" starts the instance timer with that period; "ready" is what WriteReady
// answers; "refuse" refuses every stream; "fail-write" fails the first write; "fetch" asks for
// that URL as a stream of its own; "as-file" wants its data as a file too; "post" posts a text to
// that URL in the page's frame, "post-file" tries to post a file and "post-nowhere" into no frame;
// "settings" writes down the texts of the browser's settings that it can read.
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "core/plugin/plugin_api.h"

namespace {

const NPNetscapeFuncs* gBrowser = nullptr;
std::string gLog;

struct Instance {
    int32_t ready = INT32_MAX;
    bool refuse = false;
    bool failWrite = false;
    bool asFile = false;
    uint32_t received = 0;
};

void Log(const std::string& line) {
    gLog += line;
    gLog += '\n';
}

const TPluginExtFuncs* Ext(NPP npp) {
    const TPluginExtFuncs* ext = nullptr;
    return gBrowser->getvalue(npp, kPluginExtVariable, &ext) == NPERR_NO_ERROR ? ext : nullptr;
}

void OnTimer(NPP) {
    Log("timer");
}

NPError Echo(NPP, const TPluginMethodEntry*, int32_t argc, const char* const* argv,
             TPluginMethodResult* result) {
    std::string joined;
    for (int32_t i = 0; i < argc; ++i)
        joined += (i ? "," : "") + std::string{argv[i]};
    result->type = PluginResultType::Text;
    result->text = static_cast<char*>(gBrowser->memalloc(static_cast<uint32_t>(joined.size() + 1)));
    std::memcpy(result->text, joined.c_str(), joined.size() + 1);
    Log("echo " + joined);
    return NPERR_NO_ERROR;
}

constexpr TPluginMethodEntry kMethods[] = {{"echo", Echo}};

/// The texts of the proxy settings, which the plug-in must free.
void LogSettings(NPP npp) {
    const TPluginExtFuncs* ext = Ext(npp);
    for (char* (*get)(NPP) : {ext->GetProxyHost, ext->GetNoProxyList, ext->GetDocumentUrl}) {
        char* text = get(npp);
        Log(std::string{"setting "} + (text ? "'" + std::string{text} + "'" : "(null)"));
        gBrowser->memfree(text);
    }
    const char* charset = ext->GetDocumentCharset(npp);
    Log(std::string{"charset "} + (charset ? charset : "(null)"));
}

/// Posts a text into the page's own frame, or as a file, or into no frame at all.
NPError Post(NPP npp, const char* url, const std::string& how) {
    constexpr std::string_view kPosted = "Content-Type: text/plain\r\n\r\nposted";
    const char* target = how == "post-nowhere" ? nullptr : "_self";
    return gBrowser->posturlnotify(npp, url, target, static_cast<uint32_t>(kPosted.size()),
                                   kPosted.data(), how == "post-file", nullptr);
}

NPError New(NPMIMEType type, NPP npp, uint16_t mode, int16_t argc, char* argn[], char* argv[],
            NPSavedData*) {
    auto* instance = new Instance;
    npp->pdata = instance;
    std::string line = std::string{"new "} + type + " mode " + std::to_string(mode);
    for (int16_t i = 0; i < argc; ++i) {
        line += std::string{" "} + argn[i] + "=" + argv[i];
        const std::string name = argn[i];
        if (name == "timer")
            Ext(npp)->StartTimer(npp, static_cast<uint32_t>(std::atoi(argv[i])), OnTimer);
        else if (name == "ready")
            instance->ready = std::atoi(argv[i]);
        else if (name == "refuse")
            instance->refuse = true;
        else if (name == "fail-write")
            instance->failWrite = true;
        else if (name == "as-file")
            instance->asFile = true;
        else if (name == "fetch")
            Log("fetch " + std::to_string(gBrowser->geturlnotify(npp, argv[i], nullptr, nullptr)));
        else if (name == "settings")
            LogSettings(npp);
        else if (name == "post" || name == "post-file" || name == "post-nowhere")
            Log(name + " " + std::to_string(Post(npp, argv[i], name)));
    }
    Log(line);
    return NPERR_NO_ERROR;
}

NPError Destroy(NPP npp, NPSavedData**) {
    delete static_cast<Instance*>(npp->pdata);
    Log("destroy");
    return NPERR_NO_ERROR;
}

NPError SetWindow(NPP, NPWindow* window) {
    Log("window " + std::to_string(window->width) + "x" + std::to_string(window->height));
    return NPERR_NO_ERROR;
}

NPError NewStream(NPP npp, NPMIMEType type, NPStream* stream, uint8_t, uint16_t* streamType) {
    auto& instance = *static_cast<Instance*>(npp->pdata);
    if (instance.asFile)
        *streamType = NP_ASFILE;
    Log(std::string{"newstream "} + type + " " + stream->url);
    return instance.refuse ? NPERR_GENERIC_ERROR : NPERR_NO_ERROR;
}

int32_t WriteReady(NPP npp, NPStream*) {
    return static_cast<Instance*>(npp->pdata)->ready;
}

int32_t Write(NPP npp, NPStream*, int32_t offset, int32_t length, void* buffer) {
    auto& instance = *static_cast<Instance*>(npp->pdata);
    if (std::exchange(instance.failWrite, false)) {
        Log("write failed");
        return -1;
    }
    if (static_cast<uint32_t>(offset) != instance.received)
        Log("write out of order");
    instance.received += static_cast<uint32_t>(length);
    Log("write " + std::string{static_cast<const char*>(buffer), static_cast<size_t>(length)});
    return length;
}

void StreamAsFile(NPP, NPStream*, const char* fileName) {
    Log(std::string{"asfile "} + (fileName ? fileName : "(none)"));
}

NPError DestroyStream(NPP npp, NPStream*, NPReason reason) {
    Log("destroystream " + std::to_string(reason) + " after " +
        std::to_string(static_cast<Instance*>(npp->pdata)->received));
    return NPERR_NO_ERROR;
}

NPError GetValue(NPP npp, int32_t variable, void*) {
    if (variable != kPluginExtVariable)
        return NPERR_GENERIC_ERROR;
    const TPluginMethodList list{1, kMethods};
    return Ext(npp)->SetMethodList(npp, &list);
}

}  // namespace

BRIMLARK_PLUGIN_EXPORT const char* Recorder_TakeLog() {
    static std::string taken;
    taken = std::exchange(gLog, {});
    return taken.c_str();
}

BRIMLARK_PLUGIN_EXPORT NPError NP_GetEntryPoints(NPPluginFuncs* funcs) {
    funcs->newp = New;
    funcs->destroy = Destroy;
    funcs->setwindow = SetWindow;
    funcs->newstream = NewStream;
    funcs->writeready = WriteReady;
    funcs->write = Write;
    funcs->destroystream = DestroyStream;
    funcs->asfile = StreamAsFile;
    funcs->getvalue = GetValue;
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Initialize(const NPNetscapeFuncs* browser) {
    gBrowser = browser;
    Log("initialize");
    return NPERR_NO_ERROR;
}

BRIMLARK_PLUGIN_EXPORT NPError NP_Shutdown() {
    Log("shutdown");
    return NPERR_NO_ERROR;
}
