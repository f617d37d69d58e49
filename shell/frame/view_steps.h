// How far the view moves for one press of an arrow key. Rectangles are in page coordinates.
#pragma once

#include "base/geometry/rect.h"

enum class Direction { Up, Down, Left, Right };

constexpr bool IsForward(Direction direction) {
    return direction == Direction::Down || direction == Direction::Right;
}

constexpr bool IsVertical(Direction direction) {
    return direction == Direction::Up || direction == Direction::Down;
}

/// A rectangle's extent on one axis.
struct Span {
    int start;
    int end;

    static Span Across(const TRect& rect) { return {rect.x, rect.right()}; }
    static Span Down(const TRect& rect) { return {rect.y, rect.bottom()}; }
    bool Overlaps(Span other) const { return start < other.end && other.start < end; }
};

/// Moves the view, but keeps it inside the page.
void Shell_ClampRectToView(TSize page, int dx, int dy, TRect& view);
/// The same by one step, which is a fifth of the view.
void Shell_ScrollRectByPageStep(TSize page, Direction direction, TRect& view);

// Two rules, each of which serves both axes.

/// For the element that is to get the focus: always towards it, by at most a step when it lies
/// ahead. Positive is forward.
int Shell_ScrollStepVertical(Span element, Span view, bool forward);
/// For the element that has the focus: through it step by step, and never against the travel.
int Shell_ScrollStepHorizontal(Span element, Span view, bool forward);
