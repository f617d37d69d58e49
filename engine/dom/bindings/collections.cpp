#include "dom/bindings/collections.h"

#include "dom/bindings/attributes.h"
#include "dom/bindings/member_tables.h"

namespace {

using enum CollectionType;

bool HasAttr(const TDomScope& scope, const TDocNode& node, AttrId id, std::string_view value) {
    TByteBuffer buffer;
    const TElementNode* element = node.asElement();
    return element && TDomAttr_Decoded(scope, *element, id, buffer) == value;
}

bool Belongs(const TDomScope& collection, const TDocNode& node) {
    const TDomWrapperKey& key = collection.self.key;
    const TElementNode* element = node.asElement();
    if (TDomNode_IsHidden(node))
        return false;
    if (key.collection == Children)
        return true;
    if (!element || element->vocabulary != Vocabulary::Html)
        return false;
    if (key.name)
        return HasAttr(collection, node, AttrId::Name, key.name->text());
    switch (key.collection) {
    case ByTag: return node.is(key.tag);
    case Links: return (node.is(TagId::A) || node.is(TagId::Area)) && element->has(AttrId::Href);
    case Cells: return node.is(TagId::Td) || node.is(TagId::Th);
    case Applets: return node.is(TagId::Applet) || node.is(TagId::Object);
    default: return true;
    }
}

/// The controls of a form, or the options of a select.
std::span<TFormControl* const> ControlsOf(const TDomScope& collection) {
    const TElementNode& owner = collection.element();
    if (collection.self.key.collection == Options)
        return owner.control() ? owner.control()->options.span() : std::span<TFormControl*>{};
    return owner.form() ? owner.form()->controls.span() : std::span<TFormControl*>{};
}

/// False when out of memory, which aborts the script.
bool TDomCollection_Append(const TDomScope& collection, TDocNode* node) {
    if (!collection.self.collection.members.push(node))
        TJsContext_Abort(collection.context);
    return !TJsContext_HasFailed(collection.context);
}

bool Visit(const TDomScope& collection, TDocNode* node) {
    return !node || !Belongs(collection, *node) || TDomCollection_Append(collection, node);
}

TDocNode* NextToVisit(const TDomScope& collection, const TDocNode& root) {
    const TDocNode* last = collection.self.collection.lastVisited;
    if (collection.self.key.collection == Children)
        return last ? last->next() : root.first();
    return collection.following(last ? *last : root, &root);
}

/// The walk's next member below `root`, passing over the nodes that are none; null at the end.
TDocNode* TDomCollection_NextMatch(const TDomScope& collection, const TDocNode& root) {
    TDocNode* node = NextToVisit(collection, root);
    for (; node && !Belongs(collection, *node); node = NextToVisit(collection, root))
        collection.self.collection.lastVisited = node;
    return node;
}

size_t Length(const TDomScope& collection) {
    if (collection.self.kind() != HostKind::NamedNodeMap)
        return TDomCollection_Fill(collection).size();
    size_t count = 0;
    for (const TDomAttr& attr : TDomAttrMap_Fill(collection))
        count += !attr.removed;
    return count;
}

bool IndexAttr(const TDomScope& scope, TElementNode& element, AttrId id) {
    TDomNameIndex& index = scope.self.binding->names;
    auto& map = id == AttrId::Id ? index.byId : index.byName;
    TByteBuffer buffer;
    const auto value = TDomAttr_Decoded(scope, element, id, buffer);
    if (!value)
        return !TJsContext_HasFailed(scope.context);
    ScopedAtom atom{TAtom_Intern(*value)};
    const TAtom* key = atom.get();
    return key && (map.find(key) || (index.keys.push(std::move(atom)) && map.set(key, &element)));
}

void ExtendNameIndex(const TDomScope& scope, const TDocNode& root) {
    TDomNameIndex& index = scope.self.binding->names;
    while (TDocNode* node = scope.following(index.lastVisited ? *index.lastVisited : root, &root)) {
        TElementNode* element = node->asElement();
        if (element &&
            !(IndexAttr(scope, *element, AttrId::Id) && IndexAttr(scope, *element, AttrId::Name))) {
            TJsContext_Abort(scope.context);
            return;
        }
        index.lastVisited = node;
    }
}

// Members.

TJsValue ValueOf(const TJsDomWrapper* wrapper) {
    return wrapper ? TJsValue::Object(*wrapper->object) : TJsValue{};
}

template <CollectionType Type>
TJsValue TJsDomProp_Collection(const TDomAccess& access) {
    return ValueOf(TDomCollection_Of(access, Type));
}

template <TagId Tag>
TJsValue GetElements(const TDomAccess& access) {
    return ValueOf(TDomCollection_Of(access, ByTag, Tag));
}

TJsValue GetAll(const TDomAccess& access) {
    const bool offered = access.frame().domWindow->options->compatibleDom;
    return offered ? TJsDomProp_Collection<AllElements>(access) : TJsValue{};
}

TJsValue GetChildNodes(const TDomAccess& access) {
    // An Attr has no children; those of the element in its key are not its own.
    const CollectionType type = access.self.kind() == HostKind::Attr ? None : Children;
    return access.wrap(
        {.kind = HostKind::NodeList, .node = access.self.key.node, .collection = type});
}

TJsValue GetOptions(const TDomAccess& access) {
    return access.element().control() ? TJsDomProp_Collection<Options>(access) : TJsValue::Null();
}

TJsValue TJsDomProp_length(const TDomAccess& access) {
    return TJsValue::Integer(static_cast<int64_t>(Length(access)));
}

TJsValue TJsDomProp_rows(const TDomAccess& access) {
    return GetElements<TagId::Tr>(access);
}

TJsValue TJsDomProp_cells(const TDomAccess& access) {
    return TJsDomProp_Collection<Cells>(access);
}

constexpr TDomPropertyEntry kProperties[] = {
    {"all", HostKind::Document, GetAll},
    {"anchors", HostKind::Document, GetElements<TagId::A>},
    {"applets", HostKind::Document, TJsDomProp_Collection<Applets>},
    {"areas", HostKind::Map, GetElements<TagId::Area>},
    {"cells", HostKind::TableRow, TJsDomProp_cells},
    {"childNodes", kNodeKinds, GetChildNodes},
    {"elements", HostKind::Form, TJsDomProp_Collection<FormControls>},
    {"embeds", HostKind::Document, GetElements<TagId::Embed>},
    {"forms", HostKind::Document, GetElements<TagId::Form>},
    {"images", HostKind::Document, GetElements<TagId::Img>},
    {"length", {HostKind::NodeList, HostKind::NamedNodeMap}, TJsDomProp_length},
    {"links", HostKind::Document, TJsDomProp_Collection<Links>},
    {"options", HostKind::Select, GetOptions},
    {"rows", {HostKind::Table, HostKind::TableSection}, TJsDomProp_rows},
    {"tBodies", HostKind::Table, GetElements<TagId::TBody>},
};

TJsValue TJsDom_item(const TDomCall& call) {
    const int32_t index = call.integer(0);
    return index < 0 ? TJsValue::Null() : TDomCollection_Item(call, index);
}

TJsValue TJsDom_namedItem(const TDomCall& call) {
    TDocNode* member = TDomCollection_FindNamed(call, call.string(0));
    return member ? call.wrap(member) : TJsValue{};
}

TJsValue TJsDom_getElementById(const TDomCall& call) {
    return call.wrap(TDomCollection_FindFirst(call, AttrId::Id, call.string(0)));
}

TJsValue TJsDom_getElementsByName(const TDomCall& call) {
    const ScopedAtom name{TAtom_Intern(call.string(0))};
    if (name)
        return call.wrap({.kind = HostKind::NodeList, .collection = ByName, .name = name.get()});
    TJsContext_Abort(call.context);
    return {};
}

TJsValue TJsDom_getElementsByTagName(const TDomCall& call) {
    if (call.string(0) == "*")
        return ValueOf(TDomCollection_Of(call, AllElements));
    // A tag that this engine does not know has no elements, but pages still index and count
    // the list, so it is an empty one rather than undefined.
    const TTagInfo* tag = THtml_LookupTag(call.string(0));
    return ValueOf(tag ? TDomCollection_Of(call, ByTag, tag->id) : TDomCollection_Of(call, None));
}

constexpr KindSet kLists{HostKind::NodeList, HostKind::NamedNodeMap, HostKind::Collection};

constexpr TDomMethodEntry kMethods[] = {
    {"getElementById", HostKind::Document, 1, TJsDom_getElementById},
    {"getElementsByName", HostKind::Document, 1, TJsDom_getElementsByName},
    {"getElementsByTagName", kElementKinds | HostKind::Document, 1, TJsDom_getElementsByTagName},
    {"item", kLists, 1, TJsDom_item, Takes::Numbers},
    {"namedItem", HostKind::Collection, 1, TJsDom_namedItem},
};

}  // namespace

