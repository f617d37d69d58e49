// Waiting for a response, reading its head and acting on its headers.
#include "base/strings/str.h"
#include "net/http/auth_schemes.h"
#include "net/http/stream_states.h"

namespace {

/// What a head says about the connection that it came on.
struct Persistence {
    bool keepAlive = false;
    bool close = false;
    THttpKeepAlive limits;
};

THttpConnTable& TableOf(THttpStream& stream) {
    return stream.context->connections;
}

NetStatus AwaitBytes(THttpStream& stream) {
    const TTransfer peeked = THttpConnTable_Peek(TableOf(stream), *stream.slot);
    return peeked.closed() ? NetStatus::Failed : peeked.status;
}

NetStatus THttpStream_WaitResponse(THttpStream& stream) {
    const NetStatus status = AwaitBytes(stream);
    return status == NetStatus::Ok ? THttpStream_Enter(stream, StreamState::ReadHead) : status;
}

NetStatus THttpStream_NextResponse(THttpStream& stream) {
    const int32_t limit = stream.context->maxInterimResponses;
    if (limit > 0 && stream.interimResponses >= limit)
        return NetStatus::TooManyInterimResponses;
    ++stream.interimResponses;
    stream.response = {};
    return THttpStream_Enter(stream, StreamState::ReadHead);
}

/// HTTP/0.9 has no head: all that came is the body, and the connection's end is the body's.
NetStatus BeginHeadlessBody(THttpStream& stream) {
    THttpResponse& response = stream.response;
    response.version = HttpVersion::Http09;
    response.status = HttpStatus::Ok;
    response.hasStatus = true;
    THttpConnTable_EndKeepAlive(TableOf(stream), *stream.slot);
    return THttpStream_Enter(stream, StreamState::ReadBody);
}

/// The first bytes stay in the connection's buffer until they show whether they are a head.
NetStatus AwaitStatusLine(THttpStream& stream) {
    for (;;) {
        const std::string_view buffered = THttpConnTable_GetBuffered(*stream.slot);
        const std::string_view text = TStr_SkipSpace(buffered);
        const StatusLine verdict = THttpHead_IsStatusLine(text);
        if (verdict == StatusLine::No)
            return BeginHeadlessBody(stream);
        if (verdict == StatusLine::Yes) {
            THttpConnTable_Consume(*stream.slot, buffered.size() - text.size());
            return NetStatus::Ok;
        }
        const TTransfer more = THttpConnTable_Fill(TableOf(stream), *stream.slot);
        if (more.closed() || more.status == NetStatus::Failed) {
            const bool isBody = !buffered.empty() && stream.interimResponses == 0;
            return isBody ? BeginHeadlessBody(stream) : NetStatus::Failed;
        }
        if (more.status != NetStatus::Ok)
            return more.status;
    }
}

NetStatus THttpStream_ReadHead(THttpStream& stream) {
    TByteBuffer& head = stream.response.head;
    const size_t searched = head.size();
    const NetStatus status = searched == 0 ? AwaitStatusLine(stream) : AwaitBytes(stream);
    if (status != NetStatus::Ok)
        return status;
    if (!head.append(THttpConnTable_GetBuffered(*stream.slot)))
        return NetStatus::OutOfMemory;
    const std::optional<size_t> length = THttpHead_FindEnd(head.text(), searched);
    head.truncate(length.value_or(head.size()));
    THttpConnTable_Consume(*stream.slot, head.size() - searched);

    const int32_t limit = stream.context->maxResponseHead;
    if (limit > 0 && head.size() > static_cast<size_t>(limit))
        return NetStatus::ResponseHeadTooLong;
    return THttpStream_Enter(stream, length ? StreamState::ParseHead : StreamState::ReadHead);
}

void ReadConnectionTokens(std::string_view value, Persistence& persistence) {
    persistence.close |= THttpAuth_ListContains(value, "close");
    persistence.keepAlive |= THttpAuth_ListContains(value, "Keep-Alive");
}

bool TakeCookie(THttpStream& stream, std::string_view value) {
    THttpContext& context = *stream.context;
    if (context.cookieMode == CookieMode::Ask && context.onCookie)
        return context.onCookie(context.cookieJar, stream.url.get(), value);
    if (context.cookieMode == CookieMode::Accept)
        TCookieJar_SetCookie(context.cookieJar, stream.url->text(), value);
    return true;
}

bool TakeNextNonce(THttpStream& stream, AuthRealmId id, std::string_view value) {
    THttpAuthRealm* realm = THttpAuthStore_FindRealm(stream.context->authStore, id);
    return !realm || THttpAuth_UpdateNextNonce(realm->credentials, value);
}

bool TakeContentLength(THttpResponse& response, std::string_view value) {
    if (response.framing == Framing::Chunked)
        return true;
    const std::optional<int32_t> length = THttp_ParseLength(value, kDecimal);
    response.framing = Framing::Length;
    response.contentLength = length.value_or(kUnknownLength);
    return length.has_value();
}

/// False when the header fails the response.
bool TakeHeader(THttpStream& stream, HttpHeader header, std::string_view value,
                Persistence& persistence) {
    switch (header) {
    case HttpHeader::Connection: ReadConnectionTokens(value, persistence); return true;
    case HttpHeader::ProxyConnection:
        if (stream.context->options.has(HttpOption::KeepProxyAlive)) {
            ReadConnectionTokens(value, persistence);
            THttp_ParseKeepAlive(value, persistence.limits);
        }
        return true;
    case HttpHeader::KeepAlive: THttp_ParseKeepAlive(value, persistence.limits); return true;
    case HttpHeader::TransferEncoding:
        if (TStr_StartsWithNoCase(value, "chunked")) {
            stream.response.framing = Framing::Chunked;
            stream.response.contentLength = kUnknownLength;
        }
        return true;
    case HttpHeader::ContentLength: return TakeContentLength(stream.response, value);
    case HttpHeader::SetCookie: return TakeCookie(stream, value);
    case HttpHeader::AuthenticationInfo: return TakeNextNonce(stream, stream.serverRealm, value);
    case HttpHeader::ProxyAuthenticationInfo:
        return TakeNextNonce(stream, stream.proxyRealm, value);
    default: return true;
    }
}

void ApplyPersistence(THttpStream& stream, const Persistence& persistence) {
    const THttpResponse& response = stream.response;
    const bool lasts = persistence.keepAlive || response.version == HttpVersion::Http11;
    if (persistence.close || response.framing == Framing::UntilClose)
        THttpConnTable_EndKeepAlive(TableOf(stream), *stream.slot);
    else if (lasts)
        THttpConnTable_SetKeepAlive(TableOf(stream), *stream.slot, persistence.limits);
}

bool IsInterim(HttpStatus status) {
    return status >= HttpStatus::Continue && status < HttpStatus::Ok &&
           status != HttpStatus::SwitchingProtocols;
}

NetStatus THttpStream_ParseHead(THttpStream& stream) {
    THttpResponse& response = stream.response;
    const std::string_view head = response.head.text();
    response.version =
        TStr_StartsWithNoCase(head, "HTTP/1.0") ? HttpVersion::Http10 : HttpVersion::Http11;
    response.status = THttpHead_GetStatus(head);

    Persistence persistence;
    std::string_view lines = THttpHead_HeaderLines(head);
    while (const std::optional<THttpHeaderLine> line = THttpHead_NextHeader(lines)) {
        const HttpHeader header = THttpHeaderNames_Find(line->name);
        if (THttpHeaderSet_Test(stream.context->responseHeaders, header) &&
            !TakeHeader(stream, header, line->value, persistence))
            return NetStatus::Failed;
    }
    if (IsInterim(response.status))
        return THttpStream_Enter(stream, StreamState::NextResponse);

    if (stream.method == HttpMethod::Head || response.status == HttpStatus::NoContent ||
        response.status == HttpStatus::NotModified)
        response.framing = Framing::NoBody;
    response.hasStatus = true;
    ApplyPersistence(stream, persistence);
    THttpStream_ForgetRejectedCredentials(stream);
    return THttpStream_Enter(stream, StreamState::ReadBody);
}

NetStatus THttpStream_EndResponse(THttpStream& stream) {
    THttpResponse& response = stream.response;
    if (response.contentLength == kUnknownLength)
        response.contentLength = response.bodyReceived;
    THttpConnTable_EndResponse(*stream.slot);
    stream.state = StreamState::Closed;
    return NetStatus::Ok;
}

}  // namespace

