/*
 * Turns text, atoms and strings into property names and back. A name is an index only when its
 * text is the one decimal spelling of a number from 0 to 4294967294; any other text stays an atom.
 * Both makers of names look at the first byte, so that words can skip the parser.
 */
#include "script/heap/name.h"

#include <charconv>

std::optional<uint32_t> TJsName_ParseIndex(std::string_view text) {
    // Only the one spelling: "01" and "+1" name other properties than 1.
    constexpr size_t kMaxIndexDigits = 10;
    if (text.empty() || text.size() > kMaxIndexDigits || (text[0] == '0' && text.size() > 1))
        return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<uint32_t>(c - '0');
    }
    // Ten digits cannot overflow 64 bits, so the limit is tested once, at the end: "4294967295"
    // gets through the loop, is refused here and stays a word.
    if (value > kJsMaxArrayIndex)
        return std::nullopt;
    return static_cast<uint32_t>(value);
}

namespace {

// Most names are words: one look at the first byte tells.
bool MayBeIndex(std::string_view text) {
    return !text.empty() && text[0] >= '0' && text[0] <= '9';
}

}  // namespace

TJsName TJsName_FromAtom(TAtom* atom) {
    if (!MayBeIndex(TAtom_View(atom)))
        return TJsName::Word(atom);
    if (const std::optional<uint32_t> index = TJsName_ParseIndex(TAtom_View(atom)))
        return TJsName::Index(*index);
    return TJsName::Word(atom);
}

std::optional<TJsName> TJsName_FromString(TJsString& string) {
    if (!MayBeIndex(string.text()) && string.atom)
        return TJsName::Word(string.atom);
    if (const std::optional<uint32_t> index = TJsName_ParseIndex(string.text()))
        return TJsName::Index(*index);
    TAtom* atom = TJsString_AtomOfString(string);
    if (!atom)
        return std::nullopt;
    return TJsName::Word(atom);
}

JsStringRef TJsName_ToString(TJsName name) {
    if (!name.isIndex())
        return TJsString_NewFromAtom(name.atom);
    // An index has ten digits at most.
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof digits, name.index);
    return TJsString_New({digits, static_cast<size_t>(written.ptr - digits)});
}
