/*
 * Keeps JNI references as entries in chains of arena blocks, one chain for the global references
 * and one for each local frame. Making, finding and deleting work on whichever chain head they are
 * given, so both kinds share the same code and the same block counters. The collector's hooks walk
 * these chains and visit each entry that holds an object. cvInitJni sets up the global chain and
 * stores an OutOfMemoryError in it, which cvJniThrowClass falls back on when it can make no other
 * exception.
 */
#include "libjava/kernel/vm/natives/jni_refs.h"

#include <functional>

#include "libjava/kernel/vm/exec/native_env.h"
#include "libjava/kernel/vm/exec/vm_exceptions.h"
#include "libjava/kernel/vm/gc/collector.h"
#include "libjava/kernel/vm/heap/heap.h"
#include "libjava/kernel/vm/threads/thread.h"

namespace {

CvJniHost gHost;
CvRef<CvJniRefTable> gGlobalRefs;
CvJniRef gOomRef;

uint32_t Bit(CvJniRefFlag flag) {
    return static_cast<uint32_t>(flag);
}

// Sets only the capacity: the null link, the zero counters and the empty entries all depend on the
// arena handing out zeroed memory. A block of 32 entries takes 12 + 32 * 8 = 268 bytes.
CvJniRefTable* NewBlock(uint32_t capacity) {
    auto* block = static_cast<CvJniRefTable*>(
        cvArenaAlloc(sizeof(CvJniRefTable) + capacity * sizeof(CvJniRefEntry)));
    if (block)
        block->capacity = static_cast<uint16_t>(capacity);
    return block;
}

void FreeChain(CvRef<CvJniRefTable> head) {
    while (CvJniRefTable* block = head.get()) {
        head = block->next;
        cvArenaFree(block);
    }
}

// The block of `head`'s chain whose entries hold `address` at an entry's start, or null. An
// address from elsewhere is only compared, never followed.
CvJniRefTable* BlockHolding(CvRef<CvJniRefTable> head, const void* address) {
    const auto* byte = static_cast<const uint8_t*>(address);
    // std::less orders pointers into unrelated memory, for which the built-in comparison promises
    // no result.
    const std::less<const uint8_t*> before;
    for (CvJniRefTable* block = head.get(); block; block = block->next.get()) {
        const auto* first = reinterpret_cast<const uint8_t*>(block->entries());
        const uint8_t* end = first + block->capacity * sizeof(CvJniRefEntry);
        // Entries are 8 bytes, so an address 16 bytes past the first is entry 2, while one 20
        // bytes past it is refused.
        if (!before(byte, first) && before(byte, end) &&
            (byte - first) % sizeof(CvJniRefEntry) == 0)
            return block;
    }
    return nullptr;
}

void DeleteIn(CvRef<CvJniRefTable> head, CvJniRefEntry* entry, CvJniRefFlag kind) {
    if (!entry)
        return;
    // The block look-up comes before the first read through `entry`, which may point anywhere.
    CvJniRefTable* block = BlockHolding(head, entry);
    if (!block || !(entry->flags & Bit(kind)) || !entry->object.offset)
        return;
    entry->flags = 0;
    entry->object = {};
    auto index = static_cast<uint16_t>(entry - block->entries());
    // The hint only moves down here, so that no free entry ever lies below it: with a hint of 5,
    // freeing entry 2 makes it 2, and freeing entry 7 leaves it at 5.
    if (index < block->freeHint)
        block->freeHint = index;
    block->inUse--;
}

void VisitChain(CvRef<CvJniRefTable> head) {
    for (CvJniRefTable* block = head.get(); block; block = block->next.get()) {
        CvJniRefEntry* entries = block->entries();
        for (uint32_t i = 0; i < block->capacity; i++)
            if (entries[i].object.offset)
                cvGcVisitRef(entries[i].object);
    }
}

void VisitFrames(CvJniLocalFrame* frame) {
    for (; frame; frame = frame->previous)
        VisitChain(frame->firstBlock);
}

}  // namespace

void cvSetJniHost(const CvJniHost& host) {
    gHost = host;
}

const CvJniHost& cvJniHost() {
    return gHost;
}

CvJavaError cvInitJni() {
    CvClass* oomClass = cvVmExceptionClass(CvVmException::OutOfMemoryError);
    CvJniRefTable* first = NewBlock(kJniGlobalFirstBlockEntries);
    CvObject* oom = first && oomClass ? cvAllocObject(oomClass, false, 0, nullptr) : nullptr;
    if (!oom) {
        cvArenaFree(first);
        return CvJavaError::OutOfMemoryError;
    }
    gGlobalRefs = cvRefOf(first);
    // The block just made is empty, so this finds room in it and needs no further memory.
    gOomRef = cvJniNewRef(gGlobalRefs, cvRefOf(oom), true);
    return CvJavaError::Done;
}

void cvFreeJniRefTables() {
    FreeChain(gGlobalRefs);
    gGlobalRefs = {};
    gOomRef = {};
}

