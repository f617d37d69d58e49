/*
 * Cuts the text of a style sheet into tokens, one at a time, the first of them on construction.
 * Each advance passes white space and comments, then readToken picks a reader by the characters
 * that follow. A token's text is a view of the source with its escapes still in it, so the source
 * has to outlive it; skipEscape marks such a token, and word and appendText decode it on demand.
 * Malformed strings and addresses become Broken tokens, and reading goes on after them.
 */
#include "style/parse/css_tokenizer.h"

#include <algorithm>

#include "base/charset/character.h"
#include "base/strings/str.h"

namespace {

constexpr size_t kMaxEscapeDigits = 6;
/// Brackets nested deeper than this are taken for ordinary characters.
constexpr size_t kMaxNesting = 256;
/// Larger numbers are cut to this: more than any length or z-index needs.
constexpr double kMaxNumber = 4e9;

bool IsNewline(char c) {
    return c == '\n' || c == '\r' || c == '\f';
}

/// Only these five are white space in CSS; a vertical tab or another control is not (CSS 2, 4.1.1).
bool IsCssSpace(char c) {
    return c == ' ' || c == '\t' || IsNewline(c);
}

/// What may stand unescaped in an address without quotes: no white space, quote, parenthesis or
/// control (CSS 2, 4.3.4). A closing parenthesis ends the address.
bool IsUrlChar(char c) {
    constexpr unsigned char kDelete = 0x7f;
    const auto byte = static_cast<unsigned char>(c);
    return byte > ' ' && byte != kDelete && c != '"' && c != '\'' && c != '(';
}

// A function token has already taken its opening parenthesis, so it needs a closer just as a bare
// one does. Zero means that the token opens nothing.
char CloserOf(const CssToken& token) {
    if (token.type == CssTokenType::Function || token.is('('))
        return ')';
    return token.is('{') ? '}' : token.is('[') ? ']' : '\0';
}

struct HexEscape {
    char32_t code = 0;
    size_t length = 0;  ///< with the white space that may end it; 0 when there are no digits
};

// Takes the text after the backslash. For "41 b" the code is 4 * 16 + 1 = 0x41 and the length 3,
// since one white space after the digits belongs to the escape; a CR LF pair counts as one.
HexEscape ReadHexEscape(std::string_view text) {
    HexEscape escape;
    const size_t limit = std::min(text.size(), kMaxEscapeDigits);
    while (escape.length < limit && TChar_HasClass(text[escape.length], CharClass::XDigit))
        escape.code = escape.code * kHex + TChar_DigitValue(text[escape.length++]);
    if (escape.length > 0 && escape.length < text.size() && IsCssSpace(text[escape.length]))
        escape.length += text.substr(escape.length).starts_with("\r\n") ? 2 : 1;
    return escape;
}

}  // namespace

CssTokenizer::CssTokenizer(std::string_view text, Charset charset)
    : text_(text), charset_(&TCharset_GetInfo(charset)) {
    advance();
}

void CssTokenizer::advance() {
    token_ = {.afterSpace = skipSpace(), .text = {}};
    token_.type = readToken();
}

bool CssTokenizer::accept(char delimiter) {
    if (!at(delimiter))
        return false;
    advance();
    return true;
}

// Passes one token, or a whole block if the token opens one, and stops at the token after it. From
// the start of "f(a[1]b)c" the stack holds ")" and then "]" as well, and the loop ends at "c". A
// closer that does not match the innermost bracket is passed like any other token.
void CssTokenizer::skipComponent() {
    char closers[kMaxNesting];
    size_t depth = 0;
    do {
        if (depth > 0 && at(closers[depth - 1]))
            --depth;
        else if (const char closer = CloserOf(token_); closer && depth < kMaxNesting)
            closers[depth++] = closer;
        advance();
    } while (depth > 0 && !at(CssTokenType::End));
}

// The second byte of a Shift_JIS or Big5 character can look like a backslash or a brace.
size_t CssTokenizer::characterLength(std::string_view text, size_t position) const {
    // A lead byte that ends the text counts as one, so no step leads past the end.
    const bool pair = TCharsetInfo_IsLeadByte(*charset_, text[position]) &&
                      position + 1 < text.size() &&
                      TCharsetInfo_IsTrailByte(*charset_, text[position + 1]);
    return pair ? 2 : 1;
}

