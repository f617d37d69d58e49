/*
 * Passes a frame's drawing, font, window and form-control requests to the function table its
 * window got from the host, adding the host handles the frame holds. Most drawing goes through a
 * TCanvas built for the call, which carries the scroll position and a pointer to the view's
 * paintClip. Painting runs in order: get a draw context, draw, release it, with paintClip reset at
 * both ends. Invalidations are cut to that clip, and window updates are put off while the frame is
 * in its tick.
 */
#include "core/frames/frame_gfx.h"

#include "core/frame.h"
#include "core/frames/first_screen.h"
#include "core/view.h"
#include "core/window.h"

namespace {

// The table belongs to the window, so all its frames draw through the same one.
const THostGraphicsFuncs& Gfx(const TFrame& frame) {
    return *frame.window->gfx;
}

// `clipped` may be null when only the answer matters.
bool MeetsClip(const TFrame& frame, const TRect& rect, TRect* clipped = nullptr) {
    return TRect_Intersect(rect, frame.view.paintClip, clipped);
}

// Widens the clip back to the whole visible part of the view, undoing what was narrowed while
// drawing.
void ResetClip(TFrame& frame) {
    frame.view.paintClip = TView_GetVisibleRect(frame.view);
}

// Has no draw context and bypasses TFrame_HoldPaint, so text can be measured while painting is
// held back.
TCanvas MeasuringCanvas(TFrame& frame) {
    return TFrame_GetCanvas(frame, nullptr);
}

void Repaint(TFrame& frame) {
    TView_Repaint(frame.view);
}

}  // namespace

// The clip is a pointer into the view but the origin is a copy. A canvas kept across a scroll
// would still draw at the old position, and none may outlive its frame.
TCanvas TFrame_GetCanvas(TFrame& frame, THostDrawContext* context) {
    return {.gfx = &Gfx(frame),
            .page = frame.hostPage,
            .context = context,
            .clip = &frame.view.paintClip,
            .origin = {frame.view.scrollX, frame.view.scrollY}};
}

// The canvas has a null context when the paint is held or the host gives none. It must still be
// closed with TFrame_CloseCanvas, which copes with that.
TCanvas TFrame_OpenCanvas(TFrame& frame) {
    return TFrame_GetCanvas(frame, TFrame_GfxGetDrawContext(frame));
}

void TFrame_CloseCanvas(TFrame& frame, TCanvas& canvas) {
    if (canvas.context)
        TFrame_GfxReleaseDrawContext(frame, canvas.context);
    // Cleared so that a second close releases nothing.
    canvas.context = nullptr;
}

// Lets code that holds only this table open, measure, draw and invalidate without calling the
// frame's functions by name.
const TCanvasSource kFrameCanvasSource = {.open = TFrame_OpenCanvas,
                                          .close = TFrame_CloseCanvas,
                                          .measure = MeasuringCanvas,
                                          .repaint = Repaint,
                                          .invalidate = TFrame_GfxInvalidateRect,
                                          .update = TFrame_GfxUpdateWindow};

const THostFontTable& TFrame_GetHostFontTable(const TFrame& frame) {
    return *Gfx(frame).fontTable;
}

// The host may leave this function out; an empty view then means there is no mapping. The text is
// not copied here, so its lifetime is the host's affair.
std::string_view TFrame_GfxMapSpecialChar(const TFrame& frame, uint32_t code, Charset charset) {
    const auto map = Gfx(frame).MapSpecialChar;
    return map ? map(code, charset) : std::string_view{};
}

// Optional in the host's table like MapSpecialChar, with the same empty answer when missing.
std::string_view TFrame_GfxMapSpecialText(const TFrame& frame, FormControlKind kind,
                                          Charset charset) {
    const auto map = Gfx(frame).MapSpecialText;
    return map ? map(kind, charset) : std::string_view{};
}

THostFont* TFrame_GfxCreateFont(TFrame& frame, const THostFontEntry& entry, int pixelSize,
                                std::string_view families, const TFontSpec& spec, Charset charset) {
    return Gfx(frame).CreateFont(frame.hostPage, entry, pixelSize, families, spec, charset);
}

