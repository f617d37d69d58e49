// The interpreter's dispatch and the handlers of the instructions that most code runs: names,
// members, slots, assignments, calls, the quick paths of operators and the jumps. The others are
// in interpreter_assign.cpp, interpreter_operators.cpp, interpreter_literals.cpp and
// interpreter_conversions.cpp; names and members that are not where they were found before are
// looked for in interpreter_lookups.cpp.
#include "script/builtins/array.h"
#include "script/builtins/string_text.h"
#include "script/value/conversions.h"
#include "script/value/operators.h"
#include "script/vm/errors.h"
#include "script/vm/function.h"
#include "script/vm/interpreter_lookups.h"
#include "script/vm/interpreter_operator_rows.h"
#include "script/vm/interpreter_stack.h"
#include "script/vm/native.h"
#include "script/vm/quick_operators.h"

namespace {

using enum JsSym;

/// "<leftid>" and the "." after it, or the ".<2>" of a callee, run as one.
constexpr uint32_t kFusedGet = 2;

/// The object where a word of the value is looked for: the object itself, or a primitive's
/// wrapper's prototype; null when the word is the wrapper's own or the value has none.
[[gnu::always_inline]] inline TJsObject* HolderOfWord(TJsContext& context, const TJsValue& base,
                                                      TJsName name) {
    return base.isObject() ? &base.object() : JsInterp_PrototypeOfPrimitive(context, base, name);
}

/// `GetMemberAtHint` where the word is not where the instruction found it.
[[gnu::noinline]] bool GetMemberAlong(TJsContext& context, const TJsValue& base, TJsName name,
                                      uint32_t& hint, TJsValue& out) {
    if (!name.isIndex()) {
        if (TJsObject* holder = HolderOfWord(context, base, name))
            return JsInterp_GetChainAlong(context, *holder, name.atom, hint, out) ||
                   !TJsContext_IsInterrupted(context);
    }
    return JsInterp_GetMember(context, base, name, out);
}

/// As `JsInterp_GetMember`, but a word is looked for first where the instruction found it the last
/// time: a primitive's method in its wrapper's prototype as much as an object's own property.
[[gnu::always_inline]] inline bool GetMemberAtHint(TJsContext& context, const TJsValue& base,
                                                   TJsName name, uint32_t& hint, TJsValue& out) {
    if (!name.isIndex()) {
        const TJsObject* holder = HolderOfWord(context, base, name);
        if (const TJsValue* stored =
                holder ? JsInterp_StoredAtHint(context, *holder, name.atom, hint) : nullptr) {
            out = *stored;
            return true;
        }
    }
    return GetMemberAlong(context, base, name, hint, out);
}

TJsName NameOfInstr(const TJsInstr& instr) {
    return TJsName::Word(instr.name);
}

/// How instructions that run as one went.
enum class Fused : uint8_t {
    Declined,  ///< Nothing done: the instructions run one by one.
    Plain,     ///< Done, leaving the frames and the state of the context as they were.
    Done,      ///< Done, but the loop must look: it may have left blocks, thrown or aborted.
};

[[gnu::always_inline]] inline Fused ExecuteOperation(TJsContext& context, TJsFrame& frame,
                                                     const TJsInstr& instr, const TJsValue& left);

// Most names are the variables of the frame's own call, which the loop reads without a call.
[[gnu::always_inline]] inline bool ExecuteIdentifier(TJsContext& context, TJsFrame& frame,
                                                     const TJsInstr& instr) {
    if (const TJsProperty* property = JsInterp_FoundWhereItWas(frame, instr)) {
        if (const Fused fused = ExecuteOperation(context, frame, instr, property->value);
            fused != Fused::Declined)
            return fused == Fused::Plain;
        if (!JsInterp_Push(context, property->value))
            return false;
        JsInterp_Advance(frame);
        return true;
    }
    JsInterp_LookUpIdentifier(context, frame, instr);
    return false;
}

/// "." on the top value, with the name held by the instruction.
void ExecuteNamedGet(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    const TJsValue& base = context.stack.peek();
    if (base.isNullish()) {
        TJsContext_ErrNoProperties(context, base);
        return;
    }
    TJsValue value;
    // The instruction remembers where the name was found, as for a name of the scope.
    if (!GetMemberAtHint(context, base, NameOfInstr(instr), instr.hint, value))
        return;
    context.stack.peek() = std::move(value);
    JsInterp_Advance(frame, kFusedGet);
}

/// Pushes the reference [object or null, name, placeholder], at once for a name of the innermost
/// scope object, as most targets of assignments and callees are.
[[gnu::noinline]] void PushNameReference(TJsContext& context, TJsFrame& frame,
                                         const TJsInstr& instr) {
    const TJsProperty* property = JsInterp_FoundWhereItWas(frame, instr);
    if (!property || !context.stack.reserve(kReferenceSize)) {
        JsInterp_LookUpNameReference(context, frame, instr);
        return;
    }
    context.stack.push(TJsValue::Object(*frame.scope->object));
    context.stack.push(instr.value);
    if (!instr.flags.has(JsInstrFlag::Callee))
        context.stack.push(instr.flags.has(JsInstrFlag::ReadsTarget) ? property->value
                                                                     : TJsValue{});
    JsInterp_Advance(frame);
}

constexpr bool IsStepByOne(JsSym opcode) {
    return opcode == Increment || opcode == Decrement || opcode == PostIncrement ||
           opcode == PostDecrement;
}

/// The statement of a reference, an increment and a drop, as "i++;" makes it.
constexpr uint32_t kStepNameInPlace = 3;

/// "i++;" and its kind on a variable of the innermost scope that holds an int and may be written:
/// it steps where it is, and the increment and the drop are passed over. False, with nothing done,
/// for any other.
bool StepNameInPlace(TJsFrame& frame, const TJsInstr& instr) {
    const TJsInstr& step = *(&instr + 1);
    const JsSym drop = (&instr + 2)->opcode;
    if (!IsStepByOne(step.opcode) || step.flags.has(JsInstrFlag::Slot) ||
        (drop != Pop && drop != PopResult))
        return false;
    TJsProperty* property = JsInterp_FoundWhereItWas(frame, instr);
    if (!property || !property->value.isInt() || property->attributes.has(JsAttribute::ReadOnly) ||
        frame.scope->object->objectClass->put != &TJsObject_Put)
        return false;
    const TJsValue old = property->value;
    const bool up = step.opcode == Increment || step.opcode == PostIncrement;
    property->value = TJsValue::Integer(int64_t{old.integer()} + (up ? 1 : -1));
    if (drop == PopResult &&
        (frame.code->kind == JsCodeKind::Program || frame.code->kind == JsCodeKind::Eval)) {
        const bool postfix = step.opcode == PostIncrement || step.opcode == PostDecrement;
        frame.completion = postfix ? old : property->value;
    }
    JsInterp_Advance(frame, kStepNameInPlace);
    return true;
}

/// The reference of a name, or only the name before a member reference, or the member at once
/// before ".".
[[gnu::always_inline]] inline void ExecuteLeftIdentifier(TJsContext& context, TJsFrame& frame,
                                                         const TJsInstr& instr) {
    const JsSym next = (&instr + 1)->opcode;
    if (next == Dot) {
        ExecuteNamedGet(context, frame, instr);
        return;
    }
    if (next == MemberReference) {
        // A method's name before its call: the member reference would only check its object.
        const bool checked =
            (&instr + 1)->flags.has(JsInstrFlag::Callee) && !context.stack.peek().isNullish();
        if (JsInterp_Push(context, instr.value))
            JsInterp_Advance(frame, checked ? kFusedGet : 1);
        return;
    }
    if (instr.flags.has(JsInstrFlag::ReadsTarget) && StepNameInPlace(frame, instr))
        return;
    PushNameReference(context, frame, instr);
}

/// The element that an object or an array holds itself in its row, where the class reads it as
/// every object does; null for any other.
const TJsValue* StoredElement(const TJsValue& base, const TJsValue& key) {
    if (!base.isObject() || !key.isInt() || key.integer() < 0)
        return nullptr;
    TJsObject& object = base.object();
    const auto index = static_cast<uint32_t>(key.integer());
    if ((object.objectClass->get != &TJsObject_Get && !TJsArray_IsArray(object)) ||
        index >= object.elements.size())
        return nullptr;
    const TJsValue& element = object.elements[index];
    return element.isVisible() ? &element : nullptr;
}

[[gnu::always_inline]] inline bool StoreElementAtOnce(TJsContext& context, TJsFrame& frame,
                                                      const TJsInstr& instr);

/// [base, name] to the property, or to a reference when `reference`.
void ExecuteMember(TJsContext& context, TJsFrame& frame, const TJsInstr& instr, bool reference) {
    if (reference && StoreElementAtOnce(context, frame, instr))
        return;
    if (!reference) {
        // The read of a loop over an array's elements.
        if (const TJsValue* element = StoredElement(context.stack.peek(1), context.stack.peek())) {
            JsInterp_ReplaceTop(context, kBinaryOperands, *element);
            JsInterp_Advance(frame);
            return;
        }
    }
    const uint32_t baseSlot = JsInterp_Top(context, kBinaryOperands - 1);
    if (context.stack[baseSlot].isNullish()) {
        TJsContext_ErrNoProperties(context, context.stack[baseSlot]);
        return;
    }
    const std::optional<TJsName> name = JsInterp_NameAt(context, frame, JsInterp_Top(context));
    if (!name)
        return;
    if (reference) {
        if (instr.flags.has(JsInstrFlag::Callee)) {
            JsInterp_Advance(frame);
            return;
        }
        if (!context.stack[baseSlot].isObject()) {
            const JsLocked wrapper = TJsValue_ToObject(context, context.stack[baseSlot]);
            if (!wrapper)
                return;
            context.stack[baseSlot] = TJsValue::Object(*wrapper);
        }
        TJsValue current;
        if (instr.flags.has(JsInstrFlag::ReadsTarget)) {
            TJsObject_GetChain(context, context.stack[baseSlot].object(), *name, current);
            if (TJsContext_IsInterrupted(context))
                return;
        }
        if (JsInterp_Push(context, std::move(current)))
            JsInterp_Advance(frame);
        return;
    }
    TJsValue value;
    if (!JsInterp_GetMember(context, context.stack[baseSlot], *name, value))
        return;
    JsInterp_ReplaceTop(context, kBinaryOperands, std::move(value));
    JsInterp_Advance(frame);
}

/// The statement of SlotGet, an increment and a drop, for a variable that holds an int.
constexpr uint32_t kStepInPlace = 3;
/// A SlotGet, the right operand and the operator.
constexpr uint32_t kQuickOperation = 3;

[[gnu::always_inline]] inline Fused QuickOperation(TJsContext& context, TJsFrame& frame,
                                                   const TJsInstr& instr, const TJsValue& left);

[[gnu::always_inline]] inline bool ExecuteSlotGet(TJsContext& context, TJsFrame& frame,
                                                  const TJsInstr& instr) {
    TJsValue* variable = JsInterp_SlotValue(context, frame, instr, instr.a);
    if (!variable)
        return false;
    if (instr.flags.has(JsInstrFlag::StepsInPlace) && variable->isInt()) {
        const JsSym step = (&instr + 1)->opcode;
        const bool up = step == Increment || step == PostIncrement;
        *variable = TJsValue::Integer(int64_t{variable->integer()} + (up ? 1 : -1));
        JsInterp_Advance(frame, kStepInPlace);
        return true;
    }
    if (const Fused fused = instr.flags.has(JsInstrFlag::QuickOperands)
                                ? QuickOperation(context, frame, instr, *variable)
                                : ExecuteOperation(context, frame, instr, *variable);
        fused != Fused::Declined)
        return fused == Fused::Plain;
    if (!JsInterp_Push(context, *variable))
        return false;
    JsInterp_Advance(frame);
    return true;
}

/// The callee's place, which the call fills from the slot once the arguments have run, and this.
void ExecuteSlotCallee(TJsContext& context, TJsFrame& frame) {
    constexpr uint32_t kCalleeAndThis = 2;
    if (!context.stack.reserve(kCalleeAndThis)) {
        TJsContext_Abort(context);
        return;
    }
    context.stack.push(TJsValue{});
    context.stack.push(TJsValue::Object(JsInterp_GlobalObject(context)));
    JsInterp_Advance(frame);
}

/// "=" to a slot, keeping the value, or dropping it at the end of a statement. True when stored.
[[gnu::always_inline]] inline bool ExecuteSlotSet(TJsContext& context, TJsFrame& frame,
                                                  const TJsInstr& instr, bool keep) {
    TJsValue value = keep ? context.stack.peek() : context.stack.pop();
    if (!JsInterp_StoreSlot(context, frame, instr, instr.a, std::move(value)))
        return false;
    JsInterp_Advance(frame);
    return true;
}

/// Whether the instruction does nothing but drop the value on top.
bool DropsValue(const TJsFrame& frame, const TJsInstr& instr) {
    return instr.opcode == Pop ||
           (instr.opcode == PopResult && frame.code->kind != JsCodeKind::Program &&
            frame.code->kind != JsCodeKind::Eval);
}

/// "=" and the drop after it, run as one.
constexpr uint32_t kAssignAndDrop = 2;

/// The assignment has stored its value: [base, name, placeholder, value] to the value.
[[gnu::always_inline]] inline void EndAssign(TJsContext& context, TJsFrame& frame,
                                             const TJsInstr& instr, uint32_t baseSlot) {
    if (DropsValue(frame, *(&instr + 1))) {
        // An assignment statement: the drop after it is passed over.
        JsInterp_DropFrom(context, &context.stack[baseSlot]);
        JsInterp_Advance(frame, kAssignAndDrop);
        return;
    }
    TJsValue value = context.stack.pop();
    JsInterp_ReplaceTop(context, kReferenceSize, std::move(value));
    JsInterp_Advance(frame);
}

[[gnu::noinline]] void AssignAnyway(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    const uint32_t baseSlot = JsInterp_Top(context, kAssignmentSize - 1);
    const std::optional<TJsName> name = JsInterp_NameAt(context, frame, baseSlot + kReferenceName);
    if (name && JsInterp_Assign(context, frame, JsInterp_BaseAt(context, baseSlot), *name,
                                JsInterp_Top(context), instr.hint))
        EndAssign(context, frame, instr, baseSlot);
}

/// An element that an object or an array holds itself in its row is replaced, as the class's put
/// would replace it: such an element has no attributes. False, with nothing done, for any other.
[[gnu::always_inline]] inline bool StoreElementWhereItIs(TJsObject& base, const TJsValue& key,
                                                         const TJsValue& value) {
    if (!key.isInt() || key.integer() < 0)
        return false;
    const auto index = static_cast<uint32_t>(key.integer());
    if ((base.objectClass->put != &TJsObject_Put && !TJsArray_IsArray(base)) ||
        index >= base.elements.size())
        return false;
    TJsValue& element = base.elements[index];
    if (element.isAbsent())
        return false;
    element = value;
    TJsObject_WriteBarrier(base, element.asObject());
    return true;
}

/// "=", at once for a word of an object that stores it where the assignment found it before, as
/// most are, and for an element that an object holds in its row.
void ExecuteAssign(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    TJsValue* reference = context.stack.top - kAssignmentSize;
    TJsObject* base = reference[kReferenceBase].asObject();
    const TJsValue& key = reference[kReferenceName];
    const TJsValue& value = reference[kReferenceSize];
    TAtom* word = JsInterp_WordOf(key);
    const bool stored =
        base && (word ? JsInterp_StoreWhereItIs(*base, TJsName::Word(word), value, instr.hint)
                      : StoreElementWhereItIs(*base, key, value));
    if (!stored) {
        AssignAnyway(context, frame, instr);
        return;
    }
    EndAssign(context, frame, instr, context.stack.slotOf(*reference));
}

/// The operation of the class of the callee of a call or new instruction; null for a value that
/// cannot be called so, after throwing with the callee's name.
[[gnu::always_inline]] inline decltype(TJsClass::call) CallOperation(TJsContext& context,
                                                                     const TJsValue& callee,
                                                                     bool constructing,
                                                                     std::string_view name) {
    const TJsObject* function = callee.asObject();
    const TJsClass* functionClass = function ? function->objectClass : nullptr;
    const auto operation = !functionClass ? nullptr
                           : constructing ? functionClass->construct
                                          : functionClass->call;
    if (operation)
        return operation;
    // What is left of the call goes with the exception.
    if (constructing)
        TJsContext_ErrNotConstructor(context, name);
    else
        TJsContext_ErrNotFunction(context, name);
    return nullptr;
}

/// Call and new, with [callee, arguments], [base, name, arguments] or, for a function in a slot,
/// [place, this, arguments] on the stack. All become [callee, this, arguments], and the call's
/// result takes their place.
void ExecuteCall(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    const bool constructing = instr.opcode == New;
    const uint32_t count = instr.a;
    uint32_t calleeSlot = 0;
    decltype(TJsClass::call) operation = nullptr;
    if (instr.flags.has(JsInstrFlag::Slot)) {
        // The callee is read now, after the arguments, as from a reference.
        calleeSlot = JsInterp_Top(context, count + 1);
        const TJsValue* variable = JsInterp_SlotValue(context, frame, instr, instr.b);
        if (!variable)
            return;
        context.stack[calleeSlot] = *variable;
        operation =
            CallOperation(context, context.stack[calleeSlot], constructing, TAtom_View(instr.name));
        if (!operation)
            return;
        context.stack[calleeSlot + 1] = TJsValue::Object(JsInterp_GlobalObject(context));
    } else if (instr.flags.has(JsInstrFlag::ReferenceCallee)) {
        calleeSlot = JsInterp_Top(context, count + kCalleeReferenceSize - 1);
        const std::optional<TJsName> key =
            JsInterp_NameAt(context, frame, calleeSlot + kReferenceName);
        if (!key)
            return;
        // The text lives in the name's slot until this takes its place.
        const std::string_view name = key->isIndex() ? std::string_view{} : key->text();
        TJsValue& base = context.stack[calleeSlot];
        if (base.isNull()) {
            TJsContext_ErrNotDefined(context, name);
            return;
        }
        TJsValue callee;
        if (!GetMemberAtHint(context, base, *key, instr.hint, callee))
            return;
        operation = CallOperation(context, callee, constructing, name);
        if (!operation)
            return;
        // [base, name, arguments] becomes [callee, this, arguments]. Variables of a call are no
        // this value; the global object stands in for them.
        TJsValue& self = context.stack[calleeSlot + 1];
        if (base.isObject() && base.object().objectClass == &TJsActivationClass)
            self = TJsValue::Object(JsInterp_GlobalObject(context));
        else
            self = std::move(base);
        base = std::move(callee);
        // A native wraps a primitive this value itself, unless it takes the primitive; a compiled
        // function sees the wrapper.
        if (!self.isObject() && TJsFunction_IsCompiled(context.stack[calleeSlot].object())) {
            const JsLocked wrapper = TJsValue_ToObject(context, self);
            if (!wrapper)
                return;
            context.stack[calleeSlot + 1] = TJsValue::Object(*wrapper);
        }
    } else {
        calleeSlot = JsInterp_Top(context, count);
        operation = CallOperation(context, context.stack[calleeSlot], constructing, {});
        if (!operation || !JsInterp_Push(context, TJsValue{}))
            return;
        for (uint32_t i = count; i > 0; --i)
            context.stack[calleeSlot + 1 + i] = std::move(context.stack[calleeSlot + i]);
        context.stack[calleeSlot + 1] = TJsValue::Object(JsInterp_GlobalObject(context));
    }
    JsInterp_Advance(frame);
    TJsObject& function = context.stack[calleeSlot].object();
    const TJsCallSite site{count, calleeSlot};
    // Most natives end in their first step, which runs here rather than after a round of the loop.
    if (TJsFunction_IsNative(function))
        TJsContext_CallNative(context, static_cast<TJsNativeFunction&>(function), site,
                              constructing);
    else
        operation(context, function, site);
}

/// A binary operator whose operands need no conversion and whose rule is plain, applied without a
/// call; declined for any other.
[[gnu::always_inline]] inline Fused ExecuteBinaryQuickly(TJsContext& context, TJsFrame& frame,
                                                         const TJsInstr& instr, JsOperator op) {
    TJsValue* left = context.stack.top - kBinaryOperands;
    std::optional<TJsValue> result = JsInterp_ApplyQuickly(op, left[0], left[1]);
    if (!result)
        return Fused::Declined;
    return JsInterp_EndBinaryAt(context, frame, instr, left, std::move(*result)) ? Fused::Plain
                                                                                 : Fused::Done;
}

/// "&&" and "||": the left value decides, and stays as the result, or gives way to the right. The
/// jump is a forward one within the statement, so that nothing but the frame's place changes.
void ExecuteShortCircuit(TJsContext& context, TJsFrame& frame, const TJsInstr& instr,
                         bool decidesWhen) {
    if (JsInterp_IsTrue(context.stack.peek()) == decidesWhen) {
        frame.pc = frame.code->instructions.data() + instr.a;
        return;
    }
    JsInterp_DropTop(context);
    JsInterp_Advance(frame);
}

/// False when the jump left blocks or aborted.
bool ExecuteConditionalJump(TJsContext& context, TJsFrame& frame, const TJsInstr& instr,
                            bool jumpWhen) {
    const bool truth = JsInterp_IsTrue(context.stack.peek());
    JsInterp_DropTop(context);
    if (truth == jumpWhen)
        return TJsContext_Jump(context, frame, instr);
    JsInterp_Advance(frame);
    return true;
}

void ExecuteCase(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    if (TJsValue_StrictEquals(context.stack.peek(1), context.stack.peek())) {
        context.stack.truncate(JsInterp_StatementBase(context, frame));
        frame.pc = frame.code->instructions.data() + instr.a;
        return;
    }
    JsInterp_DropTop(context);
    JsInterp_Advance(frame);
}

/// The operator of operands that were not pushed ends with its result: a comparison makes the
/// jump after it, any other pushes the result.
[[gnu::always_inline]] inline Fused EndOperation(TJsContext& context, TJsFrame& frame,
                                                 const TJsInstr& operation, TJsValue result) {
    if (operation.flags.hasAny(JsInstrFlag::ThenJumpIfFalse | JsInstrFlag::ThenJumpIfTrue)) {
        if (JsInterp_IsTrue(result) == operation.flags.has(JsInstrFlag::ThenJumpIfTrue))
            return TJsContext_Jump(context, frame, operation) ? Fused::Plain : Fused::Done;
        JsInterp_Advance(frame);
        return Fused::Plain;
    }
    if (!JsInterp_Push(context, std::move(result)))
        return Fused::Done;
    JsInterp_Advance(frame);
    return Fused::Plain;
}

/// The same for primitives that `ApplyQuickly` leaves to the general rule.
[[gnu::noinline]] void ApplyOperation(TJsContext& context, TJsFrame& frame,
                                      const TJsInstr& operation, JsOperator op,
                                      const TJsValue& left, const TJsValue& right) {
    TJsValue result;
    if (TJsContext_ApplyOperator(context, op, left, right, result))
        (void)EndOperation(context, frame, operation, std::move(result));
}

/// "+=" and its kind on the slot whose variable is `left`, with operands that were not pushed: the
/// result is stored, and kept unless a drop follows.
[[gnu::always_inline]] inline Fused AssignToSlotQuickly(TJsContext& context, TJsFrame& frame,
                                                        const TJsInstr& operation, JsOperator op,
                                                        const TJsValue& left,
                                                        const TJsValue& right) {
    TJsValue result;
    if (std::optional<TJsValue> quick = JsInterp_ApplyQuickly(op, left, right))
        result = std::move(*quick);
    else if (!TJsContext_ApplyOperator(context, op, left, right, result))
        return Fused::Done;
    if (DropsValue(frame, *(&operation + 1))) {
        if (!JsInterp_StoreSlot(context, frame, operation, operation.a, std::move(result)))
            return Fused::Done;
        JsInterp_Advance(frame, kAssignAndDrop);
        return Fused::Plain;
    }
    if (!JsInterp_StoreSlot(context, frame, operation, operation.a, result) ||
        !JsInterp_Push(context, std::move(result)))
        return Fused::Done;
    JsInterp_Advance(frame);
    return Fused::Plain;
}

/// The operation that a SlotGet marked QuickOperands begins, where no operand is an object, which
/// would have to be converted on the stack; declined else.
Fused QuickOperation(TJsContext& context, TJsFrame& frame, const TJsInstr& instr,
                     const TJsValue& left) {
    const TJsInstr& second = *(&instr + 1);
    const TJsValue* right = second.opcode == SlotGet
                                ? JsInterp_SlotValue(context, frame, second, second.a)
                                : &second.value;
    if (!right)
        return Fused::Done;
    if (left.isObject() || right->isObject())
        return Fused::Declined;
    // On at the operator, as if the operands had been pushed: an error and a jump back count
    // from there.
    JsInterp_Advance(frame, kQuickOperation - 1);
    const TJsInstr& operation = *frame.pc;
    const JsOpcodeOperator& row = kJsOpcodeOperators[JsSym_Index(operation.opcode)];
    if (row.kind == JsOpcodeOperator::Kind::CompoundAssignment)
        return AssignToSlotQuickly(context, frame, operation, row.binary, left, *right);
    if (std::optional<TJsValue> quick = JsInterp_ApplyQuickly(row.binary, left, *right))
        return EndOperation(context, frame, operation, std::move(*quick));
    ApplyOperation(context, frame, operation, row.binary, left, *right);
    return Fused::Done;
}

/// The value that an instruction would push, where it can be read without running anything: a
/// constant, a variable in a slot, or a name of the innermost scope found where it was before. Null
/// for any other.
[[gnu::always_inline]] inline const TJsValue* OperandOf(TJsContext& context, const TJsFrame& frame,
                                                        const TJsInstr& instr) {
    switch (instr.opcode) {
    case Constant: return &instr.value;
    case SlotGet: return frame.variables ? nullptr : &context.stack[frame.slots + instr.a];
    case Identifier: {
        const TJsProperty* property = JsInterp_FoundWhereItWas(frame, instr);
        return property ? &property->value : nullptr;
    }
    default: return nullptr;
    }
}

/// A member reference, a value that `OperandOf` reads, "=" and perhaps the drop after it.
constexpr uint32_t kStoreElement = 3;

/// The store of an element as loops make it, run as one from its reference where the object holds
/// the element in its row and the value is read without running anything. The `pushed` values on
/// top are the base and the key, which give way to the value, or to nothing at the end of a
/// statement; the `passed` instructions before the reference, which read them, are passed over too.
/// Declined, with nothing done, for any other.
[[gnu::always_inline]] inline Fused StoreElementAfter(TJsContext& context, TJsFrame& frame,
                                                      const TJsInstr& reference, TJsObject& base,
                                                      const TJsValue& key, uint32_t pushed,
                                                      uint32_t passed) {
    if (reference.flags.hasAny(JsInstrFlag::ReadsTarget | JsInstrFlag::Callee))
        return Fused::Declined;
    // The reference is no end of code, and neither is an operand, so instructions follow both.
    const TJsInstr& operand = *(&reference + 1);
    const TJsValue* value = OperandOf(context, frame, operand);
    if (!value || (operand.opcode == Constant && value->isObject()))
        return Fused::Declined;
    const TJsInstr& assign = *(&operand + 1);
    if (assign.opcode != Assign || !StoreElementWhereItIs(base, key, *value))
        return Fused::Declined;
    if (DropsValue(frame, *(&assign + 1))) {
        JsInterp_DropFrom(context, context.stack.top - pushed);
        JsInterp_Advance(frame, passed + kStoreElement + 1);
        return Fused::Plain;
    }
    if (pushed > 0)
        JsInterp_ReplaceTop(context, pushed, *value);
    else if (!JsInterp_Push(context, *value))
        return Fused::Done;
    JsInterp_Advance(frame, passed + kStoreElement);
    return Fused::Plain;
}

/// The same from the reference, with [base, key] on the stack.
bool StoreElementAtOnce(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    TJsObject* base = context.stack.peek(1).asObject();
    return base && StoreElementAfter(context, frame, instr, *base, context.stack.peek(),
                                     kBinaryOperands, 0) != Fused::Declined;
}

/// An operand, then another that `OperandOf` reads, then "." or a binary operator, run as one
/// where nothing needs converting: the operands are not pushed. Declined for any other.
[[gnu::always_inline]] inline Fused ExecuteOperation(TJsContext& context, TJsFrame& frame,
                                                     const TJsInstr& instr, const TJsValue& left) {
    const TJsInstr& second = *(&instr + 1);
    const TJsValue* right = OperandOf(context, frame, second);
    if (!right)
        return Fused::Declined;
    // The second operand is no end of code, so an instruction follows it.
    const TJsInstr& operation = *(&instr + 2);
    if (operation.opcode == Dot) {
        const TJsValue* element = StoredElement(left, *right);
        if (!element)
            return Fused::Declined;
        if (!JsInterp_Push(context, *element))
            return Fused::Done;
        JsInterp_Advance(frame, kQuickOperation);
        return Fused::Plain;
    }
    if (operation.opcode == MemberReference) {
        return left.isObject() ? StoreElementAfter(context, frame, operation, left.object(), *right,
                                                   0, kQuickOperation - 1)
                               : Fused::Declined;
    }
    const JsOpcodeOperator& row = kJsOpcodeOperators[JsSym_Index(operation.opcode)];
    if (row.kind != JsOpcodeOperator::Kind::Binary || left.isObject() || right->isObject())
        return Fused::Declined;
    // On at the operator, as if the operands had been pushed: an error and a jump back count
    // from there.
    JsInterp_Advance(frame, kQuickOperation - 1);
    if (std::optional<TJsValue> quick = JsInterp_ApplyQuickly(row.binary, left, *right))
        return EndOperation(context, frame, operation, std::move(*quick));
    ApplyOperation(context, frame, operation, row.binary, left, *right);
    return Fused::Done;
}

/// A conversion that the instruction started has returned: its result is on top of the stack.
/// A primitive takes the object's place; an object makes the next method be tried.
void FinishConversion(TJsContext& context, TJsFrame& frame) {
    const uint32_t slot = frame.converted - 1;
    frame.converted = 0;
    TJsValue result = context.stack.pop();
    if (result.isObject()) {
        ++frame.attempt;
        return;
    }
    context.stack[slot] = std::move(result);
    frame.attempt = 0;
}

/// Runs the instruction. True when it was one of the plainest, which leave the frames and the
/// state of the context as they were, so that the loop need not look at them.
[[gnu::always_inline]] inline bool Dispatch(TJsContext& context, TJsFrame& frame,
                                            const TJsInstr& instr) {
    switch (instr.opcode) {
    case Constant:
    case PropertyName:
        if (!JsInterp_Push(context, instr.value))
            return false;
        JsInterp_Advance(frame);
        return true;
    case Identifier: return ExecuteIdentifier(context, frame, instr);
    case LeftIdentifier: ExecuteLeftIdentifier(context, frame, instr); return false;
    case This:
        if (JsInterp_Push(context, TJsFrame_This(context, frame)))
            JsInterp_Advance(frame);
        return false;
    case Function: JsInterp_Function(context, frame, instr); return false;
    case Dot: ExecuteMember(context, frame, instr, false); return false;
    case MemberReference: ExecuteMember(context, frame, instr, true); return false;
    case Call:
    case New: ExecuteCall(context, frame, instr); return false;
    case Assign: ExecuteAssign(context, frame, instr); return false;
    case Increment:
    case Decrement:
    case PostIncrement:
    case PostDecrement:
        if (instr.flags.has(JsInstrFlag::Slot))
            JsInterp_IncrementSlot(context, frame, instr);
        else
            JsInterp_Increment(context, frame, instr);
        return false;
    case SlotGet: return ExecuteSlotGet(context, frame, instr);
    case SlotSet: return ExecuteSlotSet(context, frame, instr, true);
    case SlotStore: return ExecuteSlotSet(context, frame, instr, false);
    case SlotCallee: ExecuteSlotCallee(context, frame); return false;
    case Delete: JsInterp_Delete(context, frame, instr); return false;
    case Typeof: JsInterp_Typeof(context, frame, instr); return false;
    case In: JsInterp_In(context, frame); return false;
    case Instanceof: JsInterp_Instanceof(context, frame); return false;
    case StoreProperty: JsInterp_StoreProperty(context, frame, instr); return false;
    // The jumps of expressions go forward within their statement: no block or guard to mind.
    case LogicalAnd: ExecuteShortCircuit(context, frame, instr, false); return true;
    case LogicalOr: ExecuteShortCircuit(context, frame, instr, true); return true;
    case Question:
        if (!JsInterp_IsTrue(context.stack.peek())) {
            JsInterp_DropTop(context);
            frame.pc = frame.code->instructions.data() + instr.a;
            return true;
        }
        JsInterp_DropTop(context);
        JsInterp_Advance(frame);
        return true;
    case Colon: frame.pc = frame.code->instructions.data() + instr.a; return true;
    case Case: ExecuteCase(context, frame, instr); return false;
    case Jump: return TJsContext_Jump(context, frame, instr);
    case JumpIfTrue: return ExecuteConditionalJump(context, frame, instr, true);
    case JumpIfFalse: return ExecuteConditionalJump(context, frame, instr, false);
    case Pop:
        JsInterp_DropTop(context);
        JsInterp_Advance(frame);
        return true;
    case PopResult:
        if (frame.code->kind == JsCodeKind::Program || frame.code->kind == JsCodeKind::Eval)
            frame.completion = context.stack.pop();
        else
            JsInterp_DropTop(context);
        JsInterp_Advance(frame);
        return true;
    case Return: JsInterp_Return(context, context.stack.pop()); return false;
    case Throw:
        TJsContext_Throw(context, context.stack.pop());
        context.errorLine = instr.line;
        context.errorLineElsewhere = !JsInterp_RunsOwnText(context, frame);
        return false;
    case EndOfCode: JsInterp_EndOfCode(context, frame); return false;
    case Try: JsInterp_Try(context, frame, instr); return false;
    case Catch: JsInterp_Catch(context, frame, instr); return false;
    case Finally: JsInterp_Finally(context, frame); return false;
    case PopFinally: JsInterp_PopFinally(context, frame); return false;
    case With: JsInterp_With(context, frame); return false;
    case PopWith: JsInterp_PopWith(context, frame); return false;
    case ForIn: JsInterp_ForIn(context, frame); return false;
    case NextProperty: JsInterp_NextProperty(context, frame, instr); return false;
    default: break;
    }
    const JsOpcodeOperator& row = kJsOpcodeOperators[JsSym_Index(instr.opcode)];
    switch (row.kind) {
    case JsOpcodeOperator::Kind::Unary: JsInterp_Unary(context, frame, row.unary); return false;
    case JsOpcodeOperator::Kind::Binary:
        if (const Fused quick = ExecuteBinaryQuickly(context, frame, instr, row.binary);
            quick != Fused::Declined)
            return quick == Fused::Plain;
        JsInterp_Binary(context, frame, instr, row.binary);
        return false;
    case JsOpcodeOperator::Kind::CompoundAssignment:
        if (instr.flags.has(JsInstrFlag::Slot))
            JsInterp_CompoundSlot(context, frame, instr, row.binary);
        else
            JsInterp_CompoundAssign(context, frame, instr, row.binary);
        return false;
    case JsOpcodeOperator::Kind::None: break;
    }
    TJsContext_Abort(context);
    return false;
}

}  // namespace

TJsValue* JsInterp_MovedSlotValue(TJsContext& context, const TJsFrame& frame,
                                  const TJsInstr& instr) {
    TJsProperty* property =
        TJsPropertyTable_Find(frame.variables->properties, instr.name, instr.hint);
    if (!property) {
        TJsContext_Abort(context);
        return nullptr;
    }
    return &property->value;
}

uint32_t JsInterp_ExecuteRound(TJsContext& context, TJsFrame& frame, uint32_t steps) {
    // A conversion ends with a return to the frame, which happens only between rounds.
    if (frame.converted)
        FinishConversion(context, frame);
    // The frame stays where it is until the count of frames changes.
    const size_t depth = context.frames.size();
    for (uint32_t run = 0; run < steps; ++run) {
        if (Dispatch(context, frame, *frame.pc))
            continue;
        if (context.frames.size() != depth || context.completion != JsCompletion::Normal ||
            context.stop != JsStop::None)
            return run + 1;
    }
    return steps;
}
