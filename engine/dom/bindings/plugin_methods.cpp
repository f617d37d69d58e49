// The methods that a plug-in publishes, as functions of its element.
#include <memory>

#include "core/plugin/plugin_host.h"
#include "core/plugin/plugin_methods.h"
#include "dom/bindings/named_access.h"
#include "dom/host/script_host.h"
#include "layout/boxes/element_boxes.h"
#include "layout/boxes/inline_boxes.h"

namespace {

/// The element's plug-in box is its flow's item, or its own box.
TPluginInstance* TPluginObject_InstanceOf(const TElementBox* box) {
    TBox* layoutBox = box ? box->layoutBox : nullptr;
    if (const auto* flow = box_cast<TFlowBox>(layoutBox))
        layoutBox = flow->item;
    const auto* plugin = box_cast<TPluginBox>(layoutBox);
    return plugin ? plugin->instance : nullptr;
}

/// The instance that `self` shows; null for any other object.
TPluginInstance* InstanceOfReceiver(const TJsValue& self) {
    const TJsDomWrapper* wrapper = self.isObject() ? TJsDomWrapper_Of(&self.object()) : nullptr;
    const TDocNode* node = wrapper ? wrapper->key.node : nullptr;
    const TElementNode* element = node ? node->asElement() : nullptr;
    return element ? TPluginObject_InstanceOf(element->box) : nullptr;
}

/// The method that the function stands for, when the receiver's plug-in still publishes it. The
/// function may outlive the list that it was made from, so its data is only compared, never read,
/// until it is found in the list.
const TPluginMethod* PublishedMethod(const TPluginInstance& instance, const TJsHostData* data) {
    const TPluginMethodTable* table = instance.plugin->methods;
    for (int32_t i = 0; table && i < table->count; ++i) {
        if (static_cast<const TJsHostData*>(&table->methods[i]) == data)
            return &table->methods[i];
    }
    return nullptr;
}

void TPluginObject_CallMethod(TJsContext& context, TJsArgs args) {
    TPluginInstance* instance = InstanceOfReceiver(args[TJsArgs::kThis]);
    const TPluginMethod* method =
        instance ? PublishedMethod(*instance, TJsFunction_GetNativeData(args.function())) : nullptr;
    if (!method) {
        TJsContext_ErrIncompatible(context, args[TJsArgs::kThis]);
        return;
    }
    const int count = args.count();
    for (int i = 0; i < count; ++i) {
        if (!TJsArgs_GetString(context, args, i))
            return;
    }
    // The strings' texts need not end in NUL; the plug-in gets copies that do.
    TVector<std::string> texts;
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
    TPluginMethodResult result;
    NPError error = NPERR_NO_ERROR;
    {
        PluginCall call{*instance};
        error = method->entry->function(call.npp(), method->entry, count, argv.data(), &result);
    }
    std::unique_ptr<char, void (*)(void*)> text{result.text, TMem_Free};
    if (error != NPERR_NO_ERROR) {
        TJsContext_Abort(context);
        return;
    }
    switch (result.type) {
    case PluginResultType::Integer:
        return TJsContext_ReturnValue(context, TJsValue::Int(result.integer));
    case PluginResultType::Text: return TJsContext_ReturnNewString(context, text ? text.get() : "");
    case PluginResultType::None: break;
    }
    TJsContext_ReturnUndefined(context);
}

}  // namespace

TJsValue TPluginObject_GetMethod(const TDomScope& scope, TJsName name) {
    const TDocNode* node = scope.self.key.node;
    const TElementNode* element = node ? node->asElement() : nullptr;
    TPluginInstance* instance =
        element && !name.isIndex() ? TPluginObject_InstanceOf(element->box) : nullptr;
    if (!instance || !name.atom)
        return {};
    const TPluginMethod* method = TPluginObject_FindMethod(*instance, name.atom);
    if (!method)
        return {};
    return TScriptDocState_NativeFunction(
        scope.context,
        {.name = TAtom_View(method->name), .step = TPluginObject_CallMethod, .data = method});
}
