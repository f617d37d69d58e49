#include "base/containers/node_pool.h"

void TNodePool_FreeAll(TNodePool& pool) {
    TBlockHeap_Destroy(pool.heap);
    pool.root = nullptr;
}

TTreeNode* TNodePool_CloneNode(TNodePool& pool, const TTreeNode* node) {
    auto* copy = static_cast<TTreeNode*>(TBlockHeap_Clone(pool.heap, node));
    if (copy)
        *copy = {.prevSibling = copy};
    return copy;
}

// A page decides how deep a tree is, so this does not recurse.
void TNodePool_FreeSubtreeWith(TNodePool& pool, TTreeNode* node,
                               void (*finish)(TTreeNode*, void* context), void* context) {
    for (const TTreeNode* top = node; node;) {
        while (node->firstChild)
            node = node->firstChild;
        TTreeNode* parent = node == top ? nullptr : node->parent;
        TNodePool_Detach(pool, node);
        if (finish)
            finish(node, context);
        TBlockHeap_Free(pool.heap, node);
        node = parent;
    }
}

void TNodePool_FreeSubtree(TNodePool& pool, TTreeNode* node) {
    TNodePool_FreeSubtreeWith(pool, node, nullptr, nullptr);
}

void TNodePool_SetRoot(TNodePool& pool, TTreeNode* node) {
    if (node)
        TNodePool_Detach(pool, node);
    pool.root = node;
}

void TNodePool_InsertAfter(TNodePool& pool, TTreeNode* parent, TTreeNode* reference,
                           TTreeNode* node) {
    if (node == reference)
        return;
    if (TNodePool_IsAttached(pool, node))
        TNodePool_Detach(pool, node);
    TTreeNode*& link = reference ? reference->nextSibling : parent->firstChild;
    node->parent = parent;
    node->nextSibling = link;
    if (parent->firstChild) {
        // The first child's back link closes the ring, so it stands in for a missing successor.
        TTreeNode* successor = link ? link : parent->firstChild;
        node->prevSibling = successor->prevSibling;
        successor->prevSibling = node;
    }
    link = node;
    if (pool.inserted)
        pool.inserted(*node);
}

void TNodePool_InsertBefore(TNodePool& pool, TTreeNode* parent, TTreeNode* reference,
                            TTreeNode* node) {
    if (node != reference) {
        TTreeNode* previous =
            reference ? TNodePool_PrevSibling(reference) : TNodePool_LastChild(parent);
        TNodePool_InsertAfter(pool, parent, previous, node);
    }
}

void TNodePool_Detach(TNodePool& pool, TTreeNode* node) {
    if (node == pool.root)
        pool.root = nullptr;
    TTreeNode* parent = node->parent;
    if (!parent)
        return;
    if (pool.detaching)
        pool.detaching(*node);
    (node->nextSibling ? node->nextSibling : parent->firstChild)->prevSibling = node->prevSibling;
    (node == parent->firstChild ? parent->firstChild : node->prevSibling->nextSibling) =
        node->nextSibling;
    *node = {.prevSibling = node, .firstChild = node->firstChild};
}

bool TNodePool_IsAncestor(const TTreeNode* node, const TTreeNode* candidate) {
    while ((node = node->parent)) {
        if (node == candidate)
            return true;
    }
    return false;
}

int TNodePool_Depth(const TTreeNode* node) {
    int depth = 0;
    while ((node = node->parent))
        ++depth;
    return depth;
}
