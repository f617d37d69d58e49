/*
 * Checks XML token by token and reports elements and text to the handler as they pass. Text tokens
 * are gathered in the parser, and the next token of another kind flushes them first, so the
 * handler gets everything in document order. `nameStarts` and `openNames` together form the stack
 * of open elements; when it is empty, the parser is outside the root. A failed check notes its
 * message and position in the parser's fault and answers false, which ends the run.
 */
#include "markup/xml/xml_parser.h"

#include <algorithm>

#include "base/strings/str.h"
#include "markup/doc_tree.h"
#include "markup/scan/references.h"

namespace {

constexpr size_t npos = std::string_view::npos;

/// A piece of the input whose position is known. Its checks answer false after noting the fault.
struct Piece {
    TXmlParser& parser;
    std::string_view source;
    TextPosition position;

    /// `at` lies in `source`.
    bool fail(std::string_view message, std::string_view at) const {
        parser.fault = {message, position};
        // `position` belongs to the start of `source`, so it is moved over the bytes before `at`.
        // This is why `at` has to be a view into the same bytes and not a copy.
        parser.fault.position.advance({source.begin(), at.begin()});
        return false;
    }
    bool fail(std::string_view message) const { return fail(message, source); }
};

bool IsNameStart(uint8_t c) {
    return TChar_IsAlphaOrNonAscii(c) || c == '_' || c == ':';
}

bool IsNameChar(uint8_t c) {
    return IsNameStart(c) || TChar_IsDigit(c) || c == '-' || c == '.';
}

bool IsXmlChar(char32_t c) {
    constexpr char32_t kFirstSurrogate = 0xD800, kLastSurrogate = 0xDFFF;
    if (c < ' ')
        return c == '\t' || c == '\n' || c == '\r';
    return c <= kLastCodePoint && (c < kFirstSurrogate || c > kLastSurrogate);
}

/// Empty when `rest` starts with no name.
std::string_view TakeName(std::string_view& rest) {
    const bool isName = !rest.empty() && IsNameStart(rest.front());
    // An empty name still points to where a name was expected, so a caller can hand it to
    // `Piece::fail` as the place of the fault.
    const std::string_view name{
        rest.begin(),
        isName ? std::find_if_not(rest.begin(), rest.end(), IsNameChar) : rest.begin()};
    rest.remove_prefix(name.size());
    return name;
}

bool TakeSpace(std::string_view& rest) {
    const size_t length = std::min(rest.find_first_not_of(" \t\r\n"), rest.size());
    rest.remove_prefix(length);
    return length > 0;
}

/// Markup that holds no references: comments, instructions, CDATA and declarations.
bool CheckPlainCharacters(const Piece& piece, std::string_view text) {
    // The test sees single bytes, and those from 0x80 up all pass. What it can find are the
    // control bytes below a space, except tab, LF and CR.
    const auto bad = std::find_if(text.begin(), text.end(),
                                  [](char c) { return !IsXmlChar(static_cast<uint8_t>(c)); });
    return bad == text.end() || piece.fail("invalid character", {bad, text.end()});
}

bool CheckCharacters(const Piece& piece, std::string_view text) {
    for (size_t at = 0; at < text.size(); ++at) {
        if (!IsXmlChar(static_cast<uint8_t>(text[at])))
            return piece.fail("invalid character", text.substr(at));
        if (text[at] != '&')
            continue;
        // A '&' must begin a complete reference, so a bare one fails, and so does one that lacks
        // its end.
        const std::optional<TCharReference> reference =
            TCharReference_Parse(text.substr(at), ReferenceContext::Attribute);
        if (!reference || !reference->terminated)
            return piece.fail("malformed or undefined reference", text.substr(at));
        // A well-formed reference can still name a character that XML bars, as `&#1;` does.
        if (!IsXmlChar(reference->codePoint))
            return piece.fail("reference to an invalid character", text.substr(at));
    }
    return true;
}

bool CheckValue(const Piece& piece, std::string_view& rest) {
    TakeSpace(rest);
    if (!rest.starts_with('='))
        return piece.fail("attribute without a value", rest);
    rest.remove_prefix(1);
    TakeSpace(rest);
    // With `"ab" c` left, the closing quote is at 3, the value is the 2 bytes from 1, and ` c`
    // remains. A missing opening quote and a missing closing one both give `npos`.
    const size_t end =
        rest.starts_with('"') || rest.starts_with('\'') ? rest.find(rest.front(), 1) : npos;
    if (end == npos)
        return piece.fail("attribute value is not quoted", rest);
    const std::string_view value = rest.substr(1, end - 1);
    rest.remove_prefix(end + 1);
    if (const size_t at = value.find('<'); at != npos)
        return piece.fail("'<' in an attribute value", value.substr(at));
    return CheckCharacters(piece, value);
}

// `rest` is the tag after its name. White space must precede each attribute, so `a="1"b="2"` fails
// at the `b`. A lone "/" is the end of an empty element's tag.
bool CheckAttributes(const Piece& piece, std::string_view rest) {
    TVector<std::string_view> names;
    for (;;) {
        const bool spaced = TakeSpace(rest);
        if (rest.empty() || rest == "/")
            return true;
        const std::string_view name = TakeName(rest);
        if (name.empty() || !spaced)
            return piece.fail("malformed tag", name);
        if (std::find(names.begin(), names.end(), name) != names.end())
            return piece.fail("duplicate attribute", name);
        if (names.size() == kMaxAttributes)
            return piece.fail("too many attributes", name);
        // When the push fails, no fault is noted: an empty message is how the caller tells that
        // memory ran out.
        if (!names.push(name) || !CheckValue(piece, rest))
            return false;
    }
}

bool StartTag(const Piece& piece, std::string_view content) {
    TXmlParser& parser = piece.parser;
    std::string_view rest = content;
    const std::string_view name = TakeName(rest);
    if (name.empty())
        return piece.fail("malformed tag", rest);
    // Only a start tag outside all elements gets to the exchange. The first one sets `sawRoot`,
    // and the next one finds it set.
    if (parser.nameStarts.empty() && std::exchange(parser.sawRoot, true))
        return piece.fail("second root element");
    // With 100 elements open, a further one is refused, even an empty one that would not go on the
    // stack.
    if (parser.nameStarts.size() == TXmlParser::kMaxDepth)
        return piece.fail("elements are nested too deeply");

    TagReader tag{content};
    // The whole tag is checked before the handler hears of it, so the handler never gets an
    // element with malformed or duplicate attributes.
    if (!CheckAttributes(piece, rest) ||
        !parser.handler.startElement(parser.handler, tag, piece.position.line))
        return false;
    // Attribute values have passed as quoted, so a '/' at the very end cannot belong to one. Such
    // an element is ended at once and never enters the stack.
    if (content.ends_with('/'))
        return parser.handler.endElement(parser.handler);
    // Names are stored without separators. With `wml` and `card` open, `openNames` is "wmlcard"
    // and `nameStarts` holds 0 and 3. The start has to be taken before the name is appended.
    return parser.nameStarts.push(parser.openNames.size()) && parser.openNames.append(name);
}

bool EndTag(const Piece& piece, std::string_view rest) {
    TXmlParser& parser = piece.parser;
    const std::string_view name = TakeName(rest);
    TakeSpace(rest);
    if (!rest.empty())
        return piece.fail("malformed tag", rest);
    // The text from the last start to the end is the innermost open name: "card" from 3 on in
    // "wmlcard". The comparison minds case.
    if (parser.nameStarts.empty() ||
        parser.openNames.text().substr(parser.nameStarts.back()) != name)
        return piece.fail("mismatched end tag");
    // The start is needed for the cut, so it is popped afterwards.
    parser.openNames.truncate(parser.nameStarts.back());
    parser.nameStarts.pop();
    return parser.handler.endElement(parser.handler);
}

bool FlushText(TXmlParser& parser) {
    const Piece piece{parser, parser.text.text(), parser.textPosition};
    // `piece` and `text` view the parser's buffer, so it may be cleared only when the handler has
    // returned. Doing it on scope exit covers every return.
    const ScopeExit clear{[&] { parser.text.clear(); }};
    std::string_view text = piece.source;
    if (text.empty())
        return true;
    // Between the top-level pieces of a document only white space may stand, and it is not
    // reported.
    if (parser.nameStarts.empty()) {
        TakeSpace(text);
        return text.empty() || piece.fail("text outside the root element", text);
    }
    // The search runs over the gathered text, so it also finds a "]]>" that came in several
    // tokens.
    if (const size_t at = text.find("]]>"); at != npos)
        return piece.fail("']]>' in text", text.substr(at));
    return CheckCharacters(piece, text) && parser.handler.characters(parser.handler, text, false);
}

bool IsVersion(std::string_view value) {
    // At least one digit must follow: "1.0" and "1.10" pass, "1." does not.
    constexpr std::string_view kMajor = "1.";
    return value.size() > kMajor.size() && value.starts_with(kMajor) &&
           std::all_of(value.begin() + kMajor.size(), value.end(), TChar_IsDigit);
}

bool IsEncodingName(std::string_view value) {
    return !value.empty() && TChar_IsAlpha(value.front()) &&
           std::all_of(value.begin(), value.end(), [](char c) {
               return TChar_IsAlpha(c) || TChar_IsDigit(c) || c == '.' || c == '_' || c == '-';
           });
}

/// The version, then the encoding and whether the document stands alone, each optional and in
/// that order (XML 1.0, 2.8 and 4.3.3). The names are lower case.
bool CheckXmlDeclaration(std::string_view rest) {
    constexpr struct {
        std::string_view name;
        bool (*accepts)(std::string_view value);
        bool required;
    } kPseudoAttributes[] = {
        {"version", IsVersion, true},
        {"encoding", IsEncodingName, false},
        {"standalone", [](std::string_view value) { return value == "yes" || value == "no"; },
         false},
    };
    for (const auto& [name, accepts, required] : kPseudoAttributes) {
        // Each name is tried on a copy, and `rest` moves on only after a match. In ` version="1.0"
        // standalone="yes"` the encoding finds another name and is skipped, and `standalone` is
        // then read from the same place. Attributes in the wrong order are left over and fail the
        // last check.
        std::string_view after = rest;
        const bool spaced = TakeSpace(after);
        if (!spaced || TakeName(after) != name) {
            if (required)
                return false;
            continue;
        }
        TakeSpace(after);
        if (!after.starts_with('='))
            return false;
        after.remove_prefix(1);
        TakeSpace(after);
        const size_t end = after.empty() || !(after.front() == '"' || after.front() == '\'')
                               ? npos
                               : after.find(after.front(), 1);
        if (end == npos || !accepts(after.substr(1, end - 1)))
            return false;
        rest = after.substr(end + 1);
    }
    TakeSpace(rest);
    return rest.empty();
}

bool Instruction(const Piece& piece, std::string_view rest) {
    const std::string_view target = TakeName(rest);
    if (target.empty())
        return piece.fail("malformed processing instruction");
    if (!CheckPlainCharacters(piece, rest))
        return false;
    // Targets that spell "xml" in any case are reserved (XML 1.0, 2.6).
    if (!TStr_EqualsNoCase(target, "xml"))
        return true;
    // Only the lower-case spelling can be a declaration; "XML" and "Xml" fail here.
    if (target != "xml" || !CheckXmlDeclaration(rest))
        return piece.fail("malformed XML declaration");
    if (piece.position.line != 1 || piece.position.column != 1)
        return piece.fail("XML declaration is not at the start");
    return true;
}

bool Markup(TXmlParser& parser, const TToken& token) {
    const Piece piece{parser, token.source, token.position};
    if (token.cutOff)
        return piece.fail("the document ends inside markup");
    switch (token.kind) {
    case TokenKind::StartTag: return StartTag(piece, token.content);
    case TokenKind::EndTag: return EndTag(piece, token.content);
    case TokenKind::Instruction: return Instruction(piece, token.content);
    case TokenKind::CData:
        if (parser.nameStarts.empty())
            return piece.fail("text outside the root element");
        return CheckPlainCharacters(piece, token.content) &&
               parser.handler.characters(parser.handler, token.content, true);
    case TokenKind::Comment:
        // A final '-' is refused as well, since together with the closing "-->" it would form a
        // "--" inside the comment.
        return ((token.content.find("--") == npos && !token.content.ends_with('-')) ||
                piece.fail("'--' in a comment")) &&
               CheckPlainCharacters(piece, token.content);
    case TokenKind::Declaration:
        // The exchange comes last, so `sawDoctype` is set only by a DOCTYPE that stands before the
        // root. A second one fails on it.
        if (!token.content.starts_with("DOCTYPE") || parser.sawRoot ||
            std::exchange(parser.sawDoctype, true))
            return piece.fail("misplaced declaration");
        return CheckPlainCharacters(piece, token.content);
    // The end of the input arrives here. The document is complete only if it had a root and every
    // element has been closed.
    default:
        if (!parser.sawRoot)
            return piece.fail("no root element");
        return parser.nameStarts.empty() || piece.fail("the document ends inside an element");
    }
}

}  // namespace

// All state lives in the parser, so after `NeedInput` or `Paused` another call goes on where this
// one stopped.
ParseResult TXmlParser_Run(TXmlParser& parser, int tokenCount) {
    for (; tokenCount > 0; --tokenCount) {
        const TToken token = TScanner_Next(parser.scanner);
        // Gathered text is not flushed here, because the next input may continue the same run.
        if (token.kind == TokenKind::NeedInput)
            return ParseResult::NeedInput;
        // Only the first token of a run sets the position, as faults are counted from the start of
        // the gathered text.
        if (token.kind == TokenKind::Text && parser.text.empty())
            parser.textPosition = token.position;
        const bool accepted = token.kind == TokenKind::Text
                                  ? parser.text.append(token.content)
                                  : FlushText(parser) && Markup(parser, token);
        if (!accepted)
            return ParseResult::Failed;
        if (token.kind == TokenKind::EndOfInput)
            return ParseResult::Finished;
    }
    return ParseResult::Paused;
}
