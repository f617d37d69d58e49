// Expressions, by recursive descent over the precedence levels. Constants are folded as they are
// emitted, but only where both operands are whole constants: an operand that a jump ends (?:, &&,
// ||) never folds.
#include "script/compiler/parser.h"
#include "script/value/operators.h"
#include "script/vm/context.h"
#include "script/vm/runtime.h"

namespace {

using ExprResult = std::optional<TJsExprInfo>;

// Object constants, which RegExp literals are, are left out. Folding overwrites one constant and
// may pop another, so it is kept to plain values, and an operator on a RegExp literal is emitted
// as an instruction.
bool IsConstant(const TJsInstr& instr) {
    return instr.opcode == JsSym::Constant && !instr.value.isObject();
}

// A compound assignment maps to the same operator as its plain form, so PlusAssign and Add both
// give JsOperator::Add. Symbols with no case here, such as In, give nothing, and
// TJsParser_EmitOperator then emits an instruction for them instead of folding.
std::optional<JsOperator> BinaryOperatorOf(JsSym symbol) {
    switch (symbol) {
    case JsSym::Add:
    case JsSym::PlusAssign: return JsOperator::Add;
    case JsSym::Subtract:
    case JsSym::MinusAssign: return JsOperator::Subtract;
    case JsSym::Multiply:
    case JsSym::MultiplyAssign: return JsOperator::Multiply;
    case JsSym::Divide:
    case JsSym::DivideAssign: return JsOperator::Divide;
    case JsSym::Modulo:
    case JsSym::ModuloAssign: return JsOperator::Remainder;
    case JsSym::ShiftLeft:
    case JsSym::ShiftLeftAssign: return JsOperator::ShiftLeft;
    case JsSym::ShiftRight:
    case JsSym::ShiftRightAssign: return JsOperator::ShiftRight;
    case JsSym::UnsignedShiftRight:
    case JsSym::UnsignedShiftRightAssign: return JsOperator::ShiftRightUnsigned;
    case JsSym::BitAnd:
    case JsSym::BitAndAssign: return JsOperator::BitAnd;
    case JsSym::BitOr:
    case JsSym::BitOrAssign: return JsOperator::BitOr;
    case JsSym::BitXor:
    case JsSym::BitXorAssign: return JsOperator::BitXor;
    case JsSym::Equal: return JsOperator::Equal;
    case JsSym::NotEqual: return JsOperator::NotEqual;
    case JsSym::StrictEqual: return JsOperator::StrictEqual;
    case JsSym::StrictNotEqual: return JsOperator::StrictNotEqual;
    case JsSym::Less: return JsOperator::Less;
    case JsSym::Greater: return JsOperator::Greater;
    case JsSym::LessEqual: return JsOperator::LessOrEqual;
    case JsSym::GreaterEqual: return JsOperator::GreaterOrEqual;
    case JsSym::Comma: return JsOperator::Comma;
    default: return std::nullopt;
    }
}

// Holds the prefix operators that can be folded. Delete, Typeof, Increment and Decrement are
// absent because ParseUnary handles them itself: they may need their operand as a reference, not
// as a value.
std::optional<JsUnary> UnaryOperatorOf(JsSym symbol) {
    switch (symbol) {
    case JsSym::Not: return JsUnary::Not;
    case JsSym::Plus: return JsUnary::Plus;
    case JsSym::Minus: return JsUnary::Minus;
    case JsSym::BitNot: return JsUnary::BitNot;
    case JsSym::Void: return JsUnary::Void;
    default: return std::nullopt;
    }
}

/// A constant for the operand that starts at `start`, the last instruction.
bool EmitUnary(TJsParser& parser, JsSym symbol, uint32_t start) {
    TVector<TJsInstr>& out = *parser.out;
    const std::optional<JsUnary> unary = UnaryOperatorOf(symbol);
    // The size test proves that the operand is a single instruction. For "-5" in empty code, start
    // is 0 and the size is 1, so the 5 becomes -5 in place and no instruction is added. For "-(a ?
    // 1 : 2)" the last instruction is also a constant, but the size is larger, so nothing folds.
    if (unary && out.size() == start + 1 && IsConstant(out.back())) {
        out.back().value = TJsContext_ApplyUnary(*unary, out.back().value);
        return true;
    }
    return TJsParser_EmitOp(parser, symbol).has_value();
}

/// Folds when each operand is one constant: the left at `left`, the right at `right`.
bool TJsParser_EmitOperator(TJsParser& parser, JsSym symbol, uint32_t left, uint32_t right) {
    TVector<TJsInstr>& out = *parser.out;
    const std::optional<JsOperator> op = BinaryOperatorOf(symbol);
    // The first test shows that the left operand is one instruction, the second that the right one
    // is. In "1 + 2 * 3" the product has already folded to 6 at index 1, so left is 0, right is 1,
    // the size is 2, and 7 is left at index 0. In "a + 1 + 2" the left operand is three
    // instructions and right is 3, so the last addition stays an instruction.
    if (op && right == left + 1 && out.size() == right + 1 && IsConstant(out[left]) &&
        IsConstant(out[right])) {
        TJsValue result;
        // A failure here ends the parse. The result goes to a separate value, so both operands
        // stay intact until the operator is done.
        if (!TJsContext_ApplyOperator(parser.context, *op, out[left].value, out[right].value,
                                      result))
            return false;
        // The result takes the left operand's slot, so the start index held by the caller still
        // marks the folded expression and an enclosing operator can fold it again.
        out.pop();
        out.back().value = std::move(result);
        return true;
    }
    return TJsParser_EmitOp(parser, symbol).has_value();
}

/// The binary operator that the token is in this place: "+" and "-" after an operand add and
/// subtract.
std::optional<JsSym> BinarySymbolOf(const TJsToken& token) {
    switch (token.kind) {
    case JsSym::Plus: return JsSym::Add;
    case JsSym::Minus: return JsSym::Subtract;
    // These are refused before the table is asked, because other functions consume them:
    // ParseMember the dot, ParseConditionalRest the question mark and colon,
    // TJsParser_ParseExpression the comma. Taking a comma here would merge the arguments of a call
    // into one.
    case JsSym::Dot:
    case JsSym::Comma:
    case JsSym::Question:
    case JsSym::Colon: return std::nullopt;
    default: break;
    }
    const TJsOperatorRow& row = JsSym_Row(token.kind);
    // Symbols with both flags are the assignments. They are left for TJsParser_ParseAssignment,
    // which groups them from the right and needs their left side as a reference.
    if (!row.flags.has(JsSymFlag::Binary) || row.flags.has(JsSymFlag::NeedsReference))
        return std::nullopt;
    return token.kind;
}

bool MissingExpression(TJsParser& parser) {
    return TJsParser_RaiseSyntaxError(parser, "missing expression");
}

// Also raised inside array and object literals: when an element is followed by neither a comma nor
// the closing bracket, when the text ends too early, or when a property name has the wrong kind.
bool NotClosed(TJsParser& parser) {
    return TJsParser_RaiseSyntaxError(parser, "parenthesis is not closed");
}

/// Consumes the closing bracket, or reports the open one.
bool ExpectClosing(TJsParser& parser, JsSym closing) {
    if (!TJsParser_At(parser, closing))
        return NotClosed(parser);
    TJsParser_TakeToken(parser);
    return true;
}

/// Parses with "in" allowed again, as inside any bracket.
template <typename Parse>
auto WithIn(TJsParser& parser, Parse parse) {
    // The old value is put back, also after a failed parse, so nested brackets work: with noIn
    // set, "(a in b)" accepts the "in" between the parentheses, and an "in" after the ")" again
    // ends the operand.
    const bool noIn = std::exchange(parser.noIn, false);
    auto result = parse();
    parser.noIn = noIn;
    return result;
}

/// Arguments up to and with the ")"; their count.
std::optional<uint32_t> ParseArguments(TJsParser& parser) {
    TJsParser_TakeToken(parser);
    uint32_t count = 0;
    const bool parsed = WithIn(parser, [&] {
        if (TJsParser_At(parser, JsSym::CloseParen))
            return true;
        for (;;) {
            // Each argument is an assignment expression, so a comma separates arguments and is not
            // the comma operator: "f(a, b)" counts 2. After a comma another argument has to
            // follow, so "f(a,)" is a SyntaxError, while "f()" has already returned with 0.
            if (!TJsParser_ParseAssignment(parser))
                return false;
            ++count;
            if (!TJsParser_At(parser, JsSym::Comma))
                return true;
            TJsParser_TakeToken(parser);
        }
    });
    if (!parsed || !TJsParser_Expect(parser, JsSym::CloseParen))
        return std::nullopt;
    return count;
}

/// Calls `new` on the global constructor of that name, as a literal does.
bool EmitNewOf(TJsParser& parser, JsWord word) {
    if (!TJsParser_EmitName(parser, JsSym::LeftIdentifier,
                            parser.context.runtime.string(word).atom))
        return false;
    (*parser.out).back().flags.set(JsInstrFlag::Callee);
    // The name just emitted is the reference, one instruction back, so TJsParser_EmitTaking works
    // out a distance of 1. There are no arguments; the literal's contents are stored into the new
    // object afterwards.
    return TJsParser_EmitTaking(parser, JsSym::New, TJsParser_Here(parser) - 1, 0,
                                JsInstrFlag::ReferenceCallee)
        .has_value();
}

bool EmitConstant(TJsParser& parser, TJsValue value) {
    TJsInstr* instr = TJsParser_NewInstr(parser, JsSym::Constant);
    if (!instr)
        return false;
    instr->value = std::move(value);
    return true;
}

/// After "[": the elements, each stored under its index, up to the "]" which is left.
bool TJsParser_ParseArrayLiteral(TJsParser& parser) {
    if (!EmitNewOf(parser, JsWord::Array))
        return false;
    // The index the next element will get, holes included. In "[1,,3]" the 3 is stored under 2 and
    // both counters end at 3. In "[1,,]" index ends at 2 but stored at 1, so the length has to be
    // set to 2. In "[1,]" both are 1: one comma after an element makes no hole.
    uint32_t index = 0;
    uint32_t stored = 0;  // Elements up to the last one stored.
    for (;;) {
        const TJsToken* token = TJsParser_PeekToken(parser);
        if (!token)
            return NotClosed(parser);
        if (token->kind == JsSym::CloseBracket)
            break;
        // A comma met here stands for a hole, because the comma that follows an element is
        // consumed at the end of that element's round. The hole takes up an index and emits
        // nothing.
        if (token->kind == JsSym::Comma) {
            TJsParser_TakeToken(parser);
            ++index;
            continue;
        }
        if (!EmitConstant(parser, TJsValue::Integer(index)) || !TJsParser_ParseAssignment(parser) ||
            !TJsParser_EmitOp(parser, JsSym::StoreProperty, 0, 0, JsInstrFlag::EndOfExpression))
            return false;
        stored = ++index;
        if (TJsParser_At(parser, JsSym::Comma))
            TJsParser_TakeToken(parser);
        else if (!TJsParser_At(parser, JsSym::CloseBracket))
            return NotClosed(parser);
    }
    if (stored == index)
        return true;
    // Holes at the end count in the length, though nothing is stored for them.
    JsStringRef length{&parser.context.runtime.string(JsWord::Length)};
    // The length is set with the same sequence as an element: a key, a value, then StoreProperty.
    // The key is a PropertyName instruction instead of an index constant.
    TJsInstr name;
    name.opcode = JsSym::PropertyName;
    name.value = TJsValue::String(std::move(length));
    return TJsParser_Emit(parser, std::move(name)) &&
           EmitConstant(parser, TJsValue::Integer(index)) &&
           TJsParser_EmitOp(parser, JsSym::StoreProperty, 0, 0, JsInstrFlag::EndOfExpression);
}

/// After "{": name and value pairs up to the "}" which is left.
bool TJsParser_ParseObjectLiteral(TJsParser& parser) {
    if (!EmitNewOf(parser, JsWord::Object))
        return false;
    for (;;) {
        const TJsToken* token = TJsParser_PeekToken(parser);
        if (!token)
            return NotClosed(parser);
        if (token->kind == JsSym::CloseBrace)
            return true;
        if (token->kind == JsSym::Identifier) {
            // The name becomes a PropertyName, so "{a: 1}" does not read a variable a. The token
            // goes on owning the atom; the pointer is used right away.
            TAtom* name = TJsParser_TakeToken(parser).name.get();
            if (!TJsParser_EmitName(parser, JsSym::PropertyName, name))
                return false;
        } else if (token->kind == JsSym::Constant &&
                   (token->value.isString() || token->value.isNumber())) {
            // A string or number key is pushed as a constant, and its value is moved out of the
            // token, which must not be read for it again. Constants of other types are refused as
            // keys.
            if (!EmitConstant(parser, std::move(TJsParser_TakeToken(parser).value)))
                return false;
        } else {
            return NotClosed(parser);
        }
        if (!TJsParser_Expect(parser, JsSym::Colon) || !TJsParser_ParseAssignment(parser) ||
            !TJsParser_EmitOp(parser, JsSym::StoreProperty, 0, 0, JsInstrFlag::EndOfExpression))
            return false;
        // A comma just before the "}" is accepted, since the next round sees the brace and
        // returns. Two commas in a row are not: the second is no valid key.
        if (TJsParser_At(parser, JsSym::Comma))
            TJsParser_TakeToken(parser);
        else if (!TJsParser_At(parser, JsSym::CloseBrace))
            return NotClosed(parser);
    }
}

ExprResult ParsePrimary(TJsParser& parser) {
    const TJsToken* token = TJsParser_PeekToken(parser);
    if (!token || !TJsParser_BeginsExpression(*token)) {
        MissingExpression(parser);
        return std::nullopt;
    }
    // Taken before anything is emitted, so start is the index of the operand's first instruction.
    // The folding tests count from it.
    const TJsExprInfo info{TJsParser_Here(parser)};
    switch (token->kind) {
    case JsSym::Identifier: {
        TAtom* name = TJsParser_TakeToken(parser).name.get();
        if (!TJsParser_EmitName(parser, JsSym::Identifier, name))
            return std::nullopt;
        return TJsExprInfo{info.start, true};
    }
    case JsSym::Constant: {
        // After an abort the token keeps its value, which goes with the tokens.
        TJsInstr* instr = TJsParser_NewInstr(parser, JsSym::Constant);
        if (!instr)
            return std::nullopt;
        TJsToken& taken = TJsParser_TakeToken(parser);
        instr->value = std::move(taken.value);
        // The instruction holds the RegExp object's lock from now on.
        (void)taken.object.release();
        return info;
    }
    case JsSym::This:
        TJsParser_TakeToken(parser);
        return TJsParser_EmitOp(parser, JsSym::This) ? ExprResult{info} : std::nullopt;
    case JsSym::OpenParen: {
        TJsParser_TakeToken(parser);
        ExprResult inner =
            WithIn(parser, [&] { return TJsParser_ParseRequiredExpression(parser); });
        if (!inner || !ExpectClosing(parser, JsSym::CloseParen))
            return std::nullopt;
        // Parentheses emit no instruction and pass on whether the inside is a reference. So
        // "(a.b)()" still calls with a as its this value and "(a) = 1" is accepted, while "(a, b)
        // = 1" is refused because the comma has cleared the flag.
        return TJsExprInfo{info.start, inner->reference};
    }
    case JsSym::OpenBracket:
    case JsSym::OpenBrace: {
        const JsSym closing =
            token->kind == JsSym::OpenBracket ? JsSym::CloseBracket : JsSym::CloseBrace;
        TJsParser_TakeToken(parser);
        const bool parsed = WithIn(parser, [&] {
            return closing == JsSym::CloseBracket ? TJsParser_ParseArrayLiteral(parser)
                                                  : TJsParser_ParseObjectLiteral(parser);
        });
        if (!parsed || !ExpectClosing(parser, closing))
            return std::nullopt;
        return info;
    }
    case JsSym::Function: {
        TJsCode* function = WithIn(parser, [&] {
            return TJsParser_ParseFunction(parser, JsCodeKind::FunctionExpression);
        });
        if (!function)
            return std::nullopt;
        // The instruction is made after the function has been parsed, so the pointer to it is not
        // held while other code is being emitted.
        TJsInstr* instr = TJsParser_NewInstr(parser, JsSym::Function);
        if (!instr)
            return std::nullopt;
        instr->function = function;
        return info;
    }
    // Reached by prefix operators, which pass TJsParser_BeginsExpression but are no primary. In
    // "new -x", for example, the callee is parsed without going through ParseUnary.
    default: MissingExpression(parser); return std::nullopt;
    }
}

/// "." and a name, or "[" and an expression.
bool ParseMember(TJsParser& parser, JsSym bracket) {
    TJsParser_TakeToken(parser);
    if (bracket == JsSym::Dot) {
        const TJsToken* token = TJsParser_PeekToken(parser);
        if (!token || token->kind != JsSym::Identifier)
            return TJsParser_SyntaxError(parser, JsSym::Identifier, token);
        TAtom* name = TJsParser_TakeToken(parser).name.get();
        // Both forms end in a Dot instruction, with the object and the key before it.
        // TJsInstrArray_MakeReference relies on that: it looks at the last instruction to turn a
        // read into a reference.
        return TJsParser_EmitName(parser, JsSym::LeftIdentifier, name) &&
               TJsParser_EmitOp(parser, JsSym::Dot);
    }
    return WithIn(parser, [&] { return TJsParser_ParseRequiredExpression(parser).has_value(); }) &&
           ExpectClosing(parser, JsSym::CloseBracket) && TJsParser_EmitOp(parser, JsSym::Dot);
}

bool IsMemberBracket(const TJsToken* token) {
    return token && (token->kind == JsSym::Dot || token->kind == JsSym::OpenBracket);
}

/// Calls the callee that ends the code: a member or name becomes a reference, so that its object
/// is the this value. The reference was made at `reference` before the arguments were compiled.
bool EmitCall(TJsParser& parser, JsSym opcode, const TJsExprInfo& callee, uint32_t reference,
              uint32_t count) {
    if (!callee.reference)
        return TJsParser_EmitOp(parser, opcode, count).has_value();
    // The arguments now lie between the reference and the call. In "a.b(1)", a is at 0, b at 1,
    // the reference at 2 and the argument at 3, so the call at 4 records a distance of 2 and a
    // count of 1.
    return TJsParser_EmitTaking(parser, opcode, reference, count, JsInstrFlag::ReferenceCallee)
        .has_value();
}

/// The callee that ends the code becomes a reference when it is a name or a member; where that is.
uint32_t MakeCalleeReference(TJsParser& parser, const TJsExprInfo& callee) {
    // The 0 is a filler and not an index: EmitCall tests the same flag and ignores it. The
    // callee's flag must therefore not change between the two calls.
    if (!callee.reference)
        return 0;
    // This changes the last instruction of the code, so it must run before the arguments are
    // parsed; afterwards the last instruction would belong to an argument.
    const uint32_t reference = TJsInstrArray_MakeReference(*parser.out);
    (*parser.out).back().flags.set(JsInstrFlag::Callee);
    return reference;
}

ExprResult ParseNew(TJsParser& parser);

/// A member expression: a primary or a new, then members; no calls.
ExprResult ParseMemberExpression(TJsParser& parser) {
    ExprResult info = TJsParser_At(parser, JsSym::New) ? ParseNew(parser) : ParsePrimary(parser);
    // An opening parenthesis ends this loop, so the first argument list goes to the "new" itself.
    // In "new a.b(1)(2)" the constructor a.b gets 1, and ParsePostfix then calls the result with
    // 2.
    for (const TJsToken* token; info && IsMemberBracket(token = TJsParser_PeekToken(parser));) {
        if (!ParseMember(parser, token->kind))
            return std::nullopt;
        info->reference = true;
    }
    return info;
}

ExprResult ParseNew(TJsParser& parser) {
    if (!TJsParser_Enter(parser))
        return std::nullopt;
    TJsParser_TakeToken(parser);
    ExprResult callee = ParseMemberExpression(parser);
    if (!callee)
        return std::nullopt;
    const uint32_t reference = MakeCalleeReference(parser, *callee);
    uint32_t count = 0;
    // The argument list is optional: "new X" and "new X()" both emit a New with a count of 0.
    if (TJsParser_At(parser, JsSym::OpenParen)) {
        const std::optional<uint32_t> arguments = ParseArguments(parser);
        if (!arguments)
            return std::nullopt;
        count = *arguments;
    }
    TJsParser_Leave(parser);
    if (!EmitCall(parser, JsSym::New, *callee, reference, count))
        return std::nullopt;
    return TJsExprInfo{callee->start, false};
}

/// "++" or "--" after a name or a member.
ExprResult ParsePostfixStep(TJsParser& parser, const TJsExprInfo& target) {
    if (!target.reference) {
        TJsParser_RaiseSyntaxError(parser, "invalid assignment");
        return std::nullopt;
    }
    const JsSym opcode = TJsParser_TakeToken(parser).kind == JsSym::Increment
                             ? JsSym::PostIncrement
                             : JsSym::PostDecrement;
    // The step needs the old value as well as a place to store the new one, hence the true for
    // readsTarget. The conversion happens in place, so the operator follows its reference
    // directly.
    const uint32_t reference = TJsInstrArray_MakeReference(*parser.out, true);
    if (!TJsParser_EmitTaking(parser, opcode, reference))
        return std::nullopt;
    return TJsExprInfo{target.start, false};
}

/// A primary or a new, then its members and calls in one loop, which looks at each token once;
/// then "++" or "--".
ExprResult ParsePostfix(TJsParser& parser) {
    ExprResult info = TJsParser_At(parser, JsSym::New) ? ParseNew(parser) : ParsePrimary(parser);
    while (info) {
        const TJsToken* token = TJsParser_PeekToken(parser);
        if (!token)
            break;
        switch (token->kind) {
        case JsSym::Dot:
        case JsSym::OpenBracket:
            if (!ParseMember(parser, token->kind))
                return std::nullopt;
            info->reference = true;
            continue;
        case JsSym::OpenParen: {
            const uint32_t reference = MakeCalleeReference(parser, *info);
            const std::optional<uint32_t> count = ParseArguments(parser);
            if (!count || !EmitCall(parser, JsSym::Call, *info, reference, *count))
                return std::nullopt;
            // The result of a call is a plain value: "f() = 1" is refused, and the second call in
            // "f()()" takes its callee as a value, not as a reference.
            info->reference = false;
            continue;
        }
        case JsSym::Increment:
        case JsSym::Decrement:
            // A line break before ++ or -- ends the expression: they then begin the next
            // statement.
            if (parser.lineBreakBefore)
                return info;
            // The loop ends with the step, so the bracket in "a++[0]" is not taken as a member
            // access.
            return ParsePostfixStep(parser, *info);
        default: return info;
        }
    }
    return info;
}

ExprResult ParseUnary(TJsParser& parser) {
    const TJsToken* token = TJsParser_PeekToken(parser);
    // New is sent on to ParsePostfix even if it counts as a prefix symbol, because its result can
    // be followed by members and calls.
    if (!token || !JsSym_Has(token->kind, JsSymFlag::Prefix) || token->kind == JsSym::New)
        return ParsePostfix(parser);
    if (!TJsParser_Enter(parser))
        return std::nullopt;
    const uint32_t start = TJsParser_Here(parser);
    const JsSym symbol = TJsParser_TakeToken(parser).kind;
    // The operand is again a unary expression, so prefix operators nest from the right, and
    // members, calls and postfix steps bind first: "-a.b++" negates the value of the whole step.
    ExprResult operand = ParseUnary(parser);
    if (!operand)
        return std::nullopt;
    TJsParser_Leave(parser);

    bool emitted = false;
    switch (symbol) {
    case JsSym::Increment:
    case JsSym::Decrement:
        if (!operand->reference) {
            TJsParser_RaiseSyntaxError(parser, "invalid assignment");
            return std::nullopt;
        }
        emitted =
            TJsParser_EmitTaking(parser, symbol, TJsInstrArray_MakeReference(*parser.out, true))
                .has_value();
        break;
    case JsSym::Delete:
    case JsSym::Typeof:
        // On a reference they never fail for want of a name.
        emitted =
            operand->reference
                ? TJsParser_EmitTaking(parser, symbol, TJsInstrArray_MakeReference(*parser.out), 1)
                      .has_value()
                : TJsParser_EmitOp(parser, symbol).has_value();
        break;
    default: emitted = EmitUnary(parser, symbol, operand->start); break;
    }
    return emitted ? ExprResult{TJsExprInfo{start, false}} : std::nullopt;
}

/// Operators that bind at least as tightly as `loosest`.
ExprResult ParseBinary(TJsParser& parser, JsPrecedence loosest) {
    ExprResult left = ParseUnary(parser);
    while (left) {
        const TJsToken* token = TJsParser_PeekToken(parser);
        const std::optional<JsSym> symbol = token ? BinarySymbolOf(*token) : std::nullopt;
        // With noIn set, "in" is left unread for the caller.
        if (!symbol || (*symbol == JsSym::In && parser.noIn))
            break;
        const JsPrecedence precedence = JsSym_Row(*symbol).precedence;
        if (precedence > loosest)
            break;
        TJsParser_TakeToken(parser);
        // Lower numbers bind more tightly. Parsing the right operand one level tighter groups
        // equal operators from the left: in "8 - 3 - 2" the right operand of the first minus is
        // just 3, which folds to 5, and this loop then takes the second minus and gets 3. Passing
        // the same level would give 8 - (3 - 2), which is 7.
        const auto tighter = static_cast<JsPrecedence>(static_cast<int>(precedence) - 1);
        if (*symbol == JsSym::LogicalAnd || *symbol == JsSym::LogicalOr) {
            // The jump lies between the operands and gets its label once the right one is
            // compiled. "a && b" becomes a at 0, the jump at 1 and b at 2, with the label after b.
            // Even "1 && 2" keeps its three instructions, so an operator around it sees no single
            // constant.
            const std::optional<uint32_t> jump = TJsParser_EmitOp(parser, *symbol);
            if (!jump || !ParseBinary(parser, tighter))
                return std::nullopt;
            TJsParser_SetLabel(parser, *jump);
        } else {
            const uint32_t right = TJsParser_Here(parser);
            if (!ParseBinary(parser, tighter) ||
                !TJsParser_EmitOperator(parser, *symbol, left->start, right))
                return std::nullopt;
        }
        left->reference = false;
    }
    return left;
}

/// After the condition: "?", the two branches and ":".
ExprResult ParseConditionalRest(TJsParser& parser, const TJsExprInfo& condition) {
    TJsParser_TakeToken(parser);
    // "c ? x : y" with simple operands gives c at 0, Question at 1, x at 2, Colon at 3 and y at 4.
    // Question jumps to 4 when the condition fails; Colon jumps to 5 so that the first branch
    // skips the second.
    const std::optional<uint32_t> toElse = TJsParser_EmitOp(parser, JsSym::Question);
    if (!toElse || !WithIn(parser, [&] { return TJsParser_ParseAssignment(parser); }))
        return std::nullopt;
    if (!TJsParser_At(parser, JsSym::Colon)) {
        TJsParser_RaiseSyntaxError(parser, "missing ':'");
        return std::nullopt;
    }
    TJsParser_TakeToken(parser);
    const std::optional<uint32_t> toEnd = TJsParser_EmitOp(parser, JsSym::Colon);
    if (!toEnd)
        return std::nullopt;
    TJsParser_SetLabel(parser, *toElse);
    // The second branch is parsed under the caller's noIn, unlike the first, which is enclosed by
    // "?" and ":". It is a full assignment expression, so chained conditionals group from the
    // right.
    if (!TJsParser_ParseAssignment(parser))
        return std::nullopt;
    TJsParser_SetLabel(parser, *toEnd);
    return TJsExprInfo{condition.start, false};
}

}  // namespace

