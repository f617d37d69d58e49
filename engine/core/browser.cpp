#include "core/browser.h"
#include "core/plugin/plugin_host.h"

#include "core/frames/frame_gfx.h"
#include "core/frames/frame_iter.h"
#include "core/frames/lent_calls.h"
#include "core/host/default_host.h"
#include "core/host/dom_calls.h"
#include "core/host/page_calls.h"
#include "core/loading/network.h"
#include "core/loading/secure_questions.h"
#include "layout/images/image_entry.h"
#include "markup/markup_sniffing.h"
#include "page/box_building/sub_documents.h"

namespace {

constexpr size_t kReserveBlockSize = 28 * 1024;

struct DocumentType {
    MimeType type;
    const TDocKind* kind;
};

constexpr DocumentType kDocumentTypes[] = {
    {MimeType::Html, &kHtmlDocKind},           {MimeType::Xhtml, &kHtmlDocKind},
    {MimeType::PlainText, &kPlainTextDocKind}, {MimeType::Gif, &kWrapperDocKind},
    {MimeType::Jpeg, &kWrapperDocKind},        {MimeType::Png, &kWrapperDocKind},
    {MimeType::Mng, &kWrapperDocKind},         {MimeType::Wbmp, &kWrapperDocKind},
    {MimeType::Bmp, &kWrapperDocKind},
};

bool TBrowser_RegisterLoadHandlers(TBrowser& engine) {
    if (!TLoadHandlerRegistry_Init(engine.loadHandlers, engine) || !TBrowser_InitPlugins(engine))
        return false;
    for (const auto [type, kind] : kDocumentTypes) {
        if (!TLoadHandlerRegistry_BindDocumentKind(engine.loadHandlers, type, *kind))
            return false;
    }
    return true;
}

void InitSniffing(TBrowser& engine) {
    TMimeCodec_Init(engine.mimeCodec, engine.charsetDefaults, engine.mimeTypes);
    engine.mimeCodec.markupTest = TMarkupSniff_DocumentType;
    engine.mimeCodec.declaredCharset = TMarkupSniff_DeclaredCharset;
}

void InitWindowClasses(TBrowser& engine) {
    TFrameClass_Init(engine.frameClass, engine);
    TWindowClass_Init(engine.browserWindows, engine.frameClass, engine.historyClass,
                      engine.visitedLimits);
    TWindowClass_InitScriptWindows(engine.scriptWindows, engine.frameClass, engine.historyClass,
                                   engine.visitedLimits);
}

bool EvictFromCache(TBrowser& engine) {
    const auto policy =
        static_cast<CacheEvictionPolicy>(engine.settings.get(Setting::CacheEviction));
    const bool allowed = policy == CacheEvictionPolicy::Always ||
                         (policy == CacheEvictionPolicy::UnlessImagesAtWork && !engine.imageWork);
    return allowed && TDocCache_EvictOneFromMemory(engine.network->http.cache);
}

bool ReleaseDecodedImages(TBrowser& engine) {
    if (engine.imageWork || engine.settings.isOn(Setting::KeepImagesWhenMemoryIsShort))
        return false;
    for (TWindow* window = engine.browserWindows.windows; window;
         window = TWindowClass_Next(*window)) {
        if (!window->topFrame)
            continue;
        for (TFrame& frame : FrameTree{*window->topFrame}) {
            if (frame.document.isActive() && TImageList_RedrawAll(frame.document.images, {}))
                return true;
        }
    }
    return false;
}

}  // namespace

bool TBrowser_StandardInitialize(TBrowser& engine, std::optional<std::string_view> cacheFolder) {
    const auto onOutOfMemory = [](void* data, size_t size) {
        return TBrowser_OnOutOfMemory(*static_cast<TBrowser*>(data), size);
    };
    TMem_SetOutOfMemoryHandler(onOutOfMemory, &engine);
    TBrowser_LendFrameCalls();
    InitSniffing(engine);
    InitWindowClasses(engine);
    engine.layoutOptions.canvas = kFrameCanvasSource;
    engine.layoutOptions.frameCalls = kLayoutFrameCalls;
    engine.layoutOptions.nativeWindows = kNativeWindowCalls;
    engine.layoutOptions.loadFrames = TFrameset_LoadFrames;
    TDownloadTable_Init(engine.downloads, engine);
    TBrowser_InstallDefaultHostFuncs(engine);
    TScriptEngine_Register(engine.scriptEngine, engine);
    TBrowser_LendDomCalls();
    TBrowser_LendPageCalls();

    const bool ready =
        THostMsgQueue_Init(engine.hostMsgs) && TBrowser_InitNetwork(engine, cacheFolder) &&
        TBrowser_RegisterLoadHandlers(engine) && TDocumentClass_Init(engine.documentClass) &&
        TDocumentClass_RegisterContentEngine(engine.documentClass, engine.scriptEngine) &&
        TBrowser_TakeReserveBlock(engine);
    if (!ready)
        return false;
    TBrowser_LoadDefaultSettings(engine);
    TBrowser_LoadDefaultExtraSettings(engine);
    return true;
}

bool TBrowser_InitializeWithSslContext(TBrowser& engine, TSslContext& context) {
    if (!TBrowser_StandardInitialize(engine))
        return false;
    TBrowser_UseSslContext(engine, context);
    return true;
}

void TBrowser_Finalize(TBrowser& engine) {
    TMem_SetOutOfMemoryHandler(nullptr, nullptr);
    TMem_Free(std::exchange(engine.reserveBlock, nullptr));
    TDownloadTable_Finalize(engine.downloads);
    THostMsgQueue_Finalize(engine.hostMsgs);
    TWindowClass_Finalize(engine.scriptWindows);
    TWindowClass_Finalize(engine.browserWindows);
    TBrowser_FinalizePlugins(engine);
    TDocumentClass_Finalize(engine.documentClass);
    TBrowser_FinalizeNetwork(engine);
    TLoadHandlerRegistry_Finalize(engine.loadHandlers);
    engine.schemes = {};
    engine.mimeTypes = {};
    engine.settings.clear();
}

bool TBrowser_TakeReserveBlock(TBrowser& engine) {
    if (!engine.reserveBlock)
        engine.reserveBlock = TMem_Alloc(kReserveBlockSize);
    return engine.reserveBlock != nullptr;
}

bool TBrowser_OnOutOfMemory(TBrowser& engine, size_t requestedSize) {
    if (EvictFromCache(engine) || ReleaseDecodedImages(engine))
        return true;
    TBrowser_PostOutOfMemory(
        engine, engine.imageWork ? DocumentError::OutOfMemoryForImages : DocumentError::OutOfMemory,
        requestedSize);
    return false;
}

void TBrowser_WakeUp(TBrowser& engine) {
    if (engine.wakeUp)
        engine.wakeUp(engine.wakeUpData);
}
