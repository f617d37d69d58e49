// Reads an element's computed declarations as device pixels.
#pragma once

#include <optional>

#include "style/declarations.h"
#include "style/geometry.h"
#include "style/style_blocks.h"

struct TBox;
struct TLayout;

/// No margin, border, padding or spacing is wider.
constexpr int kMaxEdge = 32767;

/// A length other than a percentage, in pixels before zooming. A bare number counts as "em"; an
/// "ex" is the height of the font's "x", or half an em when no font is known.
float CssLength_ToPixels(CssLength length, const CssFont& font);
float CssLength_PercentOf(CssLength percentage, float whole);

/// How much larger than their nominal size the window shows fonts: its zoom times its text size.
float TStyle_GetTextScale(const TLayout& layout);
bool TStyle_FitsToWidth(const TLayout& layout);

/// A `base` is what percentages refer to. Where it is kAutoSize, a percentage makes a size
/// automatic and anything else 0.
class ElementStyle {
public:
    ElementStyle(const TLayout& layout, TCssDeclRef computed);

    TCssDeclRef declarations() const { return computed_; }
    CssKeyword keyword(CssProp property, CssKeyword otherwise = CssKeyword::Undefined) const {
        return computed_.keyword(property, otherwise);
    }

    int pixels(CssLength length, int base = kAutoSize) const;
    /// Nothing for a keyword, an absent value or a percentage of an unknown base.
    std::optional<int> length(CssProp property, int base) const;
    /// Like a length, but at most as large as an edge may be; 0 when there is none.
    int edge(CssProp property, int base = kAutoSize) const;
    /// The property's percentage, if it is one.
    std::optional<int> percentage(CssProp property) const;

    TEdges margin(int base) const { return edges(CssProp::MarginTop, base); }
    TEdges padding(int base) const { return edges(CssProp::PaddingTop, base); }
    /// A side without a style has no width.
    TEdges border() const;
    /// The style and colour of all four sides, drawn or not.
    TBorderLook borderLook() const;

    /// Nothing for "normal".
    std::optional<int> lineHeight() const;

private:
    TEdges edges(CssProp top, int base) const;
    int borderWidth(BoxSide side) const;

    TCssDeclRef computed_;
    float zoom_;
    float textScale_;
    CssFont font_;
};

/// Turns `skin` from what `owner` has into what its style asks for, starting to load a new
/// background image. The caller frees the old one once nothing refers to it. False when out of
/// memory.
[[nodiscard]] bool TStyle_ComputeSkin(TLayout& layout, const ElementStyle& style, TBox* owner,
                                      TBoxSkin& skin);

/// The same for a skin that a box holds by itself, freeing the old image.
[[nodiscard]] bool TStyle_UpdateSkin(TLayout& layout, const ElementStyle& style, TBox* owner,
                                     TBoxSkin& skin);

/// Stores a group whose skin TStyle_ComputeSkin has made, and frees the image that it replaces.
template <typename Group>
[[nodiscard]] bool TStyle_StorePaint(TLayout& layout, TStyleRef<Group>& ref, const Group& values);
