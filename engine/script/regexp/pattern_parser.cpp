// Reads a pattern into its tree.
//
// A pattern is a disjunction of alternatives, each a sequence of terms; a term is an atom with an
// optional quantifier. The reader works character by character in the pattern's charset, so the
// second byte of a two-byte character is never taken for syntax.
#include <algorithm>
#include <array>
#include <cassert>
#include <optional>
#include <span>

#include "base/memory.h"
#include "base/strings/char_class.h"
#include "script/builtins/characters.h"
#include "script/regexp/program.h"

namespace {

constexpr char kBackspace = 8;
/// "\cJ" is the letter's code masked so.
constexpr int32_t kControlLetterMask = 0x1F;
/// A class's octal escape: at most three digits, below 0400.
constexpr int kMaxOctalDigits = 3;
constexpr int32_t kOctalLimit = 0400;
/// The most nodes and bytes that a pattern has room for before it is read: about one of each for
/// each character of the pattern.
constexpr size_t kJsRoomForNodes = 4096;

/// What a byte can be where a character begins outside a class, so that a run of plain characters
/// is read a byte at a time and only the bytes marked here are looked at closely.
enum RunByte : uint8_t {
    /// Syntax, "{", a line break, the literal's "/", or a byte above ASCII that may begin a
    /// two-byte character.
    kLookCloser = 0x1,
    kMayBeginQuantifier = 0x2,  ///< "*", "+", "?" or "{".
};

constexpr std::array<uint8_t, 256> kRunBytes = [] {
    std::array<uint8_t, 256> table{};
    for (const char c : std::string_view{".^$[()\\*+?|{\r\n/"})
        table[static_cast<uint8_t>(c)] |= kLookCloser;
    for (const char c : std::string_view{"*+?{"})
        table[static_cast<uint8_t>(c)] |= kMayBeginQuantifier;
    for (size_t byte = 0x80; byte < table.size(); ++byte)
        table[byte] |= kLookCloser;
    return table;
}();

/// Inside a class, the bytes to look at closely where a member begins: the class's end, an escape
/// and a line break.
constexpr std::array<uint8_t, 256> kClassBytes = [] {
    std::array<uint8_t, 256> table{};
    for (const char c : std::string_view{"]\\\r\n"})
        table[static_cast<uint8_t>(c)] |= kLookCloser;
    return table;
}();

/// Whether the node stands alone: neither a list, nor a group or a quantifier around others.
bool IsAtom(PatternNodeKind kind) {
    switch (kind) {
    case PatternNodeKind::Literal:
    case PatternNodeKind::BackReference:
    case PatternNodeKind::AnyChar:
    case PatternNodeKind::LineStart:
    case PatternNodeKind::LineEnd:
    case PatternNodeKind::WordBoundary:
    case PatternNodeKind::NotWordBoundary:
    case PatternNodeKind::Class: return true;
    default: return false;
    }
}

class PatternParser {
public:
    PatternParser(TJsRegExp& regexp, std::string_view text, int terminator)
        : regexp_(regexp),
          text_(text),
          terminator_(terminator),
          quickRuns_(terminator == kJsPatternFromString || terminator == '/'),
          literalsInPlace_(terminator == kJsPatternFromString),
          rule_(JsCharRule_Of(regexp.charset)),
          here_(JsCharRule_Decode(rule_, text_, 0)) {}

    /// The top node, or `kJsNoNode` with `error_` set.
    uint32_t parse();
    JsPatternError error() const { return error_; }
    size_t position() const { return position_; }

private:
    // The reader.
    JsChar peek(size_t ahead = 0) const;
    /// The current character, -1 at the end of the pattern. Outside a class, a literal's terminator
    /// ends it; a literal cannot hold a line break at all.
    int32_t current(bool inClass = false) const;
    /// The same where the terminator is escaped.
    int32_t escapedCurrent() const { return current(true); }
    bool at(char c) const { return current() == static_cast<uint8_t>(c); }
    void advance() {
        position_ += here_.length ? here_.length : 1;
        here_ = JsCharRule_Decode(rule_, text_, position_);
    }
    bool accept(char c);

