// The interpreter's loop, the frames of calls, and the unwinding of blocks and frames by jumps,
// returns and exceptions.
#include "base/port/system.h"
#include "script/heap/name.h"
#include "script/vm/errors.h"
#include "script/vm/function.h"
#include "script/vm/interpreter_steps.h"
#include "script/vm/native.h"

namespace {

/// Instructions that run between two readings of the clock. Code that calls a function with every
/// few instructions goes round the loop for each call, so the loop counts instructions, not rounds.
constexpr uint32_t kStepsPerClockRead = 1024;
/// What a step of a native counts for: natives that work long watch the clock themselves.
constexpr uint32_t kStepsOfANative = 16;

// All frames share one block stack, and a frame owns the blocks from its firstBlock on. With
// firstBlock 3 and three blocks on the stack the frame has none left, so the answer is null
// although its callers still have blocks.
TJsBlock* InnermostBlock(TJsContext& context, const TJsFrame& frame) {
    return context.blocks.size() > frame.firstBlock ? &context.blocks.back() : nullptr;
}

// Undoes what entering the block did, then pops it. It goes by the kind the block has now: a Catch
// block that MarkFinally turned into Finally has already given its scope back, and must not do so
// twice.
void DropBlock(TJsContext& context, TJsFrame& frame) {
    TJsBlock& block = context.blocks.back();
    if (block.kind == TJsBlock::Kind::With || block.kind == TJsBlock::Kind::Catch)
        frame.scope = std::move(block.outerScope);
    if (block.kind == TJsBlock::Kind::ForIn) {
        // These are the two locks that JsInterp_ForIn left to the block.
        TJsObject_Unlock(block.enumerated);
        TJsObject_Unlock(block.target);
    }
    context.blocks.pop();
}

/// A finally clause begins: the catch clause's scope ends.
void MarkFinally(TJsFrame& frame, TJsBlock& block) {
    // JsInterp_PopFinally marks the block again at the end of the clause. Without this return, the
    // clause's own completion value would replace the saved one.
    if (block.kind == TJsBlock::Kind::Finally)
        return;
    if (block.kind == TJsBlock::Kind::Catch)
        frame.scope = std::move(block.outerScope);
    block.kind = TJsBlock::Kind::Finally;
    // JsInterp_PopFinally puts this back, so statements in a finally clause that ends normally
    // leave no trace in the value of the program or eval code.
    block.completionBeforeFinally = frame.completion;
}

/// Drops the values above `base`.
[[gnu::always_inline]] inline void TruncateTo(TJsContext& context, uint32_t base) {
    if (context.stack.size() > base)
        context.stack.truncate(base);
}

/// Continues in the finally clause of a try block, with `transfer` to resume after it.
void EnterFinally(TJsContext& context, TJsFrame& frame, TJsBlock& block, JsTransfer transfer) {
    // The caller first stores in the block what the transfer will need: the value for Return and
    // Throw, the target and block count for Jump. The block stays on the stack until
    // JsInterp_PopFinally reads them back.
    block.pending = transfer;
    TruncateTo(context, block.stackBase);
    frame.pc = frame.code->instructions.data() + block.tryInstr->b;
    // The instruction at the new pc starts afresh and takes over nothing from the one that was
    // left half done.
    frame.converted = 0;
    frame.attempt = 0;
}

// The order matters: dropping blocks writes to the frame's scope, and ending the frame node needs
// the frame's code, so the code is given up after both. The value stack is left for the caller to
// cut.
[[gnu::always_inline]] inline void ReleaseFrame(TJsContext& context) {
    TJsFrame& frame = context.frames.back();
    while (context.blocks.size() > frame.firstBlock)
        DropBlock(context, frame);
    if (frame.code && TJsCode_HasFrameNode(*frame.code))
        TJsFunction_EndFrameNode(context, frame);
    // Takes back the reference that TJsContext_PushCodeFrame released into the raw pointer, and
    // drops it at the end of the statement.
    JsCodeRef::Adopt(std::exchange(frame.code, nullptr));
    context.frames.pop();
}

/// When the call that has ended was the first, the context has completed with its result.
[[gnu::always_inline]] inline void CompleteAfterFirstFrame(TJsContext& context,
                                                           uint32_t resultSlot) {
    // With frames left, the result stays in its slot on the stack, where the caller's next step
    // finds it.
    if (!context.frames.empty())
        return;
    context.result = context.stack[resultSlot];
    context.completion = JsCompletion::Returned;
    context.stack.truncate(0);
}

/// Drops the newest frame and the operands of the call that made it.
void TJsContext_PopFrame(TJsContext& context) {
    const TJsFrame& frame = context.frames.back();
    // Read before ReleaseFrame, which pops the frame that the reference points to. The cut takes
    // the result slot too, since a call left by an exception has no result.
    const uint32_t resultSlot = frame.resultSlot;
    ReleaseFrame(context);
    TruncateTo(context, resultSlot);
}

/// Carries the exception that the context holds to the nearest catch or finally clause, or out of
/// the context.
void TJsContext_Unwind(TJsContext& context) {
    // Goes from the newest frame outwards and stops at the first Try or Catch block. When no frame
    // is left the exception stays in context.result and the completion becomes Uncaught.
    for (bool thrower = true; !context.frames.empty(); thrower = false) {
        TJsFrame& frame = context.frames.back();
        if (!frame.native && (context.errorLine == 0 || context.errorLineElsewhere)) {
            const bool ownText = JsInterp_RunsOwnText(context, frame);
            // A caller has moved past its call instruction, but not past one that converts.
            if (context.errorLine == 0 || ownText) {
                context.errorLine = (thrower || frame.converted ? frame.pc : frame.pc - 1)->line;
                context.errorLineElsewhere = !ownText;
            }
        }
        while (TJsBlock* block = InnermostBlock(context, frame)) {
            if (block->kind == TJsBlock::Kind::Try) {
                // The exception and its line move into the block and leave the context clear, so
                // an error inside the clause records a line of its own. JsInterp_PopFinally
                // restores both if the exception goes on.
                block->value = std::exchange(context.result, TJsValue{});
                block->errorLineElsewhere = std::exchange(context.errorLineElsewhere, false);
                block->errorLine = std::exchange(context.errorLine, 0);
                context.completion = JsCompletion::Normal;
                if (block->tryInstr->a == kJsNoCatch) {
                    EnterFinally(context, frame, *block, JsTransfer::Throw);
                } else {
                    // Tells JsInterp_Catch that it is reached by an exception and not by the
                    // normal end of the try block.
                    block->pending = JsTransfer::Throw;
                    TruncateTo(context, block->stackBase);
                    frame.pc = frame.code->instructions.data() + block->tryInstr->a;
                    frame.converted = 0;
                    frame.attempt = 0;
                }
                return;
            }
            // The catch clause itself threw. It cannot catch its own exception, so the new one
            // waits in the block while the finally clause runs.
            if (block->kind == TJsBlock::Kind::Catch) {
                block->value = std::exchange(context.result, TJsValue{});
                block->errorLineElsewhere = std::exchange(context.errorLineElsewhere, false);
                block->errorLine = std::exchange(context.errorLine, 0);
                context.completion = JsCompletion::Normal;
                EnterFinally(context, frame, *block, JsTransfer::Throw);
                return;
            }
            // With and ForIn blocks have no clause to run. Dropping a Finally block also discards
            // the transfer pending in it, so an exception thrown in a finally clause replaces what
            // the clause interrupted.
            DropBlock(context, frame);
        }
        TJsContext_PopFrame(context);
    }
    context.completion = JsCompletion::Uncaught;
}

/// Leaves `blocks` blocks of the frame for the instruction at `target`, through the finally
/// clauses on the way.
void UnwindJump(TJsContext& context, TJsFrame& frame, uint32_t target, uint32_t blocks) {
    // Take a jump that leaves a With, a Try and a ForIn block, so the count is 3. The With is
    // dropped, the Try saves the count 2 and enters its finally clause, and JsInterp_PopFinally
    // then resumes here with 1 for the ForIn.
    for (; blocks > 0; --blocks) {
        TJsBlock* block = InnermostBlock(context, frame);
        // The count exceeds the blocks of this frame. Going on would drop blocks that belong to
        // its callers.
        if (!block) {
            TJsContext_Abort(context);
            return;
        }
        if (block->kind == TJsBlock::Kind::Try || block->kind == TJsBlock::Kind::Catch) {
            block->jumpTarget = target;
            block->jumpBlocks = blocks;
            EnterFinally(context, frame, *block, JsTransfer::Jump);
            return;
        }
        DropBlock(context, frame);
    }
    TruncateTo(context, JsInterp_StatementBase(context, frame));
    JsInterp_JumpTo(context, frame, target);
}

bool IsCompiledFrame(const TJsFrame& frame) {
    return frame.native == nullptr;
}

}  // namespace