// Unlike creation and measuring, this takes no page: the font handle alone identifies the object.
void TFrame_GfxDestroyObject(TFrame& frame, THostFont* font) {
    Gfx(frame).DestroyObject(font);
}

TFontMetrics TFrame_GfxGetFontMetrics(TFrame& frame, THostFont* font) {
    return Gfx(frame).GetFontMetrics(frame.hostPage, font);
}

// `widths` is filled by the host, whose result is returned unchanged; check it before using them.
bool TFrame_GfxGetCharWidths(TFrame& frame, THostFont* font, Charset charset, TCharWidths& widths) {
    return Gfx(frame).GetCharWidths(frame.hostPage, font, charset, widths);
}

int TFrame_GfxGetTextWidth(TFrame& frame, THostFont* font, std::string_view text, Charset charset) {
    return Gfx(frame).GetTextWidth(frame.hostPage, font, text, charset);
}

TListMarkerSize TFrame_GfxGetListMarkerSize(TFrame& frame, ListMarkerKind kind) {
    return Gfx(frame).GetListMarkerSize(frame.hostPage, kind);
}

THostDrawContext* TFrame_GfxGetDrawContext(TFrame& frame) {
    // Asked before the host, since a context obtained and then dropped would not be released.
    // Holding also marks PaintHeld, by which the end of the tick knows to repaint. Callers must
    // expect null.
    if (TFrame_HoldPaint(frame))
        return nullptr;
    // The view may have scrolled or changed size since the last paint, so the clip starts from its
    // present visible part.
    ResetClip(frame);
    return Gfx(frame).GetDrawContext(frame.hostPage);
}

void TFrame_GfxReleaseDrawContext(TFrame& frame, THostDrawContext* context) {
    Gfx(frame).ReleaseDrawContext(frame.hostPage, context);
    // TFrame_GfxInvalidateRect cuts to this clip. Left narrowed after drawing, it would swallow
    // later invalidations outside the last painted area.
    ResetClip(frame);
}

TRect TFrame_GfxGetViewRect(TFrame& frame, THostDrawContext* context) {
    return TCanvas_GetViewRect(TFrame_GetCanvas(frame, context));
}

// The canvas is a temporary, but it points at the view's own paintClip, so a clip set through it
// holds for the following calls until the context is released.
void TFrame_GfxSetClipRect(TFrame& frame, THostDrawContext* context, const TRect& rect) {
    TCanvas_SetClipRect(TFrame_GetCanvas(frame, context), rect);
}

void TFrame_GfxDrawText(TFrame& frame, THostDrawContext* context, THostFont* font,
                        std::string_view text, Charset charset, const TRect& box, TColor color) {
    TCanvas_DrawText(TFrame_GetCanvas(frame, context), font, text, charset, box, color);
}

void TFrame_GfxFillRect(TFrame& frame, THostDrawContext* context, const TRect& rect, TColor color) {
    TCanvas_FillRect(TFrame_GetCanvas(frame, context), rect, color);
}

void TFrame_GfxDrawImage(TFrame& frame, THostDrawContext* context, TBitmap& bitmap,
                         const TRect& destination, int sourceX, int sourceY) {
    TCanvas_DrawImage(TFrame_GetCanvas(frame, context), bitmap, destination, sourceX, sourceY);
}

void TFrame_GfxTileImage(TFrame& frame, THostDrawContext* context, TBitmap& bitmap,
                         const TRect& area, int offsetX, int offsetY, bool repeatX, bool repeatY) {
    TCanvas_TileImage(TFrame_GetCanvas(frame, context), bitmap, area, offsetX, offsetY, repeatX,
                      repeatY);
}

void TFrame_GfxDrawBorder(TFrame& frame, THostDrawContext* context, const TRect& outer,
                          const TRect& inner, const TBorderColors& colors,
                          const TBorderStyles& styles) {
    TCanvas_DrawBorder(TFrame_GetCanvas(frame, context), outer, inner, colors, styles);
}

void TFrame_GfxDrawFocusFrame(TFrame& frame, THostDrawContext* context, const TRect& rect,
                              int penWidth) {
    TCanvas_DrawFocusFrame(TFrame_GetCanvas(frame, context), rect, penWidth);
}

