// One request of the HTTP scheme handler, as the handler's own files share it.
#pragma once

#include "net/schemes/http_handler.h"

enum class LoadQuestion { None, Redirect, Repost, Credentials };

/// Shared by the resources that ask for the same thing while it runs. What `body` points to is
/// lent to them, so it is never replaced or freed before the last has closed the load.
struct THttpLoad : TSchemeLoad {
    THttpHandler* handler = nullptr;
    THttpLoad** liveEntry = nullptr;  ///< Its place in the handler's `liveLoads`.
    int32_t useCount = 0;
    int32_t listeners = 0;  ///< The users that have not given up.
    ResourceFlags requestFlags;

    ScopedHttpStream stream;
    Tick lastActivity = 0;
    std::optional<PollResult> outcome;  ///< Once it has ended.
    LoadQuestion question = LoadQuestion::None;
    bool headProcessed = false;
    bool discardBody = false;
    bool acceptsRanges = false;

    /// The response as it will be cached. It always holds the key.
    TCacheEntry response;
    TCacheOpenEntry* heldCopy = nullptr;  ///< An older copy that the server is being asked about.
    TCacheOpenEntry* cached = nullptr;    ///< When set, it owns the buffers of `body`.
    bool onDisk = false;                  ///< Nothing new is left to write.
    bool removeOnClose = false;

    // What each poll copies into the resource.
    TResourceBody body;
    HttpStatus status = HttpStatus::None;
    NetStatus error = NetStatus::Ok;
    LoadPhase phase = LoadPhase::Opened;
    bool fromCache = false;

    TUrl url() const { return response.url.get(); }
    CacheMode cacheMode() const { return CacheModeOf(requestFlags); }
};

/// Ends the load: closes its stream and hands what came to the cache.
void THttpLoad_End(THttpLoad& load, PollResult outcome, NetStatus error = NetStatus::Ok);
/// Ends a load that has nothing to show; a move in the history gets a page that says so.
void THttpLoad_EndWithoutContent(THttpLoad& load, NetStatus error = NetStatus::Ok);

/// Acts on the head of the response. It may end the load, or put a question.
void THttpLoad_ProcessHead(THttpLoad& load, TResource& resource);
/// Skips the rest of this response, and then sends the resources to `target`.
void THttpLoad_Redirect(THttpLoad& load, TUrl target, bool keepMethod);

// The load's use of the cache.

/// Serves a cached copy, or holds one to ask about, as the cache mode says.
void THttpLoad_ConsultCache(THttpLoad& load);
/// Makes the request conditional on the held copy.
NetStatus THttpLoad_AskAboutHeldCopy(THttpLoad& load);
/// True when the response is only about the held copy, and has been dealt with.
bool THttpLoad_TakeAnswerAboutHeldCopy(THttpLoad& load);
/// Notes the validators and the lifetime of a new response. False when out of memory.
[[nodiscard]] bool THttpLoad_ReadCacheHeaders(THttpLoad& load);
void THttpLoad_FinishCacheEntry(THttpLoad& load);
/// Adds what a resource knows of the response: its type, and what its document declared.
void THttpLoad_LearnFrom(THttpLoad& load, const TResource& resource);
void THttpLoad_WriteToDisk(THttpLoad& load);
/// Gives up the buffers and every hold on the cache.
void THttpLoad_LeaveCache(THttpLoad& load);
