// Single characters of any charset.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/charset/charset.h"

enum class CharKind : uint8_t {
    UpperHalfByte,  ///< Of a charset that is read byte by byte.
    Control,
    Ascii,
    UpperControl,  ///< 0x80-0x9F.
    UpperGraphic,  ///< 0xA0-0xFF.
    DesignateG0,   ///< An escape sequence of ISO-2022-JP.
    Utf8Sequence,
    SurrogatePair,
    UnicodeUnit,
    ByteOrderMark,
    PrivateUse,
    HalfWidthKatakana,
    JisX0208,
    JisX0212,
    SjisUserDefined,
};

/// One decoded character. Its bytes stay in its charset.
struct TCharsetChar {
    static constexpr int kIncomplete = 0;  ///< The text ends inside it.
    static constexpr int kInvalid = -1;

    Charset charsetId = Charset::Unknown;
    CharKind kind = CharKind::UpperHalfByte;
    int8_t length = kIncomplete;
    uint8_t consumed = 0;  ///< The length, or how many invalid bytes to skip; 0 when incomplete.
    uint8_t bytes[8] = {};

    bool valid() const { return length > 0; }
    std::string_view text() const {
        return {reinterpret_cast<const char*>(bytes), valid() ? static_cast<size_t>(length) : 0};
    }
    /// The first byte, or the two bytes of a two-byte character with the high one first.
    uint16_t code() const { return length == 2 ? bytes[0] << 8 | bytes[1] : bytes[0]; }
};

/// The first character of `text`. US-ASCII, ISO-8859-1, Shift_JIS, EUC-JP and the Unicode charsets
/// have decoders; every other charset is read byte by byte.
TCharsetChar TCharset_DecodeChar(Charset id, std::string_view text);

/// The first character's length, `TCharsetChar::kIncomplete` or `TCharsetChar::kInvalid`.
int TCharset_FirstCharLength(std::string_view text, Charset id);

/// Nothing for a character without a place in Unicode. Single bytes of charsets without a table are
/// read as windows-1252.
std::optional<char32_t> TCharset_CharToCodePoint(const TCharsetChar& character);
/// A record that is not valid when the charset lacks the character. Charsets without a table have
/// only ASCII; ISO-8859-1 also has the characters of windows-1252.
TCharsetChar TCharset_EncodeCodePoint(char32_t codePoint, Charset id);

/// ASCII letters, and the two-byte Latin, Greek and Cyrillic ones of the Japanese charsets.
void TCharsetChar_ToUpper(TCharsetChar& character);
void TCharsetChar_ToLower(TCharsetChar& character);
/// Negative, zero or positive.
int TCharsetChar_Compare(TCharsetChar a, TCharsetChar b, bool foldCase);
