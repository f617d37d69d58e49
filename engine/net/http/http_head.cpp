/*
 * Splits the text of a message head into lines, header names and values, and reads the numbers in
 * them. The results are views into the caller's buffer, so they last only as long as its bytes
 * stay in place. A receiver can use the end search and the status line test on partial input,
 * since both tell "not yet" apart from an answer. Header lookups skip the first line and then walk
 * the rest one header at a time.
 */
#include "net/http/http_head.h"

#include <algorithm>

#include "base/checked.h"
#include "base/strings/str.h"
#include "base/strings/text_cursor.h"

std::optional<THttpHeaderLine> THttpHead_NextHeader(std::string_view& lines) {
    while (!lines.empty()) {
        TTextCursor cursor{lines};
        TTextCursor_FindLineEnd(cursor, Split::DropMatch);
        // `lines` advances before the colon is looked for, so a line without one is skipped and
        // cannot stall the loop.
        lines = cursor.rest;
        TTextCursor line{TStr_TrimSpace(cursor.token)};
        if (TTextCursor_FindByte(line, ':', Split::MatchInToken))
            return THttpHeaderLine{line.token, TStr_SkipSpace(line.rest)};
    }
    return std::nullopt;
}

std::string_view THttpHead_HeaderLines(std::string_view head) {
    TTextCursor cursor{head};
    TTextCursor_FindLineEnd(cursor, Split::DropMatch);
    return cursor.rest;
}

std::optional<std::string_view> THttpHead_FindHeader(std::string_view head, HttpHeader header) {
    return THttpHead_FindHeader(head, THttpHeaderNames_Get(header));
}

std::optional<std::string_view> THttpHead_FindHeader(std::string_view head, std::string_view name) {
    std::string_view lines = THttpHead_HeaderLines(head);
    while (const auto line = THttpHead_NextHeader(lines)) {
        if (TStr_EqualsNoCase(line->name, name))
            return line->value;
    }
    return std::nullopt;
}

std::optional<size_t> THttpHead_FindEnd(std::string_view bytes, size_t searched) {
    constexpr std::string_view kEnds[] = {"\r\n\r\n", "\n\r\n", "\r\r", "\n\n"};
    constexpr size_t kLongestEnd = kEnds[0].size();
    // Leading blank lines do not count as the end of a head. The search backs up four bytes from
    // `searched` because an end may straddle old and new bytes; taking the maximum first keeps the
    // unsigned subtraction from wrapping, so 2 gives 0.
    const size_t start = std::max(bytes.size() - TStr_SkipSpace(bytes).size(),
                                  std::max(searched, kLongestEnd) - kLongestEnd);
    std::optional<size_t> length;
    for (std::string_view end : kEnds) {
        // Each further pattern is sought only within the length found so far, so the earliest end
        // wins. In "HTTP/1.0 200\n\nx\r\n\r\n" the first pattern gives 19, and "\n\n" then
        // shortens it to 14.
        const size_t found = bytes.substr(0, length.value_or(bytes.size())).find(end, start);
        if (found != std::string_view::npos)
            length = found + end.size();
    }
    return length;
}

StatusLine THttpHead_IsStatusLine(std::string_view bytes) {
    constexpr std::string_view kStart = "HTTP/1.";
    // A mere beginning such as "HTT", or no bytes at all, may still grow into a status line.
    if (!TStr_StartsWithNoCase(bytes, kStart))
        return TStr_StartsWithNoCase(kStart, bytes) ? StatusLine::TooShortToTell : StatusLine::No;
    const size_t end = bytes.find_first_not_of("0123456789", kStart.size());
    // After "HTTP/1.1" another digit could follow, so the byte behind the number is needed to
    // decide. "HTTP/1.x" has no digit and is refused.
    if (end == std::string_view::npos)
        return StatusLine::TooShortToTell;
    return end > kStart.size() && TChar_IsCtlOrSpace(bytes[end]) ? StatusLine::Yes : StatusLine::No;
}

HttpStatus THttpHead_GetStatus(std::string_view head) {
    constexpr size_t kStatusDigits = 3;
    // Cutting at the line end keeps a status line without a code from borrowing digits from the
    // first header.
    TTextCursor line{head.substr(0, head.find_first_of("\r\n"))};
    TTextCursor_FindWhere(line, TChar_IsCtlOrSpace, Split::DropMatch);
    return static_cast<HttpStatus>(
        TStr_ParseUInt(TStr_SkipSpace(line.rest).substr(0, kStatusDigits)));
}

bool THttpHead_IsSafeValue(std::string_view text) {
    return std::none_of(text.begin(), text.end(),
                        [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

// Reading stops at the first character that is no digit in `base`, so "1a;x" in base 16 gives 26.
// An empty `length` tells "no digits" from a real 0.
std::optional<int32_t> THttp_ParseLength(std::string_view text, int base) {
    std::optional<int32_t> length;
    for (char c : text) {
        const int digit = TChar_DigitValue(c);
        if (digit < 0 || digit >= base)
            break;
        // The 64-bit product cannot overflow, since the previous value fits in 31 bits; 2147483648
        // is thus caught by the check.
        const int64_t value = int64_t{length.value_or(0)} * base + digit;
        if (value > INT32_MAX)
            return std::nullopt;
        length = static_cast<int32_t>(value);
    }
    return length;
}

void THttp_ParseKeepAlive(std::string_view value, THttpKeepAlive& keepAlive) {
    // Stop using a connection a little before the server would close it.
    constexpr Millis kSafetyMargin = 500;
    for (TTextCursor items{value}; TTextCursor_NextFieldOutside(items, " ,");) {
        TTextCursor item{items.token};
        if (!TTextCursor_FindByte(item, '=', Split::DropMatch))
            continue;
        const int32_t number = std::max(TStr_ParseIntSaturated(item.rest), 0);
        if (TStr_EqualsNoCase(item.token, "timeout"))
            keepAlive.timeout =
                std::max(SaturatingMul(number, kMillisPerSecond) - kSafetyMargin, 0);
        else if (TStr_EqualsNoCase(item.token, "maxreq"))
            keepAlive.maxRequests = number;
    }
}
