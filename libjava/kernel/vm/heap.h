#pragma once
// The Java heap: chunks in the arena in which every object, array, monitor and run-time symbol
// block lives as a block with a common header. Allocation bumps the current chunk's top.
//
// This is the heap's first form: chunks and block allocation. Nothing is collected yet, so a
// request that finds no room answers null whether or not it may collect.

#include <cstdint>

#include "libjava/kernel/vm/class_model.h"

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
};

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
