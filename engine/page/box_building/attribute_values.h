// Reading the numbers and keywords of attributes.
#pragma once

#include <optional>
#include <string_view>

#include "base/strings/number.h"
#include "base/strings/str.h"
#include "markup/doc_tree.h"

/// The number that a value starts with, 32767 at most; nothing when it starts with no digit.
inline std::optional<int> TAttr_ReadNumber(std::string_view value) {
    std::string_view rest;
    const int number = TNum_ParseDecimalClamp15(value, &rest);
    return rest.size() < value.size() ? std::optional{number} : std::nullopt;
}

inline std::optional<int> TAttr_ReadNumber(const TElementNode& element, AttrId id) {
    return TAttr_ReadNumber(element.value(id));
}

template <typename Value>
struct TAttrKeyword {
    std::string_view name;
    Value value;
};

/// What the attribute's value stands for, ignoring case.
template <typename Value, size_t Count>
Value TAttr_ReadKeyword(const TElementNode& element, AttrId id,
                        const TAttrKeyword<Value> (&keywords)[Count], Value otherwise) {
    const std::string_view text = TStr_TrimSpace(element.value(id));
    for (const TAttrKeyword<Value>& keyword : keywords) {
        if (TStr_EqualsNoCase(text, keyword.name))
            return keyword.value;
    }
    return otherwise;
}
