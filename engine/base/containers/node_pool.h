// Trees whose nodes live in one heap and die with it.
//
// A record joins a tree by deriving from TTreeNode: `struct TBox : TTreeNode { ... }`. The
// navigation functions answer the type they are given, or the one that is named.
#pragma once

#include <new>
#include <type_traits>

#include "base/containers/block_heap.h"

/// The links at the head of every node.
struct TTreeNode {
    TTreeNode* prevSibling;  ///< Of a first child, the last child; of a lone node, itself.
    TTreeNode* nextSibling;
    TTreeNode* parent;
    TTreeNode* firstChild;
};

/// All zeros is an empty pool. Records that need no links come straight from `heap`.
struct TNodePool {
    TBlockHeap heap;
    TTreeNode* root = nullptr;
    /// When set, these see every node just after it was put under a parent, and just before it is
    /// taken from one (which comes before it is freed), for a pool that keeps for each node a
    /// summary of what lies below it. They stay through TNodePool_FreeAll.
    void (*inserted)(TTreeNode& node) = nullptr;
    void (*detaching)(TTreeNode& node) = nullptr;
};

/// The most that a node can hold beyond its links.
inline constexpr size_t kMaxNodeData = kMaxHeapBlockData - sizeof(TTreeNode);

/// Frees every node at once. The pool can be used again.
void TNodePool_FreeAll(TNodePool& pool);

/// A value-initialised node outside any tree, made in `block`, which is zero and large enough;
/// null for a null block. For a pool whose nodes come from another heap, never freed one by one.
/// No destructor ever runs for it.
template <typename Node = TTreeNode>
[[nodiscard]] Node* TNodePool_PlaceNode(void* block) {
    static_assert(std::is_base_of_v<TTreeNode, Node> && std::is_trivially_destructible_v<Node>);
    if (!block)
        return nullptr;
    Node* node = new (block) Node();
    static_cast<TTreeNode*>(node)->prevSibling = node;
    return node;
}

/// A value-initialised node outside any tree, followed by `extra` zero bytes; null when out of
/// memory. No destructor ever runs for it.
template <typename Node = TTreeNode>
[[nodiscard]] Node* TNodePool_AllocNode(TNodePool& pool, size_t extra = 0) {
    return TNodePool_PlaceNode<Node>(
        extra <= kMaxNodeData ? TBlockHeap_AllocZeroed(pool.heap, sizeof(Node) + extra) : nullptr);
}

/// A copy of the node's data outside any tree, or null.
[[nodiscard]] TTreeNode* TNodePool_CloneNode(TNodePool& pool, const TTreeNode* node);

/// Frees the node and its descendants, children first. `finish(node, context)` sees each one after
/// it is detached and before it is freed.
void TNodePool_FreeSubtreeWith(TNodePool& pool, TTreeNode* node,
                               void (*finish)(TTreeNode*, void* context), void* context);
void TNodePool_FreeSubtree(TNodePool& pool, TTreeNode* node);

template <typename Node, typename Finish>
void TNodePool_FreeSubtreeWith(TNodePool& pool, Node* node, Finish finish) {
    const auto call = [](TTreeNode* each, void* context) {
        (*static_cast<Finish*>(context))(static_cast<Node*>(each));
    };
    TNodePool_FreeSubtreeWith(pool, node, call, &finish);
}

void TNodePool_SetRoot(TNodePool& pool, TTreeNode* node);
/// Moves `node` under `parent`, after `reference`; null makes it the first child.
void TNodePool_InsertAfter(TNodePool& pool, TTreeNode* parent, TTreeNode* reference,
                           TTreeNode* node);
/// Moves `node` under `parent`, before `reference`; null makes it the last child.
void TNodePool_InsertBefore(TNodePool& pool, TTreeNode* parent, TTreeNode* reference,
                            TTreeNode* node);
/// The node keeps its own subtree.
void TNodePool_Detach(TNodePool& pool, TTreeNode* node);

inline void TNodePool_Append(TNodePool& pool, TTreeNode* parent, TTreeNode* node) {
    TNodePool_InsertBefore(pool, parent, nullptr, node);
}

inline bool TNodePool_IsAttached(const TNodePool& pool, const TTreeNode* node) {
    return node->parent || node == pool.root;
}

template <typename Node>
Node* TNodePool_Parent(const Node* node) {
    return static_cast<Node*>(node->TTreeNode::parent);
}

template <typename Node>
Node* TNodePool_FirstChild(const Node* node) {
    return static_cast<Node*>(node->TTreeNode::firstChild);
}

template <typename Node>
Node* TNodePool_LastChild(const Node* node) {
    const TTreeNode* first = node->TTreeNode::firstChild;
    return first ? static_cast<Node*>(first->prevSibling) : nullptr;
}

template <typename Node>
Node* TNodePool_NextSibling(const Node* node) {
    return static_cast<Node*>(node->TTreeNode::nextSibling);
}

template <typename Node>
Node* TNodePool_PrevSibling(const Node* node) {
    TTreeNode* previous = node->TTreeNode::prevSibling;
    return previous->nextSibling ? static_cast<Node*>(previous) : nullptr;
}

/// The node after `node`'s whole subtree in document order; null at the end of `top`'s subtree.
template <typename Node>
Node* TNodePool_NextSkippingChildren(const Node* node, const TTreeNode* top = nullptr) {
    for (const TTreeNode* each = node; each && each != top; each = each->parent) {
        if (each->nextSibling)
            return static_cast<Node*>(each->nextSibling);
    }
    return nullptr;
}

/// The next node in document order; null at the end of `top`'s subtree.
template <typename Node>
Node* TNodePool_NextInOrder(const Node* node, const TTreeNode* top = nullptr) {
    Node* child = TNodePool_FirstChild(node);
    return child ? child : TNodePool_NextSkippingChildren(node, top);
}

/// For range loops over a node's children.
template <typename Node>
struct TChildRange {
    Node* node;

    TChildRange begin() const { return *this; }
    TChildRange end() const { return {nullptr}; }
    Node* operator*() const { return node; }
    void operator++() { node = TNodePool_NextSibling(node); }
    bool operator==(const TChildRange&) const = default;
};

template <typename Node>
TChildRange<Node> TNodePool_Children(const Node* parent) {
    return {TNodePool_FirstChild(parent)};
}

/// Whether `candidate` is a proper ancestor of `node`.
bool TNodePool_IsAncestor(const TTreeNode* node, const TTreeNode* candidate);
/// The number of ancestors.
int TNodePool_Depth(const TTreeNode* node);