    uint32_t fail(JsPatternError error = JsPatternError::Syntax) {
        if (error_ == JsPatternError::None)
            error_ = error;
        return kJsNoNode;
    }
    uint32_t newNode(PatternNodeKind kind);
    PatternNode& node(uint32_t index) { return regexp_.nodes[index]; }
    void appendChild(uint32_t parent, uint32_t& lastChild, uint32_t child);

    uint32_t parseDisjunction(int depth);
    /// A sequence; when `bare`, an alternative of one atom is that atom, which a list of
    /// alternatives holds as well as the sequence of it.
    uint32_t parseAlternative(int depth, bool bare);
    /// The only term of a sequence when it is an atom, else `kJsNoNode`.
    uint32_t loneAtom(uint32_t sequence);
    uint32_t parseAtom(int depth);
    uint32_t parseGroup(int depth);
    uint32_t parseEscape();
    uint32_t parseClass();
    /// Whether a quantifier begins `ahead` characters on; a "{" without a digit is a character.
    bool quantifierAt(size_t ahead) const;
    bool atQuantifier() const { return quantifierAt(0); }
    /// Whether the character stands for itself where an atom begins.
    static bool isPlain(int32_t code);
    /// The same at a byte offset, where a character begins: quicker for one-byte characters.
    int32_t codeAt(size_t offset) const;
    bool quantifierStartsAt(size_t offset) const;
    bool isPlainByte(uint8_t byte) const;
    bool mayLead(uint8_t byte) const {
        return (TCharsetByteClassTable[byte] & rule_.leadMask) != 0;
    }
    /// Past the bytes from `offset` on that are characters of their own, stand for themselves and
    /// are followed by no quantifier; the last byte of the pattern is left to the closer look.
    size_t skipPlainBytes(size_t offset) const {
        const std::string_view text = text_;
        if (offset + 1 >= text.size())
            return offset;
        const uint16_t leadMask = rule_.leadMask;
        const size_t last = text.size() - 1;
        // A byte that may begin a quantifier is syntax too, so the run stops at the first byte
        // to look at closer, or before it when it quantifies the byte before.
        size_t end = offset;
        if (leadMask == 0) {
            while (end < last && !(kRunBytes[static_cast<uint8_t>(text[end])] & kLookCloser))
                ++end;
        } else {
            while (end < last && !(kRunBytes[static_cast<uint8_t>(text[end])] & kLookCloser) &&
                   !(TCharsetByteClassTable[static_cast<uint8_t>(text[end])] & leadMask))
                ++end;
        }
        if (end > offset && (kRunBytes[static_cast<uint8_t>(text[end])] & kMayBeginQuantifier))
            return end - 1;
        return end;
    }
    /// The literal of the bytes from `start` to here, which are those of the pattern.
    uint32_t newRunLiteral(size_t start);
    /// Makes `first` the literal of its bytes followed by those of `second`; false when memory
    /// runs out.
    bool joinLiterals(PatternNode& first, const PatternNode& second);
    /// An alternative of plain characters alone, such as a keyword in a list of them, read in one
    /// go; `kJsNoNode` without reading anything when the alternative is another.
    uint32_t parseWordAlternative();
    /// The plain characters from here on as one literal, its bytes those of the pattern.
    uint32_t parseLiteralRun();
    /// The quantifier that begins here; false after an error.
    bool parseQuantifier(uint32_t quantifier);
    /// A decimal count, held to `kJsUnbounded`; nothing without a digit.
    bool parseCount(int32_t& count);

    /// The character of an escape that stands for one character, the backslash already read.
    int32_t parseCharacterEscape(bool inClass);
    int32_t parseHexDigits(int digits);
    uint32_t newLiteral(int32_t code);
    bool addRange(JsCharClass& charClass, int32_t low, int32_t high);
    /// Adds the members from here on that are single bytes standing for themselves, as most of a
    /// class's members are, and begin no range; false when memory runs out.
    bool takePlainMembers(JsCharClass& charClass);

