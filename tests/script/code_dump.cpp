/*
 * Turns token arrays and instruction lists into one line of text that a test can compare with an
 * expected string. Both dump functions walk their list in order and share the helper for
 * constants, so a value looks alike in tokens and in code. An instruction's opcode is tried first,
 * and the general flag suffixes are reached only by opcodes without a form of their own.
 */
#include "tests/script/code_dump.h"

#include "script/value/conversions.h"

namespace {

// Quotes inside a string are not escaped, so a string holding '7 dumps as ''7'.
std::string ValueText(const TJsValue& value) {
    JsTextBuffer buffer;
    const std::string text{TJsValue_FormatText(buffer, value)};
    return value.isString() ? "'" + text + "'" : text;
}

bool IsJump(JsSym opcode) {
    switch (opcode) {
    case JsSym::Jump:
    case JsSym::JumpIfTrue:
    case JsSym::JumpIfFalse:
    case JsSym::LogicalAnd:
    case JsSym::LogicalOr:
    case JsSym::Question:
    case JsSym::Colon:
    case JsSym::Case:
    case JsSym::NextProperty: return true;
    default: return false;
    }
}

std::string InstrText(const TJsInstr& instr) {
    std::string text{JsSym_Name(instr.opcode)};
    switch (instr.opcode) {
    case JsSym::Constant: return ValueText(instr.value);
    case JsSym::PropertyName: return text + std::string{instr.value.string().text()};
    case JsSym::Identifier:
    case JsSym::LeftIdentifier:
    case JsSym::Catch: return text + std::string{TAtom_View(instr.name)};
    case JsSym::SlotGet:
    case JsSym::SlotSet:
    case JsSym::SlotStore:
    case JsSym::SlotCallee: return text + std::to_string(instr.a);
    case JsSym::Call:
    case JsSym::New:
        // The slot number comes from b because a is already printed: a of 2 and b of 3 give
        // "2slot3". ReferenceCallee is tested first and hides the slot.
        return text + std::to_string(instr.a) +
               (instr.flags.has(JsInstrFlag::ReferenceCallee) ? "ref"
                : instr.flags.has(JsInstrFlag::Slot)          ? "slot" + std::to_string(instr.b)
                                                              : "");
    case JsSym::Delete:
    case JsSym::Typeof: return text + (instr.a ? "ref" : "");
    case JsSym::Try:
        return text + "(" + (instr.a == kJsNoCatch ? "-" : std::to_string(instr.a)) + "," +
               std::to_string(instr.b) + ")";
    case JsSym::Function: return text + "(" + std::string{TAtom_View(instr.function->name)} + ")";
    default: break;
    }
    // The first match returns, so one suffix at most is added, and a is read as a jump target or a
    // slot number accordingly.
    if (instr.flags.has(JsInstrFlag::ThenJumpIfFalse))
        return text + "JF->" + std::to_string(instr.a);
    if (instr.flags.has(JsInstrFlag::ThenJumpIfTrue))
        return text + "JT->" + std::to_string(instr.a);
    if (instr.flags.has(JsInstrFlag::Slot))
        return text + "slot" + std::to_string(instr.a);
    if (IsJump(instr.opcode)) {
        text += "->" + std::to_string(instr.a);
        // A jump to 4 dumps as "->4" when b is 0 and as "->4/2" when b is 2.
        if (instr.b > 0)
            text += "/" + std::to_string(instr.b);
    }
    return text;
}

}  // namespace

std::string DumpTokens(const TJsTokenArray& tokens) {
    std::string text;
    for (const TJsToken& token : tokens.tokens) {
        if (!text.empty())
            text += ' ';
        switch (token.kind) {
        case JsSym::LineBreak: text += "LT" + std::to_string(token.line); break;
        case JsSym::Identifier: text += TAtom_View(token.name.get()); break;
        case JsSym::Constant: text += ValueText(token.value); break;
        default: text += JsSym_Name(token.kind); break;
        }
    }
    return text;
}

std::string DumpCode(const TJsCode& code) {
    std::string text;
    for (const TJsInstr& instr : code.instructions) {
        if (!text.empty())
            text += ' ';
        text += InstrText(instr);
    }
    return text;
}
