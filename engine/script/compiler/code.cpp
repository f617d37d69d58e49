#include "script/compiler/code.h"

#include "script/compiler/parser.h"
#include "script/value/string_builder.h"
#include "script/vm/context.h"

namespace {

void ReleaseAtoms(TVector<TAtom*>& atoms) {
    for (TAtom* atom : atoms)
        TAtom_Release(atom);
}

/// Tokens left after the program are an error.
bool TJsParser_CheckEnd(TJsParser& parser) {
    const TJsToken* left = TJsParser_PeekToken(parser);
    return !left || TJsParser_SyntaxError(parser, std::nullopt, left);
}

/// The program or function body after the lexer has run.
bool TJsParser_Parse(TJsContext& context, TJsCode& code, TJsTokenArray& tokens, int32_t firstLine) {
    TJsParser parser{context, tokens};
    parser.code = &code;
    parser.out = &code.instructions;
    parser.line = firstLine;
    // A short text, such as an event handler, makes about an instruction a token; a long one
    // grows its array as it goes.
    constexpr size_t kMostFirstRoom = 256;
    const size_t room = tokens.tokens.size() + 1;
    if (!code.instructions.reserve(room < kMostFirstRoom ? room : kMostFirstRoom))
        return TJsParser_Abort(parser);
    if (!TJsParser_ParseStatements(parser) || !TJsParser_CheckEnd(parser) ||
        !TJsParser_EmitOp(parser, JsSym::EndOfCode))
        return false;
    if (!TJsCode_FuseInstructions(code))
        return TJsParser_Abort(parser);
    TJsCode_Fit(code);
    return true;
}

}  // namespace

// A page's code lives as long as the page, so the room that its arrays grew by goes back.
void TJsCode_Fit(TJsCode& code) {
    // Room for an instruction or two is not worth moving the array for.
    constexpr size_t kRoomKept = 2;
    if (code.instructions.capacity() - code.instructions.size() > kRoomKept)
        code.instructions.fit();
    code.parameters.fit();
    code.variables.fit();
    code.functions.fit();
    code.locals.fit();
}

void JsRef_Destroy(TJsCode* code) {
    TAtom_Release(code->name);
    ReleaseAtoms(code->parameters);
    ReleaseAtoms(code->variables);
    for (TJsCode* function : code->functions)
        JsCodeRef::Adopt(function);
    for (TJsInstr& instr : code->instructions)
        TJsInstr_Release(instr);
    TMem_Delete(code);
}

void TJsInstr_Release(TJsInstr& instr) {
    TAtom_Release(std::exchange(instr.name, nullptr));
    if (instr.opcode == JsSym::Constant)
        TJsObject_Unlock(instr.value.asObject());
    instr.value = TJsValue{};
}

JsCodeRef TJsCode_Compile(TJsContext& context, const TJsSourceText& source) {
    JsCodeRef code = JsCodeRef::Adopt(TMem_New<TJsCode>());
    if (!code) {
        TJsContext_Abort(context);
        return {};
    }
    code->kind = source.kind;
    code->source = TJsString_New(source.text);
    code->bodyLength = static_cast<uint32_t>(source.text.size());
    if (!code->source) {
        TJsContext_Abort(context);
        return {};
    }
    if (!source.parameters.empty() && !TJsFunction_AddParameter(context, *code, source.parameters))
        return {};

    TJsTokenArray tokens;
    if (!TJsLexer_Run(context, tokens, source.text, source.firstLine, context.charset) ||
        !TJsParser_Parse(context, *code, tokens, source.firstLine) || TJsContext_HasFailed(context))
        return {};
    return code;
}

bool TJsFunction_AddParameter(TJsContext& context, TJsCode& code, std::string_view text) {
    constexpr int32_t kParameterLine = 1;
    TJsTokenArray tokens;
    if (!TJsLexer_Run(context, tokens, text, kParameterLine, context.charset))
        return false;
    TJsParser parser{context, tokens};
    parser.code = &code;
    parser.out = &code.instructions;
    for (bool first = true;; first = false) {
        const TJsToken* token = TJsParser_PeekToken(parser);
        if (!token && first)
            return true;
        if (!token || token->kind != JsSym::Identifier)
            return TJsParser_SyntaxError(parser, JsSym::Identifier, token);
        TAtom* name = TJsParser_TakeToken(parser).name.get();
        if (!code.parameters.push(TAtom_Retain(name)))
            return TAtom_Release(name), TJsContext_Abort(context);
        token = TJsParser_PeekToken(parser);
        if (!token)
            return true;
        if (token->kind != JsSym::Comma)
            return TJsParser_SyntaxError(parser, JsSym::Comma, token);
        TJsParser_TakeToken(parser);
    }
}

JsStringRef TJsCode_ToSource(const TJsCode& code) {
    TJsStringBuilder text;
    TJsStringBuilder_AppendBytes(text, "function ");
    TJsStringBuilder_AppendBytes(text, code.name ? TAtom_View(code.name) : "anonymous");
    TJsStringBuilder_AppendChar(text, '(');
    for (size_t i = 0; i < code.parameters.size(); ++i) {
        if (i > 0)
            TJsStringBuilder_AppendChar(text, ',');
        TJsStringBuilder_AppendBytes(text, TAtom_View(code.parameters[i]));
    }
    TJsStringBuilder_AppendBytes(text, ") {");
    const std::string_view source = TJsString_Text(code.source.get());
    if (code.bodyOffset <= source.size())
        TJsStringBuilder_AppendBytes(text, source.substr(code.bodyOffset, code.bodyLength));
    TJsStringBuilder_AppendChar(text, '}');
    return TJsStringBuilder_End(text);
}
