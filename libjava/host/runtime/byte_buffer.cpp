/*
 * Builds a byte string in a single allocator block and moves it to a larger one when an append
 * does not fit. The capacity is not stored but asked of cvMallocSize, so a buffer must be the
 * start of its own cvMalloc block. Callers must go on with the pointer that an append or resize
 * answers, as the old block is freed on a move.
 */
#include "libjava/host/runtime/byte_buffer.h"

#include <algorithm>
#include <cstring>

#include "libjava/kernel/vm/memory/allocator.h"

namespace {

// Room for the length word and the NUL, rounded down to a multiple of 8.
constexpr int64_t kBlockOverhead = 12;
constexpr int64_t kBlockRounding = 7;

// Length 11 gives 23, rounded down to 16: 4 for the length word, 11 bytes and the NUL. Length 12
// gives 24.
int64_t BlockBytesFor(int64_t length) {
    return (length + kBlockOverhead) & ~kBlockRounding;
}

int64_t RoomOf(CvByteBuffer* buffer) {
    return int64_t{cvMallocSize(buffer)} - static_cast<int64_t>(sizeof(CvByteBuffer));
}

}  // namespace

CvByteBuffer* cvBufNew(int32_t capacity) {
    if (capacity < 0)
        return nullptr;
    const int64_t bytes = BlockBytesFor(capacity);
    if (bytes > INT32_MAX)
        return nullptr;
    auto* buffer = static_cast<CvByteBuffer*>(cvMalloc(static_cast<int32_t>(bytes)));
    if (!buffer)
        return nullptr;
    buffer->length = 0;
    buffer->bytes()[0] = '\0';
    return buffer;
}

CvByteBuffer* cvBufAppend(CvByteBuffer* buffer, const char* bytes, int32_t count) {
    if (count < 0)
        return nullptr;
    const int64_t wanted = int64_t{buffer->length} + count;
    if (wanted + 1 > RoomOf(buffer)) {
        const int64_t size = BlockBytesFor(wanted);
        if (size > INT32_MAX)
            return nullptr;
        CvByteBuffer* moved = cvBufResize(buffer, static_cast<int32_t>(size));
        if (!moved)
            return nullptr;
        buffer = moved;
    }
    // The source must not lie inside the buffer, because growing has already freed the old block.
    // With a count of 0 the source is not touched.
    if (count)
        std::memcpy(buffer->bytes() + buffer->length, bytes, static_cast<size_t>(count));
    buffer->length = static_cast<int32_t>(wanted);
    buffer->bytes()[wanted] = '\0';
    return buffer;
}

CvByteBuffer* cvBufResize(CvByteBuffer* buffer, int32_t size) {
    auto* moved = static_cast<CvByteBuffer*>(cvMalloc(size));
    if (!moved)
        return nullptr;
    const uint32_t kept = std::min(cvMallocSize(buffer), cvMallocSize(moved));
    std::memcpy(moved, buffer, kept);
    cvFree(buffer);
    return moved;
}

int32_t cvBufLastByte(CvByteBuffer* buffer) {
    if (buffer->length == 0)
        return 0;
    return static_cast<signed char>(buffer->bytes()[buffer->length - 1]);
}

char* cvBufToCString(CvByteBuffer* buffer) {
    const int32_t length = buffer->length;
    char* text = reinterpret_cast<char*>(buffer);
    // The text slides down over its own length word, so the ranges overlap and the length had to
    // be read first. The extra byte brings the NUL along.
    std::memmove(text, buffer->bytes(), static_cast<size_t>(length) + 1);
    return text;
}
