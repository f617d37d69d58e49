#pragma once

#include <cassert>
#include <new>
#include <type_traits>

#include "base/containers/page_dir.h"

/// A growing array whose elements never move. All zeros is an empty array. Nothing is freed by
/// scope: the owner calls `TPagedArray_Destroy`.
template <typename T>
struct TPagedArray {
    TPageDir dir;
    uint32_t count = 0;
};

template <typename T>
inline constexpr uint32_t kElementsPerPage = kPageSize / sizeof(T);

template <typename T>
T& TPagedArray_At(const TPagedArray<T>& array, uint32_t index) {
    assert(index < array.count);
    std::byte* page = TPageDir_GetPage(array.dir, index / kElementsPerPage<T>);
    return reinterpret_cast<T*>(page)[index % kElementsPerPage<T>];
}

/// The new last element, or null when out of memory.
template <typename T>
[[nodiscard]] T* TPagedArray_Push(TPagedArray<T>& array,
                                  const std::type_identity_t<T>& value = {}) {
    static_assert(sizeof(T) <= kPageSize && std::is_trivially_destructible_v<T>);
    uint32_t page = 0;
    if (array.count % kElementsPerPage<T> == 0 && !TPageDir_NewPage(array.dir, page))
        return nullptr;
    return new (&TPagedArray_At(array, array.count++)) T(value);
}

/// Does nothing to an empty array.
template <typename T>
void TPagedArray_Pop(TPagedArray<T>& array) {
    if (array.count > 0 && --array.count % kElementsPerPage<T> == 0)
        TPageDir_ReleasePage(array.dir, array.count / kElementsPerPage<T>);
}

/// Frees every element. The array can be used again.
template <typename T>
void TPagedArray_Destroy(TPagedArray<T>& array) {
    TPageDir_Destroy(array.dir);
    array.count = 0;
}
