/*
 * Builds, packs and reads the tables that say which locals and stack words hold references at the
 * pcs where a collection may happen. cvBuildRefMaps first runs cvMarkGcPoints, which sets the
 * `gcPoint`, `returns` and `refMapValue` that everything later relies on, then cvEncodeRefMaps,
 * which turns verifier states into records and has cvCompressRefMaps pack them. A non-zero value
 * adds "unknown" bit maps to each record and a table of subroutine depths after the groups. The
 * encoding is not stored in the map: readers derive it again from the method's shape, so they must
 * pass the shape it was packed with.
 */
#include "libjava/kernel/vm/verify/ref_maps.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <new>
#include <tuple>

#include "libjava/kernel/vm/memory/arena.h"
#include "libjava/kernel/vm/verify/verifier_state.h"

namespace {

using enum CvOp;

constexpr uint32_t kNarrowLimit = 256;  // below it, pcs and counts fit a byte
constexpr uint32_t kPackedLimit = 16;   // below it, both counts fit one byte

enum class MapMode : uint8_t {
    Wide = 0,         // 16-bit units, counts apart
    Bytes = 1,        // byte units, counts apart
    PackedWords = 2,  // 16-bit units, counts in one word
    PackedBytes = 3,  // byte units, counts in one byte
};

MapMode ModeOf(CvRefMapShape shape) {
    // With 4 stack words and 5 locals, code of 200 bytes gives PackedBytes and code of 300 bytes
    // gives PackedWords. With 20 locals and 200 bytes of code the result is Bytes, as 20 does not
    // fit half a byte.
    const bool narrow = shape.codeLength < kNarrowLimit && shape.maxStack < kNarrowLimit &&
                        shape.maxLocals < kNarrowLimit;
    if (narrow && shape.maxStack < kPackedLimit && shape.maxLocals < kPackedLimit)
        return MapMode::PackedBytes;
    if (narrow)
        return MapMode::Bytes;
    if (shape.maxStack < kNarrowLimit && shape.maxLocals < kNarrowLimit)
        return MapMode::PackedWords;
    return MapMode::Wide;
}

bool InBytes(MapMode mode) {
    return mode == MapMode::Bytes || mode == MapMode::PackedBytes;
}

// Rounds up to whole bytes: 9 slots take 2 bytes, and no slots take none.
uint32_t BitBytes(uint32_t slots) {
    return (slots + 7) / 8;
}

// Bytes of one record's bit maps.
uint32_t MapBytes(uint32_t locals, uint32_t stack, bool unknown) {
    // Each map is rounded up on its own: 9 locals and 3 stack words take 2 + 1 = 3 bytes, or 6
    // with the unknown maps.
    return (BitBytes(locals) + BitBytes(stack)) * (unknown ? 2 : 1);
}

// Slot 0 is the highest bit of the first byte; slot 10 sets 0x20 in the second.
void SetBit(uint8_t* bits, uint32_t slot) {
    bits[slot / 8] |= 0x80u >> (slot % 8);
}

// ---- choosing GC points ----

bool IsJsrOp(CvOp op) {
    return op == Jsr || op == JsrW;
}

// Callers may pass a number past the last instruction, or an instruction that is never reached.
// Both are ignored here, so Encode meets only instructions that have a verifier state.
void Mark(CvVerifierContext& v, int64_t number) {
    if (number >= 0 && number < static_cast<int64_t>(v.instructions.size()) &&
        v.instructions[number].in.reached())
        v.gcPoint[number] = true;
}

// Open subroutines that return: the records that a frame keeps there.
uint16_t ReturningDepth(const CvVerifierContext& v, const Instruction& insn) {
    uint16_t depth = 0;
    for (const SubroutineMask& mask : *insn.in.masks)
        depth += v.returns[mask.entry];
    return depth;
}

}  // namespace

