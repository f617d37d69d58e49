/*
 * Builds the items of a document, carries out their behaviour when they are activated, and frees
 * them as the document closes. Each constructor appends one item to the document's list, filled in
 * with what its kind needs. TDocItem_Activate switches on that kind and passes the work on to
 * navigation, form controls, styling or scripts. An item may hold a locked script function, which
 * can only be given back through the document's script engine, so items are released through their
 * document.
 */
#include "dom/items/doc_item.h"

#include "dom/doc_state.h"
#include "dom/frame_calls.h"
#include "dom/items/navigation.h"
#include "layout/box_style/box_style.h"
#include "layout/boxes/element_boxes.h"
#include "layout/layout.h"
#include "markup/text_decoding.h"
#include "style/cascade/cascade.h"

namespace {

TDocItem* Add(TDomDocument& document, TDocItem item) {
    return TList_Append(document.dom.items, std::move(item));
}

// The item takes references of its own to both atoms, and the caller keeps the ones it has. Only a
// plain link makes its element focusable; a server map link does not.
TDocItem* AddLink(TDomDocument& document, DocItemKind kind, TAtom* url, TAtom* target) {
    return Add(document, {.kind = kind,
                          .makesFocusable = kind == DocItemKind::Link,
                          .events = DomEventType::Activate,
                          .url = ScopedAtom{TAtom_Retain(url)},
                          .name = ScopedAtom{TAtom_Retain(target)}});
}

// The name is interned before anything is appended, so a failure leaves no nameless item in the
// list.
TDocItem* AddNamed(TDomDocument& document, DocItemKind kind, std::string_view name) {
    ScopedAtom atom{TAtom_Intern(name)};
    return atom ? Add(document, {.kind = kind, .name = std::move(atom)}) : nullptr;
}

void TDocItem_ActivateLink(TDomDocument& document, const TDocItem& item) {
    TDomNavigation_FollowLink(document, item.url.get(), item.name.get());
}

void TDocItem_ActivateMapLink(TDomDocument& document, const TDocItem& item,
                              const TDomEvent& event) {
    const ScopedAtom url{
        TImageMap_PointUrl(document, *event.target, item.url.get(), event.boxPoint)};
    // A point without a URL follows nothing, though TDocItem_Activate has already stopped the
    // event by then. The atom is the caller's own and is released on return, after the navigation
    // has been asked for.
    if (url)
        TDomNavigation_FollowLink(document, url.get(), item.name.get());
}

// A page that styles the focus itself gets no highlight from the browser.
bool CascadeForState(TDomDocument& document, const TFocusItem& focusItem, const TDocItem& item,
                     TCssDeclRef& declarations) {
    TCssDeclEditor editor;
    bool usedFocusRule = false;
    if (!TDocument_CascadeIntoDeclarations(*document.layout->document, editor, *item.element,
                                           TFocusItem_GetPseudoClasses(focusItem), &usedFocusRule))
        return false;
    // The order matters: first the cascade for the present state, then what scripts have set, and
    // the focus decorations last, on top of both.
    TCssDeclEditor_Merge(editor, item.declarations);
    if (focusItem.flags.has(FocusFlag::Focus)) {
        // With the focus and no focus rule in the page, the element gets both decorations. With
        // such a rule it gets Active alone, and without the focus neither.
        TCssDeclEditor_AddDecoration(editor, TextDecoration::Active);
        if (!usedFocusRule)
            TCssDeclEditor_AddDecoration(editor, TextDecoration::FocusedLink);
    }
    return TCssDeclEditor_Commit(editor, document.declStore, declarations);
}

// Runs for every event the highlight listens to, so it stops early when the focus item's state
// gives no cause to restyle. Without an element the declarations stay empty and the call only
// repaints. If the cascade fails, the element keeps the look it had.
void TDocItem_Highlight(TDomDocument& document, TFocusItem& focusItem, const TDocItem& item,
                        DomEventType type) {
    if (!TFocusItem_UpdateState(focusItem, type))
        return;
    ScopedDeclRef declarations{document.declStore};
    if (!item.element || CascadeForState(document, focusItem, item, declarations))
        TFocusItem_RestyleAndRepaint(document, focusItem, declarations);
}

// Lets go of the handler only; the item itself stays in the list. The function pointer is cleared
// as its lock is given back, so a second release does not unlock it twice.
void TDocItem_Release(TDomDocument& document, TDocItem& item) {
    item.handlerText.reset();
    TScriptSlot& slot = document.scriptSlot;
    if (item.handlerFunction)
        slot.engine->funcs->unlockObject(slot, std::exchange(item.handlerFunction, nullptr));
}

}  // namespace

