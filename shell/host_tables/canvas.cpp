// Drawing contexts, shapes, invalidation and scrolling.
#include "shell/app/page_wnd.h"
#include "shell/host_tables/draw_context.h"
#include "shell/host_tables/port_tables.h"

using platform::Point;

namespace {

constexpr int kListMarkerSide = 8;
constexpr TColor kFocusColor = 0xff0000;

// These values index the corners from CornersOf as well as the border colors and styles, so their
// order must match all three. kEdgeCount has to stay last to be the count.
enum Edge { Top, Right, Bottom, Left, kEdgeCount };

// The caller holds the new context until it passes it to Shell_GfxReleaseDrawContextDirect, so
// each get needs exactly one release. Drawing goes to the page's back buffer, with the whole
// client area as the first clip.
THostDrawContext* Shell_GfxGetDrawContextDirect(THostPage* page) {
    auto* context = new CDrawContext{CPageWnd::Of(page).backBuffer()};
    context->SetClip(platform::Rect::At({}, CPageWnd::Of(page).ClientSize()));
    return context;
}

// Takes ownership back: the context is deleted on return, after its dirty area has been read for
// the copy, and must not be used again.
void Shell_GfxReleaseDrawContextDirect(THostPage* page, THostDrawContext* context) {
    const std::unique_ptr<CDrawContext> owned{&CDrawContext::Of(context)};
    CPageWnd::Of(page).BlitBackBuffer(owned->dirty());
}

// Answers with the current clip, so the result follows earlier calls of Shell_GfxSetClipRect.
TRect Shell_GfxGetViewRect(THostPage*, THostDrawContext* context) {
    return ToEngine(CDrawContext::Of(context).clip());
}

void Shell_GfxSetClipRect(THostPage*, THostDrawContext* context, const TRect& rect) {
    CDrawContext::Of(context).SetClip(ToPlatform(rect));
}

void Shell_GfxFillRect(THostPage*, THostDrawContext* context, const TRect& rect, TColor color) {
    // Marking comes before drawing because it also tells whether any of the area lies within the
    // clip; if none does, the fill is skipped.
    if (CDrawContext::Of(context).AddDirtyRect(rect))
        CDrawContext::Of(context).Fill(ToPlatform(rect), color);
}

/// Inset and outset borders are lit from the top left.
TColor EdgeColor(int edge, TColor color, BorderStyle style) {
    if (style != BorderStyle::Inset && style != BorderStyle::Outset)
        return color;
    THsv hsv = TColor_RgbToHsv(color);
    // True for the lit edges: top and left of an outset border, bottom and right of an inset one.
    if ((edge == Top || edge == Left) == (style == BorderStyle::Outset)) {
        // Goes halfway to full brightness, so that even black gets a lit edge: a value of 0
        // becomes 127, and 100 becomes 177.
        hsv.value = (hsv.value + UINT8_MAX) / 2;
        hsv.saturation /= 4;
    } else {
        hsv.value /= 2;
    }
    return TColor_HsvToRgb(hsv);
}

/// Fills the quadrilateral between an edge's outer and inner corners.
void Shell_DrawBorderEdge(CDrawContext& context, int edge, std::span<const Point> corners,
                          TColor color, BorderStyle style) {
    context.FillPolygon(corners, EdgeColor(edge, color, style));
}

/// Clockwise from the top left, so that each edge runs from its own corner to the next.
std::array<Point, kEdgeCount> CornersOf(const TRect& rect) {
    return {{{rect.x, rect.y},
             {rect.right(), rect.y},
             {rect.right(), rect.bottom()},
             {rect.x, rect.bottom()}}};
}

void Shell_GfxDrawBorder(THostPage*, THostDrawContext* context, const TRect& outer,
                         const TRect& inner, const TBorderColors& colors,
                         const TBorderStyles& styles) {
    // Equal rectangles mean a border without width. They are tested first, so that such a border
    // marks nothing as dirty.
    if (outer == inner || !CDrawContext::Of(context).AddDirtyRect(outer))
        return;
    const auto outside = CornersOf(outer);
    const auto inside = CornersOf(inner);
    for (int edge = Top; edge < kEdgeCount; ++edge) {
        // Wraps from Left, which is 3, to Top, which is 0, and so closes the ring at the top left
        // corner.
        const int next = (edge + 1) % kEdgeCount;
        // Neighbouring edges share the slanted line from an outer corner to its inner one, so
        // borders of different colors meet there without overlapping.
        const Point corners[] = {outside[edge], outside[next], inside[next], inside[edge]};
        // An edge without a color is left out, while the others keep their slanted ends.
        if (colors[edge] != kNoColor)
            Shell_DrawBorderEdge(CDrawContext::Of(context), edge, corners, colors[edge],
                                 styles[edge]);
    }
}

void Shell_GfxDrawFocusFrame(THostPage*, THostDrawContext* context, const TRect& rect, int width) {
    TRect grown = rect;
    // A negative inset grows the rectangle, so the frame lies around the element and not over it.
    TRect_Inset(grown, -width, -width);
    if (!CDrawContext::Of(context).AddDirtyRect(grown))
        return;
    // Brings the outline back to the middle of the frame's band. For a width of 3, half is 1, so
    // two of the edges move in by 1 and the other two by 2.
    const int half = width / 2;
    TRect_InsetEdges(grown, half, width - half, width - half, half);
    const auto corners = CornersOf(grown);
    // The first corner is repeated at the end, since a polyline doesn't close itself.
    const Point outline[] = {corners[Top], corners[Right], corners[Bottom], corners[Left],
                             corners[Top]};
    CDrawContext::Of(context).Polyline(outline, kFocusColor);
}

TListMarkerSize Shell_GfxGetListMarkerSize(THostPage*, ListMarkerKind) {
    // The same size serves each kind, so the kind is ignored.
    return {kListMarkerSide, kListMarkerSide, 0};
}

void Shell_GfxDrawListMarker(THostPage*, THostDrawContext* hostContext, ListMarkerKind kind,
                             const TRect& rect, TColor color) {
    CDrawContext& context = CDrawContext::Of(hostContext);
    // Without this the marker would be drawn in the back buffer but left out of the area that the
    // release copies.
    context.AddDirtyRect(rect);
    switch (kind) {
    case ListMarkerKind::Circle: context.Ellipse(ToPlatform(rect), color); break;
    case ListMarkerKind::Disc: context.FillEllipse(ToPlatform(rect), color); break;
    case ListMarkerKind::Square: context.Fill(ToPlatform(rect), color); break;
    }
}

void Shell_GfxScrollArea(THostPage* page, THostDrawContext* context, const TRect& rect, int dx,
                         int dy) {
    // The context and the page window get the same offsets, so that the two stay in step; the
    // rectangle limits just the first.
    CDrawContext::Of(context).Scroll(ToPlatform(rect), dx, dy);
    CPageWnd::Of(page).ScrollContents(dx, dy);
}

void Shell_GfxInvalidateRectDirect(THostPage* page, const TRect& rect) {
    CPageWnd::Of(page).InvalidateDirect(rect);
}

void Shell_GfxUpdateWindow(THostPage* page) {
    CPageWnd::Of(page).OnPaintDirty();
}

}  // namespace

// The functions above are reached through these slots, so their signatures must match the slots'
// types. That is why several take a page they don't use.
void Shell_FillCanvasSlots(THostGraphicsFuncs& graphics) {
    graphics.GetDrawContext = Shell_GfxGetDrawContextDirect;
    graphics.ReleaseDrawContext = Shell_GfxReleaseDrawContextDirect;
    graphics.GetViewRect = Shell_GfxGetViewRect;
    graphics.SetClipRect = Shell_GfxSetClipRect;
    graphics.FillRect = Shell_GfxFillRect;
    graphics.DrawBorder = Shell_GfxDrawBorder;
    graphics.DrawFocusFrame = Shell_GfxDrawFocusFrame;
    graphics.GetListMarkerSize = Shell_GfxGetListMarkerSize;
    graphics.DrawListMarker = Shell_GfxDrawListMarker;
    graphics.ScrollArea = Shell_GfxScrollArea;
    graphics.InvalidateRect = Shell_GfxInvalidateRectDirect;
    graphics.UpdateWindow = Shell_GfxUpdateWindow;
}
