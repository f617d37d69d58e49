/*
 * Works out how far to move the view over a page, either by a fixed step or in relation to an
 * element. The element rules are written for forward travel; backward travel mirrors both spans
 * about zero, runs the same rule and negates the answer. Element coordinates may be extreme, so
 * the sums that could overflow saturate.
 */
#include "shell/frame/view_steps.h"

#include <algorithm>

namespace {

constexpr int kStepsPerView = 5;

int StepOf(Span view) {
    return (view.end - view.start) / kStepsPerView;
}

/// The rules for going backward are those for going forward, seen from the other end.
Span Mirrored(Span span) {
    // The ends swap as they change sign, so that start stays below end: 10..30 becomes -30..-10.
    return {SaturatingSub(0, span.end), SaturatingSub(0, span.start)};
}

bool IsInside(Span element, Span view) {
    return element.start >= view.start && element.end <= view.end;
}

bool Covers(Span element, Span view) {
    return element.start <= view.start && element.end >= view.end;
}

bool IsLonger(Span element, Span view) {
    return SaturatingSub(element.end, element.start) > view.end - view.start;
}

/// For an element that ends beyond the view and starts inside or beyond it.
int Approach(Span element, Span view) {
    const int toStart = SaturatingSub(element.start, view.start);
    const bool reachesIn = element.start < view.end;
    // With a view of 0..100, an element at 90..120 gives the step of 20, but one at 90..300 gives
    // 90, which brings its start to the view's start.
    return reachesIn && IsLonger(element, view) ? toStart : std::min(toStart, StepOf(view));
}

}  // namespace

void Shell_ClampRectToView(TSize page, int dx, int dy, TRect& view) {
    // The outer max must come last: a page 300 wide in a view of 400 gives a limit of -100, which
    // it turns into 0.
    view.x = std::max(0, std::min(SaturatingAdd(view.x, dx), page.width - view.width));
    view.y = std::max(0, std::min(SaturatingAdd(view.y, dy), page.height - view.height));
}

void Shell_ScrollRectByPageStep(TSize page, Direction direction, TRect& view) {
    const int sign = IsForward(direction) ? 1 : -1;
    if (IsVertical(direction))
        Shell_ClampRectToView(page, 0, sign * StepOf(Span::Down(view)), view);
    else
        Shell_ClampRectToView(page, sign * StepOf(Span::Across(view)), 0, view);
}

int Shell_ScrollStepVertical(Span element, Span view, bool forward) {
    if (!forward)
        return -Shell_ScrollStepVertical(Mirrored(element), Mirrored(view), true);
    if (IsInside(element, view) || Covers(element, view))
        return 0;
    if (element.start > view.start)
        return Approach(element, view);
    // The element starts before the view here. With a view of 0..100, one at -300..50 gives -50 to
    // show its end, and one at -30..50 gives -30 to show its start.
    const bool showsItsEnd = element.end > view.start && IsLonger(element, view);
    return showsItsEnd ? element.end - view.end : SaturatingSub(element.start, view.start);
}

int Shell_ScrollStepHorizontal(Span element, Span view, bool forward) {
    if (!forward)
        return -Shell_ScrollStepHorizontal(Mirrored(element), Mirrored(view), true);
    if (element.end <= view.end)
        return 0;
    // An element that doesn't cover the view must start beyond the view's start here, so Approach
    // never gives a backward move.
    return Covers(element, view) ? StepOf(view) : Approach(element, view);
}
