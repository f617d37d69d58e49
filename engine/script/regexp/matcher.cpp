// The backtracking matcher.
//
// Every choice that could be taken back (an alternative, one more or one less repetition, the
// failure of a negative lookahead) is an entry on the choice stack. The registers (captures, loop
// counters, where lookaheads began) are written through an undo log, and going back to a choice
// rolls the log back to where it stood when the choice was made. Nothing recurses.
#include <algorithm>
#include <cstring>
#include <utility>

#include "base/memory.h"
#include "base/strings/char_class.h"
#include "script/builtins/characters.h"
#include "script/regexp/program.h"

namespace {

enum class ChoiceKind : uint8_t {
    Resume,    ///< Go on at `pc` from `position`.
    GiveBack,  ///< A greedy loop over a fixed-length atom: one repetition fewer.
    TakeMore,  ///< A lazy loop over one character: one repetition more.
};

struct Choice {
    ChoiceKind kind;
    uint32_t pc;
    int32_t position;
    uint32_t undoHeight;
    int32_t count = 0;   ///< Of a loop: repetitions beyond the fewest (give back) or in all (take).
    int32_t length = 0;  ///< Of a give-back: the bytes of one repetition.
};

struct UndoEntry {
    uint32_t reg;
    int32_t value;
};

// The registers of each group, loop and lookahead.
enum GroupReg : uint32_t { CaptureStart, CaptureEnd, OpenedAt, kRegsPerGroup };
enum LoopReg : uint32_t { Counter, EnteredAt, kRegsPerLoop };
enum LookReg : uint32_t { ChoiceHeight, StartedAt, kRegsPerLook };

enum class Prefilter : uint8_t { Unknown, Possible, Impossible };

/// White space too where the charset is Latin-1's.
constexpr uint8_t kNoBreakSpace = 0xA0;
/// The most room that a spare state keeps in each of its vectors, so that a pattern once matched
/// against a large text does not hold that text's stacks for as long as it lives: the patterns
/// that a page keeps cost a little more than their programs.
constexpr size_t kSpareVectorBytes = 1024;

/// The longest literal that is compared byte by byte rather than by the library.
constexpr size_t kShortLiteral = 8;
/// What one repetition takes of a text whose bytes are each a character.
constexpr int32_t kBytewiseRepetition = 1;

template <typename T>
void KeepLittle(TVector<T>& vector) {
    if (vector.capacity() * sizeof(T) > kSpareVectorBytes)
        vector.reset();
}

bool IsWordByte(uint8_t byte) {
    return TChar_IsAlnum(byte) || byte == '_';
}

/// The charset has no two-byte characters, and 0xA0 is the no-break space.
bool IsLatin(Charset charset) {
    return charset == Charset::Latin1 || charset == Charset::Windows1252;
}

bool IsLineBreak(int32_t code) {
    return code == '\r' || code == '\n';
}

}  // namespace

struct TJsMatcher::State {
    const TJsRegExp& regexp;
    std::string_view text;
    JsCharRule rule;
    bool bytewise = true;
    bool ignoreCase = false;
    bool multiline = false;

    TVector<int32_t> regs;
    TVector<UndoEntry> undo;
    TVector<Choice> choices;
    TVector<JsCapture> captures;
    TVector<uint8_t> charStarts;  ///< Made when a word boundary needs the previous character.
    uint64_t steps = 0;
    Prefilter prefilter = Prefilter::Unknown;
    /// Where a match can begin, when that rules some bytes out.
    const JsFirstBytes* startBytes = nullptr;

    explicit State(const TJsRegExp& regexp) : regexp(regexp), rule(JsCharRule_Of(regexp.charset)) {}

