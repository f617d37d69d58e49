// The Unicode encodings, and conversion through code points.
#include <algorithm>
#include <bit>

#include "base/charset/charset_text.h"
#include "base/charset/codecs.h"
#include "base/charset/japanese_tables.h"
#include "base/strings/bytes.h"

namespace {

// Decodes and encodes UTF-8, UTF-16, UCS-2 and UCS-4, and joins them to the Japanese and Latin
// charsets through a single code point. A conversion decodes a character, turns it into a code
// point and encodes that for the target; the encoders run their own bytes through the decoder
// again, so the result carries the right kind and length. What the target cannot express comes
// back as a character that is not valid, and Transcode leaves it out. Detection and the search for
// Japanese letters walk the text with the same decoders.
constexpr char32_t kByteOrderMark = 0xFEFF;
constexpr char32_t kFirstSupplementary = 0x10000;
constexpr char32_t kLastCodePoint = 0x10FFFF;
constexpr char32_t kFirstHighSurrogate = 0xD800;
constexpr char32_t kFirstLowSurrogate = 0xDC00;
constexpr char32_t kSurrogateCount = 0x400;

constexpr size_t kUtf8MaxLength = 6;
constexpr int kUtf8TrailBits = 6;
constexpr uint8_t kUtf8TrailMask = 0x3F;
/// By the length of the sequence, the first code point that needs it.
constexpr char32_t kUtf8Minimum[] = {0, 0, 0x80, 0x800, 0x10000, 0x200000, 0x4000000};

bool IsBigEndian(Charset id) {
    return id == Charset::Utf16Be || id == Charset::Ucs2Be || id == Charset::Ucs4Be;
}

bool IsUtf16(Charset id) {
    return id == Charset::Utf16Be || id == Charset::Utf16Le;
}

size_t UnitSize(Charset id) {
    return id == Charset::Ucs4Be || id == Charset::Ucs4Le ? sizeof(char32_t) : sizeof(char16_t);
}

/// 0 when the text is too short.
char32_t UnitAt(Charset id, std::string_view text, size_t index) {
    ByteReader reader{text};
    reader.skip(index * UnitSize(id));
    return IsBigEndian(id) ? reader.bigEndian(UnitSize(id)) : reader.littleEndian(UnitSize(id));
}

// Looks at the value alone, so a mark is recognized anywhere in the text. Private use here ends at
// 0xE8FF; 0xE900 is an ordinary unit.
CharKind UnitKind(char32_t unit) {
    if (unit == kByteOrderMark)
        return CharKind::ByteOrderMark;
    return InRange(unit, 0xE000, 0xE8FF) ? CharKind::PrivateUse : CharKind::UnicodeUnit;
}

// Takes sequences of two bytes or more, whose length also tells how many bits of the first byte
// are payload. E3 81 82 begins with 3, goes on to 0xC1 and ends as 0x3042.
char32_t TCharsetChar_Utf8ToUcs4(std::string_view sequence) {
    char32_t value = sequence.front() & (kDelete >> sequence.size());
    for (char trail : sequence.substr(1))
        value = value << kUtf8TrailBits | (trail & kUtf8TrailMask);
    return value;
}

TCharsetChar TCharsetChar_ToUtf8(char32_t codePoint) {
    // Six bytes hold 31 bits at most.
    if (codePoint > INT32_MAX)
        return {Charset::Utf8};
    size_t length = kUtf8MaxLength;
    while (codePoint < kUtf8Minimum[length])
        --length;
    char bytes[kUtf8MaxLength];
    // Fills the trail bytes from the back, shifting the code point down until only the bits of the
    // first byte are left. 0x3042 takes three bytes: 82, then 81, then 0xE0 with 3, which is E3.
    for (size_t i = length - 1; i > 0; --i, codePoint >>= kUtf8TrailBits)
        bytes[i] = static_cast<char>(kUpperHalf | (codePoint & kUtf8TrailMask));
    bytes[0] = static_cast<char>(length == 1 ? codePoint : ~(UINT8_MAX >> length) | codePoint);
    return TCharset_DecodeUtf8Char({bytes, length});
}

TCharsetChar EncodeUnits(char32_t codePoint, Charset id) {
    uint8_t bytes[sizeof(char32_t)];
    ByteWriter out{bytes};
    const auto put = [&](char32_t unit) {
        IsBigEndian(id) ? out.bigEndian(unit, UnitSize(id)) : out.littleEndian(unit, UnitSize(id));
    };
    // A code point above 0xFFFF in UCS-2, or above 0x10FFFF in UTF-16, matches neither branch, so
    // nothing is written and there is no character to decode.
    if (codePoint < kFirstSupplementary || UnitSize(id) == sizeof(char32_t)) {
        put(codePoint);
    } else if (IsUtf16(id) && codePoint <= kLastCodePoint) {
        put(kFirstHighSurrogate + (codePoint - kFirstSupplementary) / kSurrogateCount);
        // 0x10000 is a multiple of 0x400, so the remainder needs no subtraction: 0x1F600 gives
        // D83D and DE00.
        put(kFirstLowSurrogate + codePoint % kSurrogateCount);
    }
    return TCharset_DecodeChar(id, AsText(out.written()));
}

TCharsetChar TCharsetChar_UnicodeToSjis(char32_t codePoint) {
    const std::optional<uint16_t> code = TCharset_UnicodeToSjisCode(codePoint);
    char bytes[2];
    return TCharset_DecodeChar(Charset::ShiftJis,
                               {bytes, code ? TStr_EmitMultiByteChar(bytes, *code) : 0});
}

// Latin charsets take code points up to 0xFF as they are and look up the rest, such as the euro
// sign, in windows-1252. Other charsets get ASCII only.
TCharsetChar EncodeByte(char32_t codePoint, Charset id) {
    const bool latin = TCharset_GetInfo(id).converterIndex == Converter::Latin;
    std::optional<uint8_t> byte;
    if (codePoint <= (latin ? UINT8_MAX : kDelete))
        byte = codePoint;
    else if (latin)
        byte = UnicodeToWindows1252(codePoint);
    return byte ? TCharset_DecodeChar(id, AsText({&*byte, 1})) : TCharsetChar{id};
}

TConversion ConvertThroughCodePoints(char* destination, std::string_view source, Charset to,
                                     Charset from) {
    // ASCII may be copied only if the target writes it as single bytes; for UTF-16 each letter has
    // to be widened.
    return Transcode(destination, source, from, ExtendsAscii(to), [to](const TCharsetChar& each) {
        const std::optional<char32_t> codePoint = TCharset_CharToCodePoint(each);
        return codePoint ? TCharset_EncodeCodePoint(*codePoint, to) : TCharsetChar{to};
    });
}

}  // namespace

