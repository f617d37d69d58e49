// The natives of java.lang.Character over the generated Unicode 2.1 tables.

#include <algorithm>
#include <iterator>

#include "libjava/host/lang/character_properties.h"
#include "libjava/host/lang/native_results.h"
#include "libjava/kernel/vm/natives/native_table.h"

namespace {

#include "generated/character_tables.inc"

// Answers category, case and numeric questions about a 16-bit character from generated two-stage
// tables, in which the high bits choose a block and the low bits an entry. One attribute byte
// holds the category in its low five bits and three case flags above them. The case functions test
// the category and the flags first and turn to Mapped only when a mapping exists. The natives at
// the end unpack their arguments and pass on to these functions.
constexpr uint8_t kCategoryMask = 0x1F;
constexpr uint8_t kHasLowercase = 0x20;
constexpr uint8_t kHasUppercase = 0x40;
constexpr uint8_t kNegativeDelta = 0x80;
constexpr unsigned kByteBits = 8;
constexpr unsigned kNumericLowBits = 4;
constexpr unsigned kNumericLowMask = 0xF;
constexpr int32_t kNoMapping = -1;
// The long s has no uppercase of its own; Java maps it to S.
constexpr char16_t kLongS = 0x017F;

enum class CaseDirection : int32_t { Lower = 0, Upper = 1 };

uint8_t Attributes(char16_t c) {
    return kAttributeBlocks[kAttributeIndex[c >> kByteBits]][c & 0xFF];
}

CvCharCategory Category(char16_t c) {
    return static_cast<CvCharCategory>(Attributes(c) & kCategoryMask);
}

// The character that the case delta leads to, or a wide mapping's, which the delta cannot hold.
char16_t Mapped(char16_t c, bool lower) {
    // The search is binary, so the rows must be sorted by their first column. The other two
    // columns are the lowercase and uppercase targets.
    const auto* wide =
        std::lower_bound(std::begin(kWideCaseMappings), std::end(kWideCaseMappings), c,
                         [](const int32_t(&row)[3], char16_t key) { return row[0] < key; });
    if (wide != std::end(kWideCaseMappings) && (*wide)[0] == c) {
        const int32_t target = lower ? (*wide)[1] : (*wide)[2];
        return target == kNoMapping ? c : static_cast<char16_t>(target);
    }
    const uint8_t attributes = Attributes(c);
    // The table keeps only the low byte of the delta, and the flag supplies the sign, so deltas
    // run from -256 to 255. A byte of 0xE0 with the flag becomes 0xFFE0, or -32: U+0061 leads to
    // U+0041 once the sum is cut to 16 bits.
    const uint16_t high = (attributes & kNegativeDelta) ? 0xFF00 : 0;
    const auto delta =
        static_cast<uint16_t>(high | kCaseDeltaBlocks[kCaseDeltaIndex[c >> kByteBits]][c & 0xFF]);
    return static_cast<char16_t>(c + delta);
}

}  // namespace

int32_t cvCharCategory(char16_t c) {
    return static_cast<int32_t>(Category(c));
}

char16_t cvCharToLowerCase(char16_t c) {
    // A titlecase letter has both cases as neighbours, which one delta cannot express, so it is
    // settled before the flags: U+01C5 gives U+01C6 here and U+01C4 in cvCharToUpperCase.
    if (Category(c) == CvCharCategory::TitlecaseLetter)
        return static_cast<char16_t>(c + 1);
    if (!(Attributes(c) & kHasLowercase))
        return c;
    return Mapped(c, true);
}

char16_t cvCharToUpperCase(char16_t c) {
    if (Category(c) == CvCharCategory::TitlecaseLetter)
        return static_cast<char16_t>(c - 1);
    if (c == kLongS)
        return u'S';
    if (!(Attributes(c) & kHasUppercase))
        return c;
    return Mapped(c, false);
}

// The titlecase letters sit between their uppercase and lowercase forms: U+01C4 U+01C5 U+01C6.
char16_t cvCharToTitleCase(char16_t c) {
    // The neighbours are tried before the uppercase fallback, which would turn U+01C6 into U+01C4
    // and not U+01C5.
    const CvCharCategory category = Category(c);
    if (category == CvCharCategory::UppercaseLetter &&
        Category(static_cast<char16_t>(c + 1)) == CvCharCategory::TitlecaseLetter)
        return static_cast<char16_t>(c + 1);
    if (category == CvCharCategory::LowercaseLetter &&
        Category(static_cast<char16_t>(c - 1)) == CvCharCategory::TitlecaseLetter)
        return static_cast<char16_t>(c - 1);
    if (category == CvCharCategory::TitlecaseLetter)
        return c;
    return cvCharToUpperCase(c);
}

int32_t cvCharNumericValue(char16_t c) {
    // Blocks here hold 16 entries, not 256: U+0035 reads entry 5 of the block chosen by index 3.
    return kNumericBlocks[kNumericIndex[c >> kNumericLowBits]][c & kNumericLowMask];
}

CV_NATIVE(Java_java_lang_Character_catGet) {
    return cvNativeReturnInt(env, cvCharCategory(static_cast<char16_t>(cvNativeIntArg(env, 0))));
}

CV_NATIVE(Java_java_lang_Character_caseConv) {
    const auto c = static_cast<char16_t>(cvNativeIntArg(env, 0));
    const auto direction = static_cast<CaseDirection>(cvNativeIntArg(env, 1));
    // A direction other than 0 or 1 means titlecase.
    char16_t mapped = direction == CaseDirection::Lower   ? cvCharToLowerCase(c)
                      : direction == CaseDirection::Upper ? cvCharToUpperCase(c)
                                                          : cvCharToTitleCase(c);
    return cvNativeReturnInt(env, mapped);
}

CV_NATIVE(Java_java_lang_Character_numGet) {
    return cvNativeReturnInt(env,
                             cvCharNumericValue(static_cast<char16_t>(cvNativeIntArg(env, 0))));
}

CV_NATIVE(Java_java_lang_Character_isLetterOrDigit) {
    const CvCharCategory category = Category(static_cast<char16_t>(cvNativeIntArg(env, 0)));
    // Relies on the letter categories being numbered 1 to 5 without a gap.
    const bool letter =
        category >= CvCharCategory::UppercaseLetter && category <= CvCharCategory::OtherLetter;
    return cvNativeReturnBoolean(env, letter || category == CvCharCategory::DecimalDigitNumber);
}
