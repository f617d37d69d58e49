// The one numbering of tokens, grammar symbols and instruction opcodes.
//
// A literal token becomes the instruction that pushes it, and an operator token the instruction
// that applies it, so lexer, parsers and interpreter all read the same table of symbols.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "base/flags.h"

enum class JsSym : uint8_t {
    // Tokens that carry a value, and the instructions that push something.
    Constant,        ///< A literal: number, string, boolean, null, undefined or a RegExp object.
    PropertyName,    ///< An object literal's property name, pushed as a name.
    Identifier,      ///< Pushes the value of the name.
    LeftIdentifier,  ///< Pushes a reference to the name, or after "." names the property.
    LineBreak,       ///< Only in token arrays.

    // Keywords, in the order of `kJsKeywords`.
    Break,
    Case,
    Catch,
    Continue,
    Default,
    Delete,
    Do,
    Else,
    False,
    Finally,
    For,
    Function,
    If,
    In,
    Instanceof,
    New,
    Null,
    Return,
    Switch,
    This,
    Throw,
    True,
    Try,
    Typeof,
    Undefined,
    Var,
    Void,
    While,
    With,

    // Punctuators, in byte order of their texts: a longer one follows its prefix.
    Not,
    NotEqual,
    StrictNotEqual,
    Modulo,
    ModuloAssign,
    BitAnd,
    LogicalAnd,
    BitAndAssign,
    OpenParen,
    CloseParen,
    Multiply,
    MultiplyAssign,
    Plus,
    Increment,
    PlusAssign,
    Comma,
    Minus,
    Decrement,
    MinusAssign,
    Dot,
    Divide,
    BlockComment,
    LineComment,
    DivideAssign,
    Colon,
    Semicolon,
    Less,
    HtmlComment,
    ShiftLeft,
    ShiftLeftAssign,
    LessEqual,
    Assign,
    Equal,
    StrictEqual,
    Greater,
    GreaterEqual,
    ShiftRight,
    ShiftRightAssign,
    UnsignedShiftRight,
    UnsignedShiftRightAssign,
    Question,
    OpenBracket,
    CloseBracket,
    BitXor,
    BitXorAssign,
    OpenBrace,
    BitOr,
    BitOrAssign,
    LogicalOr,
    CloseBrace,
    BitNot,

    // Made by the parser.
    Add,  ///< Binary "+"; "+" itself is the unary one.
    PostIncrement,
    Subtract,  ///< Binary "-"; "-" itself is negation.
    PostDecrement,
    MemberReference,  ///< Turns [object, name] into a reference.
    Call,
    StoreProperty,  ///< Of a literal: stores top under next into the object below them.
    Jump,
    JumpIfTrue,
    JumpIfFalse,
    PopWith,
    PopFinally,
    ForIn,
    NextProperty,  ///< The next name of a for-in loop, or a jump out of it.
    Pop,           ///< Drops the value of a declaration's initialiser or a for loop's update.
    /// Ends an expression statement; program and eval code keep its value as their result.
    PopResult,
    // Of the variables that a function keeps in slots of its frame.
    SlotGet,     ///< Pushes the variable in slot a.
    SlotSet,     ///< Stores the top value in slot a, and keeps it as the expression's value.
    SlotStore,   ///< The same, dropping the value: an assignment that is a whole statement.
    SlotCallee,  ///< Holds the callee's place for a call of the function in a slot, and pushes
                 ///< this.
    EndOfCode,

    Count,
};

inline constexpr size_t kJsSymbolCount = static_cast<size_t>(JsSym::Count);
inline constexpr JsSym kJsFirstKeyword = JsSym::Break;
inline constexpr JsSym kJsFirstPunctuator = JsSym::Not;
inline constexpr size_t kJsKeywordCount =
    static_cast<size_t>(kJsFirstPunctuator) - static_cast<size_t>(kJsFirstKeyword);
inline constexpr size_t kJsPunctuatorCount =
    static_cast<size_t>(JsSym::Add) - static_cast<size_t>(kJsFirstPunctuator);

constexpr size_t JsSym_Index(JsSym symbol) {
    return static_cast<size_t>(symbol);
}

constexpr JsSym JsSym_At(size_t index) {
    return static_cast<JsSym>(index);
}

/// What a symbol is to the parsers and to the interpreter.
enum class JsSymFlag : uint32_t {
    Statement = 0x1,  ///< A statement keyword or ";".
    Operand = 0x2,
    Binary = 0x8,
    Prefix = 0x10,
    Postfix = 0x20,
    CommentOpener = 0x40,
    OpeningBracket = 0x80,
    ClosingBracket = 0x100,
    CallOrIndex = 0x200,
    NeedsOperand = 0x400,    ///< An operand must follow.
    NeedsReference = 0x800,  ///< Assignments and increments.
    PrefixIncrement = 0x1000,
    Literal = 0x2000,
    ObjectValue = 0x4000,
};
DECLARE_FLAGS(JsSymFlag);
using JsSymFlags = Flags<JsSymFlag>;

/// A smaller precedence binds tighter.
enum class JsPrecedence : int8_t {
    Operand = -1,
    Member = 0,  ///< Also statement symbols.
    Unary,
    Multiplicative,
    Additive,
    Shift,
    Relational,
    Equality,
    BitAnd,
    BitXor,
    BitOr,
    LogicalAnd,
    LogicalOr,
    Conditional,
    Assignment,
    Comma,
    Bracket,
};

struct TJsOperatorRow {
    JsPrecedence precedence = JsPrecedence::Member;
    bool rightToLeft = false;
    JsSymFlags flags;
};

extern const std::array<TJsOperatorRow, kJsSymbolCount> TJsOperatorTable;
/// The names that messages and instruction dumps show.
extern const std::array<std::string_view, kJsSymbolCount> TJsSymbolNames;

inline const TJsOperatorRow& JsSym_Row(JsSym symbol) {
    return TJsOperatorTable[JsSym_Index(symbol)];
}

inline bool JsSym_Has(JsSym symbol, JsSymFlags flags) {
    return JsSym_Row(symbol).flags.hasAny(flags);
}

/// "+=" and its kind, which apply an operator to a reference and store the result there.
inline bool JsSym_IsCompoundAssignment(JsSym symbol) {
    const JsSymFlags flags = JsSym_Row(symbol).flags;
    return symbol != JsSym::Assign && flags.has(JsSymFlag::Binary) &&
           flags.has(JsSymFlag::NeedsReference);
}

inline std::string_view JsSym_Name(JsSym symbol) {
    return TJsSymbolNames[JsSym_Index(symbol)];
}