const TDomMemberTable kCollectionMembers{kProperties, kMethods};

std::span<TDocNode* const> TDomCollection_Fill(const TDomScope& collection) {
    TDomCollectionCache& cache = collection.self.collection;
    const CollectionType type = collection.self.key.collection;
    if (type == FormControls || type == Options) {
        const auto controls = ControlsOf(collection);
        while (cache.controlsVisited < controls.size() &&
               Visit(collection, controls[cache.controlsVisited]->element))
            ++cache.controlsVisited;
    } else if (const TDocNode* root = collection.node(); root && type != None) {
        for (TDocNode* node; (node = TDomCollection_NextMatch(collection, *root)) &&
                             TDomCollection_Append(collection, node);)
            cache.lastVisited = node;
    }
    return cache.members.span();
}

TJsValue TDomCollection_Item(const TDomScope& collection, size_t index) {
    if (collection.self.kind() != HostKind::NamedNodeMap) {
        const auto members = TDomCollection_Fill(collection);
        return collection.wrap(index < members.size() ? members[index] : nullptr);
    }
    for (TDomAttr& attr : TDomAttrMap_Fill(collection)) {
        if (!attr.removed && index-- == 0)
            return TDomAttr_Wrap(collection, &attr);
    }
    return TJsValue::Null();
}