void cvMarkGcPoints(CvVerifierContext& v) {
    const size_t count = v.instructions.size();
    v.gcPoint.assign(count, false);
    v.returns.assign(count, false);
    v.refMapValue = 0;
    // This needs a pass of its own: ReturningDepth consults `returns` for all open subroutines,
    // and one may be entered by a jsr further on in the code.
    for (const Instruction& insn : v.instructions)
        if (IsJsrOp(static_cast<CvOp>(insn.opcode)) && insn.operand2 >= 0)
            v.returns[insn.operand] = true;
    Mark(v, 0);
    // A frame stands at a handler while its exception is made.
    for (const HandlerRecord& h : v.handlers)
        Mark(v, h.handler);
    for (size_t i = 0; i < count; ++i) {
        const Instruction& insn = v.instructions[i];
        const int64_t next = static_cast<int64_t>(i) + 1;
        if (!insn.in.reached())
            continue;
        const CvOp op =
            insn.opcode == kOpInvokeInit ? Invokespecial : static_cast<CvOp>(insn.opcode);
        switch (op) {
        case Ldc:
        case LdcW:
            // Making the String may collect.
            if (v.cls.pool[insn.operand].kind == CvVerifierConstantKind::String)
                Mark(v, static_cast<int64_t>(i));
            break;
        case Goto:
        case GotoW:
            Mark(v, insn.operand);
            // Control does not fall through a goto, but the next instruction is marked as well
            // when some other path reaches it.
            Mark(v, next);
            break;
        case Jsr:
        case JsrW:
            Mark(v, static_cast<int64_t>(i));
            Mark(v, insn.operand);
            Mark(v, next);
            if (insn.operand2 >= 0) {
                const uint16_t depth = ReturningDepth(v, insn);
                // `refMapValue` ends as the greatest number of returning subroutines open at once.
                // The jsr opens one more than its own state shows, hence the + 1: a jsr at depth 1
                // makes it 2.
                v.refMapValue = std::max<uint16_t>(v.refMapValue, depth + 1);
                // The method's bytecode is rewritten in place, while `insn.opcode` keeps the plain
                // jsr that Depths later tests for. cvRevertQuickJsr undoes the rewrite.
                v.method->code[insn.offset] =
                    static_cast<uint8_t>(op == Jsr ? JsrQuick : JsrWQuick);
            }
            break;
        case Ret:
            // The subroutine being left is still open in this state, so nothing is added.
            v.refMapValue = std::max(v.refMapValue, ReturningDepth(v, insn));
            Mark(v, next);
            break;
        case Tableswitch:
        case Lookupswitch:
            for (int32_t target : insn.targets)
                Mark(v, target);
            Mark(v, next);
            break;
        case Ireturn:
        case Lreturn:
        case Freturn:
        case Dreturn:
        case Areturn:
        case Return:
        case Athrow: Mark(v, next); break;
        case Monitorenter:
            // A thread queued on the monitor waits with its resume pc after the instruction.
            Mark(v, static_cast<int64_t>(i));
            Mark(v, next);
            break;
        case Getstatic:
        case Putstatic:
        case Getfield:
        case Putfield:
        case Invokevirtual:
        case Invokespecial:
        case Invokestatic:
        case Invokeinterface:
        case New:
        case Newarray:
        case Anewarray:
        case Checkcast:
        case Instanceof:
        case Multianewarray: Mark(v, static_cast<int64_t>(i)); break;
        default:
            if ((op >= Ifeq && op <= IfAcmpne) || op == Ifnull || op == Ifnonnull) {
                Mark(v, insn.operand);
                Mark(v, next);
            }
            break;
        }
    }
    for (const HandlerRecord& h : v.handlers)
        if (v.instructions[h.handler].in.reached())
            v.refMapValue = std::max(v.refMapValue, ReturningDepth(v, v.instructions[h.handler]));
}

