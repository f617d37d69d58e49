/*
 * Checks the regular expression engine and its pattern cache by running real patterns over short
 * texts. Tables of rows go through Check to Search, which compiles a pattern, sets its flags,
 * builds a matcher and renders the match with its groups as one string to compare. Other tests
 * compile a pattern twice, switch off the first-byte sets in one copy and require equal matches
 * from both, partly on patterns drawn from a seeded generator. The cache tests put programs in
 * with CompileInto and look them up with Cached. Flags are set before a matcher is built or a
 * program is cached.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "base/memory.h"
#include "script/regexp/pattern_cache.h"
#include "script/regexp/program.h"
#include "script/regexp/regexp.h"

namespace {

/// "index:match|group1|group2", "none", or "error".
std::string Search(std::string_view pattern, std::string_view flags, std::string_view text,
                   Charset charset = Charset::Latin1) {
    // With no terminator given, the whole pattern is the source. A refused pattern leaves regexp
    // empty, which rows see as "error".
    TJsPatternResult compiled = TJsRegExp_Compile(pattern, charset);
    if (!compiled.regexp)
        return "error";
    TJsRegExp_SetFlags(*compiled.regexp, TJsRegExp_ParseFlags(flags).flags);
    TJsMatcher matcher{*compiled.regexp, text};
    // Running out of memory or steps gets its own word, so a row that expects "none" cannot pass
    // because the search merely gave up.
    switch (TJsRegExp_Search(matcher, 0)) {
    case JsMatchStatus::NoMatch: return "none";
    case JsMatchStatus::OutOfMemory: return "memory";
    case JsMatchStatus::TooManySteps: return "steps";
    case JsMatchStatus::Matched: break;
    }
    // The start counts bytes, not characters: an "A" after one two-byte kana is reported at 2.
    std::string out = std::to_string(matcher.match().start) + ":";
    // Capture 0 is the whole match and the groups follow from 1, so a bar stands before each group
    // and none before the match.
    for (size_t i = 0; i < matcher.captures().size(); ++i) {
        if (i > 0)
            out += "|";
        const JsCapture& capture = matcher.captures()[i];
        // A group that took no part becomes "~", while one that matched nothing leaves an empty
        // field: (a)?b\1 on "b" gives "0:b|~", and (d*) with no "d" left gives a bar with nothing
        // after it.
        out += capture.isSet() ? std::string{capture.in(text)} : "~";
    }
    return out;
}

// The text and the expected result carry their length, so a row can hold a NUL byte in them. The
// pattern is a plain C string and ends at its first NUL.
struct Row {
    const char* pattern;
    const char* flags;
    std::string_view text;
    std::string_view expected;
};

void Check(std::initializer_list<Row> rows, Charset charset = Charset::Latin1) {
    // A failed row does not stop the loop, so one run reports all the rows that differ.
    for (const Row& row : rows)
        EXPECT_EQ(Search(row.pattern, row.flags, row.text, charset), row.expected)
            << "/" << row.pattern << "/" << row.flags << " on \"" << row.text << "\"";
}

// In the class rows, [] matches nothing, [^] takes even a line break, and []a] is an empty class
// followed by "a]". An escape that lacks a digit stands for its letter, so \x4 matches "x4". The
// NUL row gives its lengths by hand, since a literal would otherwise end at the NUL.
TEST(RegExp, MatchesAtomsAndAlternatives) {
    Check({
        {"abc", "", "xxabcx", "2:abc"},
        {"a|b|c", "", "zzc", "2:c"},
        {"ab|c", "", "xc", "1:c"},
        {"a.c", "", "a\nc abc", "4:abc"},
        {"\\d+", "", "ab123c", "2:123"},
        {"\\D\\S\\W", "", "1 a_x -", "3:_x "},
        {"\\s\\w", "", "a\tb", "1:\tb"},
        {"\\s", "", "a\xA0", "1:\xA0"},
        {"[a-c]+", "", "xxbcay", "2:bca"},
        {"[^a-c]", "", "abcd", "3:d"},
        {"[]a]", "", "a]", "none"},
        {"[a-]+", "", "x-a-", "1:-a-"},
        {"[z-a]", "", "a", "error"},
        {"[\\d-z]+", "", "a1-z", "1:1-z"},
        {"[]", "", "abc", "none"},
        {"[^]", "", "\n", "0:\n"},
        {"[\\b]", "", "a\bb", "1:\b"},
        {"\\cJ", "", "a\nb", "1:\n"},
        {"\\x41\\u0042", "", "xAB", "1:AB"},
        {"\\x4", "", "x4", "0:x4"},
        {"\\0", "", std::string_view{"a\0b", 3}, std::string_view{"1:\0", 3}},
        {"a\\/b", "", "a/b", "0:a/b"},
    });
}

// Groups inside a loop are unset at the start of each round: in the row that begins with (z), the
// second round sets (b+) to "bbb", but the last round takes "ac" and leaves it "~". A count too
// large to hold is no error: {0,99999999999} acts as unbounded. {010} means ten, not octal eight.
// A reference to a group that has not matched yet matches nothing, but \3 with only two groups is
// refused.
TEST(RegExp, RepeatsAsQuantifiersSay) {
    Check({
        {"a*", "", "", "0:"},
        {"a+?", "", "aaa", "0:a"},
        {"a{2}", "", "aaa", "0:aa"},
        {"a{2,}b", "", "aaab", "0:aaab"},
        {"a{2,3}", "", "aaaa", "0:aaa"},
        {"a{2,}?", "", "aaaa", "0:aa"},
        {"a{010}", "", "aaaaaaaaaaa", "0:aaaaaaaaaa"},
        {"a{3,1}", "", "aaa", "error"},
        {"a{0,99999999999}", "", "aaa", "0:aaa"},
        {"a{99999999999}", "", "aaa", "none"},
        {"a{2", "", "a{2", "error"},
        {"a{", "", "a{", "0:a{"},
        {"a{x}", "", "a{x}", "0:a{x}"},
        {"x*y", "", "xxxy", "0:xxxy"},
        {"(a*)*b", "", "aaac", "none"},
        {"(a*)+b", "", "aab", "0:aab|aa"},
        {"(?:(?:a\\d)b)+", "", "a1ba2bc", "0:a1ba2b"},
        {"(a|ab)(c|bcd)(d*)", "", "abcd", "0:abcd|a|bcd|"},
        {"(z)((a+)?(b+)?(c))*", "", "zaacbbbcac", "0:zaacbbbcac|z|ac|a|~|c"},
        {"a[a-z]{2,4}", "", "abcdefghi", "0:abcde"},
        {"a[a-z]{2,4}?", "", "abcdefghi", "0:abc"},
        {".*?b", "", "aaab", "0:aaab"},
        {"(a)?b\\1", "", "b", "0:b|~"},
        {"(.)\\1", "", "abccd", "2:cc|c"},
        {"\\2(a)(b)", "", "ab", "0:ab|a|b"},
        {"\\3(a)(b)", "", "ab", "error"},
        // A greedy loop gives back repetitions until what follows it matches.
        {"\\w+_(t|req)\\b", "", "a_b_req_x c_t", "10:c_t|t"},
        {"[A-Z]+[a-z]", "", "ABCDe", "0:ABCDe"},
        {"a*[ab]c", "", "aaaabac", "5:ac"},
        {".*x", "", "axbxc", "0:axbx"},
        {"a{2,}ab", "", "aaaaab", "0:aaaaab"},
        {"x*y", "", "xxxz", "none"},
    });
}

// A lookahead is not entered again for another way to match. For (?=(a+))a*b\1 on "baaabac", the
// group holds "aaa" at 1 and "aa" at 2, and neither text follows the "b"; only at 3, with "a",
// does the match succeed. Groups set inside a negative lookahead are unset after it, so the \2
// that follows matches nothing.
TEST(RegExp, LooksAheadAndAtBoundaries) {
    Check({
        {"(?=a)a", "", "ba", "1:a"},
        {"(?!a).", "", "ab", "1:b"},
        {"(?=(a+))a*b\\1", "", "baaabac", "3:aba|a"},
        {"(.*?)a(?!(a+)b\\2c)\\2(.*)", "", "baaabaac", "0:baaabaac|ba|~|abaac"},
        {"^b", "", "a\nb", "none"},
        {"^a|b", "", "cb", "1:b"},
        {"^(?:a|b)", "", "ca", "none"},
        {"^b", "m", "a\nb", "2:b"},
        {"a$", "m", "a\rb", "0:a"},
        {"a$", "", "a\rb", "none"},
        {"\\bfoo\\b", "", "afoo foo", "5:foo"},
        {"\\Boo", "", "foo", "1:oo"},
    });
}

// The flag reaches back references and classes as well as letters, while captures keep the
// spelling of the text.
TEST(RegExp, IgnoresCaseWhenAsked) {
    Check({
        {"(a)\\1", "i", "aA", "0:aA|a"},
        {"[a-z]+", "i", "1QwE", "1:QwE"},
        {"abc", "i", "xABC", "1:ABC"},
        {"ABC", "", "abc", "none"},
    });
}

// A split takes only the ways that can begin with the character at hand, and a search starts only
// where the pattern can begin: ways that begin with nothing at all must still be taken.
TEST(RegExp, TakesEveryAlternativeThatCanBeginWhereItStands) {
    // For a| on "b" the second way is empty, so a search that only tried places where an "a"
    // stands would miss the match at 0. In the same way $|a has to be tried at the very end of the
    // text, and \1b can begin with "b" because its group is unset there. With the flag "i" both
    // cases of a letter count as a possible beginning.
    Check({
        {"a|", "", "b", "0:"},
        {"$|a", "", "b", "1:"},
        {"b$|c", "", "ab", "1:b"},
        {"(a)|\\1b", "", "b", "0:b|~"},
        {"(?!a)b|a", "", "ca", "1:a"},
        {"(?=b)\\w|c", "", "ab", "1:b"},
        {"(?!|a)", "", "b", "none"},
        {"x(?!a|)", "", "xb", "none"},
        {"(?=a(?:b|))a", "", "ac", "0:a"},
        {"(?=a(?:b|))\\w+", "", "cad", "1:ad"},
        {"\\bx|\\Wy", "", "a y", "1: y"},
        {"(?:a|b?)*c", "", "xbac", "1:bac"},
        {"(?:a|b?)+c", "", "xc", "1:c"},
        {"(?:(?:a|)x?)*z", "", "aaxz", "0:aaxz"},
        {"(?:ab)*c|d", "", "xababc", "1:ababc"},
        {"q|[^a]", "", "a\n", "1:\n"},
        {"q|.", "", "\na", "1:a"},
        {"x|Y", "i", "zy", "1:y"},
        {"[a-c]|z", "i", "-B", "1:B"},
        {"[^a-c]|a", "i", "BAx", "1:A"},
        {"Q", "i", "aq", "1:q"},
        {"[^A-C]", "i", "bCd", "2:d"},
        {"[^\\s\\S]|a", "", "ba", "1:a"},
        {"[\\s\\S][^\\d\\D]?", "", "\n", "0:\n"},
        {"q*|a", "", "a", "0:"},
        {"q+|a", "", "a", "0:a"},
    });
    // Here the byte under the matcher may lead a two-byte character. In the second row the kana
    // ends in the byte of "a", yet \W must take both bytes as one character that is no word
    // character.
    Check(
        {
            {"x|[^a]", "", "a\x82\xA0", "1:\x82\xA0"},
            {"q|\\W", "", "a\x83\x61", "1:\x83\x61"},
            {"q|[\\u82A0-\\u82A2]", "", "a\x82\xA1", "1:\x82\xA1"},
        },
        Charset::ShiftJis);
}

TEST(RegExp, StepsThroughTwoByteCharactersWhole) {
    // Shift_JIS: 0x82A0 is a kana, 0x8341 has an "A" as its second byte.
    Check(
        {
            {".", "", "\x82\xA0x", "0:\x82\xA0"},
            {"\\W\\D", "", "\x82\xA0\x82\xA0", "0:\x82\xA0\x82\xA0"},
            {"[\\D][\\W]", "", "\x82\xA0\x82\xA0", "0:\x82\xA0\x82\xA0"},
            {"[^a]", "", "a\x82\xA0", "1:\x82\xA0"},
            {"A", "",
             "\x83\x41"
             "A",
             "2:A"},
            {"a", "i", "\x83\x61", "none"},
            {"\\u82A0", "", "x\x82\xA0", "1:\x82\xA0"},
            {"[\\u82A0-\\u82A2]", "", "\x82\xA1", "0:\x82\xA1"},
            {"[\\x81-\\x9F]", "", "\x82\xA1\x9F", "2:\x9F"},
            {"[^\\x00-\\xff]", "", "ab\x82\xA1", "2:\x82\xA1"},
            {"\\bA", "",
             "\x83\x41"
             "A",
             "2:A"},
            {"\\BA", "",
             "x\x83\x41"
             "A",
             "none"},
            // A quantifier takes the whole character before it, and a "{" inside one is no brace.
            {"x\x82\xA0+y", "", "x\x82\xA0\x82\xA0y", "0:x\x82\xA0\x82\xA0y"},
            {"a\x83\x7B"
             "2}",
             "",
             "za\x83\x7B"
             "2}",
             "1:a\x83\x7B"
             "2}"},
        },
        Charset::ShiftJis);
}

// The matchers of one pattern take over each other's registers and stacks, never what they knew
// of their texts.
TEST(RegExp, MatchesEachTextAfreshAfterAnotherMatcherOfThePatternEnded) {
    // The order of the cases matters. The third sets the group at 0 and the fourth must report -1
    // again, which a group left over from the case before would spoil. The second has a real "A"
    // before "b" where the first had only the tail of a kana.
    const struct {
        std::string_view text;
        std::string_view expected;  ///< "start:group's start", or "none".
    } cases[] = {
        // In the first text the "A" before "b" is the second byte of a kana, so no word ends there.
        {"\x83\x41"
         "b",
         "2:-1"},
        {"xAb\x83\x41", "none"},
        {"(b", "0:0"},
        {"\x82\xA0 b", "3:-1"},
    };
    // Compiled once, outside the loop, because only matchers of the same program can pass their
    // storage on.
    TJsPatternResult compiled = TJsRegExp_Compile("(\\()?\\bb", Charset::ShiftJis);
    ASSERT_TRUE(compiled.regexp);
    for (auto [text, expected] : cases) {
        // The matcher ends with each round, before the next one is built, so its storage is free
        // to be taken over.
        TJsMatcher matcher{*compiled.regexp, text};
        const bool matched = TJsRegExp_Search(matcher, 0) == JsMatchStatus::Matched;
        EXPECT_EQ(matched ? std::to_string(matcher.match().start) + ":" +
                                std::to_string(matcher.captures()[1].start)
                          : "none",
                  expected)
            << text;
    }
}

TEST(RegExp, ReadsLineBreaksAsCharactersOnlyInStrings) {
    EXPECT_EQ(Search("a\nb", "", "a\nb"), "0:a\nb");
    EXPECT_EQ(Search("[\r\n]", "", "x\ry"), "1:\r");
    // Passing a terminator makes the compiler read the pattern as a literal in a script, where a
    // bare line break is a syntax error.
    TJsPatternResult literal = TJsRegExp_Compile("a\nb/", Charset::Latin1, '/');
    EXPECT_EQ(literal.error, JsPatternError::Syntax);
}

TEST(RegExp, EndsALiteralAtItsTerminator) {
    // The slash inside the class does not end the literal; the one at index 5 does. The reported
    // end is the index just after it, 6, where the flags begin.
    TJsPatternResult literal = TJsRegExp_Compile("a[/]b/gi;", Charset::Latin1, '/');
    ASSERT_TRUE(literal.regexp);
    EXPECT_EQ(literal.end, 6u);
    // Reading stops at the first character that is no flag, here the semicolon at index 2.
    const TJsFlagsResult flags = TJsRegExp_ParseFlags("gi;");
    EXPECT_EQ(flags.flags, JsRegExpFlag::Global | JsRegExpFlag::IgnoreCase);
    EXPECT_EQ(flags.end, 2u);
    // A repeated flag ends the reading too, so the second "g" is left over at index 1.
    EXPECT_EQ(TJsRegExp_ParseFlags("gg").end, 1u);
    EXPECT_EQ(TJsRegExp_Compile("a(b/", Charset::Latin1, '/').error, JsPatternError::Syntax);
}

// Each pattern breaks in its own way: brackets left open or closed twice, a quantifier with
// nothing to repeat, an unknown group kind, or a backslash at the end.
TEST(RegExp, RefusesBrokenPatterns) {
    for (const char* pattern :
         {"(", ")", "a)", "*a", "a**", "+", "?", "(?x)", "\\", "[a", "[\\", "a|*"})
        EXPECT_EQ(Search(pattern, "", "a"), "error") << pattern;
}

TEST(RegExp, LimitsNestingWithoutCrashing) {
    // This depth must come back as an ordinary compile error. The 300 groups below must still
    // compile and match, so the limit on nesting has to lie between the two.
    std::string deep(5000, '(');
    deep += "a";
    deep += std::string(5000, ')');
    EXPECT_EQ(Search(deep, "", "a"), "error");
    std::string fine(300, '(');
    fine += "a";
    fine += std::string(300, ')');
    // Only the beginning is compared: the whole match "a" and the bar before the first of the 300
    // groups.
    EXPECT_EQ(Search(fine, "", "a").substr(0, 4), "0:a|");
}

TEST(RegExp, MatchesWithAnyNumberOfGroups) {
    std::string pattern;
    for (int i = 0; i < 600; ++i)
        pattern += "(a)";
    const std::string text(600, 'a');
    const std::string found = Search(pattern, "", text);
    // The first 602 characters are "0:" and the 600 letters of the whole match; the groups come
    // after them.
    EXPECT_EQ(found.substr(0, 2 + text.size()), "0:" + text);
    // One bar stands before each group, so 600 bars mean that none was dropped.
    EXPECT_EQ(std::count(found.begin(), found.end(), '|'), 600);
}

TEST(RegExp, GivesUpOnEndlessBacktracking) {
    // Forty letters can be cut into runs for the nested loops in 2^39 ways, and the "b" makes all
    // of them fail at $. The step budget has to end the search.
    EXPECT_EQ(Search("(a+)+$", "", std::string(40, 'a') + "b"), "steps");
    // Long texts of simple repetitions stay cheap.
    const std::string text = std::string(200000, 'a') + "b";
    // The match is the whole text, so the result is two characters longer than it, for the leading
    // "0:".
    EXPECT_EQ(Search("a*b", "", text).size(), text.size() + 2);
    // No "x" occurs, so the loop finds nothing from any start. Going over the rest of the text
    // again from each of 200001 places would be quadratic work.
    EXPECT_EQ(Search(".*x", "", text), "none");
}

/// The same numbers on every run, so that a pattern that fails can be made again.
struct Lcg {
    // The whole state of the generator. Each call moves it on, so adding a draw or a piece changes
    // the patterns that follow.
    uint32_t seed;
    uint32_t operator()() {
        // Unsigned arithmetic wraps modulo 2^32, which is part of the generator and well defined.
        seed = seed * 1103515245 + 12345;
        // Only the upper 16 bits are handed out, a number from 0 to 65535. The lowest bit of such
        // a generator merely alternates, and the callers take small remainders.
        return seed >> 16;
    }
};

TEST(RegExp, CompilesAndMatchesAnyPatternWithoutHarm) {
    // Patterns made of syntax alone: each either fails to compile or matches in its budget.
    constexpr std::string_view kPieces[] = {
        "(",    ")",      "(?:", "(?=", "(?!", "|",    "*",     "+",   "?",        "{2}",
        "{1,}", "{0,3}?", "[",   "]",   "[^",  "-",    "\\",    "\\1", "\\b",      "\\d",
        "a",    "b",      ".",   "^",   "$",   "\\x4", "\\u00", "\\c", "\x82\xA0", "\x82"};
    Lcg next{12345};
    int compiled = 0;
    for (int round = 0; round < 3000; ++round) {
        std::string pattern;
        // The count is drawn once, before the pieces: 0 to 11 of them, so an empty pattern can
        // come up too.
        for (uint32_t n = next() % 12; n > 0; --n)
            pattern += kPieces[next() % std::size(kPieces)];
        // The same bytes can parse differently in each charset, because in Shift_JIS the byte 0x82
        // may take the piece after it as its second half.
        for (Charset charset : {Charset::Latin1, Charset::ShiftJis}) {
            TJsPatternResult result = TJsRegExp_Compile(pattern, charset);
            // A result holds either a program or an error, never both and never neither.
            ASSERT_EQ(!result.regexp, result.error != JsPatternError::None) << pattern;
            if (!result.regexp)
                continue;
            ++compiled;
            TJsMatcher matcher{*result.regexp,
                               "aab\x82\xA0"
                               "b-a\nab"};
            const JsMatchStatus status = TJsRegExp_Search(matcher, 0);
            // No match and a spent step budget are both accepted here, since random loops can be
            // costly.
            EXPECT_NE(status, JsMatchStatus::OutOfMemory) << pattern;
        }
    }
    // Keeps the test from passing with hardly any pattern compiled. Each charset counts by itself,
    // so 6000 is the most there can be.
    EXPECT_GT(compiled, 100);
}

/// Every match from every position, as "start-end" of each capture, or the status that ended it.
std::string AllMatches(const TJsRegExp& regexp, std::string_view text) {
    std::string out;
    // One matcher serves all the starts, so anything a search leaves behind for the next would
    // show in the result.
    TJsMatcher matcher{regexp, text};
    // The end of the text is a start as well, since an empty match can lie there. For the pattern
    // ab on "ab" the result is "0-2,;none;none;".
    for (size_t from = 0; from <= text.size(); ++from) {
        const JsMatchStatus status = TJsRegExp_Search(matcher, from);
        if (status != JsMatchStatus::Matched) {
            // Running out of steps or memory reads differently from finding nothing, so a
            // comparison notices when only one of two programs gives up.
            out += status == JsMatchStatus::NoMatch ? "none;" : "stopped;";
            continue;
        }
        // Offsets are written instead of text, so equal text captured at different places still
        // counts as a difference.
        for (const JsCapture& capture : matcher.captures())
            out += std::to_string(capture.start) + "-" + std::to_string(capture.end) + ",";
        out += ";";
    }
    return out;
}

/// One pattern compiled twice: as it is, and with its sets of first bytes given up.
struct SpedAndPlain {
    TJsPatternResult sped;
    TJsPatternResult plain;
    // Has to be checked before either program is dereferenced.
    bool compiled() const { return sped.regexp && plain.regexp; }
};

SpedAndPlain CompileTwice(std::string_view pattern, JsRegExpFlags flags, Charset charset) {
    // Two separate programs are needed, because the state changed below belongs to the program and
    // not to a matcher.
    SpedAndPlain pair{TJsRegExp_Compile(pattern, charset), TJsRegExp_Compile(pattern, charset)};
    if (pair.compiled()) {
        TJsRegExp_SetFlags(*pair.sped.regexp, flags);
        TJsRegExp_SetFlags(*pair.plain.regexp, flags);
        // Failed is also the state a program is left in when memory runs short for its sets, so
        // the matcher takes its ordinary path without them.
        pair.plain.regexp->byteSets.state = JsFirstBytesState::Failed;
    }
    return pair;
}

// The sets of first bytes only spare the matcher work: without them it finds the same matches.
TEST(RegExp, FindsTheSameMatchesWithoutItsSetsOfFirstBytes) {
    // The bar is listed twice, so alternatives, where the sets matter, come up more often than
    // other pieces.
    constexpr std::string_view kPieces[] = {
        "(",   ")",      "(?:", "(?=", "(?!",      "|",        "|",      "*",
        "+",   "?",      "*?",  "{2}", "[",        "]",        "[^",     "-",
        "\\1", "\\b",    "\\B", "\\d", "\\w",      "\\s",      "\\W",    "a",
        "b",   "B",      ".",   "^",   "$",        "[a-c]",    "ab",     "c",
        "{",   "(?:a|)", "\n",  "\\n", "\x82\xA0", "[\\s\\S]", "(a|b?)", "(x|ab|abc)"};
    constexpr std::string_view kTexts[] = {"", "ab", "xaBc\nab b", "cab ba aB{2}",
                                           "a\x82\xA0"
                                           "b\x83\x41"
                                           "A"};
    constexpr std::string_view kFlags[] = {"", "i", "m"};
    Lcg next{4321};
    int compared = 0;
    for (int round = 0; round < 2000; ++round) {
        std::string pattern;
        // One to eight pieces, so unlike in the test before, the pattern is never empty.
        for (uint32_t n = next() % 8 + 1; n > 0; --n)
            pattern += kPieces[next() % std::size(kPieces)];
        const JsRegExpFlags flags = TJsRegExp_ParseFlags(kFlags[next() % std::size(kFlags)]).flags;
        for (Charset charset : {Charset::Latin1, Charset::ShiftJis}) {
            const SpedAndPlain pair = CompileTwice(pattern, flags, charset);
            // Many random patterns are broken; they are passed over and do not count as compared.
            if (!pair.compiled())
                continue;
            for (std::string_view text : kTexts)
                ASSERT_EQ(AllMatches(*pair.sped.regexp, text), AllMatches(*pair.plain.regexp, text))
                    << "/" << pattern << "/ on \"" << text << "\"";
            ++compared;
        }
    }
    // At most 4000 pairs can be compared. The bound fails the test if most patterns stop
    // compiling.
    EXPECT_GT(compared, 1000);
}

// A long list of alternatives is entered where the byte under it leads, the keywords after a
// shared first byte are ruled out by their own bytes, and a loop gives back repetitions only
// where the atom after it matches: none of it changes what is found.
TEST(RegExp, FindsTheSameMatchesInLongListsAndLoopsAsWithoutItsSetsOfFirstBytes) {
    std::string keywords;
    // Order decides between words with a common beginning: "ca" comes after "case" and "catch", so
    // it is found in "cat" only once both have failed. The entries with classes and groups put
    // ways without a fixed first byte among the keywords.
    for (const char* word :
         {"break", "case", "catch",  "char", "class",  "const", "continue", "do",     "double",
          "else",  "enum", "for",    "goto", "if",     "int",   "long",     "return", "short",
          "while", "Case", "[0-9]+", "\\s+", "(x|y)z", "ca",    "CATCH!",   "c\\b"}) {
        // The bar goes before each word but the first, since a leading bar would add an empty
        // alternative.
        keywords += keywords.empty() ? "" : "|";
        keywords += word;
    }
    // The keywords are tried bare, between anchors, and with an empty last alternative that lets
    // the pattern match anywhere. The last four patterns are loops that have to give back
    // repetitions.
    const std::string kPatterns[] = {
        keywords,
        "^(?:" + keywords + ")\\b",
        "(?:" + keywords + "|)",
        "(?:" + keywords + ")$",
        "\\w+_(t|req|module)\\b",
        "[A-Z]+[a-z]",
        "a*[ab]c",
        ".*x",
    };
    constexpr std::string_view kTexts[] = {"", "case catch CATCH! cat", "xz yz 42 do\tdouble c",
                                           "while_t Long_req x_ ABc aabc",
                                           "\x82\xA0"
                                           "case\x82\xA0"
                                           "c"};
    for (const std::string& pattern : kPatterns) {
        for (std::string_view flags : {"", "i"}) {
            for (Charset charset : {Charset::Latin1, Charset::ShiftJis}) {
                const SpedAndPlain pair =
                    CompileTwice(pattern, TJsRegExp_ParseFlags(flags).flags, charset);
                // These patterns are written by hand, so one that fails to compile is a failure
                // and not something to skip.
                ASSERT_TRUE(pair.compiled()) << pattern;
                for (std::string_view text : kTexts)
                    EXPECT_EQ(AllMatches(*pair.sped.regexp, text),
                              AllMatches(*pair.plain.regexp, text))
                        << "/" << pattern << "/" << flags << " on \"" << text << "\"";
            }
        }
    }
}

// Short of memory for its sets of first bytes, a pattern still matches as it should, only slower.
TEST(RegExp, MatchesAlikeWhenMemoryRunsOutForItsSetsOfFirstBytes) {
    // The first match is "42" at 3, through the alternative that begins with a negative lookahead.
    constexpr std::string_view kPattern = "(?:break|case|[a-c]x|(?!q)\\d+)";
    constexpr std::string_view kText = "zz 42 bx case";
    TJsPatternResult reference = TJsRegExp_Compile(kPattern, Charset::Latin1);
    ASSERT_TRUE(reference.regexp);
    const std::string expected = AllMatches(*reference.regexp, kText);
    int withoutSets = 0;
    for (uint64_t n = 1; n <= 8; ++n) {
        // A fresh program for each round, because the sets and their state stay with the program.
        TJsPatternResult compiled = TJsRegExp_Compile(kPattern, Charset::Latin1);
        ASSERT_TRUE(compiled.regexp);
        // Armed only after compiling, so the count covers what the matcher and its first search
        // allocate.
        TMem_FailAllocation(n);
        TJsMatcher matcher{*compiled.regexp, kText};
        const JsMatchStatus status = TJsRegExp_Search(matcher, 0);
        // Disarmed before the checks, which allocate memory themselves.
        TMem_FailAllocation(0);
        // The failure hit something the search cannot do without, so this round says nothing about
        // the sets.
        if (status == JsMatchStatus::OutOfMemory)
            continue;
        EXPECT_EQ(status, JsMatchStatus::Matched) << "after failing allocation " << n;
        // The same program is searched again with memory to spare, to show that the failure left
        // it usable.
        EXPECT_EQ(AllMatches(*compiled.regexp, kText), expected)
            << "after failing allocation " << n;
        withoutSets += compiled.regexp->byteSets.state == JsFirstBytesState::Failed;
    }
    // At least one round must have failed while building the sets, or the test would have proved
    // nothing about them.
    EXPECT_GT(withoutSets, 0);
}

struct PrefilterCase {
    const char* pattern;
    const char* text;
    // True promises no match: "elsewhere" gets through for ^(?:if|else|for)\b because it holds
    // "else", although the \b then refuses it. False must mean that no match exists.
    bool possible;  ///< Whether the prefilter lets the text through to the matcher.
};

// The text lies in a block of its own size, so that the sanitizers see a byte read past it.
void CheckPrefilter(std::initializer_list<PrefilterCase> cases, JsRegExpFlags flags) {
    for (auto [pattern, text, possible] : cases) {
        // The closing NUL is left out of the block, so the byte after the text is not part of it.
        const size_t size = std::strlen(text);
        const std::unique_ptr<char[]> block{new char[size]};
        std::memcpy(block.get(), text, size);
        TJsPatternResult compiled = TJsRegExp_Compile(pattern, Charset::Latin1);
        ASSERT_TRUE(compiled.regexp) << pattern;
        TJsRegExp_SetFlags(*compiled.regexp, flags);
        TJsMatcher matcher{*compiled.regexp, {block.get(), size}};
        EXPECT_EQ(TJsRegExp_Prefilter(matcher), possible) << pattern << " in " << text;
    }
}

// In "a-" the "-" is the last byte, so looking for the "x" after it would read past the block. The
// last row shows that the letter is still found in the other case.
TEST(RegExp, LooksForALiteralThatIgnoresCaseOnlyInsideTheText) {
    CheckPrefilter(
        {
            {"92", "29", false},
            {"-x", "a-", false},
            {"-x", "a-X", true},
        },
        JsRegExpFlag::IgnoreCase);
}

// A literal counts only if each way through the pattern needs it. abc|x* can match nothing at all,
// so no text is turned away, and a negative lookahead asks for no literal while (?=q) does. In
// (?:ab|cd)(?:ef|gh) both groups must be served: "abcd" has neither "ef" nor "gh".
TEST(RegExp, RejectsTextsWithoutARequiredLiteral) {
    CheckPrefilter(
        {
            {"ab+c", "abbbb", false},
            {"abc|x*", "zzz", true},
            {"a(?!q)", "a", true},
            {"(?=q)a", "a", false},
            {"x(y|z)", "xz", true},
            {"x(y|z)", "xw", false},
            {"Q", "q", false},
            {"a.b", "xb", false},
            {"(a|.)b", "b", true},
            {"(a|.)b", "a", false},
            {"a?b{0}[0-9]", "q", true},
            {"(?:x+y)+|z", "xy", true},
            {"(?:x+y)+|z", "yq", false},
            {"^(?:if|else|for)\\b", "elsewhere", true},
            {"^(?:if|else|for)\\b", "while", false},
            {"(?:ab|cd)(?:ef|gh)", "xcdgh", true},
            {"(?:ab|cd)(?:ef|gh)", "abcd", false},
        },
        {});
}

}  // namespace

namespace {

/// A pattern compiled with its flags and kept in `cache`, as the RegExp constructor does.
void CompileInto(TJsPatternCache& cache, std::string_view source, JsRegExpFlags flags,
                 Charset charset = Charset::Latin1) {
    TJsPatternResult compiled = TJsRegExp_Compile(source, charset);
    ASSERT_TRUE(compiled.regexp) << source;
    // The flags come before the program is kept, because lookups tell programs apart by them.
    TJsRegExp_SetFlags(*compiled.regexp, flags);
    TJsPatternCache_Keep(cache, source, *compiled.regexp);
}

bool Cached(TJsPatternCache& cache, std::string_view source, JsRegExpFlags flags,
            Charset charset = Charset::Latin1) {
    // Find hands over a reference that the caller must give up, which the scoped holder does on
    // return. A hit also counts as a use, and the test of a full cache depends on that.
    ScopedJsRegExp found{TJsPatternCache_Find(cache, source, flags, charset)};
    return static_cast<bool>(found);
}

}  // namespace

TEST(PatternCache, SharesAProgramOnlyForTheSameSourceFlagsAndCharset) {
    TJsPatternCache cache;
    CompileInto(cache, "a+b", JsRegExpFlag::Global);
    // An empty source is a key like others and must be found again.
    CompileInto(cache, "", {});
    EXPECT_TRUE(Cached(cache, "a+b", JsRegExpFlag::Global));
    EXPECT_TRUE(Cached(cache, "", {}));
    EXPECT_FALSE(Cached(cache, "a+b", {}));
    EXPECT_FALSE(Cached(cache, "a+b", JsRegExpFlag::Global, Charset::ShiftJis));
    EXPECT_FALSE(Cached(cache, "a+", JsRegExpFlag::Global));
    // Sources alike in their length and their first, middle and last bytes.
    CompileInto(cache, "a1c2e", {});
    // Only the middle byte and the ends agree, so the whole source has to be compared before a
    // program is shared.
    EXPECT_FALSE(Cached(cache, "a3c4e", {}));
    CompileInto(cache, "a3c4e", {});
    EXPECT_TRUE(Cached(cache, "a1c2e", {}));
    EXPECT_TRUE(Cached(cache, "a3c4e", {}));

    // A holder keeps its program alive after the cache lets go of it.
    ScopedJsRegExp held{TJsPatternCache_Find(cache, "a+b", JsRegExpFlag::Global, Charset::Latin1)};
    TJsPatternCache_Clear(cache);
    EXPECT_FALSE(Cached(cache, "a+b", JsRegExpFlag::Global));
    // After the clearing, the holder alone keeps the program that this matcher runs.
    TJsMatcher matcher{*held, "xaab"};
    EXPECT_EQ(TJsRegExp_Search(matcher, 0), JsMatchStatus::Matched);
    EXPECT_EQ(matcher.match().start, 1);
}

TEST(PatternCache, ForgetsTheSourceUsedLeastRecentlyWhenFull) {
    TJsPatternCache cache;
    for (size_t i = 0; i < kJsPatternCacheSize; ++i)
        CompileInto(cache, std::to_string(i), {});
    // This lookup is a step of the test and not only a check: it makes "0" the latest used and
    // leaves "1" as the oldest.
    EXPECT_TRUE(Cached(cache, "0", {}));
    // One more than fits, so exactly one entry has to go.
    CompileInto(cache, "new", {});
    EXPECT_TRUE(Cached(cache, "0", {}));
    EXPECT_FALSE(Cached(cache, "1", {}));
    EXPECT_TRUE(Cached(cache, "new", {}));
    EXPECT_EQ(cache.entries.size(), kJsPatternCacheSize);
    TJsPatternCache_Clear(cache);
}

TEST(PatternCache, HoldsNoMoreProgramsThanItsMemoryBound) {
    TJsPatternCache cache;
    // The source alone is as large as the bound, so its program can never be kept.
    const std::string huge(kJsPatternCacheBytes, 'h');
    CompileInto(cache, huge, {});
    EXPECT_FALSE(Cached(cache, huge, {}));

    // At most eight sources of this size fit. Of the 26 kept in turn, at least 18 must be dropped,
    // beginning with the "a" one.
    constexpr size_t kLarge = kJsPatternCacheBytes / 8;
    for (char letter = 'a'; letter <= 'z'; ++letter)
        CompileInto(cache, std::string(kLarge, letter), {});
    EXPECT_LE(cache.bytes, kJsPatternCacheBytes);
    EXPECT_TRUE(Cached(cache, std::string(kLarge, 'z'), {}));
    EXPECT_FALSE(Cached(cache, std::string(kLarge, 'a'), {}));
    TJsPatternCache_Clear(cache);
    // Clearing must also bring the byte count back, or later programs would find less room.
    EXPECT_EQ(cache.bytes, 0u);
}
