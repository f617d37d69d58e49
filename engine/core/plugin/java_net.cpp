#include "core/plugin/java_net.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "core/browser.h"
#include "core/loading/network.h"
#include "net/doc_url.h"
#include "net/http/http_head.h"
#include "net/http/http_stream.h"

struct TJavaConnection {
    ScopedHttpStream stream;
    ScopedStr url;
    /// The body has been read to its end.
    bool ended = false;
    // What the applet gives before the request starts, which starting it would otherwise lose.
    TByteBuffer headerLines;  ///< each ends in CR LF
    TByteBuffer body;
    bool hasBody = false;
};

namespace {

constexpr std::string_view kLineEnd = "\r\n";

// An applet names its method by the HTTP client's own number.
static_assert(JavaHttp_Options == static_cast<int32_t>(HttpMethod::Options) &&
              JavaHttp_Post == static_cast<int32_t>(HttpMethod::Post) &&
              JavaHttp_Connect == static_cast<int32_t>(HttpMethod::Connect));

/// The engine whose HTTP client the connections use, and the connections that are open on it.
struct JavaNetBinding {
    THttpContext* context = nullptr;
    const THttpHandler* handler = nullptr;  ///< whose secure versions the streams offer
    const TUrlSchemeTable* schemes = nullptr;
    TVector<TJavaConnection*> open;
};

JavaNetBinding gBinding;

/// A stream that is running, or null.
THttpStream* StreamOf(TJavaConnection* connection) {
    return connection ? connection->stream.get() : nullptr;
}

bool HasStarted(const THttpStream& stream) {
    return THttpStream_GetState(stream) != StreamState::Created;
}

JavaNetResult Fail(THttpStream& stream) {
    THttpStream_Close(stream);
    return JavaNet_Failed;
}

/// The connection's URL as a link's would be, so that a CR LF in it never reaches the request
/// line. Other schemes have nothing to do with an HTTP stream.
ScopedAtom RequestUrl(const TJavaConnection& connection) {
    ScopedAtom url;
    if (!gBinding.schemes ||
        TDocUrl_Resolve(nullptr, TStrHandle_View(connection.url), Charset::Unknown,
                        *gBinding.schemes, Charset::Unknown, url) != Status::Ok)
        return {};
    const UrlScheme scheme =
        TUrlSchemeTable_Lookup(*gBinding.schemes, TUrl_Parse(url->text()).scheme);
    return scheme == UrlScheme::Http || scheme == UrlScheme::Https ? std::move(url) : ScopedAtom{};
}

NetStatus AddGivenParts(TJavaConnection& connection) {
    THttpStream& stream = *connection.stream;
    for (TTextCursor lines{connection.headerLines.text()};
         TTextCursor_FindLineEnd(lines, Split::DropMatch);) {
        if (const NetStatus status = THttpStream_AddHeaderLines(stream, lines.token);
            status != NetStatus::Ok)
            return status;
    }
    return connection.hasBody
               ? THttpStream_SetBody(stream, BodyKind::Unspecified, connection.body.text())
               : NetStatus::Ok;
}

bool IsHeaderLine(std::string_view line) {
    TTextCursor sides{TStr_TrimSpace(line)};
    return TTextCursor_FindByte(sides, ':', Split::DropMatch) && !sides.token.empty() &&
           THttpHead_IsSafeValue(line);
}

std::string_view HeadOf(TJavaConnection* connection) {
    const THttpStream* stream = StreamOf(connection);
    return stream ? THttpStream_GetHeadBuffer(*stream) : std::string_view{};
}

void Answer(std::string_view head, std::string_view part, int32_t* offset, int32_t* length) {
    if (offset)
        *offset = static_cast<int32_t>(part.data() - head.data());
    if (length)
        *length = static_cast<int32_t>(part.size());
}

/// The states that run before the status is in. Reading the body with no room would discard it.
bool AwaitsStatus(const THttpStream& stream) {
    const StreamState state = THttpStream_GetState(stream);
    return state >= StreamState::WaitResponse && state < StreamState::ReadBody;
}

}  // namespace

void TJavaHost_BindEngine(TBrowser& engine) {
    TJavaHost_UnbindEngine();
    gBinding.handler = &engine.network->http;
    gBinding.context = &engine.network->http.context;
    gBinding.schemes = &engine.schemes;
}

