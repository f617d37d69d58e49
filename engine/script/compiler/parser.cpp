// Tokens, errors and emitting, which both parsers share; functions and whole texts.
#include "script/compiler/parser.h"

#include "script/value/conversions.h"
#include "script/value/string_builder.h"
#include "script/vm/context.h"
#include "script/vm/errors.h"

namespace {

/// How a token shows in a message: its text.
std::string_view TJsSymbol_FormatText(const TJsParser& parser, const TJsToken& token) {
    if (token.kind == JsSym::Identifier)
        return TAtom_View(token.name.get());
    // A constant is shown as it was written, cut from the source by its offset and length. If that
    // range does not lie within the source, the general name of the symbol is used.
    if (token.kind == JsSym::Constant) {
        const std::string_view source = TJsString_Text(parser.code->source.get());
        if (token.offset >= 0 && static_cast<size_t>(token.offset) + token.length <= source.size())
            return source.substr(token.offset, token.length);
    }
    return JsSym_Name(token.kind);
}

bool TJsParser_ParseParameters(TJsParser& parser) {
    // An empty list is accepted only here. After a comma an identifier is required, so "(a,)" is a
    // syntax error.
    if (TJsParser_At(parser, JsSym::CloseParen))
        return true;
    for (;;) {
        const TJsToken* token = TJsParser_PeekToken(parser);
        if (!token || token->kind != JsSym::Identifier)
            return TJsParser_SyntaxError(parser, JsSym::Identifier, token);
        TAtom* name = TJsParser_TakeToken(parser).name.get();
        // The list takes over the added reference. If the push fails, the reference is released
        // again before aborting.
        if (!parser.code->parameters.push(TAtom_Retain(name)))
            return TAtom_Release(name), TJsParser_Abort(parser);
        if (!TJsParser_At(parser, JsSym::Comma))
            return true;
        TJsParser_TakeToken(parser);
    }
}

/// The parser's state for one function, which a nested function saves and restores.
struct FunctionState {
    // The pointers are borrowed. The nesting depth is not part of this state, so nested functions
    // count towards the same limit as the statements around them.
    TJsCode* code;
    TVector<TJsInstr>* out;
    TVector<TJsJumpScope> scopes;
    int pendingLabels;
    bool noIn;
};

FunctionState EnterFunction(TJsParser& parser, TJsCode& code) {
    // The scopes are moved away and replaced by an empty stack, so a break inside the function
    // cannot find a loop outside it.
    FunctionState saved{parser.code, parser.out, std::move(parser.scopes), parser.pendingLabels,
                        parser.noIn};
    parser.code = &code;
    parser.out = &code.instructions;
    parser.scopes = {};
    parser.pendingLabels = 0;
    // A function written in the first clause of a for loop may use "in" freely within its own
    // body.
    parser.noIn = false;
    return saved;
}

void LeaveFunction(TJsParser& parser, FunctionState& saved) {
    parser.code = saved.code;
    parser.out = saved.out;
    parser.scopes = std::move(saved.scopes);
    parser.pendingLabels = saved.pendingLabels;
    parser.noIn = saved.noIn;
}

bool ParseFunctionBody(TJsParser& parser, TJsCode& code) {
    // Fetched before it is taken, since its place in the source is needed afterwards. If it is
    // null, Expect has already failed and it is not read.
    const TJsToken* open = TJsParser_PeekToken(parser);
    if (!TJsParser_Expect(parser, JsSym::OpenBrace))
        return false;
    // The recorded range is the text between the braces. With "{" at offset 10 and "}" at 13 the
    // offset is 11 and the length 2.
    code.bodyOffset = static_cast<uint32_t>(open->offset + open->length);
    // Emitted for every body, so code that does not end in a return still ends in an instruction
    // that stops it.
    if (!TJsParser_ParseStatements(parser) || !TJsParser_EmitOp(parser, JsSym::EndOfCode))
        return false;
    // The statements stop only at a "}" or at the end of the source, so a token found here must be
    // the closing brace.
    const TJsToken* close = TJsParser_PeekToken(parser);
    if (!close)
        return TJsParser_SyntaxError(parser, JsSym::CloseBrace, nullptr);
    code.bodyLength = static_cast<uint32_t>(close->offset) - code.bodyOffset;
    TJsParser_TakeToken(parser);
    return true;
}

}  // namespace

