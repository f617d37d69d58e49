// A context is one running script: a script element, an event handler or a timer's code.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "base/containers/vector.h"
#include "script/vm/runtime.h"
#include "script/vm/value_stack.h"

class TJsArgs;
struct TJsCode;
struct TJsInstr;

/// One step of a native function; see `native.h`.
using TJsNative = void (*)(TJsContext& context, TJsArgs args);

enum class JsCodeKind : uint8_t {
    Program,
    Eval,
    Function,  ///< A declaration, an event handler, or the body given to `Function`.
    FunctionExpression,
};

/// A text to compile.
struct TJsSourceText {
    std::string_view text;
    int32_t firstLine = 1;
    JsCodeKind kind = JsCodeKind::Program;
    std::string_view parameters;  ///< Of a function: its formal parameters, parted by commas.
};

enum class JsCompletion : uint8_t {
    Normal,
    Returned,  ///< Ended by a return; the result is the value.
    Uncaught,  ///< Ended by an exception, which is the result.
    Throwing,  ///< The result is an exception that has yet to find its handler.
    Aborted,
};

enum class JsAbortCause : uint8_t { OutOfMemory, LoopGuard, FrameLimit, PatternLimit, Host };

/// Why the slice ends after the current step.
enum class JsStop : uint8_t { None, Yield, Wait };

/// Backward jumps and native steps that one activation may make.
inline constexpr uint32_t kJsMaxSteps = 1'000'000;
/// Calls, and the with, try and for-in statements open in them, that a further call may find.
inline constexpr size_t kJsMaxFrames = 1025;

/// One call. From `base` on the stack holds its arguments, then its variables (until they move into
/// an activation object), then its operands. The this value lies just below.
struct TJsFrame {
    TJsObject* function = nullptr;
    uint32_t base = 0;
    uint32_t argumentCount = 0;
    uint32_t resultSlot = 0;
    uint32_t firstBlock = 0;  ///< The first of `TJsContext::blocks` that this call opened.
    uint32_t steps = 0;
    bool constructing = false;

    // Of compiled code.
    TJsCode* code = nullptr;  ///< One reference.
    const TJsInstr* pc = nullptr;
    JsScopeRef scope;
    /// Where declarations go. A function's activation is made only when something needs it.
    TJsObject* variables = nullptr;
    /// Of code that keeps its variables in slots, where they begin; until the variables move into
    /// an activation, which then holds them.
    uint32_t slots = 0;
    uint32_t operands = 0;  ///< Where the operands begin, and the stack of a statement ends.
    /// The operand that the current instruction has had converted so far, plus one; 0 for none.
    uint32_t converted = 0;
    uint8_t attempt = 0;  ///< Of the conversion under way: valueOf and toString in hint order.
    TJsValue completion;  ///< Of program and eval code: the value of the last expression statement.

    // Of a native.
    TJsNative native = nullptr;
    std::array<uint32_t, 4> nativeState{};
    /// The "length" of the this value, for the array methods that work on any object: an object
    /// there is converted once, by its valueOf or toString, before the method begins.
    enum class ThisLength : uint8_t { Unread, Converting, Plain, Converted };
    ThisLength thisLengthState = ThisLength::Unread;
    uint32_t thisLength = 0;  ///< While `Converted`.
    bool started = false;
    bool returned = false;
};

/// What a finally block has interrupted.
enum class JsTransfer : uint8_t { None, Jump, Return, Throw };

/// A with, try or for-in statement that is under way.
struct TJsBlock {
    enum class Kind : uint8_t { With, Try, Catch, Finally, ForIn };

    Kind kind = Kind::With;
    uint32_t stackBase = 0;  ///< The stack of a statement inside the block ends here.
    JsScopeRef outerScope;   ///< Of a with or a catch clause.
    TJsValue value;  ///< What a finally block will return or throw; the name that for-in has found.
    /// The frame's completion value when the finally clause began: a finally clause that ends
    /// normally leaves the value of the statement as its try block or catch clause made it.
    TJsValue completionBeforeFinally;

    const TJsInstr* tryInstr = nullptr;
    JsTransfer pending = JsTransfer::None;
    uint32_t jumpTarget = 0;
    uint32_t jumpBlocks = 0;
    int32_t errorLine = 0;
    bool errorLineElsewhere = false;

