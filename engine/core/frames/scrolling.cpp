// Moving a view over its content.
#include <algorithm>

#include "base/strings/char_class.h"
#include "base/strings/str.h"
#include "core/browser.h"
#include "core/frames/frame_gfx.h"
#include "core/plugin/plugin_instance.h"
#include "core/view.h"
#include "layout/boxes/box_tree.h"
#include "layout/images/image_entry.h"
#include "layout/paint/element_rects.h"

namespace {

constexpr int kKeepAllImages = -1;

TPoint FurthestScroll(const TView& view) {
    return {std::max(view.contentWidth - TView_GetVisibleWidth(view), 0),
            std::max(view.contentHeight - TView_GetVisibleHeight(view), 0)};
}

/// Pixels that are about to move must be right first, so this does not wait for the tick to end.
void UpdateWindowNow(TFrame& frame) {
    const bool inTick = frame.flags.has(FrameFlag::InTick);
    frame.flags.clear(FrameFlag::InTick);
    TFrame_GfxUpdateWindow(frame);
    frame.flags.set(FrameFlag::InTick, inTick);
}

void UpdateBothBars(TView& view) {
    TView_UpdateScrollbars(view);
    TView_UpdateScrollbarsHorizontalFirst(view);
}

void RepaintEverything(TView& view) {
    TDocument& document = view.frame->document;
    TFormControls_UpdateWidgets(document);
    TDocument_HideFrameWindows(document);
    TPluginHost_HideFrameInstances(document);
    UpdateBothBars(view);
    TView_Repaint(view);
}

void MovePixels(TView& view, int dx, int dy) {
    TFrame& frame = *view.frame;
    const TRect visible = TView_GetVisibleRect(view);
    THostDrawContext* context = TFrame_GfxGetDrawContext(frame);
    // A paint that waits covers the whole view.
    if (!context)
        return UpdateBothBars(view);
    TFrame_GfxScrollArea(frame, context, visible, -dx, -dy);
    TFrame_GfxReleaseDrawContext(frame, context);
    UpdateBothBars(view);

    TRect moved = visible;
    TRect_Offset(moved, -dx, -dy);
    std::array<TRect, 4> uncovered;
    const size_t count = TRect_Subtract(visible, moved, uncovered);
    for (const TRect& strip : std::span{uncovered}.first(count)) {
        TFrame_GfxInvalidateRect(frame, strip);
        UpdateWindowNow(frame);
    }
}

void FollowVisibleArea(TView& view) {
    TDocument& document = view.frame->document;
    const TRect visible = TView_GetVisibleContentRect(view);
    TDocument_RepaintBlinking(document, visible);
    TDocument_RestartMarquees(document, MarqueeSetup::CameIntoView, visible);
    if (TFrame_GetEngine(*view.frame).settings.get(Setting::ImageKeepMargin) != kKeepAllImages)
        TImageList_RedrawAll(document.images, TView_GetFocusRingRect(view));
}

int PositionShowing(int start, int end, int position, int visibleSize) {
    if (end <= position)
        return start;
    return start >= SaturatingAdd(position, visibleSize) ? SaturatingSub(end, visibleSize)
                                                         : position;
}

bool AppendPercentDecoded(TByteBuffer& out, std::string_view text) {
    constexpr size_t kEscapeLength = 3;
    while (!text.empty()) {
        const bool escaped = text.size() >= kEscapeLength && text[0] == '%' &&
                             TChar_IsXDigit(text[1]) && TChar_IsXDigit(text[2]);
        if (!out.push(escaped ? TChar_DigitValue(text[1]) * kHex + TChar_DigitValue(text[2])
                              : text[0]))
            return false;
        text.remove_prefix(escaped ? kEscapeLength : 1);
    }
    return true;
}

TDocName* FindAnchor(TFrame& frame, std::string_view name) {
    TByteBuffer decoded;
    TDocName* anchor = AppendPercentDecoded(decoded, name)
                           ? TDocName_Find(frame.document, decoded.text(), DocNameKind::Anchor)
                           : nullptr;
    return anchor ? anchor : TDocName_Find(frame.document, name, DocNameKind::Anchor);
}

std::optional<int> TopOf(TLayout& layout, TElementBox* anchor) {
    TBox* box = anchor ? anchor->layoutBox : nullptr;
    if (!box)
        return std::nullopt;
    const TRect content = TFocusItem_ComputeRect(layout, *anchor, true).rect;
    if (!TRect_IsEmpty(content))
        return content.y;

    // An empty anchor still has its place on a line.
    if (const auto* flow = box_cast<TFlowBox>(box))
        box = flow->item;
    if (const auto* item = box_cast<TInlineItem>(box))
        return TLayout_GetBoxOrigin(layout, *item).y + item->rect.y;
    return box ? std::optional{TLayout_GetBoxOrigin(layout, *box).y} : std::nullopt;
}

}  // namespace