void TFrame_GfxDrawListMarker(TFrame& frame, THostDrawContext* context, ListMarkerKind kind,
                              const TRect& rect, TColor color) {
    TCanvas_DrawListMarker(TFrame_GetCanvas(frame, context), kind, rect, color);
}

// Goes straight to the host without a canvas, so neither the scroll origin nor paintClip is
// applied to `rect` here.
void TFrame_GfxScrollArea(TFrame& frame, THostDrawContext* context, const TRect& rect, int dx,
                          int dy) {
    Gfx(frame).ScrollArea(frame.hostPage, context, rect, dx, dy);
}

void TFrame_GfxInvalidateRect(TFrame& frame, const TRect& rect) {
    // A rectangle outside the clip is dropped and leaves no repaint pending. With a clip spanning
    // 0 to 100 across, one from 80 to 120 is passed on as 80 to 100.
    if (TRect clipped; MeetsClip(frame, rect, &clipped)) {
        Gfx(frame).InvalidateRect(frame.hostPage, clipped);
        frame.flags.set(FrameFlag::RepaintPending);
    }
}

void TFrame_GfxUpdateWindow(TFrame& frame) {
    // Several changes within a tick thus share one update. RepaintPending stays set, which records
    // that the update is still owed.
    if (frame.flags.has(FrameFlag::InTick))
        return;
    Gfx(frame).UpdateWindow(frame.hostPage);
    frame.flags.clear(FrameFlag::RepaintPending);
}

// Within a tick this only marks the visible area; outside it, the host is also told to update at
// once.
void TFrame_GfxRepaint(TFrame& frame) {
    TFrame_GfxInvalidateRect(frame, TView_GetVisibleRect(frame.view));
    TFrame_GfxUpdateWindow(frame);
}

void TFrame_GfxSetWindowTitle(TFrame& frame, std::string_view title, Charset charset) {
    Gfx(frame).SetWindowTitle(frame.hostPage, title, charset);
}

void TFrame_GfxShowScrollBars(TFrame& frame, ScrollBars bars, bool show) {
    Gfx(frame).ShowScrollBars(frame.hostPage, bars, show);
}

void TFrame_GfxSetScrollInfo(TFrame& frame, ScrollBars bars, int position, int page, int range) {
    Gfx(frame).SetScrollInfo(frame.hostPage, bars, position, page, range);
}

// Asked of the host on each call; no size is cached here.
TSize TFrame_GfxGetClientSize(TFrame& frame) {
    return Gfx(frame).GetClientSize(frame.hostPage);
}

void TFrame_GfxSetCursor(TFrame& frame, CursorShape shape, std::string_view linkUrl) {
    Gfx(frame).SetCursor(frame.hostPage, shape, linkUrl);
}

// `cells` refers to the caller's array, which the host can read and write, so it must stay in
// place during the call. The result is the host's own.
bool TFrame_GfxLayoutFrameBorders(TFrame& frame, const TFramesetGeometry& geometry,
                                  std::span<THostPage*> cells) {
    return Gfx(frame).LayoutFrameBorders(frame.window->hostWindow, frame.hostContainer,
                                         frame.hostPage, geometry, cells);
}

bool TFrame_GfxCreateFrameBorders(TFrame& frame, const TFramesetGeometry& geometry,
                                  std::span<THostPage*> cells) {
    return Gfx(frame).CreateFrameBorders(frame.window->hostWindow, frame.hostContainer,
                                         frame.hostPage, geometry, cells);
}

// Takes the grid itself, where the two border calls above take a computed geometry.
bool TFrame_GfxCreateFrameset(TFrame& frame, const TFrameGrid& grid, std::span<THostPage*> cells) {
    return Gfx(frame).CreateFrameset(frame.window->hostWindow, frame.hostContainer, frame.hostPage,
                                     grid, cells);
}

// frame.hostPage is not cleared here, so it must not be used for host calls afterwards until it is
// replaced.
void TFrame_GfxDestroyFrameWindow(TFrame& frame) {
    Gfx(frame).DestroyFrameWindow(frame.hostPage);
}

// Uses the parent's table and page, because the child frame need not exist yet. The host's handles
// come back in `made`.
bool TFrame_GfxCreateFrameWindow(TFrame& parent, const TRect& rect, THostFrameWindow& made) {
    return Gfx(parent).CreateFrameWindow(parent.window->hostWindow, parent.hostPage, rect, made);
}