bool TJsParser_BeginsExpression(const TJsToken& token) {
    return JsSym_Has(token.kind, JsSymFlag::Operand | JsSymFlag::Prefix) ||
           token.kind == JsSym::OpenParen || token.kind == JsSym::OpenBracket ||
           token.kind == JsSym::OpenBrace;
}

// The code must not be empty, and its last instruction should be the Identifier or Dot of an
// expression marked as a reference; callers test that mark first. The opcode is replaced in place,
// so no index or label moves. For another opcode just the flag would be set.
uint32_t TJsInstrArray_MakeReference(TVector<TJsInstr>& instructions, bool readsTarget) {
    TJsInstr& last = instructions.back();
    if (last.opcode == JsSym::Identifier)
        last.opcode = JsSym::LeftIdentifier;
    else if (last.opcode == JsSym::Dot)
        last.opcode = JsSym::MemberReference;
    last.flags.set(JsInstrFlag::ReadsTarget, readsTarget);
    return static_cast<uint32_t>(instructions.size() - 1);
}

std::optional<uint32_t> TJsParser_EmitTaking(TJsParser& parser, JsSym opcode, uint32_t reference,
                                             uint32_t a, JsInstrFlags flags) {
    // The instruction records how far back its reference lies, not its index. In "x = 5" the
    // reference is at 0 and the 5 at 1, so the Assign at 2 records 2.
    return TJsParser_EmitOp(parser, opcode, a, TJsParser_Here(parser) - reference, flags);
}

