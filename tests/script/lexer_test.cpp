#include <gtest/gtest.h>

#include "base/memory.h"
#include "tests/script/code_dump.h"
#include "tests/script/script_runner.h"

namespace {

class Lexer : public ::testing::Test {
protected:
    /// The tokens, or "error: " and the SyntaxError.
    std::string Tokens(std::string_view text, Charset charset = Charset::Latin1) {
        TJsTokenArray tokens;
        if (!TJsLexer_Run(scripts.context(), tokens, text, 1, charset)) {
            std::string error = "error: " + scripts.exceptionText();
            return error;
        }
        return DumpTokens(tokens);
    }

    ScriptEnvironment scripts;
};

TEST_F(Lexer, CountsLinesAndKeepsOneBreakBetweenTokens) {
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"a\n\n\nb", "LT1 a LT4 b"},
        {"a\r\nb", "LT1 a LT2 b"},
        {"a\r\rb", "LT1 a LT3 b"},
        {"x = 1 <!-- old browsers\ny", "LT1 x = 1 LT2 y"},
        {"x // comment\ny", "LT1 x LT2 y"},
        // A comment that holds a line break is one.
        {"a /* one\ntwo */ b", "LT1 a LT2 b"},
        {"a /* one line */ b", "LT1 a b"},
        {"a /* never closed", "LT1 a"},
        // CR LF is one break in a comment too, and a lone CR or LF one each.
        {"a /* 1\r\n2\r3\n4 */ b", "LT1 a LT4 b"},
        {"x // comment\r\ny", "LT1 x LT2 y"},
        {"a /* never closed\r\n", "LT1 a LT2"},
    };
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(Tokens(text), tokens) << text;
}

TEST_F(Lexer, ReadsWordsAndLiterals) {
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"undefined true false null True", "LT1 undefined true false null True"},
        {"typeof instanceof in if", "LT1 typeof instanceof in if"},
        {"0x 017 08 .5 1.e3 0xFf 019", "LT1 0 15 8 0.5 1000 255 1 9"},
        {"1e400 5e-324 0.1", "LT1 Infinity 5e-324 0.1"},
        // 2^53 + 1 lies halfway between two doubles and rounds to the even one.
        {"999999999999999 1234567890123456 9007199254740993",
         "LT1 999999999999999 1234567890123456 9007199254740992"},
        {R"("x\x4" '\101' '\477' "\u00e9" "\q")", "LT1 'xx4' 'A' ''7' '\xe9' 'q'"},
        {R"('ab\x41cd' "\\" 'it\'s' "")", "LT1 'abAcd' '\\' 'it's' ''"},
        {"abcdefghijklmnopqrstuvwxyzabcdefghijklmn",
         "LT1 abcdefghijklmnopqrstuvwxyzabcdefghijklmn"},
        {R"(\u0061b)", "LT1 ab"},
        {R"(xy\u0061b c)", "LT1 xyab c"},
        {R"(\u0069f)", "LT1 if"},
        {"a>>>=b>>=c!==d", "LT1 a >>>= b >>= c !== d"},
    };
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(Tokens(text), tokens) << text;
}

TEST_F(Lexer, KeepsEachNameApartHoweverManyShareASlot) {
    // More names than a page's script is likely to hold; and a short text, which has fewer slots
    // for its names than the 52 letters that it uses. Each name is used twice.
    constexpr int kManyNames = 3000;
    std::string names[2];
    for (int i = 0; i < kManyNames; ++i)
        names[0] += "n" + std::to_string(i) + (i % 2 ? "x " : " ");
    for (char c = 'a'; c <= 'z'; ++c)
        names[1] += std::string{c, ' ', static_cast<char>(c - 'a' + 'A'), ' '};
    for (const std::string& once : names) {
        const std::string text = once + once;
        EXPECT_EQ(Tokens(text), "LT1 " + text.substr(0, text.size() - 1)) << once.size();
    }
}

