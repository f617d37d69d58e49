#include "script/heap/heap.h"

#include <algorithm>
#include <cstdlib>

#include "script/vm/context.h"

namespace {

// With few survivors a collection still waits for this many new objects, or this many new bytes.
constexpr size_t kMinObjectsBetweenCollections = 256;
constexpr size_t kMinBytesBetweenCollections = size_t{256} << 10;
// New bytes that pay for each value that a collection looks at. An ordinary object with a few
// properties takes about this much for each of its values, so that objects of strings, arrays and
// compiled patterns are collected as soon as their bytes, not their number, make it worth while.
constexpr size_t kBytesPerMarkedValue = 64;

struct Marker {
    TJsHeap& heap;
    JsLevel level;  ///< Objects above it are not collected, and not marked.

    void mark(TJsObject* object) {
        if (!object || object->marked || object->level > level)
            return;
        object->marked = true;
        // The room was reserved when the object was made: marking allocates nothing.
        (void)heap.grey.push(object);
    }

    void mark(const TJsValue& value) {
        if (value.isObject())
            mark(&value.object());
    }

    void mark(const TJsScopeNode* scope) {
        for (; scope; scope = scope->next.get())
            mark(scope->object);
    }

    // Everything that an object holds. The prototype is among it: an object keeps its prototype
    // alive, though scripts cannot reach it from the object.
    void scan(TJsObject& object) {
        mark(object.prototype);
        mark(object.value);
        for (const TJsValue& element : object.elements)
            mark(element);
        for (const TJsProperty& property : object.properties)
            mark(property.value);
        if (object.objectClass && object.objectClass->trace)
            object.objectClass->trace(heap, object);
        heap.markingWork += 1 + object.elements.size() + object.properties.size();
    }

    void markContext(const TJsContext& context) {
        for (uint32_t slot = 0; slot < context.stack.size(); ++slot)
            mark(context.stack[slot]);
        for (const TJsFrame& frame : context.frames) {
            mark(frame.function);
            mark(frame.variables);
            mark(frame.scope.get());
            mark(frame.completion);
        }
        for (const TJsBlock& block : context.blocks) {
            mark(block.outerScope.get());
            mark(block.value);
            mark(block.completionBeforeFinally);
            mark(block.enumerated);
            mark(block.current);
            mark(block.target);
            mark(block.targetName);
        }
        mark(context.result);
    }

    void markEnvironment(const TJsEnvironment& environment) {
        mark(environment.global);
        for (TJsObject* prototype : environment.prototypes)
            mark(prototype);
        mark(environment.globalScope.get());
    }

    void propagate() {
        while (!heap.grey.empty()) {
            TJsObject* object = heap.grey.back();
            heap.grey.pop();
            scan(*object);
        }
    }
};

// A script that has stopped leaves its temporaries behind, and the page may go on growing for a
// long time before the next one runs: then this share of the growth calls for a collection.
constexpr size_t kShareWhenStopped = 4;

// The engine's memory as a whole is watched, as scripts hold much of theirs outside the heap's
// objects. What the page gains between scripts may call a collection early, once.
bool IsDue(TJsHeap& heap, size_t share = 1) {
    const size_t bytes = TMem_BytesInUse();
    // Memory given back since, as when a page is left, is no room for garbage.
    heap.bytesBase = std::min(heap.bytesBase, bytes);
    return heap.collectAtEveryAllocation || heap.objects.size() >= heap.nextCollectionCount ||
           bytes - heap.bytesBase >= heap.bytesBetweenCollections / share;
}

// A new heap counts as if this many had survived, so that the number of an environment's built-ins
// alone does not call for a collection.
constexpr size_t kFirstSurvivors = 256;

// The next collection waits for as many new objects as the last one looked at values, and some, or
// for as many new bytes as those values are worth, so that the cost of collecting stays in
// proportion to what is allocated: a long live array is marked once for each of its lengths of new
// objects, not for every few hundred.
void Pace(TJsHeap& heap, size_t survivors, size_t markingWork) {
    const size_t work = std::max(survivors, markingWork);
    heap.nextCollectionCount = survivors + work + kMinObjectsBetweenCollections;
    heap.bytesBase = TMem_BytesInUse();
    heap.bytesBetweenCollections =
        std::max(kMinBytesBetweenCollections, work * kBytesPerMarkedValue);
}

void TJsHeap_FreeObject(TJsObject* object) {
    object->~TJsObject();
    TMem_Free(object);
}

void TJsHeap_DestroyObject(TJsObject* object) {
    if (object->objectClass && object->objectClass->finalize)
        object->objectClass->finalize(*object);
    TJsHeap_FreeObject(object);
}

// A switch for tests of the roots: every allocation collects first.
constexpr const char* kCollectAlwaysVariable = "BRIMLARK_SCRIPT_COLLECT_ALWAYS";

}  // namespace