TDocItem* TDocItem_NewLink(TDomDocument& document, TAtom* url, TAtom* target) {
    return AddLink(document, DocItemKind::Link, url, target);
}

TDocItem* TDocItem_NewLinkAlt(TDomDocument& document, TAtom* url, TAtom* target) {
    return AddLink(document, DocItemKind::ServerMapLink, url, target);
}

TDocItem* TDocItem_NewMapUse(TDomDocument& document, std::string_view mapName) {
    return AddNamed(document, DocItemKind::MapUse, mapName);
}

TDocItem* TDocItem_NewRadio(TDomDocument& document, TFormControl& control) {
    return Add(document,
               {.kind = DocItemKind::Radio, .events = DomEventType::Click, .control = &control});
}

TDocItem* TDocItem_NewCheckbox(TDomDocument& document, TFormControl& control) {
    return Add(document,
               {.kind = DocItemKind::Checkbox, .events = DomEventType::Click, .control = &control});
}

TDocItem* TDocItem_NewLabel(TDomDocument& document, std::string_view controlId) {
    return controlId.empty() ? Add(document, {.kind = DocItemKind::Label})
                             : AddNamed(document, DocItemKind::Label, controlId);
}

TDocItem* TDocItem_NewRestyle(TDomDocument& document, DomEventMask events,
                              TCssDeclRef declarations) {
    // The declarations are assigned only once the item is in the list, so a failed append leaves
    // no reference to give back.
    TDocItem* item = Add(document, {.kind = DocItemKind::Restyle, .events = events});
    if (item)
        TCssDeclRef_Assign(item->declarations, declarations, document.declStore);
    return item;
}

TDocItem* TDocItem_NewHighlight(TDomDocument& document, DomEventMask events,
                                TElementNode* element) {
    return Add(document, {.kind = DocItemKind::Highlight, .events = events, .element = element});
}

TDocItem* TDocItem_NewScriptHandler(TDomDocument& document, DomEventMask events,
                                    std::string_view attributeValue, bool makesFocusable,
                                    int line) {
    const Charset charset = TDom_FrameCalls().documentCharset(document);
    // Decoded before the item is added: if this fails, the list is unchanged.
    ScopedStr text{TText_DecodeToHandle(attributeValue, document.frame, charset, charset,
                                        DecodeMode::AsWritten)};
    if (!text)
        return nullptr;
    return Add(document, {.kind = DocItemKind::ScriptHandler,
                          .makesFocusable = makesFocusable,
                          .events = events,
                          .handlerLine = line,
                          .handlerText = std::move(text)});
}

TDocItem* TDocItem_NewCallback(TDomDocument& document, DomEventMask events,
                               TDocItemCallback callback, TElementNode* element) {
    return Add(document, {.kind = DocItemKind::Callback,
                          .events = events,
                          .element = element,
                          .callback = callback});
}

TDocItem* TDocItem_NewMouseDown(TDomDocument& document, TDocMarqueeEntry* marquee) {
    return Add(
        document,
        {.kind = DocItemKind::MarqueeStart, .events = DomEventType::MouseDown, .marquee = marquee});
}

