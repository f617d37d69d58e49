// What a list item's marker says, and how large it is.
#pragma once

#include <array>
#include <string_view>

#include "style/css_keywords.h"

enum class ListMarkerKind;
struct TDocFont;
struct TImageUse;
struct TLayout;

/// Enough for any marker; the longest is "-2147483648.".
using TMarkerTextBuffer = std::array<char, 16>;

/// Whether the host draws the marker as a shape, so that it has no text.
constexpr bool TListMarker_IsGlyph(CssKeyword type) {
    return type == CssKeyword::Disc || type == CssKeyword::Circle || type == CssKeyword::Square;
}

ListMarkerKind TListMarker_GetGlyph(CssKeyword type);

/// The value in the digits of `type`, and a period. The answer lies in `buffer`.
std::string_view TListMarker_FormatText(CssKeyword type, int value, TMarkerTextBuffer& buffer);

struct TMarkerSize {
    int width = 0;
    int height = 0;  ///< above the baseline
    int descent = 0;
    bool settled = true;  ///< false while it stands in for an image of unknown size
};

TMarkerSize TStyle_GetReplacedIntrinsicSize(TLayout& layout, CssKeyword type, int value,
                                            TDocFont* font, TImageUse* image);
