// The bytes that a match can begin with, from each way of a split and from the start.
//
// A tokenizer made of many alternatives tries each of them at every position of a text. The byte
// at the position rules most of them out at once: the matcher takes no choice for a way that cannot
// begin with it, and a search starts only where the pattern can begin. The set of an instruction
// gathers the first characters of the atoms that a match from it may reach without consuming
// anything; the sets of all instructions are worked out together, going over the program again
// while a loop still adds to them. A set errs only towards letting a byte through: a byte that may
// begin a two-byte character always passes.
#include <algorithm>
#include <bit>

#include "base/strings/char_class.h"
#include "script/builtins/characters.h"
#include "script/regexp/program.h"

namespace {

/// Passes over the program before the sets are taken as complete. Each loop around an instruction
/// may take one more; a pattern that needs more lets every byte through.
constexpr int kMaxPasses = 16;
constexpr uint32_t kByteCount = JsFirstBytes::kByteValues;
/// White space too where the charset is Latin-1's.
constexpr uint8_t kNoBreakSpace = 0xA0;

JsFirstBytes AllBytes() {
    JsFirstBytes bytes;
    bytes.addAll();
    return bytes;
}

void AddRange(JsFirstBytes& bytes, uint32_t low, uint32_t high) {
    for (uint32_t code = low; code <= high && code < kByteCount; ++code)
        bytes.add(static_cast<uint8_t>(code));
}

void Complement(JsFirstBytes& bytes) {
    for (uint64_t& word : bytes.words)
        word = ~word;
}

bool SameBytes(const JsFirstBytes& a, const JsFirstBytes& b) {
    for (uint32_t i = 0; i < JsFirstBytes::kWords; ++i) {
        if (a.words[i] != b.words[i])
            return false;
    }
    return a.atEnd == b.atEnd;
}

class FirstBytesFinder {
public:
    explicit FirstBytesFinder(const TJsRegExp& regexp)
        : regexp_(regexp),
          info_(TCharset_GetInfo(regexp.charset)),
          ignoreCase_(regexp.flags.has(JsRegExpFlag::IgnoreCase)),
          latin_(regexp.charset == Charset::Latin1 || regexp.charset == Charset::Windows1252) {
        for (uint32_t code = 0; code < kByteCount; ++code) {
            const auto byte = static_cast<uint8_t>(code);
            if (TCharsetInfo_IsLeadByte(info_, byte))
                leads_.add(byte);
            if (TChar_IsDigit(byte))
                digits_.add(byte);
            if (TChar_IsSpace(byte) || (byte == kNoBreakSpace && latin_))
                spaces_.add(byte);
            if (TChar_IsAlnum(byte) || byte == '_')
                wordBytes_.add(byte);
        }
    }

    /// False when memory runs out.
    [[nodiscard]] bool findClassMembers();
    [[nodiscard]] bool find();
    /// Of the instruction at `pc`, once found.
    const JsFirstBytes& at(uint32_t pc) const { return sets_[pc]; }
    const JsFirstBytes& membersOf(uint32_t charClass) const { return members_[charClass]; }

private:
    /// The bytes that the one-character atom or literal can begin with.
    JsFirstBytes atomBytes(const JsInstr& instr) const;
    JsFirstBytes literalBytes(const JsInstr& instr) const;
    /// Which single-byte characters the class has, exactly.
    JsFirstBytes classMembers(const JsCharClass& charClass) const;
    /// The members of a set escape among the single bytes.
    const JsFirstBytes& setBytes(JsClassSet set) const {
        return set == JsClassSet::Digit ? digits_ : set == JsClassSet::Space ? spaces_ : wordBytes_;
    }
    /// One pass, from the end back; whether any set grew.
    bool pass();

    const TJsRegExp& regexp_;
    const TCharsetInfo& info_;
    bool ignoreCase_;
    bool latin_;
    JsFirstBytes leads_;  ///< The bytes that may begin a two-byte character.
    JsFirstBytes digits_;
    JsFirstBytes spaces_;
    JsFirstBytes wordBytes_;
    TVector<JsFirstBytes> sets_;
    TVector<uint8_t> isAtom_;  ///< Whose set is its atom's, already final.
    TVector<JsFirstBytes> members_;
};

/// Keeps each distinct set once: a tokenizer's many alternatives and a case-folded pattern's many
/// classes share few sets.
class DistinctSets {
public:
    explicit DistinctSets(TVector<JsFirstBytes>& sets) : sets_(sets) {}

