#include "libjava/kernel/vm/gc/collector.h"

#include <cstddef>
#include <cstring>

#include "libjava/kernel/vm/classes/member_lookup.h"
#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/gc/class_marking.h"
#include "libjava/kernel/vm/heap/class_objects.h"
#include "libjava/kernel/vm/heap/objects.h"
#include "libjava/kernel/vm/heap/string_cache.h"
#include "libjava/kernel/vm/host_calls.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/support/vm_messages.h"
#include "libjava/kernel/vm/threads/monitor.h"
#include "libjava/kernel/vm/threads/thread.h"

#ifdef BRIMLARK_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

namespace {

constexpr uint32_t kMarked = static_cast<uint32_t>(CvHeaderBit::Marked);
constexpr uint32_t kKept = static_cast<uint32_t>(CvHeaderBit::KeptForFinalization);
constexpr uint32_t kEitherMark = kMarked | kKept;
constexpr uint32_t kNativeResources = static_cast<uint32_t>(CvHeaderBit::NativeResources);
constexpr uint32_t kAwaiting = static_cast<uint32_t>(CvHeaderBit::AwaitingFinalization);
constexpr uint32_t kHandedOut = static_cast<uint32_t>(CvHeaderBit::HandedOutForFinalization);
constexpr uint32_t kFinalizationStateMask = 0xF0;
constexpr uint32_t kFirstStackCapacity = 1024;

// What the exit pass reports when a native finaliser has no thread to run on.
constexpr const char* kNoFinalizerThreadMessage = "FATAL: native resources can not be freed.";
constexpr const char* kExitPassLocation = "libjava\\kernel\\vm\\vmheap";
constexpr int32_t kExitPassLine = 735;
constexpr int32_t kFatalTraceLevel = -1;

// A stack of references, grown in the C heap. A push that cannot grow it is dropped and
// remembered: the marker then finds the work again by walking what it has marked.
struct WorkStack {
    uint32_t* items = nullptr;
    uint32_t count = 0;
    uint32_t capacity = 0;

