/*
 * Releases the stack's values and memory, and moves it to a larger block when room runs out.
 */
#include "script/vm/value_stack.h"

#include <algorithm>
#include <cstring>

#include "base/memory.h"

TJsValueStack::~TJsValueStack() {
    truncate(0);
    TMem_Free(bottom);
}

bool TJsValueStack::grow(size_t count) {
    constexpr size_t kMinCapacity = 64;
    const size_t used = size();
    // At least doubles, so that repeated pushes seldom move the stack: 64 used and 1 wanted gives
    // 128.
    const size_t capacity = std::max({used + count, used * 2, kMinCapacity});
    if (capacity > kMaxBlockSize / sizeof(TJsValue))
        return false;
    // Values may be moved by copying their bytes.
    void* moved = TMem_Realloc(bottom, capacity * sizeof(TJsValue));
    if (!moved)
        return false;
    bottom = static_cast<TJsValue*>(moved);
    top = bottom + used;
    limit = bottom + capacity;
    return true;
}
