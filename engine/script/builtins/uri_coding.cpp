#include "script/builtins/uri_coding.h"

#include <array>

#include "base/strings/char_class.h"
#include "script/builtins/characters.h"
#include "script/value/string_builder.h"

namespace {

constexpr std::string_view kEscapeKeeps = "@*_+-./";
constexpr std::string_view kUriMarks = "-_.!~*'()";
constexpr std::string_view kUriReserved = ";/?:@&=+$,#";

/// The value of two hexadecimal digits at `offset`, or -1.
int HexByteAt(std::string_view text, size_t offset) {
    if (offset + 2 > text.size())
        return -1;
    const int high = TChar_DigitValue(static_cast<uint8_t>(text[offset]));
    const int low = TChar_DigitValue(static_cast<uint8_t>(text[offset + 1]));
    return high >= 0 && high < 16 && low >= 0 && low < 16 ? high * 16 + low : -1;
}

/// Converts one character and appends it, when the charset has it.
void AppendConverted(TJsStringBuilder& builder, std::string_view source, Charset to, Charset from) {
    std::array<char, 16> converted;
    const TConversion conversion = TCharset_Convert(converted.data(), source, to, from);
    TJsStringBuilder_AppendBytes(builder, {converted.data(), conversion.written});
}

/// Appends one UTF-8 character in the charset, or "?" when the charset lacks it.
void TJsText_Utf8ToChar(TJsStringBuilder& builder, std::string_view utf8, Charset charset) {
    std::array<char, 16> converted;
    const TConversion conversion = TCharset_Convert(converted.data(), utf8, charset, Charset::Utf8);
    TJsStringBuilder_AppendBytes(
        builder, conversion.written ? std::string_view{converted.data(), conversion.written}
                                    : std::string_view{"?"});
}

/// The UTF-8 sequence of escapes at `offset` (a "%"), and how much text it took; empty when it is
/// malformed.
struct Utf8Escape {
    std::array<char, 4> bytes{};
    size_t length = 0;
    size_t consumed = 0;
};

// The first bytes of UTF-8 sequences of each length. 0x80-0xC1 begin none in the shortest form,
// and 0xF5-0xFF none below U+110000.
constexpr int kFirstTwoByteLead = 0xC2;
constexpr int kFirstThreeByteLead = 0xE0;
constexpr int kFirstFourByteLead = 0xF0;
constexpr int kPastFourByteLead = 0xF5;
constexpr int kContinuationMask = 0xC0;
constexpr int kContinuationBits = 0x80;
// Second bytes that make a sequence too long for its value, a surrogate, or beyond U+10FFFF.
constexpr int kLeadOfSurrogates = 0xED;
constexpr int kLeadOfLastPlanes = 0xF4;
constexpr int kLowestShortThreeByteSecond = 0xA0;
constexpr int kLowestShortFourByteSecond = 0x90;
constexpr int kFirstSurrogateSecond = 0xA0;
constexpr int kPastLastPlaneSecond = 0x90;

Utf8Escape TJsText_ReadUtf8Escape(std::string_view text, size_t offset) {
    Utf8Escape escape;
    const int lead = HexByteAt(text, offset + 1);
    size_t length = lead < 0                     ? 0
                    : lead < kContinuationBits   ? 1
                    : lead < kFirstTwoByteLead   ? 0
                    : lead < kFirstThreeByteLead ? 2
                    : lead < kFirstFourByteLead  ? 3
                    : lead < kPastFourByteLead   ? 4
                                                 : 0;
    if (lead < 0 || length == 0)
        return {};
    escape.bytes[0] = static_cast<char>(lead);
    size_t at = offset + 3;
    for (size_t i = 1; i < length; ++i, at += 3) {
        const int byte = at < text.size() && text[at] == '%' ? HexByteAt(text, at + 1) : -1;
        if (byte < 0 || (byte & kContinuationMask) != kContinuationBits)
            return {};
        escape.bytes[i] = static_cast<char>(byte);
    }
    // The shortest form only, and no surrogate or code point beyond U+10FFFF.
    const auto second = static_cast<uint8_t>(escape.bytes[1]);
    if ((lead == kFirstThreeByteLead && second < kLowestShortThreeByteSecond) ||
        (lead == kLeadOfSurrogates && second >= kFirstSurrogateSecond) ||
        (lead == kFirstFourByteLead && second < kLowestShortFourByteSecond) ||
        (lead == kLeadOfLastPlanes && second >= kPastLastPlaneSecond))
        return {};
    escape.length = length;
    escape.consumed = at - offset;
    return escape;
}

}  // namespace

bool TJsUri_IsUnreservedComponent(uint8_t byte) {
    return TChar_IsAlnum(byte) || kUriMarks.find(static_cast<char>(byte)) != kUriMarks.npos;
}

bool TJsUri_IsReserved(uint8_t byte) {
    return kUriReserved.find(static_cast<char>(byte)) != kUriReserved.npos;
}

bool TJsUri_IsUnreserved(uint8_t byte) {
    return TJsUri_IsUnreservedComponent(byte) || TJsUri_IsReserved(byte);
}

