// Loads "http:" and "https:" URLs: from the cache when it may, else over an HTTP stream.
#pragma once

#include <string_view>

#include "net/cache/doc_cache.h"
#include "net/http/http_context.h"
#include "net/http/http_stream.h"
#include "net/schemes/scheme_handler.h"

/// One request in flight. The host knows it only as the one that asked a question.
struct THttpLoad;

/// A server or proxy asks who the user is. The texts are valid during the callback only.
struct THttpAuthQuestion {
    bool forProxy = false;
    AuthScheme scheme = AuthScheme::Basic;
    std::string_view challenge;  ///< What follows the scheme's name.
    std::string_view realm;
    TUrl url = nullptr;
    TAtom* proxyHost = nullptr;  ///< Null for a server.
    int32_t proxyPort = -1;
};

/// Progress codes are the numbers of `StreamState`, and these two.
inline constexpr int32_t kHttpProgressCreated = 0;
inline constexpr int32_t kHttpProgressDestroyed = 21;

struct THttpHandler : TSchemeHandler {
    THttpContext context;
    TDocCache cache;
    TList<THttpLoad*> liveLoads;  ///< Those that another request for the same thing may join.
    int32_t runningStreams = 0;

    HttpVersion version = HttpVersion::Http11;
    SecureVersions secureVersions = kAllSecureVersions;
    bool pipelining = true;
    int32_t requestLimit = kNoLimit;          ///< The most streams that run at once.
    int32_t defaultExpirySeconds = kNoLimit;  ///< For responses that name no expiry.
    bool askBeforeRedirect = false;
    bool askForCredentials = false;  ///< While off, a challenge fails the load.

    // A question's callback answers `Ok` (or true) when the question has been put. The load then
    // waits for one of the answers below, unless `onLoadGone` reports its end first.
    THook<Status, THttpLoad&, HttpStatus, ResourceFlags /*kind*/, TUrl /*from*/, TUrl /*to*/>
        onRedirect;
    THook<bool, THttpLoad&, TUrl, std::string_view /*body*/> onRepost;
    THook<Status, THttpLoad&, const THttpAuthQuestion&> onAuthenticate;
    THook<void, THttpLoad&, TUrl, int32_t /*code*/> onProgress;
    THook<void, THttpLoad&> onLoadGone;

    /// Does what `THttpHandler_Term` does, if that has not been done.
    ~THttpHandler();
};

/// Reads the disk cache's index. False when out of memory.
[[nodiscard]] bool THttpHandler_Init(THttpHandler& handler,
                                     std::string_view cacheFolder = kDefaultCacheFolder);
/// Writes the index and closes every connection. Every load must have been closed.
void THttpHandler_Term(THttpHandler& handler);

// The host's answers. One that comes for a question no longer open does nothing.
void THttpLoad_AcceptRedirect(THttpLoad& load, TUrl target);
void THttpLoad_RefuseRedirect(THttpLoad& load);
void THttpLoad_AnswerRepost(THttpLoad& load);
void THttpLoad_RefuseRepost(THttpLoad& load);
/// False when they could not be stored, which counts as cancelling.
bool THttpLoad_AnswerCredentials(THttpLoad& load, std::string_view user, std::string_view password);
/// The server's refusal is shown as the page.
void THttpLoad_CancelCredentials(THttpLoad& load);
