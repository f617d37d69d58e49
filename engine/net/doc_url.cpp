/*
 * Cleans the text of a link according to its scheme and passes it on to be resolved against the
 * base. Script URLs are only trimmed, standard ones are converted to the document's charset and
 * escaped, and others lose just their line breaks. The cleaned copy lives in a local buffer until
 * the resolver returns, and failure to build it is reported as lack of memory.
 */
#include "net/doc_url.h"

#include <algorithm>

#include "base/strings/str.h"
#include "net/url_schemes.h"

namespace {

constexpr uint8_t kDelete = 0x7f;

// Relative text has no scheme of its own and is cleaned by the rules of its base.
UrlScheme SchemeOf(std::string_view text, TUrl base, const TUrlSchemeTable& schemes) {
    std::string_view name = TUrl_Parse(text).scheme;
    if (name.empty())
        name = TUrl_Parse(TAtom_View(base)).scheme;
    return TUrlSchemeTable_Lookup(schemes, name);
}

// Depends on the order of UrlScheme: a scheme placed between these two is escaped as well.
bool IsStandard(UrlScheme scheme) {
    return scheme >= UrlScheme::Http && scheme <= UrlScheme::Pictogram;
}

// A space becomes "%20" and the byte 0xE9 "%e9". Control characters are dropped, which counts as
// success, as false means that the buffer could not grow. A '%' stays as it is, so existing
// escapes are not escaped twice.
bool AppendEscaped(TByteBuffer& out, uint8_t byte) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    if (byte == ' ' || byte > kDelete) {
        const char escape[] = {'%', kDigits[byte / kHex], kDigits[byte % kHex]};
        return out.append(std::string_view{escape, sizeof escape});
    }
    if (byte < ' ' || byte == kDelete)
        return true;
    return out.push(byte == '\\' ? '/' : byte);
}

/// Charsets in which each printable ASCII byte is that character.
bool KeepsAscii(Charset charset) {
    return charset == Charset::Unknown || charset == Charset::UsAscii ||
           charset == Charset::Latin1 || charset == Charset::Windows1252 ||
           charset == Charset::Utf8;
}

/// A byte that is neither converted nor escaped.
bool IsPlainUrlByte(uint8_t byte) {
    // Must exclude each byte that AppendEscaped changes or drops, or the shortcut in
    // AppendStandard would let it through.
    return byte > ' ' && byte < kDelete && byte != '\\';
}

bool AppendStandard(TByteBuffer& out, std::string_view text, Charset from, Charset to) {
    // Nearly every link of a page, which would be converted and escaped to what it is.
    if (KeepsAscii(from) && KeepsAscii(to) && std::ranges::all_of(text, IsPlainUrlByte))
        return out.append(text);
    TByteBuffer converted;
    const bool differs = to != Charset::Unknown && from != Charset::Unknown && to != from;
    // Conversion comes before escaping, because the escapes spell the bytes of the target charset:
    // a Latin-1 0xE9 bound for UTF-8 ends as "%c3%a9". If conversion fails, the original bytes are
    // escaped instead.
    if (differs && TCharset_ConvertInto(converted, text, to, from))
        text = converted.text();
    for (uint8_t byte : text) {
        if (!AppendEscaped(out, byte))
            return false;
    }
    return true;
}

bool AppendWithoutLineBreaks(TByteBuffer& out, std::string_view text) {
    for (uint8_t byte : text) {
        if (!TChar_IsLineBreak(byte) && !out.push(byte))
            return false;
    }
    return true;
}

Charset UrlCharset(const TUrlSchemeTable& schemes, Charset documentCharset) {
    if (schemes.encodeUrlsInUtf8)
        return Charset::Utf8;
    // A URL in 16-bit units would be full of NULs.
    return TCharset_IsUnicode(documentCharset) ? Charset::Utf8 : documentCharset;
}

}  // namespace

Status TDocUrl_Resolve(TUrl base, std::string_view text, Charset textCharset,
                       const TUrlSchemeTable& schemes, Charset documentCharset,
                       ScopedAtom& result) {
    // Trimmed first, or outer spaces would be escaped as part of the URL.
    text = TStr_TrimSpace(text);
    const UrlScheme scheme = SchemeOf(text, base, schemes);
    if (scheme == UrlScheme::JavaScript)
        return TUrl_Resolve(base, text, &schemes, result);

    TByteBuffer cleaned;
    const bool made = IsStandard(scheme) ? AppendStandard(cleaned, text, textCharset,
                                                          UrlCharset(schemes, documentCharset))
                                         : AppendWithoutLineBreaks(cleaned, text);
    return made ? TUrl_Resolve(base, cleaned.text(), &schemes, result) : Status::OutOfMemory;
}
