/*
 * Inserts text into a string handle at a movable cursor. `pos` counts the bytes before the cursor
 * and `tail` those after it; reserving room shifts the tail up and steps `pos` over the gap, which
 * the caller then fills. Between begin and end the text may lack its terminator, so a writer has
 * to be ended before the handle is read as a string. A failed reservation sets `failed`, which
 * makes the builder's finish answer null.
 */
#include "base/strings/str_writer.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace {

constexpr size_t kMinGrowth = 120;

bool EnsureRoom(const TStrWriter& writer, size_t count) {
    // Bounding `count` first keeps the sum below from overflowing.
    if (!writer.handle || count > kMaxBlockSize)
        return false;
    const size_t capacity = TMem_GetHandleSize(writer.handle);
    // The extra byte is for the NUL that TStrWriter_End stores.
    const size_t need = writer.pos + writer.tail + count + 1;
    // Growth is proportional, so that appending stays linear for long texts.
    const size_t ample = capacity + std::max(kMinGrowth, capacity / 2);
    // A full block of 400 grows to 600 and one of 100 to 220, unless the text needs more.
    return need <= capacity || TMem_SetHandleSize(writer.handle, std::max(need, ample));
}

bool LiesInHandle(const TStrWriter& writer, std::string_view text) {
    // Tests against the whole block, not just the text in use, since growing can move all of it.
    return writer.handle && text.data() >= writer.handle->data &&
           text.data() < writer.handle->data + TMem_GetHandleSize(writer.handle);
}

// A source inside the handle would move under the emitter, so it is copied first.
bool WriteEmitted(TStrWriter& writer, std::string_view source,
                  size_t (*emit)(char*, std::string_view)) {
    ScopedStr copy;
    if (LiesInHandle(writer, source)) {
        copy.reset(TStrHandle_FromBytes(source));
        if (!copy) {
            writer.failed = true;
            return false;
        }
        // Keeps the original size, because measuring the copy by its NUL would cut a source that
        // contains one.
        source = {copy->data, source.size()};
    }
    return TStrWriter_WriteWith(writer, [&](char* out) { return emit(out, source); });
}

}  // namespace

TStrWriter TStrWriter_Begin(TStrHandle handle) {
    // The cursor starts behind the existing text, so writes append until a seek. A null handle
    // starts out failed.
    return {.handle = handle, .pos = TStrHandle_Length(handle), .failed = handle == nullptr};
}

size_t TStrWriter_End(TStrWriter& writer) {
    const size_t length = writer.pos + writer.tail;
    if (writer.handle) {
        // There is room for this byte: either a reservation counted it, or it is the place of the
        // old NUL.
        writer.handle->data[length] = '\0';
        (void)TMem_SetHandleSize(writer.handle, length + 1);  // The larger block serves as well.
    }
    return length;
}

bool TStrWriter_Seek(TStrWriter& writer, SeekFrom whence, int64_t offset) {
    const auto total = static_cast<int64_t>(writer.pos + writer.tail);
    // Checked before any sum, so `pos` + `offset` can't overflow. From the end, offsets count
    // backwards: 3 in a text of 10 gives 7. A refused seek changes nothing.
    if (offset < -total || offset > total)
        return false;
    const int64_t target = whence == SeekFrom::Start ? offset
                           : whence == SeekFrom::End ? total - offset
                                                     : static_cast<int64_t>(writer.pos) + offset;
    if (target < 0 || target > total)
        return false;
    writer.pos = target;
    // `pos` + `tail` remains the text's length.
    writer.tail = total - target;
    return true;
}

char* TStrWriter_Reserve(TStrWriter& writer, size_t count) {
    if (!EnsureRoom(writer, count)) {
        writer.failed = true;
        return nullptr;
    }
    // Taken after EnsureRoom, which may have moved the block. The pointer holds until the next
    // growth, and the caller must fill all `count` bytes.
    char* room = writer.handle->data + writer.pos;
    // Old and new place overlap when the tail is longer than the gap, hence memmove. In "ac" with
    // the cursor at 1, reserving 1 moves 'c' to index 2 and leaves index 1 to fill.
    std::memmove(room + count, room, writer.tail);
    writer.pos += count;
    return room;
}

bool TStrWriter_WriteBytes(TStrWriter& writer, std::string_view bytes) {
    return WriteEmitted(writer, bytes, TStr_EmitBytes);
}

bool TStrWriter_WriteChar(TStrWriter& writer, char c) {
    char* room = TStrWriter_Reserve(writer, 1);
    if (room)
        *room = c;
    return room != nullptr;
}

bool TStrWriter_WriteMultiByteChar(TStrWriter& writer, uint32_t code) {
    return TStrWriter_WriteWith(writer,
                                [=](char* out) { return TStr_EmitMultiByteChar(out, code); });
}

bool TStrWriter_WriteInt(TStrWriter& writer, int64_t value) {
    // digits10 is 18, but the longest value has 19 digits and a minus sign, 20 characters in all.
    char digits[std::numeric_limits<int64_t>::digits10 + 2];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    return TStrWriter_WriteBytes(writer, {digits, static_cast<size_t>(end - digits)});
}

bool TStrWriter_WriteUIntPadded(TStrWriter& writer, uint32_t value, int base, char pad, int width) {
    return TStrWriter_WriteWith(
        writer, [=](char* out) { return TStr_EmitUIntPadded(out, value, base, pad, width); });
}

bool TStrWriter_WriteStrHandle(TStrWriter& writer, TStrHandle string) {
    // The writer's own text has no terminator while it is open.
    if (string && string == writer.handle)
        return TStrWriter_WriteBytes(writer, {string->data, writer.pos + writer.tail});
    // A null handle reads as empty text, so it inserts nothing.
    return TStrWriter_WriteBytes(writer, TStrHandle_View(string));
}

bool TStrWriter_WriteAtom(TStrWriter& writer, const TAtom* atom) {
    return TStrWriter_WriteBytes(writer, TAtom_View(atom));
}

bool TStrWriter_WritePercentEncoded(TStrWriter& writer, std::string_view text) {
    return WriteEmitted(writer, text, TStr_EmitPercentEncoded);
}

bool TStrWriter_WritePercentDecoded(TStrWriter& writer, std::string_view text) {
    return WriteEmitted(writer, text, TStr_EmitPercentDecoded);
}

TStrHandle TStrBuilder::finish() {
    if (failed)
        return nullptr;
    // Must come before the release, as it still writes the NUL through the handle.
    TStrWriter_End(*this);
    // Detaches the writer from the string it gives away. The null handle also sets `failed`, so
    // later writes are refused and a second finish answers null.
    static_cast<TStrWriter&>(*this) = TStrWriter_Begin(nullptr);
    return string_.release();
}
