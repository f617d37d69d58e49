#include "dom/forms/form_vocabulary.h"

#include "base/strings/str.h"

namespace {

constexpr struct {
    std::string_view name;
    FormControlKind kind;
} kInputTypes[] = {
    {"password", FormControlKind::Password}, {"checkbox", FormControlKind::Checkbox},
    {"radio", FormControlKind::Radio},       {"submit", FormControlKind::Submit},
    {"reset", FormControlKind::Reset},       {"file", FormControlKind::File},
    {"hidden", FormControlKind::Hidden},     {"image", FormControlKind::Image},
    {"button", FormControlKind::Button},
};

constexpr std::string_view kFormatCodes = "AaNnXxMm";

bool CodeAccepts(char code, uint8_t c) {
    const bool symbol = TChar_IsPunct(c) || TChar_IsSpaceChar(c);
    switch (code) {
    case 'A': return symbol || TChar_IsUpper(c);
    case 'a': return symbol || TChar_IsLower(c);
    case 'N': return TChar_IsDigit(c);
    case 'n': return symbol || TChar_IsDigit(c);
    case 'X': return symbol || TChar_IsDigit(c) || TChar_IsUpper(c);
    case 'x': return symbol || TChar_IsDigit(c) || TChar_IsLower(c);
    default: return symbol || TChar_IsAlnum(c);
    }
}

/// One element of a mask: a literal or a code, and how many characters it takes.
struct MaskElement {
    char symbol = 0;
    bool literal = false;
    size_t least = 1;
    size_t most = 1;

    bool accepts(char c) const { return literal ? c == symbol : CodeAccepts(symbol, c); }
};

// Only the last element can have a count.
std::optional<MaskElement> TakeElement(std::string_view& mask) {
    MaskElement element;
    const char first = mask.front();
    if (first == '\\' && mask.size() > 1) {
        element.literal = true;
        mask.remove_prefix(1);
    } else if (mask.size() == 2 && (first == '*' || TChar_IsDigit(first))) {
        element.least = first == '*' ? 0 : 1;
        element.most = first == '*' ? std::string_view::npos : TChar_DigitValue(first);
        mask.remove_prefix(1);
    }
    element.symbol = mask.front();
    mask.remove_prefix(1);
    if (!element.literal && kFormatCodes.find(element.symbol) == std::string_view::npos)
        return std::nullopt;
    return element;
}

}  // namespace

FormControlKind TInputType_FromName(std::string_view type) {
    for (const auto& [name, kind] : kInputTypes) {
        if (TStr_EqualsNoCase(TStr_TrimSpace(type), name))
            return kind;
    }
    return FormControlKind::Text;
}

std::optional<bool> TAttr_ParseYesNo(std::string_view text) {
    text = TStr_TrimSpace(text);
    if (TStr_EqualsNoCase(text, "yes"))
        return true;
    return TStr_EqualsNoCase(text, "no") ? std::optional{false} : std::nullopt;
}

bool TAttr_ParseYesNoOrNumber(std::string_view text) {
    text = TStr_TrimSpace(text);
    if (!text.empty() && TChar_IsDigit(text.front()))
        return TStr_ParseIntSaturated(text) != 0;
    return TAttr_ParseYesNo(text).value_or(true);
}

bool TChar_IsListSeparator(uint8_t c) {
    return TChar_IsCtlOrSpace(c) || c == ',';
}

std::optional<size_t> TWmlFormat_CountChars(std::string_view mask) {
    size_t count = 0;
    while (!mask.empty()) {
        const auto element = TakeElement(mask);
        if (!element)
            return std::nullopt;
        count += element->least;
    }
    return count;
}

bool TWmlInput_CheckFormat(std::string_view value, std::string_view mask) {
    const auto least = TWmlFormat_CountChars(mask);
    if (!least || mask.empty() || TStr_EqualsNoCase(mask, "*m"))
        return true;
    if (value.size() < *least)
        return false;
    while (!mask.empty()) {
        const MaskElement element = *TakeElement(mask);
        for (size_t taken = 0; taken < element.most && !value.empty(); ++taken) {
            if (!element.accepts(value.front()))
                return false;
            value.remove_prefix(1);
        }
    }
    return value.empty();
}
