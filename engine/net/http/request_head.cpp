// The text of a request, and of the CONNECT that may go before it.
#include "base/strings/str.h"
#include "base/strings/text_cursor.h"
#include "net/http/auth_schemes.h"
#include "net/http/stream_states.h"
#include "net/mime_types.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";

/// Writes lines into a head, and remembers the first thing that went wrong.
class HeadWriter {
public:
    HeadWriter(THttpStream& stream, TByteBuffer& head) : context_(*stream.context), head_(head) {}

    NetStatus status() const { return status_; }
    size_t size() const { return head_.size(); }

    void fail(NetStatus status) { status_ = status_ == NetStatus::Ok ? status : status_; }

    void text(std::initializer_list<std::string_view> pieces) {
        for (std::string_view piece : pieces) {
            if (!head_.append(piece))
                fail(NetStatus::OutOfMemory);
        }
    }

    /// `name` has its colon.
    void line(std::string_view name, std::string_view value) {
        if (THttpHead_IsSafeValue(name) && THttpHead_IsSafeValue(value))
            text({name, " ", value, kLineEnd});
        else
            fail(NetStatus::BadArgument);
    }

    /// Only when the context allows that header.
    void header(HttpHeader id, std::string_view value) {
        if (THttpHeaderSet_Test(context_.requestHeaders, id))
            line(THttpHeaderNames_Get(id), value);
    }

    /// The same for a value that has just been built, or is null for lack of memory.
    void header(HttpHeader id, ScopedStr value) {
        if (value)
            header(id, TStrHandle_View(value));
        else
            fail(NetStatus::OutOfMemory);
    }

private:
    const THttpContext& context_;
    TByteBuffer& head_;
    NetStatus status_ = NetStatus::Ok;
};

std::string_view MethodName(HttpMethod method) {
    return THttpMethodNames[static_cast<size_t>(method)];
}

void WriteRequestLine(HeadWriter& head, HttpMethod method, std::string_view target,
                      HttpVersion version) {
    const std::string_view versionText = version == HttpVersion::Http09   ? "HTTP/0.9"
                                         : version == HttpVersion::Http10 ? "HTTP/1.0"
                                                                          : "HTTP/1.1";
    head.text({MethodName(method), " ", target, " ", versionText, kLineEnd});
}

ScopedStr HostAndPort(const THttpStream& stream) {
    return ScopedStr{TStrHandle_Join(stream.host.get(), ':', stream.route.serverPort)};
}

/// The Host line, with the port after the host when `withPort`.
void THttpHead_WriteHost(HeadWriter& head, const THttpStream& stream, bool withPort) {
    if (withPort)
        head.header(HttpHeader::Host, HostAndPort(stream));
    else
        head.header(HttpHeader::Host, stream.host->text());
}

ScopedStr UrlForPeer(TUrl url) {
    TStrBuilder text;
    TUrl_WriteForPeer(text, TUrl_Parse(url->text()));
    return ScopedStr{text.finish()};
}

ScopedStr PathForPeer(const TUrlParts& parts) {
    TStrBuilder text;
    TStrWriter_Write(text, parts.path.empty() ? "/" : "");
    TUrl_WriteEscaped(text, parts.pathAndQuery);
    return ScopedStr{text.finish()};
}

void WriteCredentials(HeadWriter& head, THttpStream& stream, bool forProxy, HttpMethod method,
                      std::string_view uri) {
    THttpContext& context = *stream.context;
    AuthScheme scheme = AuthScheme::Basic;
    THttpAuthRealm* realm = THttpAuthStore_LookupByPath(
        context.authStore, THttpContext_GetAuthScope(context, stream.url.get(), forProxy), &scheme);
    if (!realm)
        return;
    (forProxy ? stream.proxyRealm : stream.serverRealm) = realm->id;
    stream.pipelining &= scheme != AuthScheme::Digest;  // Its nonce counts must arrive in order.
    head.header(
        forProxy ? HttpHeader::ProxyAuthorization : HttpHeader::Authorization,
        ScopedStr{THttpAuthStore_BuildAuthorization(*realm, scheme, MethodName(method), uri)});
}

NetStatus WriteConnectHead(THttpStream& stream) {
    const ScopedStr target = HostAndPort(stream);
    if (!target)
        return NetStatus::OutOfMemory;
    HeadWriter head{stream, stream.connectHead};
    WriteRequestLine(head, HttpMethod::Connect, TStrHandle_View(target), stream.version);
    head.header(HttpHeader::Host, TStrHandle_View(target));
    if (const std::string_view agent = TAtom_View(stream.context->userAgent); !agent.empty())
        head.line(THttpHeaderNames_Get(HttpHeader::UserAgent), agent);
    WriteCredentials(head, stream, /*forProxy=*/true, HttpMethod::Connect, TStrHandle_View(target));
    head.text({kLineEnd});
    return head.status();
}

/// Who is asking, and from where.
void WriteClientHeaders(HeadWriter& head, THttpStream& stream, const THttpRequest& request) {
    THttpContext& context = *stream.context;
    const std::string_view agent = TAtom_View(context.userAgent);
    const bool callerNamesAgent =
        TStr_FindNoCase(request.extraHeaders, THttpHeaderNames_Get(HttpHeader::UserAgent)) !=
        std::string_view::npos;
    if (!agent.empty() && !callerNamesAgent)
        head.header(HttpHeader::UserAgent, agent);
    if (context.options.has(HttpOption::SendReferer) && !TAtom_View(request.referrer).empty())
        head.header(HttpHeader::Referer, UrlForPeer(request.referrer));
    if (!context.options.has(HttpOption::SendCookies))
        return;
    if (ScopedStr cookies{
            TCookieJar_BuildHeader(context.cookieJar, stream.url->text(), stream.route.secure)})
        head.header(HttpHeader::Cookie, std::move(cookies));
}

