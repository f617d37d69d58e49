// Reading "corvel.conf".
#include "libjava/host/plugin/config_file.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Keeps the order of the entries, since the tests check it.
std::vector<std::string> Entries(const CvConfigSettings& settings) {
    std::vector<std::string> entries;
    for (const auto& [key, value] : settings.sectionEntries)
        entries.push_back(key + "=" + value);
    return entries;
}

// The last heapsize wins (2048 over 1024), an unknown key is no fault, and the last line needs no
// line end.
TEST(ConfigFile, ReadsSizesAndTheClassPathWithQuotesCommentsAndAnyLineEnd) {
    CvConfigSettings settings;
    EXPECT_EQ(cvParseConfig("heapsize = 1024\r\nstacksize=64\rclasspath = \"a b\" # c\n"
                            "  \t\n# only a comment\nunknown = 3\nheapsize = 2048",
                            settings),
              CvConfigResult::Read);
    EXPECT_EQ(settings.heapKilobytes, 2048);
    EXPECT_EQ(settings.stackKilobytes, 64);
    EXPECT_EQ(settings.classPath, "a b");
}

// Text without leading digits gives 0, and so does a number too large for 32 bits: 99999999999 is
// not clamped to the maximum.
TEST(ConfigFile, ReadsNumbersUpToTheirFirstOtherCharacter) {
    const struct {
        const char* text;
        int32_t number;
    } cases[] = {
        {"64", 64}, {"+7k", 7}, {"-5", -5}, {"none", 0}, {"", 0}, {"99999999999", 0},
    };
    for (auto [text, number] : cases)
        EXPECT_EQ(cvConfigNumber(text), number) << text;
}

// Only " # two" is cut off here, so an earlier mark stays part of the value.
TEST(ConfigFile, KeepsTheValueUpToTheLastCommentMark) {
    CvConfigSettings settings;
    EXPECT_EQ(cvParseConfig("classpath = value # one # two", settings), CvConfigResult::Read);
    EXPECT_EQ(settings.classPath, "value # one");
}

TEST(ConfigFile, TurnsTheEntriesOfEverySectionIntoPropertiesNewestFirst) {
    CvConfigSettings settings;
    EXPECT_EQ(cvParseConfig("<props>\na = 1\n</props>\n< other >\nb = 2\nflag\nx = y = z\n"
                            "</other> trailing text",
                            settings),
              CvConfigResult::Read);
    // Section names leave no trace in the result. Only the first "=" splits a line, so "x = y = z"
    // has the value "y = z", and "flag" without one gets an empty value.
    EXPECT_EQ(Entries(settings), (std::vector<std::string>{"x=y = z", "flag=", "b=2", "a=1"}));
}

TEST(ConfigFile, StopsAtTheFirstFaultAndKeepsWhatCameBefore) {
    // The faults are a wrong, missing or unopened closing tag, a nested section, a tag without ">"
    // and misplaced quotes. Quotes inside a value are refused even in pairs, and an odd one counts
    // even within a comment.
    const struct {
        const char* text;
        std::vector<std::string> entries;
    } cases[] = {
        {"<p>\na = 1\n</q>\nb = 2", {"a=1"}},
        {"<p>\na = 1\n<q>\n</q>\n</p>", {"a=1"}},
        {"<p>\na = 1\n", {"a=1"}},
        {"</p>\n", {}},
        {"<p\na = 1\n", {}},
        {"<p>\na = 1\nb = \"x\n</p>", {"a=1"}},
        {"<p>\na = 1\nb = x\"y\"z\n</p>", {"a=1"}},
        {"<p>\na = 1\n# \"odd quote in a comment\n</p>", {"a=1"}},
    };
    for (const auto& [text, entries] : cases) {
        // Fresh settings for each case, as entries from the case before would otherwise add up.
        CvConfigSettings settings;
        EXPECT_EQ(cvParseConfig(text, settings), CvConfigResult::Malformed) << text;
        EXPECT_EQ(Entries(settings), entries) << text;
    }
}

}  // namespace
