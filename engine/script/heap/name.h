#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "script/value/string.h"

inline constexpr uint32_t kJsMaxArrayIndex = UINT32_MAX - 1;

/// The name of a property: an array index, which is never spelled out, or else an atom. It holds no
/// reference.
struct TJsName {
    TAtom* atom = nullptr;  ///< Null for an index.
    uint32_t index = 0;

    static TJsName Index(uint32_t index) { return {nullptr, index}; }
    /// For an atom that is known not to spell an index; `TJsName_FromAtom` takes any.
    static TJsName Word(TAtom* atom) { return {atom, 0}; }

    bool isIndex() const { return atom == nullptr; }
    /// Empty for an index.
    std::string_view text() const { return TAtom_View(atom); }
    bool operator==(const TJsName&) const = default;
};

/// The index of which the text is the one decimal spelling.
std::optional<uint32_t> TJsName_ParseIndex(std::string_view text);

TJsName TJsName_FromAtom(TAtom* atom);
/// Valid while the string lives. Nothing when memory runs out.
std::optional<TJsName> TJsName_FromString(TJsString& string);
/// Null when memory runs out.
[[nodiscard]] JsStringRef TJsName_ToString(TJsName name);