    TJsRegExp& regexp_;
    std::string_view text_;
    int terminator_;
    bool quickRuns_;  ///< Whether `kRunBytes` knows the terminator.
    /// Whether the pattern's bytes come first in the literals' bytes, so that a run of plain
    /// characters is its own literal there; else each literal's bytes are added.
    bool literalsInPlace_;
    JsCharRule rule_;
    size_t position_ = 0;
    JsChar here_;  ///< The character at `position_`, which the parser asks for many times.
    uint32_t groupsOpened_ = 0;
    uint32_t highestBackReference_ = 0;
    JsPatternError error_ = JsPatternError::None;
};

JsChar PatternParser::peek(size_t ahead) const {
    if (ahead == 0)
        return here_;
    size_t offset = position_;
    for (; ahead > 0 && offset < text_.size(); --ahead)
        offset = JsCharRule_Next(rule_, text_, offset);
    return JsCharRule_Decode(rule_, text_, offset);
}

int32_t PatternParser::current(bool inClass) const {
    const int32_t code = peek().code;
    if (terminator_ == kJsPatternFromString)
        return code;
    if (code == '\r' || code == '\n' || (!inClass && code == terminator_))
        return JsChar::kNone;
    return code;
}

bool PatternParser::accept(char c) {
    if (!at(c))
        return false;
    advance();
    return true;
}

uint32_t PatternParser::newNode(PatternNodeKind kind) {
    if (!regexp_.nodes.push(PatternNode{.kind = kind}))
        return fail(JsPatternError::OutOfMemory);
    return static_cast<uint32_t>(regexp_.nodes.size() - 1);
}

void PatternParser::appendChild(uint32_t parent, uint32_t& lastChild, uint32_t child) {
    if (lastChild == kJsNoNode)
        node(parent).firstChild = child;
    else
        node(lastChild).nextSibling = child;
    lastChild = child;
}

uint32_t PatternParser::parse() {
    const uint32_t top = parseDisjunction(0);
    if (top == kJsNoNode)
        return fail();
    // An unbalanced ")" or anything else that no alternative took.
    if (current() != JsChar::kNone)
        return fail();
    if (terminator_ != kJsPatternFromString) {
        if (peek().code != terminator_)
            return fail();
        advance();
    }
    if (highestBackReference_ > groupsOpened_)
        return fail();
    regexp_.groupCount = groupsOpened_;
    return top;
}

uint32_t PatternParser::parseDisjunction(int depth) {
    uint32_t first = parseAlternative(depth, false);
    if (first == kJsNoNode || !at('|'))
        return first;
    if (const uint32_t atom = loneAtom(first); atom != kJsNoNode)
        first = atom;
    const uint32_t disjunction = newNode(PatternNodeKind::Disjunction);
    if (disjunction == kJsNoNode)
        return disjunction;
    uint32_t last = kJsNoNode;
    appendChild(disjunction, last, first);
    for (bool more = accept('|'); more;) {
        const uint32_t word = parseWordAlternative();
        if (word != kJsNoNode) {
            appendChild(disjunction, last, word);
            // A word ends at a "|" or ")" of its own byte, and a list of them goes on from one
            // to the next without reading that byte as a character.
            more = text_[position_] == '|';
            if (more)
                ++position_;
            continue;
        }
        if (error_ != JsPatternError::None)
            return kJsNoNode;
        here_ = JsCharRule_Decode(rule_, text_, position_);
        const uint32_t alternative = parseAlternative(depth, true);
        if (alternative == kJsNoNode)
            return alternative;
        appendChild(disjunction, last, alternative);
        more = accept('|');
    }
    return disjunction;
}

uint32_t PatternParser::loneAtom(uint32_t sequence) {
    const uint32_t child = node(sequence).firstChild;
    if (node(sequence).kind != PatternNodeKind::Sequence || child == kJsNoNode ||
        node(child).nextSibling != kJsNoNode || !IsAtom(node(child).kind))
        return kJsNoNode;
    return child;
}

uint32_t PatternParser::parseAlternative(int depth, bool bare) {
    // The sequence is made once it has a second term, or at the end when it is needed.
    uint32_t sequence = kJsNoNode;
    uint32_t first = kJsNoNode;
    uint32_t last = kJsNoNode;
    const auto append = [&](uint32_t term) {
        if (first == kJsNoNode) {
            first = last = term;
            return true;
        }
        if (sequence == kJsNoNode) {
            sequence = newNode(PatternNodeKind::Sequence);
            if (sequence == kJsNoNode)
                return false;
            node(sequence).firstChild = first;
        }
        node(last).nextSibling = term;
        last = term;
        return true;
    };
    while (current() != JsChar::kNone && !at('|') && !at(')')) {
        const uint32_t groupsBefore = groupsOpened_;
        const uint32_t atom = parseAtom(depth);
        if (atom == kJsNoNode)
            return atom;
        if (atQuantifier()) {
            const uint32_t quantifier = newNode(PatternNodeKind::Quantifier);
            if (quantifier == kJsNoNode)
                return quantifier;
            node(quantifier).firstGroup = groupsBefore;
            node(quantifier).groupCount = groupsOpened_ - groupsBefore;
            if (!parseQuantifier(quantifier))
                return fail();
            node(quantifier).firstChild = atom;
            if (!append(quantifier))
                return kJsNoNode;
            continue;
        }
        // Runs of characters become one literal, compared in one go.
        if (last != kJsNoNode && node(last).kind == PatternNodeKind::Literal &&
            node(atom).kind == PatternNodeKind::Literal) {
            if (!joinLiterals(node(last), node(atom)))
                return fail(JsPatternError::OutOfMemory);
            regexp_.nodes.truncate(atom);
            continue;
        }
        if (!append(atom))
            return kJsNoNode;
    }
    if (sequence != kJsNoNode)
        return sequence;
    if (bare && first != kJsNoNode && IsAtom(node(first).kind))
        return first;
    sequence = newNode(PatternNodeKind::Sequence);
    if (sequence != kJsNoNode)
        node(sequence).firstChild = first;
    return sequence;
}

uint32_t PatternParser::parseAtom(int depth) {
    const int32_t c = current();
    switch (c) {
    case '.': advance(); return newNode(PatternNodeKind::AnyChar);
    case '^': advance(); return newNode(PatternNodeKind::LineStart);
    case '$': advance(); return newNode(PatternNodeKind::LineEnd);
    case '[': advance(); return parseClass();
    case '(': advance(); return parseGroup(depth + 1);
    case '\\': advance(); return parseEscape();
    case ')':
    case '*':
    case '+':
    case '?': return fail();
    default: return parseLiteralRun();
    }
}

bool PatternParser::isPlain(int32_t code) {
    switch (code) {
    case JsChar::kNone:
    case '.':
    case '^':
    case '$':
    case '[':
    case '(':
    case ')':
    case '\\':
    case '*':
    case '+':
    case '?':
    case '|': return false;
    default: return true;
    }
}

bool PatternParser::quantifierAt(size_t ahead) const {
    const int32_t c = peek(ahead).code;
    if (c == '*' || c == '+' || c == '?')
        return true;
    if (c != '{')
        return false;
    const int32_t digit = peek(ahead + 1).code;
    return digit >= '0' && digit <= '9';
}

int32_t PatternParser::codeAt(size_t offset) const {
    if (offset >= text_.size())
        return JsChar::kNone;
    const auto byte = static_cast<uint8_t>(text_[offset]);
    return mayLead(byte) ? JsCharRule_Decode(rule_, text_, offset).code : byte;
}

bool PatternParser::quantifierStartsAt(size_t offset) const {
    const int32_t c = codeAt(offset);
    if (c == '*' || c == '+' || c == '?')
        return true;
    const int32_t digit = c == '{' ? codeAt(offset + 1) : JsChar::kNone;
    return digit >= '0' && digit <= '9';
}

bool PatternParser::isPlainByte(uint8_t byte) const {
    if (terminator_ != kJsPatternFromString &&
        (byte == '\r' || byte == '\n' || byte == terminator_))
        return false;
    return isPlain(byte);
}

uint32_t PatternParser::parseLiteralRun() {
    const size_t start = position_;
    advance();
    // A character that a quantifier follows is an atom of its own. A byte that cannot begin a
    // two-byte character is a character by itself, looked at without decoding.
    for (;;) {
        // Most bytes of a run stand for themselves and are followed by no quantifier.
        if (quickRuns_)
            position_ = skipPlainBytes(position_);
        const bool single =
            position_ < text_.size() && !mayLead(static_cast<uint8_t>(text_[position_]));
        if (single) {
            const auto byte = static_cast<uint8_t>(text_[position_]);
            if (!isPlainByte(byte) || (byte == '{' && quantifierStartsAt(position_)) ||
                quantifierStartsAt(position_ + 1))
                break;
            ++position_;
            continue;
        }
        here_ = JsCharRule_Decode(rule_, text_, position_);
        if (!isPlain(current()) || atQuantifier() || quantifierAt(1))
            break;
        advance();
    }
    here_ = JsCharRule_Decode(rule_, text_, position_);
    return newRunLiteral(start);
}

uint32_t PatternParser::newRunLiteral(size_t start) {
    auto textStart = static_cast<uint32_t>(start);
    if (!literalsInPlace_) {
        textStart = static_cast<uint32_t>(regexp_.bytes.size());
        if (!regexp_.bytes.append(std::span{text_.data() + start, position_ - start}))
            return fail(JsPatternError::OutOfMemory);
    }
    const uint32_t literal = newNode(PatternNodeKind::Literal);
    if (literal != kJsNoNode) {
        node(literal).textStart = textStart;
        node(literal).textLength = static_cast<uint32_t>(position_ - start);
    }
    return literal;
}

bool PatternParser::joinLiterals(PatternNode& first, const PatternNode& second) {
    TVector<char>& bytes = regexp_.bytes;
    if (first.textStart + first.textLength != second.textStart) {
        // Apart, as a run of the pattern's own bytes and an escape are: both are copied to the end.
        const bool firstAtEnd = first.textStart + first.textLength == bytes.size();
        const auto start = static_cast<uint32_t>(firstAtEnd ? first.textStart : bytes.size());
        if ((!firstAtEnd &&
             !bytes.append(std::span{bytes.data() + first.textStart, first.textLength})) ||
            !bytes.append(std::span{bytes.data() + second.textStart, second.textLength}))
            return false;
        first.textStart = start;
    }
    first.textLength += second.textLength;
    return true;
}

uint32_t PatternParser::parseWordAlternative() {
    if (!quickRuns_ || position_ >= text_.size())
        return kJsNoNode;
    const auto first = static_cast<uint8_t>(text_[position_]);
    if ((kRunBytes[first] & kLookCloser) || mayLead(first))
        return kJsNoNode;
    // The plain bytes must run up to the end of the alternative.
    const size_t end = skipPlainBytes(position_);
    if (end == position_ || (text_[end] != '|' && text_[end] != ')'))
        return kJsNoNode;
    const size_t start = position_;
    position_ = end;
    here_ = {static_cast<uint8_t>(text_[end]), 1};
    return newRunLiteral(start);
}

uint32_t PatternParser::parseGroup(int depth) {
    if (depth > kJsMaxPatternNesting)
        return fail();
    PatternNodeKind kind = PatternNodeKind::Group;
    if (accept('?')) {
        if (accept(':'))
            kind = PatternNodeKind::Sequence;
        else if (accept('='))
            kind = PatternNodeKind::Lookahead;
        else if (accept('!'))
            kind = PatternNodeKind::NegativeLookahead;
        else
            return fail();
    }
    uint32_t group = kJsNoNode;
    if (kind != PatternNodeKind::Sequence) {
        group = newNode(kind);
        if (group == kJsNoNode)
            return group;
        if (kind == PatternNodeKind::Group)
            node(group).index = groupsOpened_++;
    }
    const uint32_t body = parseDisjunction(depth);
    if (body == kJsNoNode)
        return body;
    if (!accept(')'))
        return fail();
    if (group == kJsNoNode)
        return body;
    node(group).firstChild = body;
    return group;
}

uint32_t PatternParser::parseEscape() {
    const int32_t c = escapedCurrent();
    if (c == JsChar::kNone)
        return fail();
    const auto assertion = [&](PatternNodeKind kind) {
        advance();
        return newNode(kind);
    };
    const auto set = [&](JsClassSet member, bool negated) -> uint32_t {
        advance();
        JsCharClass charClass;
        (negated ? charClass.negatedSets : charClass.sets) = member;
        charClass.onlySingleBytes = !negated;
        if (!regexp_.classes.push(charClass))
            return fail(JsPatternError::OutOfMemory);
        const uint32_t node = newNode(PatternNodeKind::Class);
        if (node != kJsNoNode)
            this->node(node).index = static_cast<uint32_t>(regexp_.classes.size() - 1);
        return node;
    };
    switch (c) {
    case 'b': return assertion(PatternNodeKind::WordBoundary);
    case 'B': return assertion(PatternNodeKind::NotWordBoundary);
    case 'd': return set(JsClassSet::Digit, false);
    case 'D': return set(JsClassSet::Digit, true);
    case 's': return set(JsClassSet::Space, false);
    case 'S': return set(JsClassSet::Space, true);
    case 'w': return set(JsClassSet::Word, false);
    case 'W': return set(JsClassSet::Word, true);
    default: break;
    }
    if (c >= '1' && c <= '9') {
        int32_t group = 0;
        parseCount(group);
        const uint32_t reference = newNode(PatternNodeKind::BackReference);
        if (reference == kJsNoNode)
            return reference;
        // A reference may come before its group, and then matches the empty text.
        highestBackReference_ =
            std::max(highestBackReference_, static_cast<uint32_t>(std::min(group, kJsUnbounded)));
        node(reference).index = static_cast<uint32_t>(group - 1);
        return reference;
    }
    const int32_t code = parseCharacterEscape(false);
    return code == JsChar::kNone ? fail() : newLiteral(code);
}

int32_t PatternParser::parseHexDigits(int digits) {
    int32_t code = 0;
    for (int i = 0; i < digits; ++i) {
        const int32_t c = peek(i).code;
        if (c < 0 || c >= kJsFirstTwoByteCode || !TChar_IsXDigit(static_cast<uint8_t>(c)))
            return JsChar::kNone;
        code = code * 16 + TChar_DigitValue(static_cast<uint8_t>(c));
    }
    for (int i = 0; i < digits; ++i)
        advance();
    return code;
}

int32_t PatternParser::parseCharacterEscape(bool inClass) {
    const int32_t c = escapedCurrent();
    if (c == JsChar::kNone)
        return c;
    advance();
    switch (c) {
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    case 'v': return '\v';
    case 'c': {
        const int32_t letter = current(inClass);
        if (letter >= 0 && letter < kJsFirstTwoByteCode &&
            TChar_IsAlpha(static_cast<uint8_t>(letter))) {
            advance();
            return letter & kControlLetterMask;
        }
        return 'c';
    }
    case 'x':
    case 'u': {
        const int32_t code = parseHexDigits(c == 'x' ? 2 : 4);
        return code == JsChar::kNone ? c : code;
    }
    case '0':
        if (!inClass)
            return 0;
        [[fallthrough]];
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
        if (inClass) {
            // Inside a class a backslash and digits are an octal code.
            int32_t code = c - '0';
            for (int more = 1; more < kMaxOctalDigits && code < kOctalLimit / 8; ++more) {
                const int32_t digit = current(true);
                if (digit < '0' || digit > '7')
                    break;
                code = code * 8 + (digit - '0');
                advance();
            }
            return code;
        }
        return c;
    default: return c;
    }
}

uint32_t PatternParser::newLiteral(int32_t code) {
    char encoded[2];
    const size_t length = JsChar_Encode(static_cast<uint32_t>(code), encoded);
    const auto start = static_cast<uint32_t>(regexp_.bytes.size());
    for (size_t i = 0; i < length; ++i) {
        if (!regexp_.bytes.push(encoded[i]))
            return fail(JsPatternError::OutOfMemory);
    }
    const uint32_t literal = newNode(PatternNodeKind::Literal);
    if (literal != kJsNoNode) {
        node(literal).textStart = start;
        node(literal).textLength = static_cast<uint32_t>(length);
    }
    return literal;
}

bool PatternParser::addRange(JsCharClass& charClass, int32_t low, int32_t high) {
    if (!regexp_.ranges.push({static_cast<uint16_t>(low), static_cast<uint16_t>(high)})) {
        fail(JsPatternError::OutOfMemory);
        return false;
    }
    ++charClass.rangeCount;
    if (high >= kJsFirstTwoByteCode)
        charClass.onlySingleBytes = false;
    return true;
}

bool PatternParser::takePlainMembers(JsCharClass& charClass) {
    const std::string_view text = text_;
    size_t at = position_;
    for (; at + 1 < text.size(); ++at) {
        const auto byte = static_cast<uint8_t>(text[at]);
        if ((kClassBytes[byte] & kLookCloser) || text[at + 1] == '-' || mayLead(byte))
            break;
        if (!regexp_.ranges.push({byte, byte}))
            return false;
        ++charClass.rangeCount;
    }
    if (at != position_) {
        position_ = at;
        here_ = JsCharRule_Decode(rule_, text_, position_);
    }
    return true;
}

uint32_t PatternParser::parseClass() {
    JsCharClass charClass;
    charClass.firstRange = static_cast<uint32_t>(regexp_.ranges.size());
    charClass.negated = accept('^');
    charClass.onlySingleBytes = !charClass.negated;

    // One member: a character, or -1 for a set escape that has been taken in.
    const auto member = [&]() -> std::optional<int32_t> {
        const int32_t c = current(true);
        if (c == JsChar::kNone)
            return std::nullopt;
        advance();
        if (c != '\\')
            return c;
        const int32_t escaped = current(true);
        const auto takeSet = [&](JsClassSet set, bool negated) {
            advance();
            (negated ? charClass.negatedSets : charClass.sets) |= set;
            if (negated)
                charClass.onlySingleBytes = false;
            return std::optional<int32_t>{-1};
        };
        switch (escaped) {
        case 'd': return takeSet(JsClassSet::Digit, false);
        case 'D': return takeSet(JsClassSet::Digit, true);
        case 's': return takeSet(JsClassSet::Space, false);
        case 'S': return takeSet(JsClassSet::Space, true);
        case 'w': return takeSet(JsClassSet::Word, false);
        case 'W': return takeSet(JsClassSet::Word, true);
        case 'b': advance(); return kBackspace;
        default: break;
        }
        const int32_t code = parseCharacterEscape(true);
        if (code == JsChar::kNone)
            return std::nullopt;
        return code;
    };

    for (;;) {
        if (!takePlainMembers(charClass))
            return fail(JsPatternError::OutOfMemory);
        if (current(true) == ']')
            break;
        const std::optional<int32_t> low = member();
        if (!low)
            return fail();
        if (current(true) == '-' && peek(1).code != ']' && peek(1).code != JsChar::kNone) {
            advance();
            const std::optional<int32_t> high = member();
            if (!high)
                return fail();
            if (*low < 0 || *high < 0) {
                // A set on either side of "-" leaves the other side and the "-" members.
                if ((*low >= 0 && !addRange(charClass, *low, *low)) ||
                    !addRange(charClass, '-', '-') ||
                    (*high >= 0 && !addRange(charClass, *high, *high)))
                    return kJsNoNode;
                continue;
            }
            if (*low > *high)
                return fail();
            if (!addRange(charClass, *low, *high))
                return kJsNoNode;
            continue;
        }
        if (*low >= 0 && !addRange(charClass, *low, *low))
            return kJsNoNode;
    }
    advance();
    if (!regexp_.classes.push(charClass))
        return fail(JsPatternError::OutOfMemory);
    const uint32_t node = newNode(PatternNodeKind::Class);
    if (node != kJsNoNode)
        this->node(node).index = static_cast<uint32_t>(regexp_.classes.size() - 1);
    return node;
}

bool PatternParser::parseCount(int32_t& count) {
    const int32_t first = current();
    if (first < '0' || first > '9')
        return false;
    int64_t value = 0;
    for (int32_t c = current(); c >= '0' && c <= '9'; c = current()) {
        value = std::min<int64_t>(value * 10 + (c - '0'), kJsUnbounded);
        advance();
    }
    count = static_cast<int32_t>(value);
    return true;
}

bool PatternParser::parseQuantifier(uint32_t quantifier) {
    PatternNode& q = node(quantifier);
    const int32_t c = current();
    if (c == '*' || c == '+' || c == '?') {
        advance();
        q.min = c == '+' ? 1 : 0;
        q.max = c == '?' ? 1 : kJsUnbounded;
    } else if (c == '{') {
        advance();
        parseCount(q.min);
        q.max = q.min;
        if (accept(',')) {
            q.max = kJsUnbounded;
            parseCount(q.max);
        }
        if (!accept('}') || q.max < q.min) {
            fail();
            return false;
        }
    } else {
        return false;
    }
    q.greedy = !accept('?');
    return true;
}

}  // namespace

