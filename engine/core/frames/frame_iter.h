// Walking a tree of frames.
#pragma once

struct TFrame;

enum class FrameVisit { Leaving, Entering };

/// A depth-first walk that reports each frame twice: on entering it and on leaving it.
struct TFrameIter {
    TFrame* frame = nullptr;
    FrameVisit visit = FrameVisit::Entering;
    bool started = false;
};

TFrameIter TFrameIter_Begin(TFrame& root, FrameVisit visit = FrameVisit::Entering);
/// Steps; the first step stays where the walk began. The caller reads `frame` and `visit`.
void TFrameIter_Next(TFrameIter& iter);
bool TFrameIter_AtEnd(const TFrameIter& iter, const TFrame& frame,
                      FrameVisit visit = FrameVisit::Leaving);
/// The next step leaves the current frame without entering its children.
void TFrameIter_SkipChildren(TFrameIter& iter);
/// Null before the first step.
TFrame* TFrameIter_Current(const TFrameIter& iter);

/// The frame entered after `frame` below `root`, or null.
TFrame* TFrame_NextInTree(const TFrame& frame, const TFrame& root, bool skipChildren = false);

/// `for (TFrame& frame : FrameTree{root})` visits a subtree, parents first. The body may replace
/// the children of the frame that it is given.
struct FrameTree {
    TFrame& root;

    struct Iterator {
        TFrame* frame;
        TFrame* root;

        TFrame& operator*() const { return *frame; }
        void operator++() { frame = TFrame_NextInTree(*frame, *root); }
        bool operator==(const Iterator&) const = default;
    };

    Iterator begin() const { return {&root, &root}; }
    Iterator end() const { return {nullptr, &root}; }
};
