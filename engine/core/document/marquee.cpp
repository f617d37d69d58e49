// Marquees: a layer of content that a timer moves inside its container.
#include <algorithm>
#include <optional>

#include "core/browser.h"
#include "core/frames/frame_gfx.h"
#include "layout/boxes/box_tree.h"

namespace {

/// A focus frame reaches this far beyond the content.
constexpr int kRepaintMargin = 3;
constexpr Millis kShortestInterval = 1;

// These are references into the box tree, good only while those boxes exist. They are looked up
// anew through BoxesOf and not stored in the entry.
struct MarqueeBoxes {
    TBlockBox& container;
    const TMarqueeParams& params;
    TLayerBox& layer;
    TBlockBox& content;

    /// Within the container's border box.
    TRect window() const {
        // With insets of 2 on each side, a content width of 100 and a total height of 24, the
        // window is at 2, 2 and measures 100 by 20.
        const TEdges insets = container.group0->insets();
        return {insets.left, insets.top, container.contentWidth,
                container.rect.height - insets.vertical()};
    }
};

/// Nothing until the builder has made them all.
std::optional<MarqueeBoxes> BoxesOf(const TDocMarqueeEntry& marquee) {
    auto* content = box_cast<TBlockBox>(marquee.timer->element->layoutBox);
    auto* box = content ? TBox_FindAncestorOfKind<TMarqueeBox>(*content) : nullptr;
    if (!box)
        return std::nullopt;
    return MarqueeBoxes{box->up()->as<TBlockBox>(), box->params, TBox_GetContentLayer(*box),
                        *content};
}

bool DisplayIsOff(const TDocument& document) {
    return document.frame->window->viewSwitches.has(ViewSwitch::DisplayOff);
}

int& PositionOnAxis(TMarqueeTimer& travel) {
    // The axis comes from travel.vertical, which has to be set before this is called.
    return travel.vertical ? travel.position.y : travel.position.x;
}

void MoveToStart(TMarqueeTimer& travel) {
    PositionOnAxis(travel) = travel.forward ? travel.low : travel.high;
}

void PlanTravel(TMarqueeTimer& travel, const MarqueeBoxes& boxes, bool keepPosition) {
    const CssKeyword direction = boxes.params.direction;
    travel.vertical = direction == CssKeyword::Up || direction == CssKeyword::Down;
    travel.forward = direction == CssKeyword::Ltr || direction == CssKeyword::Down;
    // Loops and direction start afresh even when the position is kept.
    travel.loopsLeft = boxes.params.loops;

    const TRect window = boxes.window();
    const int origin = travel.vertical ? window.y : window.x;
    const int room = travel.vertical ? window.height : window.width;
    const int size = travel.vertical ? boxes.content.rect.height : boxes.content.rect.width;

    // Scrolling content enters and leaves; sliding content only enters; alternating content stays.
    const bool alternates = boxes.params.behavior == CssKeyword::Alternate;
    const bool slides = boxes.params.behavior == CssKeyword::Slide;
    const bool staysAtLow = alternates || (slides && !travel.forward);
    const bool staysAtHigh = alternates || (slides && travel.forward);
    // With a window at 0 that is 100 wide and content of 30, scrolling runs between -30 and 100,
    // sliding forward from -30 to 70, and alternating between 0 and 70. Content of 150 does not
    // fit, so alternating runs between -50 and 0, which shows each of its ends in turn.
    travel.low = origin + (staysAtLow ? std::min(room - size, 0) : -size);
    travel.high = origin + (staysAtHigh ? std::max(room - size, 0) : room);

    // Read before the next line overwrites both coordinates, and after the axis is set. The kept
    // value is not fitted to the new range; if it lies past the end, the next Advance treats the
    // pass as finished.
    const int kept = PositionOnAxis(travel);
    travel.position = {window.x, window.y};
    if (keepPosition && travel.started)
        PositionOnAxis(travel) = kept;
    else
        MoveToStart(travel);
    travel.started = true;
}

void Advance(TMarqueeTimer& travel, const TMarqueeParams& params) {
    int& position = PositionOnAxis(travel);
    const int end = travel.forward ? travel.high : travel.low;
    // A step may overshoot: from 66 towards 70 by 6 it reaches 72, and the next call sees that the
    // pass is over. With two loops left, the first such call leaves one and starts again; the
    // second leaves none and parks the content at exactly 70.
    if (travel.forward ? position < end : position > end) {
        position = SaturatingAdd(position, travel.forward ? params.step : -params.step);
    } else if (travel.loopsLeft > 0 && --travel.loopsLeft == 0) {
        position = end;
    } else {
        // The turn comes before MoveToStart, which picks the end by direction. Alternating content
        // thus starts back from the end it has just reached, losing any overshoot, while other
        // content jumps back to where it came in.
        if (params.behavior == CssKeyword::Alternate)
            travel.forward = !travel.forward;
        MoveToStart(travel);
    }
}

bool HasRoom(const TRect& rect) {
    return rect.width > 0 && rect.height > 0;
}

/// Whether a step can change what the view shows: content that its container clips to nothing
/// shows nowhere, though the focus frame of a control in it is drawn unclipped.
bool StepShows(const TDocument& document, const TDocMarqueeEntry& marquee,
               const TBlockBox& container) {
    if (HasRoom({0, 0, container.rect.width, container.rect.height}))
        return true;
    const TFocusItem* focused = document.frame->focusedElement;
    return focused && std::ranges::find(marquee.focusItems, focused) != marquee.focusItems.end();
}

void Repaint(TDocument& document, const TBlockBox& container) {
    TFrame& frame = *document.frame;
    // The box origin is in content coordinates, so the scroll position is taken off to get window
    // coordinates. A container at 500 in a view scrolled by 480 is repainted at 20, less the
    // margin.
    const TPoint origin = TLayout_GetBoxOrigin(frame.view.layout, container);
    TRect rect{origin.x - frame.view.scrollX, origin.y - frame.view.scrollY, container.rect.width,
               container.rect.height};
    TRect_Inset(rect, -kRepaintMargin, -kRepaintMargin);
    TFrame_GfxInvalidateRect(frame, rect);
    TFrame_GfxUpdateWindow(frame);
}

void StartStepTimer(TDocument& document, TDocMarqueeEntry& marquee, const TMarqueeParams& params) {
    // The timer is started again for every step, and an interval of 0 or less is raised to the
    // shortest one.
    TDocument_StartTimer(document, *marquee.timer, std::max(params.interval, kShortestInterval));
}

TDocMarqueeEntry* EntryOf(const TElementBox& element) {
    auto* content = box_cast<TBlockBox>(element.layoutBox);
    auto* box = content ? TBox_FindAncestorOfKind<TMarqueeBox>(*content) : nullptr;
    return box ? box->entry : nullptr;
}

// A marquee that waits to be seen may lie inside another, which brings it into view as it moves:
// no layout or scroll follows to tell it so.
void StartNestedInView(TDocument& document, const TDocMarqueeEntry& marquee) {
    if (!TFrame_GetEngine(*document.frame).settings.isOn(Setting::MarqueeStartsInView))
        return;
    const TRect visible = TView_GetVisibleContentRect(document.frame->view);
    // Marquees inside this one are found through its focus items, so only those that were added to
    // that list can be started here.
    for (const TFocusItem* item : marquee.focusItems) {
        const TElementBox* element = item->box;
        if (!element || element->renderKind != RenderKind::Marquee)
            continue;
        TDocMarqueeEntry* nested = EntryOf(*element);
        // Only an entry that still waits is started; one that already runs would otherwise go back
        // to its start at every step of the outer marquee.
        if (nested && nested != &marquee && nested->waitsForView &&
            TRect_Intersect(TDocument_GetMarqueeRect(document, *nested), visible))
            TDocument_SetupMarquee(document, *nested, MarqueeSetup::CameIntoView);
    }
}

}  // namespace