    /// Ready for matches in `text`, with the registers sized for the pattern; false when memory
    /// runs out. A state that has served another text keeps only the room of its vectors.
    bool begin(std::string_view newText, std::optional<bool> knownBytewise) {
        text = newText;
        bytewise = knownBytewise ? *knownBytewise : JsCharRule_IsBytewise(rule, text);
        ignoreCase = regexp.flags.has(JsRegExpFlag::IgnoreCase);
        multiline = regexp.flags.has(JsRegExpFlag::Multiline);
        steps = 0;
        prefilter = Prefilter::Unknown;
        charStarts.clear();
        captures.clear();
        startBytes = JsPattern_StartBytes(regexp);
        if (startBytes && startBytes->admitsAll())
            startBytes = nullptr;
        const size_t regCount = regexp.groupCount * kRegsPerGroup +
                                regexp.loopCount * kRegsPerLoop + regexp.lookCount * kRegsPerLook;
        return regs.resize(regCount) && captures.resize(regexp.groupCount + size_t{1});
    }
    /// Lets go of what a large text made the vectors grow by.
    void keepLittle() {
        charStarts.reset();
        KeepLittle(regs);
        KeepLittle(undo);
        KeepLittle(choices);
        KeepLittle(captures);
    }

    uint32_t groupReg(uint32_t group, GroupReg reg) const { return group * kRegsPerGroup + reg; }
    uint32_t loopReg(uint32_t loop, LoopReg reg) const {
        return regexp.groupCount * kRegsPerGroup + loop * kRegsPerLoop + reg;
    }
    uint32_t lookReg(uint32_t look, LookReg reg) const {
        return regexp.groupCount * kRegsPerGroup + regexp.loopCount * kRegsPerLoop +
               look * kRegsPerLook + reg;
    }

    /// False when memory runs out.
    bool set(uint32_t reg, int32_t value) {
        if (!choices.empty() && !undo.push({reg, regs[reg]}))
            return false;
        regs[reg] = value;
        return true;
    }
    void rollBack(uint32_t height) {
        while (undo.size() > height) {
            regs[undo.back().reg] = undo.back().value;
            undo.truncate(undo.size() - 1);
        }
    }
    bool push(const Choice& choice) { return choices.push(choice); }

    JsChar charAt(size_t position) const {
        if (bytewise) {
            if (position >= text.size())
                return {};
            return {static_cast<uint8_t>(text[position]), 1};
        }
        return JsCharRule_Decode(rule, text, position);
    }
    size_t nextChar(size_t position) const {
        return bytewise ? position + 1 : JsCharRule_Next(rule, text, position);
    }

    /// The first character from `position` on where a match can begin, or past the end.
    size_t nextStart(const JsFirstBytes& startBytes, size_t position) const {
        if (bytewise) {
            while (position < text.size() && !startBytes.has(static_cast<uint8_t>(text[position])))
                ++position;
        } else {
            while (position < text.size() && !startBytes.admits(text, position))
                position = nextChar(position);
        }
        return position < text.size() || startBytes.atEnd ? position : text.size() + 1;
    }
    bool previousIsWord(size_t position);
    bool currentIsWord(size_t position) const {
        const JsChar c = charAt(position);
        return c.length == 1 && IsWordByte(static_cast<uint8_t>(c.code));
    }
    int32_t fold(int32_t code) const { return TCharset_CharToUpper(code, regexp.charset); }
    /// The bytes of the text at `position` that equal `expected`, or -1.
    int32_t matchText(size_t position, std::string_view expected) const;
    /// Once the byte sets are known.
    const JsFirstBytes& members(uint32_t charClass) const {
        return regexp.byteSets.sets[regexp.byteSets.classMembers[charClass]];
    }
    const JsFirstBytes& way(uint32_t index) const {
        return regexp.byteSets.sets[regexp.byteSets.splitWays[index]];
    }
    bool classHas(const JsCharClass& charClass, int32_t code) const {
        return JsCharClass_Has(regexp, charClass, code, ignoreCase);
    }
    /// The bytes that the one-character atom consumes at `position`, or 0.
    uint32_t testAtom(const JsInstr& atom, size_t position) const;
    /// Whether the atom consumes the same number of bytes wherever it matches.
    int32_t fixedLength(const JsInstr& atom) const;

    bool evaluatePrefilter(uint32_t node) const;
    /// The prefilter's answer for the text, worked out at the first search.
    bool mayMatch() {
        if (prefilter == Prefilter::Unknown)
            prefilter = regexp.root == kJsNoNode || evaluatePrefilter(regexp.root)
                            ? Prefilter::Possible
                            : Prefilter::Impossible;
        return prefilter == Prefilter::Possible;
    }
    bool textHolds(std::string_view literal) const;

