// Compiled code: what the compiler makes of a text, and what the interpreter runs.
#pragma once

#include <cstdint>
#include <span>

#include "base/containers/vector.h"
#include "script/compiler/symbols.h"
#include "script/vm/function.h"

/// What the compiler knows of an instruction beyond its operation.
enum class JsInstrFlag : uint32_t {
    EndOfExpression = 0x1,  ///< Of an expression statement, or of a list element.
    EndOfStatement = 0x2,   ///< The jump of break or continue, return, throw.
    FirstOfStatement = 0x4,
    IfJump = 0x8,
    LoopExit = 0x10,
    ContinueJump = 0x20,
    BreakJump = 0x40,
    DoWhileJump = 0x80,
    DefaultDispatch = 0x100,  ///< The jump into a switch's default clause.
    /// Of a reference to the target of a compound assignment or an increment: its value is read
    /// as the reference is made, before the right side runs.
    ReadsTarget = 0x200,
    /// Of a reference to a callee, which is only the object and the name: a primitive object stays
    /// as it is, for the call to wrap only where the callee needs an object.
    Callee = 0x400,
    /// Of a call or a new: the callee is a reference, whose base is the this value.
    ReferenceCallee = 0x800,
    /// Of a compound assignment or an increment: its target is the variable in slot a, whose value
    /// is below the operand. Of a call or a new: SlotCallee has pushed the callee and this.
    Slot = 0x1000,
    /// Of a comparison: the jump that followed it is made by it, to a.
    ThenJumpIfFalse = 0x2000,
    ThenJumpIfTrue = 0x4000,
    /// Of a SlotGet before an increment of that slot whose value is dropped: the variable, while
    /// it holds an int, steps in place and the two instructions after it are passed over.
    StepsInPlace = 0x8000,
    /// Of a SlotGet before a constant or another SlotGet and an arithmetic operator or a
    /// comparison: two numbers are added or compared at once, the three instructions as one.
    QuickOperands = 0x10000,
};
DECLARE_FLAGS(JsInstrFlag);
using JsInstrFlags = Flags<JsInstrFlag>;

/// One instruction. Its operands:
///
///     Constant, PropertyName          value: what is pushed (a name as its string)
///     Identifier, LeftIdentifier      name, value: the name and its string
///     Catch                           name: of the exception's variable
///     Function                        function: the nested code
///     Call, New                       a: the argument count
///     Delete, Typeof                  a: 1 when applied to a reference
///     Try                             a: the catch clause, b: the finally clause
///     jumps, Case, &&, ||, ?, :       a: the target
///     Jump of break and continue      b: the with, try and for-in blocks that it leaves
///     NextProperty                    a: the exit, b: the blocks that it leaves
///     Slot instructions               a: the slot, name: the variable's; of a call, b
///     what takes a reference          b: how many instructions back the reference was made,
///                                     while the function is compiled
struct TJsInstr {
    JsSym opcode = JsSym::EndOfCode;
    JsInstrFlags flags;
    uint32_t a = 0;
    uint32_t b = 0;
    TAtom* name = nullptr;        ///< One reference.
    TJsCode* function = nullptr;  ///< Held by the code's `functions`.
    TJsValue value;
    /// Where the name was last found in an object's properties: a guess that saves a search.
    mutable uint32_t hint = 0;
    /// The text that the instruction (after grouping: its statement) comes from, for messages.
    int32_t offset = 0;
    int32_t length = 0;
    int32_t line = 0;
};

// Its name, code and value are pointers to what lies elsewhere.
template <>
inline constexpr bool kMovesByBytes<TJsInstr> = true;

/// Drops what an instruction owns: its name, and the lock on a constant object.
void TJsInstr_Release(TJsInstr& instr);

/// The catch target of a try statement without a catch clause.
inline constexpr uint32_t kJsNoCatch = UINT32_MAX;

/// The most instructions of one code object.
inline constexpr uint32_t kJsMaxInstructions = uint32_t{1} << 24;

/// One compiled text or function body. Shared by every function object made from it, and by the
/// frames that run it.
struct TJsCode {
    int32_t refCount = 1;
    TAtom* name = nullptr;  ///< One reference; null for anonymous code.
    JsCodeKind kind = JsCodeKind::Program;
    TVector<TAtom*> parameters;  ///< One reference each, in order.
    TVector<TAtom*> variables;   ///< Declared with var, in order of appearance, repeats kept.
    /// Nested codes in order of appearance, one reference each; those of declarations have a name
    /// and kind `Function`.
    TVector<TJsCode*> functions;
    TVector<TJsInstr> instructions;  ///< Ends with EndOfCode.
    JsStringRef source;              ///< Of the whole text, shared with the nested codes.
    /// For a function, the text between its braces; else the whole text.
    uint32_t bodyOffset = 0;
    uint32_t bodyLength = 0;

    /// Whether a call keeps the variables in slots of its frame, where the code reaches them by
    /// number: the formal parameters first, then `locals`. Only the code itself names them, so the
    /// call needs no activation object until f.arguments or eval asks for one.
    bool inSlots = false;
    /// The names of the variables and declared functions that are not parameters, borrowed from
    /// `variables` and `functions`.
    TVector<TAtom*> locals;
    /// Of a function declaration in code that keeps slots: the slot that holds it.
    uint32_t slot = 0;
};

/// Whether a call of the code gives the functions that it makes a scope node for its slots, through
/// which eval code that they run reaches the variables.
inline bool TJsCode_HasFrameNode(const TJsCode& code) {
    return code.inSlots && !code.functions.empty();
}

/// The slots of a call of code that keeps them: one for each formal parameter and local.
inline uint32_t TJsCode_SlotCount(const TJsCode& code) {
    return static_cast<uint32_t>(code.parameters.size() + code.locals.size());
}

/// Compiles a text in the context's charset. Null when it threw a SyntaxError into the context, or
/// aborted it.
[[nodiscard]] JsCodeRef TJsCode_Compile(TJsContext& context, const TJsSourceText& source);

/// Appends the names of a parameter text ("a, b") to the code's parameters. False after a
/// SyntaxError or an abort.
bool TJsFunction_AddParameter(TJsContext& context, TJsCode& code, std::string_view text);

/// "function name(a,b) {body}", with "anonymous" for a nameless function. Null when memory runs
/// out.
[[nodiscard]] JsStringRef TJsCode_ToSource(const TJsCode& code);
