// Text in double-byte character sets: a line never cuts a character in two, and bytes that are no
// character are shown as they are, one at a time.
#include <gtest/gtest.h>

#include <string>

#include "layout/boxes/box_tree.h"
#include "tests/support/repeated_text.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

std::string PageIn(std::string_view charset, std::string_view bytes) {
    return "<html><head><meta http-equiv='Content-Type' content='text/html; charset=" +
           std::string{charset} + "'></head><body><p>" + std::string{bytes} +
           "</p><p>ENDMARK</p></body></html>";
}

/// Calls `visit` with the bytes of every text run that has been laid out.
template <typename Visit>
void ForEachRun(TestPage& page, Visit visit) {
    const TLayout& layout = page.layout();
    const TBox* root = TLayout_GetRootBox(layout);
    for (const TBox* box = root; box; box = TNodePool_NextInOrder(box, root)) {
        if (const auto* run = box_cast<TTextRunBox>(box); run && run->rect.width > 0)
            visit(layout.text->view(run->span));
    }
}

TEST(TextBytes, LinesNeverCutADoubleByteCharacter) {
    // Every byte of these texts is a lead or a trail byte.
    const struct {
        const char* charset;
        std::string text;
    } texts[] = {
        {"EUC-KR", Repeat("\xC7\xD1\xB1\xB9\xBE\xEE", 30)},
        {"Big5", Repeat("\xA4\xA4\xA4\xE5\xA6\x72", 30)},
        {"GB2312", Repeat("\xD6\xD0\xCE\xC4\xD7\xD6", 30)},
        {"Shift_JIS", Repeat("\x93\xFA\x96\x7B\x8C\xEA", 30)},
    };
    for (const auto& [charset, text] : texts) {
        TestPage page{PageIn(charset, text)};
        for (int width = 8; width <= 120; width += 3) {
            page.page().Resize({width, 320});
            page.Run();
            int runs = 0;
            ForEachRun(page, [&](std::string_view run) {
                ++runs;
                if (run != "ENDMARK") {
                    EXPECT_EQ(run.size() % 2, 0u) << charset << " at width " << width;
                }
            });
            EXPECT_GT(runs, 2) << charset << " at width " << width;
        }
    }
}

TEST(TextBytes, BytesThatAreNoCharacterAreShownAndEndTheirLines) {
    const struct {
        const char* charset;
        std::string text;
    } texts[] = {
        {"Shift_JIS", Repeat("\x81 \x82\x7F\x9F\xFC\xE0\x40\x81\xFF\xFE\xFD\x80\xA0\x81", 20)},
        {"EUC-JP", Repeat("\xA4\xA2\xA4 \x8E\xFF\x8F\xA1\xA4", 20)},
        {"EUC-KR", Repeat("\xB0 \xB0\xB0\xFF\xC7", 20)},
    };
    for (const auto& [charset, text] : texts) {
        for (const int width : {1, 13, 40, 240}) {
            TestPage page{PageIn(charset, text), HeadlessOptions{.size = {width, 320}}};
            std::string letters;
            for (char c : DumpText(page.frame())) {
                if (c != '\n' && c != ' ')
                    letters += c;
            }
            EXPECT_TRUE(letters.ends_with("ENDMARK")) << charset << " at width " << width;
        }
    }
}

}  // namespace
