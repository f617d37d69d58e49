// The document tree: what the parsers make, and the builders, style sheets and scripts read.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/containers/bump_heap.h"
#include "base/containers/node_pool.h"
#include "base/flags.h"
#include "markup/attributes.h"
#include "markup/element_state.h"
#include "markup/tags.h"
#include "markup/text_buffer.h"

struct TDocTree;
struct TElementBox;
struct TElementNode;
struct TForm;
struct TFormControl;
struct TImageUse;
struct TTextNode;
struct TTextStyleBox;

enum class DocNodeKind : uint8_t { Document, Element, Text };

struct TDocNode : TTreeNode {
    DocNodeKind kind;

    TDocNode* up() const { return static_cast<TDocNode*>(parent); }
    TDocNode* first() const { return static_cast<TDocNode*>(firstChild); }
    TDocNode* last() const { return TNodePool_LastChild(this); }
    TDocNode* next() const { return static_cast<TDocNode*>(nextSibling); }
    TDocNode* previous() const { return TNodePool_PrevSibling(this); }

    /// Null when the node is of another kind.
    TElementNode* asElement();
    const TElementNode* asElement() const;
    TTextNode* asText();
    const TTextNode* asText() const;

    /// Null under the document node.
    TElementNode* parentElement() const { return parent ? up()->asElement() : nullptr; }
    bool is(TagId tag) const;
};

/// The parser stores text as written. The builder, which knows its style, makes it what is shown:
/// references are decoded and white space is collapsed, or, when preformatted, lines end in LF and
/// tabs are expanded. TEXTAREA text keeps its tabs; SCRIPT and STYLE text stays as written.
struct TTextNode : TDocNode {
    bool preformatted;
    /// White space began it as written, which the builder leaves out after text that ends in one.
    bool spaceBefore;
    TTextSpan span;
    TTextStyleBox* box;  ///< null until built, and for text that gets no box
};

/// One attribute. Its value is as written: see text_decoding.h.
struct TAttr {
    AttrId id;
    TTextSpan name;   ///< only for AttrId::Unknown
    TTextSpan value;  ///< does not exist for an attribute without a value
};

/// An element's attributes in source order; no name occurs twice.
using TAttrList = std::span<const TAttr>;

enum class ElementFlag : uint8_t {
    Implied = 1 << 0,  ///< the parser made it up
    Closed = 1 << 1,   ///< the parser has seen its end
    /// The builder has run the handler that gives it its box, control and image: at its start,
    /// but at its end for SELECT, OPTION, TEXTAREA and TITLE. Set at once on one made by a script.
    Built = 1 << 2,
    Link = 1 << 3,     ///< an A or AREA with an HREF; set before its declarations are made
    Visited = 1 << 4,  ///< a link to a visited page
};

/// What a FRAMESET resolved, for the framesets and frames inside it to inherit.
struct TFramesetBorders {
    int32_t width;
    uint32_t color;
    bool frameBorder;
};

/// What the builder made of an element beyond its box. Few elements have any of it, so it is made
/// when first stored; until then every part reads as null or zero.
struct TElementParts {
    TTextSpan name;         ///< of an unknown element, as written
    TForm* form;            ///< FORM
    TFormControl* control;  ///< INPUT, BUTTON, SELECT, OPTION, TEXTAREA
    TImageUse* imageUse;    ///< IMG, an image INPUT, an OBJECT that is an image
    union {
        TFramesetBorders framesetBorders;  ///< FRAMESET
        int32_t lastOrdinal;               ///< a list: the number of its latest item
        const TElementNode* deckElement;   ///< in a WML card: the element that it shows, or null
    };
};

// A page holds tens of thousands of elements, so no byte is padding that a field could use.
struct TElementNode : TDocNode {
    TagId tag;
    Vocabulary vocabulary;
    Flags<ElementFlag> flags;
    int32_t line;  ///< of the start tag, from 1
    TDocTree* tree;
    [[no_unique_address]] ElementStyleState style;  ///< whose padding holds the next field
    uint8_t attrCount;                              ///< the attributes lie right behind the node

    // What the builder made of it.
    TElementBox* box;
    TElementParts* parts;  ///< null until one is stored: see TElementNode_MakeParts

    TForm* form() const { return parts ? parts->form : nullptr; }
    TFormControl* control() const { return parts ? parts->control : nullptr; }
    TImageUse* imageUse() const { return parts ? parts->imageUse : nullptr; }
    TFramesetBorders framesetBorders() const {
        return parts ? parts->framesetBorders : TFramesetBorders{};
    }
    int32_t lastOrdinal() const { return parts ? parts->lastOrdinal : 0; }
    const TElementNode* deckElement() const { return parts ? parts->deckElement : nullptr; }

