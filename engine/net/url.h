// Splitting, resolving and rewriting URLs.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/status.h"
#include "base/strings/atom.h"
#include "base/strings/str_writer.h"

/// A URL is an interned text. A function that makes one gives its caller one reference.
using TUrl = TAtom*;

struct TUrlSchemeTable;
enum class UrlScheme : int16_t;

inline constexpr int32_t kHttpPort = 80;
inline constexpr int32_t kHttpsPort = 443;

/// Views into the text of a URL. An absent part is empty.
struct TUrlParts {
    std::string_view scheme;  ///< With its ':'.
    std::string_view host;    ///< With any "user:password@" and an IPv6 address's brackets.
    std::string_view port;    ///< Without its ':'.
    std::string_view pathAndQuery;
    std::string_view path;
    std::string_view query;       ///< With its '?'.
    std::string_view fragment;    ///< With its '#'.
    bool emptyAuthority = false;  ///< There is a "//" and no host, as in "file:///".
};

/// Any text has parts. White space around it is ignored.
TUrlParts TUrl_Parse(std::string_view text);

/// The host without the user information in front of it.
std::string_view TUrlParts_GetHostName(const TUrlParts& parts);
/// The port that the URL names, else that of its scheme.
int32_t TUrlParts_GetPort(const TUrlParts& parts, int32_t httpPort = kHttpPort,
                          int32_t httpsPort = kHttpsPort);
/// The path through its last '/'; empty when it has none.
std::string_view TUrlParts_GetFolder(const TUrlParts& parts);
bool TUrlParts_IsHttps(const TUrlParts& parts);

/// Resolves `text` against `base`. Both `base` and `schemes` may be null. `BadArgument` when the
/// result would have no scheme; `result` is null after any failure.
[[nodiscard]] Status TUrl_Resolve(TUrl base, std::string_view text, const TUrlSchemeTable* schemes,
                                  ScopedAtom& result, UrlScheme* scheme = nullptr);

/// Joins the two and removes "." and ".." segments. Null when out of memory.
[[nodiscard]] TStrHandle TUrl_RemoveDotSegments(std::string_view prefix, std::string_view path);

bool TUrl_IsHttps(TUrl url);
bool TUrl_IsSameServer(TUrl a, TUrl b);

/// Undoes form encoding and answers the length. A null destination only measures.
size_t TUrl_DecodeForm(TUrl url, char* destination);
/// The decoded text as an atom; null when it is empty or memory runs out.
[[nodiscard]] TUrl TUrl_DecodeToString(TUrl url);

/// `query` comes without its '?'. A "javascript:" URL stays as it is. Null when out of memory.
[[nodiscard]] TUrl TUrl_ReplaceQuery(TUrl url, std::string_view query);
/// The fragment with its '#', or `NotFound`.
[[nodiscard]] Status TUrl_GetFragment(TUrl url, ScopedStr& fragment);
/// Null when out of memory.
[[nodiscard]] TUrl TUrl_StripFragment(TUrl url);

/// Writes URL text with spaces and control bytes escaped, so that it cannot end a field or a line.
bool TUrl_WriteEscaped(TStrWriter& writer, std::string_view text);
/// Writes a URL as another machine may see it: escaped, without user information or fragment.
bool TUrl_WriteForPeer(TStrWriter& writer, const TUrlParts& parts);