void cvJniThrowClass(CvNativeEnv& env, CvClass* cls) {
    CvThread& thread = *env.thread;
    CvClass* oomClass = cvVmExceptionClass(CvVmException::OutOfMemoryError);
    CvRef<CvObject> object;
    // OutOfMemoryError itself skips the allocation and goes straight to the object stored at
    // set-up.
    if (cls && cls != oomClass)
        object = cvNativeNewObject(env, cls, 0, nullptr);
    if (object.offset) {
        thread.pendingException = object;
        thread.pendingExceptionClass = cvRefOf(cls);
        return;
    }
    thread.pendingException = cvJniRefObject(gOomRef);
    thread.pendingExceptionClass = cvRefOf(oomClass);
}

CvRef<CvJniRefTable>& cvJniGlobalRefs() {
    return gGlobalRefs;
}

CvJniRef& cvJniOomRef() {
    return gOomRef;
}

CvJniRef cvJniNewRef(CvRef<CvJniRefTable>& head, CvRef<CvObject> object, bool global) {
    if (!object.offset)
        return {};
    CvJniRefTable* block = head.get();
    // Room in any older block is used before a new one is made.
    while (block && block->inUse >= block->capacity)
        block = block->next.get();
    if (!block) {
        block = NewBlock(kJniBlockEntries);
        if (!block)
            return {};
        block->next = head;
        // `head` is the caller's own variable, so the global table or frame now starts at the new
        // block.
        head = cvRefOf(block);
    }
    CvJniRefEntry* entries = block->entries();
    uint32_t index = block->freeHint;
    // Needs no bound: inUse is below capacity, so a free entry exists, and none lies below the
    // hint. With entries 0 to 4 full, freeing 2 sets the hint to 2; the next reference takes 2,
    // and the one after passes 3 and 4 to take 5.
    while (entries[index].object.offset)
        index++;
    block->freeHint = static_cast<uint16_t>(index + 1);
    block->inUse++;
    entries[index].flags = Bit(global ? CvJniRefFlag::Global : CvJniRefFlag::Local);
    entries[index].object = object;
    return cvRefOf(&entries[index]);
}

CvRef<CvObject> cvJniRefObject(CvJniRef ref) {
    const CvJniRefEntry* entry = ref.get();
    return entry ? entry->object : CvRef<CvObject>{};
}

CvJniRefEntry* cvJniFindEntry(CvRef<CvJniRefTable> head, const void* address) {
    // Only the position is checked, so the entry returned may be free and hold null.
    if (!address || !BlockHolding(head, address))
        return nullptr;
    return static_cast<CvJniRefEntry*>(const_cast<void*>(address));
}

void cvJniDeleteEntry(CvRef<CvJniRefTable> head, CvJniRefEntry* entry, CvJniRefFlag kind) {
    DeleteIn(head, entry, kind);
}

void cvJniDeleteGlobalRef(CvJniRef ref) {
    DeleteIn(gGlobalRefs, ref.get(), CvJniRefFlag::Global);
}

void cvJniDeleteLocalRef(CvJniLocalFrame& frame, CvJniRef ref) {
    DeleteIn(frame.firstBlock, ref.get(), CvJniRefFlag::Local);
}

bool cvJniAddBlock(CvRef<CvJniRefTable>& head, uint32_t capacity) {
    // A block stores its capacity in 16 bits, where 65536 would become 0.
    CvJniRefTable* block = capacity <= kJniMaxBlockEntries ? NewBlock(capacity) : nullptr;
    if (!block)
        return false;
    block->next = head;
    head = cvRefOf(block);
    return true;
}

uint32_t cvJniChainCapacity(CvRef<CvJniRefTable> head) {
    uint32_t capacity = 0;
    for (CvJniRefTable* block = head.get(); block; block = block->next.get())
        capacity += block->capacity;
    return capacity;
}

CvJniLocalFrame* cvJniNewLocalFrame(uint32_t capacity) {
    auto* frame = cvArenaNew<CvJniLocalFrame>();
    if (!frame)
        return nullptr;
    // A request for 10 gets 32 entries and one for 100 gets 100. One for 70000 gets no block here;
    // the first cvJniNewRef on the frame then adds one of 32.
    if (capacity <= kJniMaxBlockEntries)
        frame->firstBlock =
            cvRefOf(NewBlock(capacity < kJniBlockEntries ? kJniBlockEntries : capacity));
    return frame;
}

CvJniLocalFrame* cvFreeJniLocalFrame(CvJniLocalFrame* frame) {
    // Read first, since the record that holds the link is freed below.
    CvJniLocalFrame* previous = frame->previous;
    FreeChain(frame->firstBlock);
    cvArenaFree(frame);
    return previous;
}

void cvFreeJniLocalFrames(CvJniLocalFrame* frame) {
    while (frame)
        frame = cvFreeJniLocalFrame(frame);
}

void cvJniMarkGlobalRefs() {
    VisitChain(gGlobalRefs);
}

void cvJniUpdateGlobalRefs() {
    VisitChain(gGlobalRefs);
}

void cvJniMarkLocalRefs(CvJniLocalFrame* frame) {
    VisitFrames(frame);
}

void cvJniUpdateLocalRefs(CvJniLocalFrame* frame) {
    VisitFrames(frame);
}