void TFrame_GfxReplaceFrameWindow(TFrame& frame) {
    Gfx(frame).ReplaceFrameWindow(frame.hostContainer, frame.hostPage);
}

void TFrame_GfxShowFrameWindow(TFrame& frame, bool show) {
    Gfx(frame).ShowFrameWindow(frame.hostContainer, frame.hostPage, show);
}

void TFrame_GfxMoveFrameWindow(TFrame& frame, int x, int y) {
    Gfx(frame).MoveFrameWindow(frame.hostContainer, frame.hostPage, x, y);
}

void TFrame_GfxResizeFrameWindow(TFrame& frame, int width, int height) {
    // Resizing is optional for a host; without the function the request is silently dropped.
    if (const auto resize = Gfx(frame).ResizeFrameWindow)
        resize(frame.hostContainer, frame.hostPage, width, height);
}

// The request is taken by value, so filling in the page and window leaves the caller's copy alone.
// Whatever the caller put in those two fields is overwritten.
THostControl* TFrame_GfxCreateFormControl(TFrame& frame, THostControlCreateRequest request,
                                          TSize& size) {
    request.page = frame.hostPage;
    request.window = frame.window->hostWindow;
    return Gfx(frame).CreateFormControl(request, size);
}

bool TFrame_GfxSetFormControlValue(TFrame& frame, THostControl* control,
                                   const THostControlRequest& request) {
    return Gfx(frame).SetFormControlValue(control, request);
}

// `request` can be written by the host, unlike in the setter, and carries the value back.
bool TFrame_GfxGetFormControlValue(TFrame& frame, THostControl* control,
                                   THostControlRequest& request) {
    return Gfx(frame).GetFormControlValue(control, request);
}

bool TFrame_GfxAddSelectOption(TFrame& frame, THostControl* select,
                               const THostControlCreateRequest& option) {
    return Gfx(frame).AddSelectOption(select, option);
}

bool TFrame_GfxRemoveSelectOption(TFrame& frame, THostControl* select, int index) {
    return Gfx(frame).RemoveSelectOption(select, index);
}

void TFrame_GfxShowFormControl(TFrame& frame, THostControl* control, FormControlKind kind,
                               bool show) {
    Gfx(frame).ShowFormControl(frame.hostPage, control, kind, show);
}

// `x` and `y` reach the host as given; no scroll position is subtracted here, as a canvas would
// allow for when drawing.
void TFrame_GfxMoveFormControl(TFrame& frame, THostControl* control, FormControlKind kind, int x,
                               int y) {
    Gfx(frame).MoveFormControl(frame.hostPage, control, kind, x, y);
}

void TFrame_GfxDestroyFormControl(TFrame& frame, THostControl* control, FormControlKind kind) {
    Gfx(frame).DestroyFormControl(frame.hostPage, control, kind);
}

void TFrame_GfxSetFocus(TFrame& frame, THostControl* control) {
    Gfx(frame).SetFocus(frame.hostPage, control);
}

void TFrame_GfxFocusChanged(TFrame& frame, const THostFocus& now, const THostFocus& before) {
    // A host that does not track the focus may omit this. The frame serves only to find the table;
    // both positions come from the caller.
    if (const auto notify = Gfx(frame).FocusChanged)
        notify(now, before);
}

bool TFrame_GfxSetSoftkey(TFrame& frame, std::string_view label, Charset charset,
                          TElementBox* action) {
    return Gfx(frame).SetSoftkey(frame.hostPage, label, charset, action);
}

// The softkey is named by the page and the `action` it was set with, so pass the same element box.
void TFrame_GfxRemoveSoftkey(TFrame& frame, TElementBox* action) {
    Gfx(frame).RemoveSoftkey(frame.hostPage, action);
}

// Takes the page as an argument, so it does not depend on frame.hostPage being set. The host
// receives the frame's address, not a copy.
void TWindow_GfxAttachPage(TWindow& window, THostPage* page, TFrame& frame) {
    window.gfx->AttachPage(page, &frame);
}

void TWindow_GfxCloseWindow(TWindow& window) {
    window.gfx->CloseWindow(window.hostWindow);
}
