/*
 * Turns numbers and texts into characters through Emitter, so that measuring and writing run the
 * same code and agree on the length. A caller passes null to learn the size, makes room, then
 * calls again with the same arguments. Numbers are first formed in a local buffer, and the padded
 * form and percent-encoding build on them.
 */
#include "base/strings/str_emit.h"

#include <charconv>
#include <cstdlib>

#include "base/strings/emitter.h"
#include "base/strings/str.h"

namespace {

// int64_t holds the full range of both int32_t and uint32_t, so one function serves both. The
// buffer fits 32 binary digits and a sign.
size_t EmitNumber(char* destination, int64_t value, int base) {
    char digits[kMaxNumberText];
    const char* end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    return TStr_EmitBytes(destination, {digits, static_cast<size_t>(end - digits)});
}

}  // namespace

size_t TStr_EmitInt(char* destination, int32_t value) {
    return EmitNumber(destination, value, kDecimal);
}

size_t TStr_EmitUInt(char* destination, uint32_t value) {
    return EmitNumber(destination, value, kDecimal);
}

size_t TStr_EmitUIntBase(char* destination, uint32_t value, int base) {
    return base >= 2 && base <= kHex ? EmitNumber(destination, value, base) : 0;
}

size_t TStr_EmitUIntPadded(char* destination, uint32_t value, int base, char pad, int width) {
    char buffer[kMaxNumberText];
    // The digits go to the local buffer even when only measuring, because the padding depends on
    // their count.
    const std::string_view digits{buffer, TStr_EmitUIntBase(buffer, value, base)};
    // Widened before abs, since the lowest int has no positive counterpart. 255 in base 16 with
    // pad '0' gives "00ff" for width 4; a width below the digit count cuts nothing.
    const size_t total = TChar_IsPrint(pad) ? std::abs(int64_t{width}) : 0;
    const size_t padding = total > digits.size() ? total - digits.size() : 0;

    Emitter out{destination};
    out.fill(pad, width > 0 ? padding : 0);
    out.put(digits);
    out.fill(pad, width < 0 ? padding : 0);
    return out.count();
}

size_t TStr_EmitChar(char* destination, char c) {
    return TStr_EmitBytes(destination, {&c, 1});
}

size_t TStr_EmitMultiByteChar(char* destination, uint32_t code) {
    Emitter out{destination};
    // 0x8140 is written as 0x81, 0x40.
    if (code > UINT8_MAX)
        out.put(static_cast<char>(code >> 8));
    out.put(static_cast<char>(code));
    return out.count();
}

size_t TStr_EmitBytes(char* destination, std::string_view bytes) {
    Emitter{destination}.put(bytes);
    return bytes.size();
}

size_t TStr_EmitCaseMapped(char* destination, std::string_view text, LetterCase to) {
    Emitter out{destination};
    for (char c : text)
        out.put(to == LetterCase::Lower ? TChar_ToLower(c) : TChar_ToUpper(c));
    return out.count();
}

size_t TStr_EmitPercentEncoded(char* destination, std::string_view text) {
    Emitter out{destination};
    // Read as uint8_t so that a byte from 0x80 up becomes 128-255 and two hexadecimal digits are
    // enough.
    for (uint8_t c : text) {
        // Exactly '%' and two digits, with no terminator: a space becomes "%20" and a line feed
        // "%0a".
        char escape[3] = {'%'};
        if (TChar_IsUriUnreserved(c))
            out.put(static_cast<char>(c));
        else
            out.put({escape, 1 + TStr_EmitUIntPadded(escape + 1, c, kHex, '0', 2)});
    }
    return out.count();
}

size_t TStr_EmitPercentDecoded(char* destination, std::string_view text) {
    Emitter out{destination};
    for (size_t i = 0; i < text.size();) {
        // At least one byte is read before each byte is written, so the output never overtakes the
        // input when both share a buffer.
        if (const char c = text[i++]; c != '%') {
            out.put(c);
            continue;
        }
        int value = 0;
        int digits = 0;
        for (; digits < 2 && i < text.size() && TChar_IsHexDigit(text[i]); ++digits)
            value = value * kHex + TChar_DigitValue(text[i++]);
        // Digits already read are dropped with their '%': "%4G" gives "G", and "%41" gives "A".
        if (digits == 2)
            out.put(static_cast<char>(value));
    }
    return out.count();
}

size_t TStr_EmitCollapsedSpace(char* destination, std::string_view text, bool trim) {
    // A blank text skips the trim, so its run still collapses to one space; an empty text gives
    // nothing.
    if (trim && !TStr_IsBlank(text))
        text = TStr_TrimSpace(text);
    Emitter out{destination};
    bool inSpace = false;
    for (char c : text) {
        const bool space = TChar_IsCtlOrSpace(c);
        // Only the first byte of a run is written, as ' ' whatever it was: "a\t\n b" becomes "a
        // b".
        if (!space || !inSpace)
            out.put(space ? ' ' : c);
        inSpace = space;
    }
    return out.count();
}
