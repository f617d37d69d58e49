#include "libjava/kernel/vm/heap/heap.h"

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "libjava/kernel/vm/gc/collector.h"
#include "libjava/kernel/vm/host_calls.h"
#include "libjava/kernel/vm/memory/allocation_failure.h"

#ifdef BRIMLARK_SANITIZE
#include <sanitizer/asan_interface.h>
#endif

namespace {

CvHeap gHeap;

// The header, the object area and the spare word after it.
uint64_t ChunkBytes(uint32_t chunkWords) {
    constexpr uint64_t kChunkOverheadWords = sizeof(CvHeapChunk) / sizeof(uint32_t) + 1;
    return (uint64_t{chunkWords} + kChunkOverheadWords) * sizeof(uint32_t);
}

void Unpoison([[maybe_unused]] const void* start, [[maybe_unused]] size_t bytes) {
#ifdef BRIMLARK_SANITIZE
    ASAN_UNPOISON_MEMORY_REGION(start, bytes);
#endif
}

// Passes over full chunks for good: later requests start at the first chunk that had room.
CvHeapChunk* ChunkWithRoom(uint32_t words) {
    while (gHeap.current && gHeap.current->freeWords() <= words)
        gHeap.current = gHeap.current->next.get();
    return gHeap.current;
}

bool CollectEveryAllocationRequested() {
    const char* value = std::getenv(kCollectEveryAllocationVariable);
    return value && std::string_view{value} == "1";
}

bool MayCollectNow(bool mayCollect) {
    return mayCollect && gHeap.windowCallDepth == 0 && !gHeap.collecting;
}

}  // namespace

CvHeap& cvHeap() {
    return gHeap;
}

void cvHeapPoisonFreeSpace([[maybe_unused]] CvHeapChunk& chunk) {
#ifdef BRIMLARK_SANITIZE
    uint32_t* top = chunk.top.get();
    ASAN_POISON_MEMORY_REGION(top, size_t{chunk.freeWords()} * sizeof(uint32_t));
#endif
}

CvHeapChunk* cvNewHeapChunk(uint32_t chunkWords) {
    uint64_t bytes = ChunkBytes(chunkWords);
    if (bytes > UINT32_MAX || !cvHasFreeMemory(static_cast<uint32_t>(bytes)))
        return nullptr;
    auto* chunk = static_cast<CvHeapChunk*>(cvArenaAlloc(bytes));
    if (!chunk)
        return nullptr;
    chunk->top = cvRefOf(chunk->firstWord());
    chunk->limit = cvRefOf(chunk->firstWord() + chunkWords);
    cvHeapPoisonFreeSpace(*chunk);
    return chunk;
}

void cvAppendHeapChunk(CvHeapChunk* chunk) {
    if (!gHeap.chunks) {
        gHeap.chunks = chunk;
    } else {
        CvHeapChunk* last = gHeap.chunks;
        while (last->next)
            last = last->next.get();
        last->next = cvRefOf(chunk);
    }
    gHeap.chunkCount++;
}

void cvFreeHeapChunk(CvHeapChunk* chunk) {
    Unpoison(chunk->firstWord(), size_t{gHeap.chunkWords} * sizeof(uint32_t));
    cvArenaFree(chunk);
}

CvJavaError cvInitHeap(uint32_t heapBytes) {
    gHeap = {};
    uint32_t chunkWords = heapBytes / sizeof(uint32_t);
    if (chunkWords < kMinChunkWords)
        chunkWords = kMinChunkWords;
    CvHeapChunk* chunk = cvNewHeapChunk(chunkWords);
    if (!chunk)
        return CvJavaError::OutOfMemoryError;
    gHeap.chunkWords = chunkWords;
    gHeap.collectEveryAllocation = CollectEveryAllocationRequested();
    cvAppendHeapChunk(chunk);
    gHeap.current = chunk;
    cvClearReclaimedList();
    return CvJavaError::Done;
}

void cvFreeHeap() {
    CvHeapChunk* chunk = gHeap.chunks;
    while (chunk) {
        CvHeapChunk* next = chunk->next.get();
        cvFreeHeapChunk(chunk);
        chunk = next;
    }
    gHeap = {};
    cvClearReclaimedList();
}

CvObject* cvAllocHeapBlock(CvBlockKind kind, uint32_t words, bool mayCollect, int32_t rootCount,
                           uint32_t* rootSlots) {
    if (words < kBlockHeaderWords || words > gHeap.chunkWords || cvAllocationMustFail())
        return nullptr;
    bool collect = MayCollectNow(mayCollect);
    if (collect && gHeap.collectEveryAllocation) {
        cvGcCollect(words, rootCount, rootSlots);
        collect = false;
    }
    CvHeapChunk* chunk = ChunkWithRoom(words);
    if (!chunk && collect) {
        cvGcCollect(words, rootCount, rootSlots);
        chunk = ChunkWithRoom(words);
    }
    if (!chunk)
        return nullptr;
    uint32_t* block = chunk->top.get();
    Unpoison(block, size_t{words} * sizeof(uint32_t));
    std::memset(block, 0, size_t{words} * sizeof(uint32_t));
    chunk->top = cvRefOf(block + words);
    auto* object = reinterpret_cast<CvObject*>(block);
    object->header = static_cast<uint32_t>(kind);
    object->sizeWords = words;
    return object;
}

void cvCollectGarbage(int32_t rootCount, uint32_t* rootSlots) {
    cvGcCollect(0, rootCount, rootSlots);
}

void cvHeapEnterWindowCall() {
    gHeap.windowCallDepth++;
}

void cvHeapLeaveWindowCall() {
    if (gHeap.windowCallDepth > 0)
        gHeap.windowCallDepth--;
}

uint32_t cvInstanceWords(const CvClass* cls) {
    return cls->instanceWords + kObjectHeaderWords;
}

CvObject* cvAllocObject(CvClass* cls, bool mayCollect, int32_t rootCount, uint32_t* rootSlots) {
    CvObject* object = cvAllocHeapBlock(CvBlockKind::Instance, cvInstanceWords(cls), mayCollect,
                                        rootCount, rootSlots);
    if (!object)
        return nullptr;
    object->classOrElement = CvTypeWord::of(cvRefOf(cls));
    if (cls->has(CvClassAccess::Finalizable)) {
        object->header |= static_cast<uint32_t>(CvHeaderBit::NativeResources);
        gHeap.unqueuedNativeResourceObjects++;
    }
    return object;
}

uint32_t cvHeapFreeBytes() {
    uint64_t words = 0;
    for (CvHeapChunk* chunk = gHeap.chunks; chunk; chunk = chunk->next.get())
        words += chunk->freeWords();
    uint64_t bytes = words * sizeof(uint32_t);
    return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}

uint32_t cvHeapTotalBytes() {
    uint64_t bytes = uint64_t{gHeap.chunkWords} * gHeap.chunkCount * sizeof(uint32_t);
    return bytes > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(bytes);
}