namespace {

// The registers that each subroutine stores to anywhere in its body, by its entry.
std::vector<std::vector<uint32_t>> StoreSets(const CvVerifierContext& v) {
    // Indexed by the instruction number of the entry. A set stays empty until a store is found in
    // that subroutine.
    std::vector<std::vector<uint32_t>> sets(v.instructions.size());
    for (const Instruction& insn : v.instructions) {
        if (!insn.in.reached() || insn.in.masks->empty())
            continue;
        uint32_t first = 0, words = 0;
        switch (static_cast<CvOp>(insn.opcode)) {
        case Istore:
        case Fstore:
        case Astore:
        case Iinc: first = insn.operand, words = 1; break;
        case Lstore:
        case Dstore: first = insn.operand, words = 2; break;
        default: continue;
        }
        // A store counts for every subroutine open at it, so an outer one also owns what its
        // nested ones write.
        for (const SubroutineMask& mask : *insn.in.masks) {
            std::vector<uint32_t>& set = sets[mask.entry];
            set.resize(v.registerWords);
            // Register 37 is bit 5 of word 1. A long or double covers two registers and so sets
            // two bits.
            for (uint32_t r = first; r < first + words; ++r)
                set[r / 32] |= 1u << (r % 32);
        }
    }
    return sets;
}

CvRefMapRecord Encode(const CvVerifierContext& v, const Instruction& insn,
                      const std::vector<std::vector<uint32_t>>& storeSets) {
    const bool unknownBits = v.refMapValue != 0;
    const Registers& regs = *insn.in.registers;
    const Stack& stack = *insn.in.stack;
    // With subroutines every local is described, so that none is left to a caller's record.
    const uint32_t locals = unknownBits ? v.method->maxLocals : static_cast<uint32_t>(regs.size());
    CvRefMapRecord record{static_cast<uint16_t>(insn.offset), static_cast<uint16_t>(locals),
                          static_cast<uint16_t>(stack.size()),
                          std::vector<uint8_t>(MapBytes(locals, stack.size(), unknownBits))};
    // The maps follow one another: local bits, local unknown, stack bits, stack unknown. With 9
    // locals, 3 stack words and unknown maps they begin at bytes 0, 2, 4 and 5 of 6. The stack's
    // unknown map is never written here and stays zero.
    uint8_t* localBits = record.bits.data();
    uint8_t* localUnknown = localBits + BitBytes(locals);
    uint8_t* stackBits = unknownBits ? localUnknown + BitBytes(locals) : localUnknown;

    // The innermost returning subroutine open here decides which locals are the caller's.
    const std::vector<uint32_t>* stores = nullptr;
    bool inSubroutine = false;
    // There is no early exit, so the last match wins; this relies on the masks being ordered from
    // outermost to innermost.
    for (const SubroutineMask& mask : *insn.in.masks) {
        if (v.returns[mask.entry]) {
            inSubroutine = true;
            stores = &storeSets[mask.entry];
        }
    }
    for (uint32_t r = 0; r < locals; ++r) {
        const VType t = r < regs.size() ? regs[r] : kBogus;
        if (IsReference(t) || IsUninitialised(t)) {
            SetBit(localBits, r);
        } else if (unknownBits && inSubroutine && t == kBogus) {
            // A register with no usable type that the subroutine never stores to still holds the
            // caller's value, which may be a reference, so it is marked unknown. One that it does
            // store to has simply lost its type, and its clear bits say it is no reference.
            const bool stored = stores && !stores->empty() && ((*stores)[r / 32] >> (r % 32)) & 1u;
            if (!stored)
                SetBit(localUnknown, r);
        }
    }
    for (uint32_t w = 0; w < stack.size(); ++w)
        if (IsReference(stack[w]) || IsUninitialised(stack[w]))
            SetBit(stackBits, w);
    return record;
}

std::vector<CvRefMapDepth> Depths(const CvVerifierContext& v) {
    // Keyed by pc, so the table comes out sorted and a handler shared by several ranges, or one
    // that is itself a jsr, gets a single entry.
    std::map<uint16_t, uint16_t> byPc;
    if (v.refMapValue == 0)
        return {};
    for (const Instruction& insn : v.instructions)
        if (insn.in.reached() && IsJsrOp(static_cast<CvOp>(insn.opcode)) && insn.operand2 >= 0)
            byPc[static_cast<uint16_t>(insn.offset)] = ReturningDepth(v, insn);
    for (const HandlerRecord& h : v.handlers) {
        const Instruction& insn = v.instructions[h.handler];
        if (insn.in.reached())
            byPc[static_cast<uint16_t>(insn.offset)] = ReturningDepth(v, insn);
    }
    std::vector<CvRefMapDepth> depths;
    depths.reserve(byPc.size());
    for (auto [pc, depth] : byPc)
        depths.push_back({pc, depth});
    return depths;
}

}  // namespace

