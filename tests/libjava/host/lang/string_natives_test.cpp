// String's natives answer alike for a String backed only by its symbol's text and for an equal
// String with a char array of its own, as java.lang.String defines the answers.

#include "tests/libjava/host/lang/native_call_fixture.h"

// Calls the natives of java.lang.String directly through the fixture's Call and compares the
// returned value, object identity or exception class with fixed expectations. Many tests run one
// table of cases over both forms that BothForms makes, so a native that reads only a char array,
// or only symbol text, fails on the other form. Calls that end in false pass the receiver ahead of
// the arguments that the descriptor names; calls without it have no receiver and begin with the
// descriptor's first argument. Expected indexes and lengths count UTF-16 chars, not the bytes of
// the modified UTF-8 text.
CV_NATIVE(Java_java_lang_String_charAt);
CV_NATIVE(Java_java_lang_String_indexOf);
CV_NATIVE(Java_java_lang_String_crn);
CV_NATIVE(Java_java_lang_String_regionMatches);
CV_NATIVE(Java_java_lang_String_compareTo);
CV_NATIVE(Java_java_lang_String_caseConv);
CV_NATIVE(Java_java_lang_String_replace);
CV_NATIVE(Java_java_lang_String_intern);
CV_NATIVE(Java_java_lang_String_setupvalue1);
CV_NATIVE(Java_java_lang_String_getChars0);
CV_NATIVE(Java_java_lang_String_getCharArray0);
CV_NATIVE(Java_java_lang_String_hashCode0);

namespace {

// Helpers shared by the tests below. The text constants mix three-byte and one-byte characters, so
// that a native which confuses byte offsets with char indexes gives a visibly wrong answer.
class StringTest : public LangNativeTest {
protected:
    // "日本語abc" in modified UTF-8 and as chars.
    static constexpr const char* kMixedUtf8 =
        "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E"
        "abc";
    // Must spell the same text as kMixedUtf8: 3 * 3 + 3 = 12 bytes there, but 6 chars here. The
    // tests below use 6 as its length and as the first index outside it.
    static constexpr std::u16string_view kMixed = u"日本語abc";

    /// Both forms of one text.
    std::vector<CvObject*> BothForms(const char* utf8, std::u16string_view chars) {
        // The two objects are distinct but equal, so a test that compares identity must compare
        // with the object it passed in, not with the other form.
        return {SymbolString(utf8), RunTimeString(chars)};
    }

    // Hands back the whole answer rather than the index, because the null pattern case needs the
    // exception and has no index to look at.
    NativeAnswer IndexOf(CvObject* string, CvObject* pattern, int32_t start) {
        return Call(Java_java_lang_String_indexOf, "(Ljava/lang/String;I)I",
                    {RefArg(string), RefArg(pattern), IntArg(start)}, false);
    }

