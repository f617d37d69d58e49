// The lexer: the whole text of one compilation becomes an array of tokens before parsing starts.
//
// The text stays in the document's charset; only escapes are converted into it. Literals are made
// into values here, so a token already holds what its instruction will push.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/charset/charset.h"
#include "base/containers/vector.h"
#include "script/compiler/symbols.h"
#include "script/heap/object.h"

struct TJsContext;

/// One token. It owns its name and its value; the parser moves them into instructions.
struct TJsToken {
    TJsValue value;      ///< Of a constant.
    ScopedAtom name;     ///< Of an identifier.
    JsLocked object;     ///< The lock on a RegExp constant.
    int32_t offset = 0;  ///< In bytes from the start of the text.
    int32_t length = 0;
    int32_t line = 0;  ///< Of a line break: the line that begins after it.
    JsSym kind = JsSym::LineBreak;
};

// Its value, name and lock are pointers to what lies elsewhere.
template <>
inline constexpr bool kMovesByBytes<TJsToken> = true;

/// Tokens in the order of the text. A line-break token stands for any number of line breaks between
/// two tokens, and one opens the array.
struct TJsTokenArray {
    TVector<TJsToken> tokens;
};

/// Fills `tokens` from the text. False after a SyntaxError thrown into the context or an abort.
bool TJsLexer_Run(TJsContext& context, TJsTokenArray& tokens, std::string_view text,
                  int32_t firstLine, Charset charset);

/// The length of the white-space character that begins `text`, 0 when there is none.
int TJsLexer_SpaceCharLength(std::string_view text, Charset charset);

/// "break" to "with", by their texts; nothing for other words.
std::optional<JsSym> TJsLexer_FindKeyword(std::string_view word);
