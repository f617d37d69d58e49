// Instructions that always follow one another become one, where no jump leads between them.
#include <array>
#include <cstring>
#include <new>

#include "script/compiler/parser.h"

namespace {

using enum JsSym;

constexpr JsSym kJumpsWithTarget[] = {
    Jump, JumpIfTrue, JumpIfFalse, Case, LogicalAnd, LogicalOr, Question, Colon, NextProperty, Try,
};

/// For each opcode, whether its operand a is the index of an instruction.
constexpr std::array<bool, kJsSymbolCount> MakeJumpTable() {
    std::array<bool, kJsSymbolCount> table{};
    for (JsSym opcode : kJumpsWithTarget)
        table[JsSym_Index(opcode)] = true;
    return table;
}

constexpr std::array<bool, kJsSymbolCount> kJumpTable = MakeJumpTable();

bool IsJumpWithTarget(JsSym opcode) {
    return kJumpTable[JsSym_Index(opcode)];
}

bool TJsInstr_HasTarget(const TJsInstr& instr) {
    return IsJumpWithTarget(instr.opcode) ||
           instr.flags.hasAny(JsInstrFlag::ThenJumpIfFalse | JsInstrFlag::ThenJumpIfTrue);
}

/// Of every instruction, whether a jump leads there.
bool MarkTargets(const TVector<TJsInstr>& instructions, TVector<bool>& targets) {
    if (!targets.resize(instructions.size() + 1))
        return false;
    for (const TJsInstr& instr : instructions) {
        if (!TJsInstr_HasTarget(instr))
            continue;
        if (instr.a != kJsNoCatch && instr.a < targets.size())
            targets[instr.a] = true;
        if (instr.opcode == Try && instr.b < targets.size())
            targets[instr.b] = true;
    }
    return true;
}

bool IsComparison(JsSym opcode) {
    switch (opcode) {
    case Less:
    case Greater:
    case LessEqual:
    case GreaterEqual:
    case Equal:
    case NotEqual:
    case StrictEqual:
    case StrictNotEqual: return true;
    default: return false;
    }
}

/// Whether the instruction throws away the value before it. Program and eval code keep the value
/// of an expression statement.
bool DropsValue(JsSym opcode, JsCodeKind kind) {
    return opcode == Pop ||
           (opcode == PopResult && kind != JsCodeKind::Program && kind != JsCodeKind::Eval);
}

bool StoresThenDrops(const TJsInstr& instr, const TJsInstr& next, JsCodeKind kind) {
    return instr.opcode == SlotSet && DropsValue(next.opcode, kind);
}

// A jump that leaves no block, as the jumps of if statements and loops are.
bool ComparesThenJumps(const TJsInstr& instr, const TJsInstr& next) {
    return IsComparison(instr.opcode) &&
           (next.opcode == JumpIfFalse || next.opcode == JumpIfTrue) && next.b == 0;
}

/// Whether some instruction does one thing with the next, so that jump targets are worth finding.
bool HasPairToFuse(const TVector<TJsInstr>& instructions, JsCodeKind kind) {
    for (size_t i = 0; i + 1 < instructions.size(); ++i) {
        if (StoresThenDrops(instructions[i], instructions[i + 1], kind) ||
            ComparesThenJumps(instructions[i], instructions[i + 1]))
            return true;
    }
    return false;
}

/// What the instruction and the next one do together, when one instruction can: the next is then
/// removed.
bool Fuse(TJsInstr& instr, const TJsInstr& next, JsCodeKind kind) {
    if (StoresThenDrops(instr, next, kind)) {
        instr.opcode = SlotStore;
        return true;
    }
    if (ComparesThenJumps(instr, next)) {
        instr.flags.set(next.opcode == JumpIfFalse ? JsInstrFlag::ThenJumpIfFalse
                                                   : JsInstrFlag::ThenJumpIfTrue);
        instr.a = next.a;
        return true;
    }
    return false;
}

}  // namespace

