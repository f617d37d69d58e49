/*
 * Works out which part of a view's content is on screen from its scroll position, its layout size
 * and its scroll bars, and keeps its background. The rectangles and the screen test all build on
 * the visible width and height.
 */
#include "layout/viewport.h"

namespace {

bool IsAutomatic(const TView& view) {
    return TView_GetScrollbarMode(view) == ScrollbarMode::Automatic;
}

const THostGraphicsFuncs& Gfx(const TView& view) {
    return *view.layout.options->canvas.measure(*view.frame).gfx;
}

}  // namespace

void TView_SetBackground(TView& view, TColor color, const TBackground& background) {
    view.backgroundColor = color;
    view.background = background;
    // The flag is derived from the background, so the two must change together.
    view.flags.set(ViewFlag::FixedBackground, background.attachment == CssKeyword::Fixed);
}

void TView_ResetBackground(TView& view) {
    TView_SetBackground(view, kWhite, {});
}

ScrollbarMode TView_GetScrollbarMode(const TView& view) {
    return view.modeOverride.value_or(view.policy.mode);
}

int TView_GetVisibleWidth(const TView& view) {
    // A bar that is not shown gives its room back: a width of 600 with a bar of 16 is 616 on
    // screen.
    const bool spare = IsAutomatic(view) && !view.flags.has(ViewFlag::VerticalBarShown);
    return view.width + (spare ? Gfx(view).verticalScrollBarWidth : 0);
}

int TView_GetVisibleHeight(const TView& view) {
    const bool spare = IsAutomatic(view) && !view.flags.has(ViewFlag::HorizontalBarShown);
    return view.height + (spare ? Gfx(view).horizontalScrollBarHeight : 0);
}

TRect TView_GetVisibleRect(const TView& view) {
    return {0, 0, TView_GetVisibleWidth(view), TView_GetVisibleHeight(view)};
}

TRect TView_GetVisibleContentRect(const TView& view) {
    return {view.scrollX, view.scrollY, TView_GetVisibleWidth(view), TView_GetVisibleHeight(view)};
}

bool TView_IsScreenFilled(const TView& view) {
    // Content that ends exactly at the window's lower edge does not count.
    return TView_GetVisibleContentRect(view).bottom() < view.contentHeight;
}
