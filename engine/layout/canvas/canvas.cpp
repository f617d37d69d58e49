#include "layout/canvas/canvas.h"

namespace {

bool MeetsClip(const TCanvas& canvas, const TRect& rect, TRect* clipped = nullptr) {
    return TRect_Intersect(rect, *canvas.clip, clipped);
}

}  // namespace

const THostFontTable& TCanvas_GetFontTable(const TCanvas& canvas) {
    return *canvas.gfx->fontTable;
}

int TCanvas_GetTextWidth(const TCanvas& canvas, THostFont* font, std::string_view text,
                         Charset charset) {
    return canvas.gfx->GetTextWidth(canvas.page, font, text, charset);
}

TListMarkerSize TCanvas_GetListMarkerSize(const TCanvas& canvas, ListMarkerKind kind) {
    return canvas.gfx->GetListMarkerSize(canvas.page, kind);
}

TRect TCanvas_GetViewRect(const TCanvas& canvas) {
    return *canvas.clip = canvas.gfx->GetViewRect(canvas.page, canvas.context);
}

void TCanvas_SetClipRect(const TCanvas& canvas, const TRect& rect) {
    *canvas.clip = rect;
    canvas.gfx->SetClipRect(canvas.page, canvas.context, rect);
}

bool TCanvas_MeetsClip(const TCanvas& canvas, const TRect& rect) {
    return MeetsClip(canvas, rect);
}

void TCanvas_DrawText(const TCanvas& canvas, THostFont* font, std::string_view text,
                      Charset charset, const TRect& box, TColor color) {
    if (MeetsClip(canvas, box))
        canvas.gfx->DrawText(canvas.page, canvas.context, font, text, charset, box, color);
}

void TCanvas_FillRect(const TCanvas& canvas, const TRect& rect, TColor color) {
    if (TRect clipped; MeetsClip(canvas, rect, &clipped))
        canvas.gfx->FillRect(canvas.page, canvas.context, clipped, color);
}

void TCanvas_DrawImage(const TCanvas& canvas, TBitmap& bitmap, const TRect& destination,
                       int sourceX, int sourceY) {
    if (TRect clipped; MeetsClip(canvas, destination, &clipped)) {
        canvas.gfx->DrawImage(canvas.page, canvas.context, bitmap, clipped,
                              sourceX + (clipped.x - destination.x),
                              sourceY + (clipped.y - destination.y));
    }
}

void TCanvas_TileImage(const TCanvas& canvas, TBitmap& bitmap, const TRect& area, int offsetX,
                       int offsetY, bool repeatX, bool repeatY) {
    if (MeetsClip(canvas, area))
        canvas.gfx->TileImage(canvas.page, canvas.context, bitmap, area, offsetX, offsetY, repeatX,
                              repeatY);
}

void TCanvas_DrawBorder(const TCanvas& canvas, const TRect& outer, const TRect& inner,
                        const TBorderColors& colors, const TBorderStyles& styles) {
    if (MeetsClip(canvas, outer))
        canvas.gfx->DrawBorder(canvas.page, canvas.context, outer, inner, colors, styles);
}

void TCanvas_DrawFocusFrame(const TCanvas& canvas, const TRect& rect, int penWidth) {
    TRect grown = rect;
    TRect_Inset(grown, -penWidth, -penWidth);
    if (MeetsClip(canvas, grown))
        canvas.gfx->DrawFocusFrame(canvas.page, canvas.context, rect, penWidth);
}

void TCanvas_DrawListMarker(const TCanvas& canvas, ListMarkerKind kind, const TRect& rect,
                            TColor color) {
    if (MeetsClip(canvas, rect))
        canvas.gfx->DrawListMarker(canvas.page, canvas.context, kind, rect, color);
}
