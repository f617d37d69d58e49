/*
 * Makes, empties and searches the document tree. Nodes and element parts come from the tree's bump
 * heap, while values, text and unknown names are spans into its one text buffer, so reading them
 * takes the tree as well as the node. TDocTree_Init must succeed before nodes are linked under the
 * root; new nodes come back unlinked for the caller to place. Running out of memory shows as null
 * or false.
 */
#include "markup/doc_tree.h"

#include <memory>
#include <new>

#include "base/strings/str.h"

// An element and its attributes are one allocation, so the largest one has to fit a single heap
// block. Growing TAttr or TElementNode may mean lowering kMaxAttributes.
static_assert(sizeof(TElementNode) + kMaxAttributes * sizeof(TAttr) <= kMaxBumpBlock);

namespace {

template <typename Node>
Node* NewNode(TDocTree& tree, size_t extra = 0) {
    return TNodePool_PlaceNode<Node>(TBumpHeap_AllocZeroed(tree.nodes, sizeof(Node) + extra));
}

}  // namespace

bool TDocTree_Init(TDocTree& tree) {
    tree.root = NewNode<TDocNode>(tree);
    if (!tree.root)
        return false;
    tree.root->kind = DocNodeKind::Document;
    tree.position = tree.root;
    TNodePool_SetRoot(tree.pool, tree.root);
    return true;
}

TDocTree::~TDocTree() {
    TDocTree_Fin(*this);
}

void TDocTree_Fin(TDocTree& tree) {
    // The pool lets go of the nodes before the heap that holds them is destroyed. Node pointers
    // and text views taken earlier are dead after this.
    TNodePool_FreeAll(tree.pool);
    TBumpHeap_Destroy(tree.nodes);
    tree.text.bytes.reset();
    tree.root = tree.position = nullptr;
}

bool TDocTree_Reset(TDocTree& tree) {
    TDocTree_Fin(tree);
    return TDocTree_Init(tree);
}

TElementNode* TDocTree_NewElement(TDocTree& tree, TagId tag, Vocabulary vocabulary,
                                  TAttrList attrs) {
    assert(attrs.size() <= kMaxAttributes);
    auto* element = NewNode<TElementNode>(tree, attrs.size_bytes());
    if (!element)
        return nullptr;
    element->kind = DocNodeKind::Element;
    element->tag = tag;
    element->vocabulary = vocabulary;
    element->tree = &tree;
    element->attrCount = static_cast<uint8_t>(attrs.size());
    // The bytes behind the node hold no objects yet, so the attributes are constructed there
    // rather than assigned; attrs() reads from the same address.
    std::uninitialized_copy(attrs.begin(), attrs.end(), reinterpret_cast<TAttr*>(element + 1));
    return element;
}

TElementParts* TElementNode_MakeParts(TElementNode& element) {
    if (element.parts)
        return element.parts;
    void* block = TBumpHeap_AllocZeroed(element.tree->nodes, sizeof(TElementParts));
    // On failure `parts` stays null, so a later call tries again.
    return element.parts = block ? new (block) TElementParts{} : nullptr;
}

TTextNode* TDocTree_NewText(TDocTree& tree, std::string_view text) {
    // A span holds an offset, not a pointer, and so stays good when the buffer grows.
    const std::optional<TTextSpan> span = TTextBuffer_Append(tree.text, text);
    auto* node = span ? NewNode<TTextNode>(tree) : nullptr;
    if (!node)
        return nullptr;
    node->kind = DocNodeKind::Text;
    node->span = *span;
    return node;
}

TDocNode* TDocNode_Preceding(const TDocNode& node) {
    TDocNode* preceding = node.previous();
    if (!preceding)
        return node.up();
    // The previous sibling's deepest last descendant comes just before the node. Given two LIs
    // where the first holds a text, the second LI is preceded by that text, not by the first LI.
    while (TDocNode* last = preceding->last())
        preceding = last;
    return preceding;
}

TElementNode* TDocNode_FindAncestor(const TDocNode& node, TagId tag) {
    TElementNode* ancestor = node.parentElement();
    while (ancestor && ancestor->tag != tag)
        ancestor = ancestor->parentElement();
    return ancestor;
}

TElementNode* TDocNode_FindChild(const TDocNode& node, TagId tag) {
    for (TDocNode* child : TNodePool_Children(&node)) {
        if (child->is(tag))
            return child->asElement();
    }
    return nullptr;
}

const TTagInfo& TElementNode_GetTagInfo(const TDocNode& node) {
    const TElementNode* element = node.asElement();
    return TTag_GetInfo(element ? element->tag : TagId::Unknown);
}

std::string_view TElementNode_GetName(const TElementNode& element) {
    if (element.tag != TagId::Unknown)
        return TTag_GetInfo(element.tag).name;
    return element.parts ? element.tree->text.view(element.parts->name) : std::string_view{};
}

std::string_view TElementNode_GetAttrName(const TElementNode& element, const TAttr& attr) {
    return attr.id == AttrId::Unknown ? element.tree->text.view(attr.name)
                                      : TAttr_GetInfo(attr.id).name;
}

std::optional<std::string_view> TElementNode_GetAttrValue(const TElementNode& element, AttrId id) {
    const TAttr* attr = element.findAttr(id);
    return attr ? std::optional{element.valueOf(*attr)} : std::nullopt;
}

std::optional<std::string_view> TElementNode_GetAttrValue(const TElementNode& element,
                                                          std::string_view name) {
    for (const TAttr& attr : element.attrs()) {
        if (TStr_EqualsNoCase(TElementNode_GetAttrName(element, attr), name))
            return element.valueOf(attr);
    }
    return std::nullopt;
}

std::string_view TElementNode_GetFirstText(const TElementNode& element) {
    const TTextNode* text = element.first() ? element.first()->asText() : nullptr;
    return text ? element.tree->text.view(text->span) : std::string_view{};
}

void TDoc_MergeAdjacentText(TElementNode& element) {
    for (TDocNode* child = element.first(); child; child = child->next()) {
        TTextNode* text = child->asText();
        while (text && text->next()) {
            TTextNode* following = text->next()->asText();
            // Texts join only where no other bytes lie between them. A span at offset 10 of length
            // 5 takes in one that starts at 15; one at 18 ends the run, since the longer span
            // would cover three foreign bytes.
            if (!following || following->span.offset != text->span.offset + text->span.length)
                break;
            text->span.length += following->span.length;
            // Only detached: a script may hold it.
            TNodePool_Detach(element.tree->pool, following);
        }
    }
}