TCharsetChar TCharset_DecodeUtf8Char(std::string_view text) {
    constexpr Charset id = Charset::Utf8;
    const auto leadingOnes = [](uint8_t byte) -> size_t { return std::countl_one(byte); };
    const size_t length = leadingOnes(text.front());
    if (length == 0)
        return TakeChar(id, AsciiKind(text.front()), text, 1);
    if (length == 1 || length > kUtf8MaxLength)
        return InvalidBytes(id, 1);
    // Checks the trail bytes that are there even if the text ends early, so a broken sequence is
    // not taken for one that is merely cut off. The byte that breaks it is read next.
    for (size_t i = 1; i < std::min(length, text.size()); ++i) {
        if (leadingOnes(text[i]) != 1)
            return InvalidBytes(id, i);
    }
    // Rejects sequences longer than their value needs: C0 80 decodes to 0, below the 0x80 that
    // calls for two bytes. The value can be computed only from a whole sequence.
    if (length <= text.size() &&
        TCharsetChar_Utf8ToUcs4(text.substr(0, length)) < kUtf8Minimum[length])
        return InvalidBytes(id, length);
    return TakeChar(id, CharKind::Utf8Sequence, text, length);
}

TCharsetChar TCharset_DecodeUcs2Char(Charset id, std::string_view text) {
    return TakeChar(id, UnitKind(UnitAt(id, text, 0)), text, sizeof(char16_t));
}

TCharsetChar TCharset_DecodeUcs4Char(Charset id, std::string_view text) {
    return TakeChar(id, UnitKind(UnitAt(id, text, 0)), text, sizeof(char32_t));
}

TCharsetChar TCharset_DecodeUtf16Char(Charset id, std::string_view text) {
    constexpr size_t kPairSize = 2 * sizeof(char16_t);
    // The subtraction is unsigned, so a unit below 0xD800 wraps to a large value and one
    // comparison covers both ends. A low surrogate without a high one passes as an ordinary unit.
    if (UnitAt(id, text, 0) - kFirstHighSurrogate >= kSurrogateCount)
        return TCharset_DecodeUcs2Char(id, text);
    // Skips just the high surrogate: after D83D 0041 the letter is kept. With less than four bytes
    // the pair counts as incomplete.
    if (text.size() >= kPairSize && UnitAt(id, text, 1) - kFirstLowSurrogate >= kSurrogateCount)
        return InvalidBytes(id, sizeof(char16_t));
    return TakeChar(id, CharKind::SurrogatePair, text, kPairSize);
}

