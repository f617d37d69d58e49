/*
 * Moves the focus with the arrow keys and scrolls the page to follow it. The constructor takes a
 * report of the focus, its neighbours, the page size and the visible area, and the searches work
 * from that snapshot. MoveFocusByArrowKey picks a target, scrolls it into view and focuses it at
 * once. NavigateDirection instead moves view_, a working copy of the visible area, by steps,
 * scrolls the page to it once at the end, and gives the focus only to a candidate that has come
 * near enough.
 */
#include "shell/frame/focus_navigator.h"

#include <cstdlib>

#include "core/frame.h"
#include "core/host/entry_points.h"
#include "dom/focus/focus_item.h"
#include "shell/app/page_wnd.h"

namespace {

// The target must have an element; callers check that first.
int Shell_GetFocusElementPosition(const TFocusTarget& target) {
    return target.element->baseline;
}

bool SharesColumns(const TRect& a, const TRect& b) {
    return Span::Across(a).Overlaps(Span::Across(b));
}

bool SharesRows(const TRect& a, const TRect& b) {
    return Span::Down(a).Overlaps(Span::Down(b));
}

// Up and Down need a link that shares columns with `from`, while Left and Right follow reading
// order and accept other rows. If `from` covers y 100 to 300, a link at y 300 lies Down but one at
// y 299 doesn't.
bool LiesInDirection(const TRect& link, const TRect& from, Direction direction) {
    switch (direction) {
    case Direction::Up: return link.y < from.y && SharesColumns(link, from);
    case Direction::Down: return from.bottom() <= link.y && SharesColumns(link, from);
    case Direction::Left: return link.y < from.y || (link.y < from.bottom() && link.x < from.x);
    case Direction::Right: return from.bottom() <= link.y || (from.y <= link.y && from.x < link.x);
    }
    return false;
}

// Forward the first in the chain, backward the last.
TFocusItem* Shell_FindLinkInDirectionNoReveal(TDocument& document, const TRect& from,
                                              Direction direction) {
    TFocusItem* found = nullptr;
    for (TFocusItem* item = document.dom.firstInChain; item; item = item->next) {
        if (!item->flags.has(FocusFlag::Link) || !item->isShown() ||
            !LiesInDirection(item->rect, from, direction))
            continue;
        found = item;
        if (IsForward(direction))
            break;
    }
    return found;
}

}  // namespace

CFocusNavigator::CFocusNavigator(TBrowser& engine, TWindow& window)
    : engine_{engine}, window_{window} {
    TakeReport();
}

void CFocusNavigator::TakeReport() {
    report_ = TWindow_GetFocusRect(engine_, &window_);
    if (!report_.frame)
        return;
    const TView& view = report_.frame->view;
    pageSize_ = {view.contentWidth, view.contentHeight};
    view_ = TView_GetVisibleContentRect(view);
}

void CFocusNavigator::SettleFocus() {
    if (!report_.frame || report_.current.visible)
        return;
    Focus(nullptr);
    // The old report still describes the dropped focus and its neighbours, so it has to be taken
    // again.
    TakeReport();
}

void CFocusNavigator::Focus(TFocusItem* element) {
    TWindow_FocusNext(engine_, &window_, report_.frame, element);
}

TFocusTarget CFocusNavigator::Describe(TFocusItem* element) const {
    return element ? TWindow_GetFocusRectIn(engine_, &window_, element).current : TFocusTarget{};
}

// A target without an element stands for the current position: the answer then comes from report_.
// That is how Neighbour({}, forward) starts a search when nothing has the focus.
TFocusTarget CFocusNavigator::Neighbour(const TFocusTarget& target, bool forward) const {
    const TFocusReport report =
        target.element ? TWindow_GetFocusRectIn(engine_, &window_, target.element) : report_;
    return forward ? report.next : report.previous;
}

TFocusTarget CFocusNavigator::FindLinkInDirection(Direction direction) const {
    const TFocusTarget link =
        Describe(Shell_FindLinkInDirectionNoReveal(report_.frame->document, view_, direction));
    // Vertical searches leave the scrolling to FindFocusCandidate, which may still pick another
    // link in the same row.
    if (link.element && !IsVertical(direction))
        Reveal(link.rect, true);
    return link;
}

void CFocusNavigator::Reveal(const TRect& rect, bool partial) const {
    Shell_ScrollRectIntoView(CPageWnd::Of(report_.frame->hostPage), view_, rect, partial);
}