void THttpStream_ForgetRejectedCredentials(THttpStream& stream) {
    const bool proxy = stream.response.status == HttpStatus::ProxyAuthRequired;
    if (!proxy && stream.response.status != HttpStatus::Unauthorized)
        return;
    const auto value = THttpStream_FindResponseHeader(
        stream, proxy ? HttpHeader::ProxyAuthenticate : HttpHeader::WwwAuthenticate);
    THttpChallenge challenge;
    if (value && THttpAuth_ParseChallenge(*value, challenge) == NetStatus::Ok && challenge.stale)
        return;
    THttpAuthStore_RemoveRealm(stream.context->authStore,
                               proxy ? stream.proxyRealm : stream.serverRealm);
}

NetStatus THttpStream_StepResponse(THttpStream& stream, TBodySink& sink) {
    switch (stream.state) {
    case StreamState::WaitResponse: return THttpStream_WaitResponse(stream);
    case StreamState::NextResponse: return THttpStream_NextResponse(stream);
    case StreamState::ReadHead: return THttpStream_ReadHead(stream);
    case StreamState::ParseHead: return THttpStream_ParseHead(stream);
    case StreamState::ReadBody: return THttpStream_ReadBodyState(stream, sink);
    case StreamState::EndResponse: return THttpStream_EndResponse(stream);
    default: return NetStatus::Ok;
    }
}