TEST_F(Lexer, RunningOutOfMemoryAbortsWithoutTokens) {
    const std::string_view text =
        "var s = 'a\\x41b', t = s + s; x = /b+/g; t.y = 1.5 + unusedName + unusedName";
    const std::string whole = Tokens(text);
    for (uint64_t failing = 1;; ++failing) {
        const ScopedJsContext context{TJsContext_New(scripts.environment())};
        ASSERT_TRUE(context);
        TJsTokenArray tokens;
        const uint64_t before = TMem_AllocationCount();
        TMem_FailAllocation(failing);
        const bool lexed = TJsLexer_Run(*context, tokens, text, 1, Charset::Latin1);
        TMem_FailAllocation(0);
        if (lexed) {
            EXPECT_EQ(DumpTokens(tokens), whole) << failing;
        } else {
            EXPECT_EQ(context->completion, JsCompletion::Aborted) << failing;
            EXPECT_TRUE(tokens.tokens.empty()) << failing;
        }
        if (TMem_AllocationCount() - before < failing)
            break;
    }
}

TEST_F(Lexer, TellsDivisionFromAPattern) {
    const struct {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"a / b / c", "LT1 a / b / c"},
        {"x++ / 2", "LT1 x ++ / 2"},
        {"(a) /= 2", "LT1 ( a ) /= 2"},
        {"a[0] / this / 1", "LT1 a [ 0 ] / this / 1"},
        {"x = /ab+c/gi", "LT1 x = [object RegExp]"},
        {"} /[/]/", "LT1 } [object RegExp]"},
        {"s.split(/=/)", "LT1 s . split ( [object RegExp] )"},
        {"if (f(a)) /b/", "LT1 if ( f ( a ) ) [object RegExp]"},
        {"while (a)\n/b/", "LT1 while ( a ) LT2 [object RegExp]"},
        {"g(a) / b / c", "LT1 g ( a ) / b / c"},
        // Only the "(" that a ")" closes decides, however far back it lies.
        {"if ((a) + (b)) /c/", "LT1 if ( ( a ) + ( b ) ) [object RegExp]"},
        {"if (a) (b) / c", "LT1 if ( a ) ( b ) / c"},
        {"a)) / b", "LT1 a ) ) / b"},
    };
    for (const auto& [text, tokens] : cases)
        EXPECT_EQ(Tokens(text), tokens) << text;
}

TEST_F(Lexer, RefusesWhatIsNoToken) {
    // A truncated text must never run as if it were whole.
    for (const char* text :
         {"a # b", "@", "x = 'open", "'one\ntwo'", "'end\\\n'", "a \\ b", "x = \"\\u00e9\x81"})
        EXPECT_EQ(Tokens(text, Charset::ShiftJis).substr(0, 18), "error: SyntaxError") << text;
}

TEST_F(Lexer, ReadsTwoByteCharactersWhole) {
    // The second byte of a Shift_JIS character may be a backslash, which escapes nothing.
    EXPECT_EQ(Tokens("'\x95\x5c' /\x95\x5c/", Charset::ShiftJis), "LT1 '\x95\x5c' / \x95\x5c /");
    EXPECT_EQ(Tokens("\x95\x5c = 1", Charset::ShiftJis), "LT1 \x95\x5c = 1");
    EXPECT_EQ(Tokens("'\xa4\xa2' \xa4\xa2x", Charset::EucJp), "LT1 '\xa4\xa2' \xa4\xa2x");
}

TEST_F(Lexer, SkipsTheIdeographicSpaceOfJapaneseCharsets) {
    EXPECT_EQ(Tokens("a\x81\x40"
                     "b",
                     Charset::ShiftJis),
              "LT1 a b");
    EXPECT_EQ(Tokens("a\xa1\xa1"
                     "b",
                     Charset::EucJp),
              "LT1 a b");
}

}  // namespace
