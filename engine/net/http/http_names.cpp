/*
 * Maps header names to `HttpHeader` values and back through one table whose row numbers are the
 * enum's values. The assertion catches a missing or surplus row but not two swapped ones, so a new
 * header must take the same place in the enum and in the table.
 */
#include "net/http/http_names.h"

#include <iterator>

#include "base/strings/keyword_table.h"

namespace {

struct HeaderName {
    std::string_view name;
};

// In the order of HttpHeader.
// clang-format off
constexpr HeaderName THttpHeaderNames[] = {
    {"Cache-Control:"}, {"Connection:"}, {"Date:"}, {"Pragma:"}, {"Trailer:"},
    {"Transfer-Encoding:"}, {"Upgrade:"}, {"Via:"}, {"Warning:"}, {"Keep-Alive:"},
    {"Proxy-Connection:"},

    {"Accept:"}, {"Accept-Charset:"}, {"Accept-Encoding:"}, {"Accept-Language:"},
    {"Authorization:"}, {"Expect:"}, {"From:"}, {"Host:"}, {"If-Match:"}, {"If-Modified-Since:"},
    {"If-None-Match:"}, {"If-Range:"}, {"If-Unmodified-Since:"}, {"Max-Forwards:"},
    {"Proxy-Authorization:"}, {"Range:"}, {"Referer:"}, {"TE:"}, {"User-Agent:"}, {"Cookie:"},

    {"Accept-Ranges:"}, {"Age:"}, {"ETag:"}, {"Location:"}, {"Proxy-Authenticate:"},
    {"Retry-After:"}, {"Server:"}, {"Vary:"}, {"WWW-Authenticate:"}, {"Set-Cookie:"},
    {"Authentication-Info:"}, {"Proxy-Authentication-Info:"},

    {"Allow:"}, {"Content-Encoding:"}, {"Content-Disposition:"}, {"Content-Language:"},
    {"Content-Length:"}, {"Content-Location:"}, {"Content-MD5:"}, {"Content-Range:"},
    {"Content-Type:"}, {"Expires:"}, {"Last-Modified:"},
};
// clang-format on
static_assert(std::size(THttpHeaderNames) == static_cast<size_t>(HttpHeader::Count));
constexpr TStrHash kHeadersByName{THttpHeaderNames};

}  // namespace

// `header` must be below `Count`, which has no row.
std::string_view THttpHeaderNames_Get(HttpHeader header) {
    return THttpHeaderNames[static_cast<size_t>(header)].name;
}

HttpHeader THttpHeaderNames_Find(std::string_view name) {
    const HeaderName* row = TStrHash_FindNoCase(kHeadersByName, name);
    // The distance of the row from the table's start is the enum value: "connection:" finds row 1,
    // which is `Connection`. For an unknown name, `THttpHeaderSet_Test` treats the resulting
    // `Count` as enabled.
    return row ? static_cast<HttpHeader>(row - THttpHeaderNames) : HttpHeader::Count;
}