    bool push(uint32_t item) {
        if (count == capacity && !grow())
            return false;
        items[count++] = item;
        return true;
    }
    bool grow() {
        uint64_t capacityWanted = capacity ? uint64_t{capacity} * 2 : kFirstStackCapacity;
        uint64_t bytes = capacityWanted * sizeof(uint32_t);
        if (bytes > INT32_MAX)
            return false;
        auto* grown = static_cast<uint32_t*>(cvRealloc(items, static_cast<int32_t>(bytes)));
        if (!grown)
            return false;
        items = grown;
        capacity = static_cast<uint32_t>(capacityWanted);
        return true;
    }
    void release() {
        cvFree(items);
        *this = {};
    }
};

struct Collector {
    CvGcPhase phase = CvGcPhase::Idle;
    uint32_t mark = kMarked;  // the mark that marking now gives
    bool queueing = false;    // marking for finalisation: reached native-resource objects queue
    bool overflowed = false;
    int32_t rootCount = 0;  // the caller's root slots, visited again after an overflow
    uint32_t* rootSlots = nullptr;
    WorkStack objects;
    WorkStack classes;
    uint32_t unqueuedReached = 0;  // native-resource objects not yet queued that marking reached
    bool anyMoves = false;         // some survivor has a new address
    // The first chunk's survivors below this place neither die nor move: once the updating has
    // cleared their marks, sliding starts here.
    uint32_t* unmovedEnd = nullptr;
    CvRef<CvObject> reclaimed;
    CvGcRootHooks hooks;
};
Collector gGc;

uint32_t* Words(CvObject& block) {
    return reinterpret_cast<uint32_t*>(&block);
}

bool HasMark(const CvObject& block) {
    return (block.header & kEitherMark) != 0;
}

uint32_t FinalizationState(const CvObject& block) {
    return block.header & kFinalizationStateMask;
}

bool IsUnqueuedNativeResourceObject(const CvObject& block) {
    return block.kind() == CvBlockKind::Instance && (block.header & kNativeResources) &&
           FinalizationState(block) == 0;
}

void SetFinalizationState(CvObject& block, uint32_t state) {
    block.header = (block.header & ~kFinalizationStateMask) | state;
}

// --- Marking -------------------------------------------------------------------------------

void Queue(CvObject& object) {
    SetFinalizationState(object, kAwaiting);
    object.lengthOrLink = static_cast<int32_t>(gGc.reclaimed.offset);
    gGc.reclaimed = cvRefOf(&object);
}

void MarkBlock(CvObject& block) {
    if (HasMark(block))
        return;
    switch (block.kind()) {
    case CvBlockKind::Array:
        // Elements that are numbers lead nowhere: only the monitor is left to mark.
        if (block.classOrElement.isPrimitive()) {
            block.header |= gGc.mark;
            cvGcSetMark(cvObjectAt(block.monitor.offset));
            break;
        }
        [[fallthrough]];
    case CvBlockKind::Instance:
        if (IsUnqueuedNativeResourceObject(block)) {
            if (gGc.queueing)
                Queue(block);
            else
                gGc.unqueuedReached++;
        }
        block.header |= gGc.mark;
        if (!gGc.objects.push(cvReferenceOf(&block)))
            gGc.overflowed = true;
        break;
    default:
        // Monitors and symbol blocks hold nothing that marking follows.
        block.header |= kMarked;
        break;
    }
}

// The references that a type map names among `count` words.
template <typename Visit>
void ForEachReferenceWord(uint32_t* words, const CvType* types, uint32_t count, Visit&& visit) {
    if (!types)
        return;
    for (uint32_t i = 0; i < count; i++) {
        if (types[i] == CvType::Reference && words[i])
            visit(&words[i]);
    }
}

// Every reference slot of a block: fields, statics of a Class object, elements, the monitor.
template <typename Visit>
void ForEachReferenceOf(CvObject& block, Visit&& visit) {
    if (block.monitor)
        visit(&block.monitor.offset);
    if (block.kind() == CvBlockKind::Array) {
        if (block.classOrElement.isPrimitive())
            return;
        uint32_t* elements = block.data();
        for (int32_t i = 0; i < block.lengthOrLink; i++) {
            if (elements[i])
                visit(&elements[i]);
        }
        return;
    }
    CvClass* cls = block.classOrElement.asClass().get();
    if (!cls)
        return;
    ForEachReferenceWord(block.data(), cls->instanceTypes.get(), cls->instanceWords, visit);
    if (cls == cvHeapClasses().classClass) {
        if (CvClass* mirrored = cvClassOfClassObject(block).asClass().get())
            ForEachReferenceWord(&cvClassStaticWord(block, 0), mirrored->staticTypes.get(),
                                 mirrored->staticWords, visit);
    }
}

void MarkSlot(uint32_t* slot) {
    if (CvObject* object = cvObjectAt(*slot))
        MarkBlock(*object);
}

// The class structures that a mirror object stands for.
void MarkMirrored(CvObject& object, CvClass& cls) {
    const CvHeapClasses& known = cvHeapClasses();
    if (&cls == known.stringClass) {
        cvGcMarkSymbol(cvSymbolOfString(object));
    } else if (&cls == known.classClass) {
        cvGcMarkType(cvClassOfClassObject(object));
    } else if (&cls == known.loaderClass) {
        if (CvClassLoader* loader = cvLoaderOfLoaderObject(object))
            cvGcMarkLoader(*loader);
    } else if (&cls == known.fieldClass) {
        cvGcMarkField(cvFieldOfReflectionObject(object));
    } else if (&cls == known.methodClass || &cls == known.constructorClass) {
        cvGcMarkMethod(cvMethodOfReflectionObject(object));
    }
}

void TraceObject(CvObject& object) {
    if (CvObject* monitor = cvObjectAt(object.monitor.offset))
        cvGcSetMark(monitor);
    if (object.kind() == CvBlockKind::Array) {
        // The element's class keeps its loader, so an array outlives no class it names.
        cvGcMarkType(object.classOrElement);
        if (!object.classOrElement.isPrimitive()) {
            uint32_t* elements = object.data();
            for (int32_t i = 0; i < object.lengthOrLink; i++)
                MarkSlot(&elements[i]);
        }
        return;
    }
    CvClass* cls = object.classOrElement.asClass().get();
    if (!cls)
        return;
    ForEachReferenceWord(object.data(), cls->instanceTypes.get(), cls->instanceWords, MarkSlot);
    if (CvObject* classObject = cvClassObjectOfSlot(object.classOrElement))
        MarkBlock(*classObject);
    cvGcMarkClass(cls);
    if (cls == cvHeapClasses().classClass) {
        if (CvClass* mirrored = cvClassOfClassObject(object).asClass().get())
            ForEachReferenceWord(&cvClassStaticWord(object, 0), mirrored->staticTypes.get(),
                                 mirrored->staticWords, MarkSlot);
    }
    MarkMirrored(object, *cls);
}

void VisitRoots(int32_t rootCount, uint32_t* rootSlots);

// After a push was dropped: the roots and everything marked with the current mark are traced
// again, which pushes whatever they reach that is still unmarked.
void Recover() {
    gGc.overflowed = false;
    if (gGc.mark == kMarked)
        VisitRoots(gGc.rootCount, gGc.rootSlots);
    cvForEachHeapBlock([](CvObject& block) {
        if ((block.header & gGc.mark) && block.kind() != CvBlockKind::Monitor &&
            block.kind() != CvBlockKind::Symbol)
            TraceObject(block);
    });
    cvGcRetraverseMarkedClasses();
}

void Drain() {
    for (;;) {
        while (gGc.objects.count || gGc.classes.count) {
            if (gGc.classes.count) {
                uint32_t cls = gGc.classes.items[--gGc.classes.count];
                cvGcTraverseClass(*CvRef<CvClass>{cls}.get());
            } else {
                TraceObject(*cvObjectAt(gGc.objects.items[--gGc.objects.count]));
            }
        }
        if (!gGc.overflowed)
            return;
        Recover();
    }
}

// The threads and the JNI global references.
void VisitOutsideRoots() {
    cvGcVisitThreadRoots(cvScheduler().allThreads);
    if (gGc.hooks.visitJniGlobals)
        gGc.hooks.visitJniGlobals();
}

void VisitRoots(int32_t rootCount, uint32_t* rootSlots) {
    for (int32_t i = 0; i < rootCount; i++)
        cvGcVisitSlot(&rootSlots[i]);
    VisitOutsideRoots();
}

void MarkReachable(int32_t rootCount, uint32_t* rootSlots) {
    gGc.phase = CvGcPhase::Marking;
    gGc.mark = kMarked;
    cvGcKeepUsedSymbols();
    // The library's loader is always reached: its classes' statics hold the system's objects.
    cvGcMarkLoader(*cvRomLoader());
    VisitRoots(rootCount, rootSlots);
    Drain();
}

// Objects already awaiting finalisation, and objects newly found unreachable that need it, are
// kept with everything they reach.
void MarkForFinalization() {
    gGc.mark = kKept;
    for (CvObject* object = gGc.reclaimed.get(); object;
         object = cvObjectAt(static_cast<uint32_t>(object->lengthOrLink)))
        MarkBlock(*object);
    Drain();
    if (gGc.unqueuedReached >= cvHeap().unqueuedNativeResourceObjects)
        return;
    gGc.queueing = true;
    cvForEachHeapBlock([](CvObject& block) {
        if (block.kind() == CvBlockKind::Instance && (block.header & kNativeResources) &&
            FinalizationState(block) == 0 && !HasMark(block)) {
            MarkBlock(block);
            Drain();
        }
    });
    gGc.queueing = false;
}

// --- Forwarding and growth --------------------------------------------------------------------

// Where survivors go: back to back from the first chunk's first word, moving to the next chunk
// when a block would reach its chunk's limit, as allocation does.
struct Placer {
    CvHeapChunk* chunk = cvHeap().chunks;
    uint32_t* target = chunk ? chunk->firstWord() : nullptr;

