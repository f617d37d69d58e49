// Which operator each opcode applies, for the opcodes that the interpreter's main switch leaves to
// the general rules of unary, binary and compound assignment operators.
#pragma once

#include <array>
#include <optional>

#include "script/value/operators.h"
#include "script/vm/interpreter.h"

// Sorts opcodes into unary, binary and compound assignment operators and builds, at compile time,
// one row for each. The builder asks for a unary operator first, then a binary one, and only then
// whether the binary one also assigns. The dispatcher reads a row once its own switch has no case
// for the opcode, and the fused paths read it to learn what follows two operands.
constexpr std::optional<JsUnary> JsSym_UnaryOf(JsSym opcode) {
    using enum JsSym;
    switch (opcode) {
    case Not: return JsUnary::Not;
    case Plus: return JsUnary::Plus;
    case Minus: return JsUnary::Minus;
    case BitNot: return JsUnary::BitNot;
    case Void: return JsUnary::Void;
    default: return std::nullopt;
    }
}

// An assigning opcode gives the same operator as its plain form: Add and PlusAssign both give Add.
// The difference is lost here, and JsSym_IsCompoundOpcode brings it back.
constexpr std::optional<JsOperator> JsSym_BinaryOf(JsSym opcode) {
    using enum JsSym;
    switch (opcode) {
    case Add:
    case PlusAssign: return JsOperator::Add;
    case Subtract:
    case MinusAssign: return JsOperator::Subtract;
    case Multiply:
    case MultiplyAssign: return JsOperator::Multiply;
    case Divide:
    case DivideAssign: return JsOperator::Divide;
    case Modulo:
    case ModuloAssign: return JsOperator::Remainder;
    case ShiftLeft:
    case ShiftLeftAssign: return JsOperator::ShiftLeft;
    case ShiftRight:
    case ShiftRightAssign: return JsOperator::ShiftRight;
    case UnsignedShiftRight:
    case UnsignedShiftRightAssign: return JsOperator::ShiftRightUnsigned;
    case BitAnd:
    case BitAndAssign: return JsOperator::BitAnd;
    case BitOr:
    case BitOrAssign: return JsOperator::BitOr;
    case BitXor:
    case BitXorAssign: return JsOperator::BitXor;
    case Equal: return JsOperator::Equal;
    case NotEqual: return JsOperator::NotEqual;
    case StrictEqual: return JsOperator::StrictEqual;
    case StrictNotEqual: return JsOperator::StrictNotEqual;
    case Less: return JsOperator::Less;
    case Greater: return JsOperator::Greater;
    case LessEqual: return JsOperator::LessOrEqual;
    case GreaterEqual: return JsOperator::GreaterOrEqual;
    case Comma: return JsOperator::Comma;
    default: return std::nullopt;
    }
}

// Asked only about opcodes that JsSym_BinaryOf knows, so a new compound opcode needs a case in
// both. Left out here, it would get a Binary row and never store its result.
constexpr bool JsSym_IsCompoundOpcode(JsSym opcode) {
    using enum JsSym;
    switch (opcode) {
    case PlusAssign:
    case MinusAssign:
    case MultiplyAssign:
    case DivideAssign:
    case ModuloAssign:
    case ShiftLeftAssign:
    case ShiftRightAssign:
    case UnsignedShiftRightAssign:
    case BitAndAssign:
    case BitOrAssign:
    case BitXorAssign: return true;
    default: return false;
    }
}

/// How the operators that the main switch leaves out are applied, by opcode.
struct JsOpcodeOperator {
    // None must stay the default: the dispatcher aborts the script on such a row, and
    // ExecuteOperation declines it.
    enum class Kind : uint8_t { None, Unary, Binary, CompoundAssignment };
    Kind kind = Kind::None;
    JsUnary unary = JsUnary::Not;
    // Means something only in Binary and CompoundAssignment rows; elsewhere Add is a filler.
    JsOperator binary = JsOperator::Add;
};

constexpr std::array<JsOpcodeOperator, kJsSymbolCount> MakeJsOpcodeOperators() {
    std::array<JsOpcodeOperator, kJsSymbolCount> rows{};
    for (size_t i = 0; i < kJsSymbolCount; ++i) {
        // Rows are read through JsSym_Index, so JsSym_At has to be its inverse.
        const JsSym opcode = JsSym_At(i);
        if (const std::optional<JsUnary> unary = JsSym_UnaryOf(opcode)) {
            rows[i] = {JsOpcodeOperator::Kind::Unary, *unary};
        } else if (const std::optional<JsOperator> binary = JsSym_BinaryOf(opcode)) {
            const bool compound = JsSym_IsCompoundOpcode(opcode);
            // PlusAssign becomes {CompoundAssignment, Not, Add}, where Not only fills the unary
            // place.
            rows[i] = {compound ? JsOpcodeOperator::Kind::CompoundAssignment
                                : JsOpcodeOperator::Kind::Binary,
                       JsUnary::Not, *binary};
        }
    }
    return rows;
}

constexpr std::array<JsOpcodeOperator, kJsSymbolCount> kJsOpcodeOperators = MakeJsOpcodeOperators();
