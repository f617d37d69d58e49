// The verifier's first phases over one method: instruction boundaries, operand checks, the
// exception table and the state at the method's entry.

#include <algorithm>
#include <string>

#include "libjava/kernel/vm/classes/class_model.h"
#include "libjava/kernel/vm/verify/verifier_state.h"

namespace {

// Class-file access flags, as methods and fields carry them in the verifier's view.
constexpr uint16_t Flag(CvMethodAccess bit) {
    return static_cast<uint16_t>(bit);
}

using enum CvOp;
using Kind = CvVerifierConstantKind;

// newarray's element codes, as the class-file format fixes them.
enum NewarrayCode : uint8_t {
    kNewarrayBoolean = 4,
    kNewarrayChar = 5,
    kNewarrayFloat = 6,
    kNewarrayDouble = 7,
    kNewarrayByte = 8,
    kNewarrayShort = 9,
    kNewarrayInt = 10,
    kNewarrayLong = 11,
};

constexpr uint32_t kMaxCodeBytes = 65535;
// The longest lookupswitch and the widest tableswitch that the verifier accepts.
constexpr int64_t kMaxSwitchPairs = 65535;
// Bounds high - low, so a tableswitch may have up to 65536 entries.
constexpr int64_t kMaxTableSpan = 65535;

std::span<const uint8_t> Code(const CvVerifierContext& v) {
    return v.code;
}

bool IsTwoWordLocal(CvOp op) {
    return op == Lload || op == Dload || op == Lstore || op == Dstore;
}

// After wide this is asked about the raw opcode, so the short forms with a built-in local, such as
// iload_0, can't be widened.
bool IsLocalOp(CvOp op) {
    switch (op) {
    case Iload:
    case Lload:
    case Fload:
    case Dload:
    case Aload:
    case Istore:
    case Lstore:
    case Fstore:
    case Dstore:
    case Astore:
    case Ret:
    case Iinc: return true;
    default: return false;
    }
}

// The length of the instruction at `offset`, with the verifier's own checks on switches and
// wide; the errors are the verifier's.
uint32_t DecodeLength(CvVerifierContext& v, uint32_t offset) {
    // Answers the full length of the instruction, operands included. Once it has returned, every
    // operand byte lies inside the code, which is why the later checks read operands without
    // testing bounds.
    std::span<const uint8_t> code = Code(v);
    const auto op = static_cast<CvOp>(code[offset]);
    const uint64_t size = code.size();
    int64_t length = cvOpcodeRow(op).length;
    auto stopsInside = [&] {
        Fail(v, "Code stops in the middle of instruction  starting at offset %u", offset);
    };
    if (op == Wide) {
        // The widened opcode is read next, so a wide in the last byte must stop here.
        if (offset + 1 >= size)
            stopsInside();
        const auto widened = static_cast<CvOp>(code[offset + 1]);
        // wide, opcode and a 16-bit local make 4 bytes; iinc adds a 16-bit constant.
        if (widened == Iinc)
            length = 6;
        else if (IsLocalOp(widened))
            length = 4;
        else
            length = -1;
    } else if (op == Tableswitch || op == Lookupswitch) {
        // Padding brings the operands to a multiple of 4 from the start of the code: a switch at
        // offset 5 has 2 bytes of it and operands at 8. Before the variable part come default, low
        // and high (12 bytes), or default and the pair count (8).
        const uint64_t operands = offset + 1 + cvSwitchPadding(offset);
        const uint64_t fixedBytes = op == Tableswitch ? 12 : 8;
        if (operands + fixedBytes > size)
            stopsInside();
        if (op == Tableswitch) {
            const int64_t low = cvCodeS32(code, operands + 4);
            const int64_t high = cvCodeS32(code, operands + 8);
            // Compared in 64 bits, so extreme bounds can't overflow. The length is opcode,
            // padding, 12 fixed bytes and 4 for each of high - low + 1 entries: low 1, high 3 and
            // padding 2 give 2 + 17 + 8 = 27.
            if (high < low || high > low + kMaxTableSpan)
                length = -1;
            else
                length = int64_t{cvSwitchPadding(offset)} + 17 + 4 * (high - low);
        } else {
            // Opcode, padding, 8 fixed bytes and 8 per pair: 3 pairs without padding take 33
            // bytes. A negative count is refused before it enters the sum.
            const int64_t pairs = cvCodeS32(code, operands + 4);
            if (pairs < 0 || pairs > kMaxSwitchPairs)
                length = -1;
            else
                length = int64_t{cvSwitchPadding(offset)} + 9 + 8 * pairs;
        }
    }
    // Catches the -1 set above as well as table rows without a usable length.
    if (length < 1)
        Fail(v, "Illegal instruction found at offset %u", offset);
    if (offset + static_cast<uint64_t>(length) > size)
        stopsInside();
    return static_cast<uint32_t>(length);
}

void FindBoundaries(CvVerifierContext& v) {
    // Pcs are 16 bits in the class file, the frames and the maps.
    if (v.code.size() > kMaxCodeBytes)
        Fail(v, "Illegal instruction found at offset %u", kMaxCodeBytes);
    const uint32_t size = static_cast<uint32_t>(v.code.size());
    v.instructions.clear();
    // Bytes inside an instruction keep -1, which is how branches into the middle are found. A
    // three-byte sipush followed by return gives 0, -1, -1, 1.
    v.instructionAt.assign(size, -1);
    // The records are counted first: growing the array as they come would move every record
    // made so far, again and again, for a long method.
    size_t count = 0;
    // This pass also makes every length check, so the second one only repeats lengths known to be
    // good.
    for (uint32_t offset = 0; offset < size; count++)
        offset += DecodeLength(v, offset);
    v.instructions.reserve(count);
    for (uint32_t offset = 0; offset < size;) {
        const uint32_t length = DecodeLength(v, offset);
        v.instructionAt[offset] = static_cast<int32_t>(v.instructions.size());
        Instruction& insn = v.instructions.emplace_back();
        insn.offset = offset;
        offset += length;
    }
    // The entry state is put on instruction 0, so there must be one.
    if (v.instructions.empty())
        Fail(v, "Empty code");
}

// Turns a pc into an instruction index and refuses anything that is not an instruction's first
// byte. The target is 64 bits wide so that a base plus a 32-bit offset can't wrap before the range
// test.
int32_t TargetInstruction(CvVerifierContext& v, int64_t target, const char* message) {
    if (target < 0 || target >= static_cast<int64_t>(v.code.size()) || v.instructionAt[target] < 0)
        Fail(v, "%s", message);
    return v.instructionAt[target];
}

void CheckLocal(CvVerifierContext& v, uint32_t local, bool twoWords) {
    // A long or double also takes the next local: with 4 locals, lstore 2 passes and lstore 3 is
    // refused.
    if (local + (twoWords ? 1u : 0u) >= v.method->maxLocals)
        Fail(v, "Illegal local variable number");
}

// Words of the arguments of a method descriptor, or -1 when it does not parse.
int ArgumentWords(CvVerifierContext& v, std::string_view descriptor) {
    // The receiver is not counted and the return type is not looked at: (IJ)V has 3 words.
    if (descriptor.empty() || descriptor[0] != '(')
        return -1;
    std::string_view rest = descriptor.substr(1);
    int words = 0;
    while (!rest.empty() && rest[0] != ')') {
        const VType type = ParseFieldType(v, rest, &rest);
        if (type == kBogus)
            return -1;
        // An array of long or double is a reference and takes one word, so the dimensions are
        // tested too.
        const bool two =
            DimsOf(type) == 0 && (KindOf(type) == kKindLong || KindOf(type) == kKindDouble);
        words += two ? 2 : 1;
    }
    return rest.empty() ? -1 : words;
}

// Whether a member reached through `ref` is a protected member of a superclass of this class
// that lives in another package: then the receiver must be this class or a subclass.
bool IsProtectedAccess(CvVerifierContext& v, const CvVerifierConstant& ref, bool method) {
    const VType owner = ClassConstantType(v, ref.className);
    if (DimsOf(owner) > 0 || KindOf(owner) != kKindObject)
        return false;
    // superclassTypes doesn't hold the class itself, so its own members and those of unrelated
    // classes are answered here without looking up a class.
    if (std::find(v.superclassTypes.begin(), v.superclassTypes.end(), owner) ==
        v.superclassTypes.end())
        return false;
    CvClass* declaring = HandleOf(v, ExtraOf(owner));
    CvClass* held = v.callbacks.acquireShort(declaring);
    CvClass* current = held;
    int access = -1;
    // The handles met on the way up are kept until the package test below, which still needs the
    // one at which the climb stopped.
    std::vector<CvClass*> supers;
    // Climbs from the class named in the reference to the one that declares the member, as that
    // class's package decides, not the named one's. If none declares it, `current` ends null and
    // `access` stays -1.
    while (current) {
        access = v.callbacks.declaredMemberAccess(current, ref.name, ref.descriptor, method);
        if (access != -1)
            break;
        current = v.callbacks.superclass(current);
        if (current)
            supers.push_back(current);
    }
    // The -1 test must come first: -1 has every flag bit set, and `current` is null then.
    const bool isProtected = access != -1 && (access & Flag(CvMethodAccess::Protected)) &&
                             !v.callbacks.samePackage(current, v.cls.handle);
    for (CvClass* super : supers)
        v.callbacks.releaseShort(super);
    v.callbacks.releaseShort(held);
    return isProtected;
}

bool IsSuperclassOrSelf(CvVerifierContext& v, std::string_view className) {
    // Compares types only, so no class is looked up. The whole superclass chain counts, not just
    // the direct superclass.
    const VType owner = ClassConstantType(v, className);
    return owner == v.thisType || std::find(v.superclassTypes.begin(), v.superclassTypes.end(),
                                            owner) != v.superclassTypes.end();
}

void CheckInvoke(CvVerifierContext& v, Instruction& insn, CvOp op) {
    std::span<const uint8_t> code = Code(v);
    const int index = cvCodeU16(code, insn.offset + 1);
    const CvVerifierConstant& ref = op == Invokeinterface
                                        ? Constant(v, index, {Kind::InterfaceMethodRef})
                                        : Constant(v, index, {Kind::MethodRef});
    insn.operand = index;
    if (ref.name == "<init>") {
        if (op != Invokespecial)
            Fail(v, "Must call initializers using invokespecial");
        // Constructor calls get an opcode of their own, so later code can tell them from other
        // invokespecial calls without reading the name again.
        insn.opcode = kOpInvokeInit;
    } else if (!ref.name.empty() && ref.name[0] == '<') {
        // Of the names in angle brackets only <init> may be called, which keeps out the static
        // initializer <clinit>.
        Fail(v, "Illegal call to internal method");
    } else if (op == Invokespecial && !IsSuperclassOrSelf(v, ref.className)) {
        // Constructor calls don't reach this test, since creating an object calls the constructor
        // of an unrelated class through invokespecial.
        Fail(v, "Illegal use of nonvirtual function call");
    }
    if (op == Invokeinterface) {
        const int words = ArgumentWords(v, ref.descriptor);
        // The operand counts the receiver as well: for (IJ)V it must be 3 + 1 = 4.
        if (code[insn.offset + 3] != words + 1)
            Fail(v, "Inconsistent args_size for opc_invokeinterface");
        if (code[insn.offset + 4] != 0)
            Fail(v, "Fourth operand byte of invokeinterface must be zero");
    }
    // Recorded for later use with the receiver's type. Static and interface calls, as well as
    // constructors, leave the mark unset.
    if (op == Invokevirtual || op == Invokespecial)
        insn.isProtected = insn.opcode != kOpInvokeInit && IsProtectedAccess(v, ref, true);
}

VType NewarrayType(CvVerifierContext& v, uint8_t code) {
    switch (code) {
    case kNewarrayBoolean:
    // baload and bastore serve both boolean and byte arrays, so the two share one type.
    case kNewarrayByte: return MakeType(kKindByte, 1);
    case kNewarrayChar: return MakeType(kKindChar, 1);
    case kNewarrayFloat: return MakeType(kKindFloat, 1);
    case kNewarrayDouble: return MakeType(kKindDouble, 1);
    case kNewarrayShort: return MakeType(kKindShort, 1);
    case kNewarrayInt: return MakeType(kKindInt, 1);
    case kNewarrayLong: return MakeType(kKindLong, 1);
    default: Fail(v, "Bad type passed to opc_newarray");
    }
}

VType ClassOperandType(CvVerifierContext& v, const Instruction& insn) {
    // The constant may also name an array; callers that can't take one test the dimensions
    // themselves. The class is not loaded.
    const int index = cvCodeU16(Code(v), insn.offset + 1);
    const VType type = ClassConstantType(v, Constant(v, index, {Kind::Class}).className);
    if (type == kBogus)
        Fail(v, "Illegal type");
    return type;
}

void CheckSwitch(CvVerifierContext& v, Instruction& insn, CvOp op) {
    std::span<const uint8_t> code = Code(v);
    const uint32_t operands = insn.offset + 1 + cvSwitchPadding(insn.offset);
    // Switch offsets count from the opcode, not from the aligned operands.
    const int64_t base = insn.offset;
    // The default is always targets[0]; the cases follow in table order.
    insn.targets.push_back(
        TargetInstruction(v, base + cvCodeS32(code, operands), "Illegal default target in switch"));
    if (op == Tableswitch) {
        // DecodeLength has bounded low and high, so the count lies between 1 and 65536, and each
        // entry is inside the code.
        const int64_t count =
            int64_t{cvCodeS32(code, operands + 8)} - cvCodeS32(code, operands + 4) + 1;
        for (int64_t i = 0; i < count; ++i)
            insn.targets.push_back(TargetInstruction(v,
                                                     base + cvCodeS32(code, operands + 12 + 4 * i),
                                                     "Illegal branch in opc_tableswitch"));
        return;
    }
    const int64_t pairs = cvCodeS32(code, operands + 4);
    for (int64_t i = 0; i < pairs; ++i) {
        const uint32_t pair = operands + 8 + 8 * i;
        // Keys must rise strictly as signed numbers, so a repeated key is refused too; pair - 8 is
        // the previous key.
        if (i > 0 && cvCodeS32(code, pair) <= cvCodeS32(code, pair - 8))
            Fail(v, "Unsorted lookup switch");
        insn.targets.push_back(TargetInstruction(v, base + cvCodeS32(code, pair + 4),
                                                 "Illegal branch in opc_tableswitch"));
    }
}

void CheckOperands(CvVerifierContext& v, Instruction& insn, int32_t number) {
    std::span<const uint8_t> code = Code(v);
    const uint32_t at = insn.offset;
    auto op = static_cast<CvOp>(code[at]);
    bool wide = false;
    if (op == Wide) {
        wide = true;
        op = static_cast<CvOp>(code[at + 1]);
    }
    const CvOpcodeRow& row = cvOpcodeRow(op);
    // Short forms are folded into their general opcode: iload_2 is stored as iload with operand 2,
    // and later code needs only one case for both.
    insn.opcode = static_cast<uint16_t>(row.general);
    const auto general = row.general;
    // Opcodes from this one on are the virtual machine's own forms; a class file may not bring
    // them in.
    if (static_cast<uint8_t>(op) >= static_cast<uint8_t>(kFirstVmOpcode))
        Fail(v, "Quick instructions shouldn't appear yet.");
    if (row.implicitLocal >= 0 || IsLocalOp(general)) {
        // The local comes from the opcode itself, from 16 bits after wide, or from a single byte.
        const uint32_t local = row.implicitLocal >= 0 ? row.implicitLocal
                               : wide                 ? cvCodeU16(code, at + 2)
                                                      : code[at + 1];
        CheckLocal(v, local, IsTwoWordLocal(general));
        insn.operand = static_cast<int32_t>(local);
        // The increment is signed in both widths: the byte 0xFF adds -1.
        if (general == Iinc)
            insn.operand2 = wide ? cvCodeS16(code, at + 4) : static_cast<int8_t>(code[at + 2]);
        return;
    }
    switch (op) {
    case Ldc:
        insn.operand = code[at + 1];
        Constant(v, insn.operand, {Kind::Integer, Kind::Float, Kind::String});
        break;
    case LdcW:
        insn.operand = cvCodeU16(code, at + 1);
        Constant(v, insn.operand, {Kind::Integer, Kind::Float, Kind::String});
        break;
    case Ldc2W:
        insn.operand = cvCodeU16(code, at + 1);
        Constant(v, insn.operand, {Kind::Long, Kind::Double});
        break;
    case Getstatic:
    case Putstatic:
    case Getfield:
    case Putfield: {
        insn.operand = cvCodeU16(code, at + 1);
        const CvVerifierConstant& ref = Constant(v, insn.operand, {Kind::FieldRef});
        // Only instance fields have a receiver to test, so static ones are never marked.
        if (op == Getfield || op == Putfield)
            insn.isProtected = IsProtectedAccess(v, ref, false);
        break;
    }
    case Invokevirtual:
    case Invokespecial:
    case Invokestatic:
    case Invokeinterface: CheckInvoke(v, insn, op); break;
    case New:
        // The class type serves only to refuse arrays. It is then replaced by an uninitialised
        // type that carries this instruction's number, so objects created at two places stay
        // distinct even when their class is the same.
        insn.produced = ClassOperandType(v, insn);
        if (DimsOf(insn.produced) > 0)
            Fail(v, "Illegal creation of multi-dimensional array");
        insn.produced = MakeType(kKindNewObject, 0, static_cast<uint32_t>(number));
        break;
    case Anewarray: {
        const VType element = ClassOperandType(v, insn);
        // The result has one dimension more than the operand, String[] giving String[][], so an
        // element already at the limit is refused.
        if (DimsOf(element) + 1 > kMaxArrayDims)
            Fail(v, "Array with too many dimensions");
        insn.produced = WithDims(element, DimsOf(element) + 1);
        break;
    }
    case Checkcast:
    case Instanceof: insn.produced = ClassOperandType(v, insn); break;
    case Multianewarray:
        insn.produced = ClassOperandType(v, insn);
        insn.operand2 = code[at + 3];
        if (insn.operand2 == 0 || static_cast<uint32_t>(insn.operand2) > DimsOf(insn.produced))
            Fail(v, "Illegal dimension argument");
        break;
    case Newarray: insn.produced = NewarrayType(v, code[at + 1]); break;
    case GotoW:
    case JsrW:
        // The operand holds the target's instruction index from here on, not a pc.
        insn.operand = TargetInstruction(v, int64_t{at} + cvCodeS32(code, at + 1),
                                         "Illegal target of jump or branch");
        break;
    case Tableswitch:
    case Lookupswitch: CheckSwitch(v, insn, op); break;
    default:
        // The range from ifeq to jsr covers the conditional branches, goto and jsr, all with a
        // signed 16-bit offset. Other opcodes that come here have nothing more to check.
        if ((op >= Ifeq && op <= Jsr) || op == Ifnull || op == Ifnonnull)
            insn.operand = TargetInstruction(v, int64_t{at} + cvCodeS16(code, at + 1),
                                             "Illegal target of jump or branch");
        break;
    }
}

void ReadHandlers(CvVerifierContext& v) {
    v.handlers.clear();
    const auto& table = v.method->handlers;
    const int64_t size = static_cast<int64_t>(v.code.size());
    v.handlers.resize(table.size());
    // Entries are checked from the last to the first but stored at their own index, so the table
    // keeps its order, on which the choice among overlapping handlers depends.
    for (size_t i = table.size(); i-- > 0;) {
        const CvVerifierHandler& entry = table[i];
        // The end is exclusive and may equal the code size, where instructionAt has no element;
        // the instruction count then stands for it.
        const bool endAtCodeEnd = entry.endPc == size;
        // The comparisons with the size come before the lookups, which would otherwise read beyond
        // instructionAt.
        if (entry.startPc >= entry.endPc || entry.startPc >= size || entry.endPc > size ||
            v.instructionAt[entry.startPc] < 0 ||
            (!endAtCodeEnd && v.instructionAt[entry.endPc] < 0))
            Fail(v, "Illegal exception table range");
        // A handler at offset 0 would be the method's entry too; it is refused.
        if (entry.handlerPc == 0 || entry.handlerPc >= size || v.instructionAt[entry.handlerPc] < 0)
            Fail(v, "Illegal exception table handler");
        VType catchType = v.throwableType;
        if (entry.catchType != 0) {
            catchType = ClassConstantType(v, Constant(v, entry.catchType, {Kind::Class}).className);
            // For any class but Throwable itself this walks the superclass chain, so it may look
            // the class up and fail if it can't be found.
            if (catchType == kBogus || !IsAssignable(v, catchType, v.throwableType))
                Fail(v, "catch_type not a subclass of Throwable");
        }
        v.handlers[i] = {v.instructionAt[entry.startPc],
                         endAtCodeEnd ? static_cast<int32_t>(v.instructions.size())
                                      : v.instructionAt[entry.endPc],
                         v.instructionAt[entry.handlerPc], catchType};
    }
}

// Gives the first instruction the locals that a caller leaves: the receiver, if there is one, then
// the arguments, with an empty stack.
void SetEntryState(CvVerifierContext& v) {
    auto registers = std::make_shared<Registers>();
    v.constructor = v.method->name == "<init>";
    Instruction& first = v.instructions[0];
    first.in.orFlags = kOrReached;
    first.in.andFlags = 0;
    if (!(v.method->access & Flag(CvMethodAccess::Static))) {
        // A constructor starts with an uninitialised `this` and the duty to call another
        // constructor. Object has no superclass constructor to call, so its `this` is complete
        // from the start.
        if (v.constructor && v.thisType != v.objectType) {
            registers->push_back(kInitObject);
            first.in.orFlags |= kOrNeedConstructor;
        } else {
            registers->push_back(v.thisType);
        }
    }
    std::string_view descriptor = v.method->descriptor;
    if (descriptor.empty() || descriptor[0] != '(')
        Fail(v, "Illegal type");
    std::string_view rest = descriptor.substr(1);
    while (!rest.empty() && rest[0] != ')') {
        const VType type = ParseFieldType(v, rest, &rest);
        if (type == kBogus)
            Fail(v, "Illegal type");
        registers->push_back(type);
        // A long or double fills two registers, the second with its own marker type. An instance
        // method (JI)V thus starts with this, long, its second half and int, and needs at least 4
        // locals.
        if (DimsOf(type) == 0 && KindOf(type) == kKindLong)
            registers->push_back(MakeType(kKindLong2));
        if (DimsOf(type) == 0 && KindOf(type) == kKindDouble)
            registers->push_back(MakeType(kKindDouble2));
    }
    if (rest.empty())
        Fail(v, "Illegal type");
    rest.remove_prefix(1);
    // Without a `rest` argument the parser refuses trailing text, so exactly one type may follow
    // the parenthesis.
    v.returnType = rest == "V" ? kVoid : ParseFieldType(v, rest);
    if (v.returnType == kBogus)
        Fail(v, "Illegal type");
    if (registers->size() > v.method->maxLocals)
        Fail(v, "Illegal local variable number");
    first.in.registers = std::move(registers);
    first.in.stack = std::make_shared<Stack>();
    first.in.masks = std::make_shared<Masks>();
    first.changed = true;
}

}  // namespace

void DecodeMethod(CvVerifierContext& v) {
    // The number of 32-bit words that hold one bit per local, rounded up: 32 locals need 1, 33
    // need 2 and none need 0.
    v.registerWords = (v.method->maxLocals + 31u) / 32u;
    // Comes first because branch and handler checks look targets up in instructionAt, and the
    // entry state needs instruction 0. A failure in any step throws, so on return the whole method
    // has passed these checks.
    FindBoundaries(v);
    for (size_t i = 0; i < v.instructions.size(); ++i)
        CheckOperands(v, v.instructions[i], static_cast<int32_t>(i));
    ReadHandlers(v);
    SetEntryState(v);
}
