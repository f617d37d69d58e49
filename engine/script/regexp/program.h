// The compiled form of a pattern: what the literal prefilter needs of its tree, and the
// instructions that the matcher runs, with the bytes that each of its choices can begin with.
// Private to the regular-expression folder.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/containers/vector.h"
#include "script/regexp/regexp.h"

inline constexpr uint32_t kJsNoNode = UINT32_MAX;
/// A repetition count that has no limit.
inline constexpr int32_t kJsUnbounded = INT32_MAX;

enum class PatternNodeKind : uint8_t {
    Disjunction,  ///< Alternatives, tried first to last.
    Sequence,     ///< Terms, matched first to last.
    Group,
    Empty,
    Literal,
    BackReference,
    AnyChar,
    LineStart,
    LineEnd,
    WordBoundary,
    NotWordBoundary,
    Class,  ///< Also "\d" and its kin.
    Lookahead,
    NegativeLookahead,
    Quantifier,
};

struct PatternNode {
    PatternNodeKind kind = PatternNodeKind::Empty;
    uint32_t firstChild = kJsNoNode;
    uint32_t nextSibling = kJsNoNode;

    uint32_t textStart = 0;  ///< Of a literal, in the pattern's bytes.
    uint32_t textLength = 0;
    uint32_t index = 0;  ///< The group of a group or a back reference; the class of a class.

    // Of a quantifier.
    int32_t min = 0;
    int32_t max = 0;
    bool greedy = true;
    uint32_t firstGroup = 0;  ///< The groups inside, which each repetition starts without.
    uint32_t groupCount = 0;
};

/// What the prefilter keeps of a node: literals, and the lists that combine them.
struct JsPrefilterNode {
    PatternNodeKind kind = PatternNodeKind::Empty;
    uint32_t firstChild = kJsNoNode;
    uint32_t nextSibling = kJsNoNode;
    uint32_t textStart = 0;
    uint32_t textLength = 0;
};

/// The sets of "\d", "\s" and "\w".
enum class JsClassSet : uint8_t {
    Digit = 0x1,
    Space = 0x2,
    Word = 0x4,
};
DECLARE_FLAGS(JsClassSet);
using JsClassSets = Flags<JsClassSet>;

struct JsCodeRange {
    uint16_t low;
    uint16_t high;
};

struct JsCharClass {
    uint32_t firstRange = 0;  ///< In the pattern's ranges.
    uint32_t rangeCount = 0;
    JsClassSets sets;         ///< "\d", "\s", "\w" among the members.
    JsClassSets negatedSets;  ///< "\D", "\S", "\W" among the members.
    bool negated = false;
    bool onlySingleBytes = false;  ///< It can match no two-byte character.
};

enum class JsOp : uint8_t {
    Literal,  ///< a: start of the bytes, b: their length.
    AnyChar,
    Class,  ///< a: the class.
    LineStart,
    LineEnd,
    WordBoundary,
    NotWordBoundary,
    BackReference,  ///< a: the group.
    Split,          ///< Goes on at a, and on failure at b.
    Jump,           ///< To a.
    GroupOpen,      ///< a: the group.
    GroupClose,
    // Of the loops, a: the loop, which is also the index of its counts among the pattern's repeats.
    LoopInit,
    LoopBranch,  ///< b: where the loop is left. The body begins with a `LoopEnter`.
    LoopEnter,
    LoopEnd,  ///< b: the loop's `LoopBranch`.
    /// A quantifier over the one-character atom that follows; b: where the loop is left.
    SimpleLoop,
    LookStart,  ///< a: the lookahead.
    LookEnd,
    NegativeStart,  ///< a: the lookahead, b: what follows its `NegativeEnd`.
    NegativeEnd,
    Succeed,
};

/// The counts of a quantifier, which its loop's instructions share.
struct JsRepeat {
    int32_t min = 0;
    int32_t max = 0;
    uint32_t firstGroup = 0;  ///< The groups inside, which each repetition starts without.
    uint32_t groupCount = 0;
};

struct JsInstr {
    JsOp op = JsOp::Succeed;
    bool greedy = true;
    uint32_t a = 0;
    uint32_t b = 0;
    /// Of a split: where the sets of the first bytes of its way at a, then of its way at b, are
    /// named in the pattern's `byteSets.splitWays`, `kJsWaysOfASplit` for each split.
    uint32_t firstBytes = 0;
};

enum class JsFirstBytesState : uint8_t { Unknown, Found, Failed };

/// The way at a and the way at b.
inline constexpr uint32_t kJsWaysOfASplit = 2;

/// The bytes that a match from some instruction on can begin with, and whether it can match at
/// the end of the text, where there is no byte.
struct JsFirstBytes {
    static constexpr uint32_t kByteValues = 256;
    static constexpr uint32_t kBitsPerWord = 64;
    static constexpr uint32_t kWords = kByteValues / kBitsPerWord;

    uint64_t words[kWords] = {};
    bool atEnd = false;