    TJsObject* enumerated = nullptr;
    TJsObject* current = nullptr;  ///< The enumerated object or one of its prototypes.
    TJsPropertyCursor cursor;
    /// Receives each name found: the loop variable's object (null for the global one) and name.
    TJsObject* target = nullptr;
    TJsValue targetName;
};

struct TJsContext {
    TJsRuntime& runtime;
    TJsEnvironment& environment;
    Charset charset;
    std::string_view name;
    TJsContext* next = nullptr;

    TJsValueStack stack;
    TVector<TJsFrame> frames;
    TVector<TJsBlock> blocks;
    /// The frame of a native that a call instruction runs at once, kept off `frames` while its
    /// first step runs: most natives end in that step, and need no place there. It takes its place
    /// on top as soon as the native pushes a call or converts an object, and when it does not end
    /// in the step.
    TJsFrame frameAside;
    bool hasFrameAside = false;

    JsCompletion completion = JsCompletion::Normal;
    JsAbortCause abortCause = JsAbortCause::OutOfMemory;
    JsStop stop = JsStop::None;
    TJsValue result;
    int32_t errorLine = 0;  ///< Where the exception was thrown; 0 when unknown.
    /// The line is of another text than the context's own (eval code, a function made from a
    /// string, or code of another context's text); the line of the call in the context's own text
    /// takes its place as the exception leaves it.
    bool errorLineElsewhere = false;
};

/// An idle context; null when memory runs out.
[[nodiscard]] TJsContext* TJsContext_New(TJsEnvironment& environment);
/// Null is ignored. Not from inside the context's own run.
void TJsContext_Destroy(TJsContext* context);
using ScopedJsContext = Scoped<TJsContext, TJsContext_Destroy>;

/// Sets an idle context going on a call. On failure it has ended: aborted, or with the exception as
/// its result.
bool TJsContext_Call(TJsContext& context, TJsObject& self, TJsObject& function,
                     std::span<const TJsValue> arguments = {});
/// The same for a text, with the global object as this. A null scope is the global one.
bool TJsContext_Load(TJsContext& context, const TJsSourceText& source, JsScopeRef scope = {});
/// A new context running that text; null on any failure, a syntax error included.
[[nodiscard]] TJsContext* TJsContext_NewForSource(TJsEnvironment& environment,
                                                  const TJsSourceText& source,
                                                  JsScopeRef scope = {});

/// Runs for about `slice`, and for at least one step. Answers as `TJsRuntime_Tick` does.
Millis TJsContext_Run(TJsContext& context, Millis slice);

/// Drops every frame, without running finally blocks.
void TJsContext_Reset(TJsContext& context);

/// False once it has ended or been aborted.
inline bool TJsContext_IsRunning(const TJsContext& context) {
    return !context.frames.empty() && context.completion != JsCompletion::Aborted;
}

inline bool TJsContext_HasFailed(const TJsContext& context) {
    return context.completion >= JsCompletion::Throwing;
}

/// Whether the current step cannot be finished: it failed, or must be repeated later.
inline bool TJsContext_IsInterrupted(const TJsContext& context) {
    return TJsContext_HasFailed(context) || context.stop != JsStop::None;
}

/// `Returned` or `Uncaught` with the result in `value` for a context that ended so; else `Normal`
/// and undefined.
JsCompletion TJsContext_GetCompletion(const TJsContext& context, TJsValue& value);

/// Ends the script beyond the reach of catch and finally. Answers false, for a failing caller to
/// pass on.
bool TJsContext_Abort(TJsContext& context, JsAbortCause cause = JsAbortCause::OutOfMemory);
std::string_view TJsAbortCause_Text(JsAbortCause cause);

/// Does nothing when the context has already failed.
void TJsContext_Throw(TJsContext& context, const TJsValue& exception);

/// The current step has to wait for the host, and is run again on a later tick. The loop guard
/// does not count it.
inline void TJsContext_RequestStop(TJsContext& context) {
    context.stop = JsStop::Wait;
}

/// Makes `result` the display text of `value` as a string, which may be `value` itself; else
/// undefined, and aborts the context when memory runs out.
bool TJsValue_ToStringValue(TJsContext& context, const TJsValue& value, TJsValue& result);

/// Pushes a value, and aborts the context when the stack cannot grow.
inline bool TJsValueStack_Push(TJsContext& context, TJsValue value) {
    if (!context.stack.reserve(1))
        return TJsContext_Abort(context);
    context.stack.push(std::move(value));
    return true;
}
