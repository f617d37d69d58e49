// Starting a stream, and the drivers that run its states with their retries and time-outs.
#include "net/http/http_stream.h"

#include <algorithm>

#include "base/strings/str.h"
#include "net/http/stream_states.h"

namespace {

// Counts only restarts after a lost reused connection; those for a refused handshake or a broken
// slot are not limited by it.
constexpr int32_t kMaxRetries = 2;

void ReleaseSlot(THttpStream& stream) {
    // The pointer is cleared as it is taken, so a second call does nothing and the slot is not
    // given back twice.
    if (THttpStreamSlot* slot = std::exchange(stream.slot, nullptr))
        THttpConnTable_ReleaseSlot(stream.context->connections, *slot);
}

NetStatus THttpStream_SetUrl(THttpStream& stream, TUrl url) {
    const THttpContext& context = *stream.context;
    const TUrlParts parts = TUrl_Parse(url->text());
    const std::string_view host = TUrlParts_GetHostName(parts);
    const int32_t port = TUrlParts_GetPort(parts, context.httpPort, context.httpsPort);
    // The port is checked twice: its text must be all digits, and its number must fit the 16 bits
    // it is stored in below. A refused URL leaves the stream's route and URL unset.
    if (std::any_of(host.begin(), host.end(), TChar_IsCtlOrSpace) ||
        !std::all_of(parts.port.begin(), parts.port.end(), TChar_IsDigit) || port > UINT16_MAX)
        return NetStatus::BadArgument;

    THttpRoute& route = stream.route;
    route.secure = TUrlParts_IsHttps(parts);
    route.viaProxy = THttpContext_UsesProxyFor(context, host);
    route.serverPort = route.connectPort = static_cast<uint16_t>(port);
    // Only the port to connect to changes. For a server on port 80 behind a proxy on 8080,
    // `serverPort` stays 80 and `connectPort` becomes 8080.
    if (route.viaProxy)
        route.connectPort = route.secure ? context.proxy.httpsPort : context.proxy.httpPort;
    stream.url.reset(TAtom_Retain(url));
    // `route.host` is the same pointer that `stream.host` owns, so it is valid only as long as
    // that one holds it.
    stream.host.reset(route.host = TAtom_Intern(host));
    stream.connectHost.reset(TAtom_Intern(route.viaProxy ? TAtom_View(context.proxy.host) : host));
    return stream.host && stream.connectHost ? NetStatus::Ok : NetStatus::OutOfMemory;
}

// Tells which operation has run out of time, or `Ok`. Exactly 0 left is not yet a time-out. The
// slot is read without a check at the end, which relies on `kTickIdle` not being negative.
NetStatus THttpStream_CheckTimeout(const THttpStream& stream, Millis* timeLeft) {
    const Millis left =
        stream.slot ? THttpConnTable_GetTimeoutLeft(stream.context->connections, *stream.slot)
                    : kTickIdle;
    // The caller gets at least `kTickNow`, even when the limit has been overrun.
    if (timeLeft)
        *timeLeft = std::max(left, kTickNow);
    if (left >= 0)
        return NetStatus::Ok;
    return stream.slot->timed == TimedOperation::Connect ? NetStatus::ConnectFailed
           : stream.slot->timed == TimedOperation::Send  ? NetStatus::SendTimeout
                                                         : NetStatus::ReceiveTimeout;
}

/// Sends the same request again on another connection.
NetStatus THttpStream_Restart(THttpStream& stream) {
    // Body pieces lent by the caller are not kept. With a head of 200 bytes and 260 sent, 60 bytes
    // of body could not be repeated; a body held in `stream.body` can be.
    const bool piecesAreGone = stream.sent > stream.requestHead.size() && stream.body.empty();
    if (piecesAreGone)
        return NetStatus::Failed;
    ReleaseSlot(stream);
    return THttpStream_Enter(stream, StreamState::TakeConnectionSlot);
}

// Goes on without `Tls1` when an older version is also allowed. Since `Tls1` is cleared before the
// restart, a second refusal finds it missing and ends in `HandshakeFailed`.
NetStatus THttpStream_RestartIfAllowed(THttpStream& stream) {
    if (!stream.secureVersions.hasAny(SecureVersion::Ssl2 | SecureVersion::Ssl3) ||
        !stream.secureVersions.has(SecureVersion::Tls1))
        return NetStatus::HandshakeFailed;
    stream.secureVersions.clear(SecureVersion::Tls1);
    return THttpStream_Restart(stream);
}

/// A server may close a kept-alive connection just as a request sets out on it.
bool LostReusedConnection(const THttpStream& stream, NetStatus status) {
    const bool lost = status == NetStatus::Failed || status == NetStatus::SendFailed ||
                      status == NetStatus::ReceiveFailed || status == NetStatus::SecureSendFailed ||
                      status == NetStatus::SecureReceiveFailed;
    // The comparison relies on the order of the states: later ones have begun on the response, and
    // repeating the request then could deliver parts of it twice.
    return lost && stream.slot && stream.slot->reused && stream.state <= StreamState::WaitResponse;
}

/// What the caller is to hear of a step's result.
NetStatus Conclude(THttpStream& stream, NetStatus status, Millis* timeLeft) {
    // The clock is read before any restart, because a restart releases the slot that it belongs
    // to.
    const NetStatus timeout = THttpStream_CheckTimeout(stream, timeLeft);
    // A time-out replaces only a pending status; a step that finished or failed keeps its own
    // result even if time has run out.
    if (NetStatus_IsPending(status) && timeout != NetStatus::Ok)
        return timeout;
    if (status == NetStatus::TlsRefused)
        return THttpStream_RestartIfAllowed(stream);
    // Once a status has arrived, the caller may have acted on the response, so the request is not
    // sent again.
    if (status == NetStatus::SlotBroken)
        return stream.response.hasStatus ? NetStatus::Failed : THttpStream_Restart(stream);
    // The count rises only when a reused connection was lost. It allows two restarts; the third
    // loss is reported as it is.
    if (LostReusedConnection(stream, status) && stream.retries++ < kMaxRetries)
        return THttpStream_Restart(stream);
    return status;
}

}  // namespace