TJsPatternResult TJsRegExp_Compile(std::string_view text, Charset charset, int terminator) {
    TJsPatternResult result;
    auto* regexp = TMem_New<TJsRegExp>();
    if (!regexp) {
        result.error = JsPatternError::OutOfMemory;
        return result;
    }
    ScopedJsRegExp owned{regexp};
    regexp->charset = charset;
    // Room for the usual pattern at once; the vectors are cut to size once it is read, as the
    // tree waits for the first match to be made into instructions. The literals of a pattern
    // given as a string lie among its own bytes.
    const size_t room = std::min(text.size() + 1, kJsRoomForNodes);
    const bool bytesAppended = terminator == kJsPatternFromString
                                   ? regexp->bytes.append(std::span{text.data(), text.size()})
                                   : regexp->bytes.reserve(room);
    if (!regexp->nodes.reserve(room) || !bytesAppended) {
        result.error = JsPatternError::OutOfMemory;
        return result;
    }
    PatternParser parser{*regexp, text, terminator};
    regexp->root = parser.parse();
    if (regexp->root == kJsNoNode) {
        result.error = parser.error();
        return result;
    }
    regexp->nodes.fit();
    regexp->bytes.fit();
    regexp->ranges.fit();
    regexp->classes.fit();
    result.end = parser.position();
    result.regexp = std::move(owned);
    return result;
}