    [[nodiscard]] bool init(size_t most) {
        size_t capacity = kMinSlots;
        // At most half full, so that a probe soon meets an empty slot.
        while (capacity < kSlotsPerSet * most)
            capacity *= 2;
        return slots_.resize(capacity);
    }
    /// Where `bytes` lies among the sets, added when new; false when memory runs out.
    [[nodiscard]] bool keep(const JsFirstBytes& bytes, uint32_t& index);

private:
    static constexpr size_t kMinSlots = 16;
    static constexpr size_t kSlotsPerSet = 2;

    static size_t hashOf(const JsFirstBytes& bytes) {
        uint64_t hash = bytes.atEnd ? kOddMultiplier : 0;
        for (uint64_t word : bytes.words)
            hash = (hash ^ word) * kOddMultiplier;
        return static_cast<size_t>(hash ^ (hash >> kFoldShift));
    }
    static constexpr uint64_t kOddMultiplier = 0x9E3779B97F4A7C15;
    static constexpr int kFoldShift = 29;

    TVector<JsFirstBytes>& sets_;
    TVector<uint32_t> slots_;  ///< Positions in `sets_` plus one; 0 when empty.
};

bool DistinctSets::keep(const JsFirstBytes& bytes, uint32_t& index) {
    const size_t mask = slots_.size() - 1;
    for (size_t slot = hashOf(bytes) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] == 0) {
            index = static_cast<uint32_t>(sets_.size());
            slots_[slot] = index + 1;
            return sets_.push(bytes);
        }
        if (SameBytes(sets_[slots_[slot] - 1], bytes)) {
            index = slots_[slot] - 1;
            return true;
        }
    }
}

JsFirstBytes FirstBytesFinder::classMembers(const JsCharClass& charClass) const {
    JsFirstBytes bytes;
    for (JsClassSet set : {JsClassSet::Digit, JsClassSet::Space, JsClassSet::Word}) {
        if (charClass.sets.has(set))
            bytes.merge(setBytes(set));
        if (charClass.negatedSets.has(set)) {
            JsFirstBytes others = setBytes(set);
            Complement(others);
            bytes.merge(others);
        }
    }
    // A set and its negation together hold everything.
    if (charClass.sets.hasAny(charClass.negatedSets)) {
        bytes = {};
        Complement(bytes);
    }
    JsFirstBytes ranged;
    for (uint32_t i = 0; i < charClass.rangeCount; ++i) {
        const JsCodeRange& range = regexp_.ranges[charClass.firstRange + i];
        AddRange(ranged, range.low, range.high);
    }
    // Under "i" a character is a member when either of its cases is in a range.
    if (ignoreCase_) {
        JsFirstBytes folded = ranged;
        for (uint32_t code = 0; code < kByteCount; ++code) {
            if (ranged.has(TCharLowerTable[code]) || ranged.has(TCharUpperTable[code]))
                folded.add(static_cast<uint8_t>(code));
        }
        ranged = folded;
    }
    bytes.merge(ranged);
    if (charClass.negated)
        Complement(bytes);
    bytes.atEnd = false;
    return bytes;
}

JsFirstBytes FirstBytesFinder::literalBytes(const JsInstr& instr) const {
    const std::string_view text = regexp_.literal(instr.a, instr.b);
    if (text.empty())
        return AllBytes();
    JsFirstBytes bytes;
    const auto first = static_cast<uint8_t>(text.front());
    bytes.add(first);
    if (!ignoreCase_)
        return bytes;
    // The matcher takes two characters for one when their upper cases are the same.
    const int32_t want = JsCharRule_Decode(JsCharRule_Of(regexp_.charset), text, 0).code;
    const int32_t folded = TCharset_CharToUpper(want, regexp_.charset);
    for (uint32_t code = 0; code < kByteCount; ++code) {
        if (TCharUpperTable[code] == folded)
            bytes.add(static_cast<uint8_t>(code));
    }
    bytes.merge(leads_);
    return bytes;
}

