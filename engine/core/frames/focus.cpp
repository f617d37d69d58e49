/*
 * Keeps window.focusFrame and the frames' focusedElement in step. Element moves enter through
 * TWindow_FocusElement, which settles the "change" event of the control being left, then has
 * TWindow_SetFocusElement store the new focus, send "blur" and "focus" and notify the host. The
 * frame commands pick a target in the frame tree and take the same path. In image-selection mode
 * document.images.currentImage plays the focused element's part, so moves and reports branch off
 * early.
 */
#include "core/frames/focus.h"

#include <algorithm>

#include "core/browser.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/frame_iter.h"
#include "dom/events/input.h"
#include "dom/focus/focus_chain.h"
#include "dom/text/selection.h"
#include "layout/boxes/box_tree.h"
#include "layout/images/image_entry.h"

namespace {

// Accepts null, so callers can pass window.focusFrame before any frame has the focus.
bool SelectsImages(const TFrame* frame) {
    return frame && frame->view.layout.flags.has(LayoutFlag::ImageSelection);
}

bool ShowsWml(const TFrame& frame) {
    return frame.shown && TResourceHandle_GetContentType(*frame.shown) == MimeType::Wml;
}

TFormControl* ControlOf(const TFocusItem* item) {
    return item && item->flags.has(FocusFlag::Control) ? TDomNode_Control(item->box) : nullptr;
}

THostControl* WidgetOf(const TFocusItem* item) {
    return item ? TDomNode_ControlWidget(item->box) : nullptr;
}

/// Whether a control that is losing the focus owes its page a "change" event.
bool ChangeIsDue(TFrame& frame, TFormControl& control, bool activate) {
    // Controls other than Select are judged by their modified state. A Select owes the event here
    // only on a WML page and only when the move is an activation.
    if (control.kind != FormControlKind::Select)
        return TFormControl_IsModified(frame.document, control);
    if (!ShowsWml(frame) || !activate)
        return false;
    // TWindow_SetFocusElement saves no state for a Select, so it is saved here, once the change
    // has been accepted.
    TFormControl_SaveState(frame.document, control);
    return true;
}

void TellElement(TFrame& frame, TFocusItem& item, DomEventType type) {
    TLayout& layout = frame.view.layout;
    TDomEvent_FireById(layout, item, type);
    const auto options =
        Flags<InputOption>::FromBits(TFrame_GetEngine(frame).settings.get(Setting::InputOptions));
    // Without a pointer the hover follows the focus. "blur" has to come before "focus": going from
    // A to B within a layout, the hover is cleared and then set to B, while the reverse order
    // would leave nothing hovered.
    if (options.has(InputOption::NoPointer))
        TDomEvent_SetHover(layout, type == DomEventType::Focus ? item.box : nullptr);
}

void TellDocument(TFrame* frame, DomEventType type) {
    if (frame && frame->view.layout.rootElement)
        TDomEvent_Dispatch(frame->view.layout, frame->view.layout.rootElement, {.type = type});
}

// A frameset only divides its space among its children, so frame navigation passes over it.
bool HasOwnContent(const TFrame& frame) {
    return frame.shown && !frame.isFrameset();
}

/// The nearest frame with content on one side of the focus frame, wrapping round.
TFrame* FindNeighbourFrame(TWindow& window, bool grouped, bool forward) {
    // One walk from the root fills both candidates. With content frames A, B, C, D and the focus
    // in C, forward gives D and backward gives B. From D forward, nothing lies after, so A is
    // taken; from A backward, D is. The start is not a candidate, so a lone frame yields null.
    TFrame& root =
        grouped ? *TWindow_GetFrameGroupRoot(window, window.focusFrame) : *window.topFrame;
    const TFrame* start = window.focusFrame ? window.focusFrame : &root;

    // Of the frames before the start and of those after it: the first, or backwards the last.
    TFrame* before = nullptr;
    TFrame* after = nullptr;
    TFrame** side = &before;
    for (TFrame* frame = &root; frame;) {
        // In grouped mode an inline frame below the root belongs to another group: it is no
        // candidate, and the walk is told so when it moves on.
        const bool foreign = grouped && frame != &root && frame->flags.has(FrameFlag::Inline);
        if (frame == start)
            side = &after;
        else if (!foreign && HasOwnContent(*frame) && (!forward || !*side))
            *side = frame;
        frame = TFrame_NextInTree(*frame, root, foreign);
    }
    if (forward)
        return after ? after : before;
    return before ? before : after;
}

// Returns the focus to the element the frame last had, or to the frame itself when that is null. A
// null frame leaves the focus where it is.
void FocusFrame(TWindow& window, TFrame* frame) {
    if (frame)
        TWindow_FocusElement(window, *frame, frame->focusedElement);
}

bool IsInView(const TDocument& document, const TRect& rect) {
    return TRect_Intersect(rect, TView_GetVisibleContentRect(document.frame->view));
}

// With no current image, `current` is empty, `previous` is the last displayable image and `next`
// the first.
TFocusReport TWindow_GetSpatialFocusReport(TFrame& frame) {
    TDocument& document = frame.document;
    TImageUse* image = document.images.currentImage;
    return {
        .frame = &frame,
        .current = TDocument_GetBoxRectForNode(document, image),
        .previous =
            TDocument_GetBoxRectForNode(document, TDocument_FindFocusable(document, image, false)),
        .next =
            TDocument_GetBoxRectForNode(document, TDocument_FindFocusable(document, image, true)),
    };
}

}  // namespace

