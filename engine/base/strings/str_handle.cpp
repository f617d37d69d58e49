/*
 * Creates, copies, edits and compares handle strings. New text is stored through one routine that
 * builds a fresh terminated block and then swaps it in, while deletion works in place. Reading
 * stops at the first NUL, so bytes stored after an embedded one are not seen by the comparisons.
 */
#include "base/strings/str_handle.h"

#include <algorithm>
#include <cstring>

#include "base/strings/str.h"

TStrHandle TStrHandle_FromBytes(std::string_view bytes) {
    // The scoped owner lets go of the new handle only once the text is stored.
    ScopedStr string{TMem_New<THandleCell>()};
    return string && TStrHandle_SetBytes(string.get(), bytes) ? string.release() : nullptr;
}

TStrHandle TStrHandle_Dup(TStrHandle string) {
    // A null handle reads as empty, so its duplicate is an empty string and not null.
    return TStrHandle_FromBytes(TStrHandle_View(string));
}

// The new block is filled before the old one goes, because the source may lie in the old one.
bool TStrHandle_SetBytes(TStrHandle string, std::string_view bytes) {
    // Staying below the limit leaves a byte for the NUL.
    char* block =
        bytes.size() < kMaxBlockSize ? static_cast<char*>(TMem_Alloc(bytes.size() + 1)) : nullptr;
    if (!block)
        return false;
    block[bytes.copy(block, bytes.size())] = '\0';
    TMem_Free(std::exchange(string->data, block));
    return true;
}

bool TStrHandle_Assign(TStrHandle destination, TStrHandle source) {
    return TStrHandle_SetBytes(destination, TStrHandle_View(source));
}

size_t TStrHandle_Delete(TStrHandle string, size_t position, size_t count) {
    const size_t length = TStrHandle_Length(string);
    // A null handle has length 0 and leaves here, before its data is touched.
    if (position >= length || count > kMaxBlockSize)
        return 0;
    count = std::min(count, length - position);
    char* gap = string->data + position;
    // The + 1 brings the NUL along: removing 2 at 1 from "hello" moves the 3 bytes "lo\0" and
    // leaves "hlo".
    std::memmove(gap, gap + count, length - position - count + 1);
    (void)TMem_SetHandleSize(string, length - count + 1);  // The larger block serves as well.
    return count;
}

bool TStrHandle_IsBlank(TStrHandle string) {
    return TStr_IsBlank(TStrHandle_View(string));
}

bool TStrHandle_Equals(TStrHandle a, TStrHandle b) {
    return TStrHandle_View(a) == TStrHandle_View(b);
}

bool TStrHandle_EqualsBytes(TStrHandle string, std::string_view bytes) {
    return TStrHandle_View(string) == bytes;
}

bool TStrHandle_EqualsNoCaseBytes(TStrHandle string, std::string_view bytes) {
    return TStr_EqualsNoCase(TStrHandle_View(string), bytes);
}
