/*
 * Holds the one table of the script language's symbols, covering tokens as well as instruction
 * opcodes, since the parser and the compiled code share JsSym. Each row of kSymbols gives a symbol
 * its printed name, its precedence, its grouping and its flags. Two static assertions tie the rows
 * to the enum, by count and then by order. Only because of them may the two Make functions split
 * the rows into arrays indexed by symbol number, one for operator properties and one for names.
 * All of this happens at compile time, so a lookup is a plain array read with no search and no
 * setup call.
 */
#include "script/compiler/symbols.h"

namespace {

using enum JsSymFlag;
using P = JsPrecedence;

// One row of the table. The rows are initialised by position, so the order of these fields is the
// order of the columns below, and a new field needs a value in the matching place of the rows.
struct SymbolRow {
    // Used only by RowsInOrder to check the row's place. It is not copied into either array, where
    // the index alone says which symbol an element belongs to.
    JsSym symbol;
    // The source spelling for tokens, and a made-up label for symbols that no text spells. Where
    // one spelling serves two operations, the plain name belongs to the prefix form and the other
    // gets "<2>": "+" is the unary Plus, while "+<2>" is Add, the binary opcode that the peephole
    // pass tests for.
    std::string_view name;
    // How tightly an operator binds. Statement keywords such as "if" and bare opcodes such as JMP
    // carry Member, the same level as ".", so this value alone does not show that a symbol is an
    // operator; the flags do.
    JsPrecedence precedence;
    // True in exactly the rows of Unary, Assignment and Conditional precedence. With it a = b = c
    // groups as a = (b = c), whereas a - b - c, whose row says false, groups as (a - b) - c.
    bool rightToLeft;
    // The roles a symbol can play; several may be joined, as for "in", which is both Statement and
    // Binary. NeedsReference also matters after parsing: TakesReference in slots.cpp falls back on
    // it for assignments. Were it missing from "+=", the reference on its left would stay
    // unpaired, and the whole function would keep its variables by name instead of in slots.
    // Prefix "++" and "--" do not carry it, nor do delete and typeof, so TakesReference lists
    // those four by opcode.
    JsSymFlags flags;
};

// clang-format off
constexpr SymbolRow kSymbols[] = {
    // symbol                           name            precedence          right  flags
    {JsSym::Constant,                   "<const>",      P::Operand,         false, Operand | Literal},
    {JsSym::PropertyName,               "<dotid>",      P::Operand,         false, Operand},
    {JsSym::Identifier,                 "<id>",         P::Operand,         false, Operand},
    {JsSym::LeftIdentifier,             "<leftid>",     P::Operand,         false, Operand},
    {JsSym::LineBreak,                  "<LT>",         P::Member,          false, {}},

    {JsSym::Break,                      "break",        P::Member,          false, Statement},
    {JsSym::Case,                       "case",         P::Member,          false, Statement},
    {JsSym::Catch,                      "catch",        P::Member,          false, Statement},
    {JsSym::Continue,                   "continue",     P::Member,          false, Statement},
    {JsSym::Default,                    "default",      P::Member,          false, Statement},
    {JsSym::Delete,                     "delete",       P::Unary,           true,  Prefix},
    {JsSym::Do,                         "do",           P::Member,          false, Statement},
    {JsSym::Else,                       "else",         P::Member,          false, Statement},
    {JsSym::False,                      "false",        P::Operand,         false, Operand},
    {JsSym::Finally,                    "finally",      P::Member,          false, Statement},
    {JsSym::For,                        "for",          P::Member,          false, Statement},
    {JsSym::Function,                   "function",     P::Operand,         false, Statement | Operand},
    {JsSym::If,                         "if",           P::Member,          false, Statement},
    {JsSym::In,                         "in",           P::Relational,      false, Statement | Binary},
    {JsSym::Instanceof,                 "instanceof",   P::Relational,      false, Binary},
    {JsSym::New,                        "new",          P::Unary,           true,  Prefix},
    {JsSym::Null,                       "null",         P::Operand,         false, Operand},
    {JsSym::Return,                     "return",       P::Member,          false, Statement},
    {JsSym::Switch,                     "switch",       P::Member,          false, Statement},
    {JsSym::This,                       "this",         P::Operand,         false, Operand},
    {JsSym::Throw,                      "throw",        P::Member,          false, Statement},
    {JsSym::True,                       "true",         P::Operand,         false, Operand},
    {JsSym::Try,                        "try",          P::Member,          false, Statement},
    {JsSym::Typeof,                     "typeof",       P::Unary,           true,  Prefix},
    {JsSym::Undefined,                  "undefined",    P::Operand,         false, Operand},
    {JsSym::Var,                        "var",          P::Member,          false, Statement},
    {JsSym::Void,                       "void",         P::Unary,           true,  Prefix},
    {JsSym::While,                      "while",        P::Member,          false, Statement},
    {JsSym::With,                       "with",         P::Member,          false, Statement},

    {JsSym::Not,                        "!",            P::Unary,           true,  Prefix},
    {JsSym::NotEqual,                   "!=",           P::Equality,        false, Binary},
    {JsSym::StrictNotEqual,             "!==",          P::Equality,        false, Binary},
    {JsSym::Modulo,                     "%",            P::Multiplicative,  false, Binary},
    {JsSym::ModuloAssign,               "%=",           P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::BitAnd,                     "&",            P::BitAnd,          false, Binary},
    {JsSym::LogicalAnd,                 "&&",           P::LogicalAnd,      false, Binary},
    {JsSym::BitAndAssign,               "&=",           P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::OpenParen,                  "(",            P::Bracket,         false, OpeningBracket | NeedsOperand},
    {JsSym::CloseParen,                 ")",            P::Bracket,         false, ClosingBracket},
    {JsSym::Multiply,                   "*",            P::Multiplicative,  false, Binary},
    {JsSym::MultiplyAssign,             "*=",           P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::Plus,                       "+",            P::Unary,           true,  Prefix},
    {JsSym::Increment,                  "++",           P::Unary,           true,  Prefix | PrefixIncrement},
    {JsSym::PlusAssign,                 "+=",           P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::Comma,                      ",",            P::Comma,           false, Binary},
    {JsSym::Minus,                      "-",            P::Unary,           true,  Prefix},
    {JsSym::Decrement,                  "--",           P::Unary,           true,  Prefix | PrefixIncrement},
    {JsSym::MinusAssign,                "-=",           P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::Dot,                        ".",            P::Member,          false, Binary},
    {JsSym::Divide,                     "/",            P::Multiplicative,  false, Binary},
    {JsSym::BlockComment,               "/*",           P::Member,          false, CommentOpener},
    {JsSym::LineComment,                "//",           P::Member,          false, CommentOpener},
    {JsSym::DivideAssign,               "/=",           P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::Colon,                      ":",            P::Conditional,     true,  Binary},
    {JsSym::Semicolon,                  ";",            P::Member,          false, Statement},
    {JsSym::Less,                       "<",            P::Relational,      false, Binary},
    {JsSym::HtmlComment,                "<!--",         P::Member,          false, CommentOpener},
    {JsSym::ShiftLeft,                  "<<",           P::Shift,           false, Binary},
    {JsSym::ShiftLeftAssign,            "<<=",          P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::LessEqual,                  "<=",           P::Relational,      false, Binary},
    {JsSym::Assign,                     "=",            P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::Equal,                      "==",           P::Equality,        false, Binary},
    {JsSym::StrictEqual,                "===",          P::Equality,        false, Binary},
    {JsSym::Greater,                    ">",            P::Relational,      false, Binary},
    {JsSym::GreaterEqual,               ">=",           P::Relational,      false, Binary},
    {JsSym::ShiftRight,                 ">>",           P::Shift,           false, Binary},
    {JsSym::ShiftRightAssign,           ">>=",          P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::UnsignedShiftRight,         ">>>",          P::Shift,           false, Binary},
    {JsSym::UnsignedShiftRightAssign,   ">>>=",         P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::Question,                   "?",            P::Conditional,     true,  Binary},
    {JsSym::OpenBracket,                "[",            P::Bracket,         false, OpeningBracket},
    {JsSym::CloseBracket,               "]",            P::Bracket,         false, ClosingBracket},
    {JsSym::BitXor,                     "^",            P::BitXor,          false, Binary},
    {JsSym::BitXorAssign,               "^=",           P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::OpenBrace,                  "{",            P::Bracket,         false, OpeningBracket},
    {JsSym::BitOr,                      "|",            P::BitOr,           false, Binary},
    {JsSym::BitOrAssign,                "|=",           P::Assignment,      true,  Binary | NeedsReference},
    {JsSym::LogicalOr,                  "||",           P::LogicalOr,       false, Binary},
    {JsSym::CloseBrace,                 "}",            P::Bracket,         false, ClosingBracket},
    {JsSym::BitNot,                     "~",            P::Unary,           true,  Prefix},

    {JsSym::Add,                        "+<2>",         P::Additive,        false, Binary},
    {JsSym::PostIncrement,              "++<2>",        P::Unary,           true,  Postfix | NeedsReference},
    {JsSym::Subtract,                   "-<2>",         P::Additive,        false, Binary},
    {JsSym::PostDecrement,              "--<2>",        P::Unary,           true,  Postfix | NeedsReference},
    {JsSym::MemberReference,            ".<2>",         P::Member,          false, Binary},
    {JsSym::Call,                       "[call]",       P::Operand,         false, Operand},
    {JsSym::StoreProperty,              ".=2",          P::Comma,           false, Binary},
    {JsSym::Jump,                       "JMP",          P::Member,          false, {}},
    {JsSym::JumpIfTrue,                 "JT",           P::Member,          false, {}},
    {JsSym::JumpIfFalse,                "JF",           P::Member,          false, {}},
    {JsSym::PopWith,                    "PopWith",      P::Member,          false, {}},
    {JsSym::PopFinally,                 "PopFinally",   P::Member,          false, {}},
    {JsSym::ForIn,                      "FORIN",        P::Member,          false, {}},
    {JsSym::NextProperty,               "GETPROP",      P::Member,          false, {}},
    {JsSym::Pop,                        "POP",          P::Member,          false, {}},
    {JsSym::PopResult,                  "POPRESULT",    P::Member,          false, {}},
    {JsSym::SlotGet,                    "SLOT",         P::Member,          false, {}},
    {JsSym::SlotSet,                    "SLOT=",        P::Member,          false, {}},
    {JsSym::SlotStore,                  "SLOT=POP",     P::Member,          false, {}},
    {JsSym::SlotCallee,                 "SLOTCALLEE",   P::Member,          false, {}},
    {JsSym::EndOfCode,                  "end of code",  P::Member,          false, {}},
};
// clang-format on

static_assert(std::size(kSymbols) == kJsSymbolCount);

// Compares each row's own symbol with the one its position stands for. The count assertion above
// cannot see two rows exchanged, because the number of rows stays right.
constexpr bool RowsInOrder() {
    for (size_t i = 0; i < std::size(kSymbols); ++i) {
        // Break stands at index 5 and Case at 6. If their rows were swapped, index 5 would hold
        // Case where JsSym_At(5) is Break, and the build would stop here rather than give each the
        // other's name.
        if (kSymbols[i].symbol != JsSym_At(i))
            return false;
    }
    return true;
}
// A new symbol therefore needs its row at the same position as in the enum, not merely somewhere
// in the table.
static_assert(RowsInOrder(), "a row of each symbol, in the order of JsSym");

// Keeps only the three columns that describe an operator, leaving the names in an array of their
// own.
constexpr std::array<TJsOperatorRow, kJsSymbolCount> MakeOperatorTable() {
    std::array<TJsOperatorRow, kJsSymbolCount> table{};
    // The row's index serves directly as the symbol's index. Element 0, for Constant, becomes
    // Operand precedence, left to right, with the flags Operand and Literal.
    for (size_t i = 0; i < std::size(kSymbols); ++i)
        table[i] = {kSymbols[i].precedence, kSymbols[i].rightToLeft, kSymbols[i].flags};
    return table;
}

// The views point at string literals, which live as long as the program, so copying a view out of
// the array is enough to keep a name.
constexpr std::array<std::string_view, kJsSymbolCount> MakeNames() {
    std::array<std::string_view, kJsSymbolCount> names{};
    for (size_t i = 0; i < std::size(kSymbols); ++i)
        names[i] = kSymbols[i].name;
    return names;
}

}  // namespace

// constinit makes the build fail unless the value is computed at compile time. The table is thus
// complete before any dynamic initialiser runs, and one in another source file may read it.
constinit const std::array<TJsOperatorRow, kJsSymbolCount> TJsOperatorTable = MakeOperatorTable();
// Indexed like the operator table, so one symbol number finds both its properties and its name.
constinit const std::array<std::string_view, kJsSymbolCount> TJsSymbolNames = MakeNames();
