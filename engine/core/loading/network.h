// The engine's scheme handlers, and the questions that they put to the host.
#pragma once

#include <optional>
#include <string_view>

#include "net/schemes/builtin_handler.h"
#include "net/schemes/content_handler.h"
#include "net/schemes/file_handler.h"
#include "net/schemes/http_handler.h"
#include "security/ssl/ssl_client.h"

struct TBrowser;

struct TEngineNetwork {
    TSslContext ssl;
    THttpHandler http;
    TFileHandler file;
    TContentHandler content;
    TBuiltinHandler pictograms;
};

/// Makes `engine.network`. After a failure it must still be ended.
[[nodiscard]] bool TBrowser_InitNetwork(TBrowser& engine,
                                        std::optional<std::string_view> cacheFolder);
void TBrowser_TermNetwork(TBrowser& engine);

/// In CookieMode::Ask every cookie becomes a HostMsg_ConfirmCookie.
void TBrowser_SetCookieMode(TBrowser& engine, CookieMode mode);
