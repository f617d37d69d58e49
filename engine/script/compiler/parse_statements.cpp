// Statements, by recursive descent. Control flow is jumps to instruction indexes, patched once the
// target is known. Every statement leaves the operand stack as it found it, except the value of an
// expression statement, which program and eval code keep as their result.
#include "script/compiler/parser.h"
#include "script/vm/context.h"

namespace {

using Kind = TJsJumpScope::Kind;

/// A jump past the scopes from `first` on leaves these many with, try and for-in blocks.
uint32_t BlocksFrom(const TJsParser& parser, size_t first) {
    uint32_t blocks = 0;
    for (size_t i = first; i < parser.scopes.size(); ++i)
        blocks += parser.scopes[i].isBlock() ? 1 : 0;
    return blocks;
}

// A push that fails is reported through TJsParser_Abort, so a caller only has to pass the false
// on.
bool PushScope(TJsParser& parser, Kind kind, TAtom* label = nullptr) {
    TJsJumpScope scope;
    scope.kind = kind;
    scope.label = label;
    return parser.scopes.push(std::move(scope)) || TJsParser_Abort(parser);
}

/// Points the scope's jumps at their targets and drops it.
void PopScope(TJsParser& parser, uint32_t breakTarget, uint32_t continueTarget = 0) {
    // The jumps are patched in parser.out, so it must be the same list they were emitted into. The
    // reference into the scope stack is dead after the pop, which is why the pop comes last.
    TJsJumpScope& scope = parser.scopes.back();
    // Only the target is filled in. The count of blocks to leave was stored in b when ParseJump
    // emitted the jump.
    for (uint32_t jump : scope.breaks)
        (*parser.out)[jump].a = breakTarget;
    for (uint32_t jump : scope.continues)
        (*parser.out)[jump].a = continueTarget;
    parser.scopes.pop();
}

/// Labels just read belong to the loop that follows them, which continue may then name.
bool PushLoopScope(TJsParser& parser, Kind kind, int labels) {
    // Each label pushes its scope just before its statement is parsed, so the labels of this loop
    // are the topmost scopes. For "a: b: while (x) ..." labels is 2 and the walk marks b, then a.
    // It has to run before the loop's own scope is pushed, since that one would otherwise be
    // counted as a label.
    for (size_t i = parser.scopes.size(); labels > 0 && i-- > 0; --labels)
        parser.scopes[i].labelsLoop = true;
    return PushScope(parser, kind);
}

bool ParseStatement(TJsParser& parser);

/// ";", or a line break or "}" or the end in its place.
bool ExpectSemicolon(TJsParser& parser) {
    // The peek must come before lineBreakBefore is read, because it is the peek that steps over
    // line breaks and sets the flag.
    const TJsToken* token = TJsParser_PeekToken(parser);
    if (token && token->kind == JsSym::Semicolon) {
        TJsParser_TakeToken(parser);
        return true;
    }
    // Nothing is taken here: a "}" is left for the block that it closes, and the next token begins
    // the next statement.
    if (!token || parser.lineBreakBefore || token->kind == JsSym::CloseBrace)
        return true;
    return TJsParser_SyntaxError(parser, JsSym::Semicolon, token);
}

// Leaves the value of the expression on the stack for the instruction that the caller emits next:
// a conditional jump, With, or the Colon of a switch.
bool ParseCondition(TJsParser& parser) {
    return TJsParser_Expect(parser, JsSym::OpenParen) &&
           TJsParser_ParseRequiredExpression(parser) && TJsParser_Expect(parser, JsSym::CloseParen);
}

/// "{" statements "}".
bool ParseBlock(TJsParser& parser) {
    // No scope is pushed for a plain block. A var inside it goes to the list of the whole function
    // or text, and a break inside it looks straight through to what surrounds it.
    return TJsParser_Expect(parser, JsSym::OpenBrace) && TJsParser_ParseStatements(parser) &&
           TJsParser_Expect(parser, JsSym::CloseBrace);
}

// The list takes over the reference made here; if the push fails, that reference has to be given
// back before aborting. Names are not compared, so "var a; var a" pushes a twice.
bool DeclareVariable(TJsParser& parser, TAtom* name) {
    return parser.code->variables.push(TAtom_Retain(name)) ||
           (TAtom_Release(name), TJsParser_Abort(parser));
}

/// Declarations parted by commas; each initialiser is an assignment whose value is dropped. The
/// last name declared, for a for-in loop.
TAtom* ParseDeclarations(TJsParser& parser) {
    // The returned name is borrowed from its token, with no reference added for the caller. Null
    // means failure, never an empty list, since at least one identifier is required.
    TAtom* last = nullptr;
    for (;;) {
        const TJsToken* token = TJsParser_PeekToken(parser);
        if (!token || token->kind != JsSym::Identifier) {
            TJsParser_SyntaxError(parser, JsSym::Identifier, token);
            return nullptr;
        }
        last = TJsParser_TakeToken(parser).name.get();
        if (!DeclareVariable(parser, last))
            return nullptr;
        if (TJsParser_At(parser, JsSym::Assign)) {
            TJsParser_TakeToken(parser);
            // The reference to the variable is emitted before the value, and its index is kept so
            // that the assignment can be tied to it. The Pop then drops the assigned value and
            // leaves the stack as it was.
            const uint32_t reference = TJsParser_Here(parser);
            if (!TJsParser_EmitName(parser, JsSym::LeftIdentifier, last) ||
                !TJsParser_ParseAssignment(parser) ||
                !TJsParser_EmitTaking(parser, JsSym::Assign, reference) ||
                !TJsParser_EmitOp(parser, JsSym::Pop, 0, 0, JsInstrFlag::EndOfExpression))
                return nullptr;
        }
        // The token after the last declaration is not taken. ParseFor looks at it to tell "in"
        // from ";", and the var statement checks it for its end.
        if (!TJsParser_At(parser, JsSym::Comma))
            return last;
        TJsParser_TakeToken(parser);
    }
}

bool ParseIf(TJsParser& parser) {
    TJsParser_TakeToken(parser);
    if (!ParseCondition(parser))
        return false;
    // The target is 0 until SetLabel fills it in. "if (c) x; else y;" becomes: c, JumpIfFalse to
    // y, x, Jump past y, y. Without an else the first jump goes right behind x and the second is
    // not emitted.
    const std::optional<uint32_t> toElse =
        TJsParser_EmitOp(parser, JsSym::JumpIfFalse, 0, 0, JsInstrFlag::IfJump);
    if (!toElse || !ParseStatement(parser))
        return false;
    // In "if (a) if (b) x; else y;" the inner call gets here first and takes the else, so an else
    // belongs to the nearest if.
    if (!TJsParser_At(parser, JsSym::Else)) {
        TJsParser_SetLabel(parser, *toElse);
        return true;
    }
    TJsParser_TakeToken(parser);
    const std::optional<uint32_t> toEnd =
        TJsParser_EmitOp(parser, JsSym::Jump, 0, 0, JsInstrFlag::IfJump);
    if (!toEnd)
        return false;
    // Set only after the jump to the end has been emitted, so that a false condition lands behind
    // that jump and not on it.
    TJsParser_SetLabel(parser, *toElse);
    if (!ParseStatement(parser))
        return false;
    TJsParser_SetLabel(parser, *toEnd);
    return true;
}

bool ParseWhile(TJsParser& parser, int labels) {
    TJsParser_TakeToken(parser);
    // Taken before the condition is compiled, since both the jump at the end of the body and a
    // continue must evaluate the condition again.
    const uint32_t start = TJsParser_Here(parser);
    if (!ParseCondition(parser))
        return false;
    const std::optional<uint32_t> exit =
        TJsParser_EmitOp(parser, JsSym::JumpIfFalse, 0, 0, JsInstrFlag::LoopExit);
    // The scope is pushed after the condition and popped after the jump back, so it surrounds just
    // the body.
    if (!exit || !PushLoopScope(parser, Kind::Loop, labels) || !ParseStatement(parser) ||
        !TJsParser_EmitOp(parser, JsSym::Jump, start))
        return false;
    // The exit and every break share one target, the instruction after the jump back. Setting it
    // any earlier would make the exit land on that jump and loop on.
    TJsParser_SetLabel(parser, *exit);
    PopScope(parser, TJsParser_Here(parser), start);
    return true;
}

bool ParseDoWhile(TJsParser& parser, int labels) {
    TJsParser_TakeToken(parser);
    const uint32_t body = TJsParser_Here(parser);
    if (!PushLoopScope(parser, Kind::Loop, labels) || !ParseStatement(parser) ||
        !TJsParser_Expect(parser, JsSym::While))
        return false;
    // A continue has to test the condition, whose index is not known while the body is being
    // compiled. That is why continues are collected in the scope and patched like breaks, even
    // though other loops know their start beforehand.
    const uint32_t condition = TJsParser_Here(parser);
    if (!ParseCondition(parser) ||
        !TJsParser_EmitOp(parser, JsSym::JumpIfTrue, body, 0, JsInstrFlag::DoWhileJump))
        return false;
    PopScope(parser, TJsParser_Here(parser), condition);
    return ExpectSemicolon(parser);
}

/// From "in": the object, then FORIN, GETPROP and the body. The reference to the loop variable is
/// already on the stack.
bool ParseForInRest(TJsParser& parser, int labels) {
    // The caller must have emitted the reference before coming here, and must have set parser.noIn
    // back, or the object expression and the body would be parsed under the rule for the first
    // clause of a for.
    TJsParser_TakeToken(parser);
    if (!TJsParser_ParseRequiredExpression(parser) ||
        !TJsParser_Expect(parser, JsSym::CloseParen) || !TJsParser_EmitOp(parser, JsSym::ForIn))
        return false;
    // This is the head of the loop: the jump at the end of the body and a continue both return to
    // it for the next property. Its target, set below, is the end of the loop. The 1 in b equals
    // the block count that a break directly in the body carries.
    const std::optional<uint32_t> next = TJsParser_EmitOp(parser, JsSym::NextProperty, 0, 1);
    if (!next || !PushLoopScope(parser, Kind::ForIn, labels) || !ParseStatement(parser) ||
        !TJsParser_EmitOp(parser, JsSym::Jump, *next))
        return false;
    TJsParser_SetLabel(parser, *next);
    PopScope(parser, TJsParser_Here(parser), *next);
    return true;
}

/// Instructions compiled apart from the code, to be appended later. Those that a syntax error or
/// a failure leaves behind are released with it.
struct AsideCode {
    TVector<TJsInstr> instructions;

