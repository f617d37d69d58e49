// What painting draws on and text is measured with.
//
// A canvas lends the host's graphics table and page window to layout, with the frame's paint clip
// and scroll position, so that layout and its images never reach up to the frame that owns them.
// Rectangles are in view coordinates. Drawing that misses the paint clip is dropped.
#pragma once

#include <string_view>

#include "layout/canvas/graphics_funcs.h"

struct TCanvas {
    const THostGraphicsFuncs* gfx = nullptr;
    THostPage* page = nullptr;
    /// Null on a canvas that only measures.
    THostDrawContext* context = nullptr;
    /// The frame's paint clip, which the canvas narrows and widens as it draws.
    TRect* clip = nullptr;
    /// The view's scroll position: the point of the document at the top left of the page window.
    TPoint origin;

    bool canDraw() const { return context != nullptr; }
};

/// How a layout reaches the canvas of its frame. The engine fills one for all its layouts.
struct TCanvasSource {
    /// A canvas to draw on, with the paint clip at the whole visible area. It cannot draw while
    /// the frame holds its paint.
    TCanvas (*open)(TFrame&) = nullptr;
    /// Gives back what `open` lent, and resets the paint clip.
    void (*close)(TFrame&, TCanvas&) = nullptr;
    /// A canvas that only measures.
    TCanvas (*measure)(TFrame&) = nullptr;
    /// Paints the whole visible area at once, as the host's paint does: the page, and over it
    /// what the frame draws there (the focus frame). Nothing while the frame holds its paint.
    void (*repaint)(TFrame&) = nullptr;
    /// Marks an area of the view to be painted again. Outside the paint clip it does nothing.
    void (*invalidate)(TFrame&, const TRect&) = nullptr;
    /// Paints what is marked; within the frame's tick that waits until the tick ends.
    void (*update)(TFrame&) = nullptr;
};

// Measuring.

const THostFontTable& TCanvas_GetFontTable(const TCanvas&);
int TCanvas_GetTextWidth(const TCanvas&, THostFont*, std::string_view text, Charset);
TListMarkerSize TCanvas_GetListMarkerSize(const TCanvas&, ListMarkerKind);

// Drawing. Each needs a canvas that can draw.

/// The area that the context may draw in, which becomes the paint clip.
TRect TCanvas_GetViewRect(const TCanvas&);
/// Makes the rectangle the paint clip.
void TCanvas_SetClipRect(const TCanvas&, const TRect&);
/// Whether drawing in `rect` may show through the paint clip.
bool TCanvas_MeetsClip(const TCanvas&, const TRect& rect);

void TCanvas_DrawText(const TCanvas&, THostFont*, std::string_view text, Charset, const TRect& box,
                      TColor);
void TCanvas_FillRect(const TCanvas&, const TRect&, TColor);
void TCanvas_DrawImage(const TCanvas&, TBitmap&, const TRect& destination, int sourceX,
                       int sourceY);
void TCanvas_TileImage(const TCanvas&, TBitmap&, const TRect& area, int offsetX, int offsetY,
                       bool repeatX, bool repeatY);
void TCanvas_DrawBorder(const TCanvas&, const TRect& outer, const TRect& inner,
                        const TBorderColors&, const TBorderStyles&);
/// The pen lies outside `rect`.
void TCanvas_DrawFocusFrame(const TCanvas&, const TRect& rect, int penWidth);
void TCanvas_DrawListMarker(const TCanvas&, ListMarkerKind, const TRect&, TColor);