JsFirstBytes FirstBytesFinder::atomBytes(const JsInstr& instr) const {
    switch (instr.op) {
    case JsOp::Literal: return literalBytes(instr);
    case JsOp::Class: {
        JsFirstBytes bytes = members_[instr.a];
        bytes.merge(leads_);
        return bytes;
    }
    case JsOp::AnyChar: {
        JsFirstBytes bytes = AllBytes();
        bytes.atEnd = false;
        // Not a line break, unless it begins a two-byte character.
        JsFirstBytes breaks;
        breaks.add('\r');
        breaks.add('\n');
        for (uint32_t i = 0; i < JsFirstBytes::kWords; ++i)
            bytes.words[i] &= ~breaks.words[i] | leads_.words[i];
        return bytes;
    }
    default: return AllBytes();
    }
}

bool FirstBytesFinder::pass() {
    bool grew = false;
    const auto size = static_cast<uint32_t>(regexp_.program.size());
    for (uint32_t pc = size; pc-- > 0;) {
        if (isAtom_[pc])
            continue;
        const JsInstr& instr = regexp_.program[pc];
        JsFirstBytes bytes;
        const auto follow = [&](uint32_t next) {
            if (next < size)
                bytes.merge(sets_[next]);
        };
        switch (instr.op) {
        case JsOp::Literal:
        case JsOp::AnyChar:
        case JsOp::Class:
            sets_[pc] = atomBytes(instr);
            isAtom_[pc] = 1;
            grew = true;
            continue;
        case JsOp::SimpleLoop:
            bytes = sets_[pc + 1];
            if (regexp_.repeats[instr.a].min == 0)
                follow(instr.b);
            break;
        // Nothing is consumed before what follows.
        case JsOp::LineStart:
        case JsOp::LineEnd:
        case JsOp::WordBoundary:
        case JsOp::NotWordBoundary:
        case JsOp::GroupOpen:
        case JsOp::GroupClose:
        case JsOp::LoopInit:
        case JsOp::LoopEnter:
        case JsOp::LookStart: follow(pc + 1); break;
        case JsOp::Split:
            follow(instr.a);
            follow(instr.b);
            break;
        case JsOp::LoopBranch:
            follow(pc + 1);
            follow(instr.b);
            break;
        case JsOp::Jump: follow(instr.a); break;
        case JsOp::LoopEnd: follow(instr.b); break;
        // What a negative lookahead looks at need not be there; what follows it must.
        case JsOp::NegativeStart: follow(instr.b); break;
        // A back reference may match nothing, and a match may end before any byte. The end of a
        // lookahead decides its outcome whatever follows where it stands, and what follows it
        // begins where the lookahead began.
        case JsOp::BackReference:
        case JsOp::LookEnd:
        case JsOp::NegativeEnd:
        case JsOp::Succeed: bytes = AllBytes(); break;
        }
        // Sets only grow, so that the passes come to an end.
        bytes.merge(sets_[pc]);
        if (!SameBytes(bytes, sets_[pc])) {
            sets_[pc] = bytes;
            grew = true;
        }
    }
    return grew;
}

bool FirstBytesFinder::findClassMembers() {
    if (!members_.resize(regexp_.classes.size()))
        return false;
    for (size_t i = 0; i < members_.size(); ++i)
        members_[i] = classMembers(regexp_.classes[i]);
    return true;
}

bool FirstBytesFinder::find() {
    const size_t size = regexp_.program.size();
    if (!sets_.resize(size) || !isAtom_.resize(size))
        return false;
    for (int passes = 0; pass(); ++passes) {
        if (passes == kMaxPasses) {
            for (JsFirstBytes& bytes : sets_)
                bytes.addAll();
            break;
        }
    }
    return true;
}

uint32_t SplitIndex(const JsInstr& split) {
    return split.firstBytes / kJsWaysOfASplit;
}

