/*
 * Turns a stored value back into CSS text at the end of a buffer, and finds units of length by
 * name. TCssDeclEntry_Format picks a helper by the kind of the entry. The helpers report a failed
 * append as false, and part of the text may then already be in the buffer.
 */
#include "style/css_value.h"

#include <charconv>

#include "base/containers/vector.h"
#include "base/strings/keyword_table.h"

namespace {

constexpr float kPointsPerInch = 72;
constexpr float kMillimetresPerInch = 25.4f;

// The units that values are kept in come first, in the order of CssUnit.
constexpr TCssUnitInfo kUnits[] = {
    {"px", CssUnit::Px, 1},
    {"em", CssUnit::Em, 1},
    {"ex", CssUnit::Ex, 1},
    {"pt", CssUnit::Pt, 1},
    {"pc", CssUnit::Pt, 12},
    {"in", CssUnit::Pt, kPointsPerInch},
    {"cm", CssUnit::Pt, kPointsPerInch * 10 / kMillimetresPerInch},
    {"mm", CssUnit::Pt, kPointsPerInch / kMillimetresPerInch},
};
constexpr TStrHash kUnitsByName{kUnits};

// Scripts see the units and kinds of values by these numbers.
static_assert(static_cast<int>(CssUnit::Pt) == 3 && static_cast<int>(CssUnit::Percent) == 4);
static_assert(static_cast<int>(CssValueKind::Keyword) == 1 &&
              static_cast<int>(CssValueKind::Color) == 6 &&
              static_cast<int>(CssValueKind::Url) == 8);

// The index works because the first four units stand in the order of CssUnit. Percent and None
// have to be caught before it, as 4 would pick "pc". A length of 1in is kept as 72 points and so
// comes out as 72pt.
std::string_view UnitSuffix(CssUnit unit) {
    switch (unit) {
    case CssUnit::Percent: return "%";
    case CssUnit::None: return "";
    default: return kUnits[static_cast<size_t>(unit)].name;
    }
}

bool FormatLength(CssLength length, TByteBuffer& out) {
    char digits[64];  // a float has at most 39 digits before the point, or 45 after it
    // Fixed notation, as the e of an exponent could be read as the start of "em".
    const char* end =
        std::to_chars(digits, std::end(digits), length.value, std::chars_format::fixed).ptr;
    return out.append(std::string_view{digits, end}) && out.append(UnitSuffix(length.unit));
}

bool FormatColor(TColor color, TByteBuffer& out) {
    if (color == kNoColor)
        return out.append(CssKeyword_GetName(CssKeyword::Transparent));
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    char text[] = "#RRGGBB";
    // Runs from the last digit back to the #; the - 2 steps over the closing zero byte. With kHex
    // as 16, 0xFF8000 yields 0, 0, 0, 8, F, F and reads #FF8000.
    for (char* digit = std::end(text) - 2; digit != text; --digit, color /= kHex)
        *digit = kDigits[color % kHex];
    return out.append(std::string_view{text});
}

bool FormatDecoration(Flags<TextDecoration> decoration, TByteBuffer& out) {
    // The buffer may already hold text, so the blanks and the word "none" depend on what is added
    // from here on. Underline with Blink gives two words and one blank; Active alone gives "none".
    const size_t start = out.size();
    for (auto [keyword, line] : kTextDecorationLines) {
        if (!decoration.has(line))
            continue;
        if ((out.size() > start && !out.append(" ")) || !out.append(CssKeyword_GetName(keyword)))
            return false;
    }
    return out.size() > start || out.append(CssKeyword_GetName(CssKeyword::None));
}

}  // namespace

bool TCssDeclEntry_Format(const TCssDeclEntry& entry, TByteBuffer& out) {
    switch (entry.kind) {
    case CssValueKind::Initial:
    case CssValueKind::Opaque: return true;
    case CssValueKind::Keyword: return out.append(CssKeyword_GetName(entry.keyword));
    case CssValueKind::Length: return FormatLength(entry.length, out);
    case CssValueKind::Decoration: return FormatDecoration(entry.decoration, out);
    case CssValueKind::Color: return FormatColor(entry.color, out);
    case CssValueKind::Text: return out.append(TAtom_View(entry.text));
    case CssValueKind::Url:
        return out.append("url(") && out.append(TAtom_View(entry.text)) && out.append(")");
    case CssValueKind::Pair:
        return FormatLength(entry.length, out) && out.append(" ") &&
               FormatLength(entry.second, out);
    }
    return true;
}

const TCssUnitInfo* TCssUnit_FindName(std::string_view name) {
    return TStrHash_FindNoCase(kUnitsByName, name);
}