TDocTimer* TDocument_NewMarqueeTimer(TDocument& document, TElementBox& element) {
    return TDocument_NewTimer(document, DocTimerKind::Marquee, &element);
}

TDocMarqueeEntry* TDocument_AddMarquee(TDocument& document, TDocTimer& timer) {
    const bool waits =
        TFrame_GetEngine(*document.frame).settings.isOn(Setting::MarqueeStartsInView);
    // Timer and entry point to each other. When the append fails, the timer's pointer and the
    // result are both null.
    return timer.marquee =
               TList_Append(document.timers.marquees, {.timer = &timer, .waitsForView = waits});
}

bool TDocument_AddToList(TDocMarqueeEntry& marquee, TFocusItem& item) {
    return marquee.focusItems.push(&item);
}

void TDocument_SetupMarquee(TDocument& document, TDocMarqueeEntry& marquee, MarqueeSetup mode) {
    const std::optional<MarqueeBoxes> boxes = BoxesOf(marquee);
    if (!boxes)
        return;
    // This comes before the checks on waiting and running, so that it stops a marquee in either
    // state. The content is put in the window's corner, and waitsForView keeps its value for a
    // later start.
    if (DisplayIsOff(document) || boxes->params.display != CssKeyword::WapMarquee) {
        TDocument_MoveMarqueeContent(document, marquee, {boxes->window().x, boxes->window().y});
        return TDocument_CancelTimer(document, marquee.timer);
    }
    // A waiting marquee answers only to CameIntoView, and one that no longer waits ignores that
    // mode. After the first start, calls for a new layout or scroll therefore need one of the
    // other modes.
    if (marquee.waitsForView != (mode == MarqueeSetup::CameIntoView))
        return;
    if (mode == MarqueeSetup::IfStopped && marquee.timer->running)
        return;

    marquee.waitsForView = false;
    // Only the plan is made here. The content itself moves when the timer fires, and by then one
    // step has been added to the start position.
    PlanTravel(marquee.travel, *boxes, mode == MarqueeSetup::KeepPosition);
    StartStepTimer(document, marquee, boxes->params);
}

