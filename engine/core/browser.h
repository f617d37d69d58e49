// The engine record: one for each running browser, holding the state of every module.
//
// The engine has no thread. It works only while its host calls it, through
// core/host/entry_points.h.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/charset/charset.h"
#include "core/document/document_class.h"
#include "core/frame.h"
#include "core/host/engine_flags.h"
#include "core/host/message_queue.h"
#include "core/host/settings.h"
#include "core/loading/download_table.h"
#include "core/loading/load_handlers.h"
#include "core/window.h"
#include "dom/host/script_engine.h"
#include "layout/layout.h"
#include "markup/frame_markup.h"
#include "net/mime_types.h"
#include "net/resource/content_sniffer.h"
#include "net/resource/resource_manager.h"
#include "net/url_schemes.h"

struct TEngineNetwork;
struct TPluginHost;
struct TSslContext;

struct THostFuncs {
    const THostGraphicsFuncs* gfx = nullptr;
    const THostSubWindowFuncs* subWindows = nullptr;
};

/// Large, and full of pointers to itself: the host makes one and never moves it.
struct TBrowser {
    static constexpr size_t kHostTableCount = 3;

    /// A tick is running, so a message that is posted need not wake the host.
    bool inTick = false;
    /// The image code is at work, so the out-of-memory handler must leave images alone.
    bool imageWork = false;

    TSettingValues settings;
    TExtraSettingValues extraSettings;

    std::array<THostFuncs, kHostTableCount> hostFuncs;  ///< by HostTables
    THostMsgQueue hostMsgs;
    void (*wakeUp)(void* data) = nullptr;
    void* wakeUpData = nullptr;

    TMimeTypes mimeTypes;
    TUrlSchemeTable schemes;
    TCharsetDefaults charsetDefaults;
    TMimeCodec mimeCodec;
    TResourceManager resources;
    TEngineNetwork* network = nullptr;  ///< the scheme handlers: see core/loading/network.h

    TLoadHandlerRegistry loadHandlers;
    TPluginHost* plugins = nullptr;  ///< see core/plugin/plugin_host.h
    TDownloadTable downloads;
    /// Optional: takes the place of TBrowser_CreateDocumentForFrame.
    Status (*createDocumentHook)(TBrowser&, TFrame&) = nullptr;

    TMarkupModule markup{};
    TLayoutOptions layoutOptions;
    TDomOptions domOptions;
    TPageOptions pageOptions;
    TContentEngine scriptEngine;
    TDocumentClass documentClass;

    TFrameClass frameClass;
    THistoryClass historyClass;
    TVisitedLimits visitedLimits;
    TWindowClass browserWindows;
    TWindowClass scriptWindows;

    /// Held back so that a blank page can still be shown when memory has run out.
    void* reserveBlock = nullptr;
};

/// Gets the engine ready, with its default settings. After a failure it must not be used, but it
/// must still be finalised.
[[nodiscard]] bool TBrowser_StandardInitialize(TBrowser& engine,
                                               std::optional<std::string_view> cacheFolder = {});
/// The same, but HTTPS uses a context of the host's.
[[nodiscard]] bool TBrowser_InitializeWithSslContext(TBrowser& engine, TSslContext& context);
/// The host closes its windows first.
void TBrowser_Finalize(TBrowser& engine);

/// Takes the reserve block again, if it was given up.
bool TBrowser_TakeReserveBlock(TBrowser& engine);
/// Frees what the settings allow; when there is nothing, tells the host and answers false.
bool TBrowser_OnOutOfMemory(TBrowser& engine, size_t requestedSize);
