// The life of a load: opening, driving its stream, ending and closing.
#include <algorithm>

#include "base/port/system.h"
#include "net/schemes/http_load.h"

namespace {

constexpr std::string_view kExpiredPage = "<html><body>Content is expired.</body></html>";
constexpr int32_t kReadChunk = 1024;
/// Bounds the work of one poll on a fast connection.
constexpr int kMaxStepsPerPoll = 32;
/// Sockets are polled, not waited on. A load looks again at once while data flows, and less often
/// the longer it has been quiet.
constexpr Millis kLongestWait = 10;
constexpr Millis kQuietPerWait = 4;

/// The flags of a resource that are the load's to set.
constexpr ResourceFlags kLoadFlags{ResourceFlag::Aborted, ResourceFlag::HasBuffer,
                                   ResourceFlag::TypeKnown, ResourceFlag::BodyOpen,
                                   ResourceFlag::StaleNonceRetried};

void NotifyProgress(THttpLoad& load, int32_t code) {
    if (load.handler->onProgress)
        load.handler->onProgress(load, load.url(), code);
}

// Depends on the order of the StreamState values, from connecting to the end of the body. States
// that mark no phase of their own keep the load's present one.
LoadPhase PhaseOf(const THttpLoad& load, StreamState state) {
    if (state <= StreamState::WaitConnected)
        return LoadPhase::Connecting;
    if (state == StreamState::SecureHandshake)
        return LoadPhase::Securing;
    if (state < StreamState::HandshakeDone || state == StreamState::Closed)
        return load.phase;
    if (state <= StreamState::WaitResponse)
        return LoadPhase::Requesting;
    if (state <= StreamState::ReadHead)
        return LoadPhase::ReadingHead;
    if (state <= StreamState::ReadBody)
        return LoadPhase::ReadingBody;
    return load.status == HttpStatus::NotModified ? load.phase : LoadPhase::Complete;
}

// An ended load has left the list, so only one still running can be joined.
THttpLoad* FindLiveLoad(const THttpHandler& handler, const TResourceKey& key) {
    for (THttpLoad* load : handler.liveLoads) {
        if (TResourceKeyTraits::Equal(load->response.key(), key))
            return load;
    }
    return nullptr;
}

THttpLoad* NewLoad(THttpHandler& handler, const TResource& resource) {
    Owned<THttpLoad> load{TMem_New<THttpLoad>()};
    // The list is appended to last, so a failure before it frees the load without leaving a
    // pointer to it behind.
    if (!load || !load->response.requestBody.append(resource.requestBodyText()) ||
        !(load->liveEntry = TList_Append(handler.liveLoads, load.get())))
        return nullptr;
    load->handler = &handler;
    load->requestFlags = resource.body.flags;
    load->response.url.reset(TAtom_Retain(resource.url));
    load->response.method = resource.method;
    // This flag has to start with the resource's value, because CopyToResource takes it from the
    // load and would otherwise clear it.
    load->body = {.flags = resource.body.flags & ResourceFlag::StaleNonceRetried,
                  .date = TDate_Now()};
    // Needs the handler and the list entry in place: a cached copy can end the load right here,
    // and it is then returned with its outcome set.
    THttpLoad_ConsultCache(*load);
    return load.release();
}

bool NeedsConsentToPost(const THttpLoad& load) {
    const bool again =
        load.requestFlags.hasAny(kHistoryMoveFlags | ResourceFlag::Refresh | ResourceFlag::Reload);
    // An offline load gets this far only when a copy is held that may not be served unasked, such
    // as an incomplete one.
    return load.response.method == HttpMethod::Post &&
           (again || load.cacheMode() == CacheMode::Offline);
}

NetStatus BuildRequest(THttpLoad& load, const TResource& resource) {
    const THttpHandler& handler = *load.handler;
    NetStatus status =
        THttpStream_Start(*load.stream, {.method = load.response.method,
                                         .url = load.url(),
                                         .extraHeaders = TStrHandle_View(resource.extraHeaders),
                                         .referrer = resource.referrer,
                                         .version = handler.version,
                                         .noCache = load.cacheMode() == CacheMode::Bypass,
                                         .pipelining = handler.pipelining,
                                         .secureVersions = handler.secureVersions});
    if (status == NetStatus::Ok && load.heldCopy)
        status = THttpLoad_AskAboutHeldCopy(load);
    if (status == NetStatus::Ok && load.response.method == HttpMethod::Post && resource.requestBody)
        status = THttpStream_SetBody(*load.stream, resource.requestBodyKind,
                                     load.response.requestBody.text());
    return status;
}

void StartRequest(THttpLoad& load, const TResource& resource) {
    THttpHandler& handler = *load.handler;
    // Without a stream or an outcome, Advance comes back here at the next poll. With a limit of 2,
    // a third load waits until the count drops to 1; a negative limit means none.
    if (handler.requestLimit >= 0 && handler.runningStreams >= handler.requestLimit)
        return;
    load.stream.reset(THttpStream_Create(handler.context));
    if (!load.stream)
        return THttpLoad_End(load, PollResult::Failed, NetStatus::OutOfMemory);
    // Counted before anything below can end the load, since THttpLoad_End lowers the count for a
    // load that has a stream.
    ++handler.runningStreams;
    load.phase = LoadPhase::Connecting;
    NotifyProgress(load, kHttpProgressCreated);

    if (const NetStatus status = BuildRequest(load, resource); status != NetStatus::Ok)
        return THttpLoad_End(load, PollResult::Failed, status);
    if (!handler.onRepost || !NeedsConsentToPost(load))
        return;
    // Set before the callback, so that the host may answer from inside it. The request is already
    // built, and Advance does not step the stream while a question is open.
    load.question = LoadQuestion::Repost;
    if (!handler.onRepost(load, load.url(), load.response.requestBody.text()))
        THttpLoad_End(load, PollResult::Failed, NetStatus::NoContent);
}

NetStatus THttpLoad_ReadBody(THttpLoad& load) {
    TResourceBody& body = load.body;
    MutableBytes room;
    // Until the head has been processed the room stays empty, so no body bytes are stored before
    // it is known whether they are wanted or continue a held copy.
    if (load.headProcessed && !load.discardBody && load.stream->state == StreamState::ReadBody) {
        // With 1500 bytes expected and 1024 received, 476 are left and just that much room is
        // asked for; an unknown length asks for a full chunk.
        const int32_t left = body.expected < 0 ? kReadChunk : body.expected - body.received;
        room = TResource_ReserveBody(body, std::min(left, kReadChunk));
        if (room.empty())
            return NetStatus::OutOfMemory;
    }
    size_t count = 0;
    const NetStatus status = THttpStream_ReadBody(*load.stream, room, count);
    TResource_CommitBody(body, static_cast<int32_t>(count));
    return status;
}

void EndWithStream(THttpLoad& load, NetStatus status) {
    // What becomes of a body that nobody wants does not matter.
    if (load.body.redirectTarget)
        return THttpLoad_End(load, PollResult::Redirect);
    if (status != NetStatus::Ok && !load.discardBody)
        return THttpLoad_End(load, PollResult::Failed, status);
    // Must be settled before the load ends, because ending it copies the announced length into the
    // cache entry.
    if (load.body.announced == kUnknownLength)
        load.body.announced = load.body.received;
    THttpLoad_End(load, PollResult::Finished);
}

/// False when the stream has to wait.
bool StepStream(THttpLoad& load, TResource& resource) {
    const THttpStream& stream = *load.stream;
    const auto bytesMoved = [&stream] {
        return stream.sent + stream.response.head.size() + stream.response.bodyReceived;
    };
    const StreamState stateBefore = stream.state;
    const size_t bytesBefore = bytesMoved();
    const NetStatus status = THttpLoad_ReadBody(load);
    // Worked out now because EndWithStream destroys the object that `stream` refers to.
    const bool moved = stream.state != stateBefore || bytesMoved() != bytesBefore;

    if (stream.state != stateBefore) {
        load.phase = PhaseOf(load, stream.state);
        NotifyProgress(load, static_cast<int32_t>(stream.state));
    }
    if (!NetStatus_IsPending(status))
        EndWithStream(load, status);
    else if (THttpStream_HasStatus(stream) && !std::exchange(load.headProcessed, true))
        THttpLoad_ProcessHead(load, resource);
    return moved;
}

/// Answers how long the load can now be left alone.
Millis Advance(THttpLoad& load, TResource& resource) {
    // A load served from the cache has an outcome and no stream, and must not start a request.
    if (!load.outcome && !load.stream)
        StartRequest(load, resource);
    for (int step = 0; step < kMaxStepsPerPoll; ++step) {
        if (!load.stream || load.question != LoadQuestion::None)
            return kLongestWait;
        if (!StepStream(load, resource))
            break;
        load.lastActivity = TPlat_GetTickCount();
    }
    // Twenty milliseconds of quiet give a wait of 5, and from 40 on the wait stays at 10. Right
    // after activity it is kTickNow, which THttpLoad_Poll turns into Again.
    return std::clamp(TPlat_MillisSince(load.lastActivity) / kQuietPerWait, kTickNow, kLongestWait);
}

void CopyToResource(const THttpLoad& load, TResource& resource) {
    // Kept aside because the next line overwrites the body. The resource's own expiry, known type
    // and other flags are put back, as its document may have declared them.
    const TResourceBody own = resource.body;
    resource.body = load.body;
    resource.body.flags = own.flags.without(kLoadFlags) | (load.body.flags & kLoadFlags);
    // So that a finished resource is not shared where the response forbids it.
    if (load.response.noCache)
        resource.body.flags.set(ResourceFlag::NoCache);
    if (load.response.noStore)
        resource.body.flags.set(ResourceFlag::NoStore);
    resource.body.expires = own.expires;
    resource.body.expiryKind = own.expiryKind;
    if (own.flags.has(ResourceFlag::TypeKnown))
        TResource_SetContentType(resource.body, own.contentType);
    resource.httpStatus = load.status;
    resource.error = load.error;
    resource.phase = load.phase;
    resource.fromCache = load.fromCache;
    resource.usesNetwork = !load.fromCache;
}

TSchemeLoad* THttpLoad_Open(TSchemeHandler& base, TResource& resource) {
    auto& handler = static_cast<THttpHandler&>(base);
    THttpLoad* load = FindLiveLoad(handler, resource.key());
    if (!load && !(load = NewLoad(handler, resource)))
        return nullptr;
    // The two counts differ in purpose: useCount keeps the load in memory until the last Close,
    // while listeners decides when nobody wants the result any more.
    ++load->useCount;
    ++load->listeners;
    resource.ownsBody = false;
    CopyToResource(*load, resource);
    return load;
}

PollResult THttpLoad_Poll(TSchemeLoad& state, TResource& resource, Millis& wait) {
    auto& load = static_cast<THttpLoad&>(state);
    wait = Advance(load, resource);
    CopyToResource(load, resource);
    return load.outcome.value_or(wait == kTickNow ? PollResult::Again : PollResult::Waiting);
}

void THttpLoad_Abort(TSchemeLoad& state, TResource&) {
    auto& load = static_cast<THttpLoad&>(state);
    // With two users, the first abort leaves one listener and the load runs on; the second ends
    // it.
    if (--load.listeners == 0 && !load.outcome)
        THttpLoad_End(load, PollResult::Failed);
}

void THttpLoad_Keep(TSchemeLoad& state, TResource& resource, bool on) {
    auto& load = static_cast<THttpLoad&>(state);
    // Comes before the write, so that what the resource has learnt is stored with the copy.
    THttpLoad_LearnFrom(load, resource);
    if (on)
        THttpLoad_WriteToDisk(load);
    else
        load.removeOnClose = true;
}

void THttpLoad_Close(TSchemeLoad& state, TResource& resource) {
    auto& load = static_cast<THttpLoad&>(state);
    // A resource closed early counts as giving up, which ends the stream if it was the last
    // listener.
    if (!resource.has(ResourceFlag::Finished))
        THttpLoad_Abort(load, resource);
    THttpLoad_LearnFrom(load, resource);
    if (--load.useCount > 0)
        return;
    // The host is told while the load still exists, so it can drop its pointer before the delete.
    if (load.handler->onLoadGone)
        load.handler->onLoadGone(load);
    THttpLoad_LeaveCache(load);
    TMem_Delete(&load);
}

bool THttpHandler_IsCached(TSchemeHandler& base, const TResourceKey& key, bool thisRunOnly) {
    auto& handler = static_cast<THttpHandler&>(base);
    const auto copy = TDocCache_Lookup(handler.cache, key, /*allowStale=*/false);
    // A running load counts as cached, since a new request for the key would join it.
    return FindLiveLoad(handler, key) || (copy && (!thisRunOnly || copy->freshThisRun));
}

void THttpHandler_Tick(TSchemeHandler& base) {
    TDocCache_FlushIndex(static_cast<THttpHandler&>(base).cache);
}

constexpr TSchemeHandlerFuncs kHttpFuncs{THttpLoad_Open,   THttpLoad_Close, THttpLoad_Poll,
                                         THttpLoad_Abort,  THttpLoad_Keep,  THttpHandler_IsCached,
                                         THttpHandler_Tick};

}  // namespace

