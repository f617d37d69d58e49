// Which sizes of image the settings let through, and at which size each is decoded.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/document.h"
#include "core/document/document_class.h"
#include "image/image.h"
#include "layout/images/image_entry.h"
#include "tests/support/fixture_file.h"
#include "tests/support/test_page.h"

namespace {

/// Where a PNG file's width begins: after the signature and the first chunk's length and type.
constexpr size_t kPngSizeOffset = 16;
constexpr size_t kPngSizeEnd = kPngSizeOffset + 8;

/// The bytes of a PNG file up to the end of the size that it declares, and a little more.
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string header = ReadFixture("gradient.png").substr(0, kPngSizeOffset);
    for (const uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            header += static_cast<char>(side >> shift);
    }
    return header + "\x08\x02";
}

/// Whether the page paints that icon of the browser's own.
bool ShowsIcon(TestPage& page, BuiltinImage icon) {
    const TImage* image = page.document().documentClass->images.builtinImage(icon);
    return std::ranges::any_of(page.Paint(), [&](const DrawOp& op) {
        return op.kind == DrawOp::Kind::Image && op.bitmap == TImage_GetFrame(*image, 0);
    });
}

/// The page's one image from a file, or null.
const TImageEntry* EntryOf(TestPage& page) {
    for (TTreeNode* node = page.document().images.resources.firstChild; node;
         node = node->nextSibling) {
        const auto* entry = static_cast<TDocResourceEntry*>(node);
        if (entry->kind != DocResourceKind::Image)
            continue;
        const auto* image = static_cast<const TImageEntry*>(entry);
        if (!image->flags.has(ImageFlag::Placeholder))
            return image;
    }
    return nullptr;
}

TEST(ImageSizes, ThoseBeyondTheLimitsShowTheBrokenIcon) {
    const struct {
        uint32_t width, height;
        int pixelLimit;
        bool shown;
    } cases[] = {
        {32767, 2, -1, true},       {2, 32767, -1, true}, {32768, 1, -1, false},
        {1, 32768, -1, false},      {0, 5, -1, false},    {5, 0, -1, false},
        {0x80000000, 1, -1, false}, {10, 10, 100, true},  {10, 11, 100, false},
        {20, 20, 0, false},
    };
    for (const auto [width, height, pixelLimit, shown] : cases) {
        TestPage page;
        page.host.Set(Setting::MaxImagePixels, pixelLimit);
        // The file stops short of its pixels, so that only its size can fail it.
        page.site.Add("x.png", PngHeader(width, height), "image/png").stallAt = kPngSizeEnd;
        page.Load("<img src=x.png width=40 height=30>");
        EXPECT_EQ(ShowsIcon(page, BuiltinImage::Loading), shown)
            << width << " x " << height << " within " << pixelLimit;
        EXPECT_EQ(ShowsIcon(page, BuiltinImage::Broken), !shown)
            << width << " x " << height << " within " << pixelLimit;
    }
}

// The picture is 40 x 30.
TEST(ImageSizes, AreDecodedWithinTheLimitsOfTheSettingsAndTheView) {
    const struct {
        int maxWidth, maxHeight;
        bool fitToWidth;
        TSize view, decoded;
    } cases[] = {
        {0, 0, false, {240, 320}, {40, 30}},   {20, 0, false, {240, 320}, {20, 15}},
        {0, 15, false, {240, 320}, {20, 15}},  {20, 6, false, {240, 320}, {8, 6}},
        {-1, 0, false, {20, 320}, {20, 15}},   {0, -1, false, {240, 12}, {16, 12}},
        {-1, -1, false, {240, 320}, {40, 30}}, {0, 0, true, {20, 320}, {20, 15}},
        {100, 0, true, {20, 320}, {20, 15}},   {8, 0, true, {20, 320}, {8, 6}},
    };
    for (const auto [maxWidth, maxHeight, fitToWidth, view, decoded] : cases) {
        TestPage page{HeadlessOptions{.size = view}};
        page.host.Set(Setting::MaxImageWidth, maxWidth);
        page.host.Set(Setting::MaxImageHeight, maxHeight);
        page.host.Set(Setting::FitToWidth, fitToWidth);
        page.site.Add("gradient.png", ReadFixture("gradient.png"), "image/png");
        page.Load("<img src=gradient.png>");
        const TImageEntry* entry = EntryOf(page);
        ASSERT_TRUE(entry);
        const std::string what = std::to_string(maxWidth) + " x " + std::to_string(maxHeight) +
                                 (fitToWidth ? " fitting " : " in ") + std::to_string(view.width) +
                                 " x " + std::to_string(view.height);
        EXPECT_EQ(entry->naturalSize, (TSize{40, 30})) << what;
        const TBitmap* frame = entry->image ? TImage_GetFrame(*entry->image, 0) : nullptr;
        ASSERT_TRUE(frame) << what;
        EXPECT_EQ((TSize{frame->width, frame->height}), decoded) << what;
    }
}

}  // namespace