bool TJsInstrArray_Compact(TVector<TJsInstr>& instructions, const TVector<bool>& removed) {
    const size_t count = instructions.size();
    size_t first = 0;
    while (first < count && !removed[first])
        ++first;
    if (first == count)
        return true;
    // Where each instruction from the first removed one on goes; those before it stay.
    TVector<uint32_t> moved;
    if (!moved.resize(count + 1 - first))
        return false;
    size_t out = first;
    for (size_t i = first; i < count; ++i) {
        moved[i - first] = static_cast<uint32_t>(out);
        TJsInstr& instr = instructions[i];
        if (removed[i]) {
            TJsInstr_Release(instr);
            continue;
        }
        // An instruction moves by its bytes (kMovesByBytes); its old place is made anew below.
        // NOLINTNEXTLINE(bugprone-undefined-memory-manipulation): instructions move by their bytes.
        std::memcpy(static_cast<void*>(&instructions[out]), &instr, sizeof(TJsInstr));
        ++out;
    }
    moved[count - first] = static_cast<uint32_t>(out);
    // What lies from `out` on was released or has moved: it owns nothing, and is only made empty.
    for (size_t i = out; i < count; ++i)
        new (&instructions[i]) TJsInstr();
    instructions.truncate(out);

    const auto relocate = [&](uint32_t& target) {
        if (target != kJsNoCatch && target > first && target <= count)
            target = moved[target - first];
    };
    for (TJsInstr& instr : instructions) {
        if (!TJsInstr_HasTarget(instr))
            continue;
        relocate(instr.a);
        if (instr.opcode == Try)
            relocate(instr.b);
    }
    return true;
}

namespace {

bool IsIncrement(JsSym opcode) {
    return opcode == Increment || opcode == Decrement || opcode == PostIncrement ||
           opcode == PostDecrement;
}

bool IsQuickOperator(JsSym opcode) {
    switch (opcode) {
    case Add:
    case Subtract:
    case Multiply:
    case Divide:
    case BitAnd:
    case BitOr:
    case BitXor: return true;
    default: return IsComparison(opcode);
    }
}

/// Whether the instruction is "+=" or its kind on the variable in the slot.
bool AssignsToSlot(const TJsInstr& instr, uint32_t slot) {
    return JsSym_IsCompoundAssignment(instr.opcode) && instr.flags.has(JsInstrFlag::Slot) &&
           instr.a == slot;
}

/// Marks the reads of variables in slots that the interpreter takes together with the two
/// instructions after them; the instructions stay for values that need more.
///
/// A statement that only steps the variable, as a loop's update does, steps it in place while it
/// holds an int. A variable and a constant or another such variable, the operands of an arithmetic
/// operator or a comparison, are added or compared at once; so are those of "+=" and its kind on
/// the variable read first, whose result is stored at once.
void MarkSlotShortcuts(TVector<TJsInstr>& instructions, JsCodeKind kind) {
    constexpr size_t kWindow = 3;
    for (size_t i = 0; i + kWindow <= instructions.size(); ++i) {
        TJsInstr& get = instructions[i];
        if (get.opcode != SlotGet)
            continue;
        const TJsInstr& next = instructions[i + 1];
        const TJsInstr& after = instructions[i + 2];
        if (IsIncrement(next.opcode) && next.flags.has(JsInstrFlag::Slot) && next.a == get.a &&
            DropsValue(after.opcode, kind)) {
            get.flags.set(JsInstrFlag::StepsInPlace);
            continue;
        }
        const bool operand =
            next.opcode == SlotGet || (next.opcode == Constant && !next.value.isObject());
        if (operand && (IsQuickOperator(after.opcode) || AssignsToSlot(after, get.a)))
            get.flags.set(JsInstrFlag::QuickOperands);
    }
}

}  // namespace

bool TJsCode_FuseInstructions(TJsCode& code) {
    TVector<TJsInstr>& instructions = code.instructions;
    if (!HasPairToFuse(instructions, code.kind)) {
        MarkSlotShortcuts(instructions, code.kind);
        return true;
    }
    TVector<bool> targets;
    TVector<bool> removed;
    if (!MarkTargets(instructions, targets) || !removed.resize(instructions.size()))
        return false;
    bool fused = false;
    for (size_t i = 0; i + 1 < instructions.size(); ++i) {
        if (!targets[i + 1] && Fuse(instructions[i], instructions[i + 1], code.kind)) {
            removed[i + 1] = true;
            fused = true;
            ++i;
        }
    }
    if (fused && !TJsInstrArray_Compact(instructions, removed))
        return false;
    MarkSlotShortcuts(instructions, code.kind);
    return true;
}
