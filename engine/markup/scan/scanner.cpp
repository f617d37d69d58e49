/*
 * Takes tokens off the front of a buffer that may still be growing. TScanner_Next picks a state
 * from the first bytes of a token or, through Continue, goes back to the scan that the state
 * names. A scan ends in Deliver, which moves `start` past the token and resets `state` and
 * `scanned`, or in Starve, which keeps the place until more input comes and hands out the rest
 * once `inputEnded` is set. TagReader works apart from the scanner, on the content of a tag
 * already cut out.
 */
#include "markup/scan/scanner.h"

#include <algorithm>

#include "base/strings/str.h"

namespace {

using State = TScanner::State;
using ScriptHiding = TScanner::ScriptHiding;
constexpr size_t npos = std::string_view::npos;

constexpr std::string_view kCommentOpen = "<!--";
constexpr std::string_view kCommentClose = "-->";
constexpr std::string_view kCDataOpen = "<![CDATA[";
constexpr std::string_view kCDataClose = "]]>";
constexpr std::string_view kEndTagOpen = "</";
constexpr std::string_view kDeclarationOpen = "<!";
constexpr std::string_view kInstructionOpen = "<?";
constexpr std::string_view kInstructionClose = "?>";
constexpr std::string_view kScript = "script";

constexpr bool IsSpace(char c) {
    // The cast matters where char is signed: bytes from 0x80 up would be negative there and count
    // as spaces.
    return static_cast<uint8_t>(c) <= ' ';
}

constexpr bool EndsName(char c) {
    return IsSpace(c) || c == '/' || c == '>';
}

// All input not yet delivered, including bytes already looked at. `scanned` and the lengths given
// to Deliver are offsets into this view.
std::string_view Unscanned(const TScanner& scanner) {
    return scanner.input.text().substr(scanner.start);
}

/// Delivers the first `length` bytes, of which `open` and `close` bytes are delimiters.
TToken Deliver(TScanner& scanner, TokenKind kind, size_t length, size_t open = 0,
               size_t close = 0) {
    const std::string_view source = Unscanned(scanner).substr(0, length);
    // Delimiters can overlap: the HTML comment "<!-->" has 5 bytes, but its open and close add up
    // to 7, and the subtraction would wrap around. Its content is empty instead.
    const size_t contentLength = length > open + close ? length - open - close : 0;
    const TToken token{kind, source, source.substr(std::min(open, length), contentLength),
                       scanner.position};
    scanner.position.advance(source);
    scanner.start += length;
    scanner.scanned = 0;
    scanner.state = State::Between;
    return token;
}

/// The token's end is not in the input. `resumeAt` is where to look again when more has come.
TToken Starve(TScanner& scanner, size_t resumeAt, TokenKind kind, size_t open) {
    if (!scanner.inputEnded) {
        scanner.scanned = resumeAt;
        return {};
    }
    TToken token = Deliver(scanner, kind, Unscanned(scanner).size(), open);
    token.cutOff = true;
    return token;
}

TToken ScanUpTo(TScanner& scanner, std::string_view close, TokenKind kind, size_t open) {
    const std::string_view text = Unscanned(scanner);
    const size_t end = text.find(close, scanner.scanned);
    if (end != npos)
        return Deliver(scanner, kind, end + close.size(), open, close.size());
    // The text may end in all but the last byte of `close`. After "<!--ab--" (8 bytes) the search
    // resumes at 6, so that a following ">" completes "-->". Taking the larger offset keeps the
    // dashes of an XML comment's own "<!--" from closing it.
    const size_t overlap = std::min(text.size(), close.size() - 1);
    return Starve(scanner, std::max(scanner.scanned, text.size() - overlap), kind, open);
}

// A quote opens a value only after '=', so that the apostrophe of <a title=it's> swallows nothing.
TToken ScanTag(TScanner& scanner) {
    const std::string_view text = Unscanned(scanner);
    const bool isEnd = text.starts_with(kEndTagOpen);
    const TokenKind kind = isEnd ? TokenKind::EndTag : TokenKind::StartTag;
    const size_t open = isEnd ? kEndTagOpen.size() : 1;

    State state = scanner.state;
    for (size_t at = scanner.scanned; at < text.size(); ++at) {
        const char c = text[at];
        if (state == State::QuotedValue) {
            // A '>' before the closing quote belongs to the value. Without that quote the state
            // stays QuotedValue, and the next call goes on looking for `scanner.quote`.
            at = text.find(scanner.quote, at);
            if (at == npos)
                break;
            state = State::Tag;
        } else if (c == '>') {
            return Deliver(scanner, kind, at + 1, open, 1);
        } else if (state == State::Tag) {
            state = c == '=' ? State::BeforeValue : state;
        } else if (state == State::UnquotedValue) {
            state = IsSpace(c) ? State::Tag : state;
        } else if (!IsSpace(c)) {
            scanner.quote = c;
            state = c == '"' || c == '\'' ? State::QuotedValue : State::UnquotedValue;
        }
    }
    scanner.state = state;
    return Starve(scanner, text.size(), kind, open);
}

// An HTML comment that is never closed ends at its first '>', so that it does not hide the page.
TToken ScanComment(TScanner& scanner) {
    if (scanner.dialect == ScanDialect::Html && scanner.inputEnded) {
        if (!scanner.lacksCommentEnd)
            scanner.lacksCommentEnd =
                Unscanned(scanner).find(kCommentClose, scanner.scanned) == npos;
        if (scanner.lacksCommentEnd) {
            // The search for "-->" may have moved `scanned` past a '>', so this one starts over:
            // "<!-- a > b" gives the comment "<!-- a >" and then text. The flag outlives the
            // token, so that many unclosed comments do not each search the rest of the input.
            scanner.scanned = 0;
            return ScanUpTo(scanner, ">", TokenKind::Comment, kCommentOpen.size());
        }
    }
    return ScanUpTo(scanner, kCommentClose, TokenKind::Comment, kCommentOpen.size());
}

bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

/// Where a quoted part of a declaration ends; its closing quote is in `text` from `at` on.
std::optional<size_t> SkipQuoted(TScanner& scanner, std::string_view text, size_t at) {
    const size_t end = text.find(scanner.quote, at);
    if (end == npos)
        return std::nullopt;
    scanner.state =
        scanner.state == State::SubsetQuoted ? State::InternalSubset : State::Declaration;
    return end;
}

// An XML document type may hold declarations of its own between '[' and ']', and those may hold
// "]" and ">" in quoted values and comments (XML 1.0, 2.8), as its external identifier may too.
TToken ScanDeclaration(TScanner& scanner) {
    const std::string_view text = Unscanned(scanner);
    const bool xml = scanner.dialect == ScanDialect::Xml;
    State& state = scanner.state;
    size_t resumeAt = text.size();
    for (size_t at = scanner.scanned; at < text.size(); ++at) {
        const char c = text[at];
        if (state == State::DeclarationQuoted || state == State::SubsetQuoted) {
            const std::optional<size_t> end = SkipQuoted(scanner, text, at);
            if (!end)
                break;
            at = *end;
        } else if (state == State::SubsetComment) {
            const size_t end = text.find(kCommentClose, at);
            if (end == npos) {
                resumeAt = std::max(at, text.size() - std::min(text.size(), kCommentClose.size()));
                break;
            }
            at = end + kCommentClose.size() - 1;
            state = State::InternalSubset;
        } else if (c == '>' && state != State::InternalSubset) {
            // In HTML the state stays Declaration, so the first '>' ends it. In XML, <!DOCTYPE a
            // [<!ENTITY b "]>">]> passes the quoted "]>" in SubsetQuoted and the next '>' in
            // InternalSubset; the last ']' leads to AfterSubset, where '>' ends the token.
            return Deliver(scanner, TokenKind::Declaration, at + 1, kDeclarationOpen.size(), 1);
        } else if (state == State::Declaration) {
            if (xml && IsQuote(c)) {
                scanner.quote = c;
                state = State::DeclarationQuoted;
            } else if (xml && c == '[') {
                state = State::InternalSubset;
            }
        } else if (IsQuote(c)) {
            scanner.quote = c;
            state = State::SubsetQuoted;
        } else if (c == '<' && text.size() - at < kCommentOpen.size() && !scanner.inputEnded) {
            // Too few bytes to tell whether a comment opens here, so this '<' is looked at again
            // when more has come.
            resumeAt = at;
            break;
        } else if (text.substr(at).starts_with(kCommentOpen)) {
            at += kCommentOpen.size() - 1;
            state = State::SubsetComment;
        } else if (!IsSpace(c)) {
            state = c == ']' ? State::AfterSubset : State::InternalSubset;
        }
    }
    return Starve(scanner, resumeAt, TokenKind::Declaration, kDeclarationOpen.size());
}

bool StartsWithTag(std::string_view text, std::string_view open, std::string_view name) {
    const size_t length = open.size() + name.size();
    return text.size() > length && text.starts_with(open) && EndsName(text[length]) &&
           TStr_EqualsNoCase(text.substr(open.size(), name.size()), name);
}

// A script hidden in "<!--" may write a whole SCRIPT element, whose end tag is not its own.
bool EndsRawText(TScanner& scanner, std::string_view markup) {
    // In a script holding <!-- write("<script>x</script>") --></script>, "<!--" sets Hidden, the
    // inner start tag NestedScript and the inner end tag Hidden again; "-->" sets None in
    // ScanRawText, and the last end tag ends the token. Without an inner start tag, an end tag
    // ends the script even in Hidden.
    ScriptHiding& hiding = scanner.hiding;
    if (StartsWithTag(markup, kEndTagOpen, scanner.rawTextElement)) {
        if (hiding != ScriptHiding::NestedScript)
            return true;
        hiding = ScriptHiding::Hidden;
    } else if (hiding != ScriptHiding::None) {
        if (StartsWithTag(markup, "<", kScript))
            hiding = ScriptHiding::NestedScript;
    } else if (markup.starts_with(kCommentOpen) &&
               TStr_EqualsNoCase(scanner.rawTextElement, kScript)) {
        hiding = ScriptHiding::Hidden;
    }
    return false;
}

TToken ScanRawText(TScanner& scanner) {
    const std::string_view text = Unscanned(scanner);
    // Room for "</", the name and the byte that ends it: 9 for "script", which also covers "<!--"
    // and "<script" with its next byte.
    const size_t lookahead = kEndTagOpen.size() + scanner.rawTextElement.size() + 1;
    size_t at = scanner.scanned;
    for (; at < text.size(); ++at) {
        if (text[at] == '<') {
            if (text.size() - at < lookahead)
                break;
            // Each '<' is judged once, since the call may change `hiding`; that is why the loop
            // stops at a '<' with too few bytes behind it and resumes there. The end tag stays in
            // the input as the next token, and an element without content gives an empty token.
            if (EndsRawText(scanner, text.substr(at)))
                return Deliver(scanner, TokenKind::RawText, at);
        } else if (text[at] == '>' && text.substr(0, at + 1).ends_with(kCommentClose)) {
            scanner.hiding = ScriptHiding::None;
        }
    }
    return Starve(scanner, at, TokenKind::RawText, 0);
}

/// What the '<' at the front of `text` opens; Between when it is only a character.
State ClassifyMarkup(std::string_view text, ScanDialect dialect) {
    if (text.starts_with(kCommentOpen))
        return State::Comment;
    if (text.starts_with(kCDataOpen))
        return State::CData;
    if (text.starts_with(kDeclarationOpen))
        return State::Declaration;
    if (text.starts_with(kInstructionOpen))
        return State::Instruction;
    // XML takes every other '<' as a tag. HTML wants a letter or '/' behind it, so that "a < b"
    // stays text.
    if (dialect == ScanDialect::Xml || text.starts_with(kEndTagOpen))
        return State::Tag;
    return text.size() > 1 && TChar_IsAlpha(text[1]) ? State::Tag : State::Between;
}

TToken Continue(TScanner& scanner) {
    switch (scanner.state) {
    case State::Between: return Deliver(scanner, TokenKind::Text, 1);
    case State::Comment: return ScanComment(scanner);
    case State::CData: return ScanUpTo(scanner, kCDataClose, TokenKind::CData, kCDataOpen.size());
    case State::Instruction:
        return ScanUpTo(scanner, scanner.dialect == ScanDialect::Xml ? kInstructionClose : ">",
                        TokenKind::Instruction, kInstructionOpen.size());
    case State::Declaration:
    case State::DeclarationQuoted:
    case State::InternalSubset:
    case State::SubsetQuoted:
    case State::SubsetComment:
    case State::AfterSubset: return ScanDeclaration(scanner);
    case State::RawText: return ScanRawText(scanner);
    default: return ScanTag(scanner);
    }
}

}  // namespace

