// Character references: "&eacute;", "&#233;" and "&#xE9;".
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "base/containers/vector.h"

struct TCharReference {
    char32_t codePoint;  ///< may lie outside Unicode
    size_t length;       ///< of the reference, from its '&'
    bool terminated;     ///< by its ';'
};

/// Where the reference stands. In an attribute, "?a=1&copy=2" holds no reference.
enum class ReferenceContext { Text, Attribute };

constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kNoBreakSpace = 0xA0;

/// The reference that `text` starts with; nothing when its '&' is only a character.
std::optional<TCharReference> TCharReference_Parse(std::string_view text, ReferenceContext context);

struct TFoundReference {
    std::string_view before;
    char32_t codePoint;
    std::string_view after;
};

/// Cuts `text` at its first reference, if it has one.
std::optional<TFoundReference> TCharReference_Find(std::string_view text, ReferenceContext context);

/// Appends `text` so that decoding gives it back. False when out of memory.
[[nodiscard]] bool TText_AppendEscaped(TByteBuffer& out, std::string_view text);

/// ASCII that reads like the character, for charsets that lack it: "?" when there is none, and
/// nothing at all for an invisible one.
std::string_view TChar_SpellInAscii(char32_t codePoint);
