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

}  // namespace