bool CssTokenizer::startsEscape(size_t ahead) const {
    return peek(ahead) == '\\' && peek(ahead + 1) != '\0' && !IsNewline(peek(ahead + 1));
}

bool CssTokenizer::startsName(size_t ahead) const {
    // One leading hyphen is passed over. A second one starts no name, which leaves "-->" to be
    // found as a mark.
    ahead += peek(ahead) == '-';
    return TChar_IsAlphaOrNonAscii(peek(ahead)) || peek(ahead) == '_' || startsEscape(ahead);
}

bool CssTokenizer::startsNumber() const {
    // Adding the comparisons moves past an optional sign and dot: for "+.5" the digit is looked
    // for at 2.
    size_t ahead = peek() == '+' || peek() == '-';
    ahead += peek(ahead) == '.';
    return TChar_IsDigit(peek(ahead));
}

bool CssTokenizer::skipSpace() {
    bool found = false;
    while (!atEnd()) {
        if (IsCssSpace(peek())) {
            found = true;
            ++position_;
        } else if (peek() == '/' && peek(1) == '*') {
            const size_t close = text_.find("*/", position_ + 2);
            position_ = close == std::string_view::npos ? text_.size() : close + 2;
        } else {
            break;
        }
    }
    return found;
}

void CssTokenizer::skipEscape() {
    token_.escaped = true;
    // A backslash that ends the text leaves this empty, and nothing more is passed.
    const std::string_view rest = text_.substr(++position_);
    if (const size_t length = ReadHexEscape(rest).length)
        position_ += length;
    else if (!rest.empty())
        position_ += rest.starts_with("\r\n") ? 2 : characterLength(rest, 0);
}

CssTokenType CssTokenizer::readToken() {
    if (atEnd())
        return CssTokenType::End;
    if (startsName(0))
        return readIdentLike();
    if (startsNumber())
        return readNumeric();

    const char c = peek();
    if (c == '"' || c == '\'')
        return readString();
    if ((c == '@' && startsName(1)) ||
        (c == '#' && (TChar_IsCssNameChar(peek(1)) || startsEscape(1)))) {
        // The mark is passed first, so the token's text is the bare name.
        ++position_;
        readName();
        return c == '@' ? CssTokenType::AtKeyword : CssTokenType::Hash;
    }
    const std::string_view mark = c == '<' ? "<!--" : "-->";
    if (c == mark[0] && text_.substr(position_).starts_with(mark)) {
        position_ += mark.size();
        return CssTokenType::SgmlComment;
    }
    token_.text = text_.substr(position_++, 1);
    return CssTokenType::Delimiter;
}

void CssTokenizer::readName() {
    const size_t start = position_;
    for (;;) {
        if (TChar_IsCssNameChar(peek()))
            position_ += TChar_IsNonAscii(peek()) ? characterLength(text_, position_) : 1;
        else if (startsEscape(0))
            skipEscape();
        else
            break;
    }
    token_.text = text_.substr(start, position_ - start);
}

CssTokenType CssTokenizer::readNumeric() {
    const bool negative = peek() == '-';
    position_ += negative || peek() == '+';
    double value = 0;
    // Cutting at every digit keeps the value finite, however long the number is.
    for (; TChar_IsDigit(peek()); ++position_)
        value = std::min(value * kDecimal + TChar_DigitValue(peek()), kMaxNumber);
    // A dot without a digit behind it is left for the next token: "1." gives a number and a
    // delimiter.
    if (peek() == '.' && TChar_IsDigit(peek(1))) {
        ++position_;
        for (double weight = 1; TChar_IsDigit(peek()); ++position_)
            value += TChar_DigitValue(peek()) * (weight /= kDecimal);
    }
    // The test for a positive value turns "-0" into plain 0, not negative zero.
    token_.number = static_cast<float>(negative && value > 0 ? -value : value);

    if (startsName(0)) {
        // The text becomes the unit: "12px" has the number 12 and the text "px". There are no
        // exponents, so "1e3" is 1 with the unit "e3".
        readName();
        return CssTokenType::Dimension;
    }
    if (peek() != '%')
        return CssTokenType::Number;
    ++position_;
    return CssTokenType::Percentage;
}