// Texts are compared by identity, so an equal text held in another source object counts as a
// different one. The test for a native first frame must come first, as the last comparison reads
// that frame's code.
bool JsInterp_RunsOwnText(const TJsContext& context, const TJsFrame& frame) {
    const TJsFrame& first = context.frames[0];
    return first.native || !frame.code || frame.code->source.get() == first.code->source.get();
}

// The this value and the arguments must already be on top of the stack. With 10 values there and 2
// arguments, base is 8, the this value lies at 7 and the frame's own operands begin at 10.
bool TJsContext_PushCodeFrame(TJsContext& context, TJsObject* function, TJsCode& code,
                              JsScopeRef scope, TJsObject* variables, TJsCallSite site,
                              bool constructing) {
    if (!TJsContext_SettleFrames(context))
        return false;
    // Frames and open blocks share one limit, so deeply nested blocks leave room for fewer calls.
    // The instructions that open try, with and for-in blocks make the same check.
    if (context.frames.size() + context.blocks.size() >= kJsMaxFrames)
        return TJsContext_Abort(context, JsAbortCause::FrameLimit);
    // Made where it stays: a frame is large, and a call makes one every time.
    TJsFrame* frame = context.frames.emplace();
    if (!frame)
        return TJsContext_Abort(context);
    frame->function = function;
    frame->base = context.stack.size() - site.argumentCount;
    frame->argumentCount = site.argumentCount;
    frame->resultSlot = site.resultSlot;
    frame->firstBlock = static_cast<uint32_t>(context.blocks.size());
    frame->constructing = constructing;
    // The frame holds this reference as a raw pointer until ReleaseFrame adopts it.
    frame->code = JsCodeRef{&code}.release();
    frame->pc = code.instructions.data();
    frame->scope = std::move(scope);
    frame->variables = variables;
    frame->operands = context.stack.size();
    return true;
}

