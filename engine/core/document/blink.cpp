// Text whose decoration is "blink".
#include "base/port/system.h"
#include "core/browser.h"
#include "core/frames/frame_gfx.h"
#include "layout/boxes/box_tree.h"
#include "layout/paint/element_rects.h"

namespace {

// As the BlinkDuration setting, this value means that blinking has no time limit.
constexpr Millis kEndless = -1;

Millis TimeSetting(const TDocument& document, Setting item) {
    return TFrame_GetEngine(*document.frame).settings.get(item);
}

/// Text in a marquee may be anywhere in it, so the outermost marquee is what gets repainted.
TElementBox& ElementToRepaint(TElementBox& blinking) {
    TElementBox* element = &blinking;
    for (TElementBox* above = element; above; above = above->parentElement()) {
        if (above->renderKind == RenderKind::Marquee)
            element = above;
    }
    return *element;
}

// Changes the entry and the flag on its boxes together, so that stepping and the box tree agree.
void SetStopped(TDocBlinkEntry& entry, bool stopped) {
    entry.stopped = stopped;
    TBox_PropagateFlag32(*entry.element, stopped);
}

}  // namespace

TDocTimer* TDocument_NewBlinkTimer(TDocument& document) {
    return document.timers.blinkTimer = TDocument_NewTimer(document, DocTimerKind::Blink);
}

// With a limited duration the entry begins stopped, so its time runs from when
// TDocument_RepaintBlinking first finds it visible, not from when it was added. With kEndless it
// blinks from the start and needs no stop time.
bool TDocument_AddBlinkElement(TDocument& document, TElementBox& element) {
    const bool limited = TimeSetting(document, Setting::BlinkDuration) != kEndless;
    return TList_Append(document.timers.blinking, {.element = &element, .stopped = limited}) !=
           nullptr;
}

// The rectangles are kept without the scroll position, which is subtracted at each step, so
// scrolling alone does not make them stale. A new layout does.
void TDocument_UpdateBlinkRects(TDocument& document) {
    for (TDocBlinkEntry& entry : document.timers.blinking)
        entry.rect =
            TDomNode_UnionBoxRects(document.frame->view.layout, ElementToRepaint(*entry.element));
}

void TDocument_RepaintBlinking(TDocument& document, const TRect& visible) {
    const Millis duration = TimeSetting(document, Setting::BlinkDuration);
    bool anyVisible = false;
    for (TDocBlinkEntry& entry : document.timers.blinking) {
        if (!TRect_Intersect(entry.rect, visible))
            continue;
        anyVisible = true;
        // An entry that is already blinking keeps its stop time. With a duration of 5000, one
        // first seen at tick 20000 may stop after 25000; once stopped, it gets a fresh 5000 when a
        // later call finds it visible.
        if (entry.stopped) {
            entry.stopTick = TPlat_GetTickCount() + static_cast<Tick>(duration);
            SetStopped(entry, false);
        }
    }

    TDocTimer* timer = document.timers.blinkTimer;
    if (!anyVisible)
        TDocument_CancelTimer(document, timer);
    else if (!timer->running)
        TDocument_StartTimer(document, *timer, TimeSetting(document, Setting::BlinkShownTime));
}

void TDocument_StepBlink(TDocument& document) {
    TFrame& frame = *document.frame;
    // No timer is started on this way out, so blinking rests until something else starts it.
    if (frame.window->viewSwitches.has(ViewSwitch::DisplayOff))
        return;
    const bool hidden = !document.flags.has(DocumentFlag::BlinkPhase);
    document.flags.set(DocumentFlag::BlinkPhase, hidden);

    // Time runs out only on a step into the hidden phase, when the last repaint was for the shown
    // one. The entry can then be skipped below without a repaint.
    const bool mayStop = hidden && TimeSetting(document, Setting::BlinkDuration) != kEndless;
    bool anyBlinking = false;
    for (TDocBlinkEntry& entry : document.timers.blinking) {
        if (mayStop && !entry.stopped && TPlat_MillisSince(entry.stopTick) > 0)
            SetStopped(entry, true);
        if (entry.stopped)
            continue;
        anyBlinking = true;
        TRect rect = entry.rect;
        TRect_Offset(rect, -frame.view.scrollX, -frame.view.scrollY);
        TFrame_GfxInvalidateRect(frame, rect);
    }
    TFrame_GfxUpdateWindow(frame);

    // After a step into the hidden phase the timer runs once more even if every entry has just
    // stopped, so that BlinkPhase is cleared again. The next step then finds nothing blinking and
    // lets the timer lapse.
    if (hidden || anyBlinking) {
        const Setting delay = hidden ? Setting::BlinkHiddenTime : Setting::BlinkShownTime;
        TDocument_StartTimer(document, *document.timers.blinkTimer, TimeSetting(document, delay));
    }
}