// A missing focus item is treated like one without items. Items are tried in the order of their
// links, and disabled ones are skipped even when the kind fits.
TDocItem* TDocItem_FindChildByKind(const TFocusItem* focusItem, DocItemKind kind) {
    TDocItem* item = focusItem ? focusItem->firstItem : nullptr;
    while (item && (item->kind != kind || item->disabled))
        item = item->next;
    return item;
}

TDocItem* TDocItem_FindChildByKindAndMask(const TFocusItem* focusItem, DocItemKind kind,
                                          DomEventMask events) {
    TDocItem* item = focusItem ? focusItem->firstItem : nullptr;
    // One event in common is enough: an item that listens to Click and MouseDown is found with a
    // mask of Click alone.
    while (item && (item->kind != kind || item->disabled || !item->events.hasAny(events)))
        item = item->next;
    return item;
}

// Neither `disabled` nor the item's event mask is looked at here; choosing an item that should act
// is up to the caller. Links, controls and marquees keep the event from going further, while
// restyles, highlights, handlers and callbacks leave its flags alone here, so that several of them
// can answer the same event.
void TDocItem_Activate(TDomDocument& document, TFocusItem& focusItem, TDocItem& item,
                       TQueuedEvent& queued) {
    TDomEvent& event = queued.event;
    // Called before the action in each case, so the event is stopped even if the action finds
    // nothing to do.
    const auto stopPropagation = [&event] { event.flags.set(DomEventFlag::PropagationStopped); };
    switch (item.kind) {
    case DocItemKind::Link:
        stopPropagation();
        TDocItem_ActivateLink(document, item);
        break;
    case DocItemKind::ServerMapLink:
        stopPropagation();
        TDocItem_ActivateMapLink(document, item, event);
        break;
    case DocItemKind::Radio:
        stopPropagation();
        TRadio_Check(document, *item.control);
        break;
    case DocItemKind::Checkbox:
        stopPropagation();
        TFormControl_Toggle(document, *item.control);
        break;
    case DocItemKind::MarqueeStart:
        stopPropagation();
        document.layout->options->frameCalls.setupMarquee(*document.layout->document, *item.marquee,
                                                          MarqueeSetup::IfStopped);
        break;
    case DocItemKind::Restyle:
        // Needs the focus item to have a box, which is followed unchecked.
        TStyle_RestyleElement(*document.layout, *focusItem.box, item.declarations, true);
        break;
    case DocItemKind::Highlight: TDocItem_Highlight(document, focusItem, item, event.type); break;
    case DocItemKind::ScriptHandler:
        // The handler may not have finished when this returns, so nothing after it can rely on its
        // outcome. It is given the whole queued event and not just `event`.
        TDocScript_StartHandler(document, focusItem, item, queued);
        break;
    case DocItemKind::Callback: item.callback(document, item, event); break;
    // These two carry a name for others to look up and do nothing when they are activated.
    case DocItemKind::MapUse:
    case DocItemKind::Label: break;
    }
}

// The old handler goes first, text and function alike, so an item never holds both. Passing the
// function it already has is fine, because the caller brings a further lock that outlasts the one
// given back. With null the item is left without a handler.
void TDocItem_SetHandlerFunction(TDomDocument& document, TDocItem& item, TJsObject* function) {
    TDocItem_Release(document, item);
    item.handlerFunction = function;
}

void TDocItem_ReleaseAll(TDomDocument& document) {
    // One walk: a page's items outgrow the caches, and each step of a walk waits for memory.
    TList<TDocItem>& items = document.dom.items;
    // The first item is taken anew each time, so no link is read from an item that has been
    // removed. The handler must be released before the removal, while the item's fields still
    // exist, and the script engine has to be there as long as items hold functions.
    while (TDocItem* item = TList_First(items)) {
        TDocItem_Release(document, *item);
        TList_Remove(items, item);
    }
}
