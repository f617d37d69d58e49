#include "script/compiler/lexer.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/charset/character.h"
#include "base/strings/char_class.h"
#include "script/builtins/regexp_object.h"
#include "script/vm/context.h"
#include "script/vm/errors.h"

namespace {

/// What a byte below 0x80 can begin.
enum class LexClass : uint8_t {
    Invalid,
    Space,
    LineBreak,
    IdentifierChar,
    OctalDigit,
    Digit,  ///< 8 and 9.
    Punctuator,
    FullStop,
    Quote,
};

/// Bytes from here on are never ASCII: a character of the charset begins there.
constexpr uint8_t kFirstNonAscii = 0x80;

constexpr std::array<LexClass, kFirstNonAscii> MakeLexClassTable() {
    std::array<LexClass, kFirstNonAscii> table{};
    for (int c = 0; c <= ' '; ++c)
        table[c] = LexClass::Space;
    table['\n'] = table['\r'] = LexClass::LineBreak;
    for (int c = 'a'; c <= 'z'; ++c)
        table[c] = table[c - 'a' + 'A'] = LexClass::IdentifierChar;
    table['$'] = table['_'] = LexClass::IdentifierChar;
    for (int c = '0'; c <= '7'; ++c)
        table[c] = LexClass::OctalDigit;
    table['8'] = table['9'] = LexClass::Digit;
    for (char c : std::string_view{"!%&()*+,-/:;<=>?[]^{|}~"})
        table[static_cast<uint8_t>(c)] = LexClass::Punctuator;
    table['.'] = LexClass::FullStop;
    table['"'] = table['\''] = LexClass::Quote;
    return table;
}

constexpr std::array<LexClass, kFirstNonAscii> TJsLexClassTable = MakeLexClassTable();

/// What the scanners' loops ask of a byte, so that each byte costs them one look in a table.
enum class LexByte : uint8_t {
    Space = 0x1,        ///< Skipped between tokens: tab, vertical tab, form feed and space.
    NamePart = 0x2,     ///< An ASCII letter, digit, "$" or "_".
    StringPlain = 0x4,  ///< ASCII that a string holds as it is: no quote, backslash or break.
};
DECLARE_FLAGS(LexByte);

constexpr size_t kByteValues = 256;

constexpr std::array<Flags<LexByte>, kByteValues> MakeLexByteTable() {
    std::array<Flags<LexByte>, kByteValues> table{};
    for (char c : std::string_view{" \t\v\f"})
        table[static_cast<uint8_t>(c)].set(LexByte::Space);
    for (size_t c = 0; c < kFirstNonAscii; ++c) {
        const LexClass lexClass = TJsLexClassTable[c];
        if (lexClass == LexClass::IdentifierChar || lexClass == LexClass::OctalDigit ||
            lexClass == LexClass::Digit)
            table[c].set(LexByte::NamePart);
        if (lexClass != LexClass::Quote && lexClass != LexClass::LineBreak && c != '\\')
            table[c].set(LexByte::StringPlain);
    }
    return table;
}

constexpr std::array<Flags<LexByte>, kByteValues> TJsLexByteTable = MakeLexByteTable();

bool ByteIs(char byte, LexByte kind) {
    return TJsLexByteTable[static_cast<uint8_t>(byte)].has(kind);
}

constexpr std::string_view kKeywords[] = {
    "break",     "case",    "catch",  "continue", "default", "delete", "do",         "else",
    "false",     "finally", "for",    "function", "if",      "in",     "instanceof", "new",
    "null",      "return",  "switch", "this",     "throw",   "true",   "try",        "typeof",
    "undefined", "var",     "void",   "while",    "with",
};
static_assert(std::size(kKeywords) == kJsKeywordCount);

constexpr uint8_t kNoKeyword = 0xFF;
constexpr size_t kKeywordSlots = 128;
// The hash's factors, chosen so that every keyword has a slot of its own.
constexpr size_t kLastByteFactor = 11;
constexpr size_t kLengthFactor = 3;

constexpr size_t KeywordSlot(std::string_view word) {
    const auto first = static_cast<uint8_t>(word.front());
    const auto last = static_cast<uint8_t>(word.back());
    return (last * kLastByteFactor + word.size() * kLengthFactor + first) % kKeywordSlots;
}

constexpr std::array<uint8_t, kKeywordSlots> MakeKeywordHash() {
    std::array<uint8_t, kKeywordSlots> slots{};
    slots.fill(kNoKeyword);
    for (size_t i = 0; i < std::size(kKeywords); ++i)
        slots[KeywordSlot(kKeywords[i])] = static_cast<uint8_t>(i);
    return slots;
}

constexpr std::array<uint8_t, kKeywordSlots> TJsKeywordHash = MakeKeywordHash();

constexpr bool KeywordsHaveOwnSlots() {
    for (size_t i = 0; i < std::size(kKeywords); ++i) {
        if (TJsKeywordHash[KeywordSlot(kKeywords[i])] != i)
            return false;
    }
    return true;
}
static_assert(KeywordsHaveOwnSlots());

constexpr size_t LongestKeyword() {
    size_t longest = 0;
    for (std::string_view keyword : kKeywords)
        longest = keyword.size() > longest ? keyword.size() : longest;
    return longest;
}

constexpr size_t kShortestKeyword = 2;
constexpr size_t kLongestKeyword = LongestKeyword();

bool SameBytes(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

std::optional<JsSym> FindKeyword(std::string_view word) {
    if (word.size() < kShortestKeyword || word.size() > kLongestKeyword)
        return std::nullopt;
    const uint8_t index = TJsKeywordHash[KeywordSlot(word)];
    if (index == kNoKeyword || !SameBytes(kKeywords[index], word))
        return std::nullopt;
    return JsSym_At(JsSym_Index(kJsFirstKeyword) + index);
}

/// The punctuators' texts in the order of their symbols, which is byte order.
constexpr std::string_view kPunctuators[] = {
    "!",    "!=",   "!==", "%",   "%=", "&",  "&&", "&=",  "(",  ")",  "*",  "*=",  "+",
    "++",   "+=",   ",",   "-",   "--", "-=", ".",  "/",   "/*", "//", "/=", ":",   ";",
    "<",    "<!--", "<<",  "<<=", "<=", "=",  "==", "===", ">",  ">=", ">>", ">>=", ">>>",
    ">>>=", "?",    "[",   "]",   "^",  "^=", "{",  "|",   "|=", "||", "}",  "~",
};
static_assert(std::size(kPunctuators) == kJsPunctuatorCount);

/// Entry c: the first punctuator whose first byte is c or above; one more entry ends the last.
constexpr std::array<uint8_t, kFirstNonAscii + 1> MakePunctuatorIndex() {
    std::array<uint8_t, kFirstNonAscii + 1> index{};
    size_t next = 0;
    for (size_t c = 0; c <= kFirstNonAscii; ++c) {
        while (next < std::size(kPunctuators) && static_cast<uint8_t>(kPunctuators[next][0]) < c)
            ++next;
        index[c] = static_cast<uint8_t>(next);
    }
    return index;
}

constexpr std::array<uint8_t, kFirstNonAscii + 1> TJsPunctuatorIndex = MakePunctuatorIndex();

/// Every byte that the lexer hands to the punctuator scanner is a punctuator by itself.
constexpr bool EachPunctuatorByteStandsAlone() {
    for (size_t c = 0; c < kFirstNonAscii; ++c) {
        const LexClass lexClass = TJsLexClassTable[c];
        if (lexClass != LexClass::Punctuator && lexClass != LexClass::FullStop)
            continue;
        const size_t shortest = TJsPunctuatorIndex[c];
        if (shortest == TJsPunctuatorIndex[c + 1] || kPunctuators[shortest].size() != 1 ||
            static_cast<uint8_t>(kPunctuators[shortest][0]) != c)
            return false;
    }
    return true;
}
static_assert(EachPunctuatorByteStandsAlone());

constexpr JsSym PunctuatorSymbol(size_t index) {
    return JsSym_At(JsSym_Index(kJsFirstPunctuator) + index);
}

/// Of each byte, whether it is a whole punctuator whatever follows it and needs nothing more: no
/// longer punctuator begins with it, and it opens no comment, pattern or parenthesis.
constexpr std::array<bool, kFirstNonAscii> MakeLonePunctuators() {
    std::array<bool, kFirstNonAscii> lone{};
    for (size_t c = 0; c < kFirstNonAscii; ++c) {
        const size_t first = TJsPunctuatorIndex[c];
        lone[c] = TJsPunctuatorIndex[c + 1] == first + 1 && kPunctuators[first].size() == 1 &&
                  static_cast<uint8_t>(kPunctuators[first][0]) == c;
    }
    lone['('] = lone[')'] = false;
    return lone;
}

constexpr std::array<bool, kFirstNonAscii> kLonePunctuators = MakeLonePunctuators();

constexpr int kUnicodeEscapeLength = 6;  // \uXXXX

constexpr uint32_t kHexBase = 16;
constexpr uint32_t kOctalBase = 8;
constexpr uint32_t kDecimalBase = 10;

int HexValue(char c) {
    const int digit = TChar_DigitValue(static_cast<uint8_t>(c));
    return digit >= 0 && digit < static_cast<int>(kHexBase) ? digit : -1;
}

/// The value of `count` hexadecimal digits, or nothing.
std::optional<uint32_t> ReadHex(std::string_view text, size_t count) {
    if (text.size() < count)
        return std::nullopt;
    uint32_t value = 0;
    for (size_t i = 0; i < count; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            return std::nullopt;
        value = value * kHexBase + static_cast<uint32_t>(digit);
    }
    return value;
}

/// The atom of each name met in the text so far, so that a name used again is not looked up in
/// the table of all atoms. A slot keeps the last name that hashed there; the tokens hold the
/// references that keep its atom alive.
///
/// A short text, such as an event handler, has few names, and uses only the first slots: the
/// slots in use are all that is cleared.
struct NameCache {
    static constexpr size_t kMostSlots = 512;
    static constexpr size_t kFewestSlots = 16;
    static constexpr size_t kTextBytesPerSlot = 8;

    explicit NameCache(size_t textLength) {
        const size_t wanted = textLength / kTextBytesPerSlot;
        const size_t slots = std::bit_ceil(std::clamp(wanted, kFewestSlots, kMostSlots));
        mask = slots - 1;
        std::fill_n(atoms.begin(), slots, nullptr);
    }

    std::array<TAtom*, kMostSlots> atoms;  // NOLINT(cppcoreguidelines-pro-type-member-init)
    size_t mask = 0;
};

// FNV-1a, two operations a byte, which the scanner takes as it reads the name: the cache needs no
// more than a spread of its slots.
constexpr uint32_t kNameHashBasis = 2166136261U;

uint32_t NameHashStep(uint32_t hash, char byte) {
    constexpr uint32_t kPrime = 16777619U;
    return (hash ^ static_cast<uint8_t>(byte)) * kPrime;
}

uint32_t NameHash(std::string_view name) {
    uint32_t hash = kNameHashBasis;
    for (char c : name)
        hash = NameHashStep(hash, c);
    return hash;
}

/// The name's atom with one more reference, or null when out of memory.
TAtom* InternName(NameCache& cache, std::string_view name, uint32_t hash) {
    TAtom*& slot = cache.atoms[hash & cache.mask];
    if (slot && SameBytes(slot->text(), name))
        return TAtom_Retain(slot);
    TAtom* atom = TAtom_Intern(name);
    if (atom)
        slot = atom;
    return atom;
}

struct TJsLexer {
    // Made member by member: a name cache is too large to clear as a whole for a short text.
    TJsLexer(TJsContext& context, TJsTokenArray& tokens, std::string_view text, Charset charset)
        : context(context), tokens(tokens), text(text), charset(charset), names(text.size()) {}

    TJsContext& context;
    TJsTokenArray& tokens;
    std::string_view text;
    Charset charset;
    size_t position = 0;
    int32_t line = 1;
    size_t tokenStart = 0;
    NameCache names;
    /// For each "(" still open, whether it opens the condition of if, while, for or with.
    TVector<bool> openParens;
    /// Whether the last ")" closed such a condition, after which a statement begins.
    bool closedCondition = false;

    std::string_view rest() const { return text.substr(position); }
    bool atEnd() const { return position >= text.size(); }
    uint8_t byteAt(size_t at) const { return at < text.size() ? text[at] : 0; }
};

bool TJsLexer_SyntaxError(TJsLexer& lexer, std::string_view message) {
    return TJsContext_RaiseSyntaxError(lexer.context, message, lexer.line);
}

bool TJsLexer_Abort(TJsLexer& lexer) {
    return TJsContext_Abort(lexer.context);
}

/// A new token for the text from the token's start to the position, or null after an abort.
TJsToken* NewToken(TJsLexer& lexer, JsSym kind) {
    TVector<TJsToken>& tokens = lexer.tokens.tokens;
    TJsToken* made = tokens.emplace();
    if (!made) {
        TJsLexer_Abort(lexer);
        return nullptr;
    }
    TJsToken& token = *made;
    token.kind = kind;
    token.offset = static_cast<int32_t>(lexer.tokenStart);
    token.length = static_cast<int32_t>(lexer.position - lexer.tokenStart);
    token.line = lexer.line;
    return &token;
}

bool PushSymbol(TJsLexer& lexer, JsSym kind) {
    return NewToken(lexer, kind) != nullptr;
}

bool PushConstant(TJsLexer& lexer, TJsValue value) {
    TJsToken* token = NewToken(lexer, JsSym::Constant);
    if (!token)
        return false;
    token->value = std::move(value);
    return true;
}

/// After any number of line breaks, one token says on which line the next token lies.
bool NoteLineBreak(TJsLexer& lexer) {
    TVector<TJsToken>& tokens = lexer.tokens.tokens;
    if (!tokens.empty() && tokens.back().kind == JsSym::LineBreak) {
        tokens.back().line = lexer.line;
        tokens.back().offset = static_cast<int32_t>(lexer.position);
        return true;
    }
    TJsToken* token = tokens.emplace();
    if (!token)
        return TJsLexer_Abort(lexer);
    token->kind = JsSym::LineBreak;
    token->line = lexer.line;
    token->offset = static_cast<int32_t>(lexer.position);
    return true;
}

/// Consumes one CR, LF or CR LF.
void SkipLineBreak(TJsLexer& lexer) {
    if (lexer.byteAt(lexer.position) == '\r' && lexer.byteAt(lexer.position + 1) == '\n')
        ++lexer.position;
    ++lexer.position;
    ++lexer.line;
}

bool IsLineBreak(uint8_t byte) {
    return byte == '\n' || byte == '\r';
}

/// The bytes of a UCS-2 code in the document's charset; "?" for a character that it lacks.
void AppendCode(TByteBuffer& out, uint32_t code, Charset charset, bool& failed) {
    const TCharsetChar encoded = TCharset_EncodeCodePoint(code, charset);
    const std::string_view bytes = encoded.valid() ? encoded.text() : std::string_view{"?"};
    failed |= !out.append(bytes);
}

/// The length of the character at the position: 1 for ASCII, else as the charset reads it; 0 or
/// less for bytes that are no character.
int CharLengthAt(const TJsLexer& lexer, size_t at) {
    const auto byte = static_cast<uint8_t>(lexer.text[at]);
    if (byte < kFirstNonAscii)
        return 1;
    return TCharset_FirstCharLength(lexer.text.substr(at), lexer.charset);
}

bool IsIdentifierByte(uint8_t byte) {
    return byte >= kFirstNonAscii || ByteIs(static_cast<char>(byte), LexByte::NamePart);
}

/// \uXXXX at the position, as a code.
std::optional<uint32_t> UnicodeEscapeAt(const TJsLexer& lexer, size_t at) {
    if (lexer.byteAt(at) != '\\' || lexer.byteAt(at + 1) != 'u')
        return std::nullopt;
    return ReadHex(lexer.text.substr(at + 2), 4);
}

/// A keyword, a literal word or a name.
bool PushWord(TJsLexer& lexer, std::string_view word, uint32_t hash) {
    if (const std::optional<JsSym> keyword = FindKeyword(word)) {
        switch (*keyword) {
        case JsSym::True: return PushConstant(lexer, TJsValue::Boolean(true));
        case JsSym::False: return PushConstant(lexer, TJsValue::Boolean(false));
        case JsSym::Null: return PushConstant(lexer, TJsValue::Null());
        case JsSym::Undefined: break;  // An ordinary name, which a script may even assign.
        default: return PushSymbol(lexer, *keyword);
        }
    }
    ScopedAtom name{InternName(lexer.names, word, hash)};
    if (!name)
        return TJsLexer_Abort(lexer);
    TJsToken* token = NewToken(lexer, JsSym::Identifier);
    if (!token)
        return false;
    token->name = std::move(name);
    return true;
}

/// A word that holds an escape or a byte from 0x80, whose characters the charset decides.
bool ScanWideIdentifier(TJsLexer& lexer) {
    // The name is the text itself unless it holds an escape; only then is it spelled out apart.
    const size_t start = lexer.position;
    TByteBuffer word;
    bool escaped = false;
    bool failed = false;
    while (!lexer.atEnd()) {
        const uint8_t byte = lexer.byteAt(lexer.position);
        if (byte == '\\') {
            const std::optional<uint32_t> code = UnicodeEscapeAt(lexer, lexer.position);
            if (!code)
                break;
            if (!escaped)
                failed |= !word.append(lexer.text.substr(start, lexer.position - start));
            escaped = true;
            AppendCode(word, *code, lexer.charset, failed);
            lexer.position += kUnicodeEscapeLength;
            continue;
        }
        if (!IsIdentifierByte(byte))
            break;
        const int length = CharLengthAt(lexer, lexer.position);
        if (length <= 0 || (length > 1 && TJsLexer_SpaceCharLength(lexer.rest(), lexer.charset)))
            break;
        if (escaped)
            failed |= !word.append(lexer.text.substr(lexer.position, length));
        lexer.position += length;
    }
    if (failed)
        return TJsLexer_Abort(lexer);
    const std::string_view name =
        escaped ? word.text() : lexer.text.substr(start, lexer.position - start);
    return PushWord(lexer, name, NameHash(name));
}

bool TJsLexer_ScanIdentifier(TJsLexer& lexer) {
    const std::string_view text = lexer.text;
    const size_t start = lexer.position;
    size_t end = start;
    uint32_t hash = kNameHashBasis;
    while (end < text.size() && ByteIs(text[end], LexByte::NamePart))
        hash = NameHashStep(hash, text[end++]);
    if (end < text.size() &&
        (text[end] == '\\' || static_cast<uint8_t>(text[end]) >= kFirstNonAscii))
        return ScanWideIdentifier(lexer);
    lexer.position = end;
    return PushWord(lexer, text.substr(start, end - start), hash);
}

bool IsDecimalDigit(uint8_t byte) {
    return byte >= '0' && byte <= '9';
}

bool IsOctalDigit(uint8_t byte) {
    return byte >= '0' && byte <= '7';
}

size_t SkipDigits(const TJsLexer& lexer, size_t at) {
    while (IsDecimalDigit(lexer.byteAt(at)))
        ++at;
    return at;
}

/// A decimal literal with a fraction or an exponent, read to the nearest double.
double DecimalValue(std::string_view literal) {
    constexpr size_t kShortLiteral = 63;
    if (literal.size() > kShortLiteral)
        return std::strtod(std::string{literal}.c_str(), nullptr);
    char terminated[kShortLiteral + 1];
    terminated[literal.copy(terminated, literal.size())] = '\0';
    return std::strtod(terminated, nullptr);
}

/// A literal of digits only, short enough that every step of the sum is exact.
double IntegerValue(std::string_view digits) {
    int64_t value = 0;
    for (char digit : digits)
        value = value * kDecimalBase + (digit - '0');
    return static_cast<double>(value);
}

bool TJsLexer_ScanNumber(TJsLexer& lexer) {
    const size_t start = lexer.position;
    const uint8_t first = lexer.byteAt(start);
    const uint8_t second = lexer.byteAt(start + 1);

    if (first == '0' && (second == 'x' || second == 'X')) {
        size_t at = start + 2;
        double value = 0;
        for (int digit; (digit = HexValue(static_cast<char>(lexer.byteAt(at)))) >= 0; ++at)
            value = value * kHexBase + digit;
        lexer.position = at;  // "0x" alone is 0, as it always was.
        return PushConstant(lexer, TJsValue::Number(value));
    }
    if (first == '0' && IsOctalDigit(second)) {
        size_t at = start + 1;
        double value = 0;
        for (; IsOctalDigit(lexer.byteAt(at)); ++at)
            value = value * kOctalBase + (lexer.byteAt(at) - '0');
        lexer.position = at;
        return PushConstant(lexer, TJsValue::Number(value));
    }

    const size_t integerEnd = SkipDigits(lexer, start);
    size_t at = integerEnd;
    if (lexer.byteAt(at) == '.')
        at = SkipDigits(lexer, at + 1);
    if (at == start + 1 && first == '.')
        return TJsLexer_SyntaxError(lexer, "missing digits");
    const uint8_t marker = lexer.byteAt(at);
    if (marker == 'e' || marker == 'E') {
        size_t exponent = at + 1;
        if (lexer.byteAt(exponent) == '+' || lexer.byteAt(exponent) == '-')
            ++exponent;
        if (IsDecimalDigit(lexer.byteAt(exponent)))
            at = SkipDigits(lexer, exponent);
    }
    lexer.position = at;
    // Fifteen decimal digits stay below 2^53, where a double holds every integer.
    constexpr size_t kExactDigits = 15;
    const std::string_view literal = lexer.text.substr(start, at - start);
    const bool integer = at == integerEnd && literal.size() <= kExactDigits;
    return PushConstant(lexer,
                        TJsValue::Number(integer ? IntegerValue(literal) : DecimalValue(literal)));
}

/// The escape after a backslash in a string; the position is on the byte after the backslash.
bool TJsLexer_ScanEscape(TJsLexer& lexer, TByteBuffer& out, bool& failed) {
    const uint8_t byte = lexer.byteAt(lexer.position);
    const auto appendByte = [&](char c) { failed |= !out.append(std::string_view{&c, 1}); };
    switch (byte) {
    case 'n': appendByte('\n'); break;
    case 'r': appendByte('\r'); break;
    case 't': appendByte('\t'); break;
    case 'v': appendByte('\v'); break;
    case 'b': appendByte('\b'); break;
    case 'f': appendByte('\f'); break;
    case '\r':
    case '\n': return TJsLexer_SyntaxError(lexer, "unterminated string literal");
    case 'x':
    case 'u': {
        const size_t digits = byte == 'x' ? 2 : 4;
        const std::optional<uint32_t> code = ReadHex(lexer.text.substr(lexer.position + 1), digits);
        if (!code) {
            appendByte(static_cast<char>(byte));  // Not an escape after all: the digits stay text.
            break;
        }
        AppendCode(out, *code, lexer.charset, failed);
        lexer.position += digits;
        break;
    }
    default:
        if (IsOctalDigit(byte)) {
            constexpr uint32_t kLastTwoDigitLead = 32;
            uint32_t code = byte - '0';
            for (int more = 0; more < 2 && code < kLastTwoDigitLead &&
                               IsOctalDigit(lexer.byteAt(lexer.position + 1));
                 ++more)
                code = code * kOctalBase + (lexer.byteAt(++lexer.position) - '0');
            AppendCode(out, code, lexer.charset, failed);
            break;
        }
        appendByte(static_cast<char>(byte));
        break;
    }
    ++lexer.position;
    return true;
}

bool TJsLexer_ScanString(TJsLexer& lexer) {
    const std::string_view source = lexer.text;
    const uint8_t quote = lexer.byteAt(lexer.position++);
    // The string is a run of its text until an escape; only then is it spelled out apart.
    TByteBuffer text;
    bool escaped = false;
    bool failed = false;
    size_t run = lexer.position;
    for (;;) {
        size_t plain = lexer.position;
        while (plain < source.size() && ByteIs(source[plain], LexByte::StringPlain))
            ++plain;
        lexer.position = plain;
        if (lexer.atEnd())
            return TJsLexer_SyntaxError(lexer, "unterminated string literal");
        const uint8_t byte = lexer.byteAt(lexer.position);
        if (byte == quote)
            break;
        if (IsLineBreak(byte))
            return TJsLexer_SyntaxError(lexer, "unterminated string literal");
        if (byte == '\\' && lexer.position + 1 < source.size()) {
            failed |= !text.append(source.substr(run, lexer.position - run));
            escaped = true;
            run = ++lexer.position;
            if (lexer.byteAt(lexer.position) < kFirstNonAscii) {
                if (!TJsLexer_ScanEscape(lexer, text, failed))
                    return false;
                run = lexer.position;
                continue;
            }
            // A backslash before a character of several bytes is dropped.
        }
        const int length = CharLengthAt(lexer, lexer.position);
        if (length <= 0)
            return TJsLexer_SyntaxError(lexer, "illegal character");
        lexer.position += length;
    }
    const std::string_view tail = source.substr(run, lexer.position - run);
    ++lexer.position;
    if (escaped)
        failed |= !text.append(tail);
    JsStringRef string = failed ? JsStringRef{} : TJsString_New(escaped ? text.text() : tail);
    if (!string)
        return TJsLexer_Abort(lexer);
    return PushConstant(lexer, TJsValue::String(std::move(string)));
}

/// The kind of the last token that is no line break, if there is one.
std::optional<JsSym> LastRealToken(const TJsLexer& lexer) {
    const TVector<TJsToken>& tokens = lexer.tokens.tokens;
    for (size_t i = tokens.size(); i-- > 0;) {
        if (tokens[i].kind != JsSym::LineBreak)
            return tokens[i].kind;
    }
    return std::nullopt;
}

/// Notes whether a parenthesis opens or closes a condition, so that a "/" after a ")" is told
/// apart without looking back for its "(": in a text of many unmatched ")", each look would run
/// back to the start. False after an abort.
bool NoteParenthesis(TJsLexer& lexer, JsSym symbol) {
    if (symbol == JsSym::OpenParen) {
        const std::optional<JsSym> before = LastRealToken(lexer);
        const bool condition = before == JsSym::If || before == JsSym::While ||
                               before == JsSym::For || before == JsSym::With;
        return lexer.openParens.push(condition) || TJsLexer_Abort(lexer);
    }
    // A ")" without its "(" closes no condition.
    lexer.closedCondition = !lexer.openParens.empty() && lexer.openParens.back();
    if (!lexer.openParens.empty())
        lexer.openParens.pop();
    return true;
}

/// Whether a "/" here begins a regular expression rather than a division.
bool TJsLexer_RegExpAllowed(const TJsLexer& lexer) {
    const std::optional<JsSym> kind = LastRealToken(lexer);
    if (!kind)
        return true;
    if (kind == JsSym::Increment || kind == JsSym::Decrement)
        return false;
    if (kind == JsSym::CloseBrace)
        return true;
    if (kind == JsSym::CloseParen)
        return lexer.closedCondition;
    return JsSym_Has(*kind, JsSymFlag::Statement | JsSymFlag::Binary | JsSymFlag::Prefix |
                                JsSymFlag::OpeningBracket | JsSymFlag::CallOrIndex);
}

/// The position is on the opening "/".
bool TJsLexer_ScanRegExp(TJsLexer& lexer) {
    size_t at = lexer.position + 1;
    bool inClass = false;
    for (;;) {
        if (at >= lexer.text.size() || IsLineBreak(lexer.byteAt(at)))
            return TJsLexer_SyntaxError(lexer, "unterminated regular expression literal");
        const uint8_t byte = lexer.byteAt(at);
        if (byte == '/' && !inClass)
            break;
        if (byte == '\\') {
            ++at;
            if (at >= lexer.text.size() || IsLineBreak(lexer.byteAt(at)))
                continue;
        } else if (byte == '[') {
            inClass = true;
        } else if (byte == ']') {
            inClass = false;
        }
        const int length = CharLengthAt(lexer, at);
        if (length <= 0)
            return TJsLexer_SyntaxError(lexer, "illegal character");
        at += length;
    }
    const std::string_view pattern = lexer.text.substr(lexer.position + 1, at - lexer.position - 1);
    const size_t flagsStart = ++at;
    while (at < lexer.text.size() && IsIdentifierByte(lexer.byteAt(at)) &&
           lexer.byteAt(at) < kFirstNonAscii)
        ++at;
    const std::string_view flags = lexer.text.substr(flagsStart, at - flagsStart);
    lexer.position = at;

    JsLocked object = TJsRegExp_NewLiteral(lexer.context, pattern, flags);
    if (!object) {
        // A bad pattern is a syntax error of the script, at the literal's line.
        if (lexer.context.completion == JsCompletion::Throwing) {
            lexer.context.errorLine = lexer.line;
            lexer.context.errorLineElsewhere = !lexer.context.frames.empty();
        }
        return false;
    }
    TJsToken* token = NewToken(lexer, JsSym::Constant);
    if (!token)
        return false;
    token->value = TJsValue::Object(*object);
    token->object = std::move(object);
    return true;
}

/// Where `byte` next stands in the text from `from` on, or the end of the text; comments are
/// searched for their end a block of bytes at a time.
size_t FindByte(std::string_view text, size_t from, char byte) {
    const void* found = std::memchr(text.data() + from, byte, text.size() - from);
    return found ? static_cast<size_t>(static_cast<const char*>(found) - text.data()) : text.size();
}

/// The line breaks in the text, counted as `SkipLineBreak` counts them: CR LF is one.
int32_t CountLineBreaks(std::string_view text) {
    int32_t breaks = 0;
    for (size_t at = FindByte(text, 0, '\n'); at < text.size(); at = FindByte(text, at + 1, '\n'))
        ++breaks;
    for (size_t at = FindByte(text, 0, '\r'); at < text.size(); at = FindByte(text, at + 1, '\r')) {
        if (at + 1 == text.size() || text[at + 1] != '\n')
            ++breaks;
    }
    return breaks;
}

/// Skips "/* ... */", which counts as a line break when it holds one. An unclosed comment runs to
/// the end of the text.
bool SkipBlockComment(TJsLexer& lexer) {
    constexpr std::string_view kClose = "*/";
    const size_t body = lexer.position + 2;
    const size_t close = lexer.text.find(kClose, body);
    const size_t end = close == std::string_view::npos ? lexer.text.size() : close;
    const int32_t breaks = CountLineBreaks(lexer.text.substr(body, end - body));
    lexer.line += breaks;
    lexer.position = end == lexer.text.size() ? end : end + kClose.size();
    return breaks == 0 || NoteLineBreak(lexer);
}

void SkipLineComment(TJsLexer& lexer) {
    const size_t lineFeed = FindByte(lexer.text, lexer.position, '\n');
    const size_t carriageReturn = FindByte(lexer.text.substr(0, lineFeed), lexer.position, '\r');
    lexer.position = carriageReturn;
}

/// Whether the punctuator, whose first byte is the current one, stands at the position.
bool PunctuatorAt(const TJsLexer& lexer, std::string_view punctuator) {
    if (lexer.text.size() - lexer.position < punctuator.size())
        return false;
    for (size_t i = 1; i < punctuator.size(); ++i) {
        if (lexer.text[lexer.position + i] != punctuator[i])
            return false;
    }
    return true;
}

bool TJsLexer_ScanPunctuator(TJsLexer& lexer) {
    const uint8_t first = lexer.byteAt(lexer.position);
    // The byte alone is the first candidate, and the longest that matches wins.
    const size_t shortest = TJsPunctuatorIndex[first];
    size_t found = shortest;
    for (size_t i = TJsPunctuatorIndex[first + 1] - 1; i > shortest; --i) {
        if (PunctuatorAt(lexer, kPunctuators[i])) {
            found = i;
            break;
        }
    }

    const JsSym symbol = PunctuatorSymbol(found);
    switch (symbol) {
    case JsSym::LineComment:
    case JsSym::HtmlComment: SkipLineComment(lexer); return true;
    case JsSym::BlockComment: return SkipBlockComment(lexer);
    case JsSym::Divide:
    case JsSym::DivideAssign:
        if (TJsLexer_RegExpAllowed(lexer))
            return TJsLexer_ScanRegExp(lexer);
        break;
    default: break;
    }
    if ((symbol == JsSym::OpenParen || symbol == JsSym::CloseParen) &&
        !NoteParenthesis(lexer, symbol))
        return false;
    lexer.position += kPunctuators[found].size();
    return PushSymbol(lexer, symbol);
}

bool TJsLexer_ScanToken(TJsLexer& lexer) {
    const uint8_t byte = lexer.byteAt(lexer.position);
    if (byte == '\\') {
        if (UnicodeEscapeAt(lexer, lexer.position))
            return TJsLexer_ScanIdentifier(lexer);
        return TJsLexer_SyntaxError(lexer, "illegal character");
    }
    if (byte >= kFirstNonAscii) {
        const int length = CharLengthAt(lexer, lexer.position);
        if (length <= 0)
            return TJsLexer_SyntaxError(lexer, "illegal character");
        return TJsLexer_ScanIdentifier(lexer);
    }
    switch (TJsLexClassTable[byte]) {
    case LexClass::LineBreak: SkipLineBreak(lexer); return NoteLineBreak(lexer);
    case LexClass::IdentifierChar: return TJsLexer_ScanIdentifier(lexer);
    case LexClass::OctalDigit:
    case LexClass::Digit: return TJsLexer_ScanNumber(lexer);
    case LexClass::FullStop:
        if (IsDecimalDigit(lexer.byteAt(lexer.position + 1)))
            return TJsLexer_ScanNumber(lexer);
        [[fallthrough]];
    case LexClass::Punctuator:
        if (kLonePunctuators[byte]) {
            ++lexer.position;
            return PushSymbol(lexer, PunctuatorSymbol(TJsPunctuatorIndex[byte]));
        }
        return TJsLexer_ScanPunctuator(lexer);
    case LexClass::Quote: return TJsLexer_ScanString(lexer);
    case LexClass::Space:
    case LexClass::Invalid: break;
    }
    return TJsLexer_SyntaxError(lexer, "illegal character");
}

/// Room for the tokens of most texts of this size, so that the array seldom moves; a text of one
/// long string, such as a table of data, gets no more than room for a large program.
size_t ExpectedTokens(std::string_view text) {
    constexpr size_t kTextBytesPerToken = 4;
    constexpr size_t kMostTokensAhead = 16384;
    // A short text, such as an event handler, is mostly names and punctuation.
    constexpr size_t kFewestTokens = 16;
    const size_t expected = text.size() / kTextBytesPerToken + kFewestTokens;
    return expected < kMostTokensAhead ? expected : kMostTokensAhead;
}

bool TJsLexer_Tokenize(TJsLexer& lexer) {
    if (!NoteLineBreak(lexer))
        return false;
    lexer.tokens.tokens.back().offset = 0;
    while (!lexer.atEnd()) {
        const char byte = lexer.text[lexer.position];
        if (ByteIs(byte, LexByte::Space)) {
            ++lexer.position;
            continue;
        }
        if (static_cast<uint8_t>(byte) >= kFirstNonAscii) {
            if (const int space = TJsLexer_SpaceCharLength(lexer.rest(), lexer.charset)) {
                lexer.position += space;
                continue;
            }
        }
        lexer.tokenStart = lexer.position;
        if (!TJsLexer_ScanToken(lexer))
            return false;
    }
    return true;
}

}  // namespace

std::optional<JsSym> TJsLexer_FindKeyword(std::string_view word) {
    return FindKeyword(word);
}

int TJsLexer_SpaceCharLength(std::string_view text, Charset charset) {
    if (text.empty())
        return 0;
    const auto first = static_cast<uint8_t>(text[0]);
    if (first < kFirstNonAscii)
        return first == ' ' || first == '\t' || first == '\v' || first == '\f' ? 1 : 0;
    // The ideographic spaces of the Japanese charsets, and the no-break space.
    constexpr std::string_view kShiftJisSpace{"\x81\x40"};
    constexpr std::string_view kEucJpSpace{"\xA1\xA1"};
    constexpr std::string_view kLatinNoBreakSpace{"\xA0"};
    constexpr std::string_view kUtf8NoBreakSpace{"\xC2\xA0"};
    const auto lengthOf = [&](std::string_view space) {
        return text.starts_with(space) ? static_cast<int>(space.size()) : 0;
    };
    switch (charset) {
    case Charset::ShiftJis: return lengthOf(kShiftJisSpace);
    case Charset::EucJp: return lengthOf(kEucJpSpace);
    case Charset::Latin1:
    case Charset::Windows1252: return lengthOf(kLatinNoBreakSpace);
    case Charset::Utf8: return lengthOf(kUtf8NoBreakSpace);
    default: return 0;
    }
}

bool TJsLexer_Run(TJsContext& context, TJsTokenArray& tokens, std::string_view text,
                  int32_t firstLine, Charset charset) {
    TJsLexer lexer{context, tokens, text, charset};
    lexer.line = firstLine;
    if (!tokens.tokens.reserve(ExpectedTokens(text)))
        return TJsLexer_Abort(lexer);
    if (TJsLexer_Tokenize(lexer))
        return true;
    tokens.tokens.clear();
    return false;
}