void TJsContext_EndCall(TJsContext& context, TJsValue result) {
    // A constructor that returns anything but an object yields its this value instead. That is
    // read here, while the frame still exists.
    TJsFrame& frame = context.frames.back();
    if (frame.constructing && !result.isObject())
        result = TJsFrame_This(context, frame);
    // With base 8 and result slot 7, keep is 8 and the result replaces the this value. With result
    // slot 5, keep is 7, so the caller's value at 6 stays.
    const uint32_t resultSlot = frame.resultSlot;
    // The values from the this value on go; any that the caller keeps below it stay.
    const uint32_t keep = std::max(frame.base - 1, resultSlot + 1);
    // Decided while the frame still holds its scope and variables, but freed only after
    // ReleaseFrame, when the frame no longer refers to the activation.
    TJsObject* lone = frame.variables ? TJsFunction_LoneActivation(frame) : nullptr;
    ReleaseFrame(context);
    if (lone)
        TJsHeap_FreeUnreachable(context.runtime.heap, *lone);
    TruncateTo(context, keep);
    context.stack[resultSlot] = std::move(result);
    CompleteAfterFirstFrame(context, resultSlot);
}

// Expects the native's result on top of the stack. It is moved down to the result slot before the
// cut, which would otherwise drop it with the arguments.
void TJsContext_EndNativeCall(TJsContext& context) {
    const TJsFrame& frame = context.frames.back();
    const uint32_t resultSlot = frame.resultSlot;
    const uint32_t keep = std::max(frame.base - 1, resultSlot + 1);
    // The result lies above the arguments, and so above the result slot.
    TJsValue& result = context.stack.peek();
    if (frame.constructing && !result.isObject())
        result = TJsFrame_This(context, frame);
    context.stack[resultSlot] = std::move(result);
    // A native's frame holds no code, and the blocks that script it called opened have gone.
    assert(!frame.code && context.blocks.size() == frame.firstBlock);
    context.frames.pop();
    TruncateTo(context, keep);
    CompleteAfterFirstFrame(context, resultSlot);
}

