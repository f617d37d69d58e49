#pragma once
// The Java heap: chunks in the arena in which every object, array, monitor and run-time symbol
// block lives as a block with a common header. Allocation bumps the current chunk's top.
// When no chunk has room, an allocation that may collect runs the mark-compact collector
// (gc/collector.h) once and tries again.

#include <cstdint>

#include "libjava/kernel/vm/classes/class_model.h"

struct CvMonitor;

/// What a heap block holds: bits 0-3 of its header word.
enum class CvBlockKind : uint8_t {
    Instance = 1,
    Array = 2,
    Monitor = 3,
    Symbol = 4,
};

/// Bits of a block's header word above its kind.
enum class CvHeaderBit : uint32_t {
    KindMask = 0x0000000F,
    AwaitingFinalization = 0x10,
    HandedOutForFinalization = 0x20,
    Marked = 0x100,
    KeptForFinalization = 0x200,
    /// An instance of a class that holds native resources (class access bit Finalizable).
    NativeResources = 0x400,
    /// On a monitor block: a deferred notifyAll is pending.
    DeferredNotify = 0x800,
};
/// The identity hash lives in the header word's bits 12 to 31.
inline constexpr unsigned kHeaderHashShift = 12;

/// The six-word header of every heap block; fields or elements follow from word 6. Monitors and
/// symbol blocks use words 0 to 2 only and lay out the rest themselves.
struct CvObject {
    uint32_t header;           ///< kind, finalisation state, mark bits, flags and identity hash
    uint32_t sizeWords;        ///< the whole block, header included
    uint32_t forwarding;       ///< new offset, written by the collector while compacting
    CvRef<CvMonitor> monitor;  ///< 0 until the object is first locked
    /// Instances: the CvClass. Arrays: the element type, a primitive code or a class or
    /// array-class record.
    CvTypeWord classOrElement;
    int32_t lengthOrLink;  ///< arrays: the length; finalisable instances: the queue link

    CvBlockKind kind() const {
        return static_cast<CvBlockKind>(header & static_cast<uint32_t>(CvHeaderBit::KindMask));
    }
    /// The first word after the header.
    uint32_t* data() { return reinterpret_cast<uint32_t*>(this + 1); }
};
static_assert(sizeof(CvObject) == 24);
inline constexpr uint32_t kObjectHeaderWords = sizeof(CvObject) / sizeof(uint32_t);
/// The header words that every block has, monitors and symbol blocks included: the header word,
/// the size and the forwarding address.
inline constexpr uint32_t kBlockHeaderWords = 3;

/// A chunk of the heap: this header, the object area of the heap's chunk words, and one spare
/// word. Blocks lie back to back from the first object word up to top.
struct CvHeapChunk {
    CvRef<uint32_t> top;    ///< the next free word
    CvRef<uint32_t> limit;  ///< the end of the object area
    CvRef<CvHeapChunk> next;

    uint32_t* firstWord() { return reinterpret_cast<uint32_t*>(this + 1); }
    uint32_t freeWords() const { return (limit.offset - top.offset) / sizeof(uint32_t); }
};

/// Every chunk has at least this many words of object area.
inline constexpr uint32_t kMinChunkWords = 0x30000;
/// The collector never grows the heap beyond this many chunks.
inline constexpr uint32_t kMaxHeapChunks = 1024;

/// The heap's state; one per process.
struct CvHeap {
    bool collecting;
    CvHeapChunk* chunks;
    CvHeapChunk* current;  ///< where allocation looks first
    uint32_t chunkCount;
    uint32_t chunkWords;
    /// Set at set-up from kCollectEveryAllocationVariable: every allocation that may collect does.
    bool collectEveryAllocation;
    /// Window calls of natives now running; while any runs, no allocation collects.
    uint32_t windowCallDepth;
    /// Instances with NativeResources not yet queued for finalisation: counted at allocation and
    /// recounted by each collection, which need not look for unreachable ones when marking has
    /// reached this many. An object whose state changes outside the collector stays counted.
    uint32_t unqueuedNativeResourceObjects;
};

/// The environment variable that, set to 1 when the heap is set up, makes every allocation that
/// may collect run a collection first. For tests: it moves every object as often as it can.
inline constexpr const char* kCollectEveryAllocationVariable = "BRIMLARK_JAVA_COLLECT_ALWAYS";

/// The process's heap.
CvHeap& cvHeap();

/// Sets up the heap with its first chunk of max(heapBytes / 4, kMinChunkWords) words. Answers
/// Done, or OutOfMemoryError when the memory status refuses or the arena cannot hold the chunk,
/// leaving the heap empty.
[[nodiscard]] CvJavaError cvInitHeap(uint32_t heapBytes);
/// Frees every chunk; afterwards every allocation answers null.
void cvFreeHeap();

/// A zero-filled block of `words` words, header included, with its kind and size written; null
/// when no chunk has room. A block needs one free word more than its size, so it never ends
/// exactly at a chunk's limit. `rootSlots` hold the references that a collection started by the
/// call must keep and update.
[[nodiscard]] CvObject* cvAllocHeapBlock(CvBlockKind kind, uint32_t words, bool mayCollect,
                                         int32_t rootCount, uint32_t* rootSlots);

/// A collection with no allocation waiting. `rootSlots` are kept and updated as above.
void cvCollectGarbage(int32_t rootCount, uint32_t* rootSlots);

/// A native calls into the window system, whose procedures may run slices of the virtual machine
/// and allocate. The native's own references are not visible to the collector meanwhile, so no
/// allocation collects until the matching cvHeapLeaveWindowCall; they fail instead when full.
void cvHeapEnterWindowCall();
void cvHeapLeaveWindowCall();

/// Chunk space between top and limit: unpoisoned before a block is handed out there and poisoned
/// again when a collection frees it, so that the address sanitizer sees stale references.
void cvHeapPoisonFreeSpace(CvHeapChunk& chunk);
/// A new chunk of the heap's chunk words, asked of the memory status first; null when refused or
/// when the arena cannot hold it. Its free space is poisoned.
CvHeapChunk* cvNewHeapChunk(uint32_t chunkWords);
/// Appends a chunk at the end of the list and counts it.
void cvAppendHeapChunk(CvHeapChunk* chunk);
/// Gives a chunk back to the arena; the caller has unlinked it.
void cvFreeHeapChunk(CvHeapChunk* chunk);

/// Calls `visit` with each block of each chunk, in address order. `visit` must not allocate.
template <typename Visit>
void cvForEachHeapBlock(Visit&& visit) {
    for (CvHeapChunk* chunk = cvHeap().chunks; chunk; chunk = chunk->next.get()) {
        uint32_t* end = chunk->top.get();
        for (uint32_t* word = chunk->firstWord(); word < end;) {
            auto* block = reinterpret_cast<CvObject*>(word);
            word += block->sizeWords;
            visit(*block);
        }
    }
}

/// An instance of `cls`: a block of kind Instance and cvInstanceWords(cls) words, its class in word
/// 4 and NativeResources set for a Finalizable class. Null when the heap has no room; the caller
/// raises OutOfMemoryError.
[[nodiscard]] CvObject* cvAllocObject(CvClass* cls, bool mayCollect, int32_t rootCount,
                                      uint32_t* rootSlots);
/// Words of an instance of `cls`, header included.
uint32_t cvInstanceWords(const CvClass* cls);

/// Bytes free in all chunks.
uint32_t cvHeapFreeBytes();
/// Bytes of all chunks' object areas.
uint32_t cvHeapTotalBytes();