void TView_ScrollBy(TView& view, int dx, int dy) {
    TView_ScrollTo(view, SaturatingAdd(view.scrollX, dx), SaturatingAdd(view.scrollY, dy));
}

void TView_ScrollTo(TView& view, int x, int y) {
    if (!view.flags.has(ViewFlag::Open))
        return;
    const TPoint furthest = FurthestScroll(view);
    const int dx = std::clamp(x, 0, furthest.x) - view.scrollX;
    const int dy = std::clamp(y, 0, furthest.y) - view.scrollY;
    if (dx == 0 && dy == 0)
        return;

    TFrame& frame = *view.frame;
    if (frame.flags.has(FrameFlag::RepaintPending))
        UpdateWindowNow(frame);
    view.scrollX += dx;
    view.scrollY += dy;
    if (view.flags.has(ViewFlag::FixedBackground) || !frame.window->gfx->ScrollArea)
        RepaintEverything(view);
    else
        MovePixels(view, dx, dy);
    FollowVisibleArea(view);
}

void TView_ScrollRectIntoView(TView& view, const TRect& rect) {
    TView_ScrollTo(
        view, PositionShowing(rect.x, rect.right(), view.scrollX, TView_GetVisibleWidth(view)),
        PositionShowing(rect.y, rect.bottom(), view.scrollY, TView_GetVisibleHeight(view)));
}

void TView_SetPendingScroll(TView& view, const TPendingScroll& scroll) {
    view.pending = scroll;
}

bool TView_ApplyPendingScroll(TView& view) {
    const TPoint before{view.scrollX, view.scrollY};
    TPendingScroll& pending = view.pending;
    bool arrived = false;
    if (pending.y == TPendingScroll::kNone) {
        arrived = TView_ScrollToFragment(view);
    } else if (FurthestScroll(view).y >= pending.y) {
        view.flags.set(ViewFlag::InitialScrollDone);
        TView_ScrollTo(view, std::exchange(pending.x, TPendingScroll::kNone),
                       std::exchange(pending.y, TPendingScroll::kNone));
        arrived = true;
    }
    // The content may have shrunk from under the view.
    TView_ScrollBy(view, 0, 0);
    return arrived || before != TPoint{view.scrollX, view.scrollY};
}

bool TView_ScrollToFragment(TView& view) {
    TFrame& frame = *view.frame;
    if (!frame.shown || !frame.shown->fragment || view.flags.has(ViewFlag::InitialScrollDone) ||
        !view.layout.flags.has(LayoutFlag::Complete))
        return false;

    std::string_view name = TStrHandle_View(frame.shown->fragment);
    name.remove_prefix(name.starts_with('#'));
    const TDocName* anchor = FindAnchor(frame, name);
    if (!anchor) {
        view.flags.set(ViewFlag::InitialScrollDone);
        TView_ScrollTo(view, 0, 0);
        return false;
    }
    const std::optional<int> top = TopOf(view.layout, anchor->box);
    if (top) {
        view.flags.set(ViewFlag::InitialScrollDone);
        TView_ScrollTo(view, view.scrollX, *top);
    }
    return top.has_value();
}
