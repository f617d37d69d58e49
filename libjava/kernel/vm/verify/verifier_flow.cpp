// The verifier's fixpoint: each changed instruction checks its input state, computes its output
// and merges it into its successors until nothing changes.

#include <algorithm>
#include <cctype>
#include <string>

#include "libjava/kernel/vm/verify/verifier_state.h"

namespace {

using enum CvOp;
using Kind = CvVerifierConstantKind;

// More state than any real method needs: a 65,535-byte method with 255 locals and a deep stack
// stays well below it.
constexpr uint64_t kMaxStateWords = uint64_t{1} << 25;

// Letters of a call's stack rule are one per argument; more do not fit the rule's buffer.
constexpr size_t kMaxArgumentLetters = 255;

/// One expected operand: a letter of the row's rule, or a type from the operand.
struct Expect {
    char letter;
    char element = 0;     // for '['
    VType type = kBogus;  // for '?'
};

// Working state for one run of one instruction. The stack is copied, while registers and masks
// start as the very objects held in insn.in and are replaced rather than written, so the input
// state is still intact when the exception handlers need it.
struct Step {
    CvVerifierContext& v;
    Instruction& insn;
    int32_t number;
    CvOp op;  // the standard opcode; Invokespecial for kOpInvokeInit
    Stack stack;
    std::shared_ptr<const Registers> registers;
    std::shared_ptr<const Masks> masks;
    // Merges OR this set, so a bit means that some path had it; andFlags are ANDed, so a bit there
    // means that every merged path had it.
    uint8_t orFlags;
    uint8_t andFlags;
    std::vector<VType> popped;       // one type per letter, the bottom first
    VType initialisedFrom = kBogus;  // the uninitialised type that a constructor call replaced
};

// True only for the first half of a long or double. An array of longs has dimensions and is a
// one-word reference, and the second half has its own kind.
bool IsTwoWord(VType t) {
    return DimsOf(t) == 0 && (KindOf(t) == kKindLong || KindOf(t) == kKindDouble);
}
VType SecondHalf(VType t) {
    return MakeType(KindOf(t) == kKindLong ? kKindLong2 : kKindDouble2);
}

const Registers& Regs(const Step& s) {
    return *s.registers;
}

// Copy on write: the vector is usually shared with recorded flow states, and writing through it
// would change those states without marking their instructions as changed. After the first call
// the Step is the sole holder, so a second call returns the same vector; std::replace relies on
// this for its two iterators. A reference taken from Regs before the copy refers to the old
// vector.
Registers& MutableRegs(Step& s) {
    if (s.registers.use_count() != 1) {
        ChargeState(s.v, s.registers->size());
        s.registers = std::make_shared<Registers>(*s.registers);
    }
    return const_cast<Registers&>(*s.registers);
}

// ---- reading registers ----

VType ReadRegister(Step& s, uint32_t reg) {
    // The vector holds just the registers up to the highest one known, so with size 2 register 2
    // has no value yet. The index below is in range because Fail does not return.
    if (reg >= Regs(s).size())
        Fail(s.v, "Accessing value from uninitialized register %u", reg);
    return Regs(s)[reg];
}

void ExpectRegister(Step& s, uint32_t reg, VType want) {
    if (ReadRegister(s, reg) != want)
        Fail(s.v, "Register %u contains wrong type", reg);
}

// A long in registers 4 and 5 has the kind itself in 4 and the kind numbered one higher in 5. Both
// are checked, because a store to either register breaks the pair.
void ExpectRegisterPair(Step& s, uint32_t reg, uint32_t kind) {
    if (reg + 1 >= Regs(s).size())
        Fail(s.v, "Accessing value from uninitialized register pair %u/%u", reg, reg + 1);
    if (Regs(s)[reg] != MakeType(kind) || !IsSecondHalf(Regs(s)[reg + 1]) ||
        KindOf(Regs(s)[reg + 1]) != kind + 1)
        Fail(s.v, "Register pair %u/%u contains wrong type", reg, reg + 1);
}

// Runs before anything is popped or stored, so it sees the instruction's input registers. Iinc
// belongs here because it reads its register as well as writing it.
void CheckRegisterReads(Step& s) {
    const uint32_t reg = static_cast<uint32_t>(s.insn.operand);
    switch (s.op) {
    case Iload:
    case Iinc: ExpectRegister(s, reg, kInt); break;
    case Fload: ExpectRegister(s, reg, kFloat); break;
    case Lload: ExpectRegisterPair(s, reg, kKindLong); break;
    case Dload: ExpectRegisterPair(s, reg, kKindDouble); break;
    case Aload: {
        const VType t = ReadRegister(s, reg);
        // A return address may be stored and used by ret but not loaded again, so it cannot be
        // copied from register to register. Uninitialised objects may be loaded, since a
        // constructor call may need them from a register.
        if (KindOf(t) == kKindAddress && DimsOf(t) == 0)
            Fail(s.v, "Cannot load return address from register %u", reg);
        if (!IsReference(t) && !IsUninitialised(t))
            Fail(s.v, "Register %u contains wrong type", reg);
        break;
    }
    case Ret: {
        const VType t = ReadRegister(s, reg);
        if (KindOf(t) != kKindAddress || DimsOf(t) != 0)
            Fail(s.v, "Register %u contains wrong type", reg);
        break;
    }
    default: break;
    }
}

// ---- returns ----

bool IsReturn(CvOp op) {
    // Relies on the six return opcodes being consecutive; athrow lies outside the range and is not
    // a normal return.
    return op >= Ireturn && op <= Return;
}

void CheckReturn(Step& s) {
    if (!IsReturn(s.op))
        return;
    // The constructed bit survives merges only if each path set it, so a constructor that calls
    // super() in one branch alone is refused at a return after the branches join.
    if (s.v.constructor && (s.orFlags & kOrNeedConstructor) && !(s.andFlags & kAndConstructed))
        Fail(s.v, "Constructor must call super() or this()");
    if (s.orFlags & kOrNoReturn)
        Fail(s.v, "Cannot return normally");
    const VType want = s.v.returnType;
    bool matches = false;
    switch (s.op) {
    case Ireturn: matches = want == kInt; break;
    case Lreturn: matches = want == MakeType(kKindLong); break;
    case Freturn: matches = want == kFloat; break;
    case Dreturn: matches = want == MakeType(kKindDouble); break;
    // This compares the opcode with the declared type only. The value itself is still on the stack
    // here; CheckSemantics tests it against the return type once it is popped.
    case Areturn: matches = IsReference(want); break;
    default: matches = want == kVoid; break;
    }
    if (!matches)
        Fail(s.v, "Wrong return type in function");
}

// ---- popping ----

VType PopWord(Step& s) {
    if (s.stack.empty())
        Fail(s.v, "Unable to pop operand off an empty stack");
    const VType t = s.stack.back();
    s.stack.pop_back();
    return t;
}

// The second half lies on top, so it comes off first. Requiring both halves keeps an instruction
// from consuming one word of a long together with an unrelated word.
VType PopTwoWords(Step& s, uint32_t kind, const char* message) {
    const VType second = PopWord(s);
    const VType first = PopWord(s);
    if (first != MakeType(kind) || second != MakeType(kind + 1))
        Fail(s.v, "%s", message);
    return first;
}

const char* ArrayMessage(char element) {
    switch (element) {
    case 'I': return "Expecting to find array of ints on stack";
    case 'F': return "Expecting to find array of floats on stack";
    case 'L': return "Expecting to find array of longs on stack";
    case 'D': return "Expecting to find array of doubles on stack";
    case 'B': return "Expecting to find array of bytes on stack";
    case 'C': return "Expecting to find array of chars on stack";
    case 'S': return "Expecting to find array of shorts on stack";
    case 'A': return "Expecting to find array of objects or arrays on stack";
    default: return "Expecting to find array on stack";
    }
}

bool IsArrayOf(VType t, char element) {
    // Null fits every element letter, so it must be accepted before the dimension tests, which
    // look for a real array type.
    if (t == kNull)
        return true;
    if (DimsOf(t) == 0)
        return false;
    const bool oneDim = DimsOf(t) == 1;
    switch (element) {
    case 'I': return oneDim && KindOf(t) == kKindInt;
    case 'F': return oneDim && KindOf(t) == kKindFloat;
    case 'L': return oneDim && KindOf(t) == kKindLong;
    case 'D': return oneDim && KindOf(t) == kKindDouble;
    case 'B': return oneDim && KindOf(t) == kKindByte;
    case 'C': return oneDim && KindOf(t) == kKindChar;
    case 'S': return oneDim && KindOf(t) == kKindShort;
    // The elements must be references: int[][] passes because its elements are int[], String[]
    // passes by its kind, and int[] is refused.
    case 'A': return !oneDim || KindOf(t) == kKindObject;
    default: return true;
    }
}

// References need only be assignable to the wanted type, while primitives must match exactly. A
// long or double takes two words and is popped as a pair.
VType PopTyped(Step& s, VType want, const char* message) {
    if (IsTwoWord(want))
        return PopTwoWords(s, KindOf(want), message);
    const VType t = PopWord(s);
    if (IsReference(want) ? !IsAssignable(s.v, t, want) : t != want)
        Fail(s.v, "%s", message);
    return t;
}

VType PopExpect(Step& s, const Expect& e) {
    // The letters for references differ in how much they let through: 'A' takes initialised
    // references, 'O' adds the constructor's own object before super(), 'r' adds any uninitialised
    // object and return addresses, and '@' takes uninitialised objects alone.
    switch (e.letter) {
    case 'I':
        if (PopWord(s) != kInt)
            Fail(s.v, "Expecting to find integer on stack");
        return kInt;
    case 'F':
        if (PopWord(s) != kFloat)
            Fail(s.v, "Expecting to find float on stack");
        return kFloat;
    case 'L': return PopTwoWords(s, kKindLong, "Expecting to find long on stack");
    case 'D': return PopTwoWords(s, kKindDouble, "Expecting to find double on stack");
    case 'A': {
        const VType t = PopWord(s);
        if (!IsReference(t))
            Fail(s.v, "Expecting to find object/array on stack");
        return t;
    }
    case 'O': {
        const VType t = PopWord(s);
        if (!IsReference(t) && t != kInitObject)
            Fail(s.v, "Expecting to find object/array on stack");
        return t;
    }
    case 'r': {
        const VType t = PopWord(s);
        const bool address = KindOf(t) == kKindAddress && DimsOf(t) == 0;
        if (!IsReference(t) && !IsUninitialised(t) && !address)
            Fail(s.v, "Expecting to find object, array, or int on stack");
        return t;
    }
    case '@': {
        const VType t = PopWord(s);
        if (!IsUninitialised(t))
            Fail(s.v, "Expecting to find unitialized object on stack");
        return t;
    }
    case '[': {
        const VType t = PopWord(s);
        if (!IsArrayOf(t, e.element))
            Fail(s.v, "%s", ArrayMessage(e.element));
        return t;
    }
    case '?':
        return PopTyped(s, e.type,
                        s.op == Putfield || s.op == Putstatic
                            ? "Bad type in putfield/putstatic"
                            : "Incompatible argument to function");
    default: Fail(s.v, "Internal error #1");
    }
}

/// The argument types of a method descriptor, the first first.
std::vector<VType> ArgumentTypes(CvVerifierContext& v, std::string_view descriptor, VType* result) {
    std::vector<VType> types;
    if (descriptor.empty() || descriptor[0] != '(')
        Fail(v, "Illegal type");
    // For "(IJ)V" the loop starts at "IJ)V", collects int and long, and stops at ")V"; removing
    // the parenthesis leaves "V", which is the void result. A long is one entry here, and its two
    // words matter only when it is popped.
    std::string_view rest = descriptor.substr(1);
    while (!rest.empty() && rest[0] != ')') {
        const VType t = ParseFieldType(v, rest, &rest);
        if (t == kBogus)
            Fail(v, "Illegal type");
        types.push_back(t);
    }
    // The text ran out before a closing parenthesis, so there is no result type to read.
    if (rest.empty())
        Fail(v, "Illegal type");
    rest.remove_prefix(1);
    *result = rest == "V" ? kVoid : ParseFieldType(v, rest);
    if (*result == kBogus)
        Fail(v, "Illegal type");
    return types;
}

VType FieldType(Step& s) {
    const VType t = ParseFieldType(s.v, s.v.cls.pool[s.insn.operand].descriptor);
    if (t == kBogus)
        Fail(s.v, "Illegal type");
    return t;
}

// Lists the operands to pop, the deepest first. Calls take them from the method's descriptor,
// multianewarray from its dimension count, and other instructions from the letters of their rule.
// The result type in produced is written for calls only.
std::vector<Expect> Expectations(Step& s, VType* produced) {
    std::vector<Expect> expects;
    const char* rule = cvOpcodeRow(s.op).stack.in;
    if (!rule)
        Fail(s.v, "Internal error #1");
    const bool invoke = s.op >= Invokevirtual && s.op <= Invokeinterface;
    if (invoke) {
        const CvVerifierConstant& ref = s.v.cls.pool[s.insn.operand];
        const std::vector<VType> args = ArgumentTypes(s.v, ref.descriptor, produced);
        // The receiver lies below the arguments, so it goes in first. A constructor call replaces
        // the rule's letter with '@', because its receiver must still be uninitialised.
        if (s.op != Invokestatic)
            expects.push_back({s.insn.opcode == kOpInvokeInit ? '@' : rule[0]});
        // The receiver uses one of the 255 letters, so an instance call may have at most 254
        // arguments. A long or double counts once here.
        if (expects.size() + args.size() > kMaxArgumentLetters) {
            const std::string descriptor(ref.descriptor);
            Fail(s.v, "Signature %s has too many arguments", descriptor.c_str());
        }
        for (VType t : args)
            expects.push_back({'?', 0, t});
        return expects;
    }
    if (s.op == Multianewarray) {
        expects.assign(s.insn.operand2, Expect{'I'});
        return expects;
    }
    for (const char* c = rule; *c; ++c) {
        if (*c == '[') {
            // The letter after '[' names the element and is consumed with it: "[II" gives an int
            // array and then an int index. A '[' therefore must not end a rule.
            expects.push_back({'[', c[1]});
            ++c;
        } else if (*c == '?') {
            expects.push_back({'?', 0, FieldType(s)});
        } else {
            expects.push_back({*c});
        }
    }
    return expects;
}

// dup, swap and pop: the rule's digits name words from the top; the words moved must not split
// a long or double except across a '+'.
void MoveWords(Step& s) {
    const CvStackRule& rule = cvOpcodeRow(s.op).stack;
    // Holds the digits of the input rule without the '+' signs, the deepest word first. For "2+1"
    // it becomes "21" and joined[0] is true, so word 1 may be the second half of the value that
    // starts in word 2.
    std::string in;
    std::vector<bool> joined;  // joined[k]: word k+1 may be the second half below word k
    for (const char* c = rule.in; *c; ++c) {
        if (*c == '+')
            joined.back() = true;
        else {
            in.push_back(*c);
            joined.push_back(false);
        }
    }
    const size_t count = in.size();
    if (s.stack.size() < count)
        Fail(s.v, "Unable to pop operand off an empty stack");
    // Index 0 is unused, so a rule can name at most four words.
    VType words[5] = {};  // words[k]: the word k from the top, from 1
    for (size_t k = 1; k <= count; ++k)
        words[k] = s.stack[s.stack.size() - k];
    // The deepest word moved must not be the top half of a value below it.
    if (IsSecondHalf(words[count]))
        Fail(s.v, "Attempt to split long or double on the stack");
    for (size_t position = 0; position + 1 < count; ++position) {
        // in[position] is deeper than in[position + 1]; the upper one may be a second half only
        // where a '+' joins them.
        const size_t upper = in[position + 1] - '0';
        // A first half is always pushed together with its second half, so testing the upper word
        // of each neighbouring pair is enough. Swapping an int with the top word of a long fails
        // here or at the deepest word.
        if (!joined[position] && IsSecondHalf(words[upper]))
            Fail(s.v, "Attempt to split long or double on the stack");
    }
    // The words were copied out above, so they can be cut off and pushed back in any order or
    // number: the output "12" for input "21" pushes the old top first and so swaps the two.
    s.stack.resize(s.stack.size() - count);
    for (const char* c = rule.out; *c; ++c)
        s.stack.push_back(words[*c - '0']);
}

// ---- registers ----

void AddToMasks(Step& s, uint32_t reg) {
    // No mask means that no subroutine is open, and then nobody asks which registers were written.
    if (s.masks->empty())
        return;
    // The masks are shared with recorded states, so a new list is built. Each open subroutine gets
    // the bit, since a store in an inner one is also a change made during the outer one. Register
    // 37 sets bit 5 of word 1.
    auto masks = std::make_shared<Masks>(*s.masks);
    for (SubroutineMask& mask : *masks)
        mask.bits[reg / 32] |= 1u << (reg % 32);
    s.masks = std::move(masks);
}

// Stores one or two words, growing the register vector when needed and marking the written
// registers in the subroutine masks. Gaps opened by the growth are filled with kBogus, so they
// cannot be read as values.
void StoreRegister(Step& s, uint32_t reg, VType t) {
    Registers& regs = MutableRegs(s);
    const uint32_t words = IsTwoWord(t) ? 2 : 1;
    if (regs.size() < reg + words) {
        ChargeState(s.v, reg + words - regs.size());
        regs.resize(reg + words, kBogus);
    }
    // Overwriting half of a long or double leaves the other half unusable.
    if (reg > 0 && IsTwoWord(regs[reg - 1]))
        regs[reg - 1] = kBogus;
    // Looks at the old contents, so it must come before the new type is written. With a long in
    // registers 3 and 4, an int stored in 3 makes 4 unusable.
    if (IsTwoWord(regs[reg + words - 1]) && reg + words < regs.size())
        regs[reg + words] = kBogus;
    regs[reg] = t;
    AddToMasks(s, reg);
    if (words == 2) {
        regs[reg + 1] = SecondHalf(t);
        AddToMasks(s, reg + 1);
    }
}

// Every copy of an uninitialised object has the same type, so one constructor call turns all
// copies in registers and on the stack into the finished type. The registers are searched first to
// avoid a copy when nothing would change.
void ReplaceEverywhere(Step& s, VType from, VType to) {
    if (std::find(Regs(s).begin(), Regs(s).end(), from) != Regs(s).end())
        std::replace(MutableRegs(s).begin(), MutableRegs(s).end(), from, to);
    std::replace(s.stack.begin(), s.stack.end(), from, to);
}

// ---- the checks that need more than a letter ----

VType MemberClass(Step& s) {
    return ClassConstantType(s.v, s.v.cls.pool[s.insn.operand].className);
}

bool IsArrayClone(Step& s, VType receiver) {
    const CvVerifierConstant& ref = s.v.cls.pool[s.insn.operand];
    return DimsOf(receiver) > 0 && ref.name == "clone" && ref.descriptor == "()Ljava/lang/Object;";
}

void CheckProtected(Step& s, VType receiver) {
    // The receiver must be this class or one of its subclasses. Null passes because it has no
    // class to compare.
    if (!s.insn.isProtected || receiver == kNull || IsAssignable(s.v, receiver, s.v.thisType))
        return;
    // Array clone() is compiled as a call of Object.clone, which is public on arrays.
    if (s.op == Invokevirtual && IsArrayClone(s, receiver))
        return;
    Fail(s.v, "Bad access to protected data");
}

void CheckFieldReceiver(Step& s, VType receiver) {
    const VType owner = MemberClass(s);
    // A constructor may set its own fields before it calls super().
    if (receiver == kInitObject) {
        if (s.op == Putfield && owner == s.v.thisType)
            return;
        Fail(s.v, "Incompatible type for getting or setting field");
    }
    if (!IsAssignable(s.v, receiver, owner))
        Fail(s.v, "Incompatible type for getting or setting field");
    CheckProtected(s, receiver);
}

// The receiver is already popped; the copies that remain, such as the one left by dup after new,
// become initialised here. It is either the constructor's own object or the result of a new
// instruction, and each has its own rule for which class may be named.
void CheckConstructorCall(Step& s, VType receiver) {
    const VType owner = MemberClass(s);
    if (receiver == kInitObject) {
        // A constructor may chain to another one of its class or to one of its direct superclass.
        if (owner != s.v.thisType && owner != s.v.superType)
            Fail(s.v, "Call to wrong initialization method");
        ReplaceEverywhere(s, receiver, s.v.thisType);
        s.andFlags |= kAndConstructed;
    } else {
        // The type's extra part is the number of the new instruction that made the object; the
        // class index follows the opcode byte in the code. The class must be equal to the owner,
        // not merely assignable, because constructors are not inherited.
        const Instruction& creator = s.v.instructions[ExtraOf(receiver)];
        const int index = cvCodeU16(s.v.code, creator.offset + 1);
        if (ClassConstantType(s.v, s.v.cls.pool[index].className) != owner)
            Fail(s.v, "Call to wrong initialization method");
        ReplaceEverywhere(s, receiver, owner);
    }
    // MergeIntoHandlers needs this to tell the constructor's own object from one made by new.
    s.initialisedFrom = receiver;
}

void CheckInvokeReceiver(Step& s, VType receiver) {
    if (s.insn.opcode == kOpInvokeInit) {
        CheckConstructorCall(s, receiver);
        return;
    }
    // For an interface call the receiver was checked only by its stack letter; its class is not
    // compared with the interface here.
    if (s.op == Invokeinterface)
        return;
    if (!IsReference(receiver) || !IsAssignable(s.v, receiver, MemberClass(s)))
        Fail(s.v, "Incompatible object argument for function call");
    // invokespecial runs this class's superclass's method on the receiver, so the receiver
    // must be of this class.
    if (s.op == Invokespecial && !IsAssignable(s.v, receiver, s.v.thisType))
        Fail(s.v, "Incompatible object argument for function call");
    CheckProtected(s, receiver);
}

void CheckAastore(Step& s) {
    const VType array = s.popped[0];
    const VType value = s.popped[2];
    if (array == kNull || value == kNull)
        return;
    // popped is ordered from the bottom: array, index, value. The element type is the array type
    // with one dimension less.
    const VType element = WithDims(array, DimsOf(array) - 1);
    // An array of arrays can hold only arrays; anything else is sure to fail.
    if (DimsOf(element) > 0 && DimsOf(value) == 0 && !IsAssignable(s.v, element, value))
        Fail(s.v, "Incompatible types for storing into array of arrays or objects");
}

// Runs after all operands have passed their letters and before the result is pushed. popped[0] is
// the deepest operand, so for a field access or an instance call it is the receiver. invokestatic
// has no receiver and is absent.
void CheckSemantics(Step& s) {
    switch (s.op) {
    case Getfield:
    case Putfield: CheckFieldReceiver(s, s.popped[0]); break;
    case Invokevirtual:
    case Invokespecial:
    case Invokeinterface: CheckInvokeReceiver(s, s.popped[0]); break;
    case Aastore: CheckAastore(s); break;
    case Athrow:
        if (!IsAssignable(s.v, s.popped[0], s.v.throwableType))
            Fail(s.v, "Can only throw Throwable objects");
        break;
    case Areturn:
        if (!IsAssignable(s.v, s.popped[0], s.v.returnType))
            Fail(s.v, "Wrong return type in function");
        break;
    default: break;
    }
}

// ---- pushing ----

void PushType(Step& s, VType t) {
    // Lets calls of void methods take the same path as other calls.
    if (t == kVoid)
        return;
    s.stack.push_back(t);
    if (IsTwoWord(t))
        s.stack.push_back(SecondHalf(t));
}

VType LdcType(Step& s) {
    switch (s.v.cls.pool[s.insn.operand].kind) {
    case Kind::Integer: return kInt;
    case Kind::Float: return kFloat;
    case Kind::String: return s.v.stringType;
    case Kind::Long: return MakeType(kKindLong);
    case Kind::Double: return MakeType(kKindDouble);
    default: Fail(s.v, "Internal error #3");
    }
}

// Pushes the result types in rule order. A '?' has no fixed type, so it is worked out from the
// register, field, constant, array or descriptor that the instruction uses.
void Push(Step& s, VType callResult) {
    const char* rule = cvOpcodeRow(s.op).stack.out;
    for (const char* c = rule; *c; ++c) {
        switch (*c) {
        case 'I': PushType(s, kInt); break;
        case 'F': PushType(s, kFloat); break;
        case 'L': PushType(s, MakeType(kKindLong)); break;
        case 'D': PushType(s, MakeType(kKindDouble)); break;
        case 'n': PushType(s, kNull); break;
        case 'R': break;  // the return address goes to the subroutine's state
        case 'a': PushType(s, LdcType(s)); break;
        case '?':
            switch (s.op) {
            // The type is pushed unchanged, so an uninitialised object loaded from a register
            // still matches its other copies when its constructor runs.
            case Aload: PushType(s, Regs(s)[s.insn.operand]); break;
            case Getfield:
            case Getstatic: PushType(s, FieldType(s)); break;
            case Ldc2W: PushType(s, LdcType(s)); break;
            case Aaload: {
                const VType array = s.popped[0];
                // Loading from null cannot produce a value at run time, so null stands for the
                // element and fits any later use as a reference.
                PushType(s, array == kNull ? kNull : WithDims(array, DimsOf(array) - 1));
                break;
            }
            case Invokevirtual:
            case Invokespecial:
            case Invokestatic:
            case Invokeinterface: PushType(s, callResult); break;
            default: PushType(s, s.insn.produced); break;
            }
            break;
        default: Fail(s.v, "Internal error #2");
        }
    }
}

// ---- merging ----

struct Incoming {
    // A target reached for the first time adopts these pointers directly, so the objects behind
    // them must not be written once they are passed on.
    std::shared_ptr<const Registers> registers;
    std::shared_ptr<const Stack> stack;
    std::shared_ptr<const Masks> masks;
    uint8_t orFlags;
    uint8_t andFlags;
};

// Joins one incoming state into an instruction's recorded input and marks the instruction for
// another run if the record changed. Later merges only lose knowledge: registers drop off, mask
// bits are added, "some path" flags gather and "every path" flags fall away. That one-way movement
// is what brings the fixpoint to an end.
void MergeInto(CvVerifierContext& v, int32_t target, const Incoming& in) {
    // Happens when the last instruction can run on to the one after it, as with a final iadd.
    if (target >= static_cast<int32_t>(v.instructions.size()))
        Fail(v, "Falling off the end of the code");
    Instruction& t = v.instructions[target];
    FlowState& state = t.in;
    if (!state.reached()) {
        state.registers = in.registers;
        state.stack = in.stack;
        state.masks = in.masks;
        state.orFlags = in.orFlags;
        state.andFlags = in.andFlags;
        t.changed = true;
        return;
    }
    bool changed = false;
    // Unlike registers, the stack must have the same height on all paths, because later
    // instructions find their operands by position from the top.
    if (state.stack->size() != in.stack->size())
        Fail(v, "Inconsistent stack height %zu != %zu", state.stack->size(), in.stack->size());
    if (*state.stack != *in.stack) {
        Stack merged = *state.stack;
        for (size_t i = 0; i < merged.size(); ++i)
            merged[i] = MergeTypes(v, merged[i], (*in.stack)[i]);
        if (merged != *state.stack) {
            // A new record is made because the old one may be shared with other instructions.
            state.stack = std::make_shared<Stack>(std::move(merged));
            changed = true;
        }
    }
    if (state.registers != in.registers && *state.registers != *in.registers) {
        // A register known on one path alone cannot be used after the join, so lengths 5 and 3
        // give 3. The pointer comparison above spares the work when both sides hold the same
        // vector.
        const size_t count = std::min(state.registers->size(), in.registers->size());
        ChargeState(v, count);
        Registers merged(count);
        for (size_t i = 0; i < count; ++i)
            merged[i] = MergeTypes(v, (*state.registers)[i], (*in.registers)[i]);
        if (merged != *state.registers) {
            state.registers = std::make_shared<Registers>(std::move(merged));
            changed = true;
        }
    }
    // Keeps the subroutines that are open on both paths and joins their written registers. With 10
    // and 40 open on one side and only 10 on the other, 40 is dropped, and a later ret for 40
    // fails as an illegal return.
    if (state.masks != in.masks && !state.masks->empty()) {
        Masks merged;
        for (const SubroutineMask& mine : *state.masks) {
            for (const SubroutineMask& theirs : *in.masks) {
                if (theirs.entry != mine.entry)
                    continue;
                SubroutineMask both = mine;
                for (size_t w = 0; w < both.bits.size(); ++w)
                    both.bits[w] |= theirs.bits[w];
                merged.push_back(std::move(both));
            }
        }
        auto same = [](const SubroutineMask& a, const SubroutineMask& b) {
            return a.entry == b.entry && a.bits == b.bits;
        };
        if (!std::equal(merged.begin(), merged.end(), state.masks->begin(), state.masks->end(),
                        same)) {
            state.masks = std::make_shared<Masks>(std::move(merged));
            changed = true;
        }
    }
    const uint8_t orFlags = state.orFlags | in.orFlags;
    const uint8_t andFlags = state.andFlags & in.andFlags;
    if (orFlags != state.orFlags || andFlags != state.andFlags) {
        state.orFlags = orFlags;
        state.andFlags = andFlags;
        changed = true;
    }
    if (changed)
        t.changed = true;
}

// Uninitialised objects do not survive into or out of a subroutine.
std::shared_ptr<const Registers> WithoutUninitialised(std::shared_ptr<const Registers> regs) {
    // Returning the same pointer when there is nothing to clear avoids a copy and lets the quick
    // pointer test in MergeInto succeed.
    if (std::none_of(regs->begin(), regs->end(), IsUninitialised))
        return regs;
    auto cleaned = std::make_shared<Registers>(*regs);
    for (VType& t : *cleaned)
        if (IsUninitialised(t))
            t = kBogus;
    return cleaned;
}

// Passes control to the subroutine's entry, with a return address on the stack that carries the
// entry's number; ret uses it to find its callers. The instruction after the jsr is not merged
// here: its state comes from the matching ret, so it stays unreached if there is none.
void EnterSubroutine(Step& s) {
    const int32_t entry = s.insn.operand;
    for (const SubroutineMask& mask : *s.masks)
        if (mask.entry == entry)
            Fail(s.v, "Recursive call to jsr entry");
    auto masks = std::make_shared<Masks>(*s.masks);
    // The new mask starts empty: nothing has been written since this entry.
    masks->push_back({entry, std::vector<uint32_t>(s.v.registerWords)});
    auto stack = std::make_shared<Stack>(s.stack);
    stack->push_back(MakeType(kKindAddress, 0, static_cast<uint32_t>(entry)));
    // The return address is added here and not by Push, so the height check in RunInstruction has
    // not counted it.
    if (static_cast<int64_t>(stack->size()) > s.v.method->maxStack)
        Fail(s.v, "Stack size too large");
    MergeInto(s.v, entry, {WithoutUninitialised(s.registers), stack, masks, s.orFlags, s.andFlags});
    // A ret already found must also return to this jsr.
    if (s.insn.operand2 >= 0)
        s.v.instructions[s.insn.operand2].changed = true;
}

bool IsJsr(uint16_t opcode) {
    return opcode == static_cast<uint16_t>(Jsr) || opcode == static_cast<uint16_t>(JsrW);
}

// Sends the state at a ret to the instruction after each reached jsr with the same entry. If
// instructions 5 and 20 both jump to 30, a ret at 33 merges into 6 and 21. CheckRegisterReads has
// already made sure that the register holds a return address.
void ReturnFromSubroutine(Step& s) {
    const int32_t entry = static_cast<int32_t>(ExtraOf(Regs(s)[s.insn.operand]));
    const SubroutineMask* returning = nullptr;
    for (const SubroutineMask& mask : *s.masks)
        if (mask.entry == entry)
            returning = &mask;
    if (!returning)
        Fail(s.v, "Illegal return from subroutine");
    auto stack = std::make_shared<const Stack>(s.stack);
    for (size_t j = 0; j < s.v.instructions.size(); ++j) {
        Instruction& jsr = s.v.instructions[j];
        if (!IsJsr(jsr.opcode) || jsr.operand != entry)
            continue;
        // Recorded even for a jsr not yet reached, so that EnterSubroutine can wake this ret
        // later. A second, different ret for the same entry is refused.
        if (jsr.operand2 < 0)
            jsr.operand2 = s.number;
        else if (jsr.operand2 != s.number)
            Fail(s.v, "Multiple returns to single jsr");
        // There are no caller registers to combine yet.
        if (!jsr.in.reached())
            continue;
        // Registers that the subroutine modified come from here, the others from the caller.
        const Registers& caller = *jsr.in.registers;
        const Registers& here = Regs(s);
        ChargeState(s.v, std::max(caller.size(), here.size()));
        // If the caller has an int in register 0 and the subroutine wrote only register 1, then 0
        // keeps the caller's type and 1 takes the type found here. This lets callers with
        // different types in untouched registers share a subroutine.
        auto regs = std::make_shared<Registers>(std::max(caller.size(), here.size()), kBogus);
        for (size_t r = 0; r < regs->size(); ++r) {
            const bool modified = returning->bits[r / 32] & (1u << (r % 32));
            const Registers& from = modified ? here : caller;
            (*regs)[r] = r < from.size() ? from[r] : kBogus;
        }
        // Unusable registers at the end are dropped, so they count as missing, the same form that
        // a register not yet stored has.
        while (!regs->empty() && regs->back() == kBogus)
            regs->pop_back();
        // The subroutine's stores count for every subroutine that was open at the jsr.
        auto masks = std::make_shared<Masks>(*jsr.in.masks);
        // The list starts from the masks at the jsr, which do not include the returning
        // subroutine; that is how it is closed.
        for (SubroutineMask& mask : *masks) {
            for (size_t w = 0; w < mask.bits.size(); ++w)
                mask.bits[w] |= returning->bits[w];
            for (const SubroutineMask& open : *s.masks)
                if (open.entry == mask.entry)
                    for (size_t w = 0; w < mask.bits.size(); ++w)
                        mask.bits[w] |= open.bits[w];
        }
        MergeInto(s.v, static_cast<int32_t>(j) + 1,
                  {WithoutUninitialised(regs), stack, masks, s.orFlags, s.andFlags});
    }
}

// Any instruction in a protected range may throw, so its state also flows to the handler. The
// range is counted in instruction numbers, with the end excluded. The handler starts with the
// caught object alone on its stack.
void MergeIntoHandlers(Step& s) {
    const Instruction& insn = s.insn;
    for (const HandlerRecord& h : s.v.handlers) {
        if (s.number < h.start || s.number >= h.end)
            continue;
        auto stack = std::make_shared<const Stack>(Stack{h.catchType});
        // An ordinary instruction passes on the registers it began with, since it may throw before
        // storing anything. Flags from before and after are combined so that the handler assumes
        // the weaker of the two.
        if (insn.opcode != kOpInvokeInit) {
            MergeInto(s.v, h.handler,
                      {insn.in.registers, stack, insn.in.masks,
                       static_cast<uint8_t>(s.orFlags | insn.in.orFlags),
                       static_cast<uint8_t>(s.andFlags & insn.in.andFlags)});
            continue;
        }
        // The constructor may have failed before or after it initialised the object.
        MergeInto(s.v, h.handler,
                  {insn.in.registers, stack, insn.in.masks, insn.in.orFlags, insn.in.andFlags});
        uint8_t orFlags = s.orFlags;
        // In this state the object already counts as constructed, although super() may have
        // thrown. The bit is never cleared again, so CheckReturn refuses a normal return on any
        // path from this handler, while throwing stays possible.
        if (s.initialisedFrom == kInitObject)
            orFlags |= kOrNoReturn;
        MergeInto(s.v, h.handler, {s.registers, stack, s.masks, orFlags, s.andFlags});
    }
}

// The stack that an instruction leaves, as a record that its successors share.
std::shared_ptr<const Stack> SharedStack(CvVerifierContext& v, const Stack& stack) {
    // Compared by content, so instructions that leave equal stacks can share one record. Sharing
    // works because MergeInto replaces a stack and does not edit it.
    for (const std::shared_ptr<const Stack>& recent : v.recentStacks) {
        if (recent && *recent == stack)
            return recent;
    }
    auto made = std::make_shared<const Stack>(stack);
    // The slots are reused in turn, the oldest first; a record pushed out lives on in the flow
    // states that hold it.
    v.recentStacks[v.nextRecentStack] = made;
    v.nextRecentStack = (v.nextRecentStack + 1) % CvVerifierContext::kRecentStacks;
    return made;
}

void MergeIntoSuccessors(Step& s) {
    // Charged on every run, even if SharedStack then finds an existing record.
    ChargeState(s.v, s.stack.size());
    auto stack = SharedStack(s.v, s.stack);
    const Incoming out{s.registers, stack, s.masks, s.orFlags, s.andFlags};
    const int32_t next = s.number + 1;
    switch (s.op) {
    case Ireturn:
    case Lreturn:
    case Freturn:
    case Dreturn:
    case Areturn:
    case Return:
    case Athrow: break;
    case Goto:
    case GotoW: MergeInto(s.v, s.insn.operand, out); break;
    case Jsr:
    case JsrW: EnterSubroutine(s); break;
    case Ret: ReturnFromSubroutine(s); break;
    case Tableswitch:
    case Lookupswitch:
        for (int32_t target : s.insn.targets)
            MergeInto(s.v, target, out);
        break;
    default:
        // Relies on the conditional jumps from ifeq to if_acmpne being consecutive opcodes. A
        // conditional jump merges into its target and also into the next instruction.
        if ((s.op >= Ifeq && s.op <= IfAcmpne) || s.op == Ifnull || s.op == Ifnonnull)
            MergeInto(s.v, s.insn.operand, out);
        MergeInto(s.v, next, out);
        break;
    }
    // Applies to returns, throws and jumps too, since they can also lie in a protected range.
    MergeIntoHandlers(s);
}

// Simulates one instruction on a copy of its input state. The order matters: register reads are
// checked on the old registers, operands are popped before the checks that need them, stores take
// their type from the popped operand, and merging comes last, when the output is complete.
void RunInstruction(CvVerifierContext& v, int32_t number) {
    Instruction& insn = v.instructions[number];
    const CvOp op = insn.opcode == kOpInvokeInit ? Invokespecial : static_cast<CvOp>(insn.opcode);
    Step s{v,
           insn,
           number,
           op,
           *insn.in.stack,
           insn.in.registers,
           insn.in.masks,
           insn.in.orFlags,
           insn.in.andFlags};
    CheckRegisterReads(s);
    CheckReturn(s);
    VType callResult = kVoid;
    const char* rule = cvOpcodeRow(op).stack.in;
    // A rule that starts with a digit moves words whatever their types; MoveWords then does both
    // the popping and the pushing.
    const bool movesWords = rule && std::isdigit(static_cast<unsigned char>(rule[0]));
    if (movesWords) {
        MoveWords(s);
    } else {
        const std::vector<Expect> expects = Expectations(s, &callResult);
        s.popped.resize(expects.size());
        // The last operand lies on top, so popping runs backwards and popped[0] ends up as the
        // deepest one.
        for (size_t i = expects.size(); i-- > 0;)
            s.popped[i] = PopExpect(s, expects[i]);
        CheckSemantics(s);
    }
    switch (op) {
    case Istore:
    case Fstore:
    case Astore:
    case Lstore:
    case Dstore: StoreRegister(s, insn.operand, s.popped[0]); break;
    // The type stays int, but the write must be recorded, or a ret would restore the caller's view
    // of this register.
    case Iinc: AddToMasks(s, insn.operand); break;
    case New:
        // In a loop, the same new gives each object the same type. If an earlier one were still
        // around, a single constructor call would mark both as initialised. A copy on the stack is
        // therefore refused and copies in registers become unusable, before the new object is
        // pushed.
        if (std::find(s.stack.begin(), s.stack.end(), insn.produced) != s.stack.end())
            Fail(v, "Uninitialized object on stack at creating point");
        if (std::find(Regs(s).begin(), Regs(s).end(), insn.produced) != Regs(s).end())
            std::replace(MutableRegs(s).begin(), MutableRegs(s).end(), insn.produced, kBogus);
        break;
    default: break;
    }
    if (!movesWords)
        Push(s, callResult);
    // Checking once after the push is enough, because operands are popped before results are
    // pushed.
    if (s.stack.size() > v.method->maxStack)
        Fail(v, "Stack size too large");
    MergeIntoSuccessors(s);
}

}  // namespace

void ChargeState(CvVerifierContext& v, size_t words) {
    // A running total for the whole dataflow: freeing a state does not lower it. It therefore
    // bounds the copying done by the fixpoint as well as its memory.
    v.stateWords += words;
    if (v.stateWords > kMaxStateWords)
        Fail(v, "Out Of Memory");
}

// Expects the entry state to be in place with its instruction marked as changed; with no mark the
// loop ends at once. Instructions that no path reaches are not marked by merging, so they are not
// simulated.
void RunDataflow(CvVerifierContext& v) {
    v.stateWords = 0;
    std::ranges::fill(v.recentStacks, nullptr);
    bool anyChanged = true;
    while (anyChanged) {
        anyChanged = false;
        for (size_t i = 0; i < v.instructions.size(); ++i) {
            if (!v.instructions[i].changed)
                continue;
            // Cleared before the run, because an instruction that jumps to itself may set it
            // again. A change to a later instruction is handled in this same pass, a change to an
            // earlier one in the next.
            v.instructions[i].changed = false;
            anyChanged = true;
            RunInstruction(v, static_cast<int32_t>(i));
        }
    }
}
