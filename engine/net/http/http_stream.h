// One HTTP request and its response, moved on by polling.
//
// Create; Start; perhaps SetHeader and SetBody; PollHead until `Ok`; ReadBody until `Ok`; Destroy.
// `TryLater` and `Busy` ask for another call, and any other result ends the exchange.
#pragma once

#include <optional>
#include <string_view>

#include "base/containers/vector.h"
#include "net/http/http_context.h"

/// The host is told these numbers as progress codes.
enum class StreamState : uint8_t {
    Created = 1,
    FinishRequestHead = 2,
    ResolveHost = 3,
    PollResolve = 4,
    TakeConnectionSlot = 5,
    Connect = 6,
    WaitConnected = 7,
    SendTunnel = 8,
    ReadTunnelAnswer = 9,
    SecureHandshake = 10,
    HandshakeDone = 11,
    SendRequest = 12,
    BeginResponse = 13,
    WaitResponse = 14,
    NextResponse = 15,
    ReadHead = 16,
    ParseHead = 17,
    ReadBody = 18,
    EndResponse = 19,
    Closed = 20,
};

struct THttpRequest {
    HttpMethod method = HttpMethod::Get;
    TUrl url = nullptr;
    std::string_view extraHeaders;  ///< Whole lines, each ended by CR LF.
    TUrl referrer = nullptr;
    HttpVersion version = HttpVersion::Http11;
    bool noCache = false;
    bool pipelining = false;
    SecureVersions secureVersions;
};

/// How the end of a response's body is known.
enum class Framing { NoBody, Length, Chunked, UntilClose };

struct THttpResponse {
    TByteBuffer head;  ///< From the status line on; a chunked body's trailer lines follow later.
    HttpVersion version = HttpVersion::Unknown;
    HttpStatus status = HttpStatus::None;
    bool hasStatus = false;      ///< The head has been read; HTTP/0.9 counts as 200.
    bool refusesTunnel = false;  ///< It is a proxy's 407 to CONNECT, and not the server's at all.
    Framing framing = Framing::UntilClose;
    int32_t contentLength = kUnknownLength;
    int32_t bodyReceived = 0;
    int32_t chunkLeft = 0;
    bool lastChunkSeen = false;
};

struct THttpStream {
    THttpContext* context = nullptr;
    StreamState state = StreamState::Created;
    int32_t retries = 0;
    int32_t interimResponses = 0;

    ScopedAtom url;
    HttpMethod method = HttpMethod::Get;
    HttpVersion version = HttpVersion::Http11;
    SecureVersions secureVersions;
    bool pipelining = false;
    ScopedAtom host;
    ScopedAtom connectHost;  ///< The host, or the proxy.
    THttpRoute route;
    int dnsQuery = kNoDnsQuery;
    THttpStreamSlot* slot = nullptr;
    AuthRealmId serverRealm = AuthRealmId::None;  ///< Whose credentials the request carries.
    AuthRealmId proxyRealm = AuthRealmId::None;

    TByteBuffer requestHead;
    TByteBuffer connectHead;
    BodyKind bodyKind = BodyKind::Unspecified;
    int32_t bodyLength = kUnknownLength;
    TByteBuffer body;        ///< Empty when the body is offered piece by piece.
    std::string_view piece;  ///< What is left of the piece on offer.
    size_t sent = 0;         ///< Of head and body together.

    THttpResponse response;
};

/// Null when out of memory.
[[nodiscard]] THttpStream* THttpStream_Create(THttpContext& context);
/// Null is ignored.
void THttpStream_Destroy(THttpStream* stream);
using ScopedHttpStream = Scoped<THttpStream, THttpStream_Destroy>;
/// Gives up the connection. The stream can be started again.
void THttpStream_Close(THttpStream& stream);

/// Builds the request. `BadArgument` when its host, port or a header cannot be sent.
[[nodiscard]] NetStatus THttpStream_Start(THttpStream& stream, const THttpRequest& request);

/// Replaces a header before the first poll. `BadArgument` for CR, LF or NUL in the value.
[[nodiscard]] NetStatus THttpStream_SetHeader(THttpStream& stream, HttpHeader header,
                                              std::string_view value);
/// The same for one line of the form "Name: value".
[[nodiscard]] NetStatus THttpStream_AddHeaderLines(THttpStream& stream, std::string_view line);
/// The bytes are copied.
[[nodiscard]] NetStatus THttpStream_SetBody(THttpStream& stream, BodyKind kind,
                                            std::string_view bytes);
/// Announces a body that is then offered piece by piece to `THttpStream_PollHeadFor`.
[[nodiscard]] NetStatus THttpStream_SetBodyLength(THttpStream& stream, BodyKind kind,
                                                  int32_t length);

/// `Ok` once the whole request has been sent. `timeLeft` receives the time to the next time-out.
NetStatus THttpStream_PollHead(THttpStream& stream, Millis* timeLeft = nullptr);
/// The same, offering a piece of the body, from whose front the bytes sent are removed.
NetStatus THttpStream_PollHeadFor(THttpStream& stream, std::string_view& piece,
                                  Millis* timeLeft = nullptr);
/// Reads the response, and delivers `count` bytes of its body whatever the result. `Ok` when it is
/// complete. The call that finds the status delivers nothing; from then on an empty buffer
/// discards the body.
NetStatus THttpStream_ReadBody(THttpStream& stream, MutableBytes buffer, size_t& count,
                               Millis* timeLeft = nullptr);

inline StreamState THttpStream_GetState(const THttpStream& stream) {
    return stream.state;
}
inline bool THttpStream_HasStatus(const THttpStream& stream) {
    return stream.response.hasStatus;
}
inline HttpStatus THttpStream_GetStatus(const THttpStream& stream) {
    return stream.response.hasStatus ? stream.response.status : HttpStatus::None;
}
/// Empty until the status is known.
inline std::string_view THttpStream_GetHeadBuffer(const THttpStream& stream) {
    return stream.response.hasStatus ? stream.response.head.text() : "";
}
/// `kUnknownLength` while a body that announced none is still arriving.
inline int32_t THttpStream_GetContentLength(const THttpStream& stream) {
    return stream.response.contentLength;
}
inline int32_t THttpStream_GetBodyReceived(const THttpStream& stream) {
    return stream.response.bodyReceived;
}
/// Nothing also for a header that the context does not honour.
std::optional<std::string_view> THttpStream_FindResponseHeader(const THttpStream& stream,
                                                               HttpHeader header);
/// A copy, which the caller owns; null for a plain connection.
[[nodiscard]] TCertList* THttpStream_GetServerCertificates(const THttpStream& stream);