void TJsHeap_Init(TJsHeap& heap) {
    heap.collectAtEveryAllocation = std::getenv(kCollectAlwaysVariable) != nullptr;
    Pace(heap, kFirstSurvivors, kFirstSurvivors);
}

void TJsHeap_DestroyAll(TJsHeap& heap) {
    while (!heap.objects.empty()) {
        TJsObject* object = heap.objects.back();
        heap.objects.pop();
        TJsHeap_DestroyObject(object);
    }
}

TJsHeap::~TJsHeap() {
    TJsHeap_DestroyAll(*this);
}

void TJsHeap_Fin(TJsHeap& heap) {
    TJsHeap_DestroyAll(heap);
    heap.objects.reset();
    heap.grey.reset();
}

void* TJsHeap_AllocBlock(TJsContext& context, size_t size) {
    TJsRuntime& runtime = context.runtime;
    TJsHeap& heap = runtime.heap;
    bool collected = false;
    if (heap.pauses == 0 && IsDue(heap)) {
        TJsRuntime_Collect(runtime, JsLevel::Ordinary);
        collected = true;
    }
    const size_t room = heap.objects.size() + 1;
    void* block = nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (heap.objects.reserve(room) && heap.grey.reserve(room) && (block = TMem_Alloc(size)))
            return block;
        if (collected || heap.pauses > 0)
            break;
        TJsRuntime_Collect(runtime, JsLevel::Ordinary);
        collected = true;
    }
    TJsContext_Abort(context);
    return nullptr;
}

void TJsHeap_Enter(TJsContext& context, TJsObject& object, JsLevel level,
                   const TJsClass& objectClass, TJsObject* prototype) {
    object.objectClass = &objectClass;
    object.level = level;
    TJsObject_SetPrototype(object, prototype);
    TJsHeap& heap = context.runtime.heap;
    // `TJsHeap_AllocBlock` has made the room.
    (void)heap.objects.push(&object);
}

void TJsHeap_FreeUnreachable(TJsHeap& heap, TJsObject& object) {
    // Looking further back would cost more than the collector saves.
    constexpr size_t kNewestSearched = 4;
    if (heap.pauses > 0)
        return;
    const size_t count = heap.objects.size();
    for (size_t i = count; i-- > 0 && count - i <= kNewestSearched;) {
        if (heap.objects[i] == &object) {
            heap.objects.erase(i);
            TJsHeap_DestroyObject(&object);
            return;
        }
    }
}

void TJsRuntime_Collect(TJsRuntime& runtime, JsLevel level) {
    TJsHeap& heap = runtime.heap;
    if (heap.pauses > 0)
        return;
    Marker marker{heap, level};
    heap.grey.clear();
    heap.markingWork = 0;
    for (TJsObject* object : heap.objects) {
        if (object->level > level) {
            // A long-lived object is looked into only once it has taken a shorter-lived one.
            if (object->lowestReferencedLevel <= level)
                marker.scan(*object);
        } else if (object->lockCount > 0) {
            marker.mark(object);
        }
    }
    for (const TJsContext* context = runtime.contexts; context; context = context->next)
        marker.markContext(*context);
    for (const TJsEnvironment* environment = runtime.environments; environment;
         environment = environment->next)
        marker.markEnvironment(*environment);
    marker.propagate();

    // Newest first, as the objects were made; the survivors keep their order.
    size_t kept = heap.objects.size();
    for (size_t i = heap.objects.size(); i-- > 0;) {
        TJsObject* object = heap.objects[i];
        if (object->level > level || object->marked) {
            object->marked = false;
            heap.objects[--kept] = object;
        } else {
            TJsHeap_DestroyObject(object);
        }
    }
    heap.objects.erase(0, kept);
    ++heap.collections;
    Pace(heap, heap.objects.size(), heap.markingWork);
}

void TJsRuntime_CollectIfDue(TJsRuntime& runtime) {
    if (runtime.heap.pauses == 0 && IsDue(runtime.heap, kShareWhenStopped))
        TJsRuntime_Collect(runtime, JsLevel::Ordinary);
}

void TJsHeap_Mark(TJsHeap& heap, TJsObject* object) {
    // A long-lived object marked in an ordinary pass costs a look, and nothing else.
    Marker{heap, JsLevel::Environment}.mark(object);
}

void TJsHeap_MarkScope(TJsHeap& heap, const TJsScopeNode* scope) {
    for (; scope; scope = scope->next.get())
        TJsHeap_Mark(heap, scope->object);
}
