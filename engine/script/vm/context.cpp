/*
 * Creates, starts, resets and destroys script contexts, and records how their runs end. Starting a
 * text compiles it to a function and calls that; starting a call empties the context, pushes the
 * this value and the arguments, and pushes a frame for the function. Failures travel as a false
 * result, with the reason in `completion`: an abort overrides a pending exception, and an
 * exception never replaces an earlier failure. When a start is refused, a pending exception
 * becomes `Uncaught`, so that it can be read as the result.
 */
#include "script/vm/context.h"

#include "script/compiler/code.h"
#include "script/value/conversions.h"
#include "script/vm/function.h"

bool TJsContext_Abort(TJsContext& context, JsAbortCause cause) {
    // The first cause stays when a second abort follows.
    if (context.completion != JsCompletion::Aborted) {
        context.completion = JsCompletion::Aborted;
        context.abortCause = cause;
    }
    return false;
}

std::string_view TJsAbortCause_Text(JsAbortCause cause) {
    switch (cause) {
    case JsAbortCause::OutOfMemory: return "out of memory";
    case JsAbortCause::LoopGuard: return "the script ran too long";
    case JsAbortCause::FrameLimit: return "too much recursion";
    case JsAbortCause::PatternLimit: return "a regular expression took too long";
    case JsAbortCause::Host: return "stopped by the browser";
    }
    // Reached only by a value that is none of the enumerators.
    return "aborted";
}

void TJsContext_Throw(TJsContext& context, const TJsValue& exception) {
    // The test relies on `Throwing` and `Aborted` being the last enumerators, so the first
    // exception stays and an abort cannot be turned back into an exception.
    if (TJsContext_HasFailed(context))
        return;
    context.completion = JsCompletion::Throwing;
    context.result = exception;
}

bool TJsValue_ToStringValue(TJsContext& context, const TJsValue& value, TJsValue& result) {
    // Converted before `result` is written, since both may be the same value.
    JsStringRef string = TJsValue_ToString(value);
    if (!string) {
        result = TJsValue{};
        return TJsContext_Abort(context);
    }
    result = TJsValue::String(std::move(string));
    return true;
}

namespace {

// A frame of compiled code holds one reference of its code.
void ReleaseFrames(TJsContext& context) {
    for (TJsFrame& frame : context.frames) {
        // Has to come before the next step, which takes the code from the frame.
        if (frame.code && TJsCode_HasFrameNode(*frame.code))
            TJsFunction_EndFrameNode(context, frame);
        // The adopted temporary drops the frame's reference at the end of the statement. The frame
        // holds a plain pointer, so clearing the frames alone would leave the code counted.
        JsCodeRef::Adopt(std::exchange(frame.code, nullptr));
    }
    context.frames.clear();
    context.blocks.clear();
    context.hasFrameAside = false;
}

}  // namespace

TJsContext* TJsContext_New(TJsEnvironment& environment) {
    TJsRuntime& runtime = environment.runtime;
    auto* context = TMem_New<TJsContext>(runtime, environment, environment.charset);
    if (!context)
        return nullptr;
    // The name is a view, so the characters behind `contextName` must outlive the context.
    context->name = runtime.contextName.empty() ? std::string_view{"Script"} : runtime.contextName;
    context->next = runtime.contexts;
    runtime.contexts = context;
    return context;
}

void TJsContext_Destroy(TJsContext* context) {
    if (!context)
        return;
    TJsContext_Reset(*context);
    // Walking the links rather than the contexts removes the first one like any other. The loop
    // has no test for the end: the context must be on the list, where `TJsContext_New` puts it.
    TJsContext** link = &context->runtime.contexts;
    while (*link != context)
        link = &(*link)->next;
    *link = context->next;
    TMem_Delete(context);
}

// Leaves `completion` and `result` alone, so an ended run can still be read afterwards; a new
// start clears them.
void TJsContext_Reset(TJsContext& context) {
    ReleaseFrames(context);
    context.stack.truncate(0);
    context.stop = JsStop::None;
}

namespace {

/// Empties the context for a new run with room for `values` values; false after aborting.
bool TJsContext_Start(TJsContext& context, size_t values) {
    TJsContext_Reset(context);
    context.completion = JsCompletion::Normal;
    context.result = TJsValue{};
    // Room taken here lets the caller push without checking each time.
    return context.stack.reserve(values) || TJsContext_Abort(context);
}

/// Ends a run that was refused before it began: a pending exception is the result of a call that
/// has ended.
void TJsContext_Cancel(TJsContext& context) {
    // An abort stays an abort; only an exception changes its state.
    ReleaseFrames(context);
    context.stack.truncate(0);
    if (context.completion == JsCompletion::Throwing)
        context.completion = JsCompletion::Uncaught;
}

}  // namespace

bool TJsContext_Call(TJsContext& context, TJsObject& self, TJsObject& function,
                     std::span<const TJsValue> arguments) {
    // One more for the this value: two arguments reserve 3 slots, with this in slot 0 and the
    // frame's base at 1. The start empties the stack, so `arguments` must not view this context's
    // own stack.
    if (!TJsContext_Start(context, arguments.size() + 1))
        return false;
    context.stack.push(TJsValue::Object(self));
    for (const TJsValue& argument : arguments)
        context.stack.push(argument);
    if (TJsContext_PushCall(context, function, static_cast<uint32_t>(arguments.size())))
        return true;
    TJsContext_Cancel(context);
    return false;
}

bool TJsContext_Load(TJsContext& context, const TJsSourceText& source, JsScopeRef scope) {
    // The lock keeps the new function alive until the call has been set up, as a value or plain
    // pointer would not.
    const JsLocked function = TJsFunction_Compile(context, source, std::move(scope));
    if (!function) {
        // No frame exists yet that could catch a syntax error, so it is the result at once.
        if (context.completion == JsCompletion::Throwing)
            context.completion = JsCompletion::Uncaught;
        return false;
    }
    return TJsContext_Call(context, *context.environment.global, *function);
}

TJsContext* TJsContext_NewForSource(TJsEnvironment& environment, const TJsSourceText& source,
                                    JsScopeRef scope) {
    // On failure the scoped holder destroys the context, and the exception or abort cause goes
    // with it.
    ScopedJsContext context{TJsContext_New(environment)};
    if (!context || !TJsContext_Load(*context, source, std::move(scope)))
        return nullptr;
    return context.release();
}

JsCompletion TJsContext_GetCompletion(const TJsContext& context, TJsValue& value) {
    // A context that was aborted also answers `Normal` with undefined, so a caller who must tell
    // it from a running one has to look at `completion`.
    const bool ended = context.frames.empty() && (context.completion == JsCompletion::Returned ||
                                                  context.completion == JsCompletion::Uncaught);
    value = ended ? context.result : TJsValue{};
    return ended ? context.completion : JsCompletion::Normal;
}

bool TJsContext_FindFrame(const TJsContext& context, const TJsObject& self,
                          const TJsObject& function) {
    for (const TJsFrame& frame : context.frames) {
        // The this value lies one slot below the base. A native still in `frameAside` is not
        // found, as only `frames` is searched.
        if (frame.function == &function && context.stack[frame.base - 1].asObject() == &self)
            return true;
    }
    return false;
}
