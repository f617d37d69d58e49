// The vocabulary of HTTP: methods, versions, status codes and header names.
#pragma once

#include <cstdint>
#include <string_view>

/// The cache index and the applet host hold these numbers.
enum class HttpMethod : int32_t { Options, Get, Head, Post, Put, Delete, Trace, Connect };

inline constexpr std::string_view THttpMethodNames[] = {"OPTIONS", "GET",    "HEAD",  "POST",
                                                        "PUT",     "DELETE", "TRACE", "CONNECT"};

enum class HttpVersion : int16_t { Unknown = -1, Http09 = 0, Http10 = 1, Http11 = 2 };

/// The codes that the client acts on. A response may carry any other.
enum class HttpStatus : int16_t {
    None = -1,
    Continue = 100,
    SwitchingProtocols = 101,
    Ok = 200,
    NoContent = 204,
    ResetContent = 205,
    PartialContent = 206,
    MultipleChoices = 300,
    MovedPermanently = 301,
    Found = 302,
    SeeOther = 303,
    NotModified = 304,
    TemporaryRedirect = 307,
    BadRequest = 400,  ///< The first of the errors.
    Unauthorized = 401,
    NotFound = 404,
    ProxyAuthRequired = 407,
    RangeNotSatisfiable = 416,
};

/// How a request body is encoded, which decides its Content-Type.
enum class BodyKind : int32_t { Unspecified = 0, UrlEncoded = 1, PlainText = 2, Multipart = 4 };

// clang-format off
enum class HttpHeader : uint8_t {
    // General
    CacheControl, Connection, Date, Pragma, Trailer, TransferEncoding, Upgrade, Via, Warning,
    KeepAlive, ProxyConnection,
    // Request
    Accept, AcceptCharset, AcceptEncoding, AcceptLanguage, Authorization, Expect, From, Host,
    IfMatch, IfModifiedSince, IfNoneMatch, IfRange, IfUnmodifiedSince, MaxForwards,
    ProxyAuthorization, Range, Referer, Te, UserAgent, Cookie,
    // Response
    AcceptRanges, Age, ETag, Location, ProxyAuthenticate, RetryAfter, Server, Vary,
    WwwAuthenticate, SetCookie, AuthenticationInfo, ProxyAuthenticationInfo,
    // Entity
    Allow, ContentEncoding, ContentDisposition, ContentLanguage, ContentLength, ContentLocation,
    ContentMd5, ContentRange, ContentType, Expires, LastModified,
    Count,
};
// clang-format on

/// The name with its colon.
std::string_view THttpHeaderNames_Get(HttpHeader header);
/// By name with its colon, in any case; `Count` for a name that is not in the table.
HttpHeader THttpHeaderNames_Find(std::string_view name);

/// The headers that are written, or honoured. Those outside the table always are.
struct THttpHeaderSet {
    uint64_t disabled = 0;
};

constexpr void THttpHeaderSet_Init(THttpHeaderSet& set, bool all) {
    set.disabled = all ? 0 : ~uint64_t{0};
}

constexpr void THttpHeaderSet_Set(THttpHeaderSet& set, HttpHeader header, bool on) {
    const uint64_t bit = uint64_t{1} << static_cast<int>(header);
    set.disabled = on ? set.disabled & ~bit : set.disabled | bit;
}

constexpr bool THttpHeaderSet_Test(THttpHeaderSet set, HttpHeader header) {
    return header >= HttpHeader::Count || (set.disabled >> static_cast<int>(header) & 1) == 0;
}
