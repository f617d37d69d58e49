// The CSS properties, and the one table that says how each is parsed and inherited.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "base/flags.h"
#include "style/css_keywords.h"

/// The longhands, which declaration lists hold, and then the shorthands, which only name several
/// of them. The four sides of a property are neighbours: top, right, bottom, left.
enum class CssProp : uint8_t {
    BackgroundAttachment,
    BackgroundColor,
    BackgroundImage,
    BackgroundPosition,
    BackgroundRepeat,
    BorderCollapse,
    BorderSpacing,
    BorderTopColor,
    BorderRightColor,
    BorderBottomColor,
    BorderLeftColor,
    BorderTopStyle,
    BorderRightStyle,
    BorderBottomStyle,
    BorderLeftStyle,
    BorderTopWidth,
    BorderRightWidth,
    BorderBottomWidth,
    BorderLeftWidth,
    Bottom,
    CaptionSide,
    Clear,
    Clip,
    Color,
    Content,
    CounterIncrement,
    CounterReset,
    Cursor,
    Direction,
    Display,
    EmptyCells,
    Float,
    FontFamily,
    FontSize,
    FontSizeAdjust,
    FontStretch,
    FontStyle,
    FontVariant,
    FontWeight,
    /// Where CENTER and ALIGN put the blocks and tables inside an element. Sheets cannot name it.
    BlockAlign,
    Height,
    Left,
    LetterSpacing,
    LineHeight,
    ListStyleImage,
    ListStylePosition,
    ListStyleType,
    MarginTop,
    MarginRight,
    MarginBottom,
    MarginLeft,
    MarkerOffset,
    MaxHeight,
    MaxWidth,
    MinHeight,
    MinWidth,
    OutlineColor,
    OutlineStyle,
    OutlineWidth,
    Overflow,
    PaddingTop,
    PaddingRight,
    PaddingBottom,
    PaddingLeft,
    Position,
    Quotes,
    Right,
    TableLayout,
    TextAlign,
    TextDecoration,
    TextIndent,
    TextShadow,
    TextTransform,
    Top,
    UnicodeBidi,
    VerticalAlign,
    Visibility,
    WhiteSpace,
    Width,
    WordSpacing,
    WapInputFormat,
    ZIndex,
    WapInputRequired,
    WapMarqueeDir,
    WapMarqueeLoop,
    WapMarqueeSpeed,
    WapMarqueeStyle,

    Background,
    Border,
    BorderTop,
    BorderRight,
    BorderBottom,
    BorderLeft,
    BorderColor,
    BorderStyle,
    BorderWidth,
    Font,
    ListStyle,
    Margin,
    Padding,
    Outline,
};

constexpr int kCssLonghandCount = static_cast<int>(CssProp::Background);

enum class BoxSide : uint8_t { Top, Right, Bottom, Left };
inline constexpr BoxSide kBoxSides[] = {BoxSide::Top, BoxSide::Right, BoxSide::Bottom,
                                        BoxSide::Left};

/// The longhand for `side` of the property whose top side is `top`.
constexpr CssProp CssProp_OnSide(CssProp top, BoxSide side) {
    return static_cast<CssProp>(static_cast<int>(top) + static_cast<int>(side));
}

enum class CssTrait : uint8_t {
    Inherited = 1 << 0,
    /// A new value changes how boxes look, but neither their sizes nor their places.
    PaintOnly = 1 << 1,
};

/// What a simple value can be, apart from the property's keywords.
enum class CssAccept : uint8_t {
    Length = 1 << 0,
    Percent = 1 << 1,
    Number = 1 << 2,
    Negative = 1 << 3,  ///< lengths, percentages and numbers may be below zero
    Color = 1 << 4,
    Url = 1 << 5,
    String = 1 << 6,
};
DECLARE_FLAGS(CssAccept);

/// The shape of a property's value.
enum class CssGrammar : uint8_t {
    Simple,      ///< one keyword, or one value of an accepted type
    LineWidth,   ///< simple, with "thin", "medium" and "thick" kept as lengths
    Position,    ///< two coordinates
    Spacing,     ///< one or two lengths
    Families,    ///< a list of font names
    Decoration,  ///< any of the text decorations
    Opaque,      ///< anything; only its presence is kept
    FourSides,   ///< one to four values for the four longhands
    AnyOrder,    ///< some of the longhands, in any order
    Border,      ///< any order, for all four sides at once
    Font,
};

class CssKeywordSet {
public:
    constexpr CssKeywordSet(std::initializer_list<CssKeyword> keywords = {}) {
        for (CssKeyword keyword : keywords)
            words_[WordOf(keyword)] |= BitOf(keyword);
    }
    constexpr bool has(CssKeyword keyword) const {
        return words_[WordOf(keyword)] & BitOf(keyword);
    }

private:
    static constexpr int kWordBits = 64;
    static constexpr int WordOf(CssKeyword keyword) {
        return static_cast<int>(keyword) / kWordBits;
    }
    static constexpr uint64_t BitOf(CssKeyword keyword) {
        return uint64_t{1} << static_cast<int>(keyword) % kWordBits;
    }

    uint64_t words_[static_cast<int>(CssKeyword::Undefined) / kWordBits + 1] = {};
};

struct TCssPropInfo {
    std::string_view name;
    CssProp id;
    Flags<CssTrait> traits;
    CssGrammar grammar;
    Flags<CssAccept> accepts{};
    CssKeywordSet keywords{};
    std::span<const CssProp> longhands{};  ///< of a shorthand
};

const TCssPropInfo& TCssProp_GetInfo(CssProp property);

/// The property with this hyphenated name, in any case; null when there is none.
const TCssPropInfo* TCssProp_FindName(std::string_view name);
