// Regular expressions: the pattern compiler and the backtracking matcher.
//
// Patterns and texts are 8-bit, in the charset given at compilation, whose characters are stepped
// as `characters.h` says. Positions are byte offsets here; the built-ins turn them into character
// indexes. The matcher keeps its choices on a stack of its own, so neither the nesting of a
// pattern nor the length of a text can reach the machine stack, and it gives up after a budget of
// steps rather than freeze the browser on a pattern that backtracks without end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "base/charset/charset.h"
#include "base/flags.h"
#include "base/scope.h"

/// Scripts see these numbers through nothing, but the order is that of "source" flags: g, i, m.
enum class JsRegExpFlag : uint32_t {
    Multiline = 0x1,
    IgnoreCase = 0x2,
    Global = 0x4,
};
DECLARE_FLAGS(JsRegExpFlag);
using JsRegExpFlags = Flags<JsRegExpFlag>;

/// A compiled pattern. It holds nothing of the script heap, and its holders share it by counted
/// references.
struct TJsRegExp;

/// Another reference to the same pattern, which must not change from now on.
[[nodiscard]] TJsRegExp* TJsRegExp_Share(TJsRegExp& regexp);
/// Releases one reference; null is ignored.
void TJsRegExp_Free(TJsRegExp* regexp);
using ScopedJsRegExp = Scoped<TJsRegExp, TJsRegExp_Free>;

enum class JsPatternError : uint8_t { None, Syntax, OutOfMemory };

/// What a pattern given as a string ends with.
inline constexpr int kJsPatternFromString = -1;
/// The deepest nesting of groups and lookaheads that a pattern may have.
inline constexpr int kJsMaxPatternNesting = 400;

struct TJsPatternResult {
    ScopedJsRegExp regexp;  ///< Null on an error.
    size_t end = 0;         ///< Just past the terminator, where the flags of a literal begin.
    JsPatternError error = JsPatternError::None;
};

/// Compiles the pattern at the start of `text`, which a literal ends with `terminator` ('/'); in a
/// literal a line break is an error, in a string an ordinary character. The flags are none.
[[nodiscard]] TJsPatternResult TJsRegExp_Compile(std::string_view text, Charset charset,
                                                 int terminator = kJsPatternFromString);

struct TJsFlagsResult {
    JsRegExpFlags flags;
    size_t end = 0;  ///< Where the first character that is no new flag lies.
};

/// Reads flags "g", "i" and "m", each at most once.
TJsFlagsResult TJsRegExp_ParseFlags(std::string_view text);

JsRegExpFlags TJsRegExp_Flags(const TJsRegExp& regexp);
/// Only while the pattern has no other holder.
void TJsRegExp_SetFlags(TJsRegExp& regexp, JsRegExpFlags flags);
uint32_t TJsRegExp_GroupCount(const TJsRegExp& regexp);
Charset TJsRegExp_Charset(const TJsRegExp& regexp);

/// What a pattern has matched, in byte offsets: capture 0 is the whole match, capture n the
/// group n. A group that took no part in the match is unset.
struct JsCapture {
    static constexpr int32_t kUnset = -1;

    int32_t start = kUnset;
    int32_t end = kUnset;

    bool isSet() const { return start != kUnset; }
    /// Empty when unset.
    std::string_view in(std::string_view text) const {
        return isSet() ? text.substr(start, end - start) : std::string_view{};
    }
};

enum class JsMatchStatus : uint8_t {
    NoMatch,
    Matched,
    OutOfMemory,
    TooManySteps,  ///< The pattern backtracked beyond the budget; the script should end.
};

/// The steps that one matcher may take over all its attempts.
inline constexpr uint64_t kJsMatchStepBudget = 30'000'000;

/// Matches one pattern against one text, as often as needed. The budget of steps is shared by all
/// the attempts of one matcher.
class TJsMatcher {
public:
    /// `bytewise` tells, when the caller knows, that each byte of the text is a character.
    TJsMatcher(const TJsRegExp& regexp, std::string_view text,
               std::optional<bool> bytewise = std::nullopt);
    TJsMatcher(const TJsMatcher&) = delete;
    TJsMatcher& operator=(const TJsMatcher&) = delete;
    ~TJsMatcher();

    /// After a match: group count + 1 entries.
    std::span<const JsCapture> captures() const;
    const JsCapture& match() const { return captures().front(); }

    struct State;

private:
    friend JsMatchStatus TJsRegExp_Match(TJsMatcher& matcher, size_t start);
    friend JsMatchStatus TJsRegExp_Search(TJsMatcher& matcher, size_t from);
    friend bool TJsRegExp_Prefilter(TJsMatcher& matcher);

    State* state_;
};

/// A match that begins exactly at `start`.
JsMatchStatus TJsRegExp_Match(TJsMatcher& matcher, size_t start);
/// The first match that begins at `from` or at a later character.
JsMatchStatus TJsRegExp_Search(TJsMatcher& matcher, size_t from);
/// Whether the text may hold a match at all: false when it lacks a literal that every match
/// needs. Answered once and kept.
bool TJsRegExp_Prefilter(TJsMatcher& matcher);
