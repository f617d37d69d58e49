/*
 * Holds the conversions between doubles and text to exact answers, in both directions. The readers
 * return a value together with the number of characters they used, so text that follows a number
 * is judged by that count and not by a failure. The printers are reached through two small helpers
 * that copy the result out of a local buffer. The rows lean on the edges where such code goes
 * astray: signed zero, overflow, exact halves, carries into a new digit and the switch to exponent
 * form.
 */
#include "script/value/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

std::string Shortest(double x) {
    JsTextBuffer buffer;
    return std::string{TJsNumConv_ToString(x, buffer)};
}

template <typename Format>
std::string Formatted(Format format, double x, int digits) {
    // The buffer is local, so the text is copied into a string before it goes.
    TByteBuffer out;
    // An ASSERT would not compile here, since it returns without a value. A format that fails is
    // reported, and its text is still compared by the caller.
    EXPECT_TRUE(format(x, digits, out));
    return std::string{out.text()};
}

TEST(NumberText, ReadsTheGrammarOfNumbersAndStopsWhereItEnds) {
    // Leading blanks count as consumed, so "  -0" uses 4. An exponent without digits is given
    // back: "1e+" reads as 1 and uses only the first character. Empty or blank text is 0, not NaN.
    const struct {
        std::string_view text;
        double value;
        size_t consumed;
    } cases[] = {
        {"  -0", -0.0, 4}, {"0x1f", 31, 4}, {"12abc", 12, 2},  {"Infinityx", kJsInfinity, 8},
        {"1e", 1, 1},      {"1e+", 1, 1},   {"1e 5", 1, 1},    {"2.5e+3", 2500, 6},
        {".5", 0.5, 2},    {"5.", 5, 2},    {"1.2.3", 1.2, 3}, {"", 0, 0},
        {"   ", 0, 3},
    };
    for (auto [text, value, consumed] : cases) {
        const TJsNumberRead read = TJsNumConv_FromString(text);
        EXPECT_EQ(read.value, value) << text;
        // Plain comparison holds -0.0 and 0.0 equal, so the sign needs a check of its own.
        EXPECT_EQ(std::signbit(read.value), std::signbit(value)) << text;
        EXPECT_EQ(read.consumed, consumed) << text;
    }
    // Where no number starts, nothing is consumed; "0x" does not even yield its 0.
    for (std::string_view text : {"-", "infinity", "0x", "x1", "."}) {
        EXPECT_TRUE(std::isnan(TJsNumConv_FromString(text).value)) << text;
        EXPECT_EQ(TJsNumConv_FromString(text).consumed, 0u) << text;
    }
}

TEST(NumberText, ReadsDecimalsCorrectlyRounded) {
    EXPECT_EQ(TJsNumConv_ParseDecimal("0.3").value, 3.0 / 10);
    EXPECT_EQ(TJsNumConv_ParseDecimal("5e-324").value, 5e-324);
    EXPECT_EQ(TJsNumConv_ParseDecimal("1.7976931348623157e308").value, 1.7976931348623157e308);
    EXPECT_EQ(TJsNumConv_ParseDecimal("0e999").value, 0);
    EXPECT_EQ(TJsNumConv_ParseDecimal("1e999").value, kJsInfinity);
    EXPECT_EQ(TJsNumConv_ParseDecimal("-1e999").value, -kJsInfinity);
    EXPECT_EQ(TJsNumConv_ParseDecimal("1e-999").value, 0);
    // The exponent does not fit in 32 bits, and the zeros after the point take only six from it,
    // so the result must still overflow to infinity.
    EXPECT_EQ(TJsNumConv_ParseDecimal("0.000001e999999999999").value, kJsInfinity);
    int misread = 0;
    for (int hundredths = 1; hundredths <= 9999; ++hundredths) {
        // The two decimals are written one by one to keep the zero: 5 becomes "0.05", not "0.5".
        // Dividing by 100.0 rounds correctly from exact operands, so it gives the double nearest
        // to the decimal text.
        const std::string text = std::to_string(hundredths / 100) + "." +
                                 std::to_string(hundredths % 100 / 10) +
                                 std::to_string(hundredths % 10);
        misread += TJsNumConv_ParseDecimal(text).value != hundredths / 100.0;
    }
    EXPECT_EQ(misread, 0);
}

