// The input is a byte of flags and a charset, a pattern, a zero byte and a text to search. Every
// match must lie inside the text, and a text that cannot match must not.
#include <cstdlib>
#include <iterator>

#include "base/strings/bytes.h"
#include "script/regexp/regexp.h"

namespace {

constexpr Charset kCharsets[] = {Charset::Latin1, Charset::ShiftJis, Charset::Utf8, Charset::EucKr};
constexpr uint8_t kFlagBits = 0x7;
constexpr int kCharsetShift = 3;
constexpr uint8_t kLiteralBit = 0x80;
constexpr int kMostMatches = 50;

void CheckCaptures(const TJsMatcher& matcher, uint32_t groups, size_t textSize) {
    const std::span<const JsCapture> captures = matcher.captures();
    if (captures.size() != groups + 1 || !captures.front().isSet())
        std::abort();
    for (const JsCapture& capture : captures) {
        if (capture.isSet() && (capture.start < 0 || capture.start > capture.end ||
                                static_cast<size_t>(capture.end) > textSize))
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    const std::string_view rest = AsText({data + 1, size - 1});
    const size_t split = std::min(rest.find('\0'), rest.size());
    const std::string_view pattern = rest.substr(0, split);
    const std::string_view text = rest.substr(std::min(split + 1, rest.size()));

    const Charset charset = kCharsets[(choice >> kCharsetShift) % std::size(kCharsets)];
    const int terminator = (choice & kLiteralBit) != 0 ? '/' : kJsPatternFromString;
    TJsPatternResult compiled = TJsRegExp_Compile(pattern, charset, terminator);
    if (!compiled.regexp) {
        if (compiled.error == JsPatternError::None)
            std::abort();
        return 0;
    }
    if (compiled.error != JsPatternError::None || compiled.end > pattern.size())
        std::abort();
    TJsRegExp_SetFlags(*compiled.regexp, JsRegExpFlags::FromBits(choice & kFlagBits));
    const uint32_t groups = TJsRegExp_GroupCount(*compiled.regexp);

    TJsMatcher matcher{*compiled.regexp, text};
    const bool mayMatch = TJsRegExp_Prefilter(matcher);
    size_t from = 0;
    for (int count = 0; count < kMostMatches && from <= text.size(); ++count) {
        const JsMatchStatus status = TJsRegExp_Search(matcher, from);
        if (status != JsMatchStatus::Matched)
            break;
        if (!mayMatch)
            std::abort();
        CheckCaptures(matcher, groups, text.size());
        // After an empty match the next character would have to be stepped in the charset.
        const JsCapture& match = matcher.match();
        if (match.end == match.start)
            break;
        from = match.end;
    }
    return 0;
}