int cvEncodeRefMaps(CvVerifierContext& v) {
    const auto storeSets = StoreSets(v);
    std::vector<CvRefMapRecord> records;
    for (size_t i = 0; i < v.instructions.size(); ++i)
        if (v.gcPoint[i])
            records.push_back(Encode(v, v.instructions[i], storeSets));
    const CvRefMapShape shape{static_cast<uint32_t>(v.code.size()), v.method->maxStack,
                              v.method->maxLocals};
    const auto depths = Depths(v);
    if (!cvCompressRefMaps(shape, records, v.refMapValue, depths, v.method->refMap))
        return kRefMapOutOfMemory;
    return 0;
}

namespace {

// `record` points into the span given to cvCompressRefMaps, which must outlive the group.
struct Group {
    const CvRefMapRecord* record;
    std::vector<uint16_t> pcs;
};

// Writes without checking bounds. The buffer is sized from GroupBytes, so a change to what is
// written for a group has to be made there too.
class MapWriter {
public:
    MapWriter(MapMode mode, uint8_t* out) : mode_(mode), out_(out) {}

    void Unit(uint32_t value) {
        if (InBytes(mode_)) {
            out_[used_++] = static_cast<uint8_t>(value);
        } else {
            out_[used_++] = static_cast<uint8_t>(value);
            out_[used_++] = static_cast<uint8_t>(value >> 8);
        }
    }
    void Bytes(const std::vector<uint8_t>& bytes) {
        if (!bytes.empty())
            std::memcpy(out_ + used_, bytes.data(), bytes.size());
        used_ += bytes.size();
        // In the 16-bit modes an odd run of bit bytes is padded, so that the next unit starts at
        // an even offset; MapReader::Skip allows for the same byte.
        if (!InBytes(mode_) && (used_ & 1))
            out_[used_++] = 0;
    }
    void Word(uint16_t value) {
        out_[used_++] = static_cast<uint8_t>(value);
        out_[used_++] = static_cast<uint8_t>(value >> 8);
    }
    void AlignToWord() {
        if (used_ & 1)
            out_[used_++] = 0;
    }
    size_t used() const { return used_; }

private:
    MapMode mode_;
    uint8_t* out_;
    size_t used_ = 0;
};

size_t GroupBytes(MapMode mode, const Group& g) {
    const size_t unit = InBytes(mode) ? 1 : 2;
    const bool packed = mode == MapMode::PackedBytes || mode == MapMode::PackedWords;
    // A count of pcs, the pcs, one or two units of counts, then the bits. Two pcs and 3 bytes of
    // bits take 4 + 3 = 7 bytes in PackedBytes, and 8 + 3 = 11, padded to 12, in PackedWords.
    size_t bytes = unit * (1 + g.pcs.size() + (packed ? 1 : 2)) + g.record->bits.size();
    if (unit == 2)
        bytes += bytes & 1;
    return bytes;
}

}  // namespace

