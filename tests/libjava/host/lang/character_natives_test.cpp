// Character's properties are those of Unicode 2.1: where that agrees with OpenJDK 17 the answers
// are OpenJDK's, and characters and mappings that later versions added are absent.

#include "tests/libjava/host/lang/native_call_fixture.h"

CV_NATIVE(Java_java_lang_Character_catGet);
CV_NATIVE(Java_java_lang_Character_caseConv);
CV_NATIVE(Java_java_lang_Character_numGet);
CV_NATIVE(Java_java_lang_Character_isLetterOrDigit);

namespace {

using CharacterTest = LangNativeTest;

// The second argument of caseConv picks the mapping, so one native serves all three columns.
constexpr int32_t kLower = 0;
constexpr int32_t kUpper = 1;
constexpr int32_t kTitle = 2;

TEST_F(CharacterTest, CategoriesCaseMappingsAndValuesAreUnicodes) {
    // Categories follow the constants of java.lang.Character, such as 1 for uppercase, 2 for
    // lowercase and 0 for unassigned. A numeric of -1 means no value, and -2 a value that is not a
    // whole number, as for the half at U+00BD. The letter A has -1 here, although
    // Character.getNumericValue answers 10 for it. The Roman numeral U+2160 has a lower case and a
    // value, yet counts as neither letter nor digit.
    const struct {
        char16_t c;
        int32_t category;
        char16_t lower, upper, title;
        int32_t numeric;
        bool letterOrDigit;
    } cases[] = {
        {u'A', 1, u'a', u'A', u'A', -1, true},
        {u'a', 2, u'a', u'A', u'A', -1, true},
        {0x0131, 2, 0x0131, u'I', u'I', -1, true},
        {0x0130, 1, u'i', 0x0130, 0x0130, -1, true},
        {0x01C4, 1, 0x01C6, 0x01C4, 0x01C5, -1, true},
        {0x01C5, 3, 0x01C6, 0x01C4, 0x01C5, -1, true},
        {0x01C6, 2, 0x01C6, 0x01C4, 0x01C5, -1, true},
        {0x0253, 2, 0x0253, 0x0181, 0x0181, -1, true},
        {0x017F, 2, 0x017F, u'S', u'S', -1, true},
        {0x00B5, 2, 0x00B5, 0x039C, 0x039C, -1, true},
        {0x2126, 1, 0x03C9, 0x2126, 0x2126, -1, true},
        {0x03A3, 1, 0x03C3, 0x03A3, 0x03A3, -1, true},
        {0xFF21, 1, 0xFF41, 0xFF21, 0xFF21, -1, true},
        {0x2160, 10, 0x2170, 0x2160, 0x2160, 1, false},
        {0x00BD, 11, 0x00BD, 0x00BD, 0x00BD, -2, false},
        {0x0663, 9, 0x0663, 0x0663, 0x0663, 3, true},
        {0x4E00, 5, 0x4E00, 0x4E00, 0x4E00, -1, true},
        {u' ', 12, u' ', u' ', u' ', -1, false},
        // U+1E9E came with Unicode 5.1, and U+0180's capital U+0243 with 5.0.
        {0x1E9E, 0, 0x1E9E, 0x1E9E, 0x1E9E, -1, false},
        {0x0180, 2, 0x0180, 0x0180, 0x0180, -1, true},
    };
    // Each row makes six calls. The messages cast the character to int because C++20 has no stream
    // output for char16_t.
    for (const auto& row : cases) {
        const NativeArgument c = IntArg(row.c);
        EXPECT_EQ(Call(Java_java_lang_Character_catGet, "(C)I", {c}).asInt(), row.category)
            << std::hex << int{row.c};
        EXPECT_EQ(Call(Java_java_lang_Character_caseConv, "(CI)C", {c, IntArg(kLower)}).low,
                  row.lower)
            << std::hex << int{row.c};
        EXPECT_EQ(Call(Java_java_lang_Character_caseConv, "(CI)C", {c, IntArg(kUpper)}).low,
                  row.upper)
            << std::hex << int{row.c};
        EXPECT_EQ(Call(Java_java_lang_Character_caseConv, "(CI)C", {c, IntArg(kTitle)}).low,
                  row.title)
            << std::hex << int{row.c};
        EXPECT_EQ(Call(Java_java_lang_Character_numGet, "(C)I", {c}).asInt(), row.numeric)
            << std::hex << int{row.c};
        EXPECT_EQ(Call(Java_java_lang_Character_isLetterOrDigit, "(C)Z", {c}).low != 0,
                  row.letterOrDigit)
            << std::hex << int{row.c};
    }
}

TEST_F(CharacterTest, TakesOnlyTheLow16BitsOfItsArgument) {
    // 0x10041 cut to 16 bits is 0x0041, the letter A, whose lower case is expected. A native that
    // used the whole int would look up a code beyond the range of a Java char.
    EXPECT_EQ(
        Call(Java_java_lang_Character_caseConv, "(CI)C", {IntArg(0x10041), IntArg(kLower)}).low,
        uint32_t{u'a'});
}

}  // namespace
