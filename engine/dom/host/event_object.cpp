#include "dom/host/event_object.h"

#include "base/containers/tree_walk.h"
#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/host/script_host.h"
#include "dom/page_calls.h"
#include "layout/boxes/element_boxes.h"
#include "markup/doc_tree.h"
#include "markup/frame_markup.h"
#include "script/script.h"

namespace {

const TJsClass kEventClass{
    .className = [](const TJsObject&) -> std::string_view { return "Event"; }};

/// Whether `object` describes `queued` to the handler that runs in `context`.
bool TJsEvent_IsEvent(const TQueuedEvent& queued, const TJsContext& context,
                      const TJsObject& object) {
    return queued.run.context == &context && queued.run.eventObject == &object;
}

// Only a handler of the event that is being dispatched has a say in it.
template <DomEventFlag Flag>
void TDomEvent_MarkCurrent(TJsContext& context, TJsArgs args) {
    TQueuedEvent* current = TList_First(TScriptDocState_Of(context).frame->domDocument->dom.events);
    if (current && TJsEvent_IsEvent(*current, context, args.self()))
        current->event.flags.set(Flag);
    TJsContext_ReturnUndefined(context);
}

void TJsEvent_stopPropagation(TJsContext& context, TJsArgs args) {
    TDomEvent_MarkCurrent<DomEventFlag::PropagationStopped>(context, args);
}

void TJsEvent_preventDefault(TJsContext& context, TJsArgs args) {
    TDomEvent_MarkCurrent<DomEventFlag::DefaultPrevented>(context, args);
}

constexpr TJsMethodDesc kEventMethods[] = {
    {"stopPropagation", TJsEvent_stopPropagation},
    {"preventDefault", TJsEvent_preventDefault},
};

struct NamedValue {
    std::string_view name;
    TJsValue value;
};

bool Define(TJsContext& context, TJsObject& object, std::initializer_list<NamedValue> properties) {
    for (const auto& [name, value] : properties) {
        if (!TJsObject_PutByName(context, object, name, value, JsAttribute::ReadOnly))
            return false;
    }
    return true;
}

TJsValue PhaseValue(DomEventPhase phase) {
    return TJsValue::Int(static_cast<int32_t>(phase));
}

TDocNode* NodeOfBox(const TDomFrame& frame, const TElementBox* box) {
    const TDocTree* tree = TDom_PageCalls().tree(frame.parseJobs);
    if (!box || !tree)
        return nullptr;
    if (box->focusItem && box->focusItem->node)
        return box->focusItem->node;
    return TNodePool_Find(tree->root, [box](const TDocNode* node) {
        const TElementNode* element = node->asElement();
        return element && element->box == box ? FindAnswer::Found : FindAnswer::Continue;
    });
}

/// The page as a whole is the window to "load" and "unload", and the document to other events.
/// Null without a node, and after an abort.
TJsObject* ObjectFor(TJsContext& context, TDocNode* node, DomEventType type) {
    const bool aboutWindow = type == DomEventType::Load || type == DomEventType::Unload;
    if (aboutWindow && (!node || node->kind == DocNodeKind::Document))
        return context.environment.global;
    const TJsDomWrapper* wrapper =
        node ? TScriptDocState_NodeWrapper(context, TScriptDocState_Of(context).ownBinding(), *node)
             : nullptr;
    return wrapper ? wrapper->object : nullptr;
}

bool TJsEvent_DefineProperties(TJsContext& context, TJsObject& object, const TDomEvent& event) {
    const TDomEventTypeInfo& type = TDomEvent_GetTypeInfo(event.type);
    TDocNode* node = NodeOfBox(*TScriptDocState_Of(context).frame, event.target);
    const TJsValue target = TJsValue::ObjectOrNull(ObjectFor(context, node, event.type));
    return TJsObject_PutStringByName(context, object, "type", type.name, JsAttribute::ReadOnly) &&
           Define(context, object,
                  {{"CAPTURING_PHASE", PhaseValue(DomEventPhase::Capturing)},
                   {"AT_TARGET", PhaseValue(DomEventPhase::AtTarget)},
                   {"BUBBLING_PHASE", PhaseValue(DomEventPhase::Bubbling)},
                   {"target", target},
                   {"srcElement", target},
                   {"bubbles", TJsValue::Boolean(type.bubbles)},
                   {"cancelable", TJsValue::Boolean(type.cancelable)},
                   {"timeStamp", TJsValue::Int(0)}}) &&
           TJsObject_DefineMethods(context, object, kEventMethods);
}

bool TJsEvent_DefineUIProperties(TJsContext& context, TJsObject& object) {
    return Define(context, object, {{"view", TJsValue::Object(*context.environment.global)}});
}

bool TJsEvent_DefineMouseProperties(TJsContext& context, TJsObject& object, TPoint point) {
    const TJsValue x = TJsValue::Int(point.x);
    const TJsValue y = TJsValue::Int(point.y);
    return Define(context, object,
                  {{"screenX", x},
                   {"screenY", y},
                   {"clientX", x},
                   {"clientY", y},
                   {"x", x},
                   {"y", y},
                   {"relatedNode", TJsValue::Null()}});
}

bool Describe(TJsContext& context, TJsObject& object, const TDomEvent& event) {
    const bool common = event.type <= DomEventType::Scroll;
    const bool userInterface = event.type <= DomEventType::MouseOut;
    const bool mouse = userInterface && event.type >= DomEventType::Click;
    return (!common || TJsEvent_DefineProperties(context, object, event)) &&
           (!userInterface || TJsEvent_DefineUIProperties(context, object)) &&
           (!mouse || TJsEvent_DefineMouseProperties(context, object, event.viewPoint));
}

/// In a handler's text, names are looked up in the element, its ancestors, the document and the
/// window, in this order.
JsScopeRef HandlerScope(TJsContext& context, const TScriptHandlerCall& call) {
    TVector<TJsObject*> objects;
    for (TDocNode* node = call.node; node; node = node->up()) {
        TJsObject* object =
            ObjectFor(context, node, node == call.node ? call.event->type : DomEventType::Click);
        if (!object || !objects.push(object))
            return {};
    }
    JsScopeRef scope = context.environment.globalScope;
    for (size_t i = objects.size(); i-- > 0 && scope;) {
        if (objects[i] != context.environment.global)
            scope = TJsScopeNode_New(*objects[i], std::move(scope));
    }
    return scope;
}

JsLocked HandlerFunction(TJsContext& context, const TScriptHandlerCall& call) {
    if (call.function)
        return TJsObject_Hold(call.function);
    JsScopeRef scope = HandlerScope(context, call);
    if (!scope)
        return {};
    return TJsFunction_Compile(context, {call.text, call.line, JsCodeKind::Function, "event"},
                               std::move(scope));
}

bool SetGlobalEvent(TJsContext& context, const TJsValue& event) {
    return TJsObject_PutByName(context, *context.environment.global, "event", event);
}

/// An object that describes `event` to the scripts of `environment`; null when out of memory.
TJsObject* TJsEvent_New(TJsContext& context, TJsEnvironment& environment, const TDomEvent& event) {
    JsLocked object = TJsObject_New(context, JsLevel::Ordinary, kEventClass,
                                    environment.prototype(JsBuiltin::Object));
    return object && Describe(context, *object, event) ? object.release() : nullptr;
}

}  // namespace