    // The new place of a block of `words`; `left` is told of each chunk that the target leaves.
    template <typename Left>
    uint32_t* place(uint32_t words, Left&& left) {
        while (chunk && target + words >= chunk->limit.get()) {
            left(*chunk, target);
            chunk = chunk->next.get();
            target = chunk ? chunk->firstWord() : nullptr;
        }
        uint32_t* at = target;
        target += words;
        return at;
    }
};

CvHeapChunk* LastChunk() {
    CvHeapChunk* chunk = cvHeap().chunks;
    while (chunk && chunk->next)
        chunk = chunk->next.get();
    return chunk;
}

void Forward(uint32_t requestWords) {
    Placer placer;
    CvHeap& heap = cvHeap();
    gGc.anyMoves = false;
    gGc.unmovedEnd = heap.chunks->firstWord();
    bool unmoved = true;  // every survivor so far stays, with no gap before it
    uint32_t unqueued = 0;
    cvForEachHeapBlock([&](CvObject& block) {
        if (!HasMark(block)) {
            unmoved = false;
            return;
        }
        block.forwarding =
            cvRefOf(placer.place(block.sizeWords, [](CvHeapChunk&, uint32_t*) {})).offset;
        bool stays = block.forwarding == cvReferenceOf(&block);
        gGc.anyMoves |= !stays;
        // A block of a later chunk never starts where the first chunk's blocks end.
        unmoved = unmoved && stays && Words(block) == gGc.unmovedEnd;
        if (unmoved)
            gGc.unmovedEnd += block.sizeWords;
        unqueued += IsUnqueuedNativeResourceObject(block);
    });
    heap.unqueuedNativeResourceObjects = unqueued;
    if (!gGc.anyMoves)
        gGc.unmovedEnd = heap.chunks->firstWord();
    heap.current = placer.chunk;
    bool tooLittleLeft = placer.chunk == LastChunk() &&
                         uint64_t(placer.chunk->limit.get() - placer.target) <= requestWords;
    if (tooLittleLeft && heap.chunkCount < kMaxHeapChunks) {
        if (CvHeapChunk* grown = cvNewHeapChunk(heap.chunkWords))
            cvAppendHeapChunk(grown);
    }
}

// --- Updating ---------------------------------------------------------------------------------

void ForwardSlot(uint32_t* slot) {
    if (CvObject* object = cvObjectAt(*slot))
        *slot = object->forwarding;
}

// The walk follows the old places: no block has moved yet, and a forwarded head would name a
// place that still holds another block.
void UpdateReclaimedList() {
    CvObject* object = gGc.reclaimed.get();
    ForwardSlot(&gGc.reclaimed.offset);
    while (object) {
        auto* link = reinterpret_cast<uint32_t*>(&object->lengthOrLink);
        CvObject* next = cvObjectAt(*link);
        ForwardSlot(link);
        object = next;
    }
}

void UpdateBlock(CvObject& block) {
    switch (block.kind()) {
    case CvBlockKind::Instance:
    case CvBlockKind::Array: ForEachReferenceOf(block, ForwardSlot); break;
    case CvBlockKind::Monitor: {
        // The queue's end threads point into the header, which moves with the monitor.
        auto& monitor = reinterpret_cast<CvMonitor&>(block);
        cvRelocateQueue(monitor.entryQueue, block.forwarding + offsetof(CvMonitor, entryQueue));
        break;
    }
    default: break;
    }
}

// Unmoved survivors are done with here, so sliding need not visit them.
void UpdateBlocks() {
    CvHeapChunk* first = cvHeap().chunks;
    uint32_t* word = first->firstWord();
    while (word < gGc.unmovedEnd) {
        auto* block = reinterpret_cast<CvObject*>(word);
        word += block->sizeWords;
        UpdateBlock(*block);
        block->header &= ~kEitherMark;
    }
    for (CvHeapChunk* chunk = first; chunk; chunk = chunk->next.get()) {
        uint32_t* end = chunk->top.get();
        for (word = chunk == first ? gGc.unmovedEnd : chunk->firstWord(); word < end;) {
            auto* block = reinterpret_cast<CvObject*>(word);
            word += block->sizeWords;
            if (HasMark(*block))
                UpdateBlock(*block);
        }
    }
}

void UpdateReferences(int32_t rootCount, uint32_t* rootSlots) {
    gGc.phase = CvGcPhase::Updating;
    for (int32_t i = 0; i < rootCount; i++)
        cvGcVisitSlot(&rootSlots[i]);
    cvSweepLoaders();
    VisitOutsideRoots();
    UpdateReclaimedList();
    cvGcSweepStringCache();
    cvGcSweepSymbols();
    // Where nothing moves, every reference inside the blocks is already right.
    if (gGc.anyMoves)
        UpdateBlocks();
}

// --- Sliding and shrinking --------------------------------------------------------------------

void UnpoisonChunks() {
#ifdef BRIMLARK_SANITIZE
    for (CvHeapChunk* chunk = cvHeap().chunks; chunk; chunk = chunk->next.get())
        ASAN_UNPOISON_MEMORY_REGION(chunk->firstWord(),
                                    size_t{cvHeap().chunkWords} * sizeof(uint32_t));
#endif
}

void Slide() {
    UnpoisonChunks();
    Placer placer;
    placer.target = gGc.unmovedEnd;
    auto leave = [](CvHeapChunk& chunk, uint32_t* end) { chunk.top = cvRefOf(end); };
    CvHeapChunk* first = cvHeap().chunks;
    for (CvHeapChunk* chunk = first; chunk; chunk = chunk->next.get()) {
        uint32_t* end = chunk->top.get();
        for (uint32_t* word = chunk == first ? gGc.unmovedEnd : chunk->firstWord(); word < end;) {
            auto* block = reinterpret_cast<CvObject*>(word);
            uint32_t words = block->sizeWords;
            word += words;
            if (!HasMark(*block))
                continue;
            block->header &= ~kEitherMark;
            uint32_t* to = placer.place(words, leave);
            if (to != Words(*block))
                std::memmove(to, Words(*block), size_t{words} * sizeof(uint32_t));
        }
    }
    CvHeap& heap = cvHeap();
    placer.chunk->top = cvRefOf(placer.target);
    heap.current = placer.chunk;
    for (CvHeapChunk* after = placer.chunk->next.get(); after; after = after->next.get())
        after->top = cvRefOf(after->firstWord());
}

void Shrink(uint32_t requestWords) {
    CvHeap& heap = cvHeap();
    CvHeapChunk* current = heap.current;
    if (!current->next || current->freeWords() <= requestWords + 1)
        return;
    CvHeapChunk* chunk = current->next.get();
    current->next = {};
    while (chunk) {
        CvHeapChunk* next = chunk->next.get();
        cvFreeHeapChunk(chunk);
        heap.chunkCount--;
        chunk = next;
    }
}

void PoisonFreeSpace() {
    for (CvHeapChunk* chunk = cvHeap().chunks; chunk; chunk = chunk->next.get())
        cvHeapPoisonFreeSpace(*chunk);
}

}  // namespace