// Needs a focused element, because its baseline is read straight away. Gives an empty target when
// the chain runs out.
TFocusTarget CFocusNavigator::FindFirstBeyondFocus(Direction direction) const {
    const bool forward = IsForward(direction);
    const TRect& from = report_.current.rect;
    const int line = Shell_GetFocusElementPosition(report_.current);
    const auto qualifies = [&](const TFocusTarget& target) {
        if (!IsVertical(direction)) {
            const TFocusTarget further = Neighbour(target, forward);
            return !further.element ||
                   TRect_Intersect(further.rect, {0, 0, pageSize_.width, pageSize_.height});
        }
        // The target must be clear of the focused line, not just next in the chain. With focus at
        // y 100 to 120 and baseline 115, Down needs a top of at least 115 and a baseline of at
        // least 120; Up needs a baseline of at most 100 and a bottom of at most 115.
        const int position = Shell_GetFocusElementPosition(target);
        return SharesColumns(target.rect, view_) &&
               (forward ? target.rect.y >= line && position >= from.bottom()
                        : position <= from.y && target.rect.bottom() <= line);
    };
    TFocusTarget target = Neighbour(report_.current, forward);
    while (target.element && !qualifies(target))
        target = Neighbour(target, forward);
    return target;
}

TFocusTarget CFocusNavigator::NearestInRow(TFocusTarget first, bool forward, RowsBy rows) const {
    const TRect& from = report_.current.element ? report_.current.rect : view_;
    const auto distance = [&](const TRect& rect) {
        // Distance between horizontal centres, in 64 bits so that the subtraction can't overflow.
        // With `from` at x 100, width 40, and a rect at x 10, width 60, it is |-90 + 10| = 80.
        return std::abs(int64_t{rect.x} - from.x + (int64_t{rect.width} - from.width) / 2);
    };
    const auto row = [&](const TFocusTarget& target) {
        return rows == RowsBy::Top ? target.rect.y : Shell_GetFocusElementPosition(target);
    };
    TFocusTarget best = first;
    // The walk ends at the first target beyond the row of the best one so far. On equal distance
    // the earlier target stays, because the comparison is strict.
    for (TFocusTarget target = Neighbour(first, forward);
         target.element && (forward ? row(target) <= row(best) : row(target) >= row(best));
         target = Neighbour(target, forward)) {
        if (SharesColumns(target.rect, view_) && distance(target.rect) < distance(best.rect))
            best = target;
    }
    return best;
}

TFocusTarget CFocusNavigator::FindFocusCandidate(Direction direction) const {
    const bool forward = IsForward(direction);
    const bool hadFocus = report_.current.element != nullptr;
    TFocusTarget candidate = hadFocus ? FindFirstBeyondFocus(direction) : Neighbour({}, forward);
    // The search by position is only for a page without focus. If there is a focus and nothing
    // lies beyond it, the result is empty and the focus stays.
    if (!hadFocus && !candidate.element)
        candidate = FindLinkInDirection(direction);
    if (!candidate.element)
        return {};
    const TFocusTarget best = NearestInRow(candidate, forward, RowsBy::Top);
    Reveal(best.rect, !hadFocus);
    return best;
}

// Unlike FindFocusCandidate it doesn't scroll, as NavigateDirection does that itself, and it
// compares rows by baseline instead of by top edge.
TFocusTarget CFocusNavigator::FindFocusCandidateInFrames(Direction direction) const {
    const bool forward = IsForward(direction);
    TFocusTarget candidate{};
    if (report_.current.element)
        candidate = FindFirstBeyondFocus(direction);
    else if (candidate = Neighbour({}, forward); !candidate.element)
        candidate =
            Describe(Shell_FindLinkInDirectionNoReveal(report_.frame->document, view_, direction));
    return candidate.element && IsVertical(direction)
               ? NearestInRow(candidate, forward, RowsBy::LinePosition)
               : candidate;
}

void CFocusNavigator::MoveFocusByArrowKey(Direction direction) {
    if (!report_.frame)
        return;
    const bool hadFocus = report_.current.element != nullptr;
    TFocusTarget target;
    if (IsVertical(direction)) {
        // Only vertical moves look at positions; sideways ones take the next or previous item in
        // the chain.
        target = FindFocusCandidate(direction);
    } else if (target = Neighbour(report_.current, IsForward(direction)); target.element) {
        Reveal(target.rect, !hadFocus);
    } else if (!hadFocus) {
        target = FindLinkInDirection(direction);
    }
    if (target.element)
        Focus(target.element);
}

