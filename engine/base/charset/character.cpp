/*
 * Decodes the first character of a text in a given charset, and maps the case of single characters
 * and compares them. `TCharset_DecodeChar` picks a decoder by charset and yields a record that
 * keeps the character's own bytes; the case and comparison functions work on such records.
 * Two-byte Japanese letters go through Shift_JIS for their case mapping and come back in their own
 * charset.
 */
#include "base/charset/character.h"

#include "base/charset/codecs.h"
#include "base/strings/char_class.h"
#include "base/strings/str_emit.h"

namespace {

/// The two-byte letters that have case, as Shift_JIS codes.
constexpr struct {
    uint16_t firstUpper, firstLower, count;
} kJapaneseLetters[] = {
    {0x8260, 0x8281, 26},  // Latin
    {0x839F, 0x83BF, 24},  // Greek
    {0x8440, 0x8470, 15},  // Cyrillic, either side of the gap at 0x847F
    {0x844F, 0x8480, 18},
};

// `text` must not be empty: `TCharset_DecodeChar` answers that case before it calls any decoder.
TCharsetChar TCharset_DecodeLatinChar(Charset id, std::string_view text) {
    const uint8_t byte = text.front();
    if (byte >= kUpperHalf && id == Charset::UsAscii)
        return InvalidBytes(id, 1);
    // Tested from the highest range down, so each test needs only a lower bound.
    const CharKind kind = byte >= kFirstUpperGraphic ? CharKind::UpperGraphic
                          : byte >= kUpperHalf       ? CharKind::UpperControl
                          : byte == kDelete          ? CharKind::Control
                                                     : AsciiKind(byte);
    return TakeChar(id, kind, text, 1);
}

// The halves of a two-byte EUC-KR character come out as two separate records here.
TCharsetChar DecodeByte(Charset id, std::string_view text) {
    const uint8_t byte = text.front();
    return TakeChar(id, byte < kUpperHalf ? AsciiKind(byte) : CharKind::UpperHalfByte, text, 1);
}

void TCharset_MapCharCase(TCharsetChar& character, LetterCase to) {
    const bool upper = to == LetterCase::Upper;
    if (character.kind == CharKind::Ascii)
        character.bytes[0] = (upper ? TCharUpperTable : TCharLowerTable)[character.bytes[0]];
    if (character.kind != CharKind::JisX0208)
        return;

    const uint16_t code = TCharsetChar_RecodeJapanese(character, Charset::ShiftJis).code();
    for (const auto& [firstUpper, firstLower, count] : kJapaneseLetters) {
        // Lower-case 0x8480 has index 16 in the third row, beyond its 15 letters, and index 0 in
        // the fourth, which gives 0x844F. The ranges of one case do not overlap, so at most one
        // row matches and the loop needs no break.
        if (const int index = code - (upper ? firstLower : firstUpper);
            index >= 0 && index < count) {
            const uint16_t mapped = (upper ? firstUpper : firstLower) + index;
            character = TCharsetChar_RecodeJapanese(
                MakeChar(Charset::ShiftJis, CharKind::JisX0208, mapped), character.charsetId);
        }
    }
}

}  // namespace

TCharsetChar TCharset_DecodeChar(Charset id, std::string_view text) {
    // An empty text gives length 0 and consumed 0, which tells loops over text to stop.
    if (text.empty())
        return {id};
    switch (id) {
    case Charset::UsAscii:
    case Charset::Latin1: return TCharset_DecodeLatinChar(id, text);
    case Charset::ShiftJis: return TCharset_DecodeSjisChar(text);
    case Charset::EucJp: return TCharset_DecodeEucJpChar(text);
    case Charset::Utf8: return TCharset_DecodeUtf8Char(text);
    case Charset::Utf16Be:
    case Charset::Utf16Le: return TCharset_DecodeUtf16Char(id, text);
    case Charset::Ucs2Be:
    case Charset::Ucs2Le: return TCharset_DecodeUcs2Char(id, text);
    case Charset::Ucs4Be:
    case Charset::Ucs4Le: return TCharset_DecodeUcs4Char(id, text);
    default: return DecodeByte(id, text);
    }
}

int TCharset_FirstCharLength(std::string_view text, Charset id) {
    return TCharset_DecodeChar(id, text).length;
}

void TCharsetChar_ToUpper(TCharsetChar& character) {
    TCharset_MapCharCase(character, LetterCase::Upper);
}

void TCharsetChar_ToLower(TCharsetChar& character) {
    TCharset_MapCharCase(character, LetterCase::Lower);
}

// An invalid character (-1) sorts before an incomplete one (0), and both before a valid one. The
// arguments are copies, so folding leaves the caller's characters alone. In Japanese charsets a
// one-byte 0xB1 sorts before a two-byte 0x8260, although its first byte is higher.
int TCharsetChar_Compare(TCharsetChar a, TCharsetChar b, bool foldCase) {
    if (!a.valid() || !b.valid())
        return a.length - b.length;
    if (foldCase) {
        TCharsetChar_ToUpper(a);
        TCharsetChar_ToUpper(b);
    }
    // Three-byte characters all share their first byte, so their code does not tell them apart.
    if (IsJapanese(a.charsetId) && a.code() != b.code())
        return a.code() - b.code();
    return a.text().compare(b.text());
}
