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

/// Its handlers end in the reverse order of these fields: the SSL context last, after the HTTP
/// handler has closed the secure connections that it made.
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
void TBrowser_FinalizeNetwork(TBrowser& engine);

// The network's questions and reports as host messages. Each copies what it is given; false when
// memory ran out and nothing was posted.
bool TBrowser_PostConfirmCookie(TBrowser& engine, TCookieJar& jar, TUrl url,
                                std::string_view cookie);
/// Unanswered, the redirect is refused.
bool TBrowser_PostConfirmRedirect(TBrowser& engine, THttpLoad& load, HttpStatus status,
                                  ResourceFlags kind, TUrl url, TUrl target);
/// Unanswered, the data is not sent again.
bool TBrowser_PostConfirmPost(TBrowser& engine, THttpLoad& load, TUrl url, std::string_view body);
/// Unanswered, the load gets no credentials.
bool TBrowser_PostAuthenticate(TBrowser& engine, THttpLoad& load,
                               const THttpAuthQuestion& question);
bool TBrowser_PostNetworkNotify(TBrowser& engine, TUrl url, uint32_t codeBit);

/// The HTTP handler's context, and the cookies of every site that it keeps.
THttpContext& TBrowser_GetHttpContext(TBrowser& engine);
TCookieJar& TBrowser_GetCookieJar(TBrowser& engine);
/// In CookieMode::Ask every cookie becomes a HostMsg_ConfirmCookie.
void TBrowser_SetCookieMode(TBrowser& engine, CookieMode mode);
