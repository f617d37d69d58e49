// The assignments that store by the general rule: to a host property, through a conversion, and
// "+=", "++" and their kinds.
#include "script/builtins/array.h"
#include "script/vm/interpreter_stack.h"
#include "script/vm/quick_operators.h"

namespace {

using enum JsSym;

/// The number one step up or down from `old`, as "++" or "--" make it.
[[gnu::always_inline]] inline bool StepByOne(TJsContext& context, JsSym opcode, const TJsValue& old,
                                             TJsValue& updated) {
    const bool up = opcode == Increment || opcode == PostIncrement;
    if (old.isInt()) {
        updated = TJsValue::Integer(int64_t{old.integer()} + (up ? 1 : -1));
        return true;
    }
    return TJsContext_ApplyOperator(context, up ? JsOperator::Add : JsOperator::Subtract, old,
                                    TJsValue::Int(1), updated);
}

/// Whether no object of the chain can have a read-only property of the name or one that wants a
/// conversion. An array answers as every object does but for its "length", which wants a number.
bool HasOnlyPlainProperties(const TJsObject& object, TJsName name) {
    for (const TJsObject* holder = &object; holder; holder = holder->prototype) {
        const bool plain = holder->objectClass->readOnly == &TJsObject_ReadOnly ||
                           (name.isIndex() && TJsArray_IsArray(*holder));
        if (holder->hasReadOnly || !plain)
            return false;
    }
    return true;
}

}  // namespace

/// "+=" and its kind: [base, name, current value, value] to the new value. The reference read the
/// current value before the right side ran.
void JsInterp_CompoundAssign(TJsContext& context, TJsFrame& frame, const TJsInstr& instr,
                             JsOperator op) {
    const uint32_t baseSlot = JsInterp_Top(context, kAssignmentSize - 1);
    const std::optional<TJsName> name = JsInterp_NameAt(context, frame, baseSlot + kReferenceName);
    if (!name)
        return;
    const JsHint hint = op == JsOperator::Add ? JsHint::None : JsHint::Number;
    if (!JsInterp_ToPrimitive(context, frame, baseSlot + kReferenceCurrent, hint) ||
        !JsInterp_ToPrimitive(context, frame, baseSlot + kReferenceSize, hint))
        return;
    const TJsValue& current = context.stack[baseSlot + kReferenceCurrent];
    const TJsValue& operand = context.stack[baseSlot + kReferenceSize];
    TJsValue result;
    if (std::optional<TJsValue> quick = JsInterp_ApplyQuickly(op, current, operand))
        result = std::move(*quick);
    else if (!TJsContext_ApplyOperator(context, op, current, operand, result))
        return;
    context.stack[baseSlot + kReferenceSize] = std::move(result);
    if (!JsInterp_Assign(context, frame, JsInterp_BaseAt(context, baseSlot), *name,
                         baseSlot + kReferenceSize, instr.hint))
        return;
    TJsValue value = context.stack.pop();
    JsInterp_ReplaceTop(context, kReferenceSize, std::move(value));
    JsInterp_Advance(frame);
}

/// "+=" and its kind on a slot: [current value, value] to the new value.
void JsInterp_CompoundSlot(TJsContext& context, TJsFrame& frame, const TJsInstr& instr,
                           JsOperator op) {
    const uint32_t currentSlot = JsInterp_Top(context, 1);
    const JsHint hint = op == JsOperator::Add ? JsHint::None : JsHint::Number;
    if (!JsInterp_ToPrimitive(context, frame, currentSlot, hint) ||
        !JsInterp_ToPrimitive(context, frame, currentSlot + 1, hint))
        return;
    const TJsValue& current = context.stack[currentSlot];
    const TJsValue& operand = context.stack[currentSlot + 1];
    TJsValue result;
    if (std::optional<TJsValue> quick = JsInterp_ApplyQuickly(op, current, operand))
        result = std::move(*quick);
    else if (!TJsContext_ApplyOperator(context, op, current, operand, result))
        return;
    if (!JsInterp_StoreSlot(context, frame, instr, instr.a, result))
        return;
    JsInterp_ReplaceTop(context, kBinaryOperands, std::move(result));
    JsInterp_Advance(frame);
}

/// "++" and "--" on a slot: [current value] to the new or the old number.
void JsInterp_IncrementSlot(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    if (!JsInterp_ToPrimitive(context, frame, JsInterp_Top(context), JsHint::Number))
        return;
    const TJsValue& current = context.stack.peek();
    const TJsValue old = current.isInt() ? current : TJsValue::Number(TJsValue_ToNumber(current));
    const JsSym opcode = instr.opcode;
    TJsValue updated;
    if (!StepByOne(context, opcode, old, updated))
        return;
    if (!JsInterp_StoreSlot(context, frame, instr, instr.a, updated))
        return;
    const bool postfix = opcode == PostIncrement || opcode == PostDecrement;
    if (postfix)
        context.stack.peek() = old;
    else
        context.stack.peek() = std::move(updated);
    JsInterp_Advance(frame);
}

/// "++" and "--" in both places: [base, name, current value] to the new or the old number.
void JsInterp_Increment(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    const JsSym opcode = instr.opcode;
    const uint32_t baseSlot = JsInterp_Top(context, kReferenceSize - 1);
    const std::optional<TJsName> name = JsInterp_NameAt(context, frame, baseSlot + kReferenceName);
    if (!name ||
        !JsInterp_ToPrimitive(context, frame, baseSlot + kReferenceCurrent, JsHint::Number))
        return;
    const TJsValue& current = context.stack[baseSlot + kReferenceCurrent];
    const TJsValue old = current.isInt() ? current : TJsValue::Number(TJsValue_ToNumber(current));
    TJsValue updated;
    if (!StepByOne(context, opcode, old, updated))
        return;
    if (!JsInterp_Push(context, updated))
        return;
    if (!JsInterp_Assign(context, frame, JsInterp_BaseAt(context, baseSlot), *name,
                         JsInterp_Top(context), instr.hint))
        return;
    const bool postfix = opcode == PostIncrement || opcode == PostDecrement;
    JsInterp_ReplaceTop(context, kAssignmentSize, postfix ? old : updated);
    JsInterp_Advance(frame);
}

bool JsInterp_Assign(TJsContext& context, TJsFrame& frame, TJsObject& base, TJsName name,
                     uint32_t slot, uint32_t& position) {
    if (JsInterp_StoreWhereItIs(base, name, context.stack[slot], position))
        return true;
    if (HasOnlyPlainProperties(base, name)) {
        base.objectClass->put(context, base, name, context.stack[slot], {});
        return !TJsContext_IsInterrupted(context);
    }
    const JsAttributes attributes = TJsObject_ReadOnlyChain(context, base, name);
    if (TJsContext_IsInterrupted(context))
        return false;
    if (attributes.has(JsAttribute::ReadOnly))
        return true;
    const JsHint hint = attributes.has(JsAttribute::WantsString)   ? JsHint::String
                        : attributes.has(JsAttribute::WantsNumber) ? JsHint::Number
                                                                   : JsHint::None;
    if (hint != JsHint::None && !JsInterp_ToPrimitive(context, frame, slot, hint))
        return false;
    base.objectClass->put(context, base, name, context.stack[slot], {});
    return !TJsContext_IsInterrupted(context);
}
