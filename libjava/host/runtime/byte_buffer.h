#pragma once
// A growable byte string in one cvMalloc block: its length, the bytes, a NUL. The block's size,
// read back from the allocator, is its capacity.

#include <cstdint>

struct CvByteBuffer {
    int32_t length;

    char* bytes() { return reinterpret_cast<char*>(this + 1); }
};
static_assert(sizeof(CvByteBuffer) == sizeof(int32_t));

/// An empty buffer with room for `capacity` bytes; null when memory runs out or `capacity` is
/// negative.
[[nodiscard]] CvByteBuffer* cvBufNew(int32_t capacity);
/// Appends `count` bytes, moving the buffer to a larger block when they do not fit. Answers the
/// buffer where it now lies, or null when it could not grow; the old buffer is then untouched and
/// still the caller's.
[[nodiscard]] CvByteBuffer* cvBufAppend(CvByteBuffer* buffer, const char* bytes, int32_t count);
/// Moves the buffer to a new block of `size` bytes, copying what fits; null, with the buffer left
/// where it was, when memory runs out.
[[nodiscard]] CvByteBuffer* cvBufResize(CvByteBuffer* buffer, int32_t size);
/// The last byte, signed; 0 for an empty buffer.
int32_t cvBufLastByte(CvByteBuffer* buffer);
/// Turns the block into a plain NUL-terminated text, freed with cvFree.
char* cvBufToCString(CvByteBuffer* buffer);
