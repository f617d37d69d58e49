// Operations on 8-bit texts. White space is 0x00-0x20, and only ASCII letters have case.
// Exact comparison, searching and copying are std::string_view's own.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/strings/char_class.h"

inline constexpr int kOctal = 8;
inline constexpr int kDecimal = 10;
inline constexpr int kHex = 16;
/// As a base: "0x" selects hexadecimal, a leading 0 octal, anything else decimal.
inline constexpr int kBaseFromPrefix = 0;

/// Reads white space, a sign and digits; the value wraps. `rest` receives what follows the digits,
/// or the whole text when there are none.
int32_t TStr_ParseInt(std::string_view text, std::string_view* rest = nullptr, int base = kDecimal);
/// The same with '+' as the only sign.
uint32_t TStr_ParseUInt(std::string_view text, std::string_view* rest = nullptr,
                        int base = kDecimal);
/// `TStr_ParseInt` that saturates in place of wrapping.
int32_t TStr_ParseIntSaturated(std::string_view text, std::string_view* rest = nullptr,
                               int base = kDecimal);

[[nodiscard]] std::string_view TStr_SkipSpace(std::string_view text);
[[nodiscard]] std::string_view TStr_TrimSpace(std::string_view text);
[[nodiscard]] std::string_view TStr_SkipQuotes(std::string_view text);
[[nodiscard]] std::string_view TStr_TrimQuotes(std::string_view text);
bool TStr_IsBlank(std::string_view text);

bool TStr_EqualsNoCase(std::string_view a, std::string_view b);
bool TStr_StartsWithNoCase(std::string_view text, std::string_view prefix);
bool TStr_EndsWithNoCase(std::string_view text, std::string_view suffix);
/// The position of the first match, or npos.
size_t TStr_FindNoCase(std::string_view text, std::string_view pattern);

constexpr uint32_t TStr_HashStep(uint32_t hash, uint8_t byte) {
    constexpr uint32_t kMultiplier = 314159;
    constexpr uint32_t kModulus = 516595003;
    hash += (hash ^ (hash >> 1)) + byte * kMultiplier;
    // The sum stays below three times the modulus.
    hash -= hash >= kModulus ? kModulus : 0;
    return hash - (hash >= kModulus ? kModulus : 0);
}

constexpr uint32_t TStr_Hash(std::string_view text) {
    uint32_t hash = 0;
    for (char c : text)
        hash = TStr_HashStep(hash, c);
    return hash;
}

constexpr uint32_t TStr_HashNoCase(std::string_view text) {
    uint32_t hash = 0;
    for (char c : text)
        hash = TStr_HashStep(hash, c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return hash;
}