THttpStream* THttpStream_Create(THttpContext& context) {
    return TMem_New<THttpStream>(&context);
}

void THttpStream_Destroy(THttpStream* stream) {
    // Closing needs the context, to cancel the query and release the slot, so the context must
    // outlive its streams.
    if (stream)
        THttpStream_Close(*stream);
    TMem_Delete(stream);
}

// May be called repeatedly, as the query and the slot are both taken out of the stream here. The
// stream can be started again afterwards.
void THttpStream_Close(THttpStream& stream) {
    TDns_CancelQuery(stream.context->dns, std::exchange(stream.dnsQuery, kNoDnsQuery));
    ReleaseSlot(stream);
    stream.state = StreamState::Closed;
}

NetStatus THttpStream_Start(THttpStream& stream, const THttpRequest& request) {
    THttpContext& context = *stream.context;
    const ScopedAtom url{TAtom_Retain(request.url)};  // It may be the stream's own.
    // Closing has to come before the assignment, which would otherwise wipe the slot and the query
    // without giving them back. The retained `url` survives both.
    THttpStream_Close(stream);
    stream = {&context};
    // An enum can carry a number outside its names, so the range is checked before the method is
    // used.
    if (request.method < HttpMethod::Options || request.method > HttpMethod::Connect)
        return NetStatus::BadArgument;
    if (const NetStatus status = THttpStream_SetUrl(stream, url.get()); status != NetStatus::Ok)
        return status;

    const bool downgraded =
        stream.route.viaProxy && !context.options.has(HttpOption::KeepVersionThroughProxy);
    stream.method = request.method;
    stream.version = downgraded ? HttpVersion::Http10 : request.version;
    stream.secureVersions = request.secureVersions;
    // Pipelining is a wish of the caller that is dropped for secure routes.
    stream.pipelining = request.pipelining && !stream.route.secure;
    if (const NetStatus status = THttpStream_WriteHeads(stream, request); status != NetStatus::Ok)
        return status;
    // The state is set before the hook runs, so `onRequest` sees the stream as started.
    stream.state = StreamState::FinishRequestHead;
    return !context.onRequest || context.onRequest(stream) ? NetStatus::Ok : NetStatus::OutOfMemory;
}

