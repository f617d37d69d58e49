// Bitmaps in the display formats, and the frames of images.
#include <gtest/gtest.h>

#include "image/image.h"

namespace {

// Makes a finished bitmap from pixels listed row by row. The list must hold at least width *
// height values, since the iterator is not checked against its end, and the format must be one of
// 32 bits, as the rows are written as TPixel.
TBitmap Filled(PixelFormat format, int32_t width, int32_t height,
               std::initializer_list<TPixel> pixels) {
    TBitmap bitmap;
    // An ASSERT here would not compile, because it returns without a value and this function
    // returns a bitmap.
    EXPECT_TRUE(TBitmap_Allocate(bitmap, format, width, height));
    auto next = pixels.begin();
    for (int32_t y = 0; y < height; ++y) {
        for (TPixel& pixel : TBitmap_Row(bitmap, y))
            pixel = *next++;
    }
    // Allocation leaves a bitmap undecoded. Without the flag the image would pass over this frame
    // when it converts, as the unfinished frame further down shows.
    bitmap.decodedRows = height;
    bitmap.flags.set(BitmapFlag::Decoded);
    return bitmap;
}

TEST(Pixel, BlendsAChannelOverItsBackgroundAsTheScreenDoes) {
    const struct {
        uint8_t pixel, background, transparency, blended;
    } cases[] = {
        {200, 10, kOpaque, 200},
        {200, 10, kInvisible, 10},
        // (200 x 127 + 10 x 128 + 128) = 26808, and (26808 + 104) >> 8 = 105.
        {200, 10, 128, 105},
        {255, 255, 77, 255},
    };
    // Equal colours must blend to themselves at any transparency: for 255 over 255 at 77 the sum
    // is 255 x 255 + 128 = 65153, and (65153 + 254) >> 8 = 255. The plus before transparency makes
    // it print as a number and not as a character.
    for (auto [pixel, background, transparency, blended] : cases)
        EXPECT_EQ(TPixel_BlendChannel(pixel, background, transparency), blended) << +transparency;
}

TEST(Bitmap, ConvertsToEachDisplayFormat) {
    // Opaque, half through and just more than half through, and wholly invisible.
    const TPixel source[] = {0x00FF8040, 0x7F0000FF, 0x80FFFFFF, kTransparentPixel};
    const struct {
        PixelFormat format;
        uint16_t pixels[4];
        uint8_t alpha[4];
    } cases[] = {
        {PixelFormat::Rgb565, {0xFC08, 0x001F, 0xFFFF, 0x0000}, {}},
        {PixelFormat::Argb1555, {0x7E08, 0x001F, 0x8000, 0x8000}, {}},
        {PixelFormat::Rgb565Alpha, {0xFC08, 0x001F, 0xFFFF, 0x0000}, {0, 0, 255, 255}},
    };
    for (const auto& [format, pixels, alpha] : cases) {
        // Conversion replaces the bitmap's own pixels, so each format starts from a new one.
        TBitmap bitmap =
            Filled(PixelFormat::Argb32, 4, 1, {source[0], source[1], source[2], source[3]});
        ASSERT_TRUE(TBitmap_ConvertFormat(bitmap, format));
        EXPECT_EQ(bitmap.format, format);
        EXPECT_TRUE(bitmap.flags.has(BitmapFlag::Converted));
        EXPECT_TRUE(bitmap.flags.has(BitmapFlag::Decoded));
        for (int32_t x = 0; x < 4; ++x) {
            EXPECT_EQ(TBitmap_Row<uint16_t>(bitmap, 0)[x], pixels[x]) << x;
            // Transparency has one step in these formats: 0x7F becomes fully opaque and 0x80 fully
            // invisible. Argb1555 marks that with its top bit, 0x8000, and Rgb565Alpha in a
            // separate array, the only case in which the alpha column is compared.
            if (format == PixelFormat::Rgb565Alpha) {
                EXPECT_EQ(bitmap.alpha[x], alpha[x]) << x;
            }
        }
    }
}

TEST(Bitmap, PadsSixteenBitRowsToFourBytes) {
    TBitmap bitmap;
    ASSERT_TRUE(TBitmap_Allocate(bitmap, PixelFormat::Rgb565, 3, 2));
    // Three pixels of 2 bytes take 6, padded to 8, so two rows take 16. The alpha array has one
    // byte for each pixel and no padding: 3 x 2 = 6.
    EXPECT_EQ(TBitmap_RowBytes(bitmap), 8u);
    EXPECT_EQ(bitmap.pixels.size(), 16u);
    ASSERT_TRUE(TBitmap_Allocate(bitmap, PixelFormat::Rgb565Alpha, 3, 2));
    EXPECT_EQ(bitmap.alpha.size(), 6u);
}

TEST(Bitmap, RefusesASizeThatCannotBeHeld) {
    // The product 65536 x 65536 is 2^32, which would wrap to 0 in 32 bits and pass for a tiny
    // bitmap. A refusal must also leave pixels empty.
    const TSize sizes[] = {{0, 1}, {1, 0}, {-1, 5}, {65536, 65536}, {INT32_MAX, INT32_MAX}};
    for (TSize size : sizes) {
        TBitmap bitmap;
        EXPECT_FALSE(TBitmap_Allocate(bitmap, PixelFormat::Argb32, size.width, size.height))
            << size.width << " x " << size.height;
        EXPECT_TRUE(bitmap.pixels.empty());
    }
}

TEST(Bitmap, ScalesPixelsAndTheRowsDecodedInProportion) {
    TBitmap source = Filled(PixelFormat::Rgb32, 2, 2, {1, 2, 3, 4});
    source.decodedRows = 1;
    source.changedRows = {0, 1};
    TBitmap scaled;
    // A target pixel takes the source pixel at its position scaled down: column 3 of 4 reads 3 * 2
    // / 4 = 1, and row 2 of 3 reads 2 * 2 / 3 = 1. Target rows 0 and 1 both come from source row
    // 0, so one decoded row of 2 makes 2 decoded rows of 3, and the changed range ends there too.
    ASSERT_TRUE(TBitmap_ScaleInto(source, 4, 3, scaled));
    EXPECT_EQ(TBitmap_Row(scaled, 0)[0], 1u);
    EXPECT_EQ(TBitmap_Row(scaled, 0)[3], 2u);
    EXPECT_EQ(TBitmap_Row(scaled, 2)[1], 3u);
    EXPECT_EQ(scaled.decodedRows, 2);
    EXPECT_EQ(scaled.changedRows.end, 2);

    TBitmap copy;
    ASSERT_TRUE(TBitmap_InitScaledCopy(copy, PixelFormat::Rgb565, 1, 1, source));
    EXPECT_EQ(copy.format, PixelFormat::Rgb565);
    // Half of the source is decoded, and half of one row is rounded up to 1.
    EXPECT_EQ(copy.decodedRows, 1);
    EXPECT_TRUE(copy.flags.has(BitmapFlag::Decoded) && copy.flags.has(BitmapFlag::Converted));
}

TEST(Image, AnswersTheFirstFrameForIndexesBelowOneAndForAStill) {
    TImageFormatMap map;
    ScopedImage image{TImage_Create(map)};
    ASSERT_TRUE(image);
    EXPECT_EQ(image->loopCount, kLoopCountUnknown);
    EXPECT_EQ(image->currentFrame, kNoFrame);
    EXPECT_EQ(TImage_GetFrame(*image, 0), nullptr);

    TBitmap* first = TImage_AddFrame(*image, Filled(PixelFormat::Rgb32, 1, 1, {1}));
    // With a single frame any index answers it, even 5. Once there are two, an index past the end
    // gives null. The pointer first is compared again after the second frame is added, so adding a
    // frame must not move those already there.
    EXPECT_EQ(TImage_GetFrame(*image, 5), first);
    TBitmap* second = TImage_AddFrame(*image, Filled(PixelFormat::Rgb32, 1, 1, {2}));
    const struct {
        int32_t index;
        TBitmap* frame;
    } cases[] = {{-1, first}, {0, first}, {1, second}, {2, nullptr}};
    for (auto [index, frame] : cases)
        EXPECT_EQ(TImage_GetFrame(*image, index), frame) << index;
}

TEST(Image, ConvertsDecodedFramesToTheDisplayFormatOnce) {
    TImageFormatMap map;
    TImageFormatMap_Set(map, PixelFormat::Argb32, PixelFormat::Rgb565Alpha);
    // A format that was not set maps to itself.
    EXPECT_EQ(TImageFormatMap_Get(map, PixelFormat::Rgb32), PixelFormat::Rgb32);
    ScopedImage image{TImage_Create(map)};
    ASSERT_TRUE(TImage_AddFrame(*image, Filled(PixelFormat::Argb32, 1, 1, {kTransparentPixel})));
    ASSERT_TRUE(TImage_AddFrame(*image, Filled(PixelFormat::Rgb32, 1, 1, {0xFFFFFF})));
    TBitmap unfinished;
    ASSERT_TRUE(TBitmap_Allocate(unfinished, PixelFormat::Argb32, 1, 1));
    ASSERT_TRUE(TImage_AddFrame(*image, std::move(unfinished)));

    // The Rgb32 frame counts as pending although its format will stay the same; the pass must mark
    // it as done too, or the count would not fall to 0. The third frame was only allocated, never
    // flagged as decoded, so it is neither counted nor converted.
    EXPECT_EQ(TImage_CountPendingFrames(*image), 2);
    EXPECT_TRUE(TImage_ConvertFrames(*image));
    EXPECT_EQ(TImage_CountPendingFrames(*image), 0);
    EXPECT_EQ(image->frames[0]->format, PixelFormat::Rgb565Alpha);
    EXPECT_EQ(image->frames[1]->format, PixelFormat::Rgb32);
    EXPECT_EQ(image->frames[2]->format, PixelFormat::Argb32);

    image->frames[1]->delay = 40;
    // Freeing a frame gives up its pixels and the Decoded flag but keeps its size and delay, which
    // layout and animation can still use.
    TImage_FreeFrame(*image, 1);
    EXPECT_TRUE(image->frames[1]->pixels.empty());
    EXPECT_EQ(image->frames[1]->width, 1);
    EXPECT_EQ(image->frames[1]->delay, 40);
    EXPECT_FALSE(image->frames[1]->flags.has(BitmapFlag::Decoded));
}

TEST(Image, TilesTheCurrentFrameToCoverASize) {
    TImageFormatMap map;
    ScopedImage image{TImage_Create(map)};
    ASSERT_TRUE(TImage_AddFrame(
        *image, Filled(PixelFormat::Argb32, 3, 2, {1, 2, 3, 4, 5, kTransparentPixel})));
    ScopedImage tiled{TImage_CreateTiled(*image, 32, 32)};
    ASSERT_TRUE(tiled);
    ASSERT_EQ(TImage_GetFrameCount(*tiled), 1);
    const TBitmap& frame = *tiled->frames[0];
    // The width is rounded up to whole tiles: 32 is not a multiple of 3, so it becomes 33, while
    // the height is already a multiple of 2. The transparent pixel must be repeated as it is, not
    // blended.
    EXPECT_EQ(frame.width, 33);
    EXPECT_EQ(frame.height, 32);
    EXPECT_EQ(frame.decodedRows, 32);
    const TBitmap& tile = *image->frames[0];
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x)
            ASSERT_EQ(TBitmap_GetPixel(frame, x, y), TBitmap_GetPixel(tile, x % 3, y % 2))
                << x << ", " << y;
    }
}

}  // namespace
