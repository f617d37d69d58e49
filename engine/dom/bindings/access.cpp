#include "dom/bindings/access.h"

#include "base/strings/str.h"
#include "dom/engine_calls.h"
#include "dom/host/script_host.h"

namespace {

bool WaitIf(TJsContext& context, bool condition) {
    if (condition)
        TJsContext_RequestStop(context);
    return condition;
}

}  // namespace

TScriptHost& TDomScope::host() const {
    return *self.binding->state->host;
}

TDomFrame& TDomScope::callerFrame() const {
    return *TScriptDocState_Of(context).frame;
}

TJsValue TDomScope::text(std::string_view text) const {
    JsStringRef string = TJsRuntime_String(context.runtime, text);
    if (!string)
        TJsContext_Abort(context);
    return TJsValue::String(std::move(string));
}

TJsDomWrapper* TDomScope::wrapperOf(const TDomWrapperKey& key) const {
    return TScriptDocState_FindOrMake(context, TDomBinding_Home(context, *self.binding), key);
}

TJsValue TDomScope::wrap(const TDomWrapperKey& key) const {
    const TJsDomWrapper* wrapper = wrapperOf(key);
    return wrapper ? TJsValue::Object(*wrapper->object) : TJsValue{};
}

TJsValue TDomScope::wrap(TDocNode* node) const {
    const TJsDomWrapper* wrapper =
        node ? TScriptDocState_NodeWrapper(context, TDomBinding_Home(context, *self.binding), *node)
             : nullptr;
    return TJsValue::ObjectOrNull(wrapper ? wrapper->object : nullptr);
}

// Always the running document's own wrapper, which outlasts the pages of that window.
TJsValue TDomScope::window(TFrame* of) const {
    const TDomBinding* binding =
        of ? TScriptDocState_BindNode(context, TScriptDocState_Of(context), TDom_FrameOf(*of))
           : nullptr;
    return TJsValue::ObjectOrNull(binding ? binding->window->object : nullptr);
}

bool TDomScope::waitsForDocument() const {
    // A load is pending only once the host has agreed to it.
    const bool mayCome = frame().pending || TDom_EngineCalls().hasHostMsgs(*host().browser);
    return WaitIf(context, !job() && mayCome);
}

// While the parser stands at a script, or reads what one writes, that may be this very script.
bool TDomScope::waitsForBuilder() const {
    return WaitIf(context, job() && !TDom_PageCalls().isHeldUp(*job()) &&
                               !layout().flags.has(LayoutFlag::DocumentComplete) &&
                               !TDom_FrameCalls().isComplete(*frame().self) &&
                               !document().flags.has(DocumentFlag::Suspended));
}

bool TDomScope::waitsFor(const TElementNode& element) const {
    return !element.flags.has(ElementFlag::Built) && waitsForBuilder();
}

TDocNode* TDomScope::following(const TDocNode& node, const TDocNode* top) const {
    if (&node == tree()->position && !layout().flags.has(LayoutFlag::DocumentComplete))
        return nullptr;
    return TDocNode_Following(node, top);
}

TElementNode* TDomScope::findFirst(const TDocNode* top, TagId tag) const {
    TDocNode* node = top ? following(*top, top) : nullptr;
    while (node && !node->is(tag))
        node = following(*node, top);
    return node ? node->asElement() : nullptr;
}

TElementNode* THostScriptCall(TDocTree& tree, std::string_view tagName) {
    const TTagInfo* tag = THtml_LookupTag(tagName);
    TElementNode* element =
        tag ? TDocTree_NewElement(tree, tag->id, Vocabulary::Html, {}) : nullptr;
    if (element)
        element->flags = {ElementFlag::Closed, ElementFlag::Built};
    return element;
}

std::optional<int32_t> TJsDom_ParseInteger(std::string_view text) {
    std::string_view rest;
    const int32_t number = TStr_ParseIntSaturated(text, &rest);
    return !text.empty() && rest.empty() ? std::optional{number} : std::nullopt;
}