    bool has(uint8_t byte) const {
        return (words[byte / kBitsPerWord] >> (byte % kBitsPerWord)) & 1;
    }
    void add(uint8_t byte) { words[byte / kBitsPerWord] |= uint64_t{1} << (byte % kBitsPerWord); }
    void addAll() {
        for (uint64_t& word : words)
            word = ~uint64_t{0};
        atEnd = true;
    }
    void merge(const JsFirstBytes& other) {
        for (uint32_t i = 0; i < kWords; ++i)
            words[i] |= other.words[i];
        atEnd |= other.atEnd;
    }
    bool admitsAll() const {
        for (uint64_t word : words) {
            if (word != ~uint64_t{0})
                return false;
        }
        return atEnd;
    }
    /// Whether a match can begin at `position`, a character's first byte or the end.
    bool admits(std::string_view text, size_t position) const {
        return position < text.size() ? has(static_cast<uint8_t>(text[position])) : atEnd;
    }
};

/// The sets of bytes that the matcher consults, each kept once: the first bytes of the ways of each
/// split and of the whole pattern, and the single-byte characters of each class.
struct JsByteSets {
    /// A long list of alternatives is a chain of splits, each at the second way of the one before.
    /// The first split of such a chain has a table that tells, for each byte and for the end of the
    /// text, the first split of the chain whose first way can begin there, or the last split.
    static constexpr uint32_t kMinChainForTable = 16;
    static constexpr uint32_t kTableEnd = JsFirstBytes::kByteValues;  ///< The slot of the end.
    static constexpr uint32_t kTableSize = kTableEnd + 1;
    static constexpr uint32_t kNoTable = 0;

    JsFirstBytesState state = JsFirstBytesState::Unknown;
    TVector<JsFirstBytes> sets;
    TVector<uint32_t> splitWays;     ///< Two for each split, in `sets`.
    TVector<uint32_t> classMembers;  ///< One for each class, in `sets`.
    uint32_t start = 0;              ///< Where a match of the whole pattern can begin, in `sets`.
    /// For each split, its table's place in `chainTables` plus one, or `kNoTable`.
    TVector<uint32_t> chainHeads;
    TVector<uint32_t> chainTables;  ///< Instructions, `kTableSize` for each table.

    bool known() const { return state == JsFirstBytesState::Found; }
    void reset() {
        state = JsFirstBytesState::Unknown;
        sets.reset();
        splitWays.reset();
        classMembers.reset();
        chainHeads.reset();
        chainTables.reset();
    }
};

struct TJsRegExp {
    uint32_t references = 1;
    JsRegExpFlags flags;
    Charset charset = Charset::Latin1;
    uint32_t groupCount = 0;

    TVector<char> bytes;  ///< Of all the literals.
    TVector<JsCodeRange> ranges;
    TVector<JsCharClass> classes;

    // The instructions are made from the tree at the first match, as many of the patterns that a
    // page makes are never matched; the tree then gives way to what the prefilter keeps of it.
    mutable TVector<PatternNode> nodes;
    /// Of `nodes` until the program is made, then of `prefilter`: none when every text may hold a
    /// match.
    mutable uint32_t root = kJsNoNode;
    mutable TVector<JsPrefilterNode> prefilter;
    mutable TVector<JsInstr> program;  ///< Empty until it is made.
    mutable TVector<JsRepeat> repeats;
    mutable uint32_t loopCount = 0;
    mutable uint32_t lookCount = 0;
    mutable uint32_t splitCount = 0;
    /// Worked out at the first match, as many of the patterns that a page makes are never matched.
    mutable JsByteSets byteSets;
    /// The registers and stacks of the last matcher that ended, which the next one takes over, as
    /// a page's scripts match one pattern against many short texts in a row. Owned.
    mutable TJsMatcher::State* spareState = nullptr;

    std::string_view literal(uint32_t start, uint32_t length) const {
        return {bytes.data() + start, length};
    }
};

/// Turns the tree into instructions, once, and then keeps of the tree only the nodes that can rule
/// a text out. False when memory runs out, which leaves the tree for another try.
[[nodiscard]] bool JsPattern_MakeProgram(const TJsRegExp& regexp);
/// The part of it that keeps the prefilter's nodes and gives back the room that the vectors grew
/// by.
void JsPattern_KeepOnlyPrefilter(const TJsRegExp& regexp);
/// Works out once, for the flags that the pattern has now, the first bytes of each way of its
/// splits and of the whole pattern. Short of memory it keeps none, which only makes matching
/// slower.
void JsPattern_FindFirstBytes(const TJsRegExp& regexp);
/// Where a match of the whole pattern can begin; null when the first bytes are not known.
inline const JsFirstBytes* JsPattern_StartBytes(const TJsRegExp& regexp) {
    const JsByteSets& byteSets = regexp.byteSets;
    return byteSets.known() ? &byteSets.sets[byteSets.start] : nullptr;
}
/// Releases the matcher state that the pattern keeps for its next match.
void JsPattern_FreeSpareState(const TJsRegExp& regexp);
/// Whether the class has the character: under "i", in either case.
bool JsCharClass_Has(const TJsRegExp& regexp, const JsCharClass& charClass, int32_t code,
                     bool ignoreCase);
