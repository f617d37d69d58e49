#pragma once
// The Unicode 2.1 properties of a 16-bit character, from the tables generated at build time:
// general category, simple case mappings and numeric value. java.lang.Character's natives and the
// String natives that change case use them.

#include <cstdint>

/// The general categories as java.lang.Character numbers them.
enum class CvCharCategory : uint8_t {
    Unassigned = 0,
    UppercaseLetter = 1,
    LowercaseLetter = 2,
    TitlecaseLetter = 3,
    ModifierLetter = 4,
    OtherLetter = 5,
    DecimalDigitNumber = 9,
};

/// What Character.numGet answers besides a value.
inline constexpr int32_t kCvNoNumericValue = -1;
inline constexpr int32_t kCvFractionalNumericValue = -2;

/// The general category, as java.lang.Character numbers it (0 to 28).
int32_t cvCharCategory(char16_t c);
char16_t cvCharToLowerCase(char16_t c);
char16_t cvCharToUpperCase(char16_t c);
char16_t cvCharToTitleCase(char16_t c);
/// The numeric value, kCvNoNumericValue or kCvFractionalNumericValue.
int32_t cvCharNumericValue(char16_t c);