void CFocusNavigator::NavigateDirection(Direction direction) {
    if (!report_.frame)
        return;
    // The candidate is chosen before view_ moves, since the searches measure against view_.
    // RevealFocused then gets the first claim on the press, and the candidate's turn comes only if
    // it returns false.
    const TFocusTarget candidate = FindFocusCandidateInFrames(direction);
    bool take = false;
    if (!report_.current.element || !RevealFocused(direction)) {
        if (candidate.element)
            take = ApproachCandidate(candidate, direction);
        else
            StepOrWrap(direction);
    }
    // The old focus is dropped before the page scrolls and the new one set after it, so the scroll
    // happens with neither focused.
    if (take && report_.current.element)
        Focus(nullptr);
    CPageWnd::Of(report_.frame->hostPage).ScrollPageTo(view_.x, view_.y);
    if (take)
        Focus(candidate.element);
}

// For sideways directions only: anything but Left is treated as Right.
bool CFocusNavigator::IsAtEdge(Direction direction) const {
    return direction == Direction::Left ? view_.x <= 0 : view_.right() >= pageSize_.width;
}

// Sideways travel follows the text: from the end of a row to the start of the next.
Direction CFocusNavigator::WrapToNextRow(Direction direction) {
    // On a page 1000 wide with the view at 700 to 1000, Right moves the view by -700 and returns
    // Down. With the view at 0 to 300, Left moves it by 700 and returns Up.
    const bool forward = IsForward(direction);
    MoveView(forward ? -view_.x : pageSize_.width - view_.right(), 0);
    return forward ? Direction::Down : Direction::Up;
}

void CFocusNavigator::StepOrWrap(Direction direction) {
    // At the edge of the last row there is nowhere to wrap to, so the direction stays sideways.
    const bool hasMoreRows = IsForward(direction) ? view_.bottom() < pageSize_.height : view_.y > 0;
    if (!IsVertical(direction) && IsAtEdge(direction) && hasMoreRows)
        direction = WrapToNextRow(direction);
    Shell_ScrollRectByPageStep(pageSize_, direction, view_);
}

/// True when the press is used up by showing more of the focused element.
bool CFocusNavigator::RevealFocused(Direction direction) {
    const bool forward = IsForward(direction);
    const TRect& rect = report_.current.rect;
    if (IsVertical(direction)) {
        const int dy = Shell_ScrollStepHorizontal(Span::Down(rect), Span::Down(view_), forward);
        MoveView(0, dy);
        return dy != 0;
    }
    if (!SharesRows(rect, view_)) {
        // The focus is entirely above or below the view here. If it lies the way the key points,
        // the press goes towards it; if it was left behind, false lets the candidate have its
        // turn.
        const bool liesAhead = forward == (rect.y >= view_.bottom());
        if (liesAhead)
            StepOrWrap(direction);
        return liesAhead;
    }
    const int dx = Shell_ScrollStepHorizontal(Span::Across(rect), Span::Across(view_), forward);
    MoveView(dx, 0);
    return dx != 0;
}

/// True when the candidate has come near enough to take the focus.
bool CFocusNavigator::ApproachCandidate(const TFocusTarget& candidate, Direction direction) {
    const bool forward = IsForward(direction);
    const TRect& rect = candidate.rect;
    const auto stepX = [&] {
        return Shell_ScrollStepVertical(Span::Across(rect), Span::Across(view_), forward);
    };
    const auto stepY = [&] {
        return Shell_ScrollStepVertical(Span::Down(rect), Span::Down(view_), forward);
    };
    const int dx = stepX();
    const int dy = stepY();
    if (IsVertical(direction)) {
        MoveView(0, dy);
        return TRect_Intersect(rect, view_);
    }
    // The candidate lies against the direction of travel, such as dy = -30 on Right, so both axes
    // move at once.
    if (forward ? dy < 0 : dy > 0) {
        MoveView(dx, dy);
        return TRect_Intersect(rect, view_);
    }

    // Without a focus the candidate is compared with itself, so the same-line branch below is
    // taken.
    const TFocusTarget& from = report_.current.element ? report_.current : candidate;
    const bool liesAhead =
        forward ? dx >= 0 && view_.x <= rect.x : dx <= 0 && rect.right() <= view_.right();
    if (Shell_GetFocusElementPosition(candidate) == Shell_GetFocusElementPosition(from) ||
        (dy == 0 && liesAhead)) {
        MoveView(dx, 0);
        if (SharesColumns(rect, view_) && !SharesRows(rect, view_))
            MoveView(0, stepY());
        return TRect_Intersect(rect, view_);
    }
    // The candidate is on another line, so the rest of the current row is shown first and the
    // focus waits for a later press.
    if (!IsAtEdge(direction)) {
        Shell_ScrollRectByPageStep(pageSize_, direction, view_);
        return false;
    }
    // The returned direction isn't needed, as dy already holds the vertical step.
    WrapToNextRow(direction);
    MoveView(0, dy);
    return dy == 0 || SharesRows(rect, view_);
}
