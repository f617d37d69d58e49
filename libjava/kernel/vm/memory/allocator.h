#pragma once
// The allocator for every record of the plug-in that lies outside the arena and the Java heap:
// configuration records, growable strings, verifier tables, native peers. It is the C heap with a
// header in front of each block that remembers the size asked for, so a block can say how large it
// is. It never collects; a null answer is the only sign that memory ran out.

#include <cstddef>
#include <cstdint>

/// Bytes in front of every block. Sixteen keep the caller's bytes aligned as malloc's are.
inline constexpr size_t kCvMallocHeaderBytes = 16;

/// A new block of at least `size` bytes, not cleared; null for a negative size or when memory runs
/// out. A size of 0 is taken as 1.
[[nodiscard]] void* cvMalloc(int32_t size);
/// Frees a block of cvMalloc or cvRealloc; null is ignored.
void cvFree(void* block);
/// Resizes a block, which may move. A negative size answers null and leaves the block alone; size
/// 0 frees it and answers a fresh 1-byte block; a null block is allocated. On failure the old
/// block stays allocated and unchanged.
[[nodiscard]] void* cvRealloc(void* block, int32_t size);
/// The size last asked for `block`.
uint32_t cvMallocSize(const void* block);

struct CvLowMemoryHandler;
/// Asked to free memory before an allocation gives up; non-zero means "freed some, try again".
using CvLowMemoryHandlerFn = int32_t (*)(void* context, uint32_t size, CvLowMemoryHandler* entry);
struct CvLowMemoryHandler {
    uint32_t reserved = 0;
    CvLowMemoryHandlerFn handler = nullptr;
    void* context = nullptr;
};
/// The low-memory handlers. Nothing in the plug-in fills them, so a failed request fails at once.
inline CvLowMemoryHandler cvLowMemoryHandlers[1];

/// Asks the first entry of cvLowMemoryHandlers that holds a handler; 0 when none does.
int32_t cvCallLowMemoryHandler(uint32_t size);

/// What cvMalloc stands on. Tests put a failing allocator here; nothing else changes it.
struct CvPlatformAllocator {
    void* (*allocate)(size_t bytes);
    void* (*reallocate)(void* block, size_t bytes);
    void (*release)(void* block);
};
extern CvPlatformAllocator cvPlatformAllocator;