    JsMatchStatus run(size_t start);
    /// How many times over the one-character atom matches from `position` on, at most `most`,
    /// counted byte by byte; -1 when the text or the atom needs the slower way.
    int32_t repeatBytes(const JsInstr& atom, int32_t position, int32_t most) const;
    JsMatchStatus simpleLoop(uint32_t& pc, int32_t& position, bool& failed);
    /// Takes the ways of the split at `pc` that can begin here, and those of the splits that its
    /// second way leads to; a way taken that begins with a literal goes on after it.
    void split(uint32_t& pc, int32_t& position, bool& stored, bool& failed);
    /// The most repetitions, fewer than the choice holds now, after which `next` may match; -1
    /// when there are none.
    int32_t fewerRepetitions(const Choice& choice, const JsInstr& next) const;
    /// Takes the next choice; false when none is left.
    bool backtrack(uint32_t& pc, int32_t& position);
};

bool TJsMatcher::State::previousIsWord(size_t position) {
    if (position == 0 || !IsWordByte(static_cast<uint8_t>(text[position - 1])))
        return false;
    if (bytewise)
        return true;
    // A word byte can be the second byte of a two-byte character; only a walk from the start
    // tells, and it is made once for the text.
    if (charStarts.empty()) {
        if (!charStarts.resize(text.size() + 1))
            return false;
        for (size_t offset = 0; offset < text.size(); offset = nextChar(offset))
            charStarts[offset] = 1;
    }
    return charStarts[position - 1] != 0;
}

int32_t TJsMatcher::State::matchText(size_t position, std::string_view expected) const {
    const std::string_view rest = text.substr(std::min(position, text.size()));
    if (!ignoreCase) {
        if (rest.size() < expected.size())
            return -1;
        // Most literals between the other atoms are a few bytes long, quicker compared in place.
        if (expected.size() > kShortLiteral)
            return rest.starts_with(expected) ? static_cast<int32_t>(expected.size()) : -1;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (rest[i] != expected[i])
                return -1;
        }
        return static_cast<int32_t>(expected.size());
    }
    size_t at = 0;
    for (size_t offset = 0; offset < expected.size();) {
        const JsChar want = JsCharRule_Decode(rule, expected, offset);
        const JsChar have = JsCharRule_Decode(rule, rest, at);
        if (have.length == 0 || (have.code != want.code && fold(have.code) != fold(want.code)))
            return -1;
        offset += want.length;
        at += have.length;
    }
    return static_cast<int32_t>(at);
}

uint32_t TJsMatcher::State::testAtom(const JsInstr& atom, size_t position) const {
    switch (atom.op) {
    case JsOp::Literal: {
        const int32_t length = matchText(position, regexp.literal(atom.a, atom.b));
        return length > 0 ? static_cast<uint32_t>(length) : 0;
    }
    case JsOp::AnyChar: {
        const JsChar c = charAt(position);
        return c.length && !IsLineBreak(c.code) ? c.length : 0;
    }
    case JsOp::Class: {
        const JsChar c = charAt(position);
        if (c.length == 1 && regexp.byteSets.known())
            return members(atom.a).has(static_cast<uint8_t>(c.code)) ? 1 : 0;
        return classHas(regexp.classes[atom.a], c.code) ? c.length : 0;
    }
    default: return 0;
    }
}

int32_t TJsMatcher::State::fixedLength(const JsInstr& atom) const {
    if (atom.op == JsOp::Literal && !ignoreCase)
        return static_cast<int32_t>(atom.b);
    if (bytewise || (atom.op == JsOp::Class && regexp.classes[atom.a].onlySingleBytes))
        return 1;
    return -1;
}

bool TJsMatcher::State::textHolds(std::string_view literal) const {
    if (!ignoreCase)
        return text.find(literal) != std::string_view::npos;
    for (char byte : literal) {
        if (TChar_IsNonAscii(static_cast<uint8_t>(byte)))
            return true;
    }
    if (literal.empty())
        return true;
    if (literal.size() > text.size())
        return false;
    // A first byte that is no letter, such as the backslash of an escape, stands only for itself
    // and is looked for quickly.
    const auto first = static_cast<uint8_t>(literal.front());
    const bool caseless = TCharLowerTable[first] == first && TCharUpperTable[first] == first;
    for (size_t at = 0; at + literal.size() <= text.size(); ++at) {
        if (caseless) {
            at = text.find(literal.front(), at);
            if (at == std::string_view::npos || at + literal.size() > text.size())
                return false;
        }
        size_t i = 0;
        while (i < literal.size() && TCharLowerTable[static_cast<uint8_t>(text[at + i])] ==
                                         TCharLowerTable[static_cast<uint8_t>(literal[i])])
            ++i;
        if (i == literal.size())
            return true;
    }
    return false;
}

