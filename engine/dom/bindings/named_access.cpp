#include "dom/bindings/named_access.h"

#include <algorithm>

#include "dom/bindings/collections.h"
#include "dom/frame_calls.h"
#include "layout/boxes/frame_grid.h"

namespace {

TJsValue UnlessNull(const TJsValue& value) {
    return value.isNull() ? TJsValue{} : value;
}

/// The frames of the window's own document, in document order.
struct OwnFrames {
    std::array<TFrame*, kMaxFramesPerWindow> frames{};
    size_t count = 0;

    explicit OwnFrames(const TDomFrame& window) {
        addChildrenOf(window);
        // Each inline frame is linked in front of the earlier ones.
        if (!TDom_FrameCalls().isFrameset(*window.self))
            std::reverse(frames.begin(), frames.begin() + count);
    }
    void addChildrenOf(const TDomFrame& parent) {
        for (TFrame* child = parent.firstChild; child; child = TDom_FrameOf(*child).nextSibling) {
            if (TDom_FrameCalls().isNestedFramesetCell(*child))
                addChildrenOf(TDom_FrameOf(*child));
            else if (count < frames.size())
                frames[count++] = child;
        }
    }
};

TFrame* TJsFrames_Item(TDomFrame& window, TJsName name) {
    const OwnFrames own{window};
    if (name.isIndex())
        return name.index < own.count ? own.frames[name.index] : nullptr;
    if (name.text().empty())
        return nullptr;
    for (TFrame* frame : std::span{own.frames}.first(own.count)) {
        if (TDom_FrameOf(*frame).name == name.atom)
            return frame;
    }
    for (TDomFrame& frame : DomFrameTree{*window.self}) {
        if (&frame != &window && frame.name == name.atom)
            return frame.self;
    }
    return nullptr;
}

TElementNode* NamedElement(const TDomScope& scope, TJsName name) {
    TElementNode* element = TDomCollection_FindFirst(scope, AttrId::Name, name.text());
    return element ? element : TDomCollection_FindFirst(scope, AttrId::Id, name.text());
}

TJsValue OfWindow(const TDomScope& scope, TJsName name, bool sameOrigin) {
    if (sameOrigin && name.text() == "Image")
        return TJsImage_Constructor(scope.context);
    if (TFrame* frame = TJsFrames_Item(scope.frame(), name))
        return scope.window(frame);
    return sameOrigin && !name.isIndex() ? scope.wrap(NamedElement(scope, name)) : TJsValue{};
}

TJsValue OfDocument(const TDomScope& scope, TJsName name) {
    if (name.isIndex())
        return {};
    if (TFrame* frame = TJsFrames_Item(scope.frame(), name))
        return scope.window(frame);
    TElementNode* element = NamedElement(scope, name);
    return element && !element->is(TagId::A) ? scope.wrap(element) : TJsValue{};
}

TJsValue OfList(const TDomScope& list, TJsName name) {
    if (name.isIndex())
        return TDomCollection_Item(list, name.index);
    if (list.self.kind() == HostKind::NamedNodeMap)
        return {};
    return list.wrap(TDomCollection_FindNamed(list, name.text()));
}

// Several controls of one name, such as a group of radio buttons, come as a collection.
TJsValue OfFormOrSelect(const TDomScope& owner, CollectionType type, TJsName name) {
    TJsDomWrapper* wrapper = TDomCollection_Of(owner, type);
    if (!wrapper)
        return {};
    const TDomScope all{owner.context, *wrapper};
    if (name.isIndex())
        return TDomCollection_Item(all, name.index);
    // Any name at all is asked of the form that a handler lies in, and most are not a control's.
    TDocNode* first = TDomCollection_FindByAttr(all, AttrId::Name, name.text());
    if (first && type == CollectionType::FormControls) {
        TJsDomWrapper* group = TDomCollection_Of(owner, type, TagId::Unknown, name.atom);
        if (group && TDomCollection_Fill({owner.context, *group}).size() > 1)
            return TJsValue::Object(*group->object);
    }
    return owner.wrap(first);
}

TJsValue Find(const TDomScope& scope, TJsName name) {
    switch (scope.self.kind()) {
    case HostKind::Document: return OfDocument(scope, name);
    case HostKind::NodeList:
    case HostKind::Collection:
    case HostKind::NamedNodeMap: return OfList(scope, name);
    case HostKind::Form: return OfFormOrSelect(scope, CollectionType::FormControls, name);
    case HostKind::Select: return OfFormOrSelect(scope, CollectionType::Options, name);
    case HostKind::PluginArray:
    case HostKind::MimeTypeArray:
    case HostKind::Plugin: return TJsPlugins_Item(scope, name);
    default: return TPluginObject_GetMethod(scope, name);
    }
}

}  // namespace

TJsValue TJsDomWrapper_GetNamedOrIndexed(const TDomScope& scope, TJsName name, bool sameOrigin) {
    if (scope.self.kind() == HostKind::Window)
        return UnlessNull(OfWindow(scope, name, sameOrigin));
    return sameOrigin ? UnlessNull(Find(scope, name)) : TJsValue{};
}

TJsDomWrapper* TJsDomWrapper_ForName(TJsContext& context, TJsDomWrapper* wrapper, TJsName name) {
    if (!wrapper || wrapper->key.collection != CollectionType::Options ||
        name.text() != "selectedIndex")
        return wrapper;
    return TScriptDocState_NodeWrapper(context, *wrapper->binding, *wrapper->key.node);
}