CssTokenType CssTokenizer::readIdentLike() {
    readName();
    if (peek() != '(')
        return CssTokenType::Ident;
    ++position_;
    // The name is compared decoded, so "u\72l(" starts an address too.
    return TStr_EqualsNoCase(word(), "url") ? readUrl() : CssTokenType::Function;
}

CssTokenType CssTokenizer::readString() {
    const char quote = text_[position_++];
    const size_t start = position_;
    while (!atEnd() && peek() != quote) {
        // The line break is not consumed, so the next token is read from there.
        if (IsNewline(peek()))
            return CssTokenType::Broken;
        // Unlike startsEscape, this lets a backslash stand before a line break, which continues
        // the string on the next line.
        if (peek() == '\\')
            skipEscape();
        else
            position_ += characterLength(text_, position_);
    }
    token_.text = text_.substr(start, position_ - start);
    // A string that the end of the text cuts off is accepted, and has no closing quote to pass.
    position_ += !atEnd();
    return CssTokenType::String;
}

// A quoted address may be followed by white space only, one without quotes may end with some.
CssTokenType CssTokenizer::readUrl() {
    while (!atEnd() && IsCssSpace(peek()))
        ++position_;
    const bool quoted = peek() == '"' || peek() == '\'';
    if (quoted && readString() == CssTokenType::Broken)
        return CssTokenType::Broken;

    const size_t start = position_;
    size_t end = start;
    bool valid = true;
    // An invalid address is still read up to its parenthesis, so that its remains do not turn into
    // tokens of their own.
    while (!atEnd() && peek() != ')') {
        const size_t at = position_;
        if (IsCssSpace(peek())) {
            ++position_;
            continue;
        }
        if (startsEscape(0)) {
            skipEscape();
        } else {
            valid = valid && IsUrlChar(peek());
            position_ += characterLength(text_, position_);
        }
        // Each character must directly follow the last one kept. In "a b" the end is 1 after "a",
        // but "b" is at 2, so the address is broken; spaces before the parenthesis never get here.
        // After a quoted address any character breaks it.
        valid = valid && !quoted && at == end;
        end = position_;
    }
    position_ += !atEnd();
    if (!valid)
        return CssTokenType::Broken;
    if (!quoted)
        token_.text = text_.substr(start, end - start);
    return CssTokenType::Url;
}

// Hands the decoded text to put piece by piece, and stops with false as soon as put refuses one.
template <typename Put>
bool CssTokenizer::unescape(Put put) const {
    for (std::string_view rest = token_.text; !rest.empty();) {
        const bool escape = rest[0] == '\\';
        rest.remove_prefix(escape);
        if (rest.empty())
            break;
        if (const HexEscape hex = escape ? ReadHexEscape(rest) : HexEscape{}; hex.length > 0) {
            const TCharsetChar character = TCharset_EncodeCodePoint(hex.code, charset_->id);
            // Code zero and characters that the charset cannot encode become a question mark.
            if (!put(hex.code != 0 && character.valid() ? character.text() : "?"))
                return false;
            rest.remove_prefix(hex.length);
            continue;
        }
        const size_t length = characterLength(rest, 0);
        // A line break gets here only behind a backslash, and is dropped. Of a CR LF pair, each
        // byte is dropped in its own round.
        if (!IsNewline(rest[0]) && !put(rest.substr(0, length)))
            return false;
        rest.remove_prefix(length);
    }
    return true;
}

// The result for an escaped token lies in word_, so the next such call overwrites it. A word that
// does not fit gives an empty view, not a cut one.
std::string_view CssTokenizer::word() {
    if (!token_.escaped)
        return token_.text;
    size_t length = 0;
    const bool fits = unescape([&](std::string_view bytes) {
        // Length never exceeds the buffer's size, so this subtraction cannot wrap.
        if (bytes.size() > word_.size() - length)
            return false;
        length += bytes.copy(word_.data() + length, bytes.size());
        return true;
    });
    return {word_.data(), fits ? length : 0};
}

// Has no limit of its own on the length, unlike word. After a failure, out may hold the pieces
// appended before it.
bool CssTokenizer::appendText(TByteBuffer& out) const {
    if (!token_.escaped)
        return out.append(token_.text);
    return unescape([&](std::string_view bytes) { return out.append(bytes); });
}