    TAttrList attrs() const { return {reinterpret_cast<const TAttr*>(this + 1), attrCount}; }
    const TAttr* findAttr(AttrId id) const {
        for (const TAttr& attr : attrs()) {
            if (attr.id == id)
                return &attr;
        }
        return nullptr;
    }
    bool has(AttrId id) const { return findAttr(id) != nullptr; }

    /// Values as written, empty when absent or without a value. Good until the text buffer grows.
    std::string_view valueOf(const TAttr& attr) const;
    std::string_view value(AttrId id) const;
};

/// Owned by the frame's parse job, which outlives the document's boxes and scripts.
struct TDocTree {
    /// Links the nodes. They are never freed one by one, so they lie in `nodes`, not its heap: a
    /// node taken from the tree is only detached.
    TNodePool pool;
    TBumpHeap nodes;  ///< the nodes and their parts, side by side in the order made
    TTextBuffer text;
    TDocNode* root = nullptr;      ///< the document node
    TDocNode* position = nullptr;  ///< the last node that the builder has entered

    TDocTree() = default;
    TDocTree(const TDocTree&) = delete;
    TDocTree& operator=(const TDocTree&) = delete;
    /// Frees the nodes and the text, as `TDocTree_Fin` does.
    ~TDocTree();
};

[[nodiscard]] bool TDocTree_Init(TDocTree& tree);
void TDocTree_Fin(TDocTree& tree);
/// Frees what the tree holds and gives it a new root, for another parse or build into it. False
/// when out of memory, with the tree left empty.
[[nodiscard]] bool TDocTree_Reset(TDocTree& tree);

/// The most attributes an element can have: it must fit a block of the tree's nodes.
constexpr size_t kMaxAttributes = 180;

/// New nodes, outside the tree. Null when out of memory.
TElementNode* TDocTree_NewElement(TDocTree& tree, TagId tag, Vocabulary vocabulary,
                                  TAttrList attrs);
TTextNode* TDocTree_NewText(TDocTree& tree, std::string_view text);

/// The element's parts, made all zero in its tree's pool on first use and kept until the tree goes.
/// Null when out of memory; the element then reads as before.
[[nodiscard]] TElementParts* TElementNode_MakeParts(TElementNode& element);

/// The node after `node` in document order, or null once the walk would leave `root`.
inline TDocNode* TDocNode_Following(const TDocNode& node, const TDocNode* root) {
    return TNodePool_NextInOrder(&node, root);
}
/// The node before `node` in document order; null before the document node.
TDocNode* TDocNode_Preceding(const TDocNode& node);
/// The nearest proper ancestor with that tag, or null.
TElementNode* TDocNode_FindAncestor(const TDocNode& node, TagId tag);
/// The first child element with that tag, or null.
TElementNode* TDocNode_FindChild(const TDocNode& node, TagId tag);

/// The record of unknown elements for any node that is not a known element.
const TTagInfo& TElementNode_GetTagInfo(const TDocNode& node);
/// The upper-case name of a known element; an unknown one's as written.
std::string_view TElementNode_GetName(const TElementNode& element);
/// The lower-case name of a known attribute; an unknown one's as written.
std::string_view TElementNode_GetAttrName(const TElementNode& element, const TAttr& attr);
/// The value as written (empty for an attribute without one), or nothing when absent.
std::optional<std::string_view> TElementNode_GetAttrValue(const TElementNode& element, AttrId id);
/// The same by name, ignoring case; finds unknown attributes too.
std::optional<std::string_view> TElementNode_GetAttrValue(const TElementNode& element,
                                                          std::string_view name);
/// The text of the first child when that is a text node, else empty.
std::string_view TElementNode_GetFirstText(const TElementNode& element);

/// Joins neighbouring text children whose texts follow each other in the text buffer.
void TDoc_MergeAdjacentText(TElementNode& element);

inline TElementNode* TDocNode::asElement() {
    return kind == DocNodeKind::Element ? static_cast<TElementNode*>(this) : nullptr;
}
inline const TElementNode* TDocNode::asElement() const {
    return kind == DocNodeKind::Element ? static_cast<const TElementNode*>(this) : nullptr;
}
inline TTextNode* TDocNode::asText() {
    return kind == DocNodeKind::Text ? static_cast<TTextNode*>(this) : nullptr;
}
inline const TTextNode* TDocNode::asText() const {
    return kind == DocNodeKind::Text ? static_cast<const TTextNode*>(this) : nullptr;
}
inline bool TDocNode::is(TagId tag) const {
    return kind == DocNodeKind::Element && static_cast<const TElementNode*>(this)->tag == tag;
}
inline std::string_view TElementNode::valueOf(const TAttr& attr) const {
    return tree->text.view(attr.value);
}
inline std::string_view TElementNode::value(AttrId id) const {
    const TAttr* attr = findAttr(id);
    return attr ? valueOf(*attr) : std::string_view{};
}