void TJavaHost_UnbindEngine() {
    for (TJavaConnection* connection : gBinding.open)
        connection->stream.reset();
    gBinding.open.reset();
    gBinding.context = nullptr;
    gBinding.handler = nullptr;
    gBinding.schemes = nullptr;
}

TJavaConnection* TJavaNet_Open(const char* url) {
    if (!gBinding.context || !url)
        return nullptr;
    Owned<TJavaConnection> connection{TMem_New<TJavaConnection>()};
    if (!connection)
        return nullptr;
    connection->stream.reset(THttpStream_Create(*gBinding.context));
    connection->url.reset(TStrHandle_FromBytes(url));
    if (!connection->stream || !connection->url || !gBinding.open.push(connection.get()))
        return nullptr;
    return connection.release();
}

void TJavaNet_Close(TJavaConnection* connection) {
    if (!connection)
        return;
    TVector<TJavaConnection*>& open = gBinding.open;
    if (const auto found = std::find(open.begin(), open.end(), connection); found != open.end())
        open.erase(found - open.begin());
    TMem_Delete(connection);
}

JavaNetResult TJavaNet_SendRequest(TJavaConnection* connection, int32_t method, int32_t noCache) {
    THttpStream* stream = StreamOf(connection);
    if (!stream || method < JavaHttp_Options || method > JavaHttp_Connect)
        return JavaNet_Failed;
    const ScopedAtom url = RequestUrl(*connection);
    if (!url)
        return JavaNet_Failed;
    const THttpRequest request{.method = static_cast<HttpMethod>(method),
                               .url = url.get(),
                               .version = HttpVersion::Http11,
                               .noCache = noCache != 0,
                               .pipelining = true,
                               .secureVersions = gBinding.handler->secureVersions};
    if (THttpStream_Start(*stream, request) != NetStatus::Ok ||
        AddGivenParts(*connection) != NetStatus::Ok)
        return Fail(*stream);
    const NetStatus status = THttpStream_PollHead(*stream);
    return status == NetStatus::Ok || NetStatus_IsPending(status) ? JavaNet_Ok : Fail(*stream);
}

JavaNetResult TJavaNet_ReadStatus(TJavaConnection* connection) {
    THttpStream* stream = StreamOf(connection);
    if (!stream)
        return JavaNet_Failed;
    if (THttpStream_GetState(*stream) < StreamState::WaitResponse) {
        const NetStatus status = THttpStream_PollHead(*stream);
        if (status != NetStatus::Ok && !NetStatus_IsPending(status))
            return Fail(*stream);
    }
    // Each call moves the response on by one state; those that need no data follow at once.
    for (bool moved = true; moved && AwaitsStatus(*stream);) {
        const StreamState before = THttpStream_GetState(*stream);
        size_t count = 0;
        if (!NetStatus_IsPending(THttpStream_ReadBody(*stream, {}, count)))
            return Fail(*stream);
        moved = THttpStream_GetState(*stream) != before;
    }
    if (!THttpStream_HasStatus(*stream)) {
        // A stream that failed before its status stays failed.
        return THttpStream_GetState(*stream) == StreamState::Closed ? JavaNet_Failed : JavaNet_Ok;
    }
    const HttpStatus status = THttpStream_GetStatus(*stream);
    if (status >= HttpStatus::Ok && status <= HttpStatus::MultipleChoices)
        return JavaNet_Success;
    return Fail(*stream);
}

bool TJavaNet_UsesProxy() {
    return gBinding.context && gBinding.context->options.has(HttpOption::UseProxy);
}

JavaNetResult TJavaNet_AddHeaders(TJavaConnection* connection, const char* text, int32_t length) {
    THttpStream* stream = StreamOf(connection);
    if (!stream || HasStarted(*stream) || (!text && length > 0) || length < 0)
        return JavaNet_Failed;
    const size_t kept = connection->headerLines.size();
    for (TTextCursor lines{std::string_view{text ? text : "", static_cast<size_t>(length)}};
         !lines.rest.empty();) {
        TTextCursor_FindLineEnd(lines, Split::DropMatch);
        if (TStr_TrimSpace(lines.token).empty())
            continue;
        if (!IsHeaderLine(lines.token) || !connection->headerLines.append(lines.token) ||
            !connection->headerLines.append(kLineEnd)) {
            connection->headerLines.truncate(kept);
            return JavaNet_Failed;
        }
    }
    return JavaNet_Ok;
}