bool TJsMatcher::State::evaluatePrefilter(uint32_t index) const {
    const JsPrefilterNode& node = regexp.prefilter[index];
    switch (node.kind) {
    case PatternNodeKind::Literal:
        return textHolds(regexp.literal(node.textStart, node.textLength));
    case PatternNodeKind::Disjunction:
        for (uint32_t child = node.firstChild; child != kJsNoNode;
             child = regexp.prefilter[child].nextSibling) {
            if (evaluatePrefilter(child))
                return true;
        }
        return false;
    case PatternNodeKind::Sequence:
        for (uint32_t child = node.firstChild; child != kJsNoNode;
             child = regexp.prefilter[child].nextSibling) {
            if (!evaluatePrefilter(child))
                return false;
        }
        return true;
    default: return true;
    }
}

int32_t TJsMatcher::State::repeatBytes(const JsInstr& atom, int32_t position, int32_t most) const {
    if (!bytewise)
        return -1;
    const JsFirstBytes* members = nullptr;
    if (atom.op == JsOp::Class && regexp.byteSets.known())
        members = &this->members(atom.a);
    else if (atom.op != JsOp::AnyChar && !(atom.op == JsOp::Literal && atom.b == 1 && !ignoreCase))
        return -1;
    const auto size = static_cast<int32_t>(text.size());
    const int32_t end = most < size - position ? position + most : size;
    int32_t at = position;
    if (members) {
        while (at < end && members->has(static_cast<uint8_t>(text[at])))
            ++at;
    } else if (atom.op == JsOp::AnyChar) {
        while (at < end && !IsLineBreak(text[at]))
            ++at;
    } else {
        const char literal = regexp.bytes[atom.a];
        while (at < end && text[at] == literal)
            ++at;
    }
    return at - position;
}

JsMatchStatus TJsMatcher::State::simpleLoop(uint32_t& pc, int32_t& position, bool& failed) {
    const JsInstr& loop = regexp.program[pc];
    const JsRepeat& repeat = regexp.repeats[loop.a];
    const JsInstr& atom = regexp.program[pc + 1];
    const uint32_t exit = loop.b;
    // Counted byte by byte, a greedy loop takes all its repetitions in one pass, and can give back
    // each one beyond the fewest.
    if (loop.greedy) {
        if (const int32_t run = repeatBytes(atom, position, repeat.max); run >= 0) {
            if (run < repeat.min) {
                failed = true;
                return JsMatchStatus::Matched;
            }
            const int32_t extra = run - repeat.min;
            if (extra > 0 &&
                !push({ChoiceKind::GiveBack, pc, position + repeat.min,
                       static_cast<uint32_t>(undo.size()), extra, kBytewiseRepetition}))
                return JsMatchStatus::OutOfMemory;
            position += run;
            steps += static_cast<uint64_t>(run);
            pc = exit;
            return JsMatchStatus::Matched;
        }
    }
    int32_t count = 0;
    if (const int32_t run = repeatBytes(atom, position, repeat.min); run >= 0) {
        if (run < repeat.min) {
            failed = true;
            return JsMatchStatus::Matched;
        }
        position += run;
        count = run;
    }
    for (; count < repeat.min; ++count) {
        const uint32_t consumed = testAtom(atom, position);
        if (consumed == 0) {
            failed = true;
            return JsMatchStatus::Matched;
        }
        position += static_cast<int32_t>(consumed);
    }
    if (!loop.greedy) {
        if (count < repeat.max &&
            !push({ChoiceKind::TakeMore, pc, position, static_cast<uint32_t>(undo.size()), count}))
            return JsMatchStatus::OutOfMemory;
        pc = exit;
        return JsMatchStatus::Matched;
    }
    const int32_t length = fixedLength(atom);
    if (length > 0) {
        const int32_t base = position;
        int32_t extra = 0;
        // Counted byte by byte, the repetitions stop where the atom does not match.
        if (const int32_t run = repeatBytes(atom, position, repeat.max - count); run >= 0) {
            position += run;
            count += run;
            extra = run;
        } else {
            for (uint32_t consumed;
                 count < repeat.max && (consumed = testAtom(atom, position)) != 0; ++count, ++extra)
                position += static_cast<int32_t>(consumed);
        }
        if (extra > 0 && !push({ChoiceKind::GiveBack, pc, base, static_cast<uint32_t>(undo.size()),
                                extra, length}))
            return JsMatchStatus::OutOfMemory;
    } else {
        for (uint32_t consumed; count < repeat.max && (consumed = testAtom(atom, position)) != 0;
             ++count) {
            if (!push({ChoiceKind::Resume, exit, position, static_cast<uint32_t>(undo.size())}))
                return JsMatchStatus::OutOfMemory;
            position += static_cast<int32_t>(consumed);
        }
    }
    steps += static_cast<uint64_t>(count);
    pc = exit;
    return JsMatchStatus::Matched;
}

