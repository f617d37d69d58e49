#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/engine_calls.h"
#include "dom/items/image_map.h"
#include "layout/boxes/box_tree.h"

namespace {

constexpr TDomEventTypeInfo TDomEventTypeTable[] = {
    // name, bubbles, cancelable
    {"DOMFocusIn", true, false}, {"DOMFocusOut", true, false},    {"DOMActivate", true, true},
    {"click", true, true},       {"mousedown", true, true},       {"mouseup", true, true},
    {"mouseover", true, true},   {"mousemove", true, false},      {"mouseout", true, true},
    {"load", false, false},      {"unload", false, false},        {"abort", true, false},
    {"error", true, false},      {"select", true, false},         {"change", true, false},
    {"submit", true, true},      {"reset", true, true},           {"focus", false, false},
    {"blur", false, false},      {"resize", true, false},         {"scroll", true, false},
    {"wml_action", true, false}, {"keypress", true, true},        {"keydown", true, true},
    {"keyup", true, true},       {"script_scheme", false, false},
};
static_assert(std::size(TDomEventTypeTable) == static_cast<size_t>(DomEventType::ScriptScheme) + 1);

TFocusItem* ListenersOf(TLayout& layout, TElementBox& box) {
    // The root's handlers may have been set before it had a box.
    TFocusItem* item =
        box.parentElement() ? box.focusItem : TFocusItem_ForNode(layout, box, nullptr);
    return item && !item->flags.has(FocusFlag::Disabled) ? item : nullptr;
}

// False while a handler is still running; the next call goes on behind it.
bool RunItems(TDomDocument& document, TFocusItem& listeners, TQueuedEvent& queued) {
    TDomEvent& event = queued.event;
    while (TDocItem* item = event.currentItem ? event.currentItem->next : listeners.firstItem) {
        event.currentItem = item;
        if (item->disabled || !item->events.hasAny(event.type))
            continue;
        TDocItem_Activate(document, listeners, *item, queued);
        if (!TDocScript_StepHandler(document, queued))
            return false;
    }
    return true;
}

bool GoesOnToParent(const TDomEvent& event, bool metListeners) {
    // The load of an image must not be taken for the load of the page.
    if (event.type == DomEventType::Load)
        return false;
    return !metListeners || (TDomEvent_GetTypeInfo(event.type).bubbles &&
                             !event.flags.has(DomEventFlag::PropagationStopped));
}

bool RunListeners(TDomDocument& document, TQueuedEvent& queued) {
    TDomEvent& event = queued.event;
    if (!TDocScript_StepHandler(document, queued))
        return false;
    while (TElementBox* box = event.currentBox) {
        TFocusItem* listeners = ListenersOf(*document.layout, *box);
        if (listeners && !RunItems(document, *listeners, queued))
            return false;
        event.currentBox = GoesOnToParent(event, listeners) ? box->parentElement() : nullptr;
        event.currentItem = nullptr;
        event.phase = DomEventPhase::Bubbling;
    }
    return true;
}

// As if in a tick, so that what the handlers raise, in any document, is queued: the script
// runtime must not be entered again from one of its own natives.
void DispatchAtOnce(TBrowser& engine, TDomDocument& document, TQueuedEvent& queued) {
    const DomTickScope asInTick{engine};
    if (TDomEvent_DispatchQueued(document, queued))
        TList_Remove(document.dom.events, &queued);
}

}  // namespace

const TDomEventTypeInfo& TDomEvent_GetTypeInfo(DomEventType type) {
    return TDomEventTypeTable[static_cast<size_t>(type)];
}

bool TDomEvent_Post(TDomDocument& document, const TDomEvent& event) {
    if (!document.isActive())
        return false;
    TQueuedEvent* queued = TList_Append(document.dom.events, {event, {}});
    if (!queued)
        return false;
    queued->event.phase = DomEventPhase::AtTarget;
    queued->event.currentBox = event.target;
    queued->event.currentItem = nullptr;

    if (document.dom.events.count == 1)
        document.dom.headWait = kTickNow;
    TBrowser& engine = *document.domFrame->domWindow->engine;
    if (!TDom_EngineCalls().isInTick(engine)) {
        if (document.dom.events.count == 1)
            DispatchAtOnce(engine, document, *queued);
        TDom_EngineCalls().wakeUp(engine);
    }
    return true;
}

bool TDomEvent_Dispatch(TLayout& layout, TElementBox* target, TDomEvent event) {
    event.target = target;
    return TDomEvent_Post(*layout.domDocument, event);
}

TElementBox* TDomEvent_TargetOfBox(const TLayout& layout, TBox* box, TPoint boxPoint) {
    if (!box)
        return nullptr;
    switch (box->kind) {
    case BoxKind::Element: return &box->as<TElementBox>();
    case BoxKind::Block: return box->as<TBlockBox>().element;
    case BoxKind::Marquee: return box->up()->as<TBlockBox>().element;
    case BoxKind::TextRun: return box->as<TTextRunBox>().flow->element;
    case BoxKind::Replaced:
        return TDomEvent_ImageMapTarget(*layout.domDocument, box->as<TReplacedBox>().flow->element,
                                        boxPoint);
    default: return nullptr;
    }
}

bool TDomEvent_DispatchFromNode(TLayout& layout, TBox* box, const TDomEvent& event) {
    // An image's own "load" is not about any point of it.
    auto* image = event.type == DomEventType::Load ? box_cast<TReplacedBox>(box) : nullptr;
    return TDomEvent_Dispatch(
        layout, image ? image->flow->element : TDomEvent_TargetOfBox(layout, box, event.boxPoint),
        event);
}

void TDomEvent_FireById(TLayout& layout, TFocusItem& item, DomEventType type) {
    TDomEvent_Dispatch(layout, item.box, {.type = type});
}

bool TDomEvent_DispatchQueued(TDomDocument& document, TQueuedEvent& queued) {
    if (queued.event.type == DomEventType::ScriptScheme)
        return TDocScript_StepScript(document, queued.run);

    if (!RunListeners(document, queued) || !TDomEvent_DefaultAction(*document.layout, queued.event))
        return false;
    TDom_EngineCalls().eventDone(document, queued.event);
    TDocScript_ReleaseRecord(document, queued.run);
    return true;
}

void TDomEvent_RemoveAllListeners(TDomDocument& document) {
    for (TQueuedEvent& queued : document.dom.events)
        TDocScript_ReleaseRecord(document, queued.run);
    TList_Clear(document.dom.events);
}
