// What every node has, and the text of text nodes.
#include "base/charset/charset_text.h"
#include "base/strings/str_writer.h"
#include "dom/bindings/access.h"
#include "dom/bindings/member_tables.h"

namespace {

using enum HostKind;

/// The numbers of the W3C DOM.
enum class NodeType {
    // The rest count up from here, so the order is part of the meaning: Text is 3, Document 9 and
    // Notation 12. Inserting or moving a name would change what scripts read.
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

// Each instance ignores its object and returns one constant. The same instance can thus serve a
// node's nodeType and the matching constant of NodeConstants.
template <NodeType Type>
TJsValue TJsDomProp_nodeType(const TDomAccess&) {
    return TJsValue::Int(static_cast<int32_t>(Type));
}

TJsValue TJsDomProp_tagName(const TDomAccess& access) {
    return access.text(TElementNode_GetName(access.element()));
}

TJsValue TJsDomProp_nodeName(const TDomAccess& access) {
    // The default case needs an element. The "nodeName" row admits elements, text nodes and
    // documents, and Attr has a row of its own in the reflected members.
    switch (access.self.kind()) {
    case Text: return access.text("#text");
    case Document: return access.text("#document");
    default: return TJsDomProp_tagName(access);
    }
}

/// Elements and documents have no value; text nodes have their data.
TJsValue TJsDomProp_nodeValue(const TDomAccess&) {
    return TJsValue::Null();
}

/// An Attr stands outside the tree.
TDocNode* TreeNodeOf(const TDomScope& scope) {
    // With null here, each tree link of an Attr reads as having no node, and hasChildNodes answers
    // false.
    return scope.self.kind() == Attr ? nullptr : scope.node();
}

using TreeLink = TDocNode* (TDocNode::*)() const;

/// Follows `first`, and `onward` from there past the nodes that scripts do not see.
TDocNode* Follow(const TDomScope& scope, TreeLink first, TreeLink onward) {
    // If the first child is hidden and the second is not, firstChild takes `first` once and
    // `onward`, here `next`, once, and lands on the second. When all are hidden the walk runs off
    // the end and gives null.
    const TDocNode* start = TreeNodeOf(scope);
    TDocNode* node = start ? (start->*first)() : nullptr;
    while (node && TDomNode_IsHidden(*node))
        node = (node->*onward)();
    return node;
}

// One link is enough where repeating it keeps the direction, as with `up` or `next`. The first and
// last child need a second one, because repeating `first` would descend into the hidden node
// instead of moving to its sibling.
template <TreeLink First, TreeLink Onward = First>
TJsValue TJsDomProp_TreeLink(const TDomAccess& access) {
    return access.wrap(Follow(access, First, Onward));
}

// A document has no owner and answers null; any other node, an Attr included, answers the root.
TJsValue TJsDomProp_ownerDocument(const TDomAccess& access) {
    return access.self.kind() == Document ? TJsValue::Null() : access.wrap(access.root());
}

// The node must be a text node. Its characters lie in the tree's shared text buffer, and the node
// itself holds just the span.
std::string_view TextOf(const TDomScope& scope) {
    return scope.tree()->text.view(scope.node()->asText()->span);
}

TJsValue TJsDomProp_data(const TDomAccess& access) {
    return access.text(TextOf(access));
}

// The setter shares its name with the getter; the column of the table in which it stands decides
// which overload is taken.
void TJsDomProp_data(const TDomAccess& access, const TJsValue& value) {
    // Writing the text that is already there costs neither buffer space nor a new layout.
    if (TextOf(access) == std::string_view{ValueText{value}})
        return;
    // The new text is appended and the node is then pointed at it. If that fails the script is
    // aborted before the node has changed, so it still shows its old text.
    const auto span = TTextBuffer_Append(access.tree()->text, ValueText{value});
    if (!span) {
        TJsContext_Abort(access.context);
        return;
    }
    TTextNode& node = *access.node()->asText();
    node.span = *span;
    node.spaceBefore = false;
    // A text node without a box has nothing on the page to update. Otherwise the box gets the same
    // span as the node, so both refer to the same characters, before a layout is requested.
    if (node.box) {
        TDom_PageCalls().replaceText(*node.box, *span);
        TLayout_RequestRelayout(access.layout());
    }
}

// Counts characters in the document's charset, not bytes: in UTF-8 a two-byte letter counts as
// one. Both `length` and the range test of substringData use this, so their offsets agree.
int64_t CharCountOf(const TDomScope& scope) {
    return static_cast<int64_t>(TCharset_CountChars(TextOf(scope), scope.charset()));
}

TJsValue TJsDomProp_length(const TDomAccess& access) {
    return TJsValue::Integer(CharCountOf(access));
}

// "nodeType" has four rows with separate kinds, each with its own constant. For a text node
// "nodeValue" and "data" share one getter and setter.
constexpr TDomPropertyEntry kProperties[] = {
    {"nodeType", kElementKinds, TJsDomProp_nodeType<NodeType::Element>},
    {"nodeType", Attr, TJsDomProp_nodeType<NodeType::Attribute>},
    {"nodeType", Text, TJsDomProp_nodeType<NodeType::Text>},
    {"nodeType", Document, TJsDomProp_nodeType<NodeType::Document>},
    {"nodeName", kElementKinds | Text | Document, TJsDomProp_nodeName},
    {"nodeValue", kElementKinds | Document, TJsDomProp_nodeValue},
    {"nodeValue", Text, TJsDomProp_data, TJsDomProp_data},
    {"data", Text, TJsDomProp_data, TJsDomProp_data},
    {"length", Text, TJsDomProp_length},
    {"tagName", kElementKinds, TJsDomProp_tagName},

    {"parentNode", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::up>},
    {"firstChild", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::first, &TDocNode::next>},
    {"lastChild", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::last, &TDocNode::previous>},
    {"nextSibling", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::next>},
    {"previousSibling", kNodeKinds, TJsDomProp_TreeLink<&TDocNode::previous>},
    {"ownerDocument", kNodeKinds, TJsDomProp_ownerDocument},

    {"ELEMENT_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::Element>},
    {"ATTRIBUTE_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::Attribute>},
    {"TEXT_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::Text>},
    {"CDATA_SECTION_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::CdataSection>},
    {"ENTITY_REFERENCE_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::EntityReference>},
    {"ENTITY_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::Entity>},
    {"PROCESSING_INSTRUCTION_NODE", NodeConstants,
     TJsDomProp_nodeType<NodeType::ProcessingInstruction>},
    {"COMMENT_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::Comment>},
    {"DOCUMENT_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::Document>},
    {"DOCUMENT_TYPE_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::DocumentType>},
    {"DOCUMENT_FRAGMENT_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::DocumentFragment>},
    {"NOTATION_NODE", NodeConstants, TJsDomProp_nodeType<NodeType::Notation>},
};

// Uses the same walk as firstChild, so the two agree: a node whose children are all hidden says it
// has none.
TJsValue TJsDom_hasChildNodes(const TDomCall& call) {
    return TJsValue::Boolean(Follow(call, &TDocNode::first, &TDocNode::next));
}

/// The codes of the W3C DOM's exceptions.
enum class DomException : uint8_t {
    // Codes start at 1 and index kDomExceptions less one, so the two lists must keep the same
    // order.
    IndexSize = 1,
    InUseAttribute,
    DomStringSize,
    HierarchyRequest,
    WrongDocument,
    InvalidCharacter,
    NoDataAllowed,
    NoModificationAllowed,
    NotFound,
    NotSupported,
};

struct DomExceptionText {
    std::string_view name;
    std::string_view message;
};

constexpr DomExceptionText kDomExceptions[] = {
    {"INDEX_SIZE_ERR", "index or size is negative, or greater than the allowed value"},
    {"INUSE_ATTRIBUTE_ERR",
     "an attempt is made to add an attribute that is already inuse elsewhere"},
    {"DOMSTRING_SIZE_ERR", "the specified range of text does not fit into a DOMString"},
    {"HIERARCHY_REQUEST_ERR", "any node is inserted somewhere it doesn't belong"},
    {"WRONG_DOCUMENT_ERR",
     "a node is used in a different document than the one that created it "
     "(that doesn't support it)"},
    {"INVALID_CHARACTER_ERR", "an invalid character is specified, such as in a name."},
    {"NO_DATA_ALLOWED_ERR", "data is specified for a node which does not support data"},
    {"NO_MODIFICATION_ALLOWED_ERR",
     "an attempt is made to modify an object where modifications are not allowed"},
    {"NOT_FOUND_ERR",
     "an attempt was made to reference a node in a context where it does not exist"},
    {"NOT_SUPPORTED_ERR", "the implementation does not support the type of object requested"},
};
// Catches a row that is missing or added, ten being expected, but not two rows that have changed
// places.
static_assert(std::size(kDomExceptions) == static_cast<size_t>(DomException::NotSupported));

/// Throws an Error whose name and message are the exception's.
void TJs_ThrowDomException(TJsContext& context, DomException code) {
    // IndexSize, code 1, picks row 0.
    const DomExceptionText& text = kDomExceptions[static_cast<size_t>(code) - 1];
    const JsLocked error = TJsError_New(context, TJsErrorType::Error);
    // The error is thrown only once both texts are in place, so a script cannot catch one that is
    // half filled.
    if (error && TJsObject_PutStringByName(context, *error, "name", text.name) &&
        TJsObject_PutStringByName(context, *error, "message", text.message))
        TJsContext_Throw(context, TJsValue::Object(*error));
}

TJsValue TJsDom_substringData(const TDomCall& call) {
    const int32_t offset = call.integer(0);
    const int32_t count = call.integer(1);
    // An offset equal to the length is allowed: for "hello", 5 passes this test and 6 throws.
    if (offset < 0 || count < 0 || offset > CharCountOf(call)) {
        TJs_ThrowDomException(call.context, DomException::IndexSize);
        return {};
    }
    // The first skip passes over the offset, and the second leaves the wanted characters as the
    // token. For "hello" with offset 1 and count 3, the token is "h" and then "ell".
    TTextCursor cursor{TextOf(call), {}};
    TCharset_SkipChars(cursor, offset, call.charset());
    TCharset_SkipChars(cursor, count, call.charset());
    return call.text(cursor.token);
}

// Also serves valueOf, which therefore gives this text and not the object. The middle part depends
// on the kind of the object alone.
TJsValue TJsDom_toString(const TDomCall& call) {
    TStrBuilder text;
    TStrWriter_Write(text, "[object ", HostKind_ClassName(call.self.kind()), ']');
    return call.text(text.text());
}

// Location is left out of the last two rows, so neither method is found for it here.
constexpr TDomMethodEntry kMethods[] = {
    {"hasChildNodes", kNodeKinds, 0, TJsDom_hasChildNodes, Takes::Anything},
    {"substringData", Text, 2, TJsDom_substringData, Takes::Numbers},
    {"toString", kEveryKind.without(Location), 0, TJsDom_toString, Takes::Anything},
    {"valueOf", kEveryKind.without(Location), 0, TJsDom_toString, Takes::Anything},
};

}  // namespace

const TDomMemberTable kNodeMembers{kProperties, kMethods};
