// The canvas of one painting, and the shapes that every kind of box draws on it.
#pragma once

#include "layout/canvas/canvas.h"
#include "layout/paint/layer_walk.h"

struct TPaintContext {
    TLayout& layout;
    /// For the native windows of controls, frames and plug-ins, which painting moves.
    TFrame& frame;
    const TCanvas& canvas;
    /// What is to be painted.
    TRect area;

    /// Whether something that is laid out in `rect` may leave ink in the area.
    bool mayShow(const TRect& rect) const;
    /// The same within a clip of the canvas, which an empty rectangle shuts.
    bool mayShow(const TRect& rect, const TRect& clip) const;
    /// Whether nothing that is laid out at `top` or below, in the view, can leave ink in the area.
    bool showsNothingFrom(int64_t top) const;

    /// Nothing for kNoColor.
    void fill(const TRect& rect, TColor color) const;
    /// The border of these widths that lies just inside `outer`.
    void drawBorder(const TRect& outer, const TEdges& widths, const TBorderLook& look) const;
    /// The colour, and over it the image.
    void drawBackground(const TRect& rect, const TBoxSkin& skin) const;
    /// The border and, inside it, the background.
    void drawSkin(const TRect& borderBox, const TEdges& border, const TBoxSkin& skin) const;
};

void TPaint_PaintInlineArea(const TPaintContext& context, const TInlineAreaBox& area,
                            ViewOrigin origin);