NetStatus WriteRequestHead(THttpStream& stream, const THttpRequest& request) {
    const THttpContext& context = *stream.context;
    const bool toProxy = stream.route.viaProxy && !stream.route.secure;
    const TUrlParts parts = TUrl_Parse(stream.url->text());
    const ScopedStr path = PathForPeer(parts);
    const ScopedStr target = toProxy ? UrlForPeer(stream.url.get()) : PathForPeer(parts);
    if (!path || !target)
        return NetStatus::OutOfMemory;

    HeadWriter head{stream, stream.requestHead};
    WriteRequestLine(head, stream.method, TStrHandle_View(target), stream.version);
    if (context.maxRequestLine > 0 && head.size() > static_cast<size_t>(context.maxRequestLine))
        return NetStatus::RequestLineTooLong;
    head.text({TStrHandle_View(context.acceptLine)});
    THttpHead_WriteHost(head, stream, /*withPort=*/!parts.port.empty());
    WriteClientHeaders(head, stream, request);
    WriteCredentials(head, stream, /*forProxy=*/false, stream.method, TStrHandle_View(path));
    if (toProxy)
        WriteCredentials(head, stream, /*forProxy=*/true, stream.method, TStrHandle_View(path));
    if (request.noCache)
        head.header(HttpHeader::Pragma, "no-cache");
    if (request.noCache && stream.version == HttpVersion::Http11)
        head.header(HttpHeader::CacheControl, "no-cache");
    if (!toProxy || context.options.has(HttpOption::KeepProxyAlive))
        head.header(toProxy ? HttpHeader::ProxyConnection : HttpHeader::Connection, "Keep-Alive");
    head.text({request.extraHeaders});
    return head.status();
}

/// A multipart body names its boundary in its first line.
std::string_view BoundaryOf(std::string_view body) {
    constexpr std::string_view kDashes = "--";
    TTextCursor lines{body.starts_with(kDashes) ? body.substr(kDashes.size())
                                                : TMime_GetFormBoundary(/*closing=*/false)};
    TTextCursor_FindLineEnd(lines, Split::DropMatch);
    const bool hasNoParts = lines.rest.empty() && lines.token.ends_with(kDashes);
    return lines.token.substr(0, lines.token.size() - (hasNoParts ? kDashes.size() : 0));
}

void WriteContentType(HeadWriter& head, const THttpStream& stream) {
    if (stream.bodyKind == BodyKind::Multipart) {
        head.header(HttpHeader::ContentType,
                    ScopedStr{TStrHandle_Join("multipart/form-data; boundary=",
                                              BoundaryOf(stream.body.text()))});
    } else {
        head.header(HttpHeader::ContentType, stream.bodyKind == BodyKind::PlainText
                                                 ? "text/plain"
                                                 : "application/x-www-form-urlencoded");
    }
}

void RemoveLine(TByteBuffer& head, std::string_view name) {
    for (TTextCursor lines{THttpHead_HeaderLines(head.text())};
         TTextCursor_FindLineEnd(lines, Split::MatchInToken);) {
        if (TStr_StartsWithNoCase(lines.token, name))
            return head.erase(lines.token.data() - head.chars(), lines.token.size());
    }
}

NetStatus ReplaceLine(THttpStream& stream, std::string_view name, std::string_view value) {
    if (stream.state != StreamState::FinishRequestHead || !THttpHead_IsSafeValue(value))
        return NetStatus::BadArgument;
    RemoveLine(stream.requestHead, name);
    HeadWriter head{stream, stream.requestHead};
    if (THttpHeaderSet_Test(stream.context->requestHeaders, THttpHeaderNames_Find(name)))
        head.line(name, value);
    return head.status();
}

}  // namespace

NetStatus THttpStream_WriteHeads(THttpStream& stream, const THttpRequest& request) {
    const bool tunnels = stream.route.viaProxy && stream.route.secure;
    const NetStatus status = tunnels ? WriteConnectHead(stream) : NetStatus::Ok;
    return status == NetStatus::Ok ? WriteRequestHead(stream, request) : status;
}

NetStatus THttpStream_SetHeader(THttpStream& stream, HttpHeader header, std::string_view value) {
    return ReplaceLine(stream, THttpHeaderNames_Get(header), value);
}

NetStatus THttpStream_AddHeaderLines(THttpStream& stream, std::string_view line) {
    TTextCursor sides{TStr_TrimSpace(line)};
    if (!TTextCursor_FindByte(sides, ':', Split::MatchInToken))
        return NetStatus::BadArgument;
    return ReplaceLine(stream, sides.token, TStr_SkipSpace(sides.rest));
}

NetStatus THttpStream_FinishRequestHead(THttpStream& stream) {
    HeadWriter head{stream, stream.requestHead};
    const auto lacks = [&stream](HttpHeader header) {
        return stream.bodyLength >= 0 && !THttpHead_FindHeader(stream.requestHead.text(), header);
    };
    if (lacks(HttpHeader::ContentType))
        WriteContentType(head, stream);
    if (lacks(HttpHeader::ContentLength))
        head.header(HttpHeader::ContentLength, ScopedStr{TStrHandle_Join(stream.bodyLength)});
    head.text({kLineEnd});
    return head.status() == NetStatus::Ok ? THttpStream_Enter(stream, StreamState::ResolveHost)
                                          : head.status();
}
