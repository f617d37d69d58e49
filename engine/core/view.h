// A frame's viewport: its size, its scroll position and the layout that it shows.
#pragma once

#include <cstdint>
#include <optional>

#include "base/color.h"
#include "base/flags.h"
#include "base/geometry/rect.h"
#include "core/frames/scroll_state.h"
#include "layout/canvas/handles.h"
#include "layout/layout.h"
#include "style/style_blocks.h"

struct TDocTypeHandler;
struct TFrame;
struct THostInput;

enum class ViewFlag : uint32_t {
    Open = 0x1,
    VerticalBarShown = 0x20,
    HorizontalBarShown = 0x40,
    InitialScrollDone = 0x80,  ///< to the fragment or the pending position
    FixedBackground = 0x200,   ///< scrolling repaints instead of moving pixels
};

struct TView {
    TFrame* frame = nullptr;
    Flags<ViewFlag> flags;
    TLayout layout;
    TDocTypeHandler* docHandler = nullptr;  ///< set while a document is attached

    TScrollbarPolicy policy;
    std::optional<ScrollbarMode> modeOverride;  ///< the document's own choice

    /// The size that is laid out for; in automatic mode it leaves room for both scroll bars.
    int width = 0;
    int height = 0;
    int contentWidth = 0;
    int contentHeight = 0;
    int scrollX = 0;
    int scrollY = 0;
    TPendingScroll pending;

    TRect paintClip = {};  ///< in view coordinates
    TColor backgroundColor = kWhite;
    TBackground background;
};

void TView_Init(TView& view, TFrame& frame);
bool TView_Open(TView& view);
void TView_Close(TView& view);

/// Takes the host window's present size, without laying out.
void TView_Resize(TView& view);
void TView_Relayout(TView& view);
/// One bounded step; true when nothing is left to lay out.
bool TView_IncrementalRelayout(TView& view);

void TView_Paint(TView& view, THostDrawContext* context, const TRect& rect);
void TView_HandleInput(TView& view, const THostInput& input);

void TView_SetBackground(TView& view, TColor color, const TBackground& background);
void TView_ResetBackground(TView& view);

/// The size on screen, which includes the room of a scroll bar that is not shown.
int TView_GetVisibleWidth(const TView& view);
int TView_GetVisibleHeight(const TView& view);
/// {0, 0, visible width, visible height}
TRect TView_GetVisibleRect(const TView& view);
/// The same at the scroll position.
TRect TView_GetVisibleContentRect(const TView& view);
/// Whether the content reaches below the window, which then shows a screenful of it.
bool TView_IsScreenFilled(const TView& view);
/// The paint clip grown by Setting::ImageKeepMargin.
TRect TView_GetFocusRingRect(const TView& view);

void TView_SetScrollbarPolicy(TView& view, const TScrollbarPolicy& policy);
TScrollbarPolicy TView_GetScrollbarPolicy(const TView& view);
ScrollbarMode TView_GetScrollbarMode(const TView& view);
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