TJsObject* TScriptEngine_NewEventObject(TScriptSlot& slot, const TDomEvent& event) {
    const ScopedJsContext context{TJsContext_New(*slot.environment)};
    return context ? TJsEvent_New(*context, *slot.environment, event) : nullptr;
}

TJsContext* TScriptEngine_StartHandler(TScriptSlot& slot, const TScriptHandlerCall& call) {
    ScopedHostContext context{TScriptHost_NewContext(*slot.environment, "Event")};
    if (!context)
        return nullptr;
    TJsObject* self =
        call.node ? ObjectFor(*context, call.node, call.event->type) : slot.environment->global;
    const JsLocked function = self ? HandlerFunction(*context, call) : JsLocked{};
    if (!function)
        return nullptr;
    const TJsValue event = TJsValue::ObjectOrNull(call.eventObject);
    const bool described =
        !call.eventObject || Define(*context, *call.eventObject,
                                    {{"currentNode", TJsValue::Object(*self)},
                                     {"eventPhase", PhaseValue(call.event->phase)}});
    const bool started = described && SetGlobalEvent(*context, event) &&
                         TJsContext_Call(*context, *self, *function, {&event, 1});
    return started ? context.release() : nullptr;
}

bool TScriptEngine_FinishHandler(TScriptSlot&, TJsContext* context) {
    const ScopedHostContext ending{context};
    TJsValue result;
    const bool returned = TJsContext_GetCompletion(*context, result) == JsCompletion::Returned;
    SetGlobalEvent(*context, TJsValue::Null());
    return returned && result.isBoolean() && !result.boolean();
}
