/*
 * Checks the runtime's text and memory helpers with tables of inputs and expected results, using
 * std::string as the measure. Text is compared, written as decimal digits and duplicated into
 * allocated blocks, which the test frees itself. Raw copying and filling are tried at shifted
 * addresses, with a look at the byte behind the target.
 */
#include "libjava/host/runtime/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "libjava/kernel/vm/memory/allocator.h"

namespace {

// "[" and "{" differ only in bit 0x20, just as "A" and "a" do, so folding by that bit alone would
// wrongly match them.
TEST(RuntimeText, ComparesAPrefixIgnoringTheCaseOfAsciiLettersOnly) {
    const struct {
        const char* text;
        const char* pattern;
        int32_t equal;
    } cases[] = {
        {"CODEBASE", "codebase", 1},
        {"codebase=x", "CodeBase", 1},
        {"code", "codebase", 0},
        {"anything", "", 1},
        {"\xC9t\xE9", "\xE9T\xE9", 0},
        {"\xC9t\xE9", "\xC9T\xE9", 1},
        {"[", "{", 0},
    };
    for (auto [text, pattern, equal] : cases)
        EXPECT_EQ(cvStrEqualsIgnoreCase(text, cvStrLength(text), pattern, cvStrLength(pattern)),
                  equal)
            << text << " " << pattern;
}

TEST(RuntimeText, WritesDecimalTextOfEveryInt) {
    const struct {
        int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"}, {7, "7"}, {-45, "-45"}, {INT32_MAX, "2147483647"}, {INT32_MIN, "-2147483648"}};
    for (auto [value, text] : cases) {
        // Room for the longest result, "-2147483648": 11 characters and the terminator.
        char written[12] = {};
        // A null target only measures the text.
        EXPECT_EQ(cvIntToText(nullptr, value), std::string{text}.size());
        EXPECT_EQ(cvIntToText(written, value), std::string{text}.size());
        EXPECT_EQ(std::string{written}, text);
    }
}

TEST(RuntimeText, CopiesAtMostTheGivenLengthAndStopsAtTheEnd) {
    const struct {
        const char* source;
        uint32_t length;
        const char* copy;
    } cases[] = {{"applet", 3, "app"}, {"ab", 10, "ab"}, {nullptr, 5, ""}, {"x", 0, ""}};
    for (auto [source, length, copy] : cases) {
        char* made = cvStrDupN(source, length);
        ASSERT_NE(made, nullptr);
        EXPECT_STREQ(made, copy);
        // The block fits the copy and not the limit: "ab" with a limit of 10 takes 3 bytes.
        EXPECT_EQ(cvMallocSize(made), std::string{copy}.size() + 1);
        cvFree(made);
    }
}

TEST(RuntimeText, CopiesAndFillsAtEveryAlignment) {
    char source[80], target[80];
    for (int i = 0; i < 80; ++i)
        source[i] = static_cast<char>('A' + i % 26);
    for (size_t shift : {0, 1, 3}) {
        for (size_t count : {0, 3, 16, 17, 45}) {
            // Refilled each round, so that the byte behind the copy shows any overrun. The
            // furthest one looked at is 3 + 45 = 48, well inside the 80.
            cvMemFill(target, '.', sizeof target);
            cvMemCopy(target + shift, source + 1, count);
            EXPECT_EQ(std::string(target + shift, count), std::string(source + 1, count));
            EXPECT_EQ(target[shift + count], '.');
            cvMemFill(target + shift, 'z', count);
            EXPECT_EQ(std::string(target + shift, count), std::string(count, 'z'));
        }
    }
}

}  // namespace