// When an atom follows the loop, as in \w+_, only the repetitions after which it matches are
// worth going back to.
int32_t TJsMatcher::State::fewerRepetitions(const Choice& choice, const JsInstr& next) const {
    int32_t count = choice.count - 1;
    const auto size = static_cast<int32_t>(text.size());
    const auto byteAt = [&](int32_t repetitions) {
        return static_cast<uint8_t>(text[choice.position + repetitions]);
    };
    // Where each repetition is a byte, the bytes are looked at straight away.
    if (bytewise && choice.length == kBytewiseRepetition) {
        while (count >= 0 && choice.position + count >= size)
            --count;
        if (next.op == JsOp::Literal && !ignoreCase) {
            const auto first = static_cast<uint8_t>(regexp.bytes[next.a]);
            while (count >= 0 && byteAt(count) != first)
                --count;
            return count;
        }
        if (next.op == JsOp::Class && regexp.byteSets.known()) {
            const JsFirstBytes& members = this->members(next.a);
            while (count >= 0 && !members.has(byteAt(count)))
                --count;
            return count;
        }
    }
    if (next.op != JsOp::Literal && next.op != JsOp::Class && next.op != JsOp::AnyChar)
        return count;
    while (count >= 0 && testAtom(next, choice.position + count * choice.length) == 0)
        --count;
    return count;
}

bool TJsMatcher::State::backtrack(uint32_t& pc, int32_t& position) {
    while (!choices.empty()) {
        ++steps;
        Choice& choice = choices.back();
        rollBack(choice.undoHeight);
        switch (choice.kind) {
        case ChoiceKind::Resume:
            pc = choice.pc;
            position = choice.position;
            choices.truncate(choices.size() - 1);
            return true;
        case ChoiceKind::GiveBack: {
            const JsInstr& loop = regexp.program[choice.pc];
            choice.count = fewerRepetitions(choice, regexp.program[loop.b]);
            if (choice.count < 0) {
                choices.truncate(choices.size() - 1);
                continue;
            }
            position = choice.position + choice.count * choice.length;
            pc = loop.b;
            if (choice.count == 0)
                choices.truncate(choices.size() - 1);
            return true;
        }
        case ChoiceKind::TakeMore: {
            const JsInstr& loop = regexp.program[choice.pc];
            const uint32_t consumed = testAtom(regexp.program[choice.pc + 1], choice.position);
            if (consumed == 0) {
                choices.truncate(choices.size() - 1);
                continue;
            }
            choice.position += static_cast<int32_t>(consumed);
            ++choice.count;
            position = choice.position;
            pc = loop.b;
            if (choice.count >= regexp.repeats[loop.a].max)
                choices.truncate(choices.size() - 1);
            return true;
        }
        }
    }
    return false;
}

