// A frame's viewport: its size, its scroll position and the layout that it shows. Layout reads
// it as it lays out and paints; what moves and sizes it is core's (core/view.h).
#pragma once

#include <cstdint>
#include <optional>

#include "base/color.h"
#include "base/flags.h"
#include "base/geometry/rect.h"
#include "layout/boxes/scroll_state.h"
#include "layout/layout.h"
#include "style/style_blocks.h"

struct TDocTypeHandler;
struct TFrame;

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

void TView_SetBackground(TView& view, TColor color, const TBackground& background);
void TView_ResetBackground(TView& view);

ScrollbarMode TView_GetScrollbarMode(const TView& view);
/// The size on screen, which includes the room of a scroll bar that is not shown.
int TView_GetVisibleWidth(const TView& view);
int TView_GetVisibleHeight(const TView& view);
/// {0, 0, visible width, visible height}
TRect TView_GetVisibleRect(const TView& view);
/// The same at the scroll position.
TRect TView_GetVisibleContentRect(const TView& view);
/// Whether the content reaches below the window, which then shows a screenful of it.
bool TView_IsScreenFilled(const TView& view);
