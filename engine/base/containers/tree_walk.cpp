#include "base/containers/tree_walk.h"

namespace {

using Link = TTreeNode* (*)(const TTreeNode*);

template <Link ChildOf, Link SiblingOf>
WalkStep Step(TTreeWalk& walk) {
    if (!walk.started || !walk.node) {
        walk.started = true;
        return WalkStep::Level;
    }
    if (walk.entering()) {
        if (TTreeNode* child = ChildOf(walk.node)) {
            walk.node = child;
            return WalkStep::Down;
        }
        walk.phase = WalkPhase::Leave;
        return WalkStep::Level;
    }
    if (TTreeNode* sibling = SiblingOf(walk.node)) {
        walk.node = sibling;
        walk.phase = WalkPhase::Enter;
        return WalkStep::Level;
    }
    walk.node = walk.node->parent;
    return WalkStep::Up;
}

const TTreeNode* Ascend(const TTreeNode* node, int levels) {
    for (; levels > 0; --levels)
        node = node->parent;
    return node;
}

/// Lifts the deeper of the two nodes to the other's depth, and answers how much deeper `a` was.
int TNodePool_AlignDepth(const TTreeNode*& a, const TTreeNode*& b) {
    const int deeperA = TNodePool_Depth(a) - TNodePool_Depth(b);
    a = Ascend(a, deeperA);
    b = Ascend(b, -deeperA);
    return deeperA;
}

/// Steps two different nodes of equal depth up together until they are children of one parent.
/// False when they lie in different trees.
bool TNodePool_FindCommonChildren(const TTreeNode*& a, const TTreeNode*& b) {
    while (a->parent != b->parent) {
        a = a->parent;
        b = b->parent;
    }
    return a->parent != nullptr;
}

// Both run forward, so near siblings are told apart quickly however many follow them.
bool PrecedesSibling(const TTreeNode* a, const TTreeNode* b) {
    for (const TTreeNode *fromA = a, *fromB = b;;) {
        fromA = fromA->nextSibling;
        fromB = fromB->nextSibling;
        if (fromA == b || !fromB)
            return true;
        if (fromB == a || !fromA)
            return false;
    }
}

TreeOrder BeforeIf(bool condition) {
    return condition ? TreeOrder::Before : TreeOrder::After;
}

}  // namespace

WalkStep TTreeWalk_Next(TTreeWalk& walk) {
    return Step<TNodePool_FirstChild, TNodePool_NextSibling>(walk);
}

WalkStep TTreeWalk_Prev(TTreeWalk& walk) {
    return Step<TNodePool_LastChild, TNodePool_PrevSibling>(walk);
}

TreeOrder TNodePool_CompareOrder(const TTreeNode* a, WalkPhase phaseA, const TTreeNode* b,
                                 WalkPhase phaseB) {
    if (a == b && phaseA == phaseB)
        return TreeOrder::Same;
    if (!a || !b)
        return TreeOrder::Unrelated;

    const int deeperA = TNodePool_AlignDepth(a, b);
    if (a == b)
        return BeforeIf(deeperA <= 0 ? phaseA == WalkPhase::Enter : phaseB == WalkPhase::Leave);
    return TNodePool_FindCommonChildren(a, b) ? BeforeIf(PrecedesSibling(a, b))
                                              : TreeOrder::Unrelated;
}