void TJsMatcher::State::split(uint32_t& pc, int32_t& position, bool& stored, bool& failed) {
    if (!regexp.byteSets.known()) {
        const JsInstr& instr = regexp.program[pc];
        stored = push({ChoiceKind::Resume, instr.b, position, static_cast<uint32_t>(undo.size())});
        pc = instr.a;
        return;
    }
    // A way that cannot begin with the character here is not worth a choice. The alternatives of
    // a long list are passed over here, as most of them begin with another character.
    const bool atEnd = static_cast<size_t>(position) >= text.size();
    const auto byte = atEnd ? uint8_t{0} : static_cast<uint8_t>(text[position]);
    const auto admits = [&](const JsFirstBytes& bytes) {
        return atEnd ? bytes.atEnd : bytes.has(byte);
    };
    // The first alternatives of a long list that cannot begin here are passed over at once.
    const JsByteSets& byteSets = regexp.byteSets;
    if (!byteSets.chainHeads.empty()) {
        const uint32_t table = byteSets.chainHeads[regexp.program[pc].firstBytes / kJsWaysOfASplit];
        if (table != JsByteSets::kNoTable)
            pc = byteSets.chainTables[(table - 1) * JsByteSets::kTableSize +
                                      (atEnd ? JsByteSets::kTableEnd : byte)];
    }
    for (;;) {
        const JsInstr& instr = regexp.program[pc];
        // A keyword of a list that shares its first byte with many others is ruled out by its
        // own bytes before it costs a choice, and otherwise taken here.
        const JsInstr& first = regexp.program[instr.a];
        int32_t taken = 0;
        if (admits(way(instr.firstBytes)) &&
            (first.op != JsOp::Literal ||
             (taken = matchText(position, regexp.literal(first.a, first.b))) >= 0)) {
            if (admits(way(instr.firstBytes + 1)))
                stored = push(
                    {ChoiceKind::Resume, instr.b, position, static_cast<uint32_t>(undo.size())});
            pc = first.op == JsOp::Literal ? instr.a + 1 : instr.a;
            position += taken;
            return;
        }
        // A split at the second way tests what its two ways can begin with itself.
        pc = instr.b;
        if (regexp.program[pc].op != JsOp::Split) {
            failed = !admits(way(instr.firstBytes + 1));
            return;
        }
    }
}

