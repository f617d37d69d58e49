// Walking a tree in document order: each node is met on the way in and on the way out.
#pragma once

#include "base/containers/node_pool.h"

enum class WalkPhase : uint8_t { Leave = 0, Enter = 1 };

/// Where a step went.
enum class WalkStep { Up = -1, Level = 0, Down = 1 };

/// A position that can be kept between time slices. A subtree is walked like this:
///
///     for (TTreeWalk walk{top}; !TTreeWalk_IsAt(walk, top, WalkPhase::Leave);) {
///         TTreeWalk_Next(walk);
///         ... walk.node, walk.phase; setting the phase to Leave skips the children ...
///     }
struct TTreeWalk {
    TTreeNode* node = nullptr;  ///< Null once the walk has left the tree.
    WalkPhase phase = WalkPhase::Enter;
    bool started = false;  ///< The first step only reports the start position.

    template <typename Node>
    Node* as() const {
        return static_cast<Node*>(node);
    }
    bool entering() const { return phase == WalkPhase::Enter; }
};

inline bool TTreeWalk_IsAt(const TTreeWalk& walk, const TTreeNode* node, WalkPhase phase) {
    return walk.started && walk.node == node && walk.phase == phase;
}

WalkStep TTreeWalk_Next(TTreeWalk& walk);
/// One step of the mirrored walk, which meets children from the last to the first.
WalkStep TTreeWalk_Prev(TTreeWalk& walk);

enum class TreeOrder { Before = 0, After = 1, Same = 2, Unrelated = 3 };

/// Where position A lies relative to position B. A null node is unrelated to any other.
TreeOrder TNodePool_CompareOrder(const TTreeNode* a, WalkPhase phaseA, const TTreeNode* b,
                                 WalkPhase phaseB);

enum class FindAnswer { Continue, Found, SkipChildren };

/// The first node of `top`'s subtree, in document order, that `test(Node*)` answers Found for.
template <typename Node, typename Test>
Node* TNodePool_Find(Node* top, Test test) {
    for (Node* node = top; node;) {
        const FindAnswer answer = test(node);
        if (answer == FindAnswer::Found)
            return node;
        node = answer == FindAnswer::SkipChildren ? TNodePool_NextSkippingChildren(node, top)
                                                  : TNodePool_NextInOrder(node, top);
    }
    return nullptr;
}

/// The nearest of `node` and its ancestors that passes `test`. The pool's root is never tested.
template <typename Node, typename Test>
Node* TNodePool_FindAncestor(const TNodePool& pool, Node* node, Test test) {
    for (; node && node != pool.root; node = TNodePool_Parent(node)) {
        if (test(node))
            return node;
    }
    return nullptr;
}
