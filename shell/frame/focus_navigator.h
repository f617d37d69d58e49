#pragma once

#include "core/frames/focus.h"
#include "shell/frame/view_steps.h"

struct TBrowser;

/// Moves a window's focus for one press of an arrow key.
class CFocusNavigator {
public:
    CFocusNavigator(TBrowser& engine, TWindow& window);

    /// Takes the focus from an element that is not in view.
    void SettleFocus();
    /// "Select link (jump)": goes to the next element, however far that scrolls.
    void MoveFocusByArrowKey(Direction direction);
    /// "Select link (scroll)": scrolls a step at a time, and takes an element once it is in view.
    void NavigateDirection(Direction direction);

private:
    enum class RowsBy { Top, LinePosition };

    void TakeReport();
    TFocusTarget Describe(TFocusItem* element) const;
    TFocusTarget Neighbour(const TFocusTarget& target, bool forward) const;
    void Focus(TFocusItem* element);

    /// The nearest link beyond the view; a link found sideways is scrolled into view.
    TFocusTarget FindLinkInDirection(Direction direction) const;
    /// The jump mode's choice for Up and Down, scrolled into view.
    TFocusTarget FindFocusCandidate(Direction direction) const;
    /// The scroll mode's choice, which moves nothing: the view approaches it a step at a time.
    TFocusTarget FindFocusCandidateInFrames(Direction direction) const;
    TFocusTarget FindFirstBeyondFocus(Direction direction) const;
    TFocusTarget NearestInRow(TFocusTarget first, bool forward, RowsBy rows) const;
    void Reveal(const TRect& rect, bool partial) const;

    // These move `view_`.
    bool RevealFocused(Direction direction);
    void StepOrWrap(Direction direction);
    bool IsAtEdge(Direction direction) const;
    Direction WrapToNextRow(Direction direction);
    bool ApproachCandidate(const TFocusTarget& candidate, Direction direction);
    void MoveView(int dx, int dy) { Shell_ClampRectToView(pageSize_, dx, dy, view_); }

    TBrowser& engine_;
    TWindow& window_;
    TFocusReport report_;
    TSize pageSize_;
    TRect view_;
};