JsMatchStatus TJsMatcher::State::run(size_t start) {
    std::fill(regs.begin(), regs.end(), JsCapture::kUnset);
    undo.truncate(0);
    choices.truncate(0);
    uint32_t pc = 0;
    auto position = static_cast<int32_t>(start);
    const auto size = static_cast<int32_t>(text.size());

    for (;;) {
        if (++steps > kJsMatchStepBudget)
            return JsMatchStatus::TooManySteps;
        const JsInstr& instr = regexp.program[pc];
        bool failed = false;
        bool stored = true;
        switch (instr.op) {
        case JsOp::Literal:
        case JsOp::BackReference: {
            std::string_view expected;
            if (instr.op == JsOp::Literal) {
                expected = regexp.literal(instr.a, instr.b);
            } else if (instr.a < regexp.groupCount) {
                const int32_t from = regs[groupReg(instr.a, CaptureStart)];
                if (from != JsCapture::kUnset)
                    expected = text.substr(from, regs[groupReg(instr.a, CaptureEnd)] - from);
            }
            const int32_t length = matchText(position, expected);
            failed = length < 0;
            position += std::max(length, 0);
            ++pc;
            break;
        }
        case JsOp::AnyChar:
        case JsOp::Class: {
            const uint32_t consumed = testAtom(instr, position);
            failed = consumed == 0;
            position += static_cast<int32_t>(consumed);
            ++pc;
            break;
        }
        case JsOp::LineStart:
            failed = !(position == 0 || (multiline && IsLineBreak(text[position - 1])));
            ++pc;
            break;
        case JsOp::LineEnd:
            failed = !(position == size || (multiline && IsLineBreak(charAt(position).code)));
            ++pc;
            break;
        case JsOp::WordBoundary:
        case JsOp::NotWordBoundary:
            failed = (previousIsWord(position) != currentIsWord(position)) !=
                     (instr.op == JsOp::WordBoundary);
            ++pc;
            break;
        case JsOp::Split: split(pc, position, stored, failed); break;
        case JsOp::Jump: pc = instr.a; break;
        case JsOp::GroupOpen:
            stored = set(groupReg(instr.a, OpenedAt), position);
            ++pc;
            break;
        case JsOp::GroupClose:
            stored = set(groupReg(instr.a, CaptureStart), regs[groupReg(instr.a, OpenedAt)]) &&
                     set(groupReg(instr.a, CaptureEnd), position);
            ++pc;
            break;
        case JsOp::LoopInit:
            stored = set(loopReg(instr.a, Counter), 0);
            ++pc;
            break;
        case JsOp::LoopBranch: {
            const int32_t count = regs[loopReg(instr.a, Counter)];
            const JsRepeat& repeat = regexp.repeats[instr.a];
            if (count >= repeat.max) {
                pc = instr.b;
            } else if (count < repeat.min) {
                ++pc;
            } else if (instr.greedy) {
                stored = push(
                    {ChoiceKind::Resume, instr.b, position, static_cast<uint32_t>(undo.size())});
                ++pc;
            } else {
                stored = push(
                    {ChoiceKind::Resume, pc + 1, position, static_cast<uint32_t>(undo.size())});
                pc = instr.b;
            }
            break;
        }
        case JsOp::LoopEnter: {
            // Each repetition starts with the groups inside it unset.
            const JsRepeat& repeat = regexp.repeats[instr.a];
            stored = set(loopReg(instr.a, EnteredAt), position);
            for (uint32_t g = repeat.firstGroup;
                 stored && g < repeat.firstGroup + repeat.groupCount; ++g)
                stored = set(groupReg(g, CaptureStart), JsCapture::kUnset) &&
                         set(groupReg(g, CaptureEnd), JsCapture::kUnset);
            ++pc;
            break;
        }
        case JsOp::LoopEnd: {
            const int32_t count = regs[loopReg(instr.a, Counter)];
            // A repetition beyond the fewest that matched nothing would repeat for ever.
            if (position == regs[loopReg(instr.a, EnteredAt)] &&
                count >= regexp.repeats[instr.a].min) {
                failed = true;
                break;
            }
            stored = set(loopReg(instr.a, Counter), count + 1);
            pc = instr.b;
            break;
        }
        case JsOp::SimpleLoop: {
            const JsMatchStatus status = simpleLoop(pc, position, failed);
            if (status != JsMatchStatus::Matched)
                return status;
            break;
        }
        case JsOp::LookStart:
            stored = set(lookReg(instr.a, ChoiceHeight), static_cast<int32_t>(choices.size())) &&
                     set(lookReg(instr.a, StartedAt), position);
            ++pc;
            break;
        case JsOp::LookEnd:
            // The lookahead is over: its choices go, its captures stay, and nothing is consumed.
            choices.truncate(static_cast<size_t>(regs[lookReg(instr.a, ChoiceHeight)]));
            position = regs[lookReg(instr.a, StartedAt)];
            ++pc;
            break;
        case JsOp::NegativeStart:
            stored =
                set(lookReg(instr.a, ChoiceHeight), static_cast<int32_t>(choices.size())) &&
                push({ChoiceKind::Resume, instr.b, position, static_cast<uint32_t>(undo.size())});
            ++pc;
            break;
        case JsOp::NegativeEnd:
            choices.truncate(static_cast<size_t>(regs[lookReg(instr.a, ChoiceHeight)]));
            failed = true;
            break;
        case JsOp::Succeed:
            captures[0] = {static_cast<int32_t>(start), position};
            for (uint32_t g = 0; g < regexp.groupCount; ++g) {
                captures[g + 1] = {regs[groupReg(g, CaptureStart)], regs[groupReg(g, CaptureEnd)]};
            }
            return JsMatchStatus::Matched;
        }
        if (!stored)
            return JsMatchStatus::OutOfMemory;
        if (failed && !backtrack(pc, position))
            return JsMatchStatus::NoMatch;
    }
}

TJsMatcher::TJsMatcher(const TJsRegExp& regexp, std::string_view text, std::optional<bool> bytewise)
    : state_(nullptr) {
    // Without a program every match runs out of memory.
    if (!JsPattern_MakeProgram(regexp))
        return;
    state_ = std::exchange(regexp.spareState, nullptr);
    JsPattern_FindFirstBytes(regexp);
    if (!state_)
        state_ = TMem_New<State>(regexp);
    if (state_ && !state_->begin(text, bytewise)) {
        TMem_Delete(state_);
        state_ = nullptr;
    }
}

