// Character references: "&eacute;", "&#233;" and "&#xE9;".
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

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

/// ASCII that reads like the character, for charsets that lack it: "?" when there is none, and
/// nothing at all for an invisible one.
std::string_view TChar_SpellInAscii(char32_t codePoint);
