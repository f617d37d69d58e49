#include "libjava/host/bridge/host_text.h"

#include <string_view>

#include "libjava/host/lang/string_text.h"

namespace {

constexpr char16_t kLastNarrowChar = 0xff;
constexpr uint8_t kFirstPrintable = 0x20;
constexpr uint8_t kDelete = 0x7f;
constexpr uint8_t kTab = '\t';
constexpr std::string_view kAuthorityMark = "://";
/// What ends or splits a URL's host; a wide char must not narrow into one, or the host that the
/// browser reads would end elsewhere than the host that Java saw.
constexpr std::string_view kUrlDelimiters = ":/?#@[]\\%";

bool IsAllowed(char16_t c, CvHostTextUse use) {
    const auto byte = static_cast<uint8_t>(c);
    if (byte == kTab)
        return use == CvHostTextUse::HeaderField;
    if (use == CvHostTextUse::Url && c > kLastNarrowChar &&
        kUrlDelimiters.find(static_cast<char>(byte)) != std::string_view::npos)
        return false;
    return byte >= kFirstPrintable && byte != kDelete;
}

/// Where the host and port of a URL's text lie, after "scheme://" up to the path, query or
/// fragment; empty when there is no "//".
struct Span {
    int32_t begin = 0;
    int32_t end = 0;
};

Span AuthorityOf(std::string_view text) {
    const size_t separator = text.find(kAuthorityMark);
    if (separator == std::string_view::npos)
        return {};
    const size_t begin = separator + kAuthorityMark.size();
    const size_t end = text.find_first_of("/?#", begin);
    return {static_cast<int32_t>(begin),
            static_cast<int32_t>(end == std::string_view::npos ? text.size() : end)};
}

}  // namespace

CvHostTextResult cvNarrowString(CvObject* string, CvHostTextUse use, CvHostText& text) {
    text = {};
    if (!string)
        return CvHostTextResult::NoText;
    const int32_t length = cvStringFieldsOf(*string).length;
    text.bytes.reset(static_cast<char*>(cvMalloc(length + 1)));
    if (!text.bytes)
        return CvHostTextResult::OutOfMemory;
    char* bytes = text.bytes.get();
    CvStringReader reader{*string, 0};
    for (int32_t i = 0; i < length; ++i) {
        const char16_t c = reader.next();
        if (!IsAllowed(c, use))
            return CvHostTextResult::Refused;
        bytes[i] = static_cast<char>(static_cast<uint8_t>(c));
    }
    bytes[length] = '\0';
    text.length = length;
    if (use == CvHostTextUse::Url) {
        const Span host = AuthorityOf({bytes, static_cast<size_t>(length)});
        CvStringReader hostChars{*string, host.begin};
        for (int32_t i = host.begin; i < host.end; ++i) {
            if (hostChars.next() > kLastNarrowChar)
                return CvHostTextResult::Refused;
        }
    }
    return CvHostTextResult::Ok;
}