bool TWindow_FocusElement(TWindow& window, TFrame& frame, TFocusItem* element, bool scroll,
                          bool activate) {
    if (!frame.shown)
        return false;
    TFrame* oldFrame = window.focusFrame;
    // In image-selection mode the element focus stays put; the old frame is just repainted.
    if (SelectsImages(oldFrame)) {
        TFrame_GfxRepaint(*oldFrame);
        return true;
    }

    TFocusItem* oldElement = oldFrame ? oldFrame->focusedElement : nullptr;
    TFormControl* control = ControlOf(oldElement);
    // Focusing the same control again changes nothing. A Select goes on, because activating it
    // again on a WML page may still owe a "change" event.
    if (control && control->kind != FormControlKind::Select && element == oldElement)
        return false;
    const bool changed = control && ChangeIsDue(*oldFrame, *control, activate);
    // Sent while the old element still has the focus. The event carries the destination and the
    // activation, which would otherwise be lost to its handler.
    if (changed) {
        TDomEvent_Dispatch(
            oldFrame->view.layout, oldElement->box,
            {.type = DomEventType::Change, .focusMove = {&frame, element, activate}});
    }
    TWindow_SetFocusElement(window, frame, element, oldFrame, oldElement, scroll);
    return changed;
}

void TWindow_SetFocusElement(TWindow& window, TFrame& frame, TFocusItem* element, TFrame* oldFrame,
                             TFocusItem* oldElement, bool scroll) {
    // Avoids a second round of events for an element that already has the focus. A null element is
    // let through even when nothing was focused.
    if (element && window.focusFrame == &frame && frame.focusedElement == element)
        return;
    TWindow_SetFocusFrame(window, frame);
    // Updated only if already set, so the first value has to come from elsewhere.
    if (frame.previousFocusedElement && frame.focusedElement)
        frame.previousFocusedElement = frame.focusedElement;
    frame.focusedElement = element;
    // The item's rectangle is brought up to date first; scrolling to a stale one could miss the
    // element.
    if (element && scroll) {
        TFocusChain_RefreshItem(frame.document, *element);
        TView_ScrollRectIntoView(frame.view, element->rect);
    }

    // By now the window and frame hold the new focus, so handlers of both events see the finished
    // move.
    if (oldFrame && oldElement)
        TellElement(*oldFrame, *oldElement, DomEventType::Blur);
    if (element)
        TellElement(frame, *element, DomEventType::Focus);
    TFormControl* control = ControlOf(element);
    if (control && control->kind != FormControlKind::Select && !ShowsWml(frame))
        TFormControl_SaveState(frame.document, *control);

    TBrowser_PostFocusChanged(*window.engine, frame, WidgetOf(element), oldFrame,
                              WidgetOf(oldElement));
    // The documents hear of it only when the focus crosses frames. On a window's first focus
    // oldFrame is null and TellDocument skips it.
    if (oldFrame != &frame) {
        TellDocument(oldFrame, DomEventType::Blur);
        TellDocument(&frame, DomEventType::Focus);
    }
}

// Does nothing unless `element` still has the focus, so a late call cannot take it from its new
// holder. The frame stays the focus frame.
void TWindow_BlurElement(TWindow& window, TFrame& frame, TFocusItem* element) {
    if (window.focusFrame == &frame && frame.focusedElement == element)
        TWindow_FocusElement(window, frame, nullptr);
}

void TWindow_SetFocusFrame(TWindow& window, TFrame& frame) {
    window.focusFrame = &frame;
    // Climbs as long as the parent is a frameset and records in each the position of the child
    // leading to the focus: a third child is stored as 2. It stops below the first parent that
    // shows a document.
    for (TFrame* child = &frame; child->parent && child->parent->isFrameset();
         child = child->parent) {
        int index = 0;
        for (TFrame* sibling = child->parent->firstChild; sibling != child;
             sibling = sibling->nextSibling)
            ++index;
        child->parent->frameset.focusChildIndex = index;
    }
}