// Each Try or Catch block on the way parks the result and runs its finally clause;
// JsInterp_PopFinally then calls this again with the parked value. A return inside a finally
// clause drops that Finally block, and so replaces the transfer pending there.
void JsInterp_Return(TJsContext& context, TJsValue result) {
    TJsFrame& frame = context.frames.back();
    while (TJsBlock* block = InnermostBlock(context, frame)) {
        if (block->kind == TJsBlock::Kind::Try || block->kind == TJsBlock::Kind::Catch) {
            block->value = std::move(result);
            EnterFinally(context, frame, *block, JsTransfer::Return);
            return;
        }
        DropBlock(context, frame);
    }
    TJsContext_EndCall(context, std::move(result));
}

void JsInterp_EndOfCode(TJsContext& context, TJsFrame& frame) {
    // Only program and eval code answer the value of their last statement. A function that runs
    // off its end gives undefined, which TJsContext_EndCall turns into the this value under `new`.
    const bool keepsValue =
        frame.code->kind == JsCodeKind::Program || frame.code->kind == JsCodeKind::Eval;
    TJsValue result = keepsValue ? std::move(frame.completion) : TJsValue{};
    while (InnermostBlock(context, frame))
        DropBlock(context, frame);
    TJsContext_EndCall(context, std::move(result));
}

void JsInterp_LeaveBlocks(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    UnwindJump(context, frame, instr.a, instr.b);
}

void JsInterp_Try(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    if (context.frames.size() + context.blocks.size() >= kJsMaxFrames) {
        TJsContext_Abort(context, JsAbortCause::FrameLimit);
        return;
    }
    TJsBlock block;
    block.kind = TJsBlock::Kind::Try;
    block.stackBase = context.stack.size();
    // The block points at the instruction itself, whose a and b are the positions of the catch and
    // finally clauses. The frame's reference to the code keeps it in place, and ReleaseFrame drops
    // the blocks before that reference.
    block.tryInstr = &instr;
    if (!context.blocks.push(std::move(block))) {
        TJsContext_Abort(context);
        return;
    }
    JsInterp_Advance(frame);
}

// Reached in two ways: from TJsContext_Unwind with a Throw pending, or by the try block running on
// into it. Only the first enters the catch clause.
void JsInterp_Catch(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    TJsBlock* block = InnermostBlock(context, frame);
    if (!block || block->kind != TJsBlock::Kind::Try) {
        TJsContext_Abort(context);
        return;
    }
    if (block->pending != JsTransfer::Throw) {
        // The try block ended normally: on to the finally clause.
        block->pending = JsTransfer::None;
        frame.pc = frame.code->instructions.data() + block->tryInstr->b;
        return;
    }
    // The exception becomes a property of a new object placed at the front of the scope chain, so
    // the clause's code finds it as a variable. The block is changed only after the steps that can
    // fail.
    const JsLocked holder = TJsObject_NewPlain(context);
    if (!holder)
        return;
    if (!TJsObject_Put(context, *holder, TJsName_FromAtom(instr.name), block->value,
                       JsAttribute::DontDelete))
        return;
    JsScopeRef scope = TJsScopeNode_New(*holder, frame.scope);
    if (!scope) {
        TJsContext_Abort(context);
        return;
    }
    // Looked up again, because a pointer into the block stack holds only as long as the stack does
    // not move.
    block = InnermostBlock(context, frame);
    block->kind = TJsBlock::Kind::Catch;
    // With nothing pending, a catch clause that ends normally goes on after the whole statement
    // instead of throwing the exception again.
    block->pending = JsTransfer::None;
    block->value = TJsValue{};
    block->outerScope = std::exchange(frame.scope, std::move(scope));
    JsInterp_Advance(frame);
}

void JsInterp_Finally(TJsContext& context, TJsFrame& frame) {
    if (TJsBlock* block = InnermostBlock(context, frame))
        MarkFinally(frame, *block);
    JsInterp_Advance(frame);
}

