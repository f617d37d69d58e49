/*
 * Parses, trims and compares 8-bit texts without allocating. The parsers share one digit reader,
 * which keeps a wrapped and a bounded value side by side; each parser picks one and applies the
 * sign. Skipping and trimming answer views into the caller's text, so they live no longer than it
 * does.
 */
#include "base/strings/str.h"

#include <algorithm>

#include "base/checked.h"

namespace {

struct Digits {
    bool negative = false;
    uint32_t wrapped = 0;
    int64_t bounded = 0;  ///< Stops growing once it is beyond 32 bits.
};

int TakeBasePrefix(std::string_view& text, int base) {
    // Only "0x" is removed. An octal 0 stays in the text as a digit, so a lone "0" still counts as
    // a number.
    if ((base == kHex || base == kBaseFromPrefix) && TStr_StartsWithNoCase(text, "0x")) {
        text.remove_prefix(2);
        return kHex;
    }
    if (base == kBaseFromPrefix)
        return text.starts_with('0') ? kOctal : kDecimal;
    return base;
}

Digits ReadDigits(std::string_view whole, std::string_view* rest, int base, bool allowMinus) {
    std::string_view text = TStr_SkipSpace(whole);
    // Where no minus is allowed it stays in the text, stops the digit loop at once, and the result
    // is 0 with `rest` set to the whole text.
    Digits digits{.negative = allowMinus && text.starts_with('-')};
    if (digits.negative || text.starts_with('+'))
        text.remove_prefix(1);
    base = TakeBasePrefix(text, base);

    size_t count = 0;
    for (; count < text.size(); ++count) {
        const int digit = TChar_DigitValue(text[count]);
        if (digit < 0 || digit >= base)
            break;
        digits.wrapped = digits.wrapped * base + digit;
        // The cap keeps the next multiplication within 64 bits yet lies beyond int32_t in both
        // signs: "5000000000" is held at 4294967295, which then saturates to 2147483647.
        digits.bounded = std::min<int64_t>(digits.bounded * base + digit, UINT32_MAX);
    }
    // A bare "0x" has no digits after its prefix, so `rest` goes back to the start, before white
    // space and sign.
    if (rest)
        *rest = count > 0 ? text.substr(count) : whole;
    return digits;
}

bool SameIgnoringCase(char a, char b) {
    return TChar_ToLower(a) == TChar_ToLower(b);
}

}  // namespace

int32_t TStr_ParseInt(std::string_view text, std::string_view* rest, int base) {
    const Digits digits = ReadDigits(text, rest, base, true);
    // Negating as unsigned avoids signed overflow: "-2147483648" wraps to exactly INT32_MIN.
    return static_cast<int32_t>(digits.negative ? 0 - digits.wrapped : digits.wrapped);
}

uint32_t TStr_ParseUInt(std::string_view text, std::string_view* rest, int base) {
    return ReadDigits(text, rest, base, false).wrapped;
}

int32_t TStr_ParseIntSaturated(std::string_view text, std::string_view* rest, int base) {
    const Digits digits = ReadDigits(text, rest, base, true);
    return Saturate32(digits.negative ? -digits.bounded : digits.bounded);
}

std::string_view TStr_SkipSpace(std::string_view text) {
    while (!text.empty() && TChar_IsCtlOrSpace(text.front()))
        text.remove_prefix(1);
    return text;
}

std::string_view TStr_TrimSpace(std::string_view text) {
    text = TStr_SkipSpace(text);
    while (!text.empty() && TChar_IsCtlOrSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

std::string_view TStr_SkipQuotes(std::string_view text) {
    // With nothing but quotes the search gives npos, which substr would reject by throwing; the
    // minimum turns it into the text's size and so an empty view.
    return text.substr(std::min(text.size(), text.find_first_not_of('"')));
}

std::string_view TStr_TrimQuotes(std::string_view text) {
    text = TStr_SkipQuotes(text);
    // For an empty text npos + 1 wraps to 0, which gives an empty view.
    return text.substr(0, text.find_last_not_of('"') + 1);
}

bool TStr_IsBlank(std::string_view text) {
    return TStr_SkipSpace(text).empty();
}

bool TStr_EqualsNoCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameIgnoringCase);
}

bool TStr_StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // substr stops at the end of a shorter text, and the unequal lengths then compare as false.
    return TStr_EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool TStr_EndsWithNoCase(std::string_view text, std::string_view suffix) {
    // The size test must come first, or the subtraction would wrap below zero.
    return text.size() >= suffix.size() &&
           TStr_EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

size_t TStr_FindNoCase(std::string_view text, std::string_view pattern) {
    const auto match =
        std::search(text.begin(), text.end(), pattern.begin(), pattern.end(), SameIgnoringCase);
    // An empty pattern matches at 0 even in an empty text, where the match equals end().
    return match != text.end() || pattern.empty() ? match - text.begin() : std::string_view::npos;
}
