// ISO-2022-JP (RFC 1468): seven-bit text in which escape sequences switch between graphic sets.
#include "base/charset/charset_text.h"
#include "base/charset/codecs.h"

namespace {

// Reads and writes text whose bytes have no fixed meaning until a set is known, so a reader starts
// with Ascii and hands the same Iso2022Set to each call of the decoder, which updates it at every
// complete escape sequence. Converting from this charset first measures how much of the source can
// be closed off, then decodes just that part from Ascii again. Converting into it remembers the
// set last written and ends in Ascii, so each result can be read by itself.
constexpr Charset kId = Charset::Iso2022Jp;
constexpr char kEscape = 0x1B;
constexpr char kShiftOut = 0x0E;
constexpr char kShiftIn = 0x0F;

bool IsShiftOrEscape(char c) {
    return c == kEscape || c == kShiftOut || c == kShiftIn;
}

bool IsIntermediate(char c) {
    return InRange(c, ' ', '/');
}

bool IsGraphic(uint8_t byte) {
    return InRange(byte, ' ', kDelete);
}

// Any final byte not listed here selects Ascii, so ESC ( J reads as Ascii too.
Iso2022Set TCharset_Iso2022Designation(bool multiByte, char final) {
    if (multiByte)
        return final == '@' || final == 'B' ? Iso2022Set::Kanji : Iso2022Set::Ascii;
    return final == 'I' ? Iso2022Set::Katakana : Iso2022Set::Ascii;
}

/// Only designations into G0 are valid here: ESC ( F, ESC $ F and ESC $ ( F.
TCharsetChar TCharset_ParseIso2022Escape(std::string_view text, Iso2022Set& g0Set) {
    const bool multiByte = text.substr(1).starts_with('$');
    const size_t intermediate = multiByte ? 2 : 1;
    if (text.size() <= intermediate)
        return {kId};
    // In ESC $ B the byte at index 2 is already the final one; in ESC $ ( B it is an intermediate
    // and the final byte is at index 3.
    const bool shortForm = multiByte && !IsIntermediate(text[intermediate]);
    if (!shortForm && text[intermediate] != '(')
        return InvalidBytes(kId, 1);

    const size_t final = shortForm ? intermediate : intermediate + 1;
    // The set stays as it was while the final byte is missing, and TakeChar then reports an
    // incomplete character.
    if (final < text.size())
        g0Set = TCharset_Iso2022Designation(multiByte, text[final]);
    return TakeChar(kId, CharKind::DesignateG0, text, final + 1);
}

std::string_view TCharset_WriteIso2022Escape(Iso2022Set set) {
    return set == Iso2022Set::Kanji ? "\033$B" : set == Iso2022Set::Katakana ? "\033(I" : "\033(B";
}

/// No state outlives a call, so a run of kanji or katakana that is still open is left for the next
/// one, together with the escape sequence that began it.
size_t LengthOfClosedRuns(std::string_view source) {
    Iso2022Set set = Iso2022Set::Ascii;
    size_t at = 0;
    size_t lastDesignation = 0;
    while (at < source.size()) {
        const TCharsetChar character = TCharset_DecodeIso2022JpChar(source.substr(at), set);
        if (character.consumed == 0)
            break;
        if (character.kind == CharKind::DesignateG0)
            lastDesignation = at;
        at += character.consumed;
    }
    // For the bytes 61, ESC $ B, 30 21 the answer is 1; with ESC ( B after them it is 9, the whole
    // text.
    return set == Iso2022Set::Ascii ? at : lastDesignation;
}

}  // namespace

TCharsetChar TCharset_DecodeIso2022JpChar(std::string_view text, Iso2022Set& g0Set) {
    const char first = text.front();
    if (first == kEscape)
        return TCharset_ParseIso2022Escape(text, g0Set);
    if (IsShiftOrEscape(first) || static_cast<uint8_t>(first) >= kUpperHalf)
        return InvalidBytes(kId, 1);
    if (!IsGraphic(first) || g0Set == Iso2022Set::Ascii)
        return TakeChar(kId, AsciiKind(first), text, 1);
    if (g0Set == Iso2022Set::Katakana)
        return TakeChar(kId, CharKind::HalfWidthKatakana, text, 1);
    // Only the first byte is given up, so a control or escape byte in second place is still read
    // for itself.
    if (text.size() > 1 && !IsGraphic(text[1]))
        return InvalidBytes(kId, 1);
    return TakeChar(kId, CharKind::JisX0208, text, 2);
}

TConversion TCharset_Iso2022JpToJapanese(char* destination, std::string_view source, Charset to) {
    const size_t length = LengthOfClosedRuns(source);
    Emitter out{destination};
    Iso2022Set set = Iso2022Set::Ascii;
    for (size_t at = 0; at < length;) {
        const TCharsetChar character = TCharset_DecodeIso2022JpChar(source.substr(at), set);
        out.put(TCharsetChar_RecodeJapanese(character, to).text());
        at += character.consumed;
    }
    return {out.count(), length};
}

TConversion TCharset_JapaneseToIso2022Jp(char* destination, std::string_view source, Charset from) {
    Emitter out{destination};
    Iso2022Set current = Iso2022Set::Ascii;
    const auto switchTo = [&](Iso2022Set set) {
        if (std::exchange(current, set) != set)
            out.put(TCharset_WriteIso2022Escape(set));
    };
    const size_t consumed = TCharset_WalkChars(from, source, [&](const TCharsetChar& character) {
        const TCharsetChar jis = TCharsetChar_ToJapanese(character, kId);
        // An escape or shift byte from the source would change how the rest of the output is read,
        // so it is dropped. Validity comes first, as front() needs a text that is not empty.
        if (jis.valid() && !IsShiftOrEscape(jis.text().front())) {
            switchTo(IsAscii(jis)                     ? Iso2022Set::Ascii
                     : jis.kind == CharKind::JisX0208 ? Iso2022Set::Kanji
                                                      : Iso2022Set::Katakana);
            out.put(jis.text());
        }
        return true;
    });
    // From Shift_JIS, 82 A0 becomes ESC $ B, 24 22, ESC ( B.
    switchTo(Iso2022Set::Ascii);
    return {out.count(), consumed};
}