bool THttpHandler_Init(THttpHandler& handler, std::string_view cacheFolder) {
    handler.funcs = &kHttpFuncs;
    if (TDocCache_Init(handler.cache, cacheFolder) && THttpContext_Init(handler.context))
        return true;
    THttpHandler_Term(handler);
    return false;
}

THttpHandler::~THttpHandler() {
    THttpHandler_Term(*this);
}

void THttpHandler_Term(THttpHandler& handler) {
    TDocCache_Term(handler.cache);
    THttpContext_Term(handler.context);
}

void THttpLoad_End(THttpLoad& load, PollResult outcome, NetStatus error) {
    load.outcome = outcome;
    load.question = LoadQuestion::None;
    if (error != NetStatus::Ok)
        load.error = error;
    TList_Remove(load.handler->liveLoads, std::exchange(load.liveEntry, nullptr));
    TResource_EndBody(load.body);
    // A load that never got a stream was not counted and has nothing new for the cache.
    if (!load.stream)
        return;
    load.stream.reset();
    --load.handler->runningStreams;
    NotifyProgress(load, kHttpProgressDestroyed);
    // Runs last, as it reads the outcome and the ended body. The stream and its headers are gone
    // by now, so whatever the cache needs from them must have been read earlier.
    THttpLoad_FinishCacheEntry(load);
}

void THttpLoad_EndWithoutContent(THttpLoad& load, NetStatus error) {
    if (error == NetStatus::Ok && !load.requestFlags.has(ResourceFlag::Reload))
        error = NetStatus::NoContent;
    // The page is added after the load has ended, so it does not enter the cached length of the
    // response.
    THttpLoad_End(load, PollResult::Failed, error);
    if (load.requestFlags.hasAny(kHistoryMoveFlags) &&
        TResource_AppendBody(load.body, kExpiredPage)) {
        TResource_EndBody(load.body);
        TResource_SetContentType(load.body, MimeType::Html);
    }
}

void THttpLoad_AnswerRepost(THttpLoad& load) {
    // Clearing the question is enough: the next poll steps the stream, whose request is ready.
    if (load.question == LoadQuestion::Repost)
        load.question = LoadQuestion::None;
}

void THttpLoad_RefuseRepost(THttpLoad& load) {
    if (load.question == LoadQuestion::Repost)
        THttpLoad_EndWithoutContent(load);
}
