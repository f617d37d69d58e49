// Variables in slots: a function whose own variables nothing else can name keeps them in its frame,
// and its code reaches them by number instead of searching the scope chain for them.
#include "script/compiler/parser.h"

namespace {

using enum JsSym;

/// A variable's name as a reference, rather than the name of a property after it.
bool IsNameReference(const TVector<TJsInstr>& code, size_t index) {
    if (code[index].opcode != LeftIdentifier)
        return false;
    const JsSym next = index + 1 < code.size() ? code[index + 1].opcode : EndOfCode;
    return next != Dot && next != MemberReference;
}

/// Whether the instruction reads or refers to a variable by its name.
bool NamesVariable(const TVector<TJsInstr>& code, size_t index) {
    return code[index].opcode == Identifier || IsNameReference(code, index);
}

/// Whether the instruction takes a reference that the compiler noted.
bool TakesReference(const TJsInstr& instr) {
    if (instr.b == 0)
        return false;
    switch (instr.opcode) {
    case Delete:
    case Typeof: return instr.a != 0;
    case Call:
    case New: return instr.flags.has(JsInstrFlag::ReferenceCallee);
    case Increment:
    case Decrement:
    case PostIncrement:
    case PostDecrement: return true;
    default: return JsSym_Has(instr.opcode, JsSymFlag::NeedsReference);
    }
}

using SlotMap = THashMap<TAtom*, uint32_t>;

/// Parameters first, a later one of the same name winning as it does when a call binds them; then
/// each other variable and declared function once.
bool MakeLayout(TJsCode& code, SlotMap& slots) {
    for (size_t i = 0; i < code.parameters.size(); ++i) {
        if (!slots.set(code.parameters[i], static_cast<uint32_t>(i)))
            return false;
    }
    const auto addLocal = [&](TAtom* name) {
        if (slots.find(name))
            return true;
        return slots.set(name, TJsCode_SlotCount(code)) && code.locals.push(name);
    };
    for (TAtom* variable : code.variables) {
        if (!addLocal(variable))
            return false;
    }
    for (TJsCode* nested : code.functions) {
        if (nested->kind == JsCodeKind::Function && nested->name && !addLocal(nested->name))
            return false;
    }
    return true;
}

/// The references to slot variables, each with what takes it; nothing when some variable must
/// stay reachable by name.
struct Pairing {
    TVector<uint32_t> takers;  ///< Instructions whose reference is a slot variable.
    bool possible = true;
};

bool PairReferences(const TJsCode& code, const SlotMap& slots, Pairing& pairing) {
    const TVector<TJsInstr>& instructions = code.instructions;
    TVector<bool> paired;
    if (!paired.resize(instructions.size()))
        return false;
    for (uint32_t i = 0; i < instructions.size(); ++i) {
        const TJsInstr& instr = instructions[i];
        if (!TakesReference(instr) || instr.b > i)
            continue;
        const uint32_t reference = i - instr.b;
        if (!IsNameReference(instructions, reference) || !slots.find(instructions[reference].name))
            continue;
        paired[reference] = true;
        if (!pairing.takers.push(i))
            return false;
    }
    // A reference that no known instruction takes (a for-in loop's variable) keeps the names.
    for (uint32_t i = 0; i < instructions.size(); ++i) {
        if (IsNameReference(instructions, i) && slots.find(instructions[i].name) && !paired[i])
            pairing.possible = false;
    }
    return true;
}

/// Whether anything but the code's own instructions could reach its variables by name. Eval code
/// that a function inside runs finds them through the node that a call gives its functions.
bool NamedFromElsewhere(const TJsCode& code, const SlotMap& slots, const TJsNameSet& inner) {
    TAtom* const eval = TAtom_Find("eval");
    TAtom* const arguments = TAtom_Find("arguments");
    if (arguments && slots.find(arguments))
        return true;
    bool named = false;
    inner.forEach([&](TAtom* name, bool) { named = named || slots.find(name) != nullptr; });
    if (named)
        return true;
    const TVector<TJsInstr>& instructions = code.instructions;
    for (const TJsInstr& instr : instructions) {
        if (instr.opcode == With)
            return true;
        if ((instr.opcode == Identifier || instr.opcode == LeftIdentifier) && instr.name &&
            (instr.name == eval || instr.name == arguments))
            return true;
        // A catch clause looks names up in an object of its own first, and so in Object.prototype.
        if (instr.opcode == Try && instr.a != kJsNoCatch) {
            for (size_t i = instr.a; i < instr.b && i < instructions.size(); ++i) {
                const TJsInstr& inside = instructions[i];
                const bool names = inside.opcode == Catch || NamesVariable(instructions, i);
                if (names && slots.find(inside.name))
                    return true;
            }
        }
    }
    return false;
}

void MakeSlotInstr(TJsInstr& instr, JsSym opcode, uint32_t slot) {
    instr.opcode = opcode;
    instr.a = slot;
    instr.flags.set(JsInstrFlag::ReadsTarget, false);
}

/// Rewrites the references to slot variables and what takes them; `removed` marks what is left
/// with nothing to do.
void Rewrite(TJsCode& code, const SlotMap& slots, const Pairing& pairing, TVector<bool>& removed) {
    TVector<TJsInstr>& instructions = code.instructions;
    for (TJsInstr& instr : instructions) {
        if (instr.opcode == Identifier) {
            if (const uint32_t* slot = slots.find(instr.name))
                MakeSlotInstr(instr, SlotGet, *slot);
        }
    }
    for (const uint32_t index : pairing.takers) {
        TJsInstr& taker = instructions[index];
        const uint32_t referenceIndex = index - taker.b;
        TJsInstr& reference = instructions[referenceIndex];
        const uint32_t slot = *slots.find(reference.name);
        switch (taker.opcode) {
        case Assign:
            taker.opcode = SlotSet;
            taker.a = slot;
            taker.name = std::exchange(reference.name, nullptr);
            removed[referenceIndex] = true;
            break;
        case Delete: {
            // The variables of a call cannot be deleted.
            const int32_t line = reference.line;
            TJsInstr_Release(reference);
            reference = TJsInstr{};
            reference.opcode = Constant;
            reference.value = TJsValue::Boolean(false);
            reference.line = line;
            removed[index] = true;
            break;
        }
        case Typeof:
            MakeSlotInstr(reference, SlotGet, slot);
            taker.a = 0;
            break;
        case Call:
        case New:
            MakeSlotInstr(reference, SlotCallee, slot);
            taker.flags.set(JsInstrFlag::ReferenceCallee, false);
            taker.flags.set(JsInstrFlag::Slot);
            taker.b = slot;
            taker.name = TAtom_Retain(reference.name);
            break;
        default:
            // The current value is read before the right side runs, as for any reference.
            MakeSlotInstr(reference, SlotGet, slot);
            taker.flags.set(JsInstrFlag::Slot);
            taker.a = slot;
            taker.name = TAtom_Retain(reference.name);
            break;
        }
    }
}

}  // namespace

