// Shift_JIS and EUC-JP: two ways of writing the rows and cells of JIS X 0208.
#include "base/charset/codecs.h"

namespace {

// Decodes single characters of both encodings and recodes them by arithmetic, without tables. A
// kanji passes through its JIS code, two bytes from 0x21 to 0x7E for row and cell, whichever way
// it goes; half-width katakana share their low seven bits in all three Japanese charsets. Unicode
// sources come in through code points instead. The converter at the end picks the route, because
// ISO-2022-JP needs state between characters and the others do not.
constexpr uint8_t kEucKatakanaShift = 0x8E;
constexpr uint8_t kEucSupplementShift = 0x8F;
constexpr uint16_t kEucHighBits = 0x8080;
constexpr uint8_t kFirstUserDefinedLead = 0xF0;

constexpr uint8_t kFirstJisByte = 0x21;
constexpr int kCellsPerRow = 94;

// Shift_JIS packs two rows under each lead byte. Its lead bytes jump over the half-width katakana,
// and its trail bytes over 0x7F.
constexpr uint8_t kFirstLead = 0x81;
constexpr uint8_t kLastLowLead = 0x9F;
constexpr int kLeadGap = 0x40;
constexpr uint8_t kFirstTrail = 0x40;

bool IsHalfWidthKatakana(uint8_t byte) {
    return InRange(byte, 0xA1, 0xDF);
}

bool IsEucByte(uint8_t byte) {
    return TCharsetInfo_IsTrailByte(TCharset_GetInfo(Charset::EucJp), byte);
}

// Counts cells from the start of the table, then splits the count by 188, the cells under one lead
// byte. For 0x2422 the position is 3 * 94 + 1 = 283, which gives lead 0x82 and trail 0x40 + 95 =
// 0x9F, moved to 0xA0 by the gap at 0x7F.
uint16_t TCharsetChar_JisToSjis(uint16_t jis) {
    const int position = ((jis >> 8) - kFirstJisByte) * kCellsPerRow + (jis & 0xFF) - kFirstJisByte;
    const int lead = kFirstLead + position / (2 * kCellsPerRow);
    const int trail = kFirstTrail + position % (2 * kCellsPerRow);
    return (lead > kLastLowLead ? lead + kLeadGap : lead) << 8 | (trail + (trail >= kDelete));
}

// Undoes TCharsetChar_JisToSjis, closing both gaps before it divides: 82 A0 is position 188 + 95 =
// 283, row 3 and cell 1, so 0x2422.
uint16_t TCharsetChar_SjisToJis(uint8_t lead, uint8_t trail) {
    const int pair = (lead > kLastLowLead ? lead - kLeadGap : lead) - kFirstLead;
    const int position = pair * 2 * kCellsPerRow + trail - (trail > kDelete) - kFirstTrail;
    return (kFirstJisByte + position / kCellsPerRow) << 8 |
           (kFirstJisByte + position % kCellsPerRow);
}

TCharsetChar RecodeKatakana(const TCharsetChar& character, Charset to) {
    // The last byte is the only one in Shift_JIS and JIS and the one after the shift in EUC-JP.
    // With the high bit set, 31, B1 and 8E B1 all come to B1.
    const uint8_t byte = character.bytes[character.length - 1] | kUpperHalf;
    if (!IsHalfWidthKatakana(byte))
        return {to};
    const uint16_t code = to == Charset::ShiftJis ? byte
                          : to == Charset::EucJp  ? kEucKatakanaShift << 8 | byte
                                                  : byte - kUpperHalf;
    return MakeChar(to, character.kind, code);
}

TCharsetChar RecodeKanji(const TCharsetChar& character, Charset to) {
    const uint16_t jis = character.charsetId == Charset::ShiftJis
                             ? TCharsetChar_SjisToJis(character.bytes[0], character.bytes[1])
                             : character.code() & ~kEucHighBits;
    // The ISO-2022-JP decoder also pairs up 0x20 and 0x7F, which belong to no row or cell; the
    // formulas would turn them into some other character. A byte below 0x21 goes negative and
    // wraps to a large unsigned value, so it fails as well.
    const auto inSet = [](int byte) { return InRange(byte - kFirstJisByte, 0, kCellsPerRow - 1); };
    if (!inSet(jis >> 8) || !inSet(jis & 0xFF))
        return {to};
    const uint16_t code = to == Charset::ShiftJis ? TCharsetChar_JisToSjis(jis)
                          : to == Charset::EucJp  ? jis | kEucHighBits
                                                  : jis;
    return MakeChar(to, character.kind, code);
}

}  // namespace