void TextPosition::advance(std::string_view text) {
    size_t lineStart = 0;
    for (size_t end; (end = text.find('\n', lineStart)) != npos; lineStart = end + 1) {
        ++line;
        column = 1;
    }
    column += static_cast<int32_t>(text.size() - lineStart);
}

TByteBuffer& TScanner_PrepareInput(TScanner& scanner) {
    // The sum of `dropped` and `start`, which is TScanner_Offset, stays the same; `start` has to
    // be added before it becomes 0.
    scanner.dropped += scanner.start;
    scanner.input.erase(0, std::exchange(scanner.start, 0));
    return scanner.input;
}

bool TScanner_Insert(TScanner& scanner, size_t ahead, std::string_view text) {
    if (!scanner.input.append(text))
        return false;
    uint8_t* const end = scanner.input.end();
    // Turns the appended text into place: with "xyz" undelivered, "12" and `ahead` 1, "xyz12"
    // becomes "x12yz". `ahead` may not exceed the undelivered bytes. `scanned` does not move,
    // which suits a call between tokens, when it is 0.
    std::rotate(scanner.input.begin() + scanner.start + ahead, end - text.size(), end);
    // The new text may hold a "-->".
    scanner.lacksCommentEnd = false;
    return true;
}

void TScanner_ExpectRawText(TScanner& scanner, std::string_view element) {
    // Belongs between the start tag and the next TScanner_Next, while the state is Between and
    // `scanned` is 0.
    scanner.state = State::RawText;
    scanner.hiding = ScriptHiding::None;
    scanner.rawTextElement = element;
}