bool TJsCode_PlaceInSlots(TJsCode& code, const TJsNameSet& inner) {
    SlotMap slots;
    if (!MakeLayout(code, slots))
        return false;
    Pairing pairing;
    const bool named = NamedFromElsewhere(code, slots, inner);
    if (!named && !PairReferences(code, slots, pairing))
        return false;
    if (named || !pairing.possible) {
        code.locals.reset();
        return true;
    }
    TVector<bool> removed;
    if (!removed.resize(code.instructions.size()))
        return false;
    Rewrite(code, slots, pairing, removed);
    if (!TJsInstrArray_Compact(code.instructions, removed))
        return false;
    for (TJsCode* nested : code.functions) {
        if (nested->kind == JsCodeKind::Function && nested->name)
            nested->slot = *slots.find(nested->name);
    }
    code.inSlots = true;
    return true;
}

bool TJsCode_CollectNames(const TJsCode& code, TJsNameSet& inner, TJsNameSet& names) {
    const TVector<TJsInstr>& instructions = code.instructions;
    for (size_t i = 0; i < instructions.size(); ++i) {
        if (NamesVariable(instructions, i) && !names.set(instructions[i].name, true))
            return false;
    }
    bool added = true;
    inner.forEach([&](TAtom* name, bool) { added = added && names.set(name, true); });
    return added;
}
