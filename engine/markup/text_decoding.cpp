/*
 * Decodes attribute text into a byte buffer of a given charset. `TText_Decode` cuts the text at
 * its references: what lies between them goes through `AppendLiteral`, each reference through
 * `TText_AppendCodePoint`, and both add to the same output. The other two functions wrap it, one
 * for a string in another charset, the other for a URL resolved against a base.
 */
#include "markup/text_decoding.h"

#include <cassert>

#include "base/charset/character.h"
#include "base/strings/char_class.h"
#include "markup/frame_calls.h"
#include "markup/scan/references.h"
#include "net/doc_url.h"

namespace {

constexpr char32_t kFirstUpperControl = 0x80;
constexpr char32_t kLastUpperControl = 0x9F;

// Pages mean the characters of windows-1252 by the numbers that Unicode gives to controls.
char32_t IntendedCharacter(char32_t codePoint) {
    if (codePoint < kFirstUpperControl || codePoint > kLastUpperControl)
        return codePoint;
    // The number is taken as a windows-1252 byte: 0x93 gives U+201C, a left double quote. A byte
    // that decodes to nothing there keeps its number.
    const char byte = static_cast<char>(codePoint);
    return TCharset_CharToCodePoint(TCharset_DecodeChar(Charset::Windows1252, {&byte, 1}))
        .value_or(codePoint);
}

bool KeepsNoBreakSpace(DecodeMode mode, Charset charset) {
    const Converter converter = TCharset_GetInfo(charset).converterIndex;
    return mode == DecodeMode::KeepNoBreakSpace || converter == Converter::Latin ||
           converter == Converter::Unicode;
}

bool AppendLiteral(TByteBuffer& out, std::string_view text, DecodeMode mode) {
    // `out` may already hold earlier pieces, so only the new bytes are rewritten. `length` is the
    // write position; it never passes the byte being read, which lets the text shrink in place.
    // Under `CollapseSpaces`, "a", tab, LF, "b" becomes "a b": the tab turns into the space and
    // the LF is dropped.
    size_t length = out.size();
    if (!out.append(text))
        return false;
    bool afterSpace = false;
    for (const uint8_t c : out.span().subspan(length)) {
        const bool isSpace = TChar_IsCtlOrSpace(c);
        if (mode == DecodeMode::CollapseSpaces && isSpace && afterSpace)
            continue;
        afterSpace = isSpace;
        // A NUL would end the string that the text is going to be.
        const bool becomesSpace = c == '\0' || (isSpace && mode == DecodeMode::CollapseSpaces) ||
                                  (isSpace && mode == DecodeMode::SpacesForControls && c != '\t');
        out[length++] = becomesSpace ? ' ' : c;
    }
    out.truncate(length);
    return true;
}

}  // namespace

bool TText_AppendCodePoint(TByteBuffer& out, char32_t codePoint, TFrame* frame, Charset charset) {
    if (codePoint == 0 || codePoint > kLastCodePoint)
        return out.append("?");
    const char32_t intended = IntendedCharacter(codePoint);
    if (const TCharsetChar character = TCharset_EncodeCodePoint(intended, charset);
        character.valid())
        return out.append(character.text());
    // The host is asked about the number as the page wrote it, while the ASCII spelling uses the
    // intended character. An empty answer from the host leads to that spelling too.
    const TMarkupFrameCalls* calls = TMarkup_GetFrameCalls();
    const std::string_view mapped =
        frame && calls ? calls->mapSpecialChar(*frame, codePoint, charset) : "";
    return out.append(mapped.empty() ? TChar_SpellInAscii(intended) : mapped);
}

bool TText_Decode(TByteBuffer& out, std::string_view text, TFrame* frame, Charset charset,
                  DecodeMode mode) {
    while (const std::optional<TFoundReference> found =
               TCharReference_Find(text, ReferenceContext::Attribute)) {
        const bool becomesSpace =
            found->codePoint == kNoBreakSpace && !KeepsNoBreakSpace(mode, charset);
        if (!AppendLiteral(out, found->before, mode) ||
            !TText_AppendCodePoint(out, becomesSpace ? U' ' : found->codePoint, frame, charset))
            return false;
        text = found->after;
    }
    return AppendLiteral(out, text, mode);
}

TStrHandle TText_DecodeToHandle(std::string_view text, TFrame* frame, Charset source,
                                Charset target, DecodeMode mode) {
    TByteBuffer converted;
    // Conversion comes before decoding, so a reference to a character that `source` lacks can
    // still be written in `target`. From here `text` views `converted`, which has to live until
    // the decoding is done.
    if (source != target) {
        if (!TCharset_ConvertInto(converted, text, target, source))
            return nullptr;
        text = converted.text();
    }
    TByteBuffer decoded;
    return TText_Decode(decoded, text, frame, target, mode) ? TStrHandle_FromBytes(decoded.text())
                                                            : nullptr;
}

Status TDocUrl_ResolveAttr(TAtom* base, std::string_view text, Charset charset, TFrame& frame,
                           ScopedAtom& url) {
    TByteBuffer decoded;
    // Without a '&' there is nothing to decode, and the caller's text is used without a copy.
    if (text.find('&') != text.npos) {
        if (!TText_Decode(decoded, text, &frame, charset, DecodeMode::AsWritten))
            return Status::OutOfMemory;
        text = decoded.text();
    }
    // A frame exists only in an engine, which lends the calls before it makes one.
    const TMarkupFrameCalls* calls = TMarkup_GetFrameCalls();
    assert(calls);
    // Resolving into a local atom keeps a failure from touching the caller's `url`.
    ScopedAtom resolved;
    const Status status = TDocUrl_Resolve(base, text, charset, calls->schemes(frame),
                                          calls->documentCharset(frame), resolved);
    if (status == Status::Ok)
        url = std::move(resolved);
    return status;
}
