// The engine's allocator. Everything the engine holds comes from here, so that one handler can
// answer a shortage by freeing caches, and one cap bounds what a page can take.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

#include "base/scope.h"

/// The largest block. A negative size that strayed into a size_t lies above it and is refused.
inline constexpr size_t kMaxBlockSize = INT32_MAX;
inline constexpr size_t kDefaultMemoryLimit = size_t{1} << 30;
/// Every block is aligned to this, which is all that the engine's records ask for: a wider one
/// would cost each of the many small blocks eight bytes more.
inline constexpr size_t kMemAlignment = 8;

/// Answers true when it freed something, and the allocation is tried again.
using TMemOutOfMemoryFunc = bool (*)(void* userData, size_t requestedSize);

void TMem_SetOutOfMemoryHandler(TMemOutOfMemoryFunc handler, void* userData);
bool TMem_CallOutOfMemoryHandler(size_t size);

/// Null when memory has run out. A size of 0 is taken as 1.
[[nodiscard]] void* TMem_Alloc(size_t size);
[[nodiscard]] void* TMem_AllocClear(size_t size);
/// Null leaves the old block as it was. A null `block` allocates.
[[nodiscard]] void* TMem_Realloc(void* block, size_t size);
void TMem_Free(void* block);
size_t TMem_GetSize(const void* block);

/// The pages from which the containers cut their elements.
inline constexpr size_t kMemPageSize = 4096;
/// A block of `kMemPageSize` bytes, counted and capped as `TMem_Alloc` counts it; null when memory
/// has run out. Pages come from the system in runs and stay with the process: a page given back
/// with `TMem_FreePage` serves the next one asked for, so that a closed document's pages serve the
/// next document without the system taking them back and faulting them in again. The pages kept
/// are never more than the most that were in use at once. A page is given back only with
/// `TMem_FreePage`, never resized or given to `TMem_Free`.
[[nodiscard]] void* TMem_AllocPage();
/// Null is ignored.
void TMem_FreePage(void* page);

/// A value-initialised T from the engine's allocator, or null.
template <typename T, typename... Args>
[[nodiscard]] T* TMem_New(Args&&... args) {
    static_assert(alignof(T) <= kMemAlignment);
    void* block = TMem_Alloc(sizeof(T));
    return block ? new (block) T{std::forward<Args>(args)...} : nullptr;
}

template <typename T>
void TMem_Delete(T* record) {
    if (record) {
        record->~T();
        TMem_Free(record);
    }
}

/// Owns a record made by `TMem_New`.
template <typename T>
using Owned = Scoped<T, TMem_Delete<T>>;

/// The cell through which a movable block is reached. Resizing may move the block, so holders keep
/// the handle and read `data` anew.
struct THandleCell {
    char* data;
};
using THandle = THandleCell*;

[[nodiscard]] THandle TMem_NewHandle(size_t size);
[[nodiscard]] THandle TMem_NewHandleClear(size_t size);
/// Null is ignored.
void TMem_DisposeHandle(THandle handle);
/// False leaves the block as it was.
[[nodiscard]] bool TMem_SetHandleSize(THandle handle, size_t size);
size_t TMem_GetHandleSize(THandle handle);

using ScopedHandle = Scoped<THandleCell, TMem_DisposeHandle>;

/// Caps the bytes held at one time; beyond it allocations meet the out-of-memory handler.
void TMem_SetLimit(size_t bytes);
size_t TMem_BytesInUse();

/// How many allocations have been asked for since the program began.
uint64_t TMem_AllocationCount();
/// Makes the n-th allocation from now (1 is the next) fail outright; 0 cancels. For tests.
void TMem_FailAllocation(uint64_t n);
