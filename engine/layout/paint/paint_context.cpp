/*
 * Tells whether a box can show in the area being painted, and draws the borders and backgrounds
 * that boxes share. The tests first widen a box by the ink margin, so they may let through a box
 * that shows nothing. Drawing runs from drawSkin through drawBorder and drawBackground to the
 * canvas.
 */
#include "layout/paint/paint_context.h"

#include <algorithm>

#include "layout/images/image_drawing.h"

namespace {

/// How far glyphs, and the borders of inline elements, may be expected to stick out of their line.
constexpr int kInkMargin = 64;

// Hidden, None and Undefined come out as None, like any other keyword without a case here.
BorderStyle HostStyleOf(CssKeyword style) {
    switch (style) {
    case CssKeyword::Solid: return BorderStyle::Solid;
    case CssKeyword::Dotted: return BorderStyle::Dotted;
    case CssKeyword::Dashed: return BorderStyle::Dashed;
    case CssKeyword::Double: return BorderStyle::Double;
    case CssKeyword::Groove: return BorderStyle::Groove;
    case CssKeyword::Ridge: return BorderStyle::Ridge;
    case CssKeyword::Inset: return BorderStyle::Inset;
    case CssKeyword::Outset: return BorderStyle::Outset;
    default: return BorderStyle::None;
    }
}

TRect WithInk(const TRect& rect) {
    return TRect_Around(rect, {kInkMargin, kInkMargin, kInkMargin, kInkMargin});
}

}  // namespace

bool TPaintContext::mayShow(const TRect& rect) const {
    return TRect_Intersect(WithInk(rect), area);
}

bool TPaintContext::showsNothingFrom(int64_t top) const {
    // For an area at 100 with height 200, a top of 364 answers true and 363 false. The 64-bit sum
    // keeps the area's end from overflowing an int.
    return top - kInkMargin >= int64_t{area.y} + area.height;
}

bool TPaintContext::mayShow(const TRect& rect, const TRect& clip) const {
    const TRect ink = WithInk(rect);
    // Each test stands alone, so ink that touches both passes even where area and clip do not
    // meet.
    return TRect_Intersect(ink, area) && TRect_Intersect(ink, clip);
}

void TPaintContext::fill(const TRect& rect, TColor color) const {
    if (color != kNoColor && rect.width > 0 && rect.height > 0)
        TCanvas_FillRect(canvas, rect, color);
}

void TPaintContext::drawBorder(const TRect& outer, const TEdges& widths,
                               const TBorderLook& look) const {
    if (widths == TEdges{})
        return;
    TBorderStyles styles;
    std::transform(look.styles.begin(), look.styles.end(), styles.begin(), HostStyleOf);
    TCanvas_DrawBorder(canvas, outer, TRect_Inside(outer, widths), look.colors, styles);
}

void TPaintContext::drawBackground(const TRect& rect, const TBoxSkin& skin) const {
    fill(rect, skin.backgroundColor);
    TImage_DrawBackground(*layout.images, canvas, rect, skin.background);
}

void TPaintContext::drawSkin(const TRect& borderBox, const TEdges& border,
                             const TBoxSkin& skin) const {
    if (!skin.isVisible())
        return;
    drawBorder(borderBox, border, skin.border);
    // The background starts inside the border, so neither colour nor image is laid under it.
    drawBackground(TRect_Inside(borderBox, border), skin);
}
