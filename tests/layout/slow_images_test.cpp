// Images that arrive slowly: the alternative text first, then the rows that have come, then the
// whole picture.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/document/document_class.h"
#include "image/image.h"
#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"
#include "tools/headless/box_dump.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Opens pages whose pictures come in small chunks, are cut short or stall at a chosen byte, then
// checks the boxes laid out and the operations painted. Each test adds its files to the page's
// site before it opens the page. Describe joins a list of paint operations, one to a line, as the
// message of a failed check.
std::string Describe(const std::vector<DrawOp>& ops) {
    std::string text;
    for (const DrawOp& op : ops)
        text += op.ToString() + '\n';
    return text;
}

/// Where a PNG file's width begins: after the signature and the first chunk's length and type.
constexpr size_t kPngSizeOffset = 16;

// A picture that still lacks rows fails here by its height; x is left to the caller because two
// copies stand side by side.
bool IsPictureAt(const DrawOp& op, int x, int height) {
    return op.kind == DrawOp::Kind::Image && op.rect.x == x && op.rect.y == 2 &&
           op.rect.width == 40 && op.rect.height == height;
}

TEST(SlowImages, ShowTheirTextThenTheirRowsThenAll) {
    TestPage page;
    page.site.Add("gradient.png", ReadFixture("gradient.png"), "image/png").chunkSize = 64;
    page.site.Add("index.html", "<img src=gradient.png alt=Gradient><img src=gradient.png>",
                  "text/html");
    page.StartOpening("index.html");
    bool textShown = false;
    int rowsShown = 0;
    // The condition never answers true, so it serves to paint and inspect the page each time it is
    // asked.
    page.host.RunUntil([&] {
        const std::vector<DrawOp> ops = page.Paint();
        const bool whole =
            std::ranges::any_of(ops, [](const DrawOp& op) { return IsPictureAt(op, 2, 30); });
        // The second img has no alt, so this text can only stand for the first picture, and it
        // counts only until that one is whole.
        textShown |= !whole && std::ranges::any_of(
                                   ops, [](const DrawOp& op) { return op.text == "Gradient"; });
        // Keeps the tallest partial picture seen; one of the full 30 rows is no evidence of
        // gradual painting.
        for (const DrawOp& op : ops) {
            if (op.kind == DrawOp::Kind::Image && op.rect.x == 2 && op.rect.height < 30)
                rowsShown = std::max(rowsShown, op.rect.height);
        }
        return false;
    });
    page.Run();
    EXPECT_TRUE(textShown);
    EXPECT_GT(rowsShown, 1);
    const std::vector<DrawOp> ops = page.Paint();
    EXPECT_TRUE(std::ranges::any_of(ops, [](const DrawOp& op) { return IsPictureAt(op, 2, 30); }))
        << Describe(ops);
    // The second picture starts where the first ends: 2 + 40 = 42.
    EXPECT_TRUE(std::ranges::any_of(ops, [](const DrawOp& op) { return IsPictureAt(op, 42, 30); }))
        << Describe(ops);
    // Two elements with the same source share one request.
    EXPECT_EQ(std::ranges::count(page.site.requestedNames(), "gradient.png"), 1);
}

TEST(SlowImages, ACutOneShowsTheBrokenIcon) {
    TestPage page;
    page.site.Add("cut.png", ReadFixture("gradient.png").substr(0, 300), "image/png");
    page.Load("<img src=cut.png alt=Cut width=40 height=30>");
    const TImage* broken = page.document().documentClass->images.builtinImage(BuiltinImage::Broken);
    ASSERT_TRUE(broken);
    const std::vector<DrawOp> ops = page.Paint();
    // The markup fixes the box at 40x30 either way, so the icon is told by its bitmap, not its
    // size.
    EXPECT_TRUE(std::ranges::any_of(ops, [&](const DrawOp& op) {
        return op.kind == DrawOp::Kind::Image && op.bitmap == TImage_GetFrame(*broken, 0);
    })) << Describe(ops);
}

TEST(SlowImages, AreLaidOutAtTheirSizeOnceTheirHeaderHasCome) {
    const std::string gradient = ReadFixture("gradient.png");
    TestPage page;
    // PNG keeps width and height in four bytes each, so 16 + 8 = 24 bytes are just enough to know
    // the size.
    page.site.Add("gradient.png", gradient, "image/png").stallAt = kPngSizeOffset + 8;
    page.Load("<img src=gradient.png alt=Gradient>after");
    const std::string boxes = DumpBoxes(page.frame());
    EXPECT_THAT(boxes, HasSubstr("image 2,2 40x30"));
    // The text follows at 2 + 40 = 42 and is 5 x 5 = 25 wide.
    EXPECT_THAT(boxes, HasSubstr("text 42,24 25x10 \"after\""));
    const std::vector<DrawOp> ops = page.Paint();
    // The box has its full size, yet no picture is painted in it, as no rows have come.
    EXPECT_FALSE(std::ranges::any_of(ops, [](const DrawOp& op) { return IsPictureAt(op, 2, 30); }))
        << Describe(ops);

    // One byte short of the size, the page waits.
    TestPage cut;
    cut.site.Add("gradient.png", gradient, "image/png").stallAt = kPngSizeOffset + 7;
    cut.Load("<img src=gradient.png alt=Gradient>after");
    EXPECT_THAT(DumpBoxes(cut.frame()), Not(HasSubstr("image")));
}

}  // namespace
