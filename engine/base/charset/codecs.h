// The decoders and converters behind charset.h and character.h.
#pragma once

#include <algorithm>

#include "base/charset/character.h"
#include "base/strings/emitter.h"

inline constexpr uint8_t kDelete = 0x7F;
inline constexpr uint8_t kUpperHalf = 0x80;
inline constexpr uint8_t kFirstUpperGraphic = 0xA0;
inline constexpr int kFullConfidence = 100;

constexpr bool InRange(uint32_t value, uint32_t first, uint32_t last) {
    return value >= first && value <= last;
}

constexpr CharKind AsciiKind(uint8_t byte) {
    return byte < ' ' ? CharKind::Control : CharKind::Ascii;
}

inline bool IsAscii(const TCharsetChar& character) {
    return character.kind == CharKind::Control || character.kind == CharKind::Ascii;
}

/// Whether every byte of `text` is below 0x80, as in most pages, style sheets and scripts.
inline bool IsSevenBit(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return static_cast<uint8_t>(c) >= kUpperHalf; });
}

/// The first `length` bytes of `text` as a character; incomplete when there are fewer.
inline TCharsetChar TakeChar(Charset id, CharKind kind, std::string_view text, size_t length) {
    TCharsetChar character{id, kind};
    if (length <= text.size()) {
        for (size_t i = 0; i < length; ++i)
            character.bytes[i] = text[i];
        character.length = static_cast<int8_t>(length);
        character.consumed = length;
    }
    return character;
}

/// One byte for a code below 0x100, else two.
inline TCharsetChar MakeChar(Charset id, CharKind kind, uint16_t code) {
    const char bytes[] = {static_cast<char>(code >> 8), static_cast<char>(code)};
    const size_t length = code > UINT8_MAX ? 2 : 1;
    return TakeChar(id, kind, {bytes + 2 - length, length}, length);
}

inline TCharsetChar InvalidBytes(Charset id, size_t skip) {
    return {
        .charsetId = id, .length = TCharsetChar::kInvalid, .consumed = static_cast<uint8_t>(skip)};
}

/// Whether the charset writes ASCII as single bytes of the same value.
constexpr bool ExtendsAscii(Charset id) {
    return id < Charset::Utf16Be || id > Charset::Ucs4Le;
}

/// Writes `recode(character)` for each valid character of the source; one that is not valid is
/// dropped. With `asciiPasses`, runs of ASCII are copied without asking.
template <typename Recode>
TConversion Transcode(char* destination, std::string_view source, Charset from, bool asciiPasses,
                      Recode recode) {
    Emitter out{destination};
    size_t at = 0;
    asciiPasses = asciiPasses && ExtendsAscii(from);
    while (at < source.size()) {
        const size_t runStart = at;
        while (asciiPasses && at < source.size() && static_cast<uint8_t>(source[at]) < kUpperHalf)
            ++at;
        out.put(source.substr(runStart, at - runStart));

        const TCharsetChar character = TCharset_DecodeChar(from, source.substr(at));
        if (character.consumed == 0)
            break;
        if (character.valid())
            out.put(recode(character).text());
        at += character.consumed;
    }
    return {out.count(), at};
}

// The decoders take a text that is not empty.
TCharsetChar TCharset_DecodeSjisChar(std::string_view text);
TCharsetChar TCharset_DecodeEucJpChar(std::string_view text);
TCharsetChar TCharset_DecodeUtf8Char(std::string_view text);
TCharsetChar TCharset_DecodeUtf16Char(Charset id, std::string_view text);
TCharsetChar TCharset_DecodeUcs2Char(Charset id, std::string_view text);
TCharsetChar TCharset_DecodeUcs4Char(Charset id, std::string_view text);

/// The graphic set that ISO-2022-JP text is read in.
enum class Iso2022Set { Ascii, Katakana, Kanji };

/// Keeps `g0Set` up to date; a designation comes as a record of its own.
TCharsetChar TCharset_DecodeIso2022JpChar(std::string_view text, Iso2022Set& g0Set);

/// Between Shift_JIS, EUC-JP and the JIS codes inside ISO-2022-JP. Not valid when there is no such
/// character in the target.
TCharsetChar TCharsetChar_RecodeJapanese(const TCharsetChar& character, Charset to);

/// The character as Shift_JIS, EUC-JP or JIS, from a Japanese or a Unicode charset.
TCharsetChar TCharsetChar_ToJapanese(const TCharsetChar& character, Charset to);

TConversion TCharset_ConvertJapanese(char* destination, std::string_view source, Charset to,
                                     Charset from);
TConversion TCharset_Iso2022JpToJapanese(char* destination, std::string_view source, Charset to);
TConversion TCharset_JapaneseToIso2022Jp(char* destination, std::string_view source, Charset from);
TConversion TCharset_ConvertLatin(char* destination, std::string_view source, Charset to,
                                  Charset from);
TConversion TCharset_ConvertUnicode(char* destination, std::string_view source, Charset to,
                                    Charset from);

inline bool IsJapanese(Charset id) {
    return id == Charset::ShiftJis || id == Charset::EucJp || id == Charset::Iso2022Jp;
}

/// Nothing for the five bytes that windows-1252 leaves unassigned.
std::optional<char32_t> Windows1252ToUnicode(uint8_t byte);
std::optional<uint8_t> UnicodeToWindows1252(char32_t codePoint);