void TDocument_RestartMarquees(TDocument& document, MarqueeSetup mode, const TRect& visible) {
    for (TDocMarqueeEntry& marquee : document.timers.marquees) {
        // A window without room meets no view, and placing it walks all the boxes above it.
        const std::optional<MarqueeBoxes> boxes = BoxesOf(marquee);
        if (boxes && HasRoom(boxes->window()) &&
            TRect_Intersect(TDocument_GetMarqueeRect(document, marquee), visible))
            TDocument_SetupMarquee(document, marquee, mode);
    }
}

TRect TDocument_GetMarqueeRect(TDocument& document, const TDocMarqueeEntry& marquee) {
    const std::optional<MarqueeBoxes> boxes = BoxesOf(marquee);
    if (!boxes)
        return {};
    const TPoint origin = TLayout_GetBoxOrigin(document.frame->view.layout, boxes->container);
    // The window is relative to the container, so the container's origin is added to compare it
    // with the visible part of the content.
    TRect rect = boxes->window();
    TRect_Offset(rect, origin.x, origin.y);
    return rect;
}

void TDocument_MoveMarqueeContent(TDocument&, TDocMarqueeEntry& marquee, TPoint position) {
    const std::optional<MarqueeBoxes> boxes = BoxesOf(marquee);
    if (!boxes)
        return;
    TLayerBox& layer = boxes->layer;
    // The move is worked out from where the layer is now: from 40 to 34 gives -6, and the same
    // place again gives 0. Focus items are shifted by that same difference, so moving the layer by
    // any other way would part them from their content.
    const int dx = ClampCoordinate(position.x) - layer.x;
    const int dy = ClampCoordinate(position.y) - layer.y;
    layer.x += dx;
    layer.y += dy;
    for (TFocusItem* item : marquee.focusItems)
        TFocusItem_Offset(*item, dx, dy);
}

void TDocument_StepMarquee(TDocument& document, TDocMarqueeEntry& marquee) {
    const std::optional<MarqueeBoxes> boxes = BoxesOf(marquee);
    if (!boxes)
        return;
    TMarqueeTimer& travel = marquee.travel;
    if (DisplayIsOff(document))
        PositionOnAxis(travel) = travel.low;
    else
        Advance(travel, boxes->params);
    // The move has to come before the nested marquees are looked at, because their rectangles
    // depend on where this layer now lies.
    TDocument_MoveMarqueeContent(document, marquee, travel.position);
    StartNestedInView(document, marquee);
    // Finding the container in the view walks all the boxes above it, which nested marquees make
    // many; most of those have no room to show anything.
    if (StepShows(document, marquee, boxes->container))
        Repaint(document, boxes->container);

    // After the last loop no timer is started, and the content rests where Advance parked it. With
    // the display off the steps end too, until TDocument_SetupMarquee starts them again.
    if (!DisplayIsOff(document) &&
        (travel.loopsLeft > 0 || travel.loopsLeft == TMarqueeTimer::kEndless))
        StartStepTimer(document, marquee, boxes->params);
}
