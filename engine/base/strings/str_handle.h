// The engine's owned string: a handle whose block holds a NUL-terminated text.
#pragma once

#include <string_view>

#include "base/memory.h"

/// Freed with `TMem_DisposeHandle`.
using TStrHandle = THandle;
using ScopedStr = ScopedHandle;

/// Null when out of memory.
[[nodiscard]] TStrHandle TStrHandle_FromBytes(std::string_view bytes);
[[nodiscard]] TStrHandle TStrHandle_Dup(TStrHandle string);

/// Puts a copy of `bytes` in the slot, which may hold them. False keeps the old text.
[[nodiscard]] inline bool TStrHandle_Replace(ScopedStr& slot, std::string_view bytes) {
    const TStrHandle copy = TStrHandle_FromBytes(bytes);
    if (copy)
        slot.reset(copy);
    return copy != nullptr;
}

/// The text up to its NUL, valid until the handle changes; empty for a null handle.
inline std::string_view TStrHandle_View(TStrHandle string) {
    return string ? std::string_view{string->data} : std::string_view{""};
}

inline std::string_view TStrHandle_View(const ScopedStr& string) {
    return TStrHandle_View(string.get());
}

inline size_t TStrHandle_Length(TStrHandle string) {
    return TStrHandle_View(string).size();
}

/// `bytes` may lie in the handle itself. False keeps the old text.
[[nodiscard]] bool TStrHandle_SetBytes(TStrHandle string, std::string_view bytes);
[[nodiscard]] bool TStrHandle_Assign(TStrHandle destination, TStrHandle source);

/// Removes up to `count` bytes at `position` and answers how many went.
size_t TStrHandle_Delete(TStrHandle string, size_t position, size_t count);

bool TStrHandle_IsBlank(TStrHandle string);
bool TStrHandle_Equals(TStrHandle a, TStrHandle b);
bool TStrHandle_EqualsBytes(TStrHandle string, std::string_view bytes);
bool TStrHandle_EqualsNoCaseBytes(TStrHandle string, std::string_view bytes);