TEST(NumberText, ReadsIntegersInARadix) {
    // Radix 0 lets the prefix choose: "010" is octal 8 and "0x1F" is 31. A digit outside the radix
    // ends the number, so "123" in radix 2 is 1 with one character used.
    const struct {
        std::string_view text;
        int radix;
        double value;
        size_t consumed;
    } cases[] = {
        {"010", 0, 8, 3},      {"0x1F", 0, 31, 4},
        {"0x1F", 16, 31, 4},   {"ff", 16, 255, 2},
        {" -12z", 10, -12, 4}, {"z", 36, 35, 1},
        {"123", 2, 1, 1},      {"12345678901234567890123", 10, 12345678901234567890123.0, 23},
    };
    for (auto [text, radix, value, consumed] : cases) {
        const TJsNumberRead read = TJsNumConv_ParseInt(text, radix);
        EXPECT_EQ(read.value, value) << text;
        EXPECT_EQ(read.consumed, consumed) << text;
    }
    EXPECT_TRUE(std::isnan(TJsNumConv_ParseInt("0x", 16).value));
    // Ten to the power 400 is beyond any double, but 400 zeros are still 0, so length alone must
    // not mean overflow.
    EXPECT_EQ(TJsNumConv_ParseInt("1" + std::string(400, '0'), 10).value, kJsInfinity);
    EXPECT_EQ(TJsNumConv_ParseInt(std::string(400, '0'), 10).value, 0);
    EXPECT_TRUE(std::signbit(TJsNumConv_ParseInt("-0", 10).value));
}

TEST(NumberText, PrintsTheShortestTextOfAtMostSixteenDigits) {
    // The sum 0.1 + 0.2 needs 17 digits to be told from 0.3, so with sixteen it prints as 0.3.
    // Exponents start at 1e21 and below 0.000001.
    const struct {
        double x;
        std::string_view text;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {1.0 / 3, "0.3333333333333333"},
        {0.83, "0.83"},
        {1e21, "1e+21"},
        {1e-7, "1e-7"},
        {0.000001, "0.000001"},
        {9007199254740992, "9007199254740992"},
        {1152921504606846976.0, "1152921504606847000"},
        {4.9406564584124654e-324, "5e-324"},
        {-0.0, "0"},
        {-1.5, "-1.5"},
        {123e18, "123000000000000000000"},
        {1.5e300, "1.5e+300"},
        {kJsNaN, "NaN"},
        {-kJsInfinity, "-Infinity"},
    };
    for (auto [x, text] : cases)
        EXPECT_EQ(Shortest(x), text) << text;
}

TEST(NumberText, PrintsEveryIntegerDigitInOtherRadixes) {
    const struct {
        double x;
        int radix;
        std::string_view text;
    } cases[] = {
        {255, 16, "ff"},
        {-0.5, 2, "-0.1"},
        {65537, 2, "10000000000000001"},
        {4294967295, 2, "11111111111111111111111111111111"},
        {35, 36, "z"},
        {0, 2, "0"},
    };
    for (auto [x, radix, text] : cases) {
        TByteBuffer out;
        ASSERT_TRUE(TJsNumConv_ToRadix(x, radix, out));
        EXPECT_EQ(out.text(), text) << text;
    }
}

TEST(NumberText, FormatsFixedExponentialAndPrecisionForms) {
    // Halves that a double holds exactly round away from zero, as 2.5 to 3 and -1.5 to -2, but the
    // double for 1.005 lies just below it and gives 1.00. A carry can change the form: 999.9 with
    // three digits becomes 1000, which needs four, and so prints as 1.00e+3.
    const struct {
        bool (*format)(double, int, TByteBuffer&);
        double x;
        int digits;
        std::string_view text;
    } cases[] = {
        {TJsNumConv_ToFixed, 0.5, 0, "1"},
        {TJsNumConv_ToFixed, 2.5, 0, "3"},
        {TJsNumConv_ToFixed, 123.456, 1, "123.5"},
        {TJsNumConv_ToFixed, 0, 2, "0.00"},
        {TJsNumConv_ToFixed, 1.005, 2, "1.00"},
        {TJsNumConv_ToFixed, 0.05, 1, "0.1"},
        {TJsNumConv_ToFixed, -1.5, 0, "-2"},
        {TJsNumConv_ToFixed, 0.0004, 2, "0.00"},
        {TJsNumConv_ToFixed, 99.99, 1, "100.0"},
        {TJsNumConv_ToExponential, 0, 2, "0.00e+0"},
        {TJsNumConv_ToExponential, 123456, kJsFewestDigitsNeeded, "1.23456e+5"},
        {TJsNumConv_ToExponential, 1.5, 3, "1.500e+0"},
        {TJsNumConv_ToExponential, 0.00025, 0, "3e-4"},
        {TJsNumConv_ToExponential, 0, kJsFewestDigitsNeeded, "0e+0"},
        {TJsNumConv_ToPrecision, 123.456, 4, "123.5"},
        {TJsNumConv_ToPrecision, 123456, 2, "1.2e+5"},
        {TJsNumConv_ToPrecision, 0.000001234, 2, "0.0000012"},
        {TJsNumConv_ToPrecision, 0.0000001234, 2, "1.2e-7"},
        {TJsNumConv_ToPrecision, 0, 3, "0.00"},
        {TJsNumConv_ToPrecision, 9.99, 2, "10"},
        {TJsNumConv_ToPrecision, 99.99, 3, "100"},
        {TJsNumConv_ToPrecision, 999.9, 3, "1.00e+3"},
    };
    for (auto [format, x, digits, text] : cases)
        EXPECT_EQ(Formatted(format, x, digits), text) << text;
}

}  // namespace