TCharsetChar TCharset_DecodeSjisChar(std::string_view text) {
    constexpr Charset id = Charset::ShiftJis;
    const uint8_t lead = text.front();
    if (lead < kUpperHalf)
        return TakeChar(id, AsciiKind(lead), text, 1);
    if (IsHalfWidthKatakana(lead))
        return TakeChar(id, CharKind::HalfWidthKatakana, text, 1);

    const TCharsetInfo& info = TCharset_GetInfo(id);
    // A wrong trail byte costs only the lead byte, so an ASCII character behind a stray lead
    // survives. When the trail byte is still to come, TakeChar answers incomplete.
    if (!TCharsetInfo_IsLeadByte(info, lead) ||
        (text.size() > 1 && !TCharsetInfo_IsTrailByte(info, text[1])))
        return InvalidBytes(id, 1);
    return TakeChar(
        id, lead < kFirstUserDefinedLead ? CharKind::JisX0208 : CharKind::SjisUserDefined, text, 2);
}

TCharsetChar TCharset_DecodeEucJpChar(std::string_view text) {
    constexpr Charset id = Charset::EucJp;
    const auto sequence = [text](CharKind kind, size_t length, bool (*isTrail)(uint8_t)) {
        // Trail bytes are checked only when the sequence is whole. A bad one is not skipped
        // itself: 8F A1 41 drops two bytes and 41 is read next as a letter.
        for (size_t i = 1; i < length && length <= text.size(); ++i) {
            if (!isTrail(text[i]))
                return InvalidBytes(id, i);
        }
        return TakeChar(id, kind, text, length);
    };
    const uint8_t lead = text.front();
    if (lead < kUpperHalf)
        return TakeChar(id, AsciiKind(lead), text, 1);
    if (IsEucByte(lead))
        return sequence(CharKind::JisX0208, 2, IsEucByte);
    if (lead == kEucKatakanaShift)
        return sequence(CharKind::HalfWidthKatakana, 2, IsHalfWidthKatakana);
    if (lead == kEucSupplementShift)
        return sequence(CharKind::JisX0212, 3, IsEucByte);
    // The two shift bytes lie in the same range as these controls, so they have to be tested
    // before this.
    return lead < kFirstUpperGraphic ? TakeChar(id, CharKind::UpperControl, text, 1)
                                     : InvalidBytes(id, 1);
}

TCharsetChar TCharsetChar_RecodeJapanese(const TCharsetChar& character, Charset to) {
    if (character.charsetId == to || !character.valid())
        return character;
    if (IsAscii(character))
        return MakeChar(to, character.kind, character.bytes[0]);
    if (character.kind == CharKind::HalfWidthKatakana)
        return RecodeKatakana(character, to);
    // User-defined Shift_JIS, JIS X 0212, upper controls and designations have no counterpart here
    // and give a character without bytes.
    return character.kind == CharKind::JisX0208 ? RecodeKanji(character, to) : TCharsetChar{to};
}

TCharsetChar TCharsetChar_ToJapanese(const TCharsetChar& character, Charset to) {
    if (IsJapanese(character.charsetId))
        return TCharsetChar_RecodeJapanese(character, to);
    const std::optional<char32_t> codePoint = TCharset_CharToCodePoint(character);
    return codePoint ? TCharset_EncodeCodePoint(*codePoint, to) : TCharsetChar{to};
}

TConversion TCharset_ConvertJapanese(char* destination, std::string_view source, Charset to,
                                     Charset from) {
    if (from == to || !(IsJapanese(from) || TCharset_IsUnicode(from)))
        return TCharset_CopyChars(destination, source, to);
    if (from == Charset::Iso2022Jp)
        return TCharset_Iso2022JpToJapanese(destination, source, to);
    if (to == Charset::Iso2022Jp)
        return TCharset_JapaneseToIso2022Jp(destination, source, from);
    // Transcode decodes each character without a set, so ISO-2022-JP must have been dealt with on
    // either side by now.
    return Transcode(destination, source, from, true,
                     [to](const TCharsetChar& each) { return TCharsetChar_ToJapanese(each, to); });
}
