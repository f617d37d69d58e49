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
/// functions that the call makes, whose code never names them. It holds no object while they lie
/// in the frame. Eval code, which may name anything, first has them moved into an activation here;
/// so does the end of the call, while a function still holds the chain.
struct TJsScopeNode {
    int32_t refCount;
    uint32_t frame;     ///< Of a node with a context: the call's index among the context's frames.
    TJsObject* object;  ///< Null while the node stands for variables in slots, or lost them.
    JsScopeRef next;
    TJsContext* context;  ///< Of a node standing for the slots of a call that runs: its own.
};

/// Null when memory runs out.
[[nodiscard]] JsScopeRef TJsScopeNode_New(TJsObject& object, JsScopeRef next);
/// The node of a running call's variables in slots, in front of `next`; null when memory runs out.
[[nodiscard]] JsScopeRef TJsScopeNode_NewForFrame(TJsContext& context, uint32_t frame,
                                                  JsScopeRef next);