bool cvCompressRefMaps(CvRefMapShape shape, std::span<const CvRefMapRecord> records, uint16_t value,
                       std::span<const CvRefMapDepth> depths, CvMethodRefMap& map) {
    map = {};
    const MapMode mode = ModeOf(shape);
    std::vector<Group> groups;
    // Identical records share a group; a hash of the contents finds the group of a record.
    std::map<std::tuple<uint16_t, uint16_t, std::vector<uint8_t>>, size_t> groupOf;
    for (const CvRefMapRecord& r : records) {
        // The pc is left out of the key, so pcs with equal maps share one copy of the bits. The
        // value is an index, which stays valid while `groups` grows.
        auto [at, added] = groupOf.try_emplace({r.locals, r.stack, r.bits}, groups.size());
        if (added)
            groups.push_back({&r, {}});
        groups[at->second].pcs.push_back(r.pc);
    }
    size_t bytes = 0;
    for (const Group& g : groups)
        bytes += GroupBytes(mode, g);
    const size_t groupBytes = bytes;
    // A padding byte if needed, a 16-bit count and 4 bytes an entry: 7 bytes of groups and 2
    // depths make 7 + 1 + 2 + 8 = 18.
    if (value != 0)
        bytes += (bytes & 1) + 2 + 4 * depths.size();
    // With no records and no returning subroutines the map stays null, which counts as success;
    // false is kept for a failed allocation.
    if (bytes == 0)
        return true;
    // In the arena, where the method record can name it with a 32-bit reference.
    auto* out = static_cast<uint8_t*>(cvArenaAlloc(bytes));
    if (!out)
        return false;
    MapWriter writer(mode, out);
    const bool packed = mode == MapMode::PackedBytes || mode == MapMode::PackedWords;
    const uint32_t countScale = mode == MapMode::PackedBytes ? kPackedLimit : kNarrowLimit;
    for (const Group& g : groups) {
        writer.Unit(static_cast<uint32_t>(g.pcs.size()));
        for (uint16_t pc : g.pcs)
            writer.Unit(pc);
        if (packed) {
            // In PackedBytes, 5 locals and 3 stack words become 5 + 16 * 3 = 53. The reader
            // recovers them as 53 % 16 and 53 / 16.
            writer.Unit(g.record->locals + countScale * g.record->stack);
        } else {
            writer.Unit(g.record->locals);
            writer.Unit(g.record->stack);
        }
        writer.Bytes(g.record->bits);
    }
    if (value != 0) {
        writer.AlignToWord();
        writer.Word(static_cast<uint16_t>(depths.size()));
        for (const CvRefMapDepth& d : depths) {
            writer.Word(d.pc);
            writer.Word(d.depth);
        }
    }
    map.map = out;
    // The size counts units, not bytes, and leaves out the depth table: 12 bytes of groups in a
    // 16-bit mode are stored as 6. Readers find the table by rounding the groups' end up to an
    // even offset.
    map.size = static_cast<uint32_t>(InBytes(mode) ? groupBytes : groupBytes / 2);
    map.value = value;
    return true;
}

int cvBuildRefMaps(CvVerifierContext& v) {
    try {
        cvMarkGcPoints(v);
        return cvEncodeRefMaps(v);
    } catch (const std::bad_alloc&) {
        // Jsr opcodes that marking has already rewritten are not restored here; cvDiscardRefMaps
        // does that along with freeing the maps.
        cvFreeRefMap(v.method->refMap);
        return kRefMapOutOfMemory;
    }
}

void cvRevertQuickJsr(std::span<uint8_t> code) {
    for (uint32_t offset = 0; offset < code.size();) {
        const auto op = static_cast<CvOp>(code[offset]);
        if (op == JsrQuick)
            code[offset] = static_cast<uint8_t>(Jsr);
        else if (op == JsrWQuick)
            code[offset] = static_cast<uint8_t>(JsrW);
        // The length is taken after the opcode is restored, so it is measured on the standard
        // instruction. A length that is not positive ends the walk, which could otherwise never
        // advance.
        const int length = cvInstructionLength(code, offset);
        if (length <= 0)
            return;
        offset += static_cast<uint32_t>(length);
    }
}

void cvFreeRefMap(CvMethodRefMap& map) {
    cvArenaFree(map.map);
    map = {};
}

void cvDiscardRefMaps(CvVerifierClass& cls, int from) {
    // A negative `from` means the first method. Each method loses both its map and its rewritten
    // jsr opcodes, which belong together.
    for (size_t i = std::max(from, 0); i < cls.methods.size(); ++i) {
        cvFreeRefMap(cls.methods[i].refMap);
        cvRevertQuickJsr(cls.methods[i].code);
    }
}

namespace {

// The counterpart of MapWriter, but with bounds checks: a read or skip that would pass the end
// returns false and leaves the position where it was.
class MapReader {
public:
    MapReader(MapMode mode, std::span<const uint8_t> bytes) : mode_(mode), bytes_(bytes) {}

