#pragma once

#include <cstdint>

#include "script/value/ref.h"

struct TJsObject;
struct TJsScopeNode;

void JsRef_Destroy(TJsScopeNode* node);
using JsScopeRef = JsRef<TJsScopeNode>;

/// One link of a scope chain, innermost first; the last holds the global object. Chains share their
/// tails. A chain keeps its objects alive only once a function or a frame holds it.
struct TJsScopeNode {
    int32_t refCount;
    TJsObject* object;
    JsScopeRef next;
};

/// Null when memory runs out.
[[nodiscard]] JsScopeRef TJsScopeNode_New(TJsObject& object, JsScopeRef next);