void cvGcSetRootHooks(const CvGcRootHooks& hooks) {
    gGc.hooks = hooks;
}

const CvGcRootHooks& cvGcRootHooks() {
    return gGc.hooks;
}

CvGcPhase cvGcPhase() {
    return gGc.phase;
}

void cvGcVisitSlot(uint32_t* slot) {
    switch (gGc.phase) {
    case CvGcPhase::Marking: MarkSlot(slot); break;
    case CvGcPhase::Updating: ForwardSlot(slot); break;
    case CvGcPhase::Idle: break;
    }
}

void cvGcSetMark(CvObject* block) {
    if (block)
        block->header |= kMarked;
}

void cvGcPushClass(CvClass* cls) {
    if (gGc.phase != CvGcPhase::Marking || !cls)
        return;
    if (!gGc.classes.push(cvRefOf(cls).offset))
        gGc.overflowed = true;
}

void cvGcPushObject(CvObject* object) {
    if (gGc.phase == CvGcPhase::Marking && object)
        MarkBlock(*object);
}

void cvGcCollect(uint32_t requestWords, int32_t rootCount, uint32_t* rootSlots) {
    CvHeap& heap = cvHeap();
    if (heap.collecting || !heap.chunks)
        return;
    heap.collecting = true;
    gGc.rootCount = rootCount;
    gGc.rootSlots = rootSlots;
    gGc.unqueuedReached = 0;
    MarkReachable(rootCount, rootSlots);
    MarkForFinalization();
    Forward(requestWords);
    UpdateReferences(rootCount, rootSlots);
    Slide();
    Shrink(requestWords);
    PoisonFreeSpace();
    gGc.phase = CvGcPhase::Idle;
    gGc.objects.release();
    gGc.classes.release();
    heap.collecting = false;
    // The finaliser thread runs first at the next turn.
    if (gGc.reclaimed && cvScheduler().finaliser)
        cvResumeThread(*cvScheduler().finaliser);
}

