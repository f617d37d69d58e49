/*
 * Keeps a frame's viewport in step with the host window: its size, its scroll bars, its layout
 * tree and its painting. Opening measures the window, resets the content size and builds the tree,
 * and the Open flag then admits input and layout. The bar flags in the view record what the host
 * was last told, and both measuring and the bar updates depend on them. Painting draws the page
 * first and the focus over it, whether the host asks for a rectangle or the view repaints itself.
 */
#include "core/view.h"

#include <algorithm>

#include "core/browser.h"
#include "core/frames/frame_gfx.h"
#include "dom/events/input.h"
#include "dom/focus/focus_item.h"
#include "layout/paint/paint.h"

namespace {

// The focus frame is dom's, drawn over the page that layout painted, on the same canvas.
void PaintPage(TView& view, const TCanvas& canvas, const TRect* rect) {
    // When layout painted nothing, there is no page to draw a focus on.
    if (!TPaint_PaintView(view.layout, canvas, rect))
        return;
    TFrame& frame = *view.frame;
    // A frame may remember a focused element while another frame of the window has the focus; only
    // the window's focus frame shows it.
    if (frame.window->focusFrame == &frame && frame.focusedElement)
        TFocusItem_PaintFocus(frame.document, *frame.focusedElement, &canvas);
}

bool IsAutomatic(const TView& view) {
    return TView_GetScrollbarMode(view) == ScrollbarMode::Automatic;
}

const THostGraphicsFuncs& Gfx(const TView& view) {
    return *view.frame->window->gfx;
}

// Flags and host bars change together, since TakeClientSize and UpdateBar trust the flags to say
// what is on screen.
void SetBarsShown(TView& view, bool shown) {
    view.flags.set({ViewFlag::VerticalBarShown, ViewFlag::HorizontalBarShown}, shown);
    TFrame_GfxShowScrollBars(*view.frame, ScrollBars::Both, shown);
}

/// Room is left for the bars that may yet appear, so that their coming needs no new layout.
void TakeClientSize(TView& view) {
    const TSize client = TFrame_GfxGetClientSize(*view.frame);
    const auto spare = [&](ViewFlag bar, int size) {
        return IsAutomatic(view) && !view.flags.has(bar) ? size : 0;
    };
    // In automatic mode, a client width of 800 with a hidden bar of 16 gives a view 784 wide. Once
    // the bar is shown nothing is subtracted. The result is held at 0 for windows smaller than a
    // bar.
    view.width = std::max(
        client.width - spare(ViewFlag::VerticalBarShown, Gfx(view).verticalScrollBarWidth), 0);
    view.height = std::max(
        client.height - spare(ViewFlag::HorizontalBarShown, Gfx(view).horizontalScrollBarHeight),
        0);
    view.paintClip = TView_GetVisibleRect(view);
}

// Must follow TakeClientSize, because the content width starts out as the view's new width.
void ResetContentSize(TView& view) {
    view.contentWidth = view.width;
    view.contentHeight = 0;
}

void UpdateBar(TView& view, ScrollBars bar, ViewFlag shown, int position, int page, int range) {
    if (TView_GetScrollbarMode(view) == ScrollbarMode::Never)
        return;
    // Content that just fits needs no bar. With a page of 600 a range of 900 brings the bar up; if
    // the range later drops to 500, the bar stays and is only given the new numbers.
    if (range > page && !view.flags.has(shown)) {
        view.flags.set(shown);
        TFrame_GfxShowScrollBars(*view.frame, bar, true);
    }
    if (view.flags.has(shown))
        TFrame_GfxSetScrollInfo(*view.frame, bar, position, page, range);
}

/// A bar that appears takes room from the other direction, which may call for the other bar.
void UpdateBarsInTurn(TView& view, void (*first)(TView&), void (*second)(TView&)) {
    for (auto update : {first, second, first}) {
        const Flags<ViewFlag> before = view.flags;
        update(view);
        if (view.flags == before)
            return;
    }
}

}  // namespace

void TView_Init(TView& view, TFrame& frame) {
    // Set first, since the helpers here reach the window, the host functions and the engine
    // through it.
    view.frame = &frame;
    TLayout_Init(view.layout, TFrame_GetEngine(frame).layoutOptions, frame, view, frame.document,
                 frame.document.images);
    view.layout.domDocument = &frame.document;
}

