// "onclick" and its kin.
#include "dom/bindings/access.h"
#include "dom/bindings/member_tables.h"
#include "dom/frame_calls.h"

namespace {

using enum HostKind;

/// The page's own "load" and "unload" happen to its root, also when they are asked of its BODY.
bool IsAboutWholePage(const TDomScope& scope, DomEventType type) {
    return scope.self.kind() == Window || scope.self.kind() == Document ||
           type == DomEventType::Load || type == DomEventType::Unload;
}

/// Null for an element without a box, while the script has to wait, and after an abort.
TFocusItem* ListenersOf(const TDomScope& scope, DomEventType type) {
    if (scope.waitsForDocument())
        return nullptr;
    if (IsAboutWholePage(scope, type))
        return scope.document().dom.rootItem;
    TElementBox* box = scope.elementBox();
    TFocusItem* item = box ? TFocusItem_ForNode(scope.layout(), *box, scope.node()) : nullptr;
    if (box && !item)
        TJsContext_Abort(scope.context);
    return item;
}

TDocItem* HandlerOf(const TFocusItem* listeners, DomEventType type) {
    return TDocItem_FindChildByKindAndMask(listeners, DocItemKind::ScriptHandler, type);
}

// One that the markup gave is a text, and reads as null.
template <DomEventType Type>
TJsValue TJsDomProp_EventHandler(const TDomAccess& access) {
    const TDocItem* item = HandlerOf(ListenersOf(access, Type), Type);
    return TJsValue::ObjectOrNull(item ? item->handlerFunction : nullptr);
}

void TJsDom_EventHandlerProperty(const TDomAccess& access, DomEventType type,
                                 const TJsValue& value) {
    TDomDocument& document = access.document();
    TFocusItem* listeners = ListenersOf(access, type);
    // The document's environment keeps the heap, and so the function, alive until the item goes.
    if (!listeners || !TDom_FrameCalls().scriptSlot(document, true))
        return;
    TDocItem* item = HandlerOf(listeners, type);
    if (!item &&
        !TFocusItem_AddChild(*listeners, item = TDocItem_NewScriptHandler(document, type, {}))) {
        TJsContext_Abort(access.context);
        return;
    }
    TDocItem_SetHandlerFunction(document, *item,
                                TJsObject_Hold(TJsValue_GetCallable(value)).release());
}

template <DomEventType Type>
constexpr TDomPropertyEntry Handler(std::string_view name, KindSet kinds) {
    const TDomSetter set = [](const TDomAccess& access, const TJsValue& value) {
        TJsDom_EventHandlerProperty(access, Type, value);
    };
    return {name, kinds, TJsDomProp_EventHandler<Type>, set, Takes::Anything};
}

constexpr KindSet kFocusable{Window, Select, Input, TextArea, Button, Label, Anchor, Area};
constexpr KindSet kPages{Window, Body, FrameSet};
constexpr KindSet kTappable =
    KindSet::Range(Body, TableCell).without({Break, BaseFont, Font, Param, Applet, Script}) |
    Document;

constexpr TDomPropertyEntry kProperties[] = {
    Handler<DomEventType::Blur>("onblur", kFocusable),
    Handler<DomEventType::Focus>("onfocus", kFocusable),
    Handler<DomEventType::Change>("onchange", {Select, Input, TextArea}),
    Handler<DomEventType::Select>("onselect", {Input, TextArea}),
    Handler<DomEventType::Reset>("onreset", Form),
    Handler<DomEventType::Submit>("onsubmit", Form),
    Handler<DomEventType::Load>("onload", kPages),
    Handler<DomEventType::Unload>("onunload", kPages),
    Handler<DomEventType::Click>("onclick", kTappable),
    Handler<DomEventType::KeyDown>("onkeydown", kTappable),
    Handler<DomEventType::KeyPress>("onkeypress", kTappable),
    Handler<DomEventType::KeyUp>("onkeyup", kTappable),
    Handler<DomEventType::MouseDown>("onmousedown", kTappable),
    Handler<DomEventType::MouseMove>("onmousemove", kTappable),
    Handler<DomEventType::MouseOut>("onmouseout", kTappable),
    Handler<DomEventType::MouseOver>("onmouseover", kTappable),
    Handler<DomEventType::MouseUp>("onmouseup", kTappable),
    {"ondblclick", kTappable},  // a pen has no double click
};

}  // namespace

const TDomMemberTable kHandlerMembers{kProperties};
