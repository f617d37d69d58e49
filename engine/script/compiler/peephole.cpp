// Instructions that always follow one another become one, where no jump leads between them.
#include "script/compiler/parser.h"

namespace {

using enum JsSym;

bool IsJumpWithTarget(JsSym opcode) {
    switch (opcode) {
    case Jump:
    case JumpIfTrue:
    case JumpIfFalse:
    case Case:
    case LogicalAnd:
    case LogicalOr:
    case Question:
    case Colon:
    case NextProperty:
    case Try: return true;
    default: return false;
    }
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

/// What the instruction and the next one do together, when one instruction can: the next is then
/// removed.
bool Fuse(TJsInstr& instr, const TJsInstr& next, JsCodeKind kind) {
    if (instr.opcode == SlotSet && DropsValue(next.opcode, kind)) {
        instr.opcode = SlotStore;
        return true;
    }
    // A jump that leaves no block, as the jumps of if statements and loops are.
    if (IsComparison(instr.opcode) && (next.opcode == JumpIfFalse || next.opcode == JumpIfTrue) &&
        next.b == 0) {
        instr.flags.set(next.opcode == JumpIfFalse ? JsInstrFlag::ThenJumpIfFalse
                                                   : JsInstrFlag::ThenJumpIfTrue);
        instr.a = next.a;
        return true;
    }
    return false;
}

}  // namespace

bool TJsInstrArray_Compact(TVector<TJsInstr>& instructions, const TVector<bool>& removed) {
    TVector<uint32_t> moved;
    if (!moved.resize(instructions.size() + 1))
        return false;
    uint32_t kept = 0;
    for (size_t i = 0; i < instructions.size(); ++i) {
        moved[i] = kept;
        kept += removed[i] ? 0 : 1;
    }
    moved[instructions.size()] = kept;
    const auto relocate = [&](uint32_t& target) {
        if (target != kJsNoCatch && target < moved.size())
            target = moved[target];
    };
    uint32_t out = 0;
    for (size_t i = 0; i < instructions.size(); ++i) {
        if (removed[i]) {
            TJsInstr_Release(instructions[i]);
            continue;
        }
        TJsInstr& instr = instructions[i];
        if (TJsInstr_HasTarget(instr)) {
            relocate(instr.a);
            if (instr.opcode == Try)
                relocate(instr.b);
        }
        if (out != i)
            instructions[out] = std::move(instr);
        ++out;
    }
    instructions.truncate(out);
    return true;
}

namespace {

bool IsIncrement(JsSym opcode) {
    return opcode == Increment || opcode == Decrement || opcode == PostIncrement ||
           opcode == PostDecrement;
}

/// A statement that only steps a variable in a slot, as a loop's update does. The instructions
/// stay for a value that is no int.
void MarkStepsInPlace(TVector<TJsInstr>& instructions, JsCodeKind kind) {
    constexpr size_t kStep = 3;
    for (size_t i = 0; i + kStep <= instructions.size(); ++i) {
        TJsInstr& get = instructions[i];
        const TJsInstr& step = instructions[i + 1];
        if (get.opcode == SlotGet && IsIncrement(step.opcode) &&
            step.flags.has(JsInstrFlag::Slot) && step.a == get.a &&
            DropsValue(instructions[i + 2].opcode, kind))
            get.flags.set(JsInstrFlag::StepsInPlace);
    }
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

/// A variable in a slot and a constant or another such variable, the operands of an arithmetic
/// operator or a comparison. The instructions stay for operands that need more than arithmetic.
void MarkQuickOperands(TVector<TJsInstr>& instructions) {
    constexpr size_t kOperation = 3;
    for (size_t i = 0; i + kOperation <= instructions.size(); ++i) {
        TJsInstr& get = instructions[i];
        const TJsInstr& right = instructions[i + 1];
        const bool operand =
            right.opcode == SlotGet || (right.opcode == Constant && !right.value.isObject());
        if (get.opcode == SlotGet && !get.flags.has(JsInstrFlag::StepsInPlace) && operand &&
            IsQuickOperator(instructions[i + 2].opcode))
            get.flags.set(JsInstrFlag::QuickOperands);
    }
}

}  // namespace

bool TJsCode_FuseInstructions(TJsCode& code) {
    TVector<TJsInstr>& instructions = code.instructions;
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
    MarkStepsInPlace(instructions, code.kind);
    MarkQuickOperands(instructions);
    return true;
}