TDocNode* TDomCollection_FindByAttr(const TDomScope& collection, AttrId id,
                                    std::string_view value) {
    for (TDocNode* member : TDomCollection_Fill(collection)) {
        if (HasAttr(collection, *member, id, value))
            return member;
    }
    return nullptr;
}

TDocNode* TDomCollection_FindNamed(const TDomScope& collection, std::string_view name) {
    TDocNode* member = TDomCollection_FindByAttr(collection, AttrId::Id, name);
    return member ? member : TDomCollection_FindByAttr(collection, AttrId::Name, name);
}

TJsDomWrapper* TDomCollection_Of(const TDomScope& root, CollectionType type, TagId tag,
                                 TAtom* name) {
    return root.wrapperOf({.kind = HostKind::Collection,
                           .node = root.self.key.node,
                           .collection = type,
                           .tag = tag,
                           .name = name});
}

TElementNode* TDomCollection_FindFirst(const TDomScope& scope, AttrId id, std::string_view value) {
    if (!scope.root())
        return nullptr;
    ExtendNameIndex(scope, *scope.root());
    TDomNameIndex& index = scope.self.binding->names;
    TElementNode* const* found =
        (id == AttrId::Id ? index.byId : index.byName).find(TAtom_Find(value));
    return found ? *found : nullptr;
}