    bool Unit(uint32_t& value) {
        const size_t unit = InBytes(mode_) ? 1 : 2;
        if (at_ + unit > bytes_.size())
            return false;
        value = unit == 1 ? bytes_[at_] : bytes_[at_] | (bytes_[at_ + 1] << 8);
        at_ += unit;
        return true;
    }
    bool Skip(size_t bytes) {
        if (!InBytes(mode_))
            bytes += bytes & 1;
        if (at_ + bytes > bytes_.size())
            return false;
        at_ += bytes;
        return true;
    }
    const uint8_t* here() const { return bytes_.data() + at_; }
    bool done() const { return at_ >= bytes_.size(); }

private:
    MapMode mode_;
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

size_t GroupsBytes(const CvMethodRefMap& map, CvRefMapShape shape) {
    return InBytes(ModeOf(shape)) ? map.size : size_t{map.size} * 2;
}

}  // namespace

bool cvFindRefMapEntry(const CvMethodRefMap& map, CvRefMapShape shape, uint32_t pc,
                       CvRefMapEntry& entry) {
    const MapMode mode = ModeOf(shape);
    MapReader reader(mode, {map.map, GroupsBytes(map, shape)});
    const bool packed = mode == MapMode::PackedBytes || mode == MapMode::PackedWords;
    const uint32_t countScale = mode == MapMode::PackedBytes ? kPackedLimit : kNarrowLimit;
    const bool unknown = map.value != 0;
    while (map.map && !reader.done()) {
        uint32_t count = 0, locals = 0, stack = 0, found = false;
        if (!reader.Unit(count))
            return false;
        for (uint32_t i = 0; i < count; ++i) {
            uint32_t at = 0;
            if (!reader.Unit(at))
                return false;
            // Reading goes on after a match, because the remaining pcs must be consumed to reach
            // the counts and bits of the group.
            found |= at == pc;
        }
        if (packed) {
            uint32_t both = 0;
            if (!reader.Unit(both))
                return false;
            locals = both % countScale;
            stack = both / countScale;
        } else if (!reader.Unit(locals) || !reader.Unit(stack)) {
            return false;
        }
        const uint8_t* bits = reader.here();
        if (!reader.Skip(MapBytes(locals, stack, unknown)))
            return false;
        if (found) {
            entry.locals = static_cast<uint16_t>(locals);
            entry.stack = static_cast<uint16_t>(stack);
            // The entry points into the map itself rather than to a copy, so it is valid only
            // until the map is freed.
            entry.localBits = bits;
            bits += BitBytes(locals);
            entry.localUnknown = unknown ? bits : nullptr;
            bits += unknown ? BitBytes(locals) : 0;
            entry.stackBits = bits;
            entry.stackUnknown = unknown ? bits + BitBytes(stack) : nullptr;
            return true;
        }
    }
    return false;
}

int cvSubroutineDepthAt(const CvMethodRefMap& map, CvRefMapShape shape, uint32_t pc) {
    // -1 means that there is no table or that the pc is not in it. Zero is a real answer, as for a
    // jsr outside any returning subroutine.
    if (!map.map || map.value == 0)
        return -1;
    size_t at = GroupsBytes(map, shape);
    at += at & 1;
    const uint8_t* table = map.map + at;
    const uint32_t count = table[0] | (table[1] << 8);
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* e = table + 2 + 4 * i;
        if (static_cast<uint32_t>(e[0] | (e[1] << 8)) == pc)
            return e[2] | (e[3] << 8);
    }
    return -1;
}

size_t cvRefMapBytes(const CvMethodRefMap& map, CvRefMapShape shape) {
    if (!map.map)
        return 0;
    size_t bytes = GroupsBytes(map, shape);
    if (map.value == 0)
        return bytes;
    bytes += bytes & 1;
    // The table's count, little-endian as every 16-bit value of a map.
    const uint32_t depths = map.map[bytes] | (uint32_t{map.map[bytes + 1]} << 8);
    // The total includes the padding and the depth table. `sizeof(CvRefMapDepth)` has to equal the
    // 4 bytes that cvCompressRefMaps writes for each entry.
    return bytes + sizeof(uint16_t) + sizeof(CvRefMapDepth) * depths;
}