void cvClearReclaimedList() {
    gGc.reclaimed = {};
}

CvObject* cvReclaimedList() {
    return gGc.reclaimed.get();
}

void cvUnlinkReclaimed(CvObject* object) {
    CvRef<CvObject>* link = &gGc.reclaimed;
    while (CvObject* at = link->get()) {
        if (at == object) {
            link->offset = static_cast<uint32_t>(at->lengthOrLink);
            at->lengthOrLink = 0;
            return;
        }
        link = reinterpret_cast<CvRef<CvObject>*>(&at->lengthOrLink);
    }
}

void cvRunNativeFinalizersAtExit() {
    // A finaliser that allocates must not move the blocks that this walk stands on.
    cvHeapEnterWindowCall();
    cvForEachHeapBlock([](CvObject& block) {
        if (block.kind() != CvBlockKind::Instance || FinalizationState(block) == kHandedOut)
            return;
        CvClass* cls = block.classOrElement.asClass().get();
        if (!cls || !cls->has(CvClassAccess::Finalizable))
            return;
        CvMethod* finalizer = cvFindVirtualMethod(*cls, "finalize", "()V");
        if (!finalizer || !finalizer->has(CvMethodAccess::Native) ||
            finalizer->has(CvMethodAccess::Synchronized) || !finalizer->native())
            return;
        bool ran = gGc.hooks.runNativeFinalizer && gGc.hooks.runNativeFinalizer(block, *finalizer);
        if (!ran)
            cvTrace(kFatalTraceLevel, kNoFinalizerThreadMessage, kExitPassLine, kExitPassLocation);
    });
    cvHeapLeaveWindowCall();
}
