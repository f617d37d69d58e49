/*
 * Keeps the timers of all documents in two lists: those waiting, ordered by deadline, and those
 * whose script has been started. A tick ends the scripts that are done, puts repeating timers back
 * among the waiting and starts at most one that is due. The scripts themselves advance in the
 * runtime's own tick, between two calls of TDomTimerList_Tick.
 */
#include "dom/host/timers.h"

#include <algorithm>

#include "base/port/system.h"
#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/frame_calls.h"
#include "dom/host/script_host.h"
#include "dom/items/navigation.h"
#include "layout/layout.h"
#include "script/script.h"

namespace {

/// Twelve days. Deadlines are compared by their differences, which must not overflow.
constexpr Millis kLongestDelay = 1 << 30;

// An object is locked for as long as the timer lives, since the script may have dropped its last
// reference; other values need no lock. False when out of memory.
bool Keep(TDomTimer& timer, const TJsValue& value) {
    return !value.isObject() || timer.locks.push(TJsObject_Hold(&value.object()));
}

/// Takes a timer that is in neither list.
void Arm(TDomTimerList& list, TDomTimer& timer) {
    timer.deadline = TPlat_GetTickCount() + timer.delay;
    // Searches from the end for the last timer that is not due later. With 100, 200 and 200
    // waiting, 150 goes after 100, and another 200 goes last, so equal deadlines run in the order
    // they were armed.
    TDomTimer* before = TList_Last(list.waiting);
    while (before && TTick_Between(before->deadline, timer.deadline) < 0)
        before = TList_Prev(list.waiting, before);
    TList_MoveAfter(list.waiting, before, &timer);
}

// Looks at the window that owns the timer, not at the one whose script set it.
bool IsStopped(const TDomTimer& timer) {
    const TDomDocument& document = *timer.owner->frame->domDocument;
    return TDom_FrameCalls().isDiscarded(*document.frame) ||
           document.layout->options->frameCalls.viewSwitches(*document.frame)
               .has(ViewSwitch::DisplayOff);
}

/// A started call of `function` with the global object as this; null when out of memory.
TJsContext* TDomTimer_RunFunction(TJsEnvironment& environment, TJsObject& function,
                                  std::span<const TJsValue> arguments) {
    ScopedHostContext context{TScriptHost_NewContext(environment, "Timer")};
    if (!context || !TJsContext_Call(*context, *environment.global, function, arguments))
        return nullptr;
    return context.release();
}

/// The text compiled and started; null when out of memory.
TJsContext* TDomTimer_RunText(TJsEnvironment& environment, std::string_view text) {
    ScopedHostContext context{TScriptHost_NewContext(environment, "Timer")};
    if (!context || !TJsContext_Load(*context, {text, 1, JsCodeKind::Function, {}}))
        return nullptr;
    return context.release();
}

// The code runs in the environment of the script that set the timer, even if the timer belongs to
// another window. Code that is not an object must already be a string.
TJsContext* Start(const TDomTimer& timer) {
    TJsEnvironment& environment = *timer.caller->environment;
    return timer.code.isObject()
               ? TDomTimer_RunFunction(environment, timer.code.object(), timer.arguments.span())
               : TDomTimer_RunText(environment, timer.code.string().text());
}

void EndFinished(TDomTimerList& list) {
    for (TDomTimer& timer : list.running) {
        // A timer whose start failed has no context and is treated as finished. One that has been
        // stopped loses its context even in the middle of a run.
        if (timer.context && TJsContext_IsRunning(*timer.context) && !IsStopped(timer))
            continue;
        TScriptHost_EndContext(std::exchange(timer.context, nullptr));
        if (timer.repeats) {
            // Arm needs a timer that is in neither list. It counts from now, not from the old
            // deadline: with a delay of 100 and a run of 30, the next start is at least 130 after
            // the last.
            TList_Unlink(list.running, &timer);
            Arm(list, timer);
        } else {
            TList_Remove(list.running, &timer);
        }
    }
}

}  // namespace

uint32_t TDomTimerList_Add(TDomTimerList& list, TDomTimer timer, const TJsValue& code,
                           std::span<const TJsValue> arguments) {
    // A delay of -5 becomes 0.
    timer.delay = std::clamp(timer.delay, 0, kLongestDelay);
    timer.code = code;
    if (!Keep(timer, code))
        return 0;
    for (const TJsValue& argument : arguments) {
        if (!Keep(timer, argument) || !timer.arguments.push(argument))
            return 0;
    }
    TDomTimer* added = TList_Append(list.waiting, std::move(timer));
    if (!added)
        return 0;
    // Appending was only to give the timer its place in memory; Arm then sorts it in.
    TList_Unlink(list.waiting, added);
    Arm(list, *added);
    return added->id = ++list.lastId;
}

Millis TDomTimerList_Tick(TDomTimerList& list) {
    EndFinished(list);
    for (TDomTimer& timer : list.waiting) {
        // Stopped timers stay in the list and can run once their window is shown again.
        if (IsStopped(timer))
            continue;
        // The list is ordered, so no later timer can be due sooner. A timer starts only when its
        // deadline has passed: with 40 left the wait is 41, and with 0 left it is 1.
        if (const Millis left = TTick_Between(TPlat_GetTickCount(), timer.deadline); left >= 0)
            return left + 1;
        TList_Unlink(list.waiting, &timer);
        TList_MoveBefore(list.running, nullptr, &timer);
        timer.context = Start(timer);
        return kTickNow;
    }
    return kTickIdle;
}

void TDomTimerList_RemoveById(TDomTimerList& list, uint32_t id, const TScriptDocState& caller) {
    const auto isMeant = [&](const TDomTimer& timer) {
        return timer.id == id &&
               TDomOrigin_MayAccess(*caller.frame->self, *timer.owner->frame->self);
    };
    for (TDomTimer& timer : list.running) {
        // The script that clears a timer may be the timer's own, so its context is left to finish;
        // EndFinished then removes the timer instead of arming it again.
        if (isMeant(timer))
            timer.repeats = false;
    }
    for (TDomTimer& timer : list.waiting) {
        if (isMeant(timer))
            return TList_Remove(list.waiting, &timer);
    }
}

void TDomTimerList_RemoveByOwner(TDomTimerList& list, const TScriptDocState& state) {
    for (TList<TDomTimer>* timers : {&list.waiting, &list.running}) {
        for (TDomTimer& timer : *timers) {
            // Either window's end is enough: the owner's, or that of the caller, in whose
            // environment the code runs.
            if (timer.owner != &state && timer.caller != &state)
                continue;
            TScriptHost_EndContext(timer.context);
            TList_Remove(*timers, &timer);
        }
    }
}
