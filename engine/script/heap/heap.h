// The object heap and its mark-and-sweep collector.
//
// The roots are the locked objects and whatever the contexts hold. A collection of the ordinary
// level does not look into the long-lived objects, except for those that the write barrier has seen
// take an ordinary one.
#pragma once

#include <cstddef>

#include "base/containers/vector.h"
#include "script/heap/object.h"
#include "script/heap/scope_chain.h"

struct TJsRuntime;

struct TJsHeap {
    TVector<TJsObject*> objects;  ///< Oldest first.
    TVector<TJsObject*> grey;     ///< Has room for all objects, so marking allocates nothing.
    size_t nextCollectionCount = 0;
    /// The engine's bytes in use after the last collection, or the least since then.
    size_t bytesBase = 0;
    size_t bytesBetweenCollections = 0;  ///< Growth beyond `bytesBase` that calls for the next.
    size_t markingWork = 0;              ///< Values looked at by the collection under way.
    uint32_t collections = 0;
    int32_t pauses = 0;
    bool collectAtEveryAllocation = false;  ///< For tests.

    /// Finalises and frees the objects that remain.
    ~TJsHeap();
};

void TJsHeap_Init(TJsHeap& heap);
/// Finalises and frees every object, locked or not.
void TJsHeap_DestroyAll(TJsHeap& heap);
/// The same, and frees the heap's tables, ahead of the heap's end.
void TJsHeap_Fin(TJsHeap& heap);

/// A block for an object, and room for it in the heap's tables; collects first when that is due.
/// Aborts the context and answers null when memory runs out.
void* TJsHeap_AllocBlock(TJsContext& context, size_t size);
void TJsHeap_Enter(TJsContext& context, TJsObject& object, JsLevel level,
                   const TJsClass& objectClass, TJsObject* prototype);
/// Frees at once an object that nothing can reach any more, when it is among the newest few, as
/// the activation of a call that has just ended is; any other waits for a collection.
void TJsHeap_FreeUnreachable(TJsHeap& heap, TJsObject& object);

/// A new object, locked once. The class's `finalize` releases what `Record` adds to `TJsObject`.
template <typename Record>
Record* TJsHeap_AllocObject(TJsContext& context, JsLevel level, const TJsClass& objectClass,
                            TJsObject* prototype) {
    void* block = TJsHeap_AllocBlock(context, sizeof(Record));
    if (!block)
        return nullptr;
    Record* record = new (block) Record;
    TJsHeap_Enter(context, *record, level, objectClass, prototype);
    return record;
}

/// Frees the unreachable objects of that level and below.
void TJsRuntime_Collect(TJsRuntime& runtime, JsLevel level);
/// Collects the ordinary level when enough was allocated since the last time to pay for it, which
/// is less than while scripts run. This is the one to call whenever a script has ended or stopped
/// for its turn.
void TJsRuntime_CollectIfDue(TJsRuntime& runtime);

/// For the `trace` operation of classes. Both ignore null.
void TJsHeap_Mark(TJsHeap& heap, TJsObject* object);
void TJsHeap_MarkScope(TJsHeap& heap, const TJsScopeNode* scope);

/// Holds collections off while values lie where the collector does not look.
class JsCollectorPause {
public:
    explicit JsCollectorPause(TJsHeap& heap) : heap_(heap) { ++heap_.pauses; }
    JsCollectorPause(const JsCollectorPause&) = delete;
    JsCollectorPause& operator=(const JsCollectorPause&) = delete;
    ~JsCollectorPause() { --heap_.pauses; }

private:
    TJsHeap& heap_;
};
