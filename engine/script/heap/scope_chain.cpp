/*
 * Creates scope chain links and frees them once unreferenced, walking towards the outer end until
 * a link is still shared.
 */
#include "script/heap/scope_chain.h"

#include "base/memory.h"

void JsRef_Destroy(TJsScopeNode* node) {
    // Iterative, so that dropping a long chain cannot exhaust the machine stack.
    while (node) {
        // Detached first, so that deleting the node does not drop its tail recursively.
        TJsScopeNode* next = node->next.release();
        TMem_Delete(node);
        // Gives up the detached reference by hand: a tail counted 2 falls to 1 and stays, one
        // counted 1 is deleted next.
        if (!next || --next->refCount > 0)
            return;
        node = next;
    }
}

JsScopeRef TJsScopeNode_New(TJsObject& object, JsScopeRef next) {
    auto* node = TMem_New<TJsScopeNode>(0, 0u, &object, std::move(next), nullptr);
    return JsScopeRef{node};
}

JsScopeRef TJsScopeNode_NewForFrame(TJsContext& context, uint32_t frame, JsScopeRef next) {
    auto* node = TMem_New<TJsScopeNode>(0, frame, nullptr, std::move(next), &context);
    return JsScopeRef{node};
}
