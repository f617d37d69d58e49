#include "base/charset/japanese_tables.h"

#include "base/charset/codecs.h"

namespace {

/// A sparse map between 16-bit codes, in pages by the high byte. Page 0 is empty, and 0 is no code.
template <size_t PageCount>
struct CodeMap {
    uint8_t pageOf[256];
    uint16_t pages[PageCount][256];

    std::optional<uint16_t> find(uint32_t code) const {
        if (code > UINT16_MAX)
            return std::nullopt;
        const uint8_t page = pageOf[code >> 8];
        const uint16_t mapped = page < PageCount ? pages[page][code & 0xFF] : 0;
        return mapped != 0 ? std::optional{mapped} : std::nullopt;
    }
};

// kSjisToUnicode, kUnicodeToSjis, kSjisToHalfWidth, kWindows1252ToUnicode, kUnicodeToWindows1252.
#include "generated/charset_tables.inc"

struct BreakRule {
    uint16_t first, last;
    LineBreakClass odd, even;  ///< By the trail byte.
};

constexpr LineBreakClass kCloses = LineBreakClass::NotAtLineStart;
constexpr LineBreakClass kOpens = LineBreakClass::NotAtLineEnd;

constexpr BreakRule kPunctuationRules[] = {
    {0x8141, 0x814B, kCloses, kCloses},  // commas, stops, voicing marks
    {0x8152, 0x8155, kCloses, kCloses},  // kana iteration marks
    {0x8158, 0x8158, kCloses, kCloses},  // kanji iteration mark
    {0x815B, 0x815C, kCloses, kCloses},  // long vowel, dash
    {0x8165, 0x817A, kOpens, kCloses},   // quotation marks, brackets
    {0x818B, 0x818E, kCloses, kCloses},  // degree, minute, second, Celsius
    {0x818F, 0x818F, kOpens, kOpens},    // yen
    {0x8190, 0x8193, kCloses, kOpens},   // dollar, cent, pound, percent
    {0x81F1, 0x81F1, kCloses, kCloses},  // per mille
};

constexpr std::u16string_view kSmallKana = u"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";

/// One character in, at most two out: a voiced katakana becomes its base and a mark.
TCharsetChar TCharsetChar_SjisToHalfWidth(const TCharsetChar& character) {
    const Charset id = character.charsetId;
    if (character.kind != CharKind::JisX0208)
        return character;
    const std::optional<uint16_t> half =
        kSjisToHalfWidth.find(TCharsetChar_RecodeJapanese(character, Charset::ShiftJis).code());
    if (!half)
        return character;

    const TCharsetChar sjis = MakeChar(Charset::ShiftJis, CharKind::HalfWidthKatakana, *half);
    char bytes[sizeof sjis.bytes];
    const size_t length = TCharset_Convert(bytes, sjis.text(), id, Charset::ShiftJis).written;
    return TakeChar(id, sjis.kind, {bytes, length}, length);
}

}  // namespace

std::optional<uint16_t> TCharset_UnicodeToSjisCode(char32_t codePoint) {
    return codePoint < kUpperHalf ? std::optional<uint16_t>{codePoint}
                                  : kUnicodeToSjis.find(codePoint);
}

std::optional<char32_t> TCharset_SjisCodeToUnicode(uint16_t code) {
    return code < kUpperHalf ? code : kSjisToUnicode.find(code);
}

std::optional<char32_t> Windows1252ToUnicode(uint8_t byte) {
    return byte < kUpperHalf ? std::optional<uint16_t>{byte} : kWindows1252ToUnicode.find(byte);
}

std::optional<uint8_t> UnicodeToWindows1252(char32_t codePoint) {
    return kUnicodeToWindows1252.find(codePoint);
}

TConversion TCharset_TextToHalfWidth(char* destination, std::string_view source, Charset id) {
    if (id != Charset::ShiftJis && id != Charset::EucJp)
        return {};
    return Transcode(destination, source, id, true, TCharsetChar_SjisToHalfWidth);
}

LineBreakClass TCharset_SjisLineBreakClass(uint8_t lead, uint8_t trail) {
    constexpr uint8_t kLastKanaLead = 0x83;
    if (lead > kLastKanaLead)
        return LineBreakClass::Free;
    const uint16_t code = lead << 8 | trail;
    for (const BreakRule& rule : kPunctuationRules) {
        if (InRange(code, rule.first, rule.last))
            return trail % 2 != 0 ? rule.odd : rule.even;
    }
    const bool small = kSmallKana.find(kSjisToUnicode.find(code).value_or(0)) != kSmallKana.npos;
    return small ? kCloses : LineBreakClass::Free;
}
