#include "base/memory.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

struct TMemBlock {
    size_t size;
};
static_assert(sizeof(TMemBlock) % kMemAlignment == 0 &&
              alignof(std::max_align_t) % kMemAlignment == 0);

struct {
    TMemOutOfMemoryFunc handler = nullptr;
    void* userData = nullptr;
    size_t limit = kDefaultMemoryLimit;
    size_t inUse = 0;
    uint64_t allocations = 0;
    uint64_t failingAllocation = 0;
} allocator;

TMemBlock* HeaderOf(const void* block) {
    return static_cast<TMemBlock*>(const_cast<void*>(block)) - 1;
}

// Headers count against the limit, or a page of tiny blocks could take several times as much.
void* TryResize(void* block, size_t size) {
    TMemBlock* old = block ? HeaderOf(block) : nullptr;
    const size_t others = allocator.inUse - (old ? sizeof(TMemBlock) + old->size : 0);
    const size_t total = sizeof(TMemBlock) + size;
    if (others + total > std::max(allocator.limit, allocator.inUse))
        return nullptr;
    auto* header = static_cast<TMemBlock*>(old ? std::realloc(old, total) : std::malloc(total));
    if (!header)
        return nullptr;
    header->size = size;
    allocator.inUse = others + total;
    return header + 1;
}

}  // namespace

void TMem_SetOutOfMemoryHandler(TMemOutOfMemoryFunc handler, void* userData) {
    allocator.handler = handler;
    allocator.userData = userData;
}

bool TMem_CallOutOfMemoryHandler(size_t size) {
    return allocator.handler && allocator.handler(allocator.userData, size);
}

void* TMem_Realloc(void* block, size_t size) {
    if (size > kMaxBlockSize || ++allocator.allocations == allocator.failingAllocation)
        return nullptr;
    size = std::max<size_t>(size, 1);
    do {
        if (void* resized = TryResize(block, size))
            return resized;
    } while (TMem_CallOutOfMemoryHandler(size));
    return nullptr;
}

void* TMem_Alloc(size_t size) {
    return TMem_Realloc(nullptr, size);
}

void* TMem_AllocClear(size_t size) {
    void* block = TMem_Alloc(size);
    return block ? std::memset(block, 0, TMem_GetSize(block)) : nullptr;
}

void TMem_Free(void* block) {
    if (!block)
        return;
    allocator.inUse -= sizeof(TMemBlock) + TMem_GetSize(block);
    std::free(HeaderOf(block));
}

size_t TMem_GetSize(const void* block) {
    return HeaderOf(block)->size;
}

THandle TMem_NewHandle(size_t size) {
    ScopedHandle handle{TMem_New<THandleCell>()};
    return handle && TMem_SetHandleSize(handle.get(), size) ? handle.release() : nullptr;
}

THandle TMem_NewHandleClear(size_t size) {
    THandle handle = TMem_NewHandle(size);
    if (handle)
        std::memset(handle->data, 0, TMem_GetHandleSize(handle));
    return handle;
}

void TMem_DisposeHandle(THandle handle) {
    if (handle) {
        TMem_Free(handle->data);
        TMem_Free(handle);
    }
}

bool TMem_SetHandleSize(THandle handle, size_t size) {
    void* block = TMem_Realloc(handle->data, size);
    if (block)
        handle->data = static_cast<char*>(block);
    return block != nullptr;
}

size_t TMem_GetHandleSize(THandle handle) {
    return TMem_GetSize(handle->data);
}

void TMem_SetLimit(size_t bytes) {
    allocator.limit = bytes;
}

size_t TMem_BytesInUse() {
    return allocator.inUse;
}

uint64_t TMem_AllocationCount() {
    return allocator.allocations;
}

void TMem_FailAllocation(uint64_t n) {
    allocator.failingAllocation = n == 0 ? 0 : allocator.allocations + n;
}
