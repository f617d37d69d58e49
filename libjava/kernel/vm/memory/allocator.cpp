/*
 * Hands out blocks from a replaceable platform allocator, each behind a header that records the
 * requested size. Callers see only the address past the header, so freeing, resizing and size
 * queries step back over it first. A failed request repeats for as long as a low-memory handler
 * reports progress.
 */
#include "libjava/kernel/vm/memory/allocator.h"

#include <cstdlib>
#include <cstring>

#include "libjava/kernel/vm/memory/allocation_failure.h"

CvPlatformAllocator cvPlatformAllocator = {
    [](size_t bytes) { return std::malloc(bytes); },
    [](void* block, size_t bytes) { return std::realloc(block, bytes); },
    [](void* block) { std::free(block); },
};

namespace {

uint8_t* HeaderOf(void* block) {
    return static_cast<uint8_t*>(block) - kCvMallocHeaderBytes;
}

// For cvMalloc(100) the platform supplies 116 bytes, 100 goes into the header and the caller gets
// the address 16 bytes in.
void* WithSize(void* platformBlock, uint32_t size) {
    auto* header = static_cast<uint8_t*>(platformBlock);
    std::memcpy(header, &size, sizeof size);
    return header + kCvMallocHeaderBytes;
}

}  // namespace

int32_t cvCallLowMemoryHandler(uint32_t size) {
    for (CvLowMemoryHandler& entry : cvLowMemoryHandlers) {
        if (entry.handler)
            return entry.handler(entry.context, size, &entry);
    }
    return 0;
}

void* cvMalloc(int32_t size) {
    if (size < 0)
        return nullptr;
    const uint32_t wanted = size == 0 ? 1 : static_cast<uint32_t>(size);
    // Sits outside the loop, so a request counts once however often it is retried.
    if (cvAllocationMustFail())
        return nullptr;
    for (;;) {
        if (void* block = cvPlatformAllocator.allocate(size_t{wanted} + kCvMallocHeaderBytes))
            return WithSize(block, wanted);
        if (!cvCallLowMemoryHandler(wanted))
            return nullptr;
    }
}

void cvFree(void* block) {
    if (block)
        cvPlatformAllocator.release(HeaderOf(block));
}

void* cvRealloc(void* block, int32_t size) {
    if (size < 0)
        return nullptr;
    if (size == 0) {
        cvFree(block);
        return cvMalloc(0);
    }
    if (!block)
        return cvMalloc(size);
    const uint32_t wanted = static_cast<uint32_t>(size);
    // Comes after the zero-size and null cases, which cvMalloc counts itself.
    if (cvAllocationMustFail())
        return nullptr;
    for (;;) {
        // A failed reallocate must leave the old block valid, since the next round passes it
        // again.
        if (void* moved = cvPlatformAllocator.reallocate(HeaderOf(block),
                                                         size_t{wanted} + kCvMallocHeaderBytes))
            return WithSize(moved, wanted);
        if (!cvCallLowMemoryHandler(wanted))
            return nullptr;
    }
}

uint32_t cvMallocSize(const void* block) {
    uint32_t size = 0;
    std::memcpy(&size, static_cast<const uint8_t*>(block) - kCvMallocHeaderBytes, sizeof size);
    return size;
}
