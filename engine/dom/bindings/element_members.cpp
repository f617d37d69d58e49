// What particular elements have beyond their attributes: images, tables, focus.
#include "dom/bindings/attributes.h"
#include "dom/bindings/member_tables.h"
#include "dom/bindings/named_access.h"
#include "dom/events/input.h"
#include "dom/frame_calls.h"
#include "dom/host/script_host.h"
#include "dom/page_calls.h"
#include "layout/box_style/box_style.h"
#include "layout/boxes/box_tree.h"
#include "layout/images/image_entry.h"
#include "layout/layout.h"

namespace {

using enum HostKind;

// Images.

TReplacedBox* ReplacedBoxOf(const TElementNode& image) {
    // An image gets a use when it has a place in a page. One that a script made with new Image()
    // and never placed has none, and gives null here.
    return image.imageUse() ? box_cast<TReplacedBox>(image.imageUse()->owner) : nullptr;
}

// Gives the size as laid out where there is a box, and the attribute otherwise. After new
// Image(20, 30) there is no box, so width falls back to the attribute that the constructor wrote
// and gives 20.
template <int FlowMetrics::*Size>
TJsValue ImageSize(const TDomAccess& access) {
    if (access.waitsFor(access.element()))
        return {};
    const TReplacedBox* box = ReplacedBoxOf(access.element());
    if (!box)
        return TDomAttr_ReflectInt(access);
    const int size = *box->flow->group2.*Size;
    // A negative size stands for one that layout has not found yet. If the page is still being
    // built, the script waits and the frame is asked to see to the layout; the order of the two
    // tests keeps a known size from causing any wait.
    if (size < 0 && access.waitsForBuilder())
        TDom_FrameCalls().awaitLayout(*access.frame().self);
    // A size that is still unknown must not reach the script as a negative number: -1 becomes 0.
    return TJsValue::Int(std::max(size, 0));
}

TJsValue TJsDomProp_width(const TDomAccess& access) {
    return ImageSize<&FlowMetrics::width>(access);
}

TJsValue TJsDomProp_height(const TDomAccess& access) {
    return ImageSize<&FlowMetrics::height>(access);
}

// Reports on the image entry that the element uses now, so the answer can go back to false after
// src is set to another image. Without a use it is undefined.
TJsValue TJsDomProp_complete(const TDomAccess& access) {
    const TImageUse* use = access.element().imageUse();
    return use ? TJsValue::Boolean(use->entry().flags.has(ImageFlag::FrameCompleted)) : TJsValue{};
}

void SetImageSource(const TDomAccess& access, const TJsValue& value) {
    TElementNode& element = access.element();
    if (access.waitsFor(element))
        return;
    TDomAttr_SetReflected(access, value);
    // For an image that is in no page this is all: it is loaded ahead of its use.
    TImageEntry* entry = TImageEntry_FindOrCreate(*access.layout().images, ValueText{value});
    // The attribute has already been changed by now. An element that is shown must also be moved
    // to the new entry, or it would go on showing the old picture.
    if (!entry)
        TJsContext_Abort(access.context);
    else if (element.imageUse())
        TImageUse_MoveTo(*access.layout().images, *element.imageUse(), *entry);
}

void TJsImage_Construct(TJsContext& context, TJsArgs args) {
    // Both arguments have to be numbers before anything is made. When this gives false the step
    // ends here, before an element exists.
    if (!TJsArgs_ConvertAll(context, args, JsHint::Number))
        return;
    TDomBinding& binding = TScriptDocState_Of(context).ownBinding();
    TDocTree* tree = TDom_PageCalls().tree(binding.frame->parseJobs);
    // The element belongs to the page's tree but is not attached anywhere in it. A failure at any
    // stage, be it tree, element or wrapper, leaves `image` null and ends in the one abort below.
    TElementNode* element = tree ? THostScriptCall(*tree, "img") : nullptr;
    TJsDomWrapper* image =
        element ? TScriptDocState_NodeWrapper(context, binding, *element) : nullptr;
    if (!image) {
        TJsContext_Abort(context);
        return;
    }
    // The sizes are kept as attributes, since there is no box to hold them; ImageSize reads them
    // from there. ToInt32 drops fractions, so 20.7 is written as 20.
    TDomAttr_Write({context, *image}, "width", ValueText{TJsValue::Int(TJsValue_ToInt32(args[0]))});
    TDomAttr_Write({context, *image}, "height",
                   ValueText{TJsValue::Int(TJsValue_ToInt32(args[1]))});
    TJsContext_ReturnObject(context, image->object);
}

// Tables.

template <TagId Tag>
TJsValue TJsDomProp_TableSection(const TDomAccess& access) {
    return access.wrap(TDocNode_FindChild(access.element(), Tag));
}

TJsValue TJsDomProp_caption(const TDomAccess& access) {
    return TJsDomProp_TableSection<TagId::Caption>(access);
}

/// How many elements of its own kind come before the scope's element below `container`.
TJsValue TJsDomProp_Index(const TDomScope& scope, const TDocNode* container) {
    // Walks in document order and returns before counting the element itself, so the first one has
    // index 0. If the container is null, or the walk ends without meeting the element, the result
    // is undefined.
    int32_t index = 0;
    for (const TDocNode* node = container; node; node = TDocNode_Following(*node, container)) {
        if (node == scope.node())
            return TJsValue::Int(index);
        index += HostKind_OfNode(*node) == scope.self.kind();
    }
    return {};
}

// Counts from the parent, so a row's index starts again in each section. The second row of a TBODY
// gives 1 whatever THEAD holds.
TJsValue GetIndexInParent(const TDomAccess& access) {
    return TJsDomProp_Index(access, access.element().up());
}

// Counts from the enclosing TABLE, so rows of earlier sections are included: with one row in
// THEAD, the second row of the TBODY after it gives 2.
TJsValue GetRowIndex(const TDomAccess& access) {
    return TJsDomProp_Index(access, TDocNode_FindAncestor(access.element(), TagId::Table));
}

// Gives the visible part of the view, not the size of its content, and unlike the document's width
// and height does not bring the layout up to date first.
template <int (*Size)(const TView&)>
TJsValue TJsDomProp_ClientSize(const TDomAccess& access) {
    return TJsValue::Int(Size(*access.layout().view));
}

TJsValue TJsDomProp_text(const TDomAccess& access) {
    return access.text(TElementNode_GetFirstText(access.element()));
}

constexpr TDomPropertyEntry kProperties[] = {
    {"src", Image, TDomAttr_ReflectUrl, SetImageSource},
    {"width", Image, TJsDomProp_width},
    {"height", Image, TJsDomProp_height},
    {"complete", Image, TJsDomProp_complete},

    {"caption", Table, TJsDomProp_caption},
    {"tHead", Table, TJsDomProp_TableSection<TagId::THead>},
    {"tFoot", Table, TJsDomProp_TableSection<TagId::TFoot>},
    {"rowIndex", TableRow, GetRowIndex},
    {"sectionRowIndex", TableRow, GetIndexInParent},
    {"cellIndex", TableCell, GetIndexInParent},

    {"clientWidth", Body, TJsDomProp_ClientSize<TView_GetVisibleWidth>},
    {"clientHeight", Body, TJsDomProp_ClientSize<TView_GetVisibleHeight>},
    {"innerWidth", Window, TJsDomProp_ClientSize<TView_GetVisibleWidth>},
    {"innerHeight", Window, TJsDomProp_ClientSize<TView_GetVisibleHeight>},
    {"text", Script, TJsDomProp_text},
};

// Focus and clicks.

TJsValue TJsDom_focus(const TDomCall& call) {
    // Has to come before the box is looked up, so that the box belongs to the current layout and
    // takes in what the script has just changed.
    TLayout_RelayoutIfRequested(call.layout());
    TElementBox* box = call.elementBox();
    if (!box || !box->focusItem)
        return {};
    const TFormControl* control = call.element().control();
    const bool takesKeys = control && control->isTextEntry();
    // Focus goes to the frame's item first. The control is then given the keyboard only if it
    // takes text and the change of focus has not already seen to the rest, which is what the
    // result says.
    const bool changeTakesOver = TDom_FocusElement(
        *call.frame().domWindow->self, *call.frame().self, box->focusItem, true, takesKeys);
    if (takesKeys && !changeTakesOver)
        TDomEvent_FocusControl(call.layout(), *box, false);
    return {};
}

TJsValue TJsDom_blur(const TDomCall& call) {
    if (const TElementBox* box = call.elementBox(); box && box->focusItem)
        TDom_FrameCalls().blurElement(*call.frame().domWindow->self, *call.frame().self,
                                      box->focusItem);
    return {};
}

// Sends a click event to the element's box, so an INPUT without a box gets none.
TJsValue TJsDom_click(const TDomCall& call) {
    if (TElementBox* box = call.elementBox())
        TDomEvent_Dispatch(call.layout(), box, {.type = DomEventType::Click});
    return {};
}

constexpr KindSet kFocusable{Select, Input, TextArea, Anchor};

constexpr TDomMethodEntry kMethods[] = {
    {"focus", kFocusable, 0, TJsDom_focus, Takes::Anything},
    {"blur", kFocusable, 0, TJsDom_blur, Takes::Anything},
    {"click", Input, 0, TJsDom_click, Takes::Anything},
};

}  // namespace

const TDomMemberTable kElementMembers{kProperties, kMethods};

TJsValue TJsImage_Constructor(TJsContext& context) {
    // Static, because the function object is given its address: a local would be gone once this
    // returns. It is also the same address at each call.
    static constexpr TJsHostData kIdentity;
    return TScriptDocState_NativeFunction(
        context,
        {.name = "Image", .step = TJsImage_Construct, .data = &kIdentity, .constructs = true});
}
