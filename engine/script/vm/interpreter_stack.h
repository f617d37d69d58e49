// The values of the interpreter's stack as its handlers read and replace them: the layout of a
// reference, pushes and drops, the variables in slots, stores in place and the end of a binary
// operator.
#pragma once

#include "script/value/conversions.h"
#include "script/vm/interpreter_steps.h"

/// A reference on the stack, as LeftIdentifier and MemberReference make it: the object that has
/// the name (null when none has), the name, and a slot for the current value. A callee's has no
/// such slot: the call reads the value itself.
enum JsReferenceSlot : uint32_t {
    kReferenceBase,
    kReferenceName,
    kReferenceCurrent,
    kReferenceSize
};
constexpr uint32_t kCalleeReferenceSize = kReferenceCurrent;
/// A reference and the value to store.
constexpr uint32_t kAssignmentSize = kReferenceSize + 1;
/// The operands of a binary operator.
constexpr uint32_t kBinaryOperands = 2;

/// The value as a condition. Most are the booleans of comparisons.
[[gnu::always_inline]] inline bool JsInterp_IsTrue(const TJsValue& value) {
    return value.isBoolean() ? value.boolean() : TJsValue_ToBoolean(value);
}

inline uint32_t JsInterp_Top(const TJsContext& context, uint32_t depth = 0) {
    return context.stack.size() - 1 - depth;
}

[[gnu::always_inline]] inline bool JsInterp_Push(TJsContext& context, TJsValue value) {
    if (!context.stack.reserve(1))
        return TJsContext_Abort(context);
    context.stack.push(std::move(value));
    return true;
}

/// Drops the values from `floor` on. The top moves first, so that the loop keeps it in a register.
[[gnu::always_inline]] inline void JsInterp_DropFrom(TJsContext& context, TJsValue* floor) {
    TJsValue* value = std::exchange(context.stack.top, floor);
    while (value > floor)
        (--value)->~TJsValue();
}

[[gnu::always_inline]] inline void JsInterp_DropTop(TJsContext& context) {
    (--context.stack.top)->~TJsValue();
}

/// Replaces the top `count` values by `value`.
[[gnu::always_inline]] inline void JsInterp_ReplaceTop(TJsContext& context, uint32_t count,
                                                       TJsValue value) {
    TJsValue* slot = context.stack.top - count;
    JsInterp_DropFrom(context, slot + 1);
    *slot = std::move(value);
}

inline TJsObject& JsInterp_GlobalObject(TJsContext& context) {
    return *context.environment.global;
}

/// The base of the reference whose base is in `slot`: its object, or the global one for a name
/// that no scope object has.
inline TJsObject& JsInterp_BaseAt(TJsContext& context, uint32_t slot) {
    TJsObject* base = context.stack[slot].asObject();
    return base ? *base : JsInterp_GlobalObject(context);
}

/// Where a variable that moved out of its slot lies now: in the frame's activation. Null after an
/// abort.
[[gnu::noinline]] TJsValue* JsInterp_MovedSlotValue(TJsContext& context, const TJsFrame& frame,
                                                    const TJsInstr& instr);

/// The variable in slot `slot` of a call that keeps them so. Null after an abort.
[[gnu::always_inline]] inline TJsValue* JsInterp_SlotValue(TJsContext& context,
                                                           const TJsFrame& frame,
                                                           const TJsInstr& instr, uint32_t slot) {
    if (!frame.variables)
        return &context.stack[frame.slots + slot];
    return JsInterp_MovedSlotValue(context, frame, instr);
}

[[gnu::always_inline]] inline bool JsInterp_StoreSlot(TJsContext& context, const TJsFrame& frame,
                                                      const TJsInstr& instr, uint32_t slot,
                                                      TJsValue value) {
    TJsValue* variable = JsInterp_SlotValue(context, frame, instr, slot);
    if (!variable)
        return false;
    *variable = std::move(value);
    if (frame.variables)
        TJsObject_WriteBarrier(*frame.variables, variable->asObject());
    return true;
}

/// A writable word that the object stores itself is simply replaced, found first at `position`.
/// False, with nothing done, for any other.
[[gnu::always_inline]] inline bool JsInterp_StoreWhereItIs(TJsObject& base, TJsName name,
                                                           const TJsValue& value,
                                                           uint32_t& position) {
    if (name.isIndex() || base.objectClass->put != &TJsObject_Put)
        return false;
    TJsProperty* property = TJsPropertyTable_Find(base.properties, name.atom, position);
    if (!property || !property->value.isVisible() ||
        property->attributes.has(JsAttribute::ReadOnly))
        return false;
    property->value = value;
    TJsObject_WriteBarrier(base, property->value.asObject());
    return true;
}

/// The operands of a binary operator give way to its result; or a comparison that makes the jump
/// after it jumps by the result. False when the jump left blocks or aborted.
[[gnu::always_inline]] inline bool JsInterp_EndBinaryAt(TJsContext& context, TJsFrame& frame,
                                                        const TJsInstr& instr, TJsValue* left,
                                                        TJsValue result) {
    if (instr.flags.hasAny(JsInstrFlag::ThenJumpIfFalse | JsInstrFlag::ThenJumpIfTrue)) {
        const bool truth = JsInterp_IsTrue(result);
        JsInterp_DropFrom(context, left);
        if (truth == instr.flags.has(JsInstrFlag::ThenJumpIfTrue))
            return TJsContext_Jump(context, frame, instr);
        JsInterp_Advance(frame);
        return true;
    }
    JsInterp_DropFrom(context, left + 1);
    *left = std::move(result);
    JsInterp_Advance(frame);
    return true;
}
