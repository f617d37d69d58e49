/*
 * Walks the tree through its firstChild, nextSibling and parent links alone, without a stack. A
 * TFrameIter does not remember its root, so the caller has to end the walk by testing
 * TFrameIter_AtEnd.
 */
#include "core/frames/frame_iter.h"

#include "core/frame.h"

TFrameIter TFrameIter_Begin(TFrame& root, FrameVisit visit) {
    return {&root, visit, false};
}

void TFrameIter_Next(TFrameIter& iter) {
    if (!iter.started) {
        iter.started = true;
    } else if (iter.visit == FrameVisit::Entering) {
        if (iter.frame->firstChild)
            iter.frame = iter.frame->firstChild;
        else
            iter.visit = FrameVisit::Leaving;
    } else if (iter.frame->nextSibling) {
        iter.frame = iter.frame->nextSibling;
        iter.visit = FrameVisit::Entering;
    } else {
        // The visit stays Leaving, so a parent is reported as left right after its last child.
        iter.frame = iter.frame->parent;
    }
}

bool TFrameIter_AtEnd(const TFrameIter& iter, const TFrame& frame, FrameVisit visit) {
    return iter.started && iter.frame == &frame && iter.visit == visit;
}

void TFrameIter_SkipChildren(TFrameIter& iter) {
    // Clearing started as well makes the next step stay on this frame, which it then reports as
    // Leaving.
    iter.visit = FrameVisit::Leaving;
    iter.started = false;
}

TFrame* TFrameIter_Current(const TFrameIter& iter) {
    return iter.started || iter.visit == FrameVisit::Leaving ? iter.frame : nullptr;
}

TFrame* TFrame_NextInTree(const TFrame& frame, const TFrame& root, bool skipChildren) {
    if (frame.firstChild && !skipChildren)
        return frame.firstChild;
    // Stopping the climb at root keeps the root's own siblings out of the walk.
    for (const TFrame* each = &frame; each && each != &root; each = each->parent) {
        if (each->nextSibling)
            return each->nextSibling;
    }
    return nullptr;
}
