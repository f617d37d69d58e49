/*
 * Keeps one list of a document's timers, running ones first by due time and stopped ones behind
 * them. TDocument_StartTimer and TDocument_CancelTimer keep that order, so TDocument_RunTimers
 * needs to look only at the head. It stops a due timer, fires it, and answers the wait until the
 * next.
 */
#include "core/document/timers.h"

#include <algorithm>

#include "base/port/system.h"
#include "core/document.h"
#include "page/wml/wml_document.h"

namespace {

void TDocument_FireTimer(TDocument& document, TDocTimer& timer) {
    switch (timer.kind) {
    case DocTimerKind::Blink: return TDocument_StepBlink(document);
    case DocTimerKind::WmlCard: return TWml_PostTaskEvent(document, timer.element);
    case DocTimerKind::Marquee: return TDocument_StepMarquee(document, *timer.marquee);
    // The frame's step that follows starts the document.
    case DocTimerKind::WrittenDocument: return;
    }
}

Millis TimeUntilFirstTimer(const TDocument& document) {
    const TDocTimer* first = TList_First(document.timers.list);
    if (!first || !first->running)
        return kTickIdle;
    // An overdue timer gives a negative time; it is raised to kTickNow, the value that
    // TDocument_RunTimers tests for.
    return std::max(TTick_Between(TPlat_GetTickCount(), first->due), kTickNow);
}

}  // namespace

TDocTimer* TDocument_NewTimer(TDocument& document, DocTimerKind kind, TElementBox* element) {
    return TList_Append(document.timers.list, {.kind = kind, .element = element});
}

TDocTimer* TDocument_FindTimer(TDocument& document, DocTimerKind kind) {
    for (TDocTimer& timer : document.timers.list) {
        if (timer.kind == kind)
            return &timer;
    }
    return nullptr;
}

void TDocument_StartTimer(TDocument& document, TDocTimer& timer, Millis delay) {
    TList<TDocTimer>& list = document.timers.list;
    TList_Unlink(list, &timer);
    timer.running = true;
    timer.due = TPlat_GetTickCount() + static_cast<Tick>(delay);

    // Goes back past stopped timers and those due later. Between timers due at 100 and 200, one
    // due at 150 lands after the first; with equal times the one started earlier stays ahead.
    TDocTimer* before = TList_Last(list);
    while (before && (!before->running || TTick_Between(before->due, timer.due) < 0))
        before = TList_Prev(list, before);
    TList_MoveAfter(list, before, &timer);
}

void TDocument_CancelTimer(TDocument& document, TDocTimer* timer) {
    if (!timer)
        return;
    timer->running = false;
    TList_MoveBefore(document.timers.list, nullptr, timer);
}

Millis TDocument_RunTimers(TDocument& document) {
    if (TimeUntilFirstTimer(document) == kTickNow) {
        TDocTimer* timer = TList_First(document.timers.list);
        // Stopped before it fires, so that a handler that starts the timer again is not undone.
        TDocument_CancelTimer(document, timer);
        TDocument_FireTimer(document, *timer);
    }
    return TimeUntilFirstTimer(document);
}

void TDocument_ForgetElementBox(TDocument& document, TElementBox& element) {
    TDocTimers& timers = document.timers;
    for (TDocBlinkEntry& entry : timers.blinking) {
        if (entry.element == &element)
            TList_Remove(timers.blinking, &entry);
    }
    for (TDocMarqueeEntry& marquee : timers.marquees) {
        if (marquee.timer->element == &element) {
            // The timer goes first, as it is reached through the marquee entry.
            TList_Remove(timers.list, marquee.timer);
            TList_Remove(timers.marquees, &marquee);
        }
    }
}
