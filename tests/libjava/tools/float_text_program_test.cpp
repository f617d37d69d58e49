// Floats and doubles as text under javarun: the fewest digits that read back as the value, checked
// against the C++ library's shortest conversion, and OpenJDK's output wherever it shows no more.

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/libjava/tools/javarun_output.h"
#include "tests/support/program_run.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

/// Java's magnitudes written without an exponent: 10^-3 up to, not including, 10^7.
constexpr int kPlainLowestExponent = -3;
constexpr int kPlainHighestExponent = 7;

/// The digits and decimal exponent of `v` (positive, finite, not zero) in scientific form.
template <typename T>
void ScientificDigits(T v, int precision, std::string& digits, int& exponent) {
    char text[64];
    const auto written =
        precision < 0
            ? std::to_chars(text, text + sizeof text, v, std::chars_format::scientific)
            : std::to_chars(text, text + sizeof text, v, std::chars_format::scientific, precision);
    const std::string s(text, written.ptr);
    const size_t e = s.find('e');
    digits.clear();
    for (char c : s.substr(0, e)) {
        if (c != '.')
            digits += c;
    }
    exponent = std::stoi(s.substr(e + 1));
}

/// What Float.toString and Double.toString must give, from the shortest digits that read back.
template <typename T>
std::string JavaText(T v) {
    if (std::isnan(v))
        return "NaN";
    if (std::isinf(v))
        return v < 0 ? "-Infinity" : "Infinity";
    if (v == 0)
        return std::signbit(v) ? "-0.0" : "0.0";
    const std::string sign = v < 0 ? "-" : "";
    const T magnitude = std::fabs(v);
    std::string digits;
    int exponent = 0;
    ScientificDigits(magnitude, -1, digits, exponent);
    if (exponent >= kPlainLowestExponent && exponent < kPlainHighestExponent) {
        if (exponent < 0)
            return sign + "0." + std::string(-exponent - 1, '0') + digits;
        while (static_cast<int>(digits.size()) < exponent + 2)
            digits += '0';
        return sign + digits.substr(0, exponent + 1) + "." + digits.substr(exponent + 1);
    }
    if (digits.size() < 2) {
        // Two digits are shown either way: the nearer pair, when it reads back as the value.
        std::string pair;
        int pairExponent = 0;
        ScientificDigits(magnitude, 1, pair, pairExponent);
        T back{};
        const std::string text =
            pair.substr(0, 1) + "." + pair.substr(1) + "e" + std::to_string(pairExponent);
        std::from_chars(text.data(), text.data() + text.size(), back);
        if (back == magnitude) {
            digits = pair;
            exponent = pairExponent;
        } else {
            digits += '0';
        }
    }
    return sign + digits.substr(0, 1) + "." + digits.substr(1) + "E" + std::to_string(exponent);
}

/// The rule's text for a line "d BITS TEXT" or "f BITS TEXT"; empty for any other line.
std::string RuleText(const std::string& line) {
    std::istringstream in(line);
    std::string kind, hex;
    in >> kind >> hex;
    if ((kind != "d" && kind != "f") || hex.empty())
        return {};
    const uint64_t bits = std::stoull(hex, nullptr, 16);
    if (kind == "d") {
        double d;
        std::memcpy(&d, &bits, sizeof d);
        return JavaText(d);
    }
    const auto narrow = static_cast<uint32_t>(bits);
    float f;
    std::memcpy(&f, &narrow, sizeof f);
    return JavaText(f);
}

std::string TextOf(const std::string& line) {
    std::istringstream in(line);
    std::string kind, hex, text;
    in >> kind >> hex >> text;
    return text;
}

size_t SignificantDigits(const std::string& text) {
    const std::string mantissa = text.substr(0, text.find('E'));
    const size_t first = mantissa.find_first_of("123456789");
    size_t count = 0;
    for (size_t i = first == std::string::npos ? mantissa.size() : first; i < mantissa.size(); i++)
        count += mantissa[i] != '.';
    return count;
}

TEST(FloatText, ShowsTheFewestDigitsThatReadBackAndOtherwiseWhatOpenJdkShows) {
    const ProgramRun run =
        RunProgram(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " FloatText", Stream::Output);
    ASSERT_EQ(run.status, 0);
    const std::vector<std::string> ours = Lines(ProgramOutput(run.text));
    const std::vector<std::string> openJdk =
        Lines(ReadFile(PROGRAM_SOURCE_DIR "/FloatText.expected"));
    ASSERT_EQ(ours.size(), openJdk.size());
    for (size_t i = 0; i < ours.size(); i++) {
        const std::string rule = RuleText(openJdk[i]);
        if (rule.empty()) {
            EXPECT_EQ(ours[i], openJdk[i]);
            continue;
        }
        // "!back" on a line would say that the text did not read back as the value.
        EXPECT_EQ(ours[i], openJdk[i].substr(0, openJdk[i].rfind(' ') + 1) + rule);
        // OpenJDK 17 strays only by a digit more, or by the farther of two pairs, never fewer.
        if (ours[i] != openJdk[i]) {
            EXPECT_GE(SignificantDigits(TextOf(openJdk[i])), SignificantDigits(rule)) << openJdk[i];
        }
    }
}

TEST(FloatText, KeepsToTheFewestDigitsWhereOpenJdk17ShowsMore) {
    const ProgramRun run =
        RunProgram(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " ShortFloatText", Stream::Output);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ProgramOutput(run.text), ReadFile(PROGRAM_SOURCE_DIR "/ShortFloatText.expected"));
}

}  // namespace
