#include "page/reading/source_input.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "base/charset/character.h"
#include "base/strings/char_class.h"
#include "markup/text_decoding.h"
#include "net/resource/resource_handle.h"
#include "page/page_frame.h"

namespace {

// Small enough that inserting written text in front of the rest is cheap.
constexpr size_t kPieceSize = 8 * 1024;

bool AppendReference(TByteBuffer& out, char32_t codePoint) {
    char digits[std::numeric_limits<uint32_t>::digits10 + 1];
    const char* end = std::to_chars(std::begin(digits), std::end(digits), uint32_t{codePoint}).ptr;
    return out.append("&#") && out.append(std::string_view{digits, end}) && out.append(";");
}

// A stand-in that markup could read as more than text, such as "<<", or one that is white space and
// so would be collapsed, goes in as a reference. Any other goes in as it is: SCRIPT and STYLE
// decode no reference, and would otherwise see one where the page has a character.
bool MayStandInMarkup(std::string_view standIn) {
    constexpr std::string_view kMarkupBytes = "<>&\"'=";
    return std::none_of(standIn.begin(), standIn.end(), [&](char c) {
        return TChar_IsCtlOrSpace(static_cast<uint8_t>(c)) ||
               kMarkupBytes.find(c) != kMarkupBytes.npos;
    });
}

bool AppendStandIn(TParseJob& job, TByteBuffer& out, char32_t codePoint) {
    TByteBuffer standIn;
    if (!TText_AppendCodePoint(standIn, codePoint, job.frame, TParseJob_GetCharset(job)))
        return false;
    return MayStandInMarkup(standIn.text()) ? out.append(standIn.text())
                                            : AppendReference(out, codePoint);
}

/// The characters beyond ASCII that XML forbids: surrogates and the last two of the first plane.
bool IsForbiddenInXml(char32_t codePoint) {
    constexpr char32_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;
    constexpr char32_t kFirstNonCharacter = 0xFFFE, kLastNonCharacter = 0xFFFF;
    return (codePoint >= kFirstSurrogate && codePoint <= kLastSurrogate) ||
           codePoint == kFirstNonCharacter || codePoint == kLastNonCharacter;
}

bool AppendCharacter(TParseJob& job, TByteBuffer& out, const TCharsetChar& character,
                     LackingChars lacking, BadChars bad) {
    constexpr char32_t kByteOrderMark = 0xFEFF;
    constexpr std::string_view kBadCharMark = "\x01";
    const std::optional<char32_t> codePoint =
        character.valid() ? TCharset_CharToCodePoint(character) : std::nullopt;
    if (bad == BadChars::Marked && (!codePoint || IsForbiddenInXml(*codePoint)))
        return out.append(kBadCharMark);
    if (!codePoint || *codePoint == kByteOrderMark)
        return true;
    const Charset charset = TParseJob_GetCharset(job);
    if (const TCharsetChar converted = TCharset_EncodeCodePoint(*codePoint, charset);
        converted.valid())
        return out.append(converted.text());
    return lacking == LackingChars::AsReferences
               ? AppendStandIn(job, out, *codePoint)
               : TText_AppendCodePoint(out, *codePoint, job.frame, charset);
}

// The converters would drop the characters that the internal charset lacks.
std::optional<size_t> ConvertUnicode(TParseJob& job, TByteBuffer& out, std::string_view source,
                                     LackingChars lacking, BadChars bad) {
    const Charset charset = job.converter.charsetId;
    std::string_view rest = source;
    while (!rest.empty()) {
        if (charset == Charset::Utf8) {
            const size_t ascii =
                std::find_if(rest.begin(), rest.end(), [](char c) { return TChar_IsNonAscii(c); }) -
                rest.begin();
            if (!out.append(rest.substr(0, ascii)))
                return std::nullopt;
            rest.remove_prefix(ascii);
        }
        const TCharsetChar character = TCharset_DecodeChar(charset, rest);
        if (character.consumed == 0)
            break;
        if (!AppendCharacter(job, out, character, lacking, bad))
            return std::nullopt;
        rest.remove_prefix(character.consumed);
    }
    return source.size() - rest.size();
}

/// How many bytes were consumed; nothing when out of memory.
std::optional<size_t> Convert(TParseJob& job, TByteBuffer& out, std::string_view source,
                              LackingChars lacking, BadChars bad) {
    if (TCharset_IsUnicode(job.converter.charsetId))
        return ConvertUnicode(job, out, source, lacking, bad);
    const size_t offset = out.size();
    if (!out.resize(offset + TCharsetState_Convert(job.converter, nullptr, source).written))
        return std::nullopt;
    char none;
    return TCharsetState_Convert(job.converter, out.empty() ? &none : out.chars() + offset, source)
        .consumed;
}

}  // namespace

SourceRead TParseJob_ReadSource(TParseJob& job, TByteBuffer& out, LackingChars lacking,
                                BadChars bad) {
    const bool written = job.flags.has(ParseJobFlag::Written);
    const std::string_view source =
        written ? job.writtenText.text() : job.source->resource->body.text();
    const std::string_view unread = source.substr(std::min(job.sourceOffset, source.size()));

    // A run of ISO-2022-JP is converted only as a whole, and may be longer than a piece.
    for (size_t size = kPieceSize; !unread.empty(); size *= 2) {
        const std::optional<size_t> consumed =
            Convert(job, out, unread.substr(0, size), lacking, bad);
        if (!consumed)
            return SourceRead::OutOfMemory;
        job.sourceOffset += *consumed;
        if (*consumed > 0)
            return SourceRead::Text;
        if (size >= unread.size())
            break;
    }

    const bool complete = written ? !job.flags.has(ParseJobFlag::ScriptStream)
                                  : TResourceHandle_IsFinished(*job.source);
    return complete || job.flags.has(ParseJobFlag::InputEnded) ? SourceRead::Ended
                                                               : SourceRead::Starved;
}

bool TParseJob_FeedScanner(TParseJob& job, TScanner& scanner) {
    const BadChars bad = scanner.dialect == ScanDialect::Xml ? BadChars::Marked : BadChars::Dropped;
    const SourceRead read =
        TParseJob_ReadSource(job, TScanner_PrepareInput(scanner), LackingChars::AsReferences, bad);
    scanner.inputEnded = read == SourceRead::Ended || read == SourceRead::OutOfMemory;
    job.flags.set(ParseJobFlag::Starved, read == SourceRead::Starved);
    return read != SourceRead::Starved;
}

TimeSlice TParseJob_BeginSlice(const TParseJob& job) {
    return TimeSlice{job.page->options->parserSlice};
}