void TWindow_FocusImage(TWindow& window, TImageUse* image) {
    if (!SelectsImages(window.focusFrame))
        return;
    window.focusFrame->document.images.currentImage = image;
    TFrame_GfxRepaint(*window.focusFrame);
}

bool TWindow_FocusParentFrame(TWindow& window) {
    TFrame* above = window.focusFrame ? window.focusFrame->parent : nullptr;
    while (above && above->isFrameset())
        above = above->parent;
    FocusFrame(window, above);
    return above != nullptr;
}

// A null frame, or one with no inline frame at or above it, gives the top frame.
TFrame* TWindow_GetFrameGroupRoot(TWindow& window, TFrame* frame) {
    while (frame && !frame->flags.has(FrameFlag::Inline))
        frame = frame->parent;
    return frame ? frame : window.topFrame;
}

TFrame* TWindow_FindNextFrame(TWindow& window, bool grouped) {
    return FindNeighbourFrame(window, grouped, true);
}

bool TWindow_CanFocusNextFrame(TWindow& window, bool grouped) {
    return TWindow_FindNextFrame(window, grouped) != nullptr;
}

void TWindow_FocusNextFrame(TWindow& window, bool grouped) {
    FocusFrame(window, TWindow_FindNextFrame(window, grouped));
}

void TWindow_FocusPreviousFrame(TWindow& window, bool grouped) {
    FocusFrame(window, FindNeighbourFrame(window, grouped, false));
}

void TWindow_SendInputToFocusFrame(TWindow& window, const THostInput& input) {
    if (window.focusFrame)
        TView_HandleInput(window.focusFrame->view, input);
}

void TWindow_SetSelectionFrame(TWindow& window, TFrame& frame) {
    // The old frame's selection is cleared as well as the new one's, so the window is not left
    // with selections in both.
    TFrame* previous = std::exchange(window.selectionFrame, &frame);
    if (previous && previous != &frame)
        TSelection_Clear(previous->view.layout, true);
    TSelection_Clear(frame.view.layout, true);
}

TFocusReport TWindow_GetFocusReport(TWindow& window, TFocusItem* element) {
    TFrame* frame = window.focusFrame;
    // With no live document there is nothing to measure; the report names the frame, which may be
    // null, and its targets are empty.
    if (!frame || !frame->document.isActive())
        return {.frame = frame};
    if (SelectsImages(frame))
        return TWindow_GetSpatialFocusReport(*frame);

    // The host walks the chain after it has taken a report.
    TDocument& document = frame->document;
    TFocusChain_Refresh(document);
    if (!element)
        element = frame->focusedElement;
    const auto neighbour = [&](FocusDirection direction) {
        return TDocument_GetFocusRectForNode(document,
                                             TFocus_FindNext(document, element, direction).item);
    };
    return {frame, TDocument_GetFocusRectForNode(document, element),
            neighbour(FocusDirection::Previous), neighbour(FocusDirection::Next)};
}

TFocusTarget TDocument_GetFocusRectForNode(TDocument& document, TFocusItem* element) {
    if (!element)
        return {};
    TFocusChain_RefreshItem(document, *element);
    return {
        .element = element, .visible = IsInView(document, element->rect), .rect = element->rect};
}

TFocusTarget TDocument_GetBoxRectForNode(TDocument& document, TImageUse* image) {
    const auto* box = image ? box_cast<TReplacedBox>(image->owner) : nullptr;
    if (!box || !TImageEntry_IsDisplayable(document.images, image->entry()))
        return {};
    // The box's rectangle is relative to its origin: one at (10, 5) with origin (100, 200) lands
    // at (110, 205) in content coordinates.
    const TPoint origin = TLayout_GetBoxOrigin(document.frame->view.layout, *box);
    TRect rect = box->rect;
    TRect_Offset(rect, origin.x, origin.y);
    return {.image = image, .visible = IsInView(document, rect), .rect = rect};
}

TImageUse* TDocument_FindFocusable(TDocument& document, TImageUse* image, bool forward) {
    const TVector<TImageUse*>& uses = document.images.imageUses;
    const ptrdiff_t count = uses.size();
    const ptrdiff_t step = forward ? 1 : -1;
    ptrdiff_t index = std::ranges::find(uses, image) - uses.begin();
    // An image that is not in the list is found at `count`. Forward then restarts at -1, so with 3
    // uses the first one tried is 0; backward steps from 3 to 2 without help.
    if (index == count && forward)
        index = -1;
    for (index += step; index >= 0 && index < count; index += step) {
        // Images without a displayable box give an empty rectangle and are passed over. The search
        // does not wrap, so it ends in null at either end of the list.
        if (!TRect_IsEmpty(TDocument_GetBoxRectForNode(document, uses[index]).rect))
            return uses[index];
    }
    return nullptr;
}
