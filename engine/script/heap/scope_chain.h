#pragma once

#include <cstdint>

#include "script/value/ref.h"

struct TJsContext;
struct TJsObject;
struct TJsScopeNode;

void JsRef_Destroy(TJsScopeNode* node);
using JsScopeRef = JsRef<TJsScopeNode>;

/// One link of a scope chain, innermost first; the last holds the global object. Chains share their
/// tails. A chain keeps its objects alive only once a function or a frame holds it.
///
/// The node of a call that keeps its variables in slots stands for them in the chains of the
/// functions that the call makes. It holds no object while they are in the frame, which nothing
/// that the compiler saw names; eval code, which may, first has them moved into an activation
/// here, and so does the end of the call while a function still holds the chain.
struct TJsScopeNode {
    int32_t refCount;
    TJsObject* object;  ///< Null while the node stands for variables in slots, or lost them.
    JsScopeRef next;
    TJsContext* context = nullptr;  ///< Of a node standing for a running call's slots: its own.
    uint32_t frame = 0;             ///< And the call's index among the context's frames.
};

/// Null when memory runs out.
[[nodiscard]] JsScopeRef TJsScopeNode_New(TJsObject& object, JsScopeRef next);
/// The node of a running call's variables in slots, in front of `next`; null when memory runs out.
[[nodiscard]] JsScopeRef TJsScopeNode_NewForFrame(TJsContext& context, uint32_t frame,
                                                  JsScopeRef next);