void JsInterp_PopFinally(TJsContext& context, TJsFrame& frame) {
    TJsBlock* block = InnermostBlock(context, frame);
    if (!block || block->kind == TJsBlock::Kind::With || block->kind == TJsBlock::Kind::ForIn) {
        TJsContext_Abort(context);
        return;
    }
    // Has an effect only if the block was not marked before. It then ends the catch scope and
    // saves the current completion, which the restore below puts back unchanged.
    MarkFinally(frame, *block);
    // Everything is copied out first, because DropBlock pops the block, and the transfers below
    // must start from the blocks outside it.
    const JsTransfer pending = block->pending;
    TJsValue value = std::move(block->value);
    const int32_t errorLine = block->errorLine;
    const bool errorLineElsewhere = block->errorLineElsewhere;
    const uint32_t target = block->jumpTarget;
    const uint32_t blocks = block->jumpBlocks;
    frame.completion = std::move(block->completionBeforeFinally);
    TruncateTo(context, block->stackBase);
    DropBlock(context, frame);
    switch (pending) {
    case JsTransfer::None: JsInterp_Advance(frame); break;
    case JsTransfer::Return: JsInterp_Return(context, std::move(value)); break;
    // This only restores the state: TJsContext_Run sees Throwing and unwinds on its next round,
    // with the line where the exception first arose.
    case JsTransfer::Throw:
        context.result = std::move(value);
        context.errorLine = errorLine;
        context.errorLineElsewhere = errorLineElsewhere;
        context.completion = JsCompletion::Throwing;
        break;
    // The saved count included the block just dropped, hence one less.
    case JsTransfer::Jump: UnwindJump(context, frame, target, blocks - 1); break;
    }
}

void JsInterp_With(TJsContext& context, TJsFrame& frame) {
    if (context.frames.size() + context.blocks.size() >= kJsMaxFrames) {
        TJsContext_Abort(context, JsAbortCause::FrameLimit);
        return;
    }
    const JsLocked object = TJsValue_ToObject(context, context.stack.peek());
    if (!object)
        return;
    JsScopeRef scope = TJsScopeNode_New(*object, frame.scope);
    if (!scope) {
        TJsContext_Abort(context);
        return;
    }
    // The operand goes before stackBase is read, so JsInterp_PopWith returns to the height without
    // it.
    context.stack.truncate(context.stack.size() - 1);
    // Room first: a push that fails would already have taken the outer scope with it.
    if (!context.blocks.reserve(context.blocks.size() + 1)) {
        TJsContext_Abort(context);
        return;
    }
    TJsBlock block;
    block.kind = TJsBlock::Kind::With;
    block.stackBase = context.stack.size();
    block.outerScope = std::exchange(frame.scope, std::move(scope));
    (void)context.blocks.push(std::move(block));
    JsInterp_Advance(frame);
}

void JsInterp_PopWith(TJsContext& context, TJsFrame& frame) {
    TJsBlock* block = InnermostBlock(context, frame);
    if (!block || block->kind != TJsBlock::Kind::With) {
        TJsContext_Abort(context);
        return;
    }
    TruncateTo(context, block->stackBase);
    DropBlock(context, frame);
    JsInterp_Advance(frame);
}

// Runs until the context ends, a step asks to stop or the slice is used up. The position is kept
// in the context's frames, so a later call carries on from there. The answer is idle when nothing
// is left to run, otherwise when to call again.
Millis TJsContext_Run(TJsContext& context, Millis slice) {
    context.stop = JsStop::None;
    const Tick start = TPlat_GetTickCount();
    uint32_t steps = 0;  // Since the clock was last read.
    for (;;) {
        if (context.frames.empty() || context.completion == JsCompletion::Aborted)
            return kTickIdle;
        // Comes before the test for a stop, so a pending exception is carried to its clause before
        // the context pauses.
        if (context.completion == JsCompletion::Throwing) {
            TJsContext_Unwind(context);
            continue;
        }
        if (context.stop != JsStop::None)
            return context.stop == JsStop::Wait ? kJsWaitDelay : kTickNow;
        // Natives add 16 a step, so 64 native steps in a row bring a clock reading. Even a slice
        // of zero gets this many steps before it can end here.
        if (steps >= kStepsPerClockRead) {
            if (TPlat_MillisSince(start) >= slice)
                return kTickNow;
            steps = 0;
        }
        // Fetched anew each round, as a step may push or pop frames.
        TJsFrame& frame = context.frames.back();
        if (!IsCompiledFrame(frame)) {
            TJsContext_StepNative(context);
            steps += kStepsOfANative;
            continue;
        }
        // The check above keeps steps below 1024, so the allowance is at least 1 and cannot wrap.
        // After a round of 1000 the next one gets 24.
        steps += JsInterp_ExecuteRound(context, frame, kStepsPerClockRead - steps);
    }
}

