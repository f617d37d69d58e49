#pragma once
// The verifier's working records, shared by its phases (verifier.cpp, verifier_decode.cpp,
// verifier_flow.cpp) and by the reference-map builder (ref_maps.cpp). Nothing outside those
// files includes this header.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "libjava/kernel/vm/opcodes.h"
#include "libjava/kernel/vm/verify/verifier.h"

// A verifier type, one 32-bit word: bits 0-4 the kind, bits 5-15 the array dimensions, bits
// 16-31 extra information (the class-name id, the number of a new instruction, the first
// instruction of a subroutine).
using VType = uint32_t;

enum VKind : uint32_t {
    kKindBogus = 0,  // unusable: conflicting or unset
    kKindVoid = 1,
    kKindInt = 2,
    kKindFloat = 3,
    kKindDouble = 4,
    kKindDouble2 = 5,
    kKindLong = 6,
    kKindLong2 = 7,
    kKindObject = 9,       // extra: the class-name id; 0 is the null type
    kKindNewObject = 10,   // extra: the number of the new instruction
    kKindInitObject = 11,  // this, inside a constructor, before super() or this()
    kKindAddress = 12,     // extra: the first instruction of the subroutine
    kKindByte = 13,        // byte and boolean, as array elements only
    kKindShort = 14,
    kKindChar = 15,
};

inline constexpr uint32_t kKindMask = 0x1F;
inline constexpr uint32_t kDimsShift = 5;
inline constexpr uint32_t kDimsMask = 0x7FF;
inline constexpr uint32_t kExtraShift = 16;
inline constexpr uint32_t kMaxArrayDims = 255;

constexpr VType MakeType(uint32_t kind, uint32_t dims = 0, uint32_t extra = 0) {
    return kind | (dims << kDimsShift) | (extra << kExtraShift);
}
constexpr uint32_t KindOf(VType t) {
    return t & kKindMask;
}
constexpr uint32_t DimsOf(VType t) {
    return (t >> kDimsShift) & kDimsMask;
}
constexpr uint32_t ExtraOf(VType t) {
    return t >> kExtraShift;
}
constexpr VType WithDims(VType t, uint32_t dims) {
    return (t & ~(kDimsMask << kDimsShift)) | (dims << kDimsShift);
}

inline constexpr VType kBogus = MakeType(kKindBogus);
inline constexpr VType kVoid = MakeType(kKindVoid);
inline constexpr VType kInt = MakeType(kKindInt);
inline constexpr VType kFloat = MakeType(kKindFloat);
inline constexpr VType kNull = MakeType(kKindObject);
inline constexpr VType kInitObject = MakeType(kKindInitObject);

/// True for objects, arrays and null: what a collection must see.
constexpr bool IsReference(VType t) {
    return KindOf(t) == kKindObject || DimsOf(t) > 0;
}
/// The second word of a long or double.
constexpr bool IsSecondHalf(VType t) {
    return DimsOf(t) == 0 && (KindOf(t) == kKindLong2 || KindOf(t) == kKindDouble2);
}
constexpr bool IsUninitialised(VType t) {
    return DimsOf(t) == 0 && (KindOf(t) == kKindNewObject || KindOf(t) == kKindInitObject);
}

/// The canonical opcode of invokespecial calling "<init>".
inline constexpr uint16_t kOpInvokeInit = 256;

enum OrFlag : uint8_t {
    kOrReached = 1,
    kOrNeedConstructor = 2,  // this is still to be initialised on some path
    kOrNoReturn = 4,         // a failed constructor call: the method may only throw
};
enum AndFlag : uint8_t {
    kAndConstructed = 1,  // super() or this() was called on every path
};

/// The registers that a subroutine modified, for one open subroutine.
struct SubroutineMask {
    int32_t entry;  // the subroutine's first instruction
    std::vector<uint32_t> bits;
};

using Registers = std::vector<VType>;
using Stack = std::vector<VType>;  // one type per word, the bottom first
using Masks = std::vector<SubroutineMask>;

/// The types at one instruction, shared between instructions until one of them changes.
struct FlowState {
    std::shared_ptr<const Registers> registers;  // null: not yet reached
    std::shared_ptr<const Stack> stack;
    std::shared_ptr<const Masks> masks;
    uint8_t orFlags = 0;
    uint8_t andFlags = 0xFF;

    bool reached() const { return registers != nullptr; }
};