    std::u16string CaseConv(CvObject* string, bool turkish, bool upper) {
        // The descriptor takes two ints, so the flags travel as 0 or 1: Turkish rules first, then
        // upper case rather than lower.
        NativeAnswer answer = Call(Java_java_lang_String_caseConv, "(II)Ljava/lang/String;",
                                   {RefArg(string), IntArg(turkish), IntArg(upper)}, false);
        // An EXPECT does not stop the helper, so after a failure here the text comparison in the
        // caller reports a second failure for the same call.
        EXPECT_EQ(answer.status, CV_RUN_LAST_RETURN);
        return Chars(answer.asObject());
    }
};

TEST_F(StringTest, CharAtReadsEitherFormAndRefusesIndexesOutside) {
    for (CvObject* string : BothForms(kMixedUtf8, kMixed)) {
        for (int32_t i = 0; i < static_cast<int32_t>(kMixed.size()); i++) {
            NativeAnswer answer =
                Call(Java_java_lang_String_charAt, "(I)C", {RefArg(string), IntArg(i)}, false);
            // The char must come back zero-extended. The third one, 0x8A9E, has its top bit set
            // and would read as 0xFFFF8A9E if it were widened as a signed value.
            EXPECT_EQ(answer.low, uint32_t{kMixed[i]}) << i;
        }
        // The nearest index on each side: -1 before the first char, and 6, which equals the length
        // and is one past the last index, 5.
        for (int32_t outside : {-1, 6}) {
            NativeAnswer answer = Call(Java_java_lang_String_charAt, "(I)C",
                                       {RefArg(string), IntArg(outside)}, false);
            EXPECT_EQ(answer.status, CV_RUN_EXCEPTION);
            EXPECT_EQ(answer.exception, Exception("java/lang/StringIndexOutOfBoundsException"));
        }
    }
}

TEST_F(StringTest, IndexOfFindsTextsFromTheStartAndTheEmptyTextAtTheStartOrTheEnd) {
    // A negative start counts as 0, so "abc" from -7 is found at 0. In the mixed text the pattern
    // starts at char 2, although it starts at byte 6. Its literal is split because a hex escape
    // takes in all hex digits that follow, and the letter a is one.
    const struct {
        const char* text;
        const char16_t* chars;
        const char* pattern;
        int32_t start, found;
    } cases[] = {
        {"abcabc", u"abcabc", "bc", 0, 1},
        {"abcabc", u"abcabc", "bc", 2, 4},
        {"abcabc", u"abcabc", "abc", -7, 0},
        {"abcabc", u"abcabc", "abcd", 0, -1},
        {"abcabc", u"abcabc", "c", 6, -1},
        {kMixedUtf8, u"日本語abc",
         "\xE8\xAA\x9E"
         "a",
         0, 2},
        // The empty text is found at every index before the end, and not at the end itself.
        {"abc", u"abc", "", 1, 1},
        {"", u"", "", 0, -1},
        {"abc", u"abc", "", 3, -1},
        {"abc", u"abc", "", 5, -1},
    };
    for (const auto& row : cases) {
        for (CvObject* string : BothForms(row.text, row.chars)) {
            // The pattern is backed by a symbol in both rounds, so the second round searches a
            // char array for symbol text.
            NativeAnswer answer = IndexOf(string, SymbolString(row.pattern), row.start);
            EXPECT_EQ(answer.asInt(), row.found) << row.pattern << " from " << row.start;
        }
    }
    // A null pattern has to raise the exception; an answer of -1 would look like a text that was
    // not found.
    NativeAnswer null = IndexOf(RunTimeString(u"abc"), nullptr, 0);
    EXPECT_EQ(null.exception, Exception("java/lang/NullPointerException"));
}

TEST_F(StringTest, CrnSearchesForwardsAndBackwardsFromAnyStart) {
    // Out-of-range starts depend on the direction. Forwards, -3 counts as 0 and finds b at 1,
    // while 99 finds nothing. Backwards, 9 begins at the last char and finds b at 4. From 3
    // backwards the search passes a and c and stops at 1; from 0 backwards it sees only a and
    // answers -1.
    const struct {
        char16_t c;
        int32_t start, backward, found;
    } cases[] = {
        {u'b', 0, 0, 1}, {u'b', 2, 0, 4},  {u'b', -3, 0, 1}, {u'b', 9, 1, 4},
        {u'b', 3, 1, 1}, {u'b', 0, 1, -1}, {u'z', 0, 0, -1}, {u'a', 99, 0, -1},
    };
    for (const auto& row : cases) {
        for (CvObject* string : BothForms("abcabc", u"abcabc")) {
            NativeAnswer answer = Call(
                Java_java_lang_String_crn, "(III)I",
                {RefArg(string), IntArg(row.c), IntArg(row.start), IntArg(row.backward)}, false);
            EXPECT_EQ(answer.asInt(), row.found) << char(row.c) << row.start << row.backward;
        }
    }
    // The searched value is an int, not a char. Cut to 16 bits, 0x10061 would become 0x61, which
    // is the letter a, and would wrongly be found at 0.
    NativeAnswer beyond =
        Call(Java_java_lang_String_crn, "(III)I",
             {RefArg(RunTimeString(u"a")), IntArg(0x10061), IntArg(0), IntArg(0)}, false);
    EXPECT_EQ(beyond.asInt(), -1);
}

TEST_F(StringTest, RegionMatchesComparesCasesBothWays) {
    // A region that leaves either text is a mismatch, not an exception: offset 2 with count 2
    // needs 4 chars of 3, on the receiver's side in one row and on the other text's side in the
    // last. With a count of 0 there is nothing to compare, so even offset -5 is expected to match.
    const struct {
        bool ignoreCase;
        int32_t offset;
        const char16_t* other;
        int32_t otherOffset, count;
        bool matches;
    } cases[] = {
        {false, 1, u"xbcx", 1, 2, true},  {false, 0, u"ABC", 0, 3, false},
        {true, 0, u"ABC", 0, 3, true},    {false, -5, u"abc", 0, 0, true},
        {false, -1, u"abc", 0, 1, false}, {false, 2, u"abc", 0, 2, false},
        {false, 0, u"abc", 2, 2, false},
    };
    // The receiver is symbol text and the other string a char array, so the loop compares across
    // the two forms.
    CvObject* string = SymbolString("abc");
    for (const auto& row : cases) {
        NativeAnswer answer =
            Call(Java_java_lang_String_regionMatches, "(ZILjava/lang/String;II)Z",
                 {RefArg(string), IntArg(row.ignoreCase), IntArg(row.offset),
                  RefArg(RunTimeString(row.other)), IntArg(row.otherOffset), IntArg(row.count)},
                 false);
        EXPECT_EQ(answer.low != 0, row.matches) << row.offset << " " << row.count;
    }
    // The lowercase of U+0130 is i.
    NativeAnswer dotted = Call(Java_java_lang_String_regionMatches, "(ZILjava/lang/String;II)Z",
                               {RefArg(RunTimeString(u"i")), IntArg(1), IntArg(0),
                                RefArg(RunTimeString(u"\u0130")), IntArg(0), IntArg(1)},
                               false);
    // Comparing upper case alone would miss this pair: i becomes I, while U+0130 is upper case
    // already. The native has to compare lower case as well.
    EXPECT_NE(dotted.low, 0u);
}

TEST_F(StringTest, CompareToAnswersTheFirstDifferenceOrTheLengths) {
    // The first differing char decides before the lengths do. For "b" against a text of two chars
    // the answer is 'b' - 'a' = 1, although the lengths alone would give 1 - 2 = -1. Where one
    // text begins with the other, the lengths decide: 3 - 2 = 1.
    const struct {
        const char* a;
        const char16_t* b;
        int32_t difference;
    } cases[] = {{"abc", u"abd", -1}, {"abc", u"ab", 1}, {"abc", u"abc", 0}, {"b", u"a\u0100", 1}};
    for (const auto& row : cases) {
        NativeAnswer answer =
            Call(Java_java_lang_String_compareTo, "(Ljava/lang/String;)I",
                 {RefArg(SymbolString(row.a)), RefArg(RunTimeString(row.b))}, false);
        EXPECT_EQ(answer.asInt(), row.difference) << row.a;
    }
    EXPECT_EQ(Call(Java_java_lang_String_compareTo, "(Ljava/lang/String;)I",
                   {RefArg(SymbolString("a")), RefArg(nullptr)}, false)
                  .exception,
              Exception("java/lang/NullPointerException"));
}

TEST_F(StringTest, CaseConversionFollowsTheTurkishFlagAndKeepsAnUnchangedString) {
    for (CvObject* string : BothForms("Istanbul", u"Istanbul")) {
        EXPECT_EQ(CaseConv(string, false, false), u"istanbul");
        EXPECT_EQ(CaseConv(string, true, false), u"\u0131stanbul");
        EXPECT_EQ(CaseConv(string, true, true), u"ISTANBUL");
    }
    EXPECT_EQ(CaseConv(RunTimeString(u"stra\u00DFe i"), true, true), u"STRASE \u0130");
    // U+01C4 is the upper case and U+01C5 the title case of one letter; both have the lower case
    // U+01C6, so a char that is not plain upper case must be converted too.
    EXPECT_EQ(CaseConv(RunTimeString(u"\u01C4\u01C5"), false, false), u"\u01C6\u01C6");
    CvObject* unchanged = SymbolString("ABC");
    NativeAnswer same = Call(Java_java_lang_String_caseConv, "(II)Ljava/lang/String;",
                             {RefArg(unchanged), IntArg(0), IntArg(1)}, false);
    // Compares pointers, not text: when no char changes, the receiver itself comes back and no
    // equal copy is made.
    EXPECT_EQ(same.asObject(), unchanged);
}

TEST_F(StringTest, ReplaceCopiesOnlyWhenTheCharOccurs) {
    for (CvObject* string : BothForms("banana", u"banana")) {
        NativeAnswer replaced = Call(Java_java_lang_String_replace, "(CC)Ljava/lang/String;",
                                     {RefArg(string), IntArg(u'a'), IntArg(u'o')}, false);
        EXPECT_EQ(Chars(replaced.asObject()), u"bonono");
        NativeAnswer same = Call(Java_java_lang_String_replace, "(CC)Ljava/lang/String;",
                                 {RefArg(string), IntArg(u'z'), IntArg(u'o')}, false);
        // No z occurs in the text, so the answer must be the receiver itself, whichever form it
        // has.
        EXPECT_EQ(same.asObject(), string);
    }
}

TEST_F(StringTest, InterningAnswersTheCachedStringOfTheText) {
    // Puts the symbol's string in the cache first. The native is then given an equal string with a
    // char array and must find this object through its text, not through its identity.
    CvObject* constant = cvInternSymbolString(cvMakeSymbol("constant"));
    ASSERT_NE(constant, nullptr);
    NativeAnswer same = Call(Java_java_lang_String_intern, "()Ljava/lang/String;",
                             {RefArg(RunTimeString(u"constant"))}, false);
    EXPECT_EQ(same.asObject(), constant);

    // This text must not have been interned before in the same virtual machine, or the first call
    // would answer the earlier string. The first string interned becomes the cached one, and a
    // later equal string gets it back.
    CvObject* first = RunTimeString(u"fresh text");
    EXPECT_EQ(Call(Java_java_lang_String_intern, "()Ljava/lang/String;", {RefArg(first)}, false)
                  .asObject(),
              first);
    EXPECT_EQ(Call(Java_java_lang_String_intern, "()Ljava/lang/String;",
                   {RefArg(RunTimeString(u"fresh text"))}, false)
                  .asObject(),
              first);
}

TEST_F(StringTest, CharsFromBytesAndSymbolsAreRangeChecked) {
    CvObject* chars = CharArray(u"......");
    CvObject* bytes = ByteArray("\x41\xE9\x42");
    // The arguments after the arrays are the high byte, the first byte's index and the count.
    // Bytes 1 and 2, 0xE9 and 0x42, become 0x30E9 and 0x3042. The low byte must be taken as
    // unsigned: sign extension of 0xE9 would spoil the high byte.
    NativeAnswer made = Call(Java_java_lang_String_setupvalue1, "([C[BIII)V",
                             {RefArg(chars), RefArg(bytes), IntArg(0x30), IntArg(1), IntArg(2)});
    EXPECT_EQ(made.status, CV_RUN_LAST_RETURN);
    EXPECT_EQ(ArrayChars(chars), u"\u30E9\u3042....");

    const CvSymbolId symbol = cvMakeSymbol(kMixedUtf8);
    // Copies 3 chars from index 2 of the symbol's text to index 1 of the array. They replace the
    // second char made above and two dots; the first char and the last two dots stay.
    NativeAnswer copied = Call(
        Java_java_lang_String_getChars0, "(II[CII)V",
        {IntArg(static_cast<int32_t>(symbol)), IntArg(2), RefArg(chars), IntArg(1), IntArg(3)});
    EXPECT_EQ(copied.status, CV_RUN_LAST_RETURN);
    EXPECT_EQ(ArrayChars(chars), u"\u30E9語ab..");

    // The calls run while this table is being built, so all of them are over before the loop looks
    // at an answer. The sums at stake are 2 + 2 against 3 bytes, 3 chars against room for 1, and 4
    // + 3 against 6 chars. In the last row 0x7FFFFFFF + 2 wraps to a negative number in 32 bits,
    // which a plain comparison with the array's length would let through.
    const struct {
        const char* name;
        NativeAnswer answer;
        const char* exception;
    } refused[] = {
        {"bytes past the end",
         Call(Java_java_lang_String_setupvalue1, "([C[BIII)V",
              {RefArg(chars), RefArg(bytes), IntArg(0), IntArg(2), IntArg(2)}),
         "java/lang/IndexOutOfBoundsException"},
        {"more chars than the destination holds",
         Call(Java_java_lang_String_setupvalue1, "([C[BIII)V",
              {RefArg(CharArray(u".")), RefArg(bytes), IntArg(0), IntArg(0), IntArg(3)}),
         "java/lang/IndexOutOfBoundsException"},
        {"no bytes",
         Call(Java_java_lang_String_setupvalue1, "([C[BIII)V",
              {RefArg(chars), RefArg(nullptr), IntArg(0), IntArg(0), IntArg(1)}),
         "java/lang/NullPointerException"},
        {"chars past the symbol's text",
         Call(Java_java_lang_String_getChars0, "(II[CII)V",
              {IntArg(static_cast<int32_t>(symbol)), IntArg(4), RefArg(chars), IntArg(0),
               IntArg(3)}),
         "java/lang/StringIndexOutOfBoundsException"},
        {"a destination range that overflows",
         Call(Java_java_lang_String_getChars0, "(II[CII)V",
              {IntArg(static_cast<int32_t>(symbol)), IntArg(0), RefArg(chars), IntArg(0x7FFFFFFF),
               IntArg(2)}),
         "java/lang/ArrayIndexOutOfBoundsException"},
    };
    for (const auto& row : refused) {
        EXPECT_EQ(row.answer.status, CV_RUN_EXCEPTION) << row.name;
        EXPECT_EQ(row.answer.exception, Exception(row.exception)) << row.name;
    }
    // Still the result of the last good copy: a refused call must check its ranges before it
    // writes a char.
    EXPECT_EQ(ArrayChars(chars), u"\u30E9語ab..");
}

TEST_F(StringTest, ASymbolsCharsAndHashAreItsTexts) {
    const CvSymbolId symbol = cvMakeSymbol(kMixedUtf8);
    // This native takes the symbol and the length as arguments besides its receiver, so the length
    // given must be the symbol's count of chars, 6, not its 12 bytes.
    NativeAnswer array = Call(
        Java_java_lang_String_getCharArray0, "(II)[C",
        {RefArg(SymbolString(kMixedUtf8)), IntArg(static_cast<int32_t>(symbol)), IntArg(6)}, false);
    EXPECT_EQ(ArrayChars(array.asObject()), kMixed);
    NativeAnswer hash =
        Call(Java_java_lang_String_hashCode0, "(I)I", {IntArg(static_cast<int32_t>(symbol))});
    // The hash runs over the UTF-16 chars, so a string gets the same hash whether it is computed
    // from symbol text or from a char array.
    EXPECT_EQ(hash.low, cvHashChars(kMixed.data(), kMixed.size()));
}

}  // namespace