    // The destructor releases what the instructions hold, so a copy would release the same
    // references a second time.
    AsideCode() = default;
    AsideCode(const AsideCode&) = delete;
    AsideCode& operator=(const AsideCode&) = delete;
    ~AsideCode() {
        for (TJsInstr& instr : instructions)
            TJsInstr_Release(instr);
    }
};

/// Appends instructions compiled aside, moving the targets of the jumps among them.
bool AppendAside(TJsParser& parser, AsideCode& aside) {
    // Targets inside the aside list count from its own start, so they grow by the length of the
    // code already present. A LogicalAnd aiming at 3, appended when there are 20 instructions,
    // aims at 23.
    const uint32_t offset = TJsParser_Here(parser);
    for (TJsInstr& slot : aside.instructions) {
        // An empty instruction is left in the slot, so the destructor of AsideCode does not
        // release what has been handed on. If Emit fails it releases the one it was given, and the
        // rest stay in the list for the destructor.
        TJsInstr instr = std::exchange(slot, TJsInstr{});
        // Only jumps made inside expressions have targets within the aside list. A Case test also
        // has an index in a, but that is the place of a body in the main code, already final, and
        // moving it would break the switch.
        switch (instr.opcode) {
        case JsSym::LogicalAnd:
        case JsSym::LogicalOr:
        case JsSym::Question:
        case JsSym::Colon: instr.a += offset; break;
        default: break;
        }
        if (!TJsParser_Emit(parser, std::move(instr)))
            return false;
    }
    return true;
}

/// Compiles into `aside` instead of the code.
template <typename Parse>
bool CompileAside(TJsParser& parser, AsideCode& aside, Parse parse) {
    // While the lists are swapped, TJsParser_Here counts within the aside list. An index into the
    // main code must therefore be taken before calling this.
    TVector<TJsInstr>* out = std::exchange(parser.out, &aside.instructions);
    const bool parsed = parse();
    // Put back whether or not parsing succeeded, because the aside list belongs to the caller and
    // may go away before the parser does.
    parser.out = out;
    return parsed;
}

bool ParseFor(TJsParser& parser, int labels) {
    TJsParser_TakeToken(parser);
    if (!TJsParser_Expect(parser, JsSym::OpenParen))
        return false;

    // In the first clause an "in" has to end the expression and mark a for-in loop, not be read as
    // an operator. The old value is kept so that it can be put back before the other parts of the
    // loop are parsed.
    const bool noIn = std::exchange(parser.noIn, true);
    if (TJsParser_At(parser, JsSym::Var)) {
        TJsParser_TakeToken(parser);
        TAtom* name = ParseDeclarations(parser);
        if (!name)
            return false;
        // With several declarations the last one is the loop variable, and initialisers have
        // already been compiled: "for (var a = 1 in o)" assigns 1 to a before the loop starts.
        if (TJsParser_At(parser, JsSym::In)) {
            parser.noIn = noIn;
            return TJsParser_EmitName(parser, JsSym::LeftIdentifier, name) &&
                   ParseForInRest(parser, labels);
        }
    } else if (!TJsParser_At(parser, JsSym::Semicolon)) {
        const std::optional<TJsExprInfo> init = TJsParser_ParseExpression(parser);
        if (!init)
            return false;
        if (TJsParser_At(parser, JsSym::In)) {
            parser.noIn = noIn;
            // The parser learns that this is a for-in loop only after the left side has been
            // compiled as a value. Something that cannot be assigned to, such as a sum, is refused
            // here.
            if (!init->reference)
                return TJsParser_RaiseSyntaxError(parser, "invalid assignment");
            // Changes the code just emitted from reading the value into making the reference,
            // which ParseForInRest expects below the object on the stack.
            TJsInstrArray_MakeReference(*parser.out);
            return ParseForInRest(parser, labels);
        }
        // The first clause is run for its effect alone, so its value is dropped to keep the stack
        // level.
        if (!TJsParser_EmitOp(parser, JsSym::Pop, 0, 0, JsInstrFlag::EndOfExpression))
            return false;
    }
    parser.noIn = noIn;

    if (!TJsParser_Expect(parser, JsSym::Semicolon))
        return false;
    const uint32_t start = TJsParser_Here(parser);
    // Stays empty when the condition is left out, as in "for (;;)". There is then no exit jump to
    // patch, and the loop ends only by a jump, a return or an exception.
    std::optional<uint32_t> exit;
    if (!TJsParser_At(parser, JsSym::Semicolon)) {
        if (!TJsParser_ParseRequiredExpression(parser))
            return false;
        exit = TJsParser_EmitOp(parser, JsSym::JumpIfFalse, 0, 0, JsInstrFlag::LoopExit);
        if (!exit)
            return false;
    }
    if (!TJsParser_Expect(parser, JsSym::Semicolon))
        return false;

    // The update is written before the body and runs after it.
    AsideCode update;
    if (!TJsParser_At(parser, JsSym::CloseParen) && !CompileAside(parser, update, [&] {
            return TJsParser_ParseRequiredExpression(parser) &&
                   TJsParser_EmitOp(parser, JsSym::Pop, 0, 0, JsInstrFlag::EndOfExpression);
        }))
        return false;
    if (!TJsParser_Expect(parser, JsSym::CloseParen) ||
        !PushLoopScope(parser, Kind::Loop, labels) || !ParseStatement(parser))
        return false;
    // For "for (i = 0; i < 3; i++) f(i);" the order is: i = 0, Pop, the test, JumpIfFalse to the
    // end, f(i), i++, Pop, Jump to the test. A continue goes to i++, or it would skip the update
    // and test the same i forever. With no update this index is that of the jump back.
    const uint32_t next = TJsParser_Here(parser);
    if (!AppendAside(parser, update) || !TJsParser_EmitOp(parser, JsSym::Jump, start))
        return false;
    if (exit)
        TJsParser_SetLabel(parser, *exit);
    PopScope(parser, TJsParser_Here(parser), next);
    return true;
}

/// break or continue, with or without a label.
bool ParseJump(TJsParser& parser, bool isBreak) {
    const TJsToken& keyword = TJsParser_TakeToken(parser);
    // Copied now because parser.line moves on as the label and what follows are peeked at, while
    // the jump should carry the line of its keyword.
    const int32_t line = keyword.line;
    TAtom* label = nullptr;
    const TJsToken* token = TJsParser_PeekToken(parser);
    // An identifier on the next line is not a label: the line break ends the statement, and the
    // identifier begins another one.
    if (token && token->kind == JsSym::Identifier && !parser.lineBreakBefore)
        label = TJsParser_TakeToken(parser).name.get();

    std::optional<size_t> target;
    // Goes from the innermost scope outwards, so a jump without a label finds the nearest scope
    // that accepts it. A continue passes over a switch to the loop around it. Scopes of an
    // enclosing function are not on this stack.
    for (size_t i = parser.scopes.size(); i-- > 0 && !target;) {
        const TJsJumpScope& scope = parser.scopes[i];
        if (label) {
            if (scope.kind != Kind::Label || scope.label != label)
                continue;
            if (isBreak) {
                target = i;
                break;
            }
            // continue goes to the loop that the label stands before.
            size_t loop = i + 1;
            // Several labels may stand before one loop. In "a: b: while (x) continue a;" the
            // scopes are a, b and the loop, so the search starts at 1, steps over b and gives 2.
            while (loop < parser.scopes.size() && parser.scopes[loop].kind == Kind::Label)
                ++loop;
            // Finding a loop above the label is not enough. In "a: { while (x) continue a; }" the
            // loop is the next scope, as a block pushes none, but the label stands before the
            // block, so labelsLoop is false and the jump is refused.
            if (!scope.labelsLoop || loop == parser.scopes.size())
                return TJsParser_RaiseSyntaxError(parser, "invalid continue");
            target = loop;
        } else if (scope.kind == Kind::Loop || scope.kind == Kind::ForIn ||
                   (isBreak && scope.kind == Kind::Switch)) {
            target = i;
        }
    }
    if (!target) {
        return TJsParser_RaiseSyntaxError(parser, label     ? "undefined label"
                                                  : isBreak ? "invalid break"
                                                            : "invalid continue");
    }

    // A break leaves the for-in block of its target too; a continue stays in it.
    uint32_t blocks = BlocksFrom(parser, *target + 1);
    // With a with statement inside a for-in loop, a break of the loop from within both carries 2,
    // and a continue carries 1. A break to a label before the loop has already counted the for-in
    // scope, because that scope lies above its target.
    if (isBreak && parser.scopes[*target].kind == Kind::ForIn)
        ++blocks;
    const JsInstrFlags flags = JsInstrFlag::EndOfStatement |
                               (isBreak ? JsInstrFlag::BreakJump : JsInstrFlag::ContinueJump);
    const std::optional<uint32_t> jump = TJsParser_EmitOp(parser, JsSym::Jump, 0, blocks, flags);
    if (!jump)
        return false;
    (*parser.out)[*jump].line = line;
    // The index is filed with the target scope, not the innermost one, and PopScope of that scope
    // writes the target into the jump.
    TVector<uint32_t>& jumps =
        isBreak ? parser.scopes[*target].breaks : parser.scopes[*target].continues;
    return (jumps.push(*jump) || TJsParser_Abort(parser)) && ExpectSemicolon(parser);
}

bool ParseReturn(TJsParser& parser) {
    if (parser.code->kind == JsCodeKind::Program || parser.code->kind == JsCodeKind::Eval)
        return TJsParser_RaiseSyntaxError(parser, "invalid return");
    TJsParser_TakeToken(parser);
    const TJsToken* token = TJsParser_PeekToken(parser);
    // A line break after the keyword ends the statement, so a value on the next line is a
    // statement of its own and is not returned.
    const bool valued = token && !parser.lineBreakBefore && token->kind != JsSym::Semicolon &&
                        token->kind != JsSym::CloseBrace;
    if (valued) {
        if (!TJsParser_ParseRequiredExpression(parser))
            return false;
    } else {
        // Return takes its operand from the stack in every case, so a bare return pushes a
        // constant with the value that a new instruction starts out with.
        if (!TJsParser_NewInstr(parser, JsSym::Constant))
            return false;
    }
    return TJsParser_EmitOp(parser, JsSym::Return, 0, 0, JsInstrFlag::EndOfStatement) &&
           ExpectSemicolon(parser);
}

bool ParseThrow(TJsParser& parser) {
    TJsParser_TakeToken(parser);
    return TJsParser_ParseRequiredExpression(parser) &&
           TJsParser_EmitOp(parser, JsSym::Throw, 0, 0, JsInstrFlag::EndOfStatement) &&
           ExpectSemicolon(parser);
}

bool ParseWith(TJsParser& parser) {
    TJsParser_TakeToken(parser);
    if (!ParseCondition(parser) || !TJsParser_EmitOp(parser, JsSym::With) ||
        !PushScope(parser, Kind::With) || !ParseStatement(parser))
        return false;
    // A with statement is never the target of a break or continue, so there is nothing to patch
    // and the 0 is not used. The scope only counts as a block for jumps that leave it; those do
    // not reach the PopWith below, which serves the normal end.
    PopScope(parser, 0);
    return TJsParser_EmitOp(parser, JsSym::PopWith).has_value();
}

/// try, its block, the catch clause, the finally clause and PopFinally. An exception, a return or
/// a jump out of the try block or the catch clause runs the finally clause first.
bool ParseTry(TJsParser& parser) {
    TJsParser_TakeToken(parser);
    // Operand a is the index of the catch clause and keeps kJsNoCatch if there is none. Operand b
    // is filled in below for every try that compiles.
    const std::optional<uint32_t> tryInstr = TJsParser_EmitOp(parser, JsSym::Try, kJsNoCatch);
    if (!tryInstr || !PushScope(parser, Kind::Try) || !ParseBlock(parser))
        return false;
    // The Try scope stays on the stack through the catch and finally clauses, so a jump out of any
    // of the three counts this block among those to leave.
    const bool hasCatch = TJsParser_At(parser, JsSym::Catch);
    if (hasCatch) {
        TJsParser_TakeToken(parser);
        if (!TJsParser_Expect(parser, JsSym::OpenParen))
            return false;
        const TJsToken* token = TJsParser_PeekToken(parser);
        if (!token || token->kind != JsSym::Identifier)
            return TJsParser_SyntaxError(parser, JsSym::Identifier, token);
        TAtom* name = TJsParser_TakeToken(parser).name.get();
        (*parser.out)[*tryInstr].a = TJsParser_Here(parser);
        // The instruction holds its own reference to the name. Emit takes it over and releases it
        // if there is no room, so nothing needs undoing here.
        TJsInstr instr;
        instr.opcode = JsSym::Catch;
        instr.name = TAtom_Retain(name);
        if (!TJsParser_Emit(parser, std::move(instr)) ||
            !TJsParser_Expect(parser, JsSym::CloseParen) || !ParseBlock(parser))
            return false;
    }
    // With a finally clause, b is the index of its Finally instruction. With a catch clause alone,
    // b is the index at which PopFinally is about to be emitted. A try with neither is a syntax
    // error.
    if (TJsParser_At(parser, JsSym::Finally)) {
        TJsParser_TakeToken(parser);
        (*parser.out)[*tryInstr].b = TJsParser_Here(parser);
        if (!TJsParser_EmitOp(parser, JsSym::Finally) || !ParseBlock(parser))
            return false;
    } else if (!hasCatch) {
        return TJsParser_SyntaxError(parser, std::nullopt, TJsParser_PeekToken(parser));
    } else {
        (*parser.out)[*tryInstr].b = TJsParser_Here(parser);
    }
    // As with a with statement, no jump is ever filed with this scope, so the target is not used.
    PopScope(parser, 0);
    return TJsParser_EmitOp(parser, JsSym::PopFinally).has_value();
}

/// The clause bodies come first, in the order of the text, and the case tests after them, so
/// that each is compiled where it stands in the text:
///
///     discriminant  ":" tests  body...  JMP end  tests: (test case)...  JMP default  end:
bool ParseSwitch(TJsParser& parser) {
    TJsParser_TakeToken(parser);
    if (!ParseCondition(parser) || !TJsParser_Expect(parser, JsSym::OpenBrace))
        return false;
    // Stands before the bodies and leads over them to the tests. Its target is known only once all
    // bodies are compiled.
    const std::optional<uint32_t> toTests = TJsParser_EmitOp(parser, JsSym::Colon);
    if (!toTests || !PushScope(parser, Kind::Switch))
        return false;

    // Must outlive the loop over the clauses: each case adds its test here, so the tests keep the
    // order of the text and the first match wins.
    AsideCode tests;
    std::optional<uint32_t> defaultBody;
    int32_t defaultLine = 0;
    for (;;) {
        const TJsToken* token = TJsParser_PeekToken(parser);
        if (token && token->kind == JsSym::CloseBrace)
            break;
        if (token && token->kind == JsSym::Case) {
            TJsParser_TakeToken(parser);
            // Taken before CompileAside, while TJsParser_Here still counts in the main code.
            // Bodies lie next to each other with no jump between them, so one without a break runs
            // on into the next.
            const uint32_t body = TJsParser_Here(parser);
            if (!CompileAside(parser, tests, [&] {
                    return TJsParser_ParseRequiredExpression(parser) &&
                           TJsParser_EmitOp(parser, JsSym::Case, body);
                }))
                return false;
        } else if (token && token->kind == JsSym::Default && !defaultBody) {
            // A second default does not get here, as defaultBody is then set, and ends in the
            // syntax error below.
            defaultLine = TJsParser_TakeToken(parser).line;
            defaultBody = TJsParser_Here(parser);
        } else {
            return TJsParser_SyntaxError(parser, std::nullopt, token);
        }
        if (!TJsParser_Expect(parser, JsSym::Colon))
            return false;
        // The end of the source also stops this loop; the outer loop then peeks again, finds no
        // token and reports it.
        while ((token = TJsParser_PeekToken(parser)) && token->kind != JsSym::Case &&
               token->kind != JsSym::Default && token->kind != JsSym::CloseBrace) {
            if (!ParseStatement(parser))
                return false;
        }
    }
    TJsParser_TakeToken(parser);

    // The last body would otherwise run on into the tests.
    const std::optional<uint32_t> toEnd = TJsParser_EmitOp(parser, JsSym::Jump);
    if (!toEnd)
        return false;
    TJsParser_SetLabel(parser, *toTests);
    if (!AppendAside(parser, tests))
        return false;
    // Reached when no test matched. Say the first body starts at 2, default at 5, and the jump to
    // the end is 8: tests start at 9, a one-instruction test puts its Case at 10 with a still 2,
    // this jump is 11 and goes to 5, and the end is 12.
    const std::optional<uint32_t> dispatch = TJsParser_EmitOp(
        parser, JsSym::Jump, 0, 0, defaultBody ? JsInstrFlag::DefaultDispatch : JsInstrFlags{});
    if (!dispatch)
        return false;
    TJsParser_SetLabel(parser, *toEnd);
    if (defaultBody) {
        (*parser.out)[*dispatch].a = *defaultBody;
        (*parser.out)[*dispatch].line = defaultLine;
    } else {
        // Without a default, the jump goes to the instruction right after itself, which is the end
        // of the switch.
        TJsParser_SetLabel(parser, *dispatch);
    }
    // ParseJump files only breaks with a switch, so no target for continue is given.
    PopScope(parser, TJsParser_Here(parser));
    return true;
}

bool ParseLabelled(TJsParser& parser, int labels) {
    TAtom* label = TJsParser_TakeToken(parser).name.get();
    TJsParser_TakeToken(parser);
    // Only labels still open are on the stack, so a label may be used again after its statement
    // has ended, and also inside a nested function, which starts with an empty stack.
    for (const TJsJumpScope& scope : parser.scopes) {
        if (scope.kind == Kind::Label && scope.label == label)
            return TJsParser_RaiseSyntaxError(parser, "duplicate label");
    }
    if (!PushScope(parser, Kind::Label, label))
        return false;
    // Hands the count to the very next ParseStatement. In "a: b: while (x) ..." a is read with 0
    // and sets 1, b is read with 1 and sets 2, and the loop receives 2.
    parser.pendingLabels = labels + 1;
    if (!ParseStatement(parser))
        return false;
    // A break to the label lands behind the labelled statement. A continue is filed with the loop
    // itself, so it needs no target here.
    PopScope(parser, TJsParser_Here(parser));
    return true;
}

// PopResult, not Pop, so that program and eval code can keep the value; the other places that drop
// a value emit Pop.
bool ParseExpressionStatement(TJsParser& parser) {
    return TJsParser_ParseExpression(parser) &&
           TJsParser_EmitOp(parser, JsSym::PopResult, 0, 0, JsInstrFlag::EndOfExpression) &&
           ExpectSemicolon(parser);
}

bool IsLabel(TJsParser& parser, const TJsToken& token) {
    if (token.kind != JsSym::Identifier)
        return false;
    // Looks ahead in the token list without moving the parser, so an expression that begins with
    // an identifier can still be read from its start. The token must therefore be an element of
    // that list and not a copy. Line breaks between the name and the colon are allowed.
    const TJsToken* after = &token + 1;
    const TJsToken* end = parser.tokens.tokens.end();
    while (after < end && after->kind == JsSym::LineBreak)
        ++after;
    return after < end && after->kind == JsSym::Colon;
}

bool ParseStatementOf(TJsParser& parser, const TJsToken& token, int labels) {
    switch (token.kind) {
    case JsSym::OpenBrace: return ParseBlock(parser);
    case JsSym::Semicolon: TJsParser_TakeToken(parser); return true;
    case JsSym::Var:
        TJsParser_TakeToken(parser);
        return ParseDeclarations(parser) && ExpectSemicolon(parser);
    case JsSym::If: return ParseIf(parser);
    case JsSym::While: return ParseWhile(parser, labels);
    case JsSym::Do: return ParseDoWhile(parser, labels);
    case JsSym::For: return ParseFor(parser, labels);
    case JsSym::Continue: return ParseJump(parser, false);
    case JsSym::Break: return ParseJump(parser, true);
    case JsSym::Return: return ParseReturn(parser);
    case JsSym::Throw: return ParseThrow(parser);
    case JsSym::With: return ParseWith(parser);
    case JsSym::Try: return ParseTry(parser);
    case JsSym::Switch: return ParseSwitch(parser);
    // Nothing is emitted into the enclosing code. The compiled function is held by the enclosing
    // code's list of functions, so the pointer is needed here only to tell success from failure.
    case JsSym::Function: return TJsParser_ParseFunction(parser, JsCodeKind::Function) != nullptr;
    default: break;
    }
    // Has to be asked before the test for an expression, since an identifier can begin either.
    if (IsLabel(parser, token))
        return ParseLabelled(parser, labels);
    if (TJsParser_BeginsExpression(token))
        return ParseExpressionStatement(parser);
    return TJsParser_SyntaxError(parser, std::nullopt, &token);
}

bool ParseStatement(TJsParser& parser) {
    const TJsToken* token = TJsParser_PeekToken(parser);
    if (!token)
        return TJsParser_SyntaxError(parser, std::nullopt, nullptr);
    // Statements nest by recursion, so the depth is limited here before going further down. Each
    // successful return must be matched by the Leave below.
    if (!TJsParser_Enter(parser))
        return false;
    // Cleared as it is read, so that just the statement right after the labels sees them. A loop
    // inside a labelled block gets 0 and is not taken for the labelled one.
    const int labels = std::exchange(parser.pendingLabels, 0);
    if (!ParseStatementOf(parser, *token, labels))
        return false;
    TJsParser_Leave(parser);
    return true;
}

}  // namespace

// Stops in front of a "}" or at the end of the source and reports success for both, taking
// neither. The caller must check which it was, as ParseBlock does by expecting the "}".
bool TJsParser_ParseStatements(TJsParser& parser) {
    const TJsToken* token;
    while ((token = TJsParser_PeekToken(parser)) && token->kind != JsSym::CloseBrace) {
        if (!ParseStatement(parser))
            return false;
    }
    return true;
}