TJsRegExp* TJsRegExp_Share(TJsRegExp& regexp) {
    ++regexp.references;
    return &regexp;
}

void TJsRegExp_Free(TJsRegExp* regexp) {
    if (regexp && --regexp->references == 0) {
        JsPattern_FreeSpareState(*regexp);
        TMem_Delete(regexp);
    }
}

TJsFlagsResult TJsRegExp_ParseFlags(std::string_view text) {
    TJsFlagsResult result;
    for (; result.end < text.size(); ++result.end) {
        JsRegExpFlag flag;
        switch (text[result.end]) {
        case 'g': flag = JsRegExpFlag::Global; break;
        case 'i': flag = JsRegExpFlag::IgnoreCase; break;
        case 'm': flag = JsRegExpFlag::Multiline; break;
        default: return result;
        }
        if (result.flags.has(flag))
            return result;
        result.flags |= flag;
    }
    return result;
}

JsRegExpFlags TJsRegExp_Flags(const TJsRegExp& regexp) {
    return regexp.flags;
}

void TJsRegExp_SetFlags(TJsRegExp& regexp, JsRegExpFlags flags) {
    assert(regexp.references == 1);
    regexp.flags = flags;
    // Which bytes a match can begin with depends on whether case is ignored.
    regexp.byteSets.reset();
}

uint32_t TJsRegExp_GroupCount(const TJsRegExp& regexp) {
    return regexp.groupCount;
}

Charset TJsRegExp_Charset(const TJsRegExp& regexp) {
    return regexp.charset;
}