int32_t TJavaNet_SetBody(TJavaConnection* connection, const char* bytes, int32_t length) {
    THttpStream* stream = StreamOf(connection);
    if (!stream || HasStarted(*stream) || (!bytes && length > 0) || length < 0)
        return static_cast<int32_t>(NetStatus::BadArgument);
    TByteBuffer body;
    if (!body.append(std::string_view{bytes ? bytes : "", static_cast<size_t>(length)}))
        return static_cast<int32_t>(NetStatus::OutOfMemory);
    connection->body = std::move(body);
    connection->hasBody = true;
    return static_cast<int32_t>(NetStatus::Ok);
}

int32_t TJavaNet_Read(TJavaConnection* connection, char* buffer, int32_t size) {
    THttpStream* stream = StreamOf(connection);
    if (!stream)
        return JavaRead_Failed;
    if (connection->ended) {
        THttpStream_Close(*stream);
        return JavaRead_End;
    }
    // With no room, the stream would throw the body away.
    if (!buffer || size <= 0)
        return 0;
    size_t count = 0;
    NetStatus status = THttpStream_ReadBody(
        *stream, {reinterpret_cast<uint8_t*>(buffer), static_cast<size_t>(size)}, count);
    // The read that takes the last bytes leaves only the end of the response to be noted.
    if (NetStatus_IsPending(status) && THttpStream_GetState(*stream) == StreamState::EndResponse) {
        size_t none = 0;
        status = THttpStream_ReadBody(*stream, {}, none);
    }
    if (NetStatus_IsPending(status))
        return static_cast<int32_t>(count);
    THttpStream_Close(*stream);
    if (status == NetStatus::Ok) {
        connection->ended = true;
        return static_cast<int32_t>(count);
    }
    return status == NetStatus::ReceiveTimeout ? JavaRead_TimedOut : JavaRead_Failed;
}

int32_t TJavaNet_GetContentLength(TJavaConnection* connection) {
    const THttpStream* stream = StreamOf(connection);
    return stream ? THttpStream_GetContentLength(*stream) : kUnknownLength;
}

bool TJavaNet_FindHeader(TJavaConnection* connection, const char* name, int32_t* offset,
                         int32_t* length) {
    const std::string_view head = HeadOf(connection);
    if (!name || !*name)
        return false;
    const std::string_view wanted = name;
    for (std::string_view lines = THttpHead_HeaderLines(head);
         const auto line = THttpHead_NextHeader(lines);) {
        const std::string_view lineName =
            TStr_TrimSpace(line->name.substr(0, line->name.size() - 1));
        if (TStr_EqualsNoCase(lineName, wanted)) {
            Answer(head, line->value, offset, length);
            return true;
        }
    }
    return false;
}

bool TJavaNet_GetHeaderLine(TJavaConnection* connection, int32_t index, int32_t* offset,
                            int32_t* length) {
    const std::string_view head = HeadOf(connection);
    if (index < 0)
        return false;
    TTextCursor lines{head};
    // The status line comes first.
    for (int64_t skipped = 0; skipped <= index; ++skipped) {
        if (!TTextCursor_FindLineEnd(lines, Split::DropMatch) || lines.token.empty())
            return false;
    }
    TTextCursor line{lines.rest};
    if (!TTextCursor_FindLineEnd(line, Split::DropMatch))
        return false;
    TTextCursor sides{line.token};
    if (!TTextCursor_FindByte(sides, ':', Split::DropMatch))
        return false;
    const std::string_view name = TStr_TrimSpace(sides.token);
    if (name.empty())
        return false;
    Answer(head, name, offset, length);
    return true;
}

bool TJavaNet_CopyHeaderBytes(TJavaConnection* connection, char* destination, int32_t offset,
                              int32_t length) {
    const std::string_view head = HeadOf(connection);
    if (offset < 0 || length < 0 || static_cast<size_t>(offset) > head.size() ||
        static_cast<size_t>(length) > head.size() - offset || (!destination && length > 0))
        return false;
    if (length > 0)
        std::memcpy(destination, head.data() + offset, static_cast<size_t>(length));
    return true;
}