struct Instruction {
    uint16_t opcode = 0;  // canonical: general loads and stores, wide folded in, kOpInvokeInit
    uint32_t offset = 0;
    bool changed = false;
    bool isProtected = false;      // a protected member of a superclass in another package
    int32_t operand = 0;           // register, branch target instruction or constant index
    int32_t operand2 = -1;         // iinc's increment, jsr's ret instruction, dimensions
    std::vector<int32_t> targets;  // switch targets, the default first
    VType produced = kBogus;       // new, newarray, anewarray, checkcast, multianewarray
    FlowState in;
};

struct HandlerRecord {
    int32_t start;
    int32_t end;  // exclusive; the instruction count when the range reaches the code's end
    int32_t handler;
    VType catchType;
};

struct ClassEntry {
    std::string name;
    CvClass* handle = nullptr;  // found on first need, released at the end
    bool looked = false;
    std::vector<uint16_t> superclasses;  // ids from the superclass upwards; filled on need
    bool superclassesKnown = false;
};

/// Thrown by Fail after the message is written; caught only at cvVerify's entry.
struct VerifyFailure {};

/// One class verification.
struct CvVerifierContext {
    CvVerifierEnv& env;
    CvVerifierClass& cls;
    std::span<char> message;
    const CvVerifierCallbacks& callbacks;

    // Class names by id (index 0 unused) and the ids by name.
    std::vector<ClassEntry> classes;
    std::unordered_map<std::string, uint16_t> classIds;

    VType objectType = kBogus;
    VType stringType = kBogus;
    VType throwableType = kBogus;
    VType cloneableType = kBogus;
    VType serializableType = kBogus;
    VType thisType = kBogus;
    VType superType = kBogus;  // null type for java/lang/Object
    std::vector<VType> superclassTypes;

    // The current method; index -1 between methods.
    int methodIndex = -1;
    int fieldIndex = -1;
    CvVerifierMethod* method = nullptr;
    std::vector<uint8_t> code;  // a copy, which the checks read
    std::vector<Instruction> instructions;
    std::vector<int32_t> instructionAt;  // by code offset; -1 inside an instruction
    std::vector<HandlerRecord> handlers;
    VType returnType = kVoid;
    uint32_t registerWords = 0;  // 32-bit words of a register bitmap
    bool constructor = false;

    // Words of register and stack states made for the current method: a bound on the memory and
    // time that hostile code can make the verifier spend.
    uint64_t stateWords = 0;
    // The stacks that instructions of the current method left last: most of a method's stacks
    // equal one of a few, and instructions share one record for each rather than making their own.
    static constexpr size_t kRecentStacks = 4;
    std::shared_ptr<const Stack> recentStacks[kRecentStacks];
    size_t nextRecentStack = 0;

    // The reference-map builder's marks, by instruction.
    std::vector<bool> gcPoint;
    std::vector<bool> returns;  // by subroutine entry: a ret was found for it
    uint16_t refMapValue = 0;
};

// verifier.cpp
[[noreturn]] void Fail(CvVerifierContext& v, const char* format, ...)
    __attribute__((format(printf, 2, 3)));
uint16_t ClassId(CvVerifierContext& v, std::string_view name);
VType ClassType(CvVerifierContext& v, std::string_view name);
/// The type of a field descriptor or of a class constant's name; kBogus when it is malformed.
/// `rest` receives what follows the type.
VType ParseFieldType(CvVerifierContext& v, std::string_view text, std::string_view* rest = nullptr);
VType ClassConstantType(CvVerifierContext& v, std::string_view name);
CvClass* HandleOf(CvVerifierContext& v, uint16_t id);
bool IsInterfaceId(CvVerifierContext& v, uint16_t id);
const std::vector<uint16_t>& SuperclassIds(CvVerifierContext& v, uint16_t id);
bool IsAssignable(CvVerifierContext& v, VType value, VType target);
VType MergeTypes(CvVerifierContext& v, VType a, VType b);
const CvVerifierConstant& Constant(CvVerifierContext& v, int index,
                                   std::initializer_list<CvVerifierConstantKind> allowed);

// verifier_decode.cpp
void DecodeMethod(CvVerifierContext& v);

// verifier_flow.cpp
void RunDataflow(CvVerifierContext& v);
/// Counts `words` of new state against the method's bound; past it, "Out Of Memory".
void ChargeState(CvVerifierContext& v, size_t words);
