#include "libjava/kernel/vm/classfile/class_reader.h"

#include <algorithm>

#include "libjava/kernel/vm/classes/symbols.h"
#include "libjava/kernel/vm/classes/utf8.h"
#include "libjava/kernel/vm/classfile/byte_cursor.h"
#include "libjava/kernel/vm/heap/heap.h"

namespace {

/// A cursor at the reader's position over the bytes where they lie now.
CvByteCursor CursorOf(const CvClassReader& reader) {
    return CvByteCursor(reader.ops->base(reader), reader.position);
}

/// Moves the reader past what `cursor` has read.
CvJavaError Advance(CvClassReader& reader, const CvByteCursor& cursor, bool read) {
    if (!read)
        return CvJavaError::ClassFormatError;
    reader.position = static_cast<uint32_t>(cursor.position());
    return CvJavaError::Done;
}

std::span<const uint8_t> BufferBase(const CvClassReader& reader) {
    return {reader.buffer, reader.length};
}

CvJavaError BufferReadSymbol(CvClassReader& reader, uint32_t count, CvSymbolId& out) {
    CvByteCursor cursor = CursorOf(reader);
    std::span<const uint8_t> text;
    if (!cursor.take(count, text))
        return CvJavaError::ClassFormatError;
    const std::string_view chars = cvAsText(text);
    // The symbol table answers one value for both failures; the hash tells them apart.
    uint32_t hash;
    if (!cvUtf8Hash(chars, hash))
        return CvJavaError::VerifyError;
    const CvSymbolId symbol = cvMakeSymbol(chars);
    if (symbol == kNoSymbol)
        return CvJavaError::OutOfMemoryError;
    out = symbol;
    return Advance(reader, cursor, true);
}

constexpr CvClassReaderOps kBufferReaderOps = {
    cvReaderReadByte, cvReaderReadU16,   cvReaderReadU32, cvReaderReadBytes,
    BufferReadSymbol, cvReaderRemaining, BufferBase,
};

std::span<const uint8_t> ArrayBase(const CvClassReader& reader) {
    CvObject* array = reader.arraySlot->get();
    return {reinterpret_cast<const uint8_t*>(array->data()) + reader.arrayOffset, reader.length};
}

CvJavaError ArrayReadSymbol(CvClassReader& reader, uint32_t count, CvSymbolId& out) {
    CvByteCursor cursor = CursorOf(reader);
    std::span<const uint8_t> text;
    if (!cursor.take(count, text))
        return CvJavaError::ClassFormatError;
    uint32_t hash;
    if (!cvUtf8Hash(cvAsText(text), hash))
        return CvJavaError::VerifyError;
    // Entering the symbol may collect and move the array: the text is copied after that, and
    // the reader reads through the slot from then on.
    const CvSymbolId symbol = cvMakeSymbolFromByteArray(
        &reader.arraySlot->offset, static_cast<int32_t>(reader.arrayOffset + reader.position),
        static_cast<int32_t>(count), hash);
    if (symbol == kNoSymbol)
        return CvJavaError::OutOfMemoryError;
    out = symbol;
    reader.position += count;
    return CvJavaError::Done;
}

constexpr CvClassReaderOps kArrayReaderOps = {
    cvReaderReadByte, cvReaderReadU16,   cvReaderReadU32, cvReaderReadBytes,
    ArrayReadSymbol,  cvReaderRemaining, ArrayBase,
};

}  // namespace

CvClassReader cvByteArrayReader(CvRef<CvObject>* arraySlot, uint32_t offset, uint32_t length) {
    return {&kArrayReaderOps, length, 0, nullptr, arraySlot, offset};
}

CvClassReader cvBufferReader(const uint8_t* bytes, uint32_t length) {
    return {&kBufferReaderOps, length, 0, bytes, nullptr, 0};
}

CvJavaError cvReaderReadByte(CvClassReader& reader, uint8_t& out) {
    CvByteCursor cursor = CursorOf(reader);
    return Advance(reader, cursor, cursor.readU8(out));
}

CvJavaError cvReaderReadU16(CvClassReader& reader, uint16_t& out) {
    CvByteCursor cursor = CursorOf(reader);
    return Advance(reader, cursor, cursor.readU16(out));
}

CvJavaError cvReaderReadU32(CvClassReader& reader, uint32_t& out) {
    CvByteCursor cursor = CursorOf(reader);
    return Advance(reader, cursor, cursor.readU32(out));
}

CvJavaError cvReaderReadBytes(CvClassReader& reader, uint8_t* destination, uint32_t count) {
    CvByteCursor cursor = CursorOf(reader);
    std::span<const uint8_t> bytes;
    if (!cursor.take(count, bytes))
        return CvJavaError::ClassFormatError;
    if (destination)
        std::copy(bytes.begin(), bytes.end(), destination);
    return Advance(reader, cursor, true);
}

uint32_t cvReaderRemaining(const CvClassReader& reader) {
    return static_cast<uint32_t>(CursorOf(reader).remaining());
}
