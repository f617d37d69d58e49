// A frame's calls to the host's graphics table.
//
// Rectangles are in view coordinates. Drawing that misses the view's paint clip is dropped.
#pragma once

#include <span>
#include <string_view>

#include "layout/canvas/canvas.h"

/// The frame's canvas, drawing through `context`, or only measuring without one.
TCanvas TFrame_GetCanvas(TFrame&, THostDrawContext* context);
/// A canvas with a draw context of its own, which TFrame_CloseCanvas gives back. It cannot draw
/// while the frame holds its paint.
TCanvas TFrame_OpenCanvas(TFrame&);
void TFrame_CloseCanvas(TFrame&, TCanvas&);
/// The frames' canvases, as every layout of the engine reaches them.
extern const TCanvasSource kFrameCanvasSource;

const THostFontTable& TFrame_GetHostFontTable(const TFrame&);
/// Empty when the host has no replacement.
std::string_view TFrame_GfxMapSpecialChar(const TFrame&, uint32_t code, Charset);
std::string_view TFrame_GfxMapSpecialText(const TFrame&, FormControlKind, Charset);
THostFont* TFrame_GfxCreateFont(TFrame&, const THostFontEntry&, int pixelSize,
                                std::string_view families, const TFontSpec&, Charset);
void TFrame_GfxDestroyObject(TFrame&, THostFont*);
TFontMetrics TFrame_GfxGetFontMetrics(TFrame&, THostFont*);
bool TFrame_GfxGetCharWidths(TFrame&, THostFont*, Charset, TCharWidths& widths);
int TFrame_GfxGetTextWidth(TFrame&, THostFont*, std::string_view text, Charset);
TListMarkerSize TFrame_GfxGetListMarkerSize(TFrame&, ListMarkerKind);

/// Both reset the paint clip to the whole visible area. Within the frame's tick, before its first
/// screen is ready, there is no context: the paint waits for the end of the tick.
THostDrawContext* TFrame_GfxGetDrawContext(TFrame&);
void TFrame_GfxReleaseDrawContext(TFrame&, THostDrawContext*);
/// Both make the rectangle the paint clip.
TRect TFrame_GfxGetViewRect(TFrame&, THostDrawContext*);
void TFrame_GfxSetClipRect(TFrame&, THostDrawContext*, const TRect&);

void TFrame_GfxDrawText(TFrame&, THostDrawContext*, THostFont*, std::string_view text, Charset,
                        const TRect& box, TColor);
void TFrame_GfxFillRect(TFrame&, THostDrawContext*, const TRect&, TColor);
void TFrame_GfxDrawImage(TFrame&, THostDrawContext*, TBitmap&, const TRect& destination,
                         int sourceX, int sourceY);
void TFrame_GfxTileImage(TFrame&, THostDrawContext*, TBitmap&, const TRect& area, int offsetX,
                         int offsetY, bool repeatX, bool repeatY);
void TFrame_GfxDrawBorder(TFrame&, THostDrawContext*, const TRect& outer, const TRect& inner,
                          const TBorderColors&, const TBorderStyles&);
void TFrame_GfxDrawFocusFrame(TFrame&, THostDrawContext*, const TRect&, int penWidth);
void TFrame_GfxDrawListMarker(TFrame&, THostDrawContext*, ListMarkerKind, const TRect&, TColor);
void TFrame_GfxScrollArea(TFrame&, THostDrawContext*, const TRect&, int dx, int dy);

void TFrame_GfxInvalidateRect(TFrame&, const TRect&);
/// Paints what is invalid; inside the frame's tick that waits until the tick ends.
void TFrame_GfxUpdateWindow(TFrame&);
/// Invalidates and updates the whole visible area.
void TFrame_GfxRepaint(TFrame&);

void TFrame_GfxSetWindowTitle(TFrame&, std::string_view title, Charset);
void TFrame_GfxShowScrollBars(TFrame&, ScrollBars, bool show);
void TFrame_GfxSetScrollInfo(TFrame&, ScrollBars, int position, int page, int range);
TSize TFrame_GfxGetClientSize(TFrame&);
void TFrame_GfxSetCursor(TFrame&, CursorShape, std::string_view linkUrl = {});

bool TFrame_GfxLayoutFrameBorders(TFrame&, const TFramesetGeometry&, std::span<THostPage*> cells);
bool TFrame_GfxCreateFrameBorders(TFrame&, const TFramesetGeometry&, std::span<THostPage*> cells);
bool TFrame_GfxCreateFrameset(TFrame&, const TFrameGrid&, std::span<THostPage*> cells);
void TFrame_GfxDestroyFrameWindow(TFrame&);
bool TFrame_GfxCreateFrameWindow(TFrame& parent, const TRect&, THostFrameWindow& made);
void TFrame_GfxReplaceFrameWindow(TFrame&);
void TFrame_GfxShowFrameWindow(TFrame&, bool show);
void TFrame_GfxMoveFrameWindow(TFrame&, int x, int y);
void TFrame_GfxResizeFrameWindow(TFrame&, int width, int height);

/// Fills in the request's page and window.
THostControl* TFrame_GfxCreateFormControl(TFrame&, THostControlCreateRequest, TSize& size);
bool TFrame_GfxSetFormControlValue(TFrame&, THostControl*, const THostControlRequest&);
bool TFrame_GfxGetFormControlValue(TFrame&, THostControl*, THostControlRequest&);
bool TFrame_GfxAddSelectOption(TFrame&, THostControl*, const THostControlCreateRequest&);
bool TFrame_GfxRemoveSelectOption(TFrame&, THostControl*, int index);
void TFrame_GfxShowFormControl(TFrame&, THostControl*, FormControlKind, bool show);
void TFrame_GfxMoveFormControl(TFrame&, THostControl*, FormControlKind, int x, int y);
void TFrame_GfxDestroyFormControl(TFrame&, THostControl*, FormControlKind);
void TFrame_GfxSetFocus(TFrame&, THostControl*);
void TFrame_GfxFocusChanged(TFrame&, const THostFocus& now, const THostFocus& before);

bool TFrame_GfxSetSoftkey(TFrame&, std::string_view label, Charset, TElementBox* action);
void TFrame_GfxRemoveSoftkey(TFrame&, TElementBox* action);

void TWindow_GfxAttachPage(TWindow&, THostPage*, TFrame&);
void TWindow_GfxCloseWindow(TWindow&);
