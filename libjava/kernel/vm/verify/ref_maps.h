#pragma once
// Reference maps for exact collection. Right after the verifier has converged on a method it
// chooses the instructions at which a frame can stand while a collection runs (its GC points),
// records for each a bit per local and per operand-stack word that holds a reference, merges
// identical records and stores the result in the method's map. The frame scanner reads it back
// with cvFindRefMapEntry.
//
// Format. A sequence of groups; a group lists the pcs of every GC point whose record is the same
// and one copy of that record. The unit and the layout depend on the method's shape:
//   mode 3 (code, max stack, max locals below 256; stack and locals below 16), bytes:
//       u8 n; n u8 pcs; u8 (locals + 16 x stack); bit maps
//   mode 1 (code, max stack, max locals below 256), bytes:
//       u8 n; n u8 pcs; u8 locals; u8 stack; bit maps
//   mode 2 (max stack and max locals below 256), 16-bit words:
//       u16 n; n u16 pcs; u16 (locals + 256 x stack); bit maps padded to a whole word
//   mode 0, 16-bit words:
//       u16 n; n u16 pcs; u16 locals; u16 stack; bit maps padded to a whole word
// 16-bit values are little-endian. The bit maps are: the locals' reference bits, (locals + 7) / 8
// bytes, local 0 the most significant bit of the first byte; when the map's value is not 0 the
// locals' unknown bits, the same size; the stack words' reference bits, the bottom word first;
// when the value is not 0 the stack's unknown bits (always clear: the verifier never leaves a
// stack word's type to a subroutine's caller).
//
// A map whose value is not 0 belongs to a method with returning subroutines. A local's unknown
// bit says that its type is the one it had at the jsr that entered the innermost returning
// subroutine: the subroutine never stores to it. After the groups, at the next even byte, such
// a map holds its subroutine-depth table: u16 count, then count entries {u16 pc, u16 depth},
// by pc, one for every recording jsr and every handler entry: the number of returning
// subroutines open there, to which the interpreter cuts a frame's subroutine records.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "libjava/kernel/vm/verify/verifier.h"

struct CvVerifierContext;

/// What a map's layout depends on.
struct CvRefMapShape {
    uint32_t codeLength;
    uint16_t maxStack;
    uint16_t maxLocals;
};

/// One GC point's record, pointing into the map.
struct CvRefMapEntry {
    uint16_t locals = 0;
    uint16_t stack = 0;
    const uint8_t* localBits = nullptr;
    const uint8_t* localUnknown = nullptr;  // null when the map has no unknown bits
    const uint8_t* stackBits = nullptr;
    const uint8_t* stackUnknown = nullptr;
};

/// Answer of cvBuildRefMaps and cvEncodeRefMaps when memory runs out.
inline constexpr int kRefMapOutOfMemory = 3;

/// Chooses the current method's GC points, rewrites the jsr of its returning subroutines into
/// their recording forms, and stores its map in the method's view. 0, or kRefMapOutOfMemory
/// with the map left empty.
[[nodiscard]] int cvBuildRefMaps(CvVerifierContext& verifier);

/// Marks the current method's GC points (in the verifier's records) and rewrites the jsr of its
/// returning subroutines.
void cvMarkGcPoints(CvVerifierContext& verifier);

/// Builds the uncompressed record of every GC point, in code order, and hands them to
/// cvCompressRefMaps. 0, or kRefMapOutOfMemory.
[[nodiscard]] int cvEncodeRefMaps(CvVerifierContext& verifier);

/// One GC point before compression: its bit maps in the format's order and sizes.
struct CvRefMapRecord {
    uint16_t pc;
    uint16_t locals;
    uint16_t stack;
    std::vector<uint8_t> bits;
};

/// A subroutine depth to record.
struct CvRefMapDepth {
    uint16_t pc;
    uint16_t depth;
};

/// Merges identical records into groups and stores them, with the depth table when `value` is
/// not 0, as `map` (allocated here; cvFreeRefMap frees it). False when memory runs out. The image
/// generator stores its maps through the same function.
[[nodiscard]] bool cvCompressRefMaps(CvRefMapShape shape, std::span<const CvRefMapRecord> records,
                                     uint16_t value, std::span<const CvRefMapDepth> depths,
                                     CvMethodRefMap& map);

/// Turns every recording jsr of `code` back into jsr and jsr_w, walking it by instruction lengths.
void cvRevertQuickJsr(std::span<uint8_t> code);

/// The bytes that a map takes, its subroutine-depth table included: what a copy of it needs.
size_t cvRefMapBytes(const CvMethodRefMap& map, CvRefMapShape shape);

/// Frees a map built here and clears it.
void cvFreeRefMap(CvMethodRefMap& map);

/// Undoes what verification left in methods `from` to the last of `cls`: their maps are freed
/// and their jsr rewritten back.
void cvDiscardRefMaps(CvVerifierClass& cls, int from);

/// The record for `pc`, or false when the map has none (the frame then holds no references).
[[nodiscard]] bool cvFindRefMapEntry(const CvMethodRefMap& map, CvRefMapShape shape, uint32_t pc,
                                     CvRefMapEntry& entry);

/// The subroutine depth recorded at a recording jsr or a handler entry; -1 when none is.
[[nodiscard]] int cvSubroutineDepthAt(const CvMethodRefMap& map, CvRefMapShape shape, uint32_t pc);

/// True when bit `slot` of a bit map is set; slot 0 is the most significant bit of byte 0.
inline bool cvRefMapBit(const uint8_t* bits, uint32_t slot) {
    return bits && (bits[slot / 8] & (0x80u >> (slot % 8)));
}