bool TJsUri_IsReservedNone(uint8_t) {
    return false;
}

bool TJsText_IsEscapeSafe(uint8_t byte) {
    return TChar_IsAlnum(byte) || kEscapeKeeps.find(static_cast<char>(byte)) != kEscapeKeeps.npos;
}

JsStringRef TJsText_Escape(std::string_view text, Charset charset) {
    const JsCharRule rule = JsCharRule_Of(charset);
    TJsStringBuilder builder;
    for (size_t offset = 0; offset < text.size();) {
        const JsChar c = JsCharRule_Decode(rule, text, offset);
        const std::string_view bytes = text.substr(offset, c.length);
        offset += c.length;
        const auto byte = static_cast<uint8_t>(bytes[0]);
        if (c.length == 1 && !TChar_IsNonAscii(byte) && TJsText_IsEscapeSafe(byte)) {
            TJsStringBuilder_AppendChar(builder, bytes[0]);
            continue;
        }
        std::array<char, 16> units;
        const TConversion conversion =
            TCharset_Convert(units.data(), bytes, Charset::Ucs2Be, charset);
        for (size_t i = 0; i + 1 < conversion.written; i += 2) {
            const auto high = static_cast<uint8_t>(units[i]);
            const auto low = static_cast<uint8_t>(units[i + 1]);
            TJsStringBuilder_AppendChar(builder, '%');
            if (high != 0) {
                TJsStringBuilder_AppendChar(builder, 'u');
                TJsStringBuilder_AppendHexByte(builder, high);
            }
            TJsStringBuilder_AppendHexByte(builder, low);
        }
    }
    return TJsStringBuilder_End(builder);
}

JsStringRef TJsText_Unescape(std::string_view text, Charset charset) {
    const JsCharRule rule = JsCharRule_Of(charset);
    TJsStringBuilder builder;
    for (size_t offset = 0; offset < text.size();) {
        if (text[offset] == '%') {
            int high = 0;
            int low = -1;
            size_t consumed = 0;
            if (offset + 1 < text.size() && text[offset + 1] == 'u' &&
                (high = HexByteAt(text, offset + 2)) >= 0 &&
                (low = HexByteAt(text, offset + 4)) >= 0) {
                consumed = 6;
            } else if ((low = HexByteAt(text, offset + 1)) >= 0) {
                high = 0;
                consumed = 3;
            }
            if (consumed > 0) {
                const char unit[2] = {static_cast<char>(high), static_cast<char>(low)};
                AppendConverted(builder, {unit, 2}, charset, Charset::Ucs2Be);
                offset += consumed;
                continue;
            }
        }
        const size_t next = JsCharRule_Next(rule, text, offset);
        TJsStringBuilder_AppendBytes(builder, text.substr(offset, next - offset));
        offset = next;
    }
    return TJsStringBuilder_End(builder);
}

JsUriStatus TJsText_EncodeUri(std::string_view text, Charset charset, JsUriPredicate keep,
                              JsStringRef& result) {
    const JsCharRule rule = JsCharRule_Of(charset);
    TJsStringBuilder builder;
    for (size_t offset = 0; offset < text.size();) {
        const JsChar c = JsCharRule_Decode(rule, text, offset);
        const std::string_view bytes = text.substr(offset, c.length);
        offset += c.length;
        if (c.length == 1 && keep(static_cast<uint8_t>(c.code))) {
            TJsStringBuilder_AppendChar(builder, bytes[0]);
            continue;
        }
        std::array<char, 16> utf8;
        const TConversion conversion = TCharset_Convert(utf8.data(), bytes, Charset::Utf8, charset);
        if (conversion.written == 0 || conversion.consumed != bytes.size())
            return JsUriStatus::Malformed;
        for (size_t i = 0; i < conversion.written; ++i) {
            TJsStringBuilder_AppendChar(builder, '%');
            TJsStringBuilder_AppendHexByte(builder, static_cast<uint8_t>(utf8[i]));
        }
    }
    result = TJsStringBuilder_End(builder);
    return result ? JsUriStatus::Done : JsUriStatus::OutOfMemory;
}

JsUriStatus TJsText_DecodeUri(std::string_view text, Charset charset, JsUriPredicate reserved,
                              JsStringRef& result) {
    TJsStringBuilder builder;
    for (size_t offset = 0; offset < text.size();) {
        const size_t percent = std::min(text.find('%', offset), text.size());
        TJsStringBuilder_AppendBytes(builder, text.substr(offset, percent - offset));
        offset = percent;
        if (offset == text.size())
            break;
        const Utf8Escape escape = TJsText_ReadUtf8Escape(text, offset);
        if (escape.length == 0)
            return JsUriStatus::Malformed;
        if (escape.length == 1 && reserved(static_cast<uint8_t>(escape.bytes[0]))) {
            TJsStringBuilder_AppendBytes(builder, text.substr(offset, escape.consumed));
        } else {
            TJsText_Utf8ToChar(builder, {escape.bytes.data(), escape.length}, charset);
        }
        offset += escape.consumed;
    }
    result = TJsStringBuilder_End(builder);
    return result ? JsUriStatus::Done : JsUriStatus::OutOfMemory;
}