void JsInterp_ForIn(TJsContext& context, TJsFrame& frame) {
    // A reference to the loop variable, and the object to enumerate.
    constexpr uint32_t kOperands = 4;
    TJsValue& subject = context.stack.peek();
    if (subject.isNullish()) {
        TJsContext_ErrNoProperties(context, subject);
        return;
    }
    if (context.frames.size() + context.blocks.size() >= kJsMaxFrames) {
        TJsContext_Abort(context, JsAbortCause::FrameLimit);
        return;
    }
    JsLocked object = TJsValue_ToObject(context, subject);
    if (!object)
        return;
    // With 9 values on the stack baseSlot is 5: the object that holds the loop variable is at 5,
    // the variable's name at 6 and the object to enumerate at 8. Slot 5 may hold no object, and
    // the variable then belongs to the global object.
    const uint32_t baseSlot = context.stack.size() - kOperands;
    TJsObject* target = context.stack[baseSlot].asObject();
    TJsBlock block;
    block.kind = TJsBlock::Kind::ForIn;
    block.enumerated = object.get();
    block.current = object.get();
    block.target = target ? target : context.environment.global;
    block.targetName = std::move(context.stack[baseSlot + 1]);
    block.stackBase = baseSlot;
    TJsObject_Lock(block.target, 1);
    if (!context.blocks.push(std::move(block))) {
        // The target is worked out again because the block has been moved from. The enumerated
        // object needs nothing here, since its JsLocked still owns that lock.
        TJsObject_Unlock(target ? target : context.environment.global);
        TJsContext_Abort(context);
        return;
    }
    // The block holds the locks now.
    (void)object.release();
    context.stack.truncate(baseSlot);
    JsInterp_Advance(frame);
}

namespace {

/// Whether an object nearer the enumerated one than the current has the name: it was listed there,
/// or hidden.
bool IsShadowed(TJsContext& context, const TJsBlock& block, TJsString& text) {
    // For an object with a whose prototype has a and b, the prototype's a is skipped and b is
    // listed. While the enumerated object itself is current, the walk is empty and nothing is
    // shadowed.
    const std::optional<TJsName> name = TJsName_FromString(text);
    // The answer has no meaning after a failure: JsInterp_NextProperty checks for one before using
    // it.
    if (!name)
        return !TJsContext_Abort(context);
    for (TJsObject* object = block.enumerated; object != block.current;
         object = object->prototype) {
        if (object->objectClass->hasOwn(context, *object, *name))
            return true;
    }
    return false;
}

}  // namespace

// Runs once per round of the loop, and needs the for-in block to be the innermost. The block keeps
// the current object, the cursor in it and the name not yet assigned, so the search resumes where
// it stopped.
void JsInterp_NextProperty(TJsContext& context, TJsFrame& frame, const TJsInstr& instr) {
    TJsBlock* block = &context.blocks.back();
    // A name found before the assignment had to wait is assigned now.
    while (!block->value.isString()) {
        // The prototype chain is exhausted, so the loop ends.
        if (!block->current) {
            UnwindJump(context, frame, instr.a, instr.b);
            return;
        }
        JsStringRef name =
            block->current->objectClass->nextProperty(context, *block->current, block->cursor);
        // Tested before the name, so that a null from an interrupted search is not taken for the
        // end of the object's properties.
        if (TJsContext_IsInterrupted(context))
            return;
        if (!name) {
            block->current = block->current->prototype;
            block->cursor = {};
            continue;
        }
        const bool shadowed = IsShadowed(context, *block, *name);
        if (TJsContext_HasFailed(context))
            return;
        if (shadowed)
            continue;
        block->value = TJsValue::String(std::move(name));
    }
    // A name slot holding the integer 3 means element 3. A negative integer, or a value that is
    // neither integer nor string, gives no target and aborts.
    std::optional<TJsName> target;
    if (block->targetName.isInt() && block->targetName.integer() >= 0)
        target = TJsName::Index(static_cast<uint32_t>(block->targetName.integer()));
    else if (block->targetName.isString())
        target = TJsName_FromString(block->targetName.string());
    if (!target || !TJsValueStack_Push(context, block->value)) {
        TJsContext_Abort(context);
        return;
    }
    const bool assigned = JsInterp_Assign(context, frame, *block->target, *target,
                                          context.stack.size() - 1, instr.hint);
    context.stack.truncate(context.stack.size() - 1);
    // The pc has not advanced and the block still holds the name. When the instruction runs again
    // it skips the search and tries the same assignment.
    if (!assigned)
        return;
    // Clearing the value makes the next round search for a new name.
    context.blocks.back().value = TJsValue{};
    JsInterp_Advance(frame);
}
