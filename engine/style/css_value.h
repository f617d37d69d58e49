// One declaration: a property and its value.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/color.h"
#include "base/flags.h"
#include "base/strings/atom.h"
#include "style/css_keywords.h"
#include "style/css_properties.h"

class TByteBuffer;

/// Inches, centimetres, millimetres and picas are kept as points.
enum class CssUnit : uint8_t { Px, Em, Ex, Pt, Percent, None };

struct CssLength {
    float value = 0;
    CssUnit unit = CssUnit::Px;

    bool isPercent() const { return unit == CssUnit::Percent; }
    bool operator==(const CssLength&) const = default;
};

constexpr CssLength kThinBorder{1, CssUnit::Px};
constexpr CssLength kMediumBorder{3, CssUnit::Px};
constexpr CssLength kThickBorder{5, CssUnit::Px};

enum class CssValueKind : uint8_t {
    /// The property's initial value, which a shorthand gives the longhands that it leaves out.
    /// Computed lists hold no such entry.
    Initial,
    Keyword,  ///< "inherit" included
    Length,   ///< also a percentage or a bare number
    Decoration,
    Opaque,  ///< valid, but of no use to the engine
    Color = 6,
    Text,
    Url,
    Pair,
};

/// The lines of text-decoration, and the states of a link that travel with them.
enum class TextDecoration : uint8_t {
    Underline = 1 << 0,
    Overline = 1 << 1,
    LineThrough = 1 << 2,
    Blink = 1 << 3,
    FocusedLink = 1 << 4,  ///< drawn highlighted
    BlinkOver = 1 << 5,    ///< has stopped blinking
    Active = 1 << 6,       ///< has the focus; images get a frame
};
DECLARE_FLAGS(TextDecoration);

struct TextDecorationLine {
    CssKeyword keyword;
    TextDecoration bit;
};

inline constexpr TextDecorationLine kTextDecorationLines[] = {
    {CssKeyword::Underline, TextDecoration::Underline},
    {CssKeyword::Overline, TextDecoration::Overline},
    {CssKeyword::LineThrough, TextDecoration::LineThrough},
    {CssKeyword::Blink, TextDecoration::Blink},
};

/// Only the fields of its kind are set, so that equal values are equal entries.
struct TCssDeclEntry {
    CssProp property{};
    CssValueKind kind = CssValueKind::Initial;
    bool important = false;  ///< only in a style sheet; the cascade clears it
    CssKeyword keyword = CssKeyword::Undefined;
    Flags<TextDecoration> decoration{};
    TColor color = 0;
    CssLength length{};
    CssLength second{};     ///< of a pair
    TAtom* text = nullptr;  ///< a text or an absolute URL, kept alive by the document's parser

    bool is(CssKeyword word) const { return keyword == word; }
    bool operator==(const TCssDeclEntry&) const = default;

    static TCssDeclEntry OfKeyword(CssProp property, CssKeyword keyword) {
        return {.property = property, .kind = CssValueKind::Keyword, .keyword = keyword};
    }
    static TCssDeclEntry OfLength(CssProp property, CssLength length) {
        return {.property = property, .kind = CssValueKind::Length, .length = length};
    }
    static TCssDeclEntry OfPair(CssProp property, CssLength first, CssLength second) {
        return {
            .property = property, .kind = CssValueKind::Pair, .length = first, .second = second};
    }
    static TCssDeclEntry OfText(CssProp property, CssValueKind kind, TAtom* text) {
        return {.property = property, .kind = kind, .text = text};
    }
    static TCssDeclEntry OfColor(CssProp property, TColor color) {
        return {.property = property, .kind = CssValueKind::Color, .color = color};
    }
};

/// Appends the value as CSS text: "1.5em", "#FF0000", "url(...)". Appends nothing for a value that
/// is not kept. False when out of memory.
[[nodiscard]] bool TCssDeclEntry_Format(const TCssDeclEntry& entry, TByteBuffer& out);

/// A unit of length: how many `unit`s one of it is.
struct TCssUnitInfo {
    std::string_view name;
    CssUnit unit;
    float scale;
};

/// The unit of length with this name, in any case; null when there is none.
const TCssUnitInfo* TCssUnit_FindName(std::string_view name);