ExprResult TJsParser_ParseAssignment(TJsParser& parser) {
    if (!TJsParser_Enter(parser))
        return std::nullopt;
    ExprResult target = ParseBinary(parser, JsPrecedence::LogicalOr);
    // No token means either a failed operand or the end of the text. Both go through the return
    // below, which hands back target as it is, empty or not.
    const TJsToken* token = target ? TJsParser_PeekToken(parser) : nullptr;
    if (token && token->kind == JsSym::Question) {
        target = ParseConditionalRest(parser, *target);
        token = target ? TJsParser_PeekToken(parser) : nullptr;
    }
    // Both flags are needed to count as an assignment. Another token ends the expression and stays
    // unread for the caller.
    if (!token || !JsSym_Has(token->kind, JsSymFlag::NeedsReference) ||
        !JsSym_Has(token->kind, JsSymFlag::Binary)) {
        TJsParser_Leave(parser);
        return target;
    }
    if (!target->reference) {
        TJsParser_RaiseSyntaxError(parser, "invalid assignment");
        return std::nullopt;
    }
    const JsSym opcode = TJsParser_TakeToken(parser).kind;
    // The left side has to be converted before the right side is parsed, while it is still the
    // last instruction. A plain "=" overwrites its target without reading it; the compound forms
    // read it first.
    const uint32_t reference = TJsInstrArray_MakeReference(*parser.out, opcode != JsSym::Assign);
    // The recursion groups assignments from the right. In "a = b = 1" the references are at 0 and
    // 1 and the constant at 2; the inner Assign at 3 records a distance of 2, the outer one at 4 a
    // distance of 4.
    if (!TJsParser_ParseAssignment(parser) || !TJsParser_EmitTaking(parser, opcode, reference))
        return std::nullopt;
    TJsParser_Leave(parser);
    return TJsExprInfo{target->start, false};
}

ExprResult TJsParser_ParseExpression(TJsParser& parser) {
    ExprResult left = TJsParser_ParseAssignment(parser);
    while (left && TJsParser_At(parser, JsSym::Comma)) {
        TJsParser_TakeToken(parser);
        const uint32_t right = TJsParser_Here(parser);
        // Constants fold here too, so "1, 2" shrinks to one instruction. The result is no longer a
        // reference, so "(0, a.b)()" does not pass a as its this value.
        if (!TJsParser_ParseAssignment(parser) ||
            !TJsParser_EmitOperator(parser, JsSym::Comma, left->start, right))
            return std::nullopt;
        left->reference = false;
    }
    return left;
}

ExprResult TJsParser_ParseRequiredExpression(TJsParser& parser) {
    // An empty expression needs no test of its own: ParsePrimary raises "missing expression" when
    // no operand begins at the current token.
    return TJsParser_ParseExpression(parser);
}
