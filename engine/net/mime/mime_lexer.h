// The lexical pieces of MIME headers and multipart bodies (RFC 822, 2045 and 2046).
//
// Each scanner takes what it matches from the front of `text`, with the comments and blanks around
// it, and leaves `text` alone when nothing matches.
#pragma once

#include <optional>
#include <string_view>

inline constexpr std::string_view kMimeLineEnd = "\r\n";

/// The control bytes of ASCII. Those above 127 are text in some charset.
constexpr bool TMimeLex_IsCtl(char c) {
    return static_cast<unsigned char>(c) < ' ' || c == '\x7F';
}

/// Skips blanks and comments, which nest.
void TMimeLex_SkipCfws(std::string_view& text);

/// A token such as a media type, and the ';' that may follow it.
std::optional<std::string_view> TMimeLex_ScanValueToken(std::string_view& text);

struct TMimeParam {
    std::string_view name;
    std::string_view value;  ///< Without quotes, but with its backslashes.
};
std::optional<TMimeParam> TMimeLex_ScanParameter(std::string_view& text);

/// All the rest.
std::optional<std::string_view> TMimeLex_ScanUnstructured(std::string_view& text);
/// An identifier in angle brackets, without them.
std::optional<std::string_view> TMimeLex_ScanAngleId(std::string_view& text);

/// Also true for the closing line.
bool TMimeLex_IsBoundaryLine(std::string_view line, std::string_view boundary);
bool TMimeLex_IsCloseBoundaryLine(std::string_view line, std::string_view boundary);
