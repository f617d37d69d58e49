// The Japanese rules: some characters may not begin a line, some may not end one.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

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

/// The lines at every width from 24 to 240 that break one of the rules.
std::vector<std::string> LinesAgainstTheRules(TestPage& page) {
    std::vector<std::string> wrong;
    for (int width = 24; width <= 240; ++width) {
        page.page().Resize({width, 320});
        page.Run();
        for (const std::string& line : LinesOf(DumpText(page.frame()))) {
            const auto startsWith = [&](std::string_view text) { return line.starts_with(text); };
            const auto endsWith = [&](std::string_view text) { return line.ends_with(text); };
            if (std::ranges::any_of(kNotAtStart, startsWith) ||
                std::ranges::any_of(kNotAtEnd, endsWith))
                wrong.push_back(std::to_string(width) + ": " + line);
        }
    }
    return wrong;
}

TEST(JapaneseLines, NoLineBeginsOrEndsWithAForbiddenCharacter) {
    for (const char* fixture : {"japanese.html", "japanese-euc.html", "japanese-jis.html"}) {
        for (const bool halfWidth : {false, true}) {
            TestPage page;
            page.host.Set(Setting::MarkupOption, halfWidth);
            page.Load(ReadFixture(fixture));
            EXPECT_EQ(LinesAgainstTheRules(page), std::vector<std::string>{})
                << fixture << (halfWidth ? ", half-width" : "");
        }
    }
}

TEST(JapaneseLines, GreekAndCyrillicWordsBreakOnlyBetweenWords) {
    // Kana puts the page in Shift_JIS, where these letters take two bytes as kanji do.
    TestPage page{HeadlessOptions{.size = {70, 320}}};
    page.Load(
        "<meta charset=utf-8><p>\xe3\x81\x82 \xd0\x94\xd0\xbe\xd0\xba\xd1\x83\xd0\xbc"
        "\xd0\xb5\xd0\xbd\xd1\x82 \xce\xb1\xce\xb2\xce\xb3\xce\xb4");
    EXPECT_EQ(DumpText(page.frame()), "\xe3\x81\x82\nДокумент\nαβγδ\n");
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
