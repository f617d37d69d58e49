// The Japanese rules: some characters may not begin a line, some may not end one.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

std::string ReadFixture(std::string_view name) {
    std::ifstream file{std::string{TEST_DATA_DIR} + '/' + std::string{name}};
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in{text};
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// In UTF-8, as the text dump gives them; katakana and punctuation may be shown half-width.
constexpr std::string_view kNotAtStart[] = {"」", "。", "、", "）", "ゃ", "ゅ", "ょ", "っ", "ァ",
                                            "ィ", "ゥ", "｣",  "｡",  "､",  "ｧ",  "ｨ",  "ｩ",  ")"};
constexpr std::string_view kNotAtEnd[] = {"「", "（", "｢", "("};

TEST(JapaneseLines, NoLineBeginsOrEndsWithAForbiddenCharacter) {
    for (const bool halfWidth : {false, true}) {
        TestPage page{HeadlessOptions{.size = {240, 320}}};
        page.host.Set(Setting::MarkupOption, halfWidth);
        page.Load(ReadFixture("japanese.html"));
        for (int width = 24; width <= 240; ++width) {
            page.page().Resize({width, 320});
            page.Run();
            const std::vector<std::string> lines = LinesOf(DumpText(page.frame()));
            ASSERT_GT(lines.size(), 1u);
            for (const std::string& line : lines) {
                for (std::string_view start : kNotAtStart)
                    EXPECT_FALSE(line.starts_with(start)) << "at width " << width << ": " << line;
                for (std::string_view end : kNotAtEnd)
                    EXPECT_FALSE(line.ends_with(end)) << "at width " << width << ": " << line;
            }
        }
    }
}

TEST(JapaneseLines, BreakAnywhereWhenTheRulesAreOff) {
    TestPage page{HeadlessOptions{.size = {240, 320}}};
    page.host.Set(ExtraSetting::JapaneseLineBreaking, false);
    page.Load(ReadFixture("japanese.html"));
    bool startedWithClosing = false;
    for (int width = 24; width <= 240 && !startedWithClosing; ++width) {
        page.page().Resize({width, 320});
        page.Run();
        for (const std::string& line : LinesOf(DumpText(page.frame()))) {
            for (std::string_view start : kNotAtStart)
                startedWithClosing |= line.starts_with(start);
        }
    }
    EXPECT_TRUE(startedWithClosing);
}

}  // namespace
