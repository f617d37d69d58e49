// The parser's state, shared by the statement and expression parsers. Both descend recursively,
// with one depth limit between them, and append instructions in the order of evaluation.
#pragma once

#include <optional>

#include "base/containers/hash_map.h"
#include "script/compiler/code.h"
#include "script/compiler/lexer.h"

/// How deeply statements, expressions and functions may nest: deeper text is a SyntaxError, long
/// before the machine's stack could run out.
inline constexpr int kJsMaxNesting = 1000;

/// The names that the code of a function and of the functions in it read or assign as variables.
using TJsNameSet = THashMap<TAtom*, bool>;

/// A target that break or continue may reach, or a block that they leave on their way.
struct TJsJumpScope {
    enum class Kind : uint8_t { Loop, ForIn, Switch, Label, With, Try };

    Kind kind = Kind::Loop;
    TAtom* label = nullptr;  ///< Of a label; borrowed from its token.
    bool labelsLoop =
        false;  ///< The label stands directly before a loop, which continue may reach.
    TVector<uint32_t> breaks;     ///< Jumps to point past the statement.
    TVector<uint32_t> continues;  ///< Jumps to point at the loop's next round.

    bool isBlock() const { return kind == Kind::ForIn || kind == Kind::With || kind == Kind::Try; }
};

struct TJsParser {
    TJsContext& context;
    TJsTokenArray& tokens;
    size_t next = 0;  ///< The token that `TJsParser_PeekToken` answers.
    bool lineBreakBefore = false;
    int32_t line = 1;
    int depth = 0;
    /// The string of each name that instructions carry. A text uses the same few names again and
    /// again, and its code lives as long as the page, so each has one.
    THashMap<TAtom*, JsStringRef> names;

    // Of the function being compiled.
    TJsCode* code = nullptr;
    TVector<TJsInstr>* out = nullptr;  ///< Where instructions go: the code's, or a side array.
    TVector<TJsJumpScope> scopes;
    int pendingLabels = 0;  ///< Labels just read, which the next statement carries.
    /// The names that the functions nested in it use; null for the whole text.
    TJsNameSet* innerNames = nullptr;
    bool noIn = false;  ///< In the first part of a for statement, "in" ends an expression.
};

/// Gives back the room beyond its arrays, once the code is complete.
void TJsCode_Fit(TJsCode& code);

/// What the parsers know of the expression just compiled.
struct TJsExprInfo {
    uint32_t start = 0;      ///< Its first instruction.
    bool reference = false;  ///< Its last instruction can be made a reference.
};

/// `TJsParser_PeekToken` where line breaks come first.
const TJsToken* TJsParser_PeekPastLineBreaks(TJsParser& parser);

/// The next real token, null at the end; notes the line breaks before it. Every level of an
/// expression looks at the same token, so the common case, a token that no line break precedes,
/// costs one comparison.
inline const TJsToken* TJsParser_PeekToken(TJsParser& parser) {
    const TVector<TJsToken>& tokens = parser.tokens.tokens;
    if (parser.next < tokens.size() && tokens[parser.next].kind != JsSym::LineBreak) {
        parser.line = tokens[parser.next].line;
        return &tokens[parser.next];
    }
    return TJsParser_PeekPastLineBreaks(parser);
}

/// Whether the next token is of that kind.
inline bool TJsParser_At(TJsParser& parser, JsSym kind) {
    const TJsToken* token = TJsParser_PeekToken(parser);
    return token && token->kind == kind;
}

/// Consumes the token that peeking answered.
inline TJsToken& TJsParser_TakeToken(TJsParser& parser) {
    TJsParser_PeekToken(parser);
    parser.lineBreakBefore = false;
    return parser.tokens.tokens[parser.next++];
}
/// Consumes a token of that kind, or raises "missing ...". False after an error.
bool TJsParser_Expect(TJsParser& parser, JsSym kind);

/// Each answers false, for the caller to pass on.
bool TJsParser_RaiseSyntaxError(TJsParser& parser, std::string_view message);
/// "missing X. unexpected identifier y", from what was expected (nothing, an identifier or a
/// punctuator) and the token found there (null at the end of the text).
bool TJsParser_SyntaxError(TJsParser& parser, std::optional<JsSym> expected, const TJsToken* token);
bool TJsParser_Abort(TJsParser& parser);

/// Counts one level of nesting; false after the SyntaxError for too deep a text.
bool TJsParser_Enter(TJsParser& parser);
inline void TJsParser_Leave(TJsParser& parser) {
    --parser.depth;
}

/// Appends an instruction of that opcode with the current line, for the caller to fill in; null
/// after an abort.
TJsInstr* TJsParser_NewInstr(TJsParser& parser, JsSym opcode);
/// Appends an instruction, with the current line unless it has one, which takes over what it owns.
/// Its index, or nothing after an abort, which releases the instruction.
std::optional<uint32_t> TJsParser_Emit(TJsParser& parser, TJsInstr instr);
std::optional<uint32_t> TJsParser_EmitOp(TJsParser& parser, JsSym opcode, uint32_t a = 0,
                                         uint32_t b = 0, JsInstrFlags flags = {});
/// Points the jump at `index` to the next instruction to be emitted.
void TJsParser_SetLabel(TJsParser& parser, uint32_t jump);
uint32_t TJsParser_Here(const TJsParser& parser);
/// Pushes the name's value (Identifier) or a reference to it (LeftIdentifier).
bool TJsParser_EmitName(TJsParser& parser, JsSym opcode, TAtom* name);

/// Comma-separated expressions.
std::optional<TJsExprInfo> TJsParser_ParseExpression(TJsParser& parser);
/// The same, and "missing expression" when there is none.
std::optional<TJsExprInfo> TJsParser_ParseRequiredExpression(TJsParser& parser);
std::optional<TJsExprInfo> TJsParser_ParseAssignment(TJsParser& parser);
/// Whether the token can begin an expression.
bool TJsParser_BeginsExpression(const TJsToken& token);

/// Turns the last instruction, a name or a member, into a reference; one that also reads the
/// target's value, for an operator that updates it. Answers where the reference is.
uint32_t TJsInstrArray_MakeReference(TVector<TJsInstr>& instructions, bool readsTarget = false);
/// Emits what takes the reference made at `reference`, noting where that is.
std::optional<uint32_t> TJsParser_EmitTaking(TJsParser& parser, JsSym opcode, uint32_t reference,
                                             uint32_t a = 0, JsInstrFlags flags = {});

/// Gives the function's own variables slots, where nothing else can reach them by name: the code
/// neither calls eval nor uses with or arguments, and no function in it (`inner` holds their
/// names) names them. Does nothing to any other code. False when memory runs out.
bool TJsCode_PlaceInSlots(TJsCode& code, const TJsNameSet& inner);
/// Makes one instruction of two that always run one after the other. False when memory runs out.
bool TJsCode_FuseInstructions(TJsCode& code);
/// Drops the instructions marked, and points the jumps where their targets now lie.
bool TJsInstrArray_Compact(TVector<TJsInstr>& instructions, const TVector<bool>& removed);

/// Adds the names that the code uses as variables, and those of `inner`, to `names`.
bool TJsCode_CollectNames(const TJsCode& code, TJsNameSet& inner, TJsNameSet& names);

/// A function after its keyword; a declaration or an expression by `kind`. The nested code, held
/// by the current code's functions, or null after an error.
TJsCode* TJsParser_ParseFunction(TJsParser& parser, JsCodeKind kind);
/// The statements of the current code up to the end of the tokens or a "}".
bool TJsParser_ParseStatements(TJsParser& parser);
