// What opens, sizes, scrolls and paints a frame's viewport (layout/viewport.h).
#pragma once

#include "base/geometry/rect.h"
#include "layout/canvas/handles.h"
#include "layout/viewport.h"

struct THostInput;

void TView_Init(TView& view, TFrame& frame);
bool TView_Open(TView& view);
void TView_Close(TView& view);

/// Takes the host window's present size, without laying out.
void TView_Resize(TView& view);
void TView_Relayout(TView& view);
/// One bounded step; true when nothing is left to lay out.
bool TView_IncrementalRelayout(TView& view);

/// The host's paint of `rect`: the page, and over it the focus frame of the frame's focused
/// element.
void TView_Paint(TView& view, THostDrawContext* context, const TRect& rect);
/// The same for the whole visible area at once, on a canvas of the frame's own, as after a layout
/// pass or a scroll. Nothing while the frame holds its paint.
void TView_Repaint(TView& view);
void TView_HandleInput(TView& view, const THostInput& input);

/// The paint clip grown by Setting::ImageKeepMargin.
TRect TView_GetFocusRingRect(const TView& view);

void TView_SetScrollbarPolicy(TView& view, const TScrollbarPolicy& policy);
TScrollbarPolicy TView_GetScrollbarPolicy(const TView& view);
/// A bar, once shown, stays until the view is laid out anew.
void TView_UpdateScrollbars(TView& view);
void TView_UpdateScrollbarsHorizontalFirst(TView& view);
void TView_UpdateVerticalScrollbar(TView& view);
void TView_UpdateHorizontalScrollbar(TView& view);

/// These keep the view within the content.
void TView_ScrollBy(TView& view, int dx, int dy);
void TView_ScrollTo(TView& view, int x, int y);
/// Scrolls only along an axis on which none of `rect`, in content coordinates, is visible.
void TView_ScrollRectIntoView(TView& view, const TRect& rect);

void TView_SetPendingScroll(TView& view, const TPendingScroll& scroll);
/// For the layout to call after each step: restores the pending position once the content is tall
/// enough, or else scrolls to the URL's fragment. True when it scrolled.
bool TView_ApplyPendingScroll(TView& view);
bool TView_ScrollToFragment(TView& view);