/// The table of the chain of splits that begins at `head`, whose last split is `last`.
bool KeepChainTable(const TJsRegExp& regexp, const FirstBytesFinder& finder, uint32_t head,
                    uint32_t last) {
    JsByteSets& kept = regexp.byteSets;
    const size_t table = kept.chainTables.size();
    if (!kept.chainTables.resize(table + JsByteSets::kTableSize))
        return false;
    uint32_t* slots = kept.chainTables.data() + table;
    std::fill(slots, slots + JsByteSets::kTableSize, last);
    // From the last split back, so that the first one that can begin with a byte has its slot.
    TVector<uint32_t> chain;
    for (uint32_t pc = head;; pc = regexp.program[pc].b) {
        if (!chain.push(pc))
            return false;
        if (pc == last)
            break;
    }
    for (size_t i = chain.size(); i-- > 0;) {
        const JsFirstBytes& bytes = finder.at(regexp.program[chain[i]].a);
        for (uint32_t word = 0; word < JsFirstBytes::kWords; ++word) {
            for (uint64_t bits = bytes.words[word]; bits != 0; bits &= bits - 1)
                slots[word * JsFirstBytes::kBitsPerWord + std::countr_zero(bits)] = chain[i];
        }
        if (bytes.atEnd)
            slots[JsByteSets::kTableEnd] = chain[i];
    }
    kept.chainHeads[SplitIndex(regexp.program[head])] =
        static_cast<uint32_t>(table / JsByteSets::kTableSize) + 1;
    return true;
}

/// Tables for the long chains of splits.
bool KeepChainTables(const TJsRegExp& regexp, const FirstBytesFinder& finder) {
    const TVector<JsInstr>& program = regexp.program;
    JsByteSets& kept = regexp.byteSets;
    // Most patterns have no list that long, and then no tables.
    if (regexp.splitCount < JsByteSets::kMinChainForTable)
        return true;
    if (!kept.chainHeads.resize(regexp.splitCount))
        return false;
    // A split that another one goes on to is inside a chain; the others begin one.
    TVector<uint8_t> inside;
    if (!inside.resize(regexp.splitCount))
        return false;
    for (const JsInstr& instr : program) {
        if (instr.op == JsOp::Split && program[instr.b].op == JsOp::Split)
            inside[SplitIndex(program[instr.b])] = 1;
    }
    for (uint32_t pc = 0; pc < program.size(); ++pc) {
        if (program[pc].op != JsOp::Split || inside[SplitIndex(program[pc])])
            continue;
        uint32_t last = pc;
        uint32_t length = 1;
        for (; program[program[last].b].op == JsOp::Split; ++length)
            last = program[last].b;
        if (length >= JsByteSets::kMinChainForTable && !KeepChainTable(regexp, finder, pc, last))
            return false;
    }
    kept.chainTables.fit();
    return true;
}

bool KeepByteSets(const TJsRegExp& regexp, const FirstBytesFinder& finder) {
    JsByteSets& kept = regexp.byteSets;
    const size_t ways = size_t{kJsWaysOfASplit} * regexp.splitCount;
    DistinctSets distinct{kept.sets};
    if (!distinct.init(ways + regexp.classes.size() + 1) || !kept.splitWays.resize(ways) ||
        !kept.classMembers.resize(regexp.classes.size()))
        return false;
    for (const JsInstr& instr : regexp.program) {
        if (instr.op == JsOp::Split &&
            (!distinct.keep(finder.at(instr.a), kept.splitWays[instr.firstBytes]) ||
             !distinct.keep(finder.at(instr.b), kept.splitWays[instr.firstBytes + 1])))
            return false;
    }
    for (uint32_t i = 0; i < regexp.classes.size(); ++i) {
        if (!distinct.keep(finder.membersOf(i), kept.classMembers[i]))
            return false;
    }
    return distinct.keep(finder.at(0), kept.start) && KeepChainTables(regexp, finder);
}

}  // namespace

void JsPattern_FindFirstBytes(const TJsRegExp& regexp) {
    JsByteSets& byteSets = regexp.byteSets;
    if (byteSets.state != JsFirstBytesState::Unknown)
        return;
    FirstBytesFinder finder{regexp};
    if (finder.findClassMembers() && finder.find() && KeepByteSets(regexp, finder)) {
        byteSets.state = JsFirstBytesState::Found;
        return;
    }
    byteSets.reset();
    byteSets.state = JsFirstBytesState::Failed;
}