TToken TScanner_Next(TScanner& scanner) {
    if (scanner.state != State::Between)
        return Continue(scanner);

    const std::string_view text = Unscanned(scanner);
    if (text.empty())
        return {scanner.inputEnded ? TokenKind::EndOfInput : TokenKind::NeedInput,
                {},
                {},
                scanner.position};
    if (text.front() != '<')
        return Deliver(scanner, TokenKind::Text, std::min(text.find('<'), text.size()));

    // True while `text` is only a beginning of either opening, such as "<!-", which would now pass
    // for a declaration. The state is still Between, so the next call decides afresh.
    const bool undecided = kCommentOpen.starts_with(text) || kCDataOpen.starts_with(text);
    if (undecided && !scanner.inputEnded)
        return {};
    scanner.state = ClassifyMarkup(text, scanner.dialect);
    // In HTML, but not in XML, "<!-->" is a whole comment.
    if (scanner.state == State::Comment && scanner.dialect == ScanDialect::Xml)
        scanner.scanned = kCommentOpen.size();
    return Continue(scanner);
}

TagReader::TagReader(std::string_view content) : rest_(content) {
    name_ = takeName();
}

std::optional<TTagAttribute> TagReader::next() {
    // The last byte skipped decides: "br/" is self-closing, "br / " is not. In "a href=x/" the
    // slash has gone into the value.
    for (; !rest_.empty() && EndsName(rest_.front()); rest_.remove_prefix(1))
        selfClosing_ = rest_ == "/";
    if (rest_.empty())
        return std::nullopt;

    TTagAttribute attribute{takeName(), std::nullopt};
    rest_ = TStr_SkipSpace(rest_);
    // A name without '=' has no value, while "a=" has an empty one. A stray '=' gives an empty
    // name but is consumed, so that reading moves on.
    if (rest_.starts_with('=')) {
        rest_ = TStr_SkipSpace(rest_.substr(1));
        attribute.value = takeValue();
    }
    return attribute;
}

// Uses up the attributes it passes, so a later call does not find one that stands earlier. An
// attribute without a value answers like a missing one.
std::optional<std::string_view> TagReader::find(std::string_view attribute) {
    while (const std::optional<TTagAttribute> each = next()) {
        if (TStr_EqualsNoCase(each->name, attribute))
            return each->value;
    }
    return std::nullopt;
}

std::string_view TagReader::takeName() {
    size_t length = 0;
    while (length < rest_.size() && !EndsName(rest_[length]) && rest_[length] != '=')
        ++length;
    const std::string_view name = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return name;
}

std::string_view TagReader::takeValue() {
    // Without its closing quote a value runs to the end. An unquoted one ends only at a space, so
    // it may hold '/' and '='. The quote or space behind the value is dropped.
    const bool quoted = rest_.starts_with('"') || rest_.starts_with('\'');
    const char* first = rest_.begin() + (quoted ? 1 : 0);
    const char* last = quoted ? std::find(first, rest_.end(), rest_.front())
                              : std::find_if(first, rest_.end(), IsSpace);
    rest_ = {last == rest_.end() ? last : last + 1, rest_.end()};
    return {first, last};
}
