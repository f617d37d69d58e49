#pragma once
// Readers of class-file bytes for the parser: bounded, big-endian, behind one small table of
// operations, so that the parser reads a native buffer and a range of a Java byte array alike.

#include <cstdint>
#include <span>

#include "libjava/kernel/vm/classes/class_model.h"

struct CvClassReader;

/// The operations of a reader. A read answers Done, or without moving:
/// ClassFormatError   fewer bytes are left than it needs (a count that overflows the position
///                    counts as too many);
/// VerifyError        the bytes of a symbol are not valid modified UTF-8;
/// OutOfMemoryError   entering the symbol ran out of memory.
/// The parser answers these statuses unchanged.
struct CvClassReaderOps {
    CvJavaError (*readByte)(CvClassReader& reader, uint8_t& out);
    CvJavaError (*readU16)(CvClassReader& reader, uint16_t& out);
    CvJavaError (*readU32)(CvClassReader& reader, uint32_t& out);
    /// Copies `count` bytes into `destination`, or skips them when it is null.
    CvJavaError (*readBytes)(CvClassReader& reader, uint8_t* destination, uint32_t count);
    /// Enters the next `count` bytes as a symbol, which then holds one use for the caller.
    CvJavaError (*readSymbol)(CvClassReader& reader, uint32_t count, CvSymbolId& out);
    uint32_t (*remaining)(const CvClassReader& reader);
    /// The whole class file where it lies now; a byte array may have moved since the last read.
    std::span<const uint8_t> (*base)(const CvClassReader& reader);
};

/// A reader: its operations, then its state.
struct CvClassReader {
    const CvClassReaderOps* ops;
    uint32_t length;    ///< bytes of the class file
    uint32_t position;  ///< bytes read so far
    /// The buffer reader's bytes.
    const uint8_t* buffer;
    /// The byte-array reader's array, in a slot that the collector updates, and where the class
    /// file starts in it.
    CvRef<CvObject>* arraySlot;
    uint32_t arrayOffset;
};

/// A reader over `length` bytes at `bytes`, which must stay where they are while it is used.
/// Its symbols are entered with cvMakeSymbol.
CvClassReader cvBufferReader(const uint8_t* bytes, uint32_t length);

/// A reader over `length` bytes from byte `offset` of the Java byte array in `*arraySlot`, a slot
/// that the collector updates and that nothing else hands to the collector as a root: the reader
/// reads the array only through it. Its symbols are entered with cvMakeSymbolFromByteArray. The
/// caller has checked that the range lies inside the array.
CvClassReader cvByteArrayReader(CvRef<CvObject>* arraySlot, uint32_t offset, uint32_t length);

/// The shared reads of every reader, over the bytes that its `base` answers. A reader of another
/// kind uses these and brings its own `base` and `readSymbol`.
CvJavaError cvReaderReadByte(CvClassReader& reader, uint8_t& out);
CvJavaError cvReaderReadU16(CvClassReader& reader, uint16_t& out);
CvJavaError cvReaderReadU32(CvClassReader& reader, uint32_t& out);
CvJavaError cvReaderReadBytes(CvClassReader& reader, uint8_t* destination, uint32_t count);
uint32_t cvReaderRemaining(const CvClassReader& reader);
