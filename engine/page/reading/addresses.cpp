/*
 * Finds the first web or mail address in a line and cuts the line into the text before it, the
 * address and the text after. The search goes from word to word; at each one AddressAt tries the
 * known prefixes, then the form of a mailbox, '@' and a dotted host. The results are views into
 * the caller's text, which must outlive them.
 */
#include "page/reading/addresses.h"

#include <algorithm>

#include "base/strings/str.h"

namespace {

constexpr struct {
    std::string_view prefix, impliedScheme;
} kPrefixes[] = {
    {"http://", ""}, {"https://", ""}, {"ftp://", ""}, {"mailto:", ""}, {"www.", "http://"}};

bool IsUrlChar(char c) {
    return TChar_IsGraph(c) && c != '<' && c != '>' && c != '"';
}

bool IsHostChar(char c) {
    return TChar_IsAlnum(c) || c == '-' || c == '.';
}

bool IsMailboxChar(char c) {
    return IsHostChar(c) || c == '_' || c == '+';
}

std::string_view TakeWhile(std::string_view text, bool (*belongs)(char)) {
    return {text.begin(), std::find_if_not(text.begin(), text.end(), belongs)};
}

// Punctuation at the end belongs to the sentence, and so does a ')' that the address did not open.
std::string_view WithoutTrailingPunctuation(std::string_view address) {
    const std::string_view punctuation =
        address.find('(') == address.npos ? ".,;:!?']})" : ".,;:!?']}";
    return address.substr(0, address.find_last_not_of(punctuation) + 1);
}

/// The address that starts with the word at the front of `text`; its `before` is empty.
std::optional<TFoundAddress> AddressAt(std::string_view text, std::string_view word) {
    for (const auto& [prefix, impliedScheme] : kPrefixes) {
        if (!TStr_StartsWithNoCase(text, prefix) || text.size() == prefix.size() ||
            !TChar_IsAlnum(text[prefix.size()]))
            continue;
        const std::string_view address = WithoutTrailingPunctuation(TakeWhile(text, IsUrlChar));
        return TFoundAddress{{}, address, text.substr(address.size()), impliedScheme};
    }
    if (!text.substr(word.size()).starts_with('@'))
        return std::nullopt;
    const std::string_view host =
        WithoutTrailingPunctuation(TakeWhile(text.substr(word.size() + 1), IsHostChar));
    // Tested after trimming, so a host whose only dot ends the sentence is refused.
    if (host.find('.') == host.npos)
        return std::nullopt;
    // The 1 is the '@': a word of 3 and a host of 7 give 11.
    const size_t length = word.size() + 1 + host.size();
    return TFoundAddress{{}, text.substr(0, length), text.substr(length), "mailto:"};
}

}  // namespace

std::optional<TFoundAddress> TText_FindAddress(std::string_view text, Charset charset) {
    const TCharsetInfo& info = TCharset_GetInfo(charset);
    for (size_t at = 0; at < text.size();) {
        if (!TChar_IsAlnum(text[at])) {
            // The second byte of a character may look like a letter.
            at += TCharsetInfo_IsLeadByte(info, text[at]) ? 2 : 1;
            continue;
        }
        const std::string_view word = TakeWhile(text.substr(at), IsMailboxChar);
        if (std::optional<TFoundAddress> found = AddressAt(text.substr(at), word)) {
            found->before = text.substr(0, at);
            return found;
        }
        // Skips the whole word, so no address starts in the middle of one. The word holds at least
        // the character just tested, so the search moves on.
        at += word.size();
    }
    return std::nullopt;
}
