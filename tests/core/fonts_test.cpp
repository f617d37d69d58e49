// The fonts of a document, as the host's font table offers them.
#include <gtest/gtest.h>

#include "core/document/fonts.h"
#include "core/frame.h"
#include "core/frames/frame_gfx.h"
#include "tests/support/test_page.h"

namespace {

TEST(Fonts, SizeIndexesBeyondTheTableTakeItsSmallestSize) {
    TestPage page{"<p>text"};
    const THostFontTable& table = TFrame_GetHostFontTable(page.frame());
    const int smallest = table.sizes.back();
    ASSERT_GT(smallest, 0);
    for (int index : {1 - THostFontTable::kSizeCount, -8, -100, INT32_MIN}) {
        TDocFont* font =
            TDocument_GetFont(page.document(), nullptr, {.size = index}, Charset::Latin1);
        ASSERT_NE(font, nullptr) << index;
        EXPECT_EQ(font->metrics.height,
                  TDocument_GetFont(page.document(), nullptr, {.size = smallest}, Charset::Latin1)
                      ->metrics.height)
            << index;
    }
}

// A host may leave the widths of ASCII to be measured as text holds them. Each is asked for once
// and kept; a byte beyond ASCII, which means something else in another charset, is asked for each
// time.
TEST(Fonts, AnUnmeasuredWidthIsAskedForOnceAndKeptOnlyForAscii) {
    TestPage page{"<p>text"};
    TDocument& document = page.document();
    TDocFont& font = *TDocument_GetFont(document, nullptr, {.size = 0}, Charset::Latin1);
    ASSERT_TRUE(font.hasWidths);
    const int16_t width = font.widths['a'];
    ASSERT_GT(width, 0);
    font.widths.fill(kUnmeasuredCharWidth);

    EXPECT_EQ(TDocument_MeasureText(document, font, "ab\tba\xe9", Charset::Latin1), 6 * width);
    for (const uint8_t byte : {uint8_t{'a'}, uint8_t{'b'}, uint8_t{'\t'}})
        EXPECT_EQ(font.widths[byte], width) << byte;
    for (const uint8_t byte : {uint8_t{'c'}, uint8_t{0xe9}})
        EXPECT_EQ(font.widths[byte], kUnmeasuredCharWidth) << byte;
}

}  // namespace