const TJsToken* TJsParser_PeekPastLineBreaks(TJsParser& parser) {
    const TVector<TJsToken>& tokens = parser.tokens.tokens;
    // Several line breaks in a row set the flag once. This function only ever sets it and does not
    // clear it.
    while (parser.next < tokens.size() && tokens[parser.next].kind == JsSym::LineBreak) {
        parser.lineBreakBefore = true;
        parser.line = tokens[parser.next].line;
        ++parser.next;
    }
    if (parser.next >= tokens.size()) {
        // The end of the source counts as a line break, so it can end a statement in place of a
        // semicolon.
        parser.lineBreakBefore = true;
        return nullptr;
    }
    parser.line = tokens[parser.next].line;
    return &tokens[parser.next];
}

bool TJsParser_Expect(TJsParser& parser, JsSym kind) {
    const TJsToken* token = TJsParser_PeekToken(parser);
    if (token && token->kind == kind) {
        TJsParser_TakeToken(parser);
        return true;
    }
    return TJsParser_SyntaxError(parser, kind, token);
}

// The line reported is that of the token last peeked at, because peeking moves parser.line.
bool TJsParser_RaiseSyntaxError(TJsParser& parser, std::string_view message) {
    return TJsContext_RaiseSyntaxError(parser.context, message, parser.line);
}

// Joins what was wanted, if anything, with what was found. An identifier wanted at the end of the
// source gives "missing identifier. unexpected source end".
bool TJsParser_SyntaxError(TJsParser& parser, std::optional<JsSym> expected,
                           const TJsToken* token) {
    TJsStringBuilder message;
    if (expected == JsSym::Identifier) {
        TJsStringBuilder_AppendBytes(message, "missing identifier. ");
    } else if (expected) {
        TJsStringBuilder_AppendBytes(message, "missing ");
        TJsStringBuilder_AppendBytes(message, JsSym_Name(*expected));
        TJsStringBuilder_AppendBytes(message, ". ");
    }
    if (!token) {
        TJsStringBuilder_AppendBytes(message, "unexpected source end");
    } else {
        TJsStringBuilder_AppendBytes(message, token->kind == JsSym::Identifier
                                                  ? "unexpected identifier "
                                                  : "unexpected symbol ");
        TJsStringBuilder_AppendBytes(message, TJsSymbol_FormatText(parser, *token));
    }
    // Appending does not report failure piece by piece. It is checked once here, before the text
    // is used.
    if (message.failed)
        return TJsParser_Abort(parser);
    return TJsParser_RaiseSyntaxError(parser, TJsStringBuilder_Text(message));
}

bool TJsParser_Abort(TJsParser& parser) {
    return TJsContext_Abort(parser.context);
}

bool TJsParser_Enter(TJsParser& parser) {
    // The limit itself is still allowed; one level more is an error.
    if (++parser.depth <= kJsMaxNesting)
        return true;
    return TJsParser_RaiseSyntaxError(parser, "program too deeply nested");
}

TJsInstr* TJsParser_NewInstr(TJsParser& parser, JsSym opcode) {
    TVector<TJsInstr>& out = *parser.out;
    // Reaching the instruction limit and running out of memory end the same way, in an abort. The
    // pointer returned holds only until the next instruction is added, since the list may then
    // move.
    TJsInstr* instr = out.size() < kJsMaxInstructions ? out.emplace() : nullptr;
    if (!instr) {
        TJsParser_Abort(parser);
        return nullptr;
    }
    instr->opcode = opcode;
    instr->line = parser.line;
    return instr;
}

std::optional<uint32_t> TJsParser_Emit(TJsParser& parser, TJsInstr instr) {
    // An instruction that already has a line keeps it, so code compiled aside still reports the
    // line it was written on. The line is read first because the slot's own is overwritten by the
    // move.
    const int32_t line = instr.line ? instr.line : parser.line;
    TJsInstr* slot = TJsParser_NewInstr(parser, instr.opcode);
    if (!slot) {
        // The instruction is owned here from the call on, so on failure its references are
        // released and the caller must not do it again.
        TJsInstr_Release(instr);
        return std::nullopt;
    }
    *slot = std::move(instr);
    slot->line = line;
    return static_cast<uint32_t>(parser.out->size() - 1);
}

