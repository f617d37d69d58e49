// What every node has, and the text of text nodes.
#include "base/charset/charset_text.h"
#include "base/str_writer.h"
#include "dom/bindings/access.h"
#include "dom/bindings/member_tables.h"
#include "layout/build/element_builders.h"

namespace {

using enum HostKind;

/// The numbers of the W3C DOM.
enum class NodeType {
    Element = 1,
    Attribute,
    Text,
    CdataSection,
    EntityReference,
    Entity,
    ProcessingInstruction,
    Comment,
    Document,
    DocumentType,
    DocumentFragment,
    Notation,
};

template <NodeType Type>
TJsValue GetType(const TDomAccess&) {
    return TJsValue::Int(static_cast<int32_t>(Type));
}

TJsValue GetTagName(const TDomAccess& access) {
    return access.text(TElementNode_GetName(access.element()));
}

/// An Attr stands outside the tree.
TDocNode* TreeNodeOf(const TDomScope& scope) {
    return scope.self.kind() == Attr ? nullptr : scope.node();
}

using TreeLink = TDocNode* (TDocNode::*)() const;

/// Follows `first`, and `onward` from there past the nodes that scripts do not see.
TDocNode* Follow(const TDomScope& scope, TreeLink first, TreeLink onward) {
    const TDocNode* start = TreeNodeOf(scope);
    TDocNode* node = start ? (start->*first)() : nullptr;
    while (node && TDomNode_IsHidden(*node))
        node = (node->*onward)();
    return node;
}

template <TreeLink First, TreeLink Onward = First>
TJsValue TJsDomProp_TreeLink(const TDomAccess& access) {
    return access.wrap(Follow(access, First, Onward));
}

TJsValue GetOwnerDocument(const TDomAccess& access) {
    return access.self.kind() == Document ? TJsValue::Null() : access.wrap(access.root());
}

std::string_view TextOf(const TDomScope& scope) {
    return scope.job()->tree.text.view(scope.node()->asText()->span);
}

TJsValue GetData(const TDomAccess& access) {
    return access.text(TextOf(access));
}

void SetData(const TDomAccess& access, const TJsValue& value) {
    if (TextOf(access) == std::string_view{ValueText{value}})
        return;
    const auto span = TTextBuffer_Append(access.job()->tree.text, ValueText{value});
    if (!span) {
        TJsContext_Abort(access.context);
        return;
    }
    TTextNode& node = *access.node()->asText();
    node.span = *span;
    node.spaceBefore = false;
    if (node.box) {
        TBox_ReplaceText(*node.box, *span);
        TLayout_RequestRelayout(access.layout());
    }
}

int64_t CharCountOf(const TDomScope& scope) {
    return static_cast<int64_t>(TCharset_CountChars(TextOf(scope), scope.charset()));
}

constexpr TDomPropertyEntry kProperties[] = {
    {"nodeType", kElementKinds, GetType<NodeType::Element>},
    {"nodeType", Attr, GetType<NodeType::Attribute>},
    {"nodeType", Text, GetType<NodeType::Text>},
    {"nodeType", Document, GetType<NodeType::Document>},
    {"nodeName", kElementKinds, GetTagName},
    {"nodeName", Text, [](const TDomAccess& access) { return access.text("#text"); }},
    {"nodeName", Document, [](const TDomAccess& access) { return access.text("#document"); }},
    {"nodeValue", kElementKinds | Document, [](const TDomAccess&) { return TJsValue::Null(); }},
    {"nodeValue", Text, GetData, SetData},
    {"data", Text, GetData, SetData},
    {"length", Text,
     [](const TDomAccess& access) { return TJsValue::Integer(CharCountOf(access)); }},
    {"tagName", kElementKinds, GetTagName},

    {"parentNode", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::up>},
    {"firstChild", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::first, &TDocNode::next>},
    {"lastChild", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::last, &TDocNode::previous>},
    {"nextSibling", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::next>},
    {"previousSibling", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::previous>},
    {"ownerDocument", kNodeKinds, GetOwnerDocument},

    {"ELEMENT_NODE", NodeConstants, GetType<NodeType::Element>},
    {"ATTRIBUTE_NODE", NodeConstants, GetType<NodeType::Attribute>},
    {"TEXT_NODE", NodeConstants, GetType<NodeType::Text>},
    {"CDATA_SECTION_NODE", NodeConstants, GetType<NodeType::CdataSection>},
    {"ENTITY_REFERENCE_NODE", NodeConstants, GetType<NodeType::EntityReference>},
    {"ENTITY_NODE", NodeConstants, GetType<NodeType::Entity>},
    {"PROCESSING_INSTRUCTION_NODE", NodeConstants, GetType<NodeType::ProcessingInstruction>},
    {"COMMENT_NODE", NodeConstants, GetType<NodeType::Comment>},
    {"DOCUMENT_NODE", NodeConstants, GetType<NodeType::Document>},
    {"DOCUMENT_TYPE_NODE", NodeConstants, GetType<NodeType::DocumentType>},
    {"DOCUMENT_FRAGMENT_NODE", NodeConstants, GetType<NodeType::DocumentFragment>},
    {"NOTATION_NODE", NodeConstants, GetType<NodeType::Notation>},
};

TJsValue TJsDom_hasChildNodes(const TDomCall& call) {
    return TJsValue::Boolean(Follow(call, &TDocNode::first, &TDocNode::next));
}

void ThrowIndexSizeError(TJsContext& context) {
    const JsLocked error = TJsError_New(context, TJsErrorType::Error);
    if (error && TJsObject_PutStringByName(context, *error, "name", "INDEX_SIZE_ERR") &&
        TJsObject_PutStringByName(context, *error, "message",
                                  "index or size is negative, or greater than the allowed value"))
        TJsContext_Throw(context, TJsValue::Object(*error));
}

TJsValue TJsDom_substringData(const TDomCall& call) {
    const int32_t offset = call.integer(0);
    const int32_t count = call.integer(1);
    if (offset < 0 || count < 0 || offset > CharCountOf(call)) {
        ThrowIndexSizeError(call.context);
        return {};
    }
    TTextCursor cursor{TextOf(call), {}};
    TCharset_SkipChars(cursor, offset, call.charset());
    TCharset_SkipChars(cursor, count, call.charset());
    return call.text(cursor.token);
}

TJsValue TJsDom_toString(const TDomCall& call) {
    TStrBuilder text;
    TStrWriter_Write(text, "[object ", HostKind_ClassName(call.self.kind()), ']');
    return call.text(text.text());
}

constexpr TDomMethodEntry kMethods[] = {
    {"hasChildNodes", kNodeKinds, 0, TJsDom_hasChildNodes, Takes::Anything},
    {"substringData", Text, 2, TJsDom_substringData, Takes::Numbers},
    {"toString", kEveryKind.without(Location), 0, TJsDom_toString, Takes::Anything},
    {"valueOf", kEveryKind.without(Location), 0, TJsDom_toString, Takes::Anything},
};

}  // namespace

const TDomMemberTable kNodeMembers{kProperties, kMethods};
