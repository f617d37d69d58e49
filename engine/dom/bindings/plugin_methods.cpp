// The methods that a plug-in publishes, as functions of its element.
#include <memory>

#include "dom/bindings/named_access.h"
#include "dom/host/script_host.h"
#include "dom/plugin_calls.h"
#include "layout/boxes/element_boxes.h"
#include "layout/boxes/inline_boxes.h"

namespace {

/// The element's plug-in box is its flow's item, or its own box.
TPluginInstance* TPluginObject_InstanceOf(const TElementBox* box) {
    // Each step passes a null on, so an element without a box, or with a box of another kind, ends
    // as null.
    TBox* layoutBox = box ? box->layoutBox : nullptr;
    if (const auto* flow = box_cast<TFlowBox>(layoutBox))
        layoutBox = flow->item;
    const auto* plugin = box_cast<TPluginBox>(layoutBox);
    return plugin ? plugin->instance : nullptr;
}

/// The instance that `self` shows; null for any other object.
TPluginInstance* InstanceOfReceiver(const TJsValue& self) {
    // The receiver can be anything, because a script may call a method taken from one element on
    // another object. Each link is therefore tested before the next is followed.
    const TJsDomWrapper* wrapper = self.isObject() ? TJsDomWrapper_Of(&self.object()) : nullptr;
    const TDocNode* node = wrapper ? wrapper->key.node : nullptr;
    const TElementNode* element = node ? node->asElement() : nullptr;
    return element ? TPluginObject_InstanceOf(element->box) : nullptr;
}

void TPluginObject_CallMethod(TJsContext& context, TJsArgs args) {
    TPluginInstance* instance = InstanceOfReceiver(args[TJsArgs::kThis]);
    // The function's native data says which method is meant. It is checked against the receiver's
    // instance, which need not be the one it was read from.
    const TJsHostData* method = TJsFunction_GetNativeData(args.function());
    if (!instance || !TDom_PluginCalls().publishes(*instance, method)) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return;
    }
    const int count = args.count();
    for (int i = 0; i < count; ++i) {
        // Turns each argument into a string in its place, which the calls of string() below depend
        // on.
        if (!TJsArgs_GetString(context, args, i))
            return;
    }
    // The strings' texts need not end in NUL; the plug-in gets copies that do.
    TVector<std::string> texts;
    // Filled in a second loop, once `texts` has stopped growing. Growth can move the strings, and
    // a short one keeps its characters inside itself, so pointers taken earlier could dangle.
    TVector<const char*> argv;
    for (int i = 0; i < count; ++i) {
        if (!texts.push(std::string{args[i].string().text()})) {
            TJsContext_Abort(context);
            return;
        }
    }
    for (const std::string& text : texts) {
        if (!argv.push(text.c_str())) {
            TJsContext_Abort(context);
            return;
        }
    }
    TDomPluginAnswer answer;
    const PluginCallResult called = TDom_PluginCalls().callMethod(
        *instance, method, std::span<const char* const>{argv.data(), argv.size()}, answer);
    // Takes over the answer's text before the result is looked at, so that each of the returns
    // below frees it.
    std::unique_ptr<char, void (*)(void*)> text{answer.text, TMem_Free};
    if (called == PluginCallResult::NotPublished) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return;
    }
    if (called == PluginCallResult::Failed) {
        TJsContext_Abort(context);
        return;
    }
    switch (answer.kind) {
    case PluginAnswerKind::Integer:
        return TJsContext_ReturnValue(context, TJsValue::Int(answer.integer));
    // A text answer without a pointer reads as the empty string.
    case PluginAnswerKind::Text: return TJsContext_ReturnNewString(context, text ? text.get() : "");
    case PluginAnswerKind::None: break;
    }
    TJsContext_ReturnUndefined(context);
}

}  // namespace

TJsValue TPluginObject_GetMethod(const TDomScope& scope, TJsName name) {
    const TDocNode* node = scope.self.key.node;
    const TElementNode* element = node ? node->asElement() : nullptr;
    TPluginInstance* instance =
        element && !name.isIndex() ? TPluginObject_InstanceOf(element->box) : nullptr;
    // The lookup goes by atom, so a name without one cannot match a method.
    if (!instance || !name.atom)
        return {};
    const TDomPluginMethod method = TDom_PluginCalls().findMethod(*instance, name.atom);
    if (!method.data)
        return {};
    // The method's data travels with the function, and TPluginObject_CallMethod reads it back when
    // the script calls it.
    return TScriptDocState_NativeFunction(
        scope.context,
        {.name = method.name, .step = TPluginObject_CallMethod, .data = method.data});
}