std::optional<char32_t> TCharset_CharToCodePoint(const TCharsetChar& character) {
    const Charset id = character.charsetId;
    const uint8_t first = character.bytes[0];
    if (!character.valid())
        return std::nullopt;
    if (IsAscii(character))
        return first;
    if (character.kind == CharKind::Utf8Sequence)
        return TCharsetChar_Utf8ToUcs4(character.text());
    if (character.kind == CharKind::SurrogatePair) {
        // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
        return kFirstSupplementary +
               (UnitAt(id, character.text(), 0) - kFirstHighSurrogate) * kSurrogateCount +
               (UnitAt(id, character.text(), 1) - kFirstLowSurrogate);
    }
    if (TCharset_IsUnicode(id))
        return UnitAt(id, character.text(), 0);
    if (id == Charset::ShiftJis || id == Charset::EucJp) {
        // The table is keyed by Shift_JIS codes, so an EUC-JP character without one, such as JIS X
        // 0212, has no code point here.
        const TCharsetChar sjis = TCharsetChar_RecodeJapanese(character, Charset::ShiftJis);
        return sjis.valid() ? TCharset_SjisCodeToUnicode(sjis.code()) : std::nullopt;
    }
    // Latin text inside the engine keeps the quotes and dashes of windows-1252.
    const std::optional<char32_t> codePoint = Windows1252ToUnicode(first);
    // In Latin1 a byte that windows-1252 leaves unassigned stands for its own value; in other
    // charsets it yields nothing.
    return id == Charset::Latin1 ? codePoint.value_or(first) : codePoint;
}

TCharsetChar TCharset_EncodeCodePoint(char32_t codePoint, Charset id) {
    if (id == Charset::Utf8)
        return TCharsetChar_ToUtf8(codePoint);
    if (TCharset_IsUnicode(id))
        return EncodeUnits(codePoint, id);
    // Shift_JIS is the way into all three Japanese charsets, so a code point it lacks cannot reach
    // EUC-JP or ISO-2022-JP either.
    if (IsJapanese(id))
        return TCharsetChar_RecodeJapanese(TCharsetChar_UnicodeToSjis(codePoint), id);
    return EncodeByte(codePoint, id);
}

TConversion TCharset_ConvertLatin(char* destination, std::string_view source, Charset to,
                                  Charset from) {
    if (!TCharset_IsUnicode(from) || TCharset_GetInfo(to).converterIndex != Converter::Latin)
        return TCharset_CopyChars(destination, source, to);
    return ConvertThroughCodePoints(destination, source, Charset::Latin1, from);
}

TConversion TCharset_ConvertUnicode(char* destination, std::string_view source, Charset to,
                                    Charset from) {
    if (from == to || from == Charset::Unknown)
        return TCharset_CopyChars(destination, source, to);
    // The mark is not converted but does count as consumed, or the caller would resume two bytes
    // early: FE FF 00 41 to UTF-8 writes one byte and consumes four.
    const size_t mark =
        IsUtf16(from) && UnitAt(from, source, 0) == kByteOrderMark ? sizeof(char16_t) : 0;
    TConversion result = ConvertThroughCodePoints(destination, source.substr(mark), to, from);
    result.consumed += mark;
    return result;
}

TCharsetDetection TCharset_DetectUnicode(std::string_view text, bool guess) {
    for (Charset id : {Charset::Utf16Be, Charset::Utf16Le}) {
        if (UnitAt(id, text, 0) == kByteOrderMark)
            return {id, kFullConfidence};
    }
    // Must come before the seven-bit test, which big-endian text made of ASCII letters would pass.
    if (text.size() > 2 && text[0] == '\0' && text[1] != '\0')
        return {Charset::Utf16Be, kFullConfidence};
    if (IsSevenBit(text))
        return {};

    size_t asciiBytes = 0;
    size_t sequenceBytes = 0;
    const size_t walked = TCharset_WalkChars(Charset::Utf8, text, [&](const TCharsetChar& each) {
        (IsAscii(each) ? asciiBytes : sequenceBytes) += each.consumed;
        return true;
    });
    // The bytes walked include invalid ones, which the visitor never sees. Six bytes in sequences
    // and two stray ones give 6 * 100 / 8 = 75, reported only when guessing. The count is zero if
    // the sole sequence is cut off by the end of the text.
    const size_t otherBytes = walked - asciiBytes;
    if (otherBytes == 0 || (sequenceBytes < otherBytes && !guess))
        return {};
    return {Charset::Utf8, static_cast<int>(sequenceBytes * kFullConfidence / otherBytes)};
}

bool TCharset_HoldsShiftJisLetters(std::string_view text, Charset id) {
    // Seven bits are ASCII in UTF-8, though not in UTF-16.
    if (id == Charset::Utf8 && IsSevenBit(text))
        return false;
    bool found = false;
    TCharset_WalkChars(id, text, [&found](const TCharsetChar& character) {
        const char32_t c = TCharset_CharToCodePoint(character).value_or(0);
        found = InRange(c, U'ぁ', U'ヾ') || InRange(c, U'一', U'龠') || InRange(c, U'ｦ', U'ﾟ') ||
                InRange(c, U'Α', U'ω') || InRange(c, U'Ё', U'ё');
        // Stopping at the first hit also keeps a later character from resetting the flag.
        return !found;
    });
    return found;
}