bool TView_Open(TView& view) {
    TView_Resize(view);
    view.scrollX = view.scrollY = 0;
    ResetContentSize(view);
    TView_ResetBackground(view);
    if (!TLayout_InitTree(view.layout))
        return false;
    // Set only once the tree exists. After a failure the view therefore counts as closed:
    // TView_Close returns at once, and input and layout are ignored.
    view.flags.set(ViewFlag::Open);
    return true;
}

void TView_Close(TView& view) {
    if (!view.flags.has(ViewFlag::Open))
        return;
    TLayout_FinTree(view.layout);
    view.docHandler = nullptr;
    // Clears Open along with the bar flags, so a second close does nothing. The host is told to
    // hide its bars last.
    view.flags = {};
    view.modeOverride.reset();
    TView_ResetBackground(view);
    SetBarsShown(view, false);
}

void TView_Resize(TView& view) {
    // Permanent bars are put up before measuring, so that the client size is taken with them in
    // place.
    if (TView_GetScrollbarMode(view) == ScrollbarMode::Always)
        SetBarsShown(view, true);
    TakeClientSize(view);
}

void TView_Relayout(TView& view) {
    if (view.frame->isFrameset())
        return TFrameset_Resize(*view.frame);
    // Hiding the bars first makes TakeClientSize reserve room for both again. They come back
    // through UpdateBar when the content proves larger than the page.
    if (IsAutomatic(view))
        SetBarsShown(view, false);
    TakeClientSize(view);
    ResetContentSize(view);
    if (view.flags.has(ViewFlag::Open))
        TLayout_Relayout(view.layout, LayoutRequest::Everything);
}

bool TView_IncrementalRelayout(TView& view) {
    // A closed view reports that it is done, so a caller that repeats until true does not wait on
    // it.
    return !view.flags.has(ViewFlag::Open) || TLayout_IncrementalRelayout(view.layout);
}

void TView_Paint(TView& view, THostDrawContext* context, const TRect& rect) {
    if (TRect_IsEmpty(rect))
        return;
    // The clip is the host's rectangle only while this paint runs; the former one is put back
    // afterwards, so that code outside a paint sees it unchanged.
    const TRect outerClip = std::exchange(view.paintClip, rect);
    // Before there is a root box, the area is filled with white so that no old pixels remain.
    if (TLayout_GetRootBox(view.layout))
        PaintPage(view, TFrame_GetCanvas(*view.frame, context), &rect);
    else
        TFrame_GfxFillRect(*view.frame, context, rect, kWhite);
    view.paintClip = outerClip;
}

void TView_Repaint(TView& view) {
    TFrame& frame = *view.frame;
    TCanvas canvas = TFrame_OpenCanvas(frame);
    if (!canvas.canDraw())
        return;
    PaintPage(view, canvas, nullptr);
    TFrame_CloseCanvas(frame, canvas);
}

void TView_HandleInput(TView& view, const THostInput& input) {
    if (view.flags.has(ViewFlag::Open))
        TDomEvent_HandleInput(view.layout, input);
}

TRect TView_GetFocusRingRect(const TView& view) {
    const int margin = TFrame_GetEngine(*view.frame).settings.get(Setting::ImageKeepMargin);
    TRect rect = view.paintClip;
    // A negative inset grows the rectangle: with a margin of 4, an edge pair of 10 and 50 becomes
    // 6 and 54.
    TRect_Inset(rect, -margin, -margin);
    return rect;
}

void TView_SetScrollbarPolicy(TView& view, const TScrollbarPolicy& policy) {
    // Only stores the policy; the host's bars are not touched here.
    view.policy = policy;
}

TScrollbarPolicy TView_GetScrollbarPolicy(const TView& view) {
    return view.policy;
}

void TView_UpdateVerticalScrollbar(TView& view) {
    UpdateBar(view, ScrollBars::Vertical, ViewFlag::VerticalBarShown, view.scrollY,
              TView_GetVisibleHeight(view), view.contentHeight);
}

void TView_UpdateHorizontalScrollbar(TView& view) {
    UpdateBar(view, ScrollBars::Horizontal, ViewFlag::HorizontalBarShown, view.scrollX,
              TView_GetVisibleWidth(view), view.contentWidth);
}

void TView_UpdateScrollbars(TView& view) {
    UpdateBarsInTurn(view, TView_UpdateVerticalScrollbar, TView_UpdateHorizontalScrollbar);
}

void TView_UpdateScrollbarsHorizontalFirst(TView& view) {
    UpdateBarsInTurn(view, TView_UpdateHorizontalScrollbar, TView_UpdateVerticalScrollbar);
}
