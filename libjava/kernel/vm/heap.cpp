#include "libjava/kernel/vm/heap.h"

#include <cstring>

#include "libjava/kernel/vm/host_calls.h"

namespace {

CvHeap gHeap;

// The header, the object area and the spare word after it.
uint64_t ChunkBytes(uint32_t chunkWords) {
    constexpr uint64_t kChunkOverheadWords = sizeof(CvHeapChunk) / sizeof(uint32_t) + 1;
    return (uint64_t{chunkWords} + kChunkOverheadWords) * sizeof(uint32_t);
}

CvHeapChunk* NewChunk(uint32_t chunkWords) {
    uint64_t bytes = ChunkBytes(chunkWords);
    if (bytes > UINT32_MAX || !cvHasFreeMemory(static_cast<uint32_t>(bytes)))
        return nullptr;
    auto* chunk = static_cast<CvHeapChunk*>(cvArenaAlloc(bytes));
    if (!chunk)
        return nullptr;
    chunk->top = cvRefOf(chunk->firstWord());
    chunk->limit = cvRefOf(chunk->firstWord() + chunkWords);
    return chunk;
}

void AppendChunk(CvHeapChunk* chunk) {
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

// Passes over full chunks for good: later requests start at the first chunk that had room.
CvHeapChunk* ChunkWithRoom(uint32_t words) {
    while (gHeap.current && gHeap.current->freeWords() <= words)
        gHeap.current = gHeap.current->next.get();
    return gHeap.current;
}

}  // namespace

CvHeap& cvHeap() {
    return gHeap;
}

CvJavaError cvInitHeap(uint32_t heapBytes) {
    gHeap = {};
    uint32_t chunkWords = heapBytes / sizeof(uint32_t);
    if (chunkWords < kMinChunkWords)
        chunkWords = kMinChunkWords;
    CvHeapChunk* chunk = NewChunk(chunkWords);
    if (!chunk)
        return CvJavaError::OutOfMemoryError;
    gHeap.chunkWords = chunkWords;
    AppendChunk(chunk);
    gHeap.current = chunk;
    return CvJavaError::Done;
}

void cvFreeHeap() {
    CvHeapChunk* chunk = gHeap.chunks;
    while (chunk) {
        CvHeapChunk* next = chunk->next.get();
        cvArenaFree(chunk);
        chunk = next;
    }
    gHeap = {};
}

CvObject* cvAllocHeapBlock(CvBlockKind kind, uint32_t words, bool /*mayCollect*/,
                           int32_t /*rootCount*/, uint32_t* /*rootSlots*/) {
    if (words < kBlockHeaderWords || words > gHeap.chunkWords)
        return nullptr;
    CvHeapChunk* chunk = ChunkWithRoom(words);
    if (!chunk)
        return nullptr;
    uint32_t* block = chunk->top.get();
    std::memset(block, 0, size_t{words} * sizeof(uint32_t));
    chunk->top = cvRefOf(block + words);
    auto* object = reinterpret_cast<CvObject*>(block);
    object->header = static_cast<uint32_t>(kind);
    object->sizeWords = words;
    return object;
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
    if (cls->has(CvClassAccess::Finalizable))
        object->header |= static_cast<uint32_t>(CvHeaderBit::NativeResources);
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