// On its own this announces a body that the caller will hand over in pieces, so a body held from
// before is dropped. A length over the limit changes nothing.
NetStatus THttpStream_SetBodyLength(THttpStream& stream, BodyKind kind, int32_t length) {
    const int32_t limit = stream.context->maxRequestBody;
    if (limit > 0 && length > limit)
        return NetStatus::RequestBodyTooBig;
    stream.bodyKind = kind;
    stream.bodyLength = length;
    stream.body.reset();
    return NetStatus::Ok;
}

NetStatus THttpStream_SetBody(THttpStream& stream, BodyKind kind, std::string_view bytes) {
    TByteBuffer copy;
    if (!copy.append(bytes))
        return NetStatus::OutOfMemory;
    const NetStatus status =
        THttpStream_SetBodyLength(stream, kind, static_cast<int32_t>(bytes.size()));
    // The bytes move in last because setting the length has just cleared `stream.body`.
    if (status == NetStatus::Ok)
        stream.body = std::move(copy);
    return status;
}

NetStatus THttpStream_PollHead(THttpStream& stream, Millis* timeLeft) {
    if (stream.state == StreamState::Created)
        return NetStatus::Failed;
    NetStatus status = NetStatus::Ok;
    // The owner sees the secure handshake begin and end; other states follow one another at once.
    for (bool moving = true; moving && stream.state < StreamState::WaitResponse;) {
        const StreamState before = stream.state;
        status = THttpStream_StepRequest(stream);
        moving = status == NetStatus::TryLater && stream.state != before &&
                 stream.state != StreamState::SecureHandshake &&
                 stream.state != StreamState::HandshakeDone;
    }
    return Conclude(stream, status, timeLeft);
}

NetStatus THttpStream_PollHeadFor(THttpStream& stream, std::string_view& piece, Millis* timeLeft) {
    stream.piece = piece;
    const NetStatus status = THttpStream_PollHead(stream, timeLeft);
    // The caller gets back what the steps left of its piece, and the stream keeps no view of
    // memory that it does not own.
    piece = std::exchange(stream.piece, {});
    return status;
}

NetStatus THttpStream_ReadBody(THttpStream& stream, MutableBytes buffer, size_t& count,
                               Millis* timeLeft) {
    count = 0;
    if (stream.state < StreamState::WaitResponse) {  // The request is being sent again.
        const NetStatus status = THttpStream_PollHead(stream, timeLeft);
        // `Ok` only means that the request has gone out again. No body has been read, so the
        // caller is told to come back.
        return status == NetStatus::Ok ? NetStatus::TryLater : status;
    }
    TBodySink sink{buffer};
    const NetStatus status = THttpStream_StepResponse(stream, sink);
    // The count is set whatever the status, so bytes that arrived before an error or a restart are
    // still reported.
    count = sink.count;
    return Conclude(stream, status, timeLeft);
}

std::optional<std::string_view> THttpStream_FindResponseHeader(const THttpStream& stream,
                                                               HttpHeader header) {
    // A header switched off in the context is treated as absent, even if the server sent it.
    if (!THttpHeaderSet_Test(stream.context->responseHeaders, header))
        return std::nullopt;
    return THttpHead_FindHeader(THttpStream_GetHeadBuffer(stream), header);
}

TCertList* THttpStream_GetServerCertificates(const THttpStream& stream) {
    // The certificates are reached through the slot, so they must be asked for before the stream
    // is closed.
    return stream.slot ? THttpConnTable_CloneServerCertificates(*stream.slot) : nullptr;
}
