// Characters of script strings. Every string method and every pattern steps through text by the one
// rule here, so that positions, lengths and codes agree between them: a lead byte of the charset
// followed by one of its trail bytes is one character, and any other byte is a character of its
// own. The code of a two-byte character is its lead byte times 256 plus its trail byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/charset/charset.h"

/// The lowest code of a two-byte character.
inline constexpr int32_t kJsFirstTwoByteCode = 0x100;
inline constexpr uint32_t kJsByteMask = 0xFF;
inline constexpr int kJsBitsPerByte = 8;

struct JsChar {
    static constexpr int32_t kNone = -1;  ///< The code at the end of the text.

    int32_t code = kNone;
    uint32_t length = 0;  ///< In bytes: 0 at the end, else 1 or 2.
};

/// How one charset's characters are told apart.
struct JsCharRule {
    uint16_t leadMask = 0;
    uint16_t trailMask = 0;

    bool hasTwoByteChars() const { return leadMask != 0; }
};

inline JsCharRule JsCharRule_Of(Charset charset) {
    const TCharsetInfo& info = TCharset_GetInfo(charset);
    return {info.leadMask, info.trailMask};
}

/// The character at `offset`.
inline JsChar JsCharRule_Decode(JsCharRule rule, std::string_view text, size_t offset) {
    if (offset >= text.size())
        return {};
    const auto lead = static_cast<uint8_t>(text[offset]);
    if (rule.hasTwoByteChars() && offset + 1 < text.size() &&
        (TCharsetByteClassTable[lead] & rule.leadMask) != 0) {
        const auto trail = static_cast<uint8_t>(text[offset + 1]);
        if ((TCharsetByteClassTable[trail] & rule.trailMask) != 0)
            return {lead << kJsBitsPerByte | trail, 2};
    }
    return {lead, 1};
}

/// The offset of the next character; one past the text's end at its end.
inline size_t JsCharRule_Next(JsCharRule rule, std::string_view text, size_t offset) {
    const JsChar character = JsCharRule_Decode(rule, text, offset);
    return offset + (character.length ? character.length : 1);
}

/// The number of characters of the text.
size_t JsCharRule_Count(JsCharRule rule, std::string_view text);
/// The byte offset after `count` characters, at most the text's length.
size_t JsCharRule_Skip(JsCharRule rule, std::string_view text, size_t count);

/// Whether the text's bytes are each a character. Also true of a text without bytes above 0x7F.
inline bool JsCharRule_IsBytewise(JsCharRule rule, std::string_view text) {
    if (!rule.hasTwoByteChars())
        return true;
    for (char byte : text) {
        if ((TCharsetByteClassTable[static_cast<uint8_t>(byte)] & rule.leadMask) != 0)
            return false;
    }
    return true;
}

inline JsChar TJsText_DecodeChar(std::string_view text, size_t offset, Charset charset) {
    return JsCharRule_Decode(JsCharRule_Of(charset), text, offset);
}

inline size_t TJsText_NextCharOffset(std::string_view text, size_t offset, Charset charset) {
    return JsCharRule_Next(JsCharRule_Of(charset), text, offset);
}

inline size_t TJsText_CountChars(std::string_view text, Charset charset) {
    return JsCharRule_Count(JsCharRule_Of(charset), text);
}

inline size_t TJsText_CharsToBytes(std::string_view text, size_t count, Charset charset) {
    return JsCharRule_Skip(JsCharRule_Of(charset), text, count);
}

/// Writes a code as one byte when below 256, else as two with the high one first; answers the
/// bytes written, which `out` has room for.
inline size_t JsChar_Encode(uint32_t code, char out[2]) {
    if (code < kJsFirstTwoByteCode) {
        out[0] = static_cast<char>(code);
        return 1;
    }
    out[0] = static_cast<char>(code >> kJsBitsPerByte & kJsByteMask);
    out[1] = static_cast<char>(code & kJsByteMask);
    return 2;
}

/// The lower- or upper-case form of a character: ASCII letters, and the two-byte letters that the
/// charset maps.
int32_t TCharset_CharToLower(int32_t code, Charset charset);
int32_t TCharset_CharToUpper(int32_t code, Charset charset);