std::optional<uint32_t> TJsParser_EmitOp(TJsParser& parser, JsSym opcode, uint32_t a, uint32_t b,
                                         JsInstrFlags flags) {
    TJsInstr* instr = TJsParser_NewInstr(parser, opcode);
    if (!instr)
        return std::nullopt;
    instr->a = a;
    instr->b = b;
    instr->flags = flags;
    // An index and not a pointer, as it stays valid while the list grows and can be given to
    // SetLabel later.
    return static_cast<uint32_t>(parser.out->size() - 1);
}

void TJsParser_SetLabel(TJsParser& parser, uint32_t jump) {
    (*parser.out)[jump].a = TJsParser_Here(parser);
}

uint32_t TJsParser_Here(const TJsParser& parser) {
    // The index that the next instruction will get, which makes it the target for a jump to
    // whatever is compiled next.
    return static_cast<uint32_t>(parser.out->size());
}

bool TJsParser_EmitName(TJsParser& parser, JsSym opcode, TAtom* name) {
    // One string is made for each name and kept in parser.names, so further uses of the name share
    // it.
    JsStringRef text;
    if (const JsStringRef* known = parser.names.find(name))
        text = *known;
    else if (!(text = TJsString_NewFromAtom(name)) || !parser.names.set(name, text))
        return TJsParser_Abort(parser);
    TJsInstr* instr = TJsParser_NewInstr(parser, opcode);
    if (!instr)
        return false;
    // The reference is added only once there is an instruction to hold it, so the failure above
    // has nothing to release.
    instr->name = TAtom_Retain(name);
    instr->value = TJsValue::String(std::move(text));
    return true;
}

TJsCode* TJsParser_ParseFunction(TJsParser& parser, JsCodeKind kind) {
    if (!TJsParser_Enter(parser))
        return nullptr;
    TJsParser_TakeToken(parser);
    JsCodeRef code{JsCodeRef::Adopt(TMem_New<TJsCode>())};
    // Room in the enclosing list is reserved now, so the push at the end cannot fail and its
    // result can be ignored. Functions nested in this one go to its own list and do not use up
    // that room.
    if (!code || !parser.code->functions.reserve(parser.code->functions.size() + 1)) {
        TJsParser_Abort(parser);
        return nullptr;
    }
    code->kind = kind;
    // Shares the source of the enclosing code, because the offsets of the body count from the
    // start of that text.
    code->source = parser.code->source;

    const TJsToken* token = TJsParser_PeekToken(parser);
    // The name is required only for JsCodeKind::Function; for other kinds it may be left out.
    if (token && token->kind == JsSym::Identifier) {
        code->name = TAtom_Retain(TJsParser_TakeToken(parser).name.get());
    } else if (kind == JsCodeKind::Function) {
        TJsParser_SyntaxError(parser, JsSym::Identifier, token);
        return nullptr;
    }

    TJsNameSet inner;
    // Points the parser at a local set while the function is parsed, so it must be put back before
    // this call returns, whatever the outcome.
    TJsNameSet* outer = std::exchange(parser.innerNames, &inner);
    FunctionState saved = EnterFunction(parser, *code);
    const bool parsed =
        TJsParser_Expect(parser, JsSym::OpenParen) && TJsParser_ParseParameters(parser) &&
        TJsParser_Expect(parser, JsSym::CloseParen) && ParseFunctionBody(parser, *code);
    // Done before the result is looked at: on failure the new code is released on return, and the
    // parser must not go on pointing into it.
    LeaveFunction(parser, saved);
    parser.innerNames = outer;
    if (!parsed)
        return nullptr;
    // What this function uses, its own functions' included, is what the enclosing one must know.
    if (!TJsCode_PlaceInSlots(*code, inner) || !TJsCode_FuseInstructions(*code) ||
        (outer && !TJsCode_CollectNames(*code, inner, *outer))) {
        TJsParser_Abort(parser);
        return nullptr;
    }
    // Comes after the instructions have been placed and fused, when their number no longer changes
    // here.
    TJsCode_Fit(*code);
    TJsParser_Leave(parser);
    (void)parser.code->functions.push(code.get());
    // The reference held here passes to the enclosing list, so the caller receives a borrowed
    // pointer.
    return code.release();
}