TJsMatcher::~TJsMatcher() {
    if (!state_)
        return;
    const TJsRegExp& regexp = state_->regexp;
    if (regexp.spareState) {
        TMem_Delete(state_);
        return;
    }
    state_->keepLittle();
    regexp.spareState = state_;
}

void JsPattern_FreeSpareState(const TJsRegExp& regexp) {
    TMem_Delete(std::exchange(regexp.spareState, nullptr));
}

bool TJsRegExp_Prefilter(TJsMatcher& matcher) {
    TJsMatcher::State* const state = matcher.state_;
    return !state || state->mayMatch();
}

JsMatchStatus TJsRegExp_Match(TJsMatcher& matcher, size_t start) {
    TJsMatcher::State* const state = matcher.state_;
    if (!state)
        return JsMatchStatus::OutOfMemory;
    if (start > state->text.size())
        return JsMatchStatus::NoMatch;
    return state->run(start);
}

JsMatchStatus TJsRegExp_Search(TJsMatcher& matcher, size_t from) {
    TJsMatcher::State* const state = matcher.state_;
    if (!state)
        return JsMatchStatus::OutOfMemory;
    const TJsRegExp& regexp = state->regexp;
    const std::string_view text = state->text;
    const JsInstr& first = regexp.program[0];
    // A pattern that begins with "^" can only match at the start, on one line, which is quicker
    // to try than the prefilter.
    if (first.op == JsOp::LineStart && !state->multiline)
        return from == 0 ? state->run(0) : JsMatchStatus::NoMatch;
    if (!state->mayMatch())
        return JsMatchStatus::NoMatch;
    // One that begins with a literal can only match where the literal is, and any other only
    // where one of its first bytes is.
    const bool leadingLiteral = first.op == JsOp::Literal && !state->ignoreCase;
    const JsFirstBytes* startBytes = state->startBytes;
    for (size_t p = from; p <= text.size();) {
        if (startBytes && !leadingLiteral) {
            p = state->nextStart(*startBytes, p);
            if (p > text.size())
                break;
        }
        if (leadingLiteral) {
            const size_t found = text.find(regexp.literal(first.a, first.b), p);
            if (found == std::string_view::npos)
                return JsMatchStatus::NoMatch;
            if (state->bytewise)
                p = found;
            while (p < found)
                p = state->nextChar(p);
            // Found inside a two-byte character: look again from the next character.
            if (p != found)
                continue;
        }
        const JsMatchStatus status = state->run(p);
        if (status != JsMatchStatus::NoMatch)
            return status;
        p = state->nextChar(p);
    }
    return JsMatchStatus::NoMatch;
}

bool JsCharClass_Has(const TJsRegExp& regexp, const JsCharClass& charClass, int32_t code,
                     bool ignoreCase) {
    if (code == JsChar::kNone)
        return false;
    bool found = charClass.sets.hasAny(charClass.negatedSets);
    if (!found && code < kJsFirstTwoByteCode) {
        const auto byte = static_cast<uint8_t>(code);
        JsClassSets sets;
        sets.set(JsClassSet::Digit, TChar_IsDigit(byte));
        sets.set(JsClassSet::Space,
                 TChar_IsSpace(byte) || (byte == kNoBreakSpace && IsLatin(regexp.charset)));
        sets.set(JsClassSet::Word, IsWordByte(byte));
        found = charClass.sets.hasAny(sets) || !charClass.negatedSets.without(sets).empty();
    } else if (!found) {
        // A two-byte character is no digit, space or word character.
        found = !charClass.negatedSets.empty();
    }
    if (!found) {
        const auto inRanges = [&](int32_t c) {
            for (uint32_t i = 0; i < charClass.rangeCount; ++i) {
                const JsCodeRange& range = regexp.ranges[charClass.firstRange + i];
                if (c >= range.low && c <= range.high)
                    return true;
            }
            return false;
        };
        found = inRanges(code) ||
                (ignoreCase && (inRanges(TCharset_CharToLower(code, regexp.charset)) ||
                                inRanges(TCharset_CharToUpper(code, regexp.charset))));
    }
    return found != charClass.negated;
}

std::span<const JsCapture> TJsMatcher::captures() const {
    return state_ ? state_->captures.span() : std::span<const JsCapture>{};
}
