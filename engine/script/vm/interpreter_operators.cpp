// The operators by their general rule, which may convert objects, and those that ask an object:
// "in", "instanceof", delete and typeof.
#include "script/vm/errors.h"
#include "script/vm/interpreter_stack.h"

namespace {

using enum JsSym;

/// The hint for the operands of a binary operator: none for "+" and the equalities.
JsHint HintOf(JsOperator op) {
    switch (op) {
    case JsOperator::Add:
    case JsOperator::Equal:
    case JsOperator::NotEqual: return JsHint::None;
    default: return JsHint::Number;
    }
}

[[gnu::always_inline]] inline void EndBinary(TJsContext& context, TJsFrame& frame,
                                             const TJsInstr& instr, uint32_t left,
                                             TJsValue result) {
    JsInterp_EndBinaryAt(context, frame, instr, &context.stack[left], std::move(result));
}

/// The operator's result on the operands in `left` and `right`, converting them first where it
/// must. False while a conversion runs, or after a failure.
bool ApplyConverting(TJsContext& context, TJsFrame& frame, JsOperator op, uint32_t left,
                     uint32_t right, TJsValue& result) {
    const TJsValue& a = context.stack[left];
    const TJsValue& b = context.stack[right];
    const bool converts = op != JsOperator::Comma && op != JsOperator::StrictEqual &&
                          op != JsOperator::StrictNotEqual;
    if (converts && (a.isObject() || b.isObject())) {
        if (op == JsOperator::Equal || op == JsOperator::NotEqual) {
            // Two objects are equal only when they are one; an object is never null or undefined,
            // so neither of those comparisons runs its valueOf.
            if (a.isObject() == b.isObject() || a.isNullish() || b.isNullish()) {
                const bool equal = a.isObject() && b.isObject() && &a.object() == &b.object();
                result = TJsValue::Boolean(equal == (op == JsOperator::Equal));
                return true;
            }
        }
        const JsHint hint = HintOf(op);
        if (!JsInterp_ToPrimitive(context, frame, left, hint) ||
            !JsInterp_ToPrimitive(context, frame, right, hint))
            return false;
    }
    return TJsContext_ApplyOperator(context, op, context.stack[left], context.stack[right], result);
}

}  // namespace

void JsInterp_Unary(TJsContext& context, TJsFrame& frame, JsUnary op) {
    if (op != JsUnary::Not && op != JsUnary::Void &&
        !JsInterp_ToPrimitive(context, frame, JsInterp_Top(context), JsHint::Number))
        return;
    context.stack.peek() = TJsContext_ApplyUnary(op, context.stack.peek());
    JsInterp_Advance(frame);
}

// The quick path (`ExecuteBinaryQuickly` in interpreter_ops.cpp) has declined these operands. Every
// result takes one way to its end: a second, inlined end for the equality's own Boolean made GCC 12
// see a string in it and warn of a read out of bounds that no path makes.
void JsInterp_Binary(TJsContext& context, TJsFrame& frame, const TJsInstr& instr, JsOperator op) {
    const uint32_t left = JsInterp_Top(context, kBinaryOperands - 1);
    const uint32_t right = JsInterp_Top(context);
    TJsValue result;
    if (!ApplyConverting(context, frame, op, left, right, result))
        return;
    EndBinary(context, frame, instr, left, std::move(result));
}

void JsInterp_In(TJsContext& context, TJsFrame& frame) {
    TJsObject* object = context.stack.peek().asObject();
    if (!object) {
        TJsContext_ErrInOperand(context);
        return;
    }
    const std::optional<TJsName> name =
        JsInterp_NameAt(context, frame, JsInterp_Top(context, kBinaryOperands - 1));
    if (!name)
        return;
    const bool has = TJsObject_HasChain(context, *object, *name);
    if (TJsContext_IsInterrupted(context))
        return;
    JsInterp_ReplaceTop(context, kBinaryOperands, TJsValue::Boolean(has));
    JsInterp_Advance(frame);
}

void JsInterp_Instanceof(TJsContext& context, TJsFrame& frame) {
    TJsObject* function = context.stack.peek().asObject();
    if (!function || !function->objectClass->hasInstance) {
        TJsContext_ErrInstanceofOperand(context);
        return;
    }
    const bool is = function->objectClass->hasInstance(context, *function, context.stack.peek(1));
    if (TJsContext_IsInterrupted(context))
        return;
    JsInterp_ReplaceTop(context, kBinaryOperands, TJsValue::Boolean(is));
    JsInterp_Advance(frame);
}

void JsInterp_Delete(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    if (!instr.a) {
        context.stack.peek() = TJsValue::Boolean(true);
        JsInterp_Advance(frame);
        return;
    }
    const uint32_t baseSlot = JsInterp_Top(context, kReferenceSize - 1);
    const std::optional<TJsName> name = JsInterp_NameAt(context, frame, baseSlot + kReferenceName);
    if (!name)
        return;
    bool deleted = true;
    if (TJsObject* base = context.stack[baseSlot].asObject()) {
        deleted = base->objectClass->remove(context, *base, *name);
        if (TJsContext_IsInterrupted(context))
            return;
    }
    JsInterp_ReplaceTop(context, kReferenceSize, TJsValue::Boolean(deleted));
    JsInterp_Advance(frame);
}

void JsInterp_Typeof(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    uint32_t count = 1;
    TJsValue value;
    if (instr.a) {
        count = kReferenceSize;
        const uint32_t baseSlot = JsInterp_Top(context, kReferenceSize - 1);
        const std::optional<TJsName> name =
            JsInterp_NameAt(context, frame, baseSlot + kReferenceName);
        if (!name)
            return;
        if (TJsObject* base = context.stack[baseSlot].asObject()) {
            TJsObject_GetChain(context, *base, *name, value);
            if (TJsContext_IsInterrupted(context))
                return;
        }
    } else {
        value = context.stack.peek();
    }
    JsStringRef text = TJsRuntime_String(context.runtime, TJsValue_TypeofName(value));
    if (!text) {
        TJsContext_Abort(context);
        return;
    }
    JsInterp_ReplaceTop(context, count, TJsValue::String(std::move(text)));
    JsInterp_Advance(frame);
}
