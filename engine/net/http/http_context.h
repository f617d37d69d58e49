// Everything of the HTTP client that outlives a single request.
#pragma once

#include <optional>
#include <string_view>

#include "net/dns/dns.h"
#include "net/hook.h"
#include "net/http/auth_store.h"
#include "net/http/connection_table.h"
#include "net/http/cookie_jar.h"

struct THttpStream;

enum class HttpOption : uint32_t {
    UseProxy = 0x1,
    KeepVersionThroughProxy = 0x4,  ///< Otherwise requests through the proxy are HTTP/1.0.
    SendReferer = 0x8,
    KeepProxyAlive = 0x10,
    SendCookies = 0x20,
};
DECLARE_FLAGS(HttpOption);

/// Settings hold these numbers. Any other means `Refuse`.
enum class CookieMode : int32_t { Ask = 0, Accept = 1, Refuse = 2 };

/// Puts a Set-Cookie value to the user. Answering false fails the response.
using TCookieQuestion = THook<bool, TCookieJar&, TUrl, std::string_view /*value*/>;

inline constexpr int32_t kDefaultProxyPort = 8080;

struct THttpProxy {
    ScopedAtom host;
    int32_t httpPort = kDefaultProxyPort;   ///< For "http:" URLs.
    int32_t httpsPort = kDefaultProxyPort;  ///< For "https:" URLs.
    ScopedStr exceptions;                   ///< Hosts and domains, separated by commas.
    std::optional<THostAddr> address;       ///< Once the host has been resolved.
};

struct THttpKnownHost {
    ScopedAtom host;
    THostAddr address;
};

struct THttpContext {
    TDns dns;
    THttpConnTable connections;
    THttpAuthStore authStore;
    TCookieJar cookieJar;
    TList<THttpKnownHost> hostCache;  ///< The most recently used first.

    Flags<HttpOption> options{HttpOption::SendReferer, HttpOption::KeepProxyAlive,
                              HttpOption::SendCookies};
    THttpProxy proxy;
    int32_t httpPort = kHttpPort;  ///< For URLs that name none.
    int32_t httpsPort = kHttpsPort;
    int32_t hostCacheLimit = 10;
    int32_t maxRequestLine = kNoLimit;  ///< Below 1 is no limit, here and in the next three.
    int32_t maxRequestBody = kNoLimit;
    int32_t maxResponseHead = kNoLimit;
    int32_t maxInterimResponses = kNoLimit;
    ScopedAtom userAgent;
    ScopedStr acceptLine;  ///< The whole line with its CR LF.
    THttpHeaderSet requestHeaders;
    THttpHeaderSet responseHeaders;

    CookieMode cookieMode = CookieMode::Accept;
    TCookieQuestion onCookie;
    /// Sees each request once its head is built. Answering false fails the start.
    THook<bool, THttpStream&> onRequest;
    /// Sees the proxy's answer to CONNECT. Anything but `Ok` ends the exchange.
    THook<NetStatus, THttpStream&, std::string_view /*head*/> onProxyAnswer;

    /// Does what `THttpContext_Term` does, if that has not been done.
    ~THttpContext();
};

/// False when out of memory.
[[nodiscard]] bool THttpContext_Init(THttpContext& context);
/// Closes the connections and the name servers' socket, and forgets the cookies, logins, known
/// hosts, proxy and request lines; the other settings stay. Every stream must have been destroyed.
void THttpContext_Term(THttpContext& context);

/// A null host leaves host and ports as they are, and null exceptions leave those. False, with
/// nothing changed, for a port out of range or when out of memory. Whether the proxy is used is
/// `HttpOption::UseProxy`.
bool THttpContext_SetProxy(THttpContext& context, TAtom* host, int32_t httpPort, int32_t httpsPort,
                           TStrHandle exceptions);
bool THttpContext_UsesProxyFor(const THttpContext& context, std::string_view host);

/// Null sends no such header.
void THttpContext_SetUserAgent(THttpContext& context, TAtom* userAgent);
/// An empty line sends no such header. False when out of memory.
[[nodiscard]] bool THttpContext_SetAccept(THttpContext& context, std::string_view line);
void THttpContext_SetCookieOptions(THttpContext& context, CookieMode mode,
                                   TCookieQuestion question = {});
void THttpContext_CloseIdleConnections(THttpContext& context);

std::optional<THostAddr> THttpContext_FindHostAddress(THttpContext& context, TAtom* host);
/// False when out of memory.
[[nodiscard]] bool THttpContext_RememberHostAddress(THttpContext& context, TAtom* host,
                                                    const THostAddr& address);
void THttpContext_ClearHostCache(THttpContext& context);

/// The server of `url`, or the proxy that serves it. The scope views the URL's and proxy's texts.
THttpAuthScope THttpContext_GetAuthScope(const THttpContext& context, TUrl url, bool proxy);
/// The server credentials for a URL, by realm when one is given and else by folder. They stay the
/// store's; null when there are none.
const THttpCredentials* THttpContext_FindCredentials(THttpContext& context, TUrl url,
                                                     std::optional<std::string_view> realm = {});
[[nodiscard]] bool THttpContext_StoreCredentials(THttpContext& context, TUrl url, bool proxy,
                                                 const THttpLogin& login);
