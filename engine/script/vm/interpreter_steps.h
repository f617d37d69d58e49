// What the interpreter's loop and its instruction handlers share.
//
// A handler either completes its instruction, moving `pc` on, or leaves it to run again: after a
// call that it pushed has returned (a valueOf, a getter, the callee of a call instruction), after
// the host has answered, or never, when it has thrown or aborted.
#pragma once

#include "script/value/operators.h"
#include "script/vm/interpreter.h"

/// Runs up to `steps` instructions of the newest frame, which is of compiled code, and fewer when
/// the frame ends or calls, or the context stops or fails. Answers how many ran.
uint32_t JsInterp_ExecuteRound(TJsContext& context, TJsFrame& frame, uint32_t steps);

/// Moves on to the next instruction, the current one done.
inline void JsInterp_Advance(TJsFrame& frame, uint32_t by = 1) {
    frame.pc += by;
}

/// The stack of a statement of the frame begins here: in the innermost block, or above the call's
/// own values.
inline uint32_t JsInterp_StatementBase(const TJsContext& context, const TJsFrame& frame) {
    return context.blocks.size() > frame.firstBlock ? context.blocks.back().stackBase
                                                    : frame.operands;
}
/// Whether the frame runs code of the text that the context was made for, its first frame's.
bool JsInterp_RunsOwnText(const TJsContext& context, const TJsFrame& frame);

/// Continues at an instruction of the frame's code. A jump back counts towards the loop guard.
/// False when the guard has aborted the context.
inline bool JsInterp_JumpTo(TJsContext& context, TJsFrame& frame, uint32_t target) {
    const TJsInstr* destination = frame.code->instructions.data() + target;
    if (destination <= frame.pc && ++frame.steps > kJsMaxSteps)
        return TJsContext_Abort(context, JsAbortCause::LoopGuard);
    frame.pc = destination;
    return true;
}

/// A jump that leaves with, try or for-in blocks, through the finally clauses on the way.
void JsInterp_LeaveBlocks(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);

/// Jumps to the instruction's target, dropping the stack of the statement. True when it only moved
/// within the frame's blocks; false when it left some, which may run a finally clause, or aborted.
inline bool TJsContext_Jump(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    if (instr.b > 0) {
        JsInterp_LeaveBlocks(context, frame, instr);
        return false;
    }
    const uint32_t base = JsInterp_StatementBase(context, frame);
    if (context.stack.size() > base)
        context.stack.truncate(base);
    return JsInterp_JumpTo(context, frame, instr.a);
}

/// The effects of the other control-flow instructions, in interpreter.cpp.
void JsInterp_Return(TJsContext& context, TJsValue result);
void JsInterp_EndOfCode(TJsContext& context, TJsFrame& frame);
void JsInterp_Try(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);
void JsInterp_Catch(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);
void JsInterp_Finally(TJsContext& context, TJsFrame& frame);
void JsInterp_PopFinally(TJsContext& context, TJsFrame& frame);
void JsInterp_With(TJsContext& context, TJsFrame& frame);
void JsInterp_PopWith(TJsContext& context, TJsFrame& frame);
void JsInterp_ForIn(TJsContext& context, TJsFrame& frame);
void JsInterp_NextProperty(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);

/// The handlers that the dispatch leaves to files of their own: they run seldom, or only after
/// their quick path has declined.
void JsInterp_CompoundAssign(TJsContext& context, TJsFrame& frame, const TJsInstr& instr,
                             JsOperator op);
void JsInterp_CompoundSlot(TJsContext& context, TJsFrame& frame, const TJsInstr& instr,
                           JsOperator op);
void JsInterp_Increment(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);
void JsInterp_IncrementSlot(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);
void JsInterp_Unary(TJsContext& context, TJsFrame& frame, JsUnary op);
/// Any binary operator, after its quick path has found that its operands need more.
void JsInterp_Binary(TJsContext& context, TJsFrame& frame, const TJsInstr& instr, JsOperator op);
void JsInterp_In(TJsContext& context, TJsFrame& frame);
void JsInterp_Instanceof(TJsContext& context, TJsFrame& frame);
void JsInterp_Delete(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);
void JsInterp_Typeof(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);
void JsInterp_Function(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);
/// Of literals: [object, name, value] to [object].
void JsInterp_StoreProperty(TJsContext& context, TJsFrame& frame, const TJsInstr& instr);

/// Stores as an assignment does: a read-only property stays as it is, and an object value for a
/// host property that wants a string or number is first converted in `slot`. False while the
/// instruction has to run again. `position` is the instruction's guess of where the name lies.
bool JsInterp_Assign(TJsContext& context, TJsFrame& frame, TJsObject& base, TJsName name,
                     uint32_t slot, uint32_t& position);

/// Replaces the object in `slot` by its primitive. False while its valueOf or toString runs, or
/// after a failure: the instruction then runs again, or not at all.
bool JsInterp_ConvertObject(TJsContext& context, TJsFrame& frame, uint32_t slot, JsHint hint);

/// The same for any value, of which only objects need converting.
inline bool JsInterp_ToPrimitive(TJsContext& context, TJsFrame& frame, uint32_t slot, JsHint hint) {
    return !context.stack[slot].isObject() || JsInterp_ConvertObject(context, frame, slot, hint);
}

/// The name that any other value in `slot` stands for, converting it there; nothing while a
/// conversion runs or after a failure.
std::optional<TJsName> JsInterp_ConvertToName(TJsContext& context, TJsFrame& frame, uint32_t slot);

/// The atom of a string that names a word as it is, as the names that instructions hold do; null
/// for any other value.
inline TAtom* JsInterp_WordOf(const TJsValue& value) {
    if (!value.isString())
        return nullptr;
    const TJsString& string = value.string();
    const bool word = string.length > 0 && !(string.chars[0] >= '0' && string.chars[0] <= '9');
    return word ? string.atom : nullptr;
}

/// The name that the value in `slot` stands for. Ints and the words that instructions hold are
/// names as they are; an index is spelled with a leading digit.
inline std::optional<TJsName> JsInterp_NameAt(TJsContext& context, TJsFrame& frame, uint32_t slot) {
    const TJsValue& value = context.stack[slot];
    if (value.isInt() && value.integer() >= 0)
        return TJsName::Index(static_cast<uint32_t>(value.integer()));
    if (TAtom* word = JsInterp_WordOf(value))
        return TJsName::Word(word);
    return JsInterp_ConvertToName(context, frame, slot);
}
