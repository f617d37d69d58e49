#include "dom/doc_state.h"

#include "base/port/system.h"
#include "dom/frame_calls.h"

namespace {

constexpr Millis kEventSlice = 100;

void DestroyWidgets(TDomDocument& document) {
    for (TFormControl& control : document.dom.controls) {
        if (control.widget && control.kind != FormControlKind::Option)
            TDom_FrameCalls().destroyControl(*document.frame,
                                             std::exchange(control.widget, nullptr), control.kind);
    }
}

}  // namespace

bool TDocDom_Open(TDomDocument& document) {
    document.dom.rootItem = TFocusItem_New(document, nullptr, nullptr, {});
    if (document.dom.rootItem && TForm_New(document))
        return true;
    document.dom = {};
    return false;
}

Millis TDocDom_DispatchEvents(TDomDocument& document) {
    TList<TQueuedEvent>& events = document.dom.events;
    const Tick start = TPlat_GetTickCount();
    // Handlers that raise events for ever must not keep the slice going: those raised here wait
    // for the next one, but for the few that a tap's default actions chain.
    constexpr int kChainedEvents = 8;
    // A handler that ran may have set a timer, so the next tick must come at once to learn of it.
    bool ranAny = false;
    for (int left = events.count + kChainedEvents; left > 0 && !events.empty(); --left) {
        TQueuedEvent* head = TList_First(events);
        document.dom.headWait = kTickNow;
        if (!TDomEvent_DispatchQueued(document, *head))
            return ranAny ? kTickNow : document.dom.headWait;
        TList_Remove(events, head);
        ranAny = true;
        if (TPlat_MillisSince(start) > kEventSlice)
            break;
    }
    return ranAny || !events.empty() ? kTickNow : kTickIdle;
}

bool TDocDom_HasEventsDue(const TDomDocument& document) {
    return !document.dom.events.empty() && document.dom.headWait == kTickNow;
}

void TDocDom_Close(TDomDocument& document) {
    // What a native control reports as it goes must not reach the page.
    const bool wasActive = document.isActive();
    document.flags.clear(DocumentFlag::Active);
    DestroyWidgets(document);
    document.flags.set(DocumentFlag::Active, wasActive);

    TDomEvent_RemoveAllListeners(document);
    TDocItem_ReleaseAll(document);
    document.dom = {};
}
