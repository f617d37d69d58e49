/*
 * Converts between the engine's bytes and the shell's UTF-8 by way of the platform's code pages.
 * CodePageOf chooses the page for both directions, so encoding and decoding under one charset use
 * the same page. The address functions don't take a charset: they look at the text itself to
 * choose between the default code page and UTF-8.
 */
#include "shell/host_tables/conversion.h"

#include <algorithm>

#include "core/frame.h"
#include "platform/text.h"

using platform::CodePage;

namespace {

CodePage CodePageOf(Charset charset) {
    switch (charset) {
    case Charset::UsAscii:
    case Charset::Latin1:
    case Charset::Windows1252: return CodePage::Western;
    case Charset::ShiftJis: return CodePage::Japanese;
    case Charset::Windows874: return CodePage::Thai;
    case Charset::Koi8r: return CodePage::Koi8R;
    case Charset::EucKr: return CodePage::Korean;
    case Charset::Big5: return CodePage::TraditionalChinese;
    case Charset::Gb2312: return CodePage::SimplifiedChinese;
    // A charset without a case of its own is converted with the default page instead of failing.
    default: return CodePage::Default;
    }
}

}  // namespace

std::string Shell_MultiByteToWide(std::string_view bytes, Charset charset) {
    return platform::Decode(bytes, CodePageOf(charset));
}

std::string Shell_WideToMultiByte(std::string_view text, Charset charset) {
    return platform::Encode(text, CodePageOf(charset));
}

// No multi-byte character of these code pages holds the byte of '?'.
bool Shell_CharsetHolds(std::string_view text, Charset charset) {
    const auto marks = [](std::string_view bytes) { return std::ranges::count(bytes, '?'); };
    // A text may hold question marks of its own, so the counts are compared: "a?" with one
    // character that can't be encoded goes from one mark to two.
    return marks(Shell_WideToMultiByte(text, charset)) == marks(text);
}

std::string Shell_WideToAddress(std::string_view text) {
    std::string bytes = platform::Encode(text);
    // The round trip is the test: bytes that don't decode to the very same text are dropped in
    // favor of the UTF-8.
    return platform::Decode(bytes) == text ? bytes : std::string{text};
}

std::string Shell_AddressToWide(std::string_view bytes) {
    // Plain ASCII counts as UTF-8 and so comes back unchanged.
    return platform::IsUtf8(bytes) ? std::string{bytes} : platform::Decode(bytes);
}

Charset Shell_GetTextCharset(const TFrame* frame) {
    return frame ? TDocument_GetCharset(frame->document) : Charset::Unknown;
}

bool Shell_StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           platform::EqualsIgnoringCase(text.substr(0, prefix.size()), prefix);
}
