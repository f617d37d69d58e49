// Decoded images: pixels stored from direct and indexed colour models, their transparency, and
// how they are drawn; offscreen images read back.

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "libjava/awt/draw/pixel_blits.h"
#include "offscreen_canvas.h"

namespace {

// These tests store pixels through a colour model or index tables into an image of 565 pixels with
// a separate alpha array, let compact() reduce that alpha to a mask or to nothing, then draw the
// result and read the canvas back. Strip covers the storing half with one-row images. FourPixels
// wraps a stored and compacted image in the record that the drawing calls take. The closing
// PixelBlits tests call the blend and copy routines directly, so their rounding, mask bits and
// clip edges are pinned without an image or a graphics context.
const CvColorModelInfo kArgb = cvColorModelOf(0xFF0000, 0xFF00, 0xFF, 0xFF000000u);
const CvColorModelInfo kRgb = cvColorModelOf(0xFF0000, 0xFF00, 0xFF, 0);

constexpr CvPixel565 kRed565 = 0xF800, kGreen565 = 0x07E0, kBlue565 = 0x001F;
constexpr uint8_t kOpaque = 255;

/// An image of one row, its pixels given in ARGB.
struct Strip {
    // The image's width is read from source, not from the argument, which has been moved from by
    // then. This relies on source being declared before image, since members are initialised in
    // order of declaration.
    explicit Strip(std::vector<int32_t> argb, CvPixel565 background = kBlack565)
        : source{std::move(argb)}, image{static_cast<int32_t>(source.size()), 1, background} {
        store.w = static_cast<int32_t>(source.size());
        store.h = 1;
        store.scansize = store.w;
    }
    CvAwtDrawResult Store(const CvColorModelInfo& model = kArgb) {
        return image.setPixelsDirect(store, source, model);
    }
    CvPixel565 Pixel(int x) { return image.pixels.Row<CvPixel565>(0)[x]; }

    std::vector<int32_t> source;
    CvAwtImage image;
    CvPixelStore store;
};

TEST(DecodedImage, StoresDirectColourPixelsWithTheirAlpha) {
    // The expected values pin how a channel of another width becomes five or six bits. Red 4 of 7
    // in three bits becomes 18 of 31, which is 0x9000, and blue 512 of 1023 in ten bits becomes 16
    // of 31. In 0xFFDF the six bits of green are 111110, while the last five-bit green case
    // reaches 111111. Half-transparent red keeps its full colour: alpha is stored beside the pixel
    // and not multiplied in.
    const struct {
        const char* what;
        CvColorModelInfo model;
        uint32_t argb;
        CvPixel565 pixel;
        uint8_t alpha;
    } cases[] = {
        {"opaque white", kArgb, 0xFFFFFFFF, 0xFFFF, kOpaque},
        {"red half transparent", kArgb, 0x80FF0000, kRed565, 128},
        {"RGB ignores the top byte", kRgb, 0x000000FF, kBlue565, kOpaque},
        {"5-5-5 above the low half leaves green's lowest bit clear",
         cvColorModelOf(0x7C000000, 0x3E00000, 0x1F0000, 0), 0x7FFF0000, 0xFFDF, kOpaque},
        {"one bit of alpha is opaque", cvColorModelOf(0xF800, 0x7E0, 0x1F, 0x10000), 0x1FFFF,
         0xFFFF, kOpaque},
        {"the white of three-three-two bits is white", cvColorModelOf(0xE0, 0x1C, 0x03, 0), 0xFF,
         0xFFFF, kOpaque},
        {"four of seven in three bits of red", cvColorModelOf(0xE0, 0x1C, 0x03, 0), 0x80, 0x9000,
         kOpaque},
        {"one bit a channel at full strength", cvColorModelOf(0x8, 0x4, 0x2, 0x1), 0xF, 0xFFFF,
         kOpaque},
        {"five bits of green reach full green", cvColorModelOf(0x7C00, 0x3E0, 0x1F, 0x8000), 0x83E0,
         kGreen565, kOpaque},
        {"ten-bit channels lose their low bits", cvColorModelOf(0x3FF00000, 0xFFC00, 0x3FF, 0),
         0x3FF00000 | 0x200, 0xF800 | 0x10, kOpaque},
    };
    for (const auto& [what, model, argb, pixel, alpha] : cases) {
        Strip strip{{static_cast<int32_t>(argb)}};
        EXPECT_EQ(strip.Store(model), CvAwtDrawResult::Done) << what;
        EXPECT_EQ(strip.Pixel(0), pixel) << what;
        EXPECT_EQ(strip.image.alpha[0], alpha) << what;
    }
}

TEST(DecodedImage, StoresIndexedPixelsThroughTheTables) {
    // Entry 1 becomes red 0xFF >> 3 = 31, green 0x80 >> 2 = 32 and blue 0x08 >> 3 = 1. Shifted
    // into place, green is 32 << 5, the same as the 0x80 << 3 expected below.
    const std::array<uint8_t, 2> alpha{0, kOpaque}, red{0, 0xFF}, green{0, 0x80}, blue{0, 0x08};
    const CvIndexTables tables{alpha, blue, green, red};
    CvAwtImage image{2, 1, kBlack565};
    const CvPixelStore store{.w = 2, .h = 1, .scansize = 2};
    const std::array<uint8_t, 2> bytes{1, 0};
    ASSERT_EQ(image.setPixelsIndexed8(store, bytes, tables), CvAwtDrawResult::Done);
    EXPECT_EQ(image.pixels.Row<CvPixel565>(0)[0], 0xF800 | 0x80 << 3 | 1);
    EXPECT_EQ(image.alpha[0], kOpaque);
    EXPECT_EQ(image.alpha[1], 0);

    // The tables have two entries, so 0 and 1 are the only valid indices. One bad index refuses
    // the whole call, whichever place it has in the row, and pixel 1 still holds the black of
    // entry 0 from the first store.
    const std::array<int32_t, 2> tooLarge{1, 2}, negative{-1, 0};
    EXPECT_EQ(image.setPixelsIndexed32(store, tooLarge, tables), CvAwtDrawResult::BadArgument);
    EXPECT_EQ(image.setPixelsIndexed32(store, negative, tables), CvAwtDrawResult::BadArgument);
    EXPECT_EQ(image.pixels.Row<CvPixel565>(0)[1], 0);
}

TEST(DecodedImage, RefusesSourcesOutsideTheirArrayAndClipsToTheImage) {
    // A 3 x 2 image from an array of 6.
    const struct {
        const char* what;
        CvPixelStore store;
        CvAwtDrawResult result;
        const char* stored;  // which pixels became white
    } cases[] = {
        {"all", {0, 0, 3, 2, 0, 3}, CvAwtDrawResult::Done, "######"},
        {"offset past the end", {0, 0, 3, 2, 1, 3}, CvAwtDrawResult::BadArgument, "......"},
        {"negative offset", {0, 0, 3, 1, -1, 3}, CvAwtDrawResult::BadArgument, "......"},
        {"scansize past the end", {0, 0, 2, 2, 0, 5}, CvAwtDrawResult::BadArgument, "......"},
        {"negative scansize from the last row",
         {0, 0, 3, 2, 3, -3},
         CvAwtDrawResult::Done,
         "######"},
        {"negative scansize before the start",
         {0, 0, 3, 2, 0, -3},
         CvAwtDrawResult::BadArgument,
         "......"},
        {"left of the image", {-1, 0, 3, 1, 0, 3}, CvAwtDrawResult::Done, "##...."},
        {"below the image", {1, 1, 5, 5, 0, 1}, CvAwtDrawResult::Done, "....##"},
        {"above the image", {0, -1, 3, 2, 0, 3}, CvAwtDrawResult::Done, "###..."},
        {"empty", {0, 0, 0, 2, 99, 3}, CvAwtDrawResult::Done, "......"},
        {"far off the image",
         {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, 0, 3},
         CvAwtDrawResult::Done,
         "......"},
        {"huge scansize", {0, 0, 3, 2, 0, INT32_MAX}, CvAwtDrawResult::BadArgument, "......"},
    };
    const std::vector<int32_t> white(6, static_cast<int32_t>(0xFFFFFFFF));
    for (const auto& [what, store, result, stored] : cases) {
        // Each case starts from a black image, so a white pixel can only come from its own store,
        // and a refused store must leave all six black.
        CvAwtImage image{3, 2, kBlack565};
        EXPECT_EQ(image.setPixelsDirect(store, white, kArgb), result) << what;
        std::string seen;
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                seen += image.pixels.Row<CvPixel565>(y)[x] == kWhite565 ? '#' : '.';
        EXPECT_EQ(seen, stored) << what;
    }
}

TEST(DecodedImage, CompactsToAMaskOrNothingUnlessAlphaIsPartial) {
    Strip opaque{{-1, -1}};
    opaque.Store();
    opaque.image.compact();
    EXPECT_EQ(opaque.image.transparency, CvAwtTransparency::Opaque);
    EXPECT_FALSE(opaque.image.alpha);
    EXPECT_FALSE(opaque.image.mask);

    // Only alphas 0 and 255 occur here, so one bit a pixel is enough. The mask runs from the top
    // bit down and a set bit means transparent: pixel 1 gives 0x40. The transparent pixel shows
    // the image's black background, not the white that came with it.
    Strip holed{{-1, 0x00FFFFFF, -1}};
    holed.Store();
    holed.image.compact();
    EXPECT_EQ(holed.image.transparency, CvAwtTransparency::Masked);
    EXPECT_EQ(holed.Pixel(1), kBlack565);
    EXPECT_EQ(holed.image.mask[0], 0x40);

    // An alpha of 127 does not fit in one bit, so a single such pixel makes the image keep its
    // alpha array.
    Strip partial{{-1, 0x7FFFFFFF}};
    partial.Store();
    partial.image.compact();
    EXPECT_EQ(partial.image.transparency, CvAwtTransparency::Partial);
    EXPECT_TRUE(partial.image.alpha);
}

// After compact() the row is described by a mask with pixels 0 and 2 transparent. A later store
// needs alpha values again, so those of the untouched pixels must come back as 0 and 255. The
// image then counts as Partial until the next compact(), which finds only pixel 0 transparent and
// gives 0x80.
TEST(DecodedImage, StoringAgainKeepsTheTransparencyAroundIt) {
    Strip strip{{0x00FFFFFF, -1, 0x00FFFFFF}, kWhite565};
    strip.Store();
    strip.image.compact();
    ASSERT_EQ(strip.image.transparency, CvAwtTransparency::Masked);
    strip.source = {static_cast<int32_t>(0xFF0000FF)};
    // Only the pixel at x = 2 is replaced, from a source that now holds a single value; the image
    // keeps its width of three.
    strip.store = {.x = 2, .y = 0, .w = 1, .h = 1, .scansize = 1};
    strip.Store();
    EXPECT_EQ(strip.image.transparency, CvAwtTransparency::Partial);
    EXPECT_EQ((std::array{strip.image.alpha[0], strip.image.alpha[1], strip.image.alpha[2]}),
              (std::array<uint8_t, 3>{0, kOpaque, kOpaque}));
    strip.image.compact();
    EXPECT_EQ(strip.image.transparency, CvAwtTransparency::Masked);
    EXPECT_EQ(strip.image.mask[0], 0x80);
}

TEST(OffscreenImage, ReadsBackWithTheLowBitsFilled) {
    const struct {
        CvJavaRgb background;
        uint32_t read;
    } cases[] = {{0xFFFFFF, 0xFFFFFFFF},
                 {0x000000, 0xFF000000},
                 {0x123456, 0xFF173757},
                 {0x0000FF, 0xFF0000FF}};
    for (const auto [background, read] : cases) {
        CvAwtOffscreenImage image{2, 2, background};
        std::array<int32_t, 4> out{};
        ASSERT_EQ(cvAwtReadPixels(image, out, 0, 0, 2, 2), CvAwtDrawResult::Done);
        // The last of the four values is checked, so the second row must have been read too.
        EXPECT_EQ(static_cast<uint32_t>(out[3]), read) << background;
    }
    CvAwtOffscreenImage image{2, 2, 0};
    // Four pixels do not fit in three elements, and the read is refused.
    std::array<int32_t, 3> small{};
    EXPECT_EQ(cvAwtReadPixels(image, small, 0, 0, 2, 2), CvAwtDrawResult::BadArgument);
}

/// A 4 x 1 image: opaque red, transparent, white at alpha 128, opaque blue.
std::unique_ptr<CvAwtImageRec> FourPixels(bool compacted) {
    auto owned = std::make_unique<CvAwtImageRec>();
    CvAwtImageRec& record = *owned;
    record.kind = CvAwtImageRecKind::Decoded;
    record.width = 4;
    record.height = 1;
    auto image = std::make_unique<CvAwtImage>(4, 1, kWhite565);
    // compact() runs for both values of the flag. What differs is the third pixel: alpha 128
    // forces the alpha array to stay, while a fully transparent pixel leaves only alphas 0 and 255
    // and so gives a mask. The two forms are drawn differently, and the tests need both.
    const std::vector<int32_t> argb{static_cast<int32_t>(0xFFFF0000), 0x00FFFFFF,
                                    compacted ? 0 : static_cast<int32_t>(0x80FFFFFF),
                                    static_cast<int32_t>(0xFF0000FF)};
    image->setPixelsDirect({.w = 4, .h = 1, .scansize = 4}, argb, kArgb);
    image->compact();
    record.image = std::move(image);
    return owned;
}

TEST(DecodedImage, LeavesTheDestinationUnderItsTransparentPixels) {
    const CvPixel565 grey = cvBlend565(kWhite565, kBlack565, 128);
    // The image is drawn at x = 1, so its pixels land on 1 to 4 of the canvas. The clip leaves
    // canvas pixels 2 and 3, which are the image's transparent pixel and its third one. The third
    // shows as grey with partial alpha and not at all with the mask.
    const struct {
        const char* what;
        bool compacted;
        bool clipped;
        std::array<CvPixel565, 6> row;
    } cases[] = {
        {"partial alpha", false, false, {kBlack565, kRed565, kBlack565, grey, kBlue565, kBlack565}},
        {"masked", true, false, {kBlack565, kRed565, kBlack565, kBlack565, kBlue565, kBlack565}},
        {"partial alpha, clipped",
         false,
         true,
         {kBlack565, kBlack565, kBlack565, grey, kBlack565, kBlack565}},
        {"masked, clipped",
         true,
         true,
         {kBlack565, kBlack565, kBlack565, kBlack565, kBlack565, kBlack565}},
    };
    for (const auto& [what, compacted, clipped, row] : cases) {
        OffscreenCanvas canvas{6, 1, kBlackRgb};
        const auto record = FourPixels(compacted);
        if (clipped)
            cvAwtGraphicsClipRect(*canvas.graphics, 2, 0, 2, 1);
        EXPECT_EQ(cvAwtDrawImage(*canvas.graphics, *record, 1, 0), CvAwtDrawResult::Done);
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(canvas.At(x, 0), row[x]) << what << " at " << x;
    }
    // The rows above take grey from cvBlend565 itself, so its value is fixed here separately.
    EXPECT_EQ(grey, 15 << 11 | 31 << 5 | 15);
}

TEST(DecodedImage, ScalesMirrorsAndSkipsWhatLiesOutsideTheSource) {
    // Swapped destination corners mirror: canvas pixel 0 takes source pixel 3, blue. In the last
    // case canvas pixel x takes source pixel 2 + x, so from x = 2 on the source has no pixel and
    // the canvas keeps its black.
    const struct {
        const char* what;
        std::array<int32_t, 8> corners;  // destination, then source
        std::array<CvPixel565, 8> row;
    } cases[] = {
        {"mirrored",
         {4, 0, 0, 1, 0, 0, 4, 1},
         {kBlue565, kWhite565, kWhite565, kRed565, kBlack565, kBlack565, kBlack565, kBlack565}},
        {"doubled",
         {0, 0, 8, 1, 0, 0, 4, 1},
         {kRed565, kRed565, kWhite565, kWhite565, kWhite565, kWhite565, kBlue565, kBlue565}},
        {"from past the image",
         {0, 0, 8, 1, 2, 0, 10, 1},
         {kWhite565, kBlue565, kBlack565, kBlack565, kBlack565, kBlack565, kBlack565, kBlack565}},
    };
    for (const auto& [what, c, row] : cases) {
        OffscreenCanvas canvas{8, 1, kBlackRgb};
        // The uncompacted form is needed because its transparency is in the alpha array, which is
        // dropped next; the other form has a mask.
        const auto record = FourPixels(false);
        // An opaque copy: the transparent pixel shows its background, white.
        static_cast<CvAwtImage&>(*record->image).alpha.reset();
        cvAwtDrawImageCorners(*canvas.graphics, *record, c[0], c[1], c[2], c[3], c[4], c[5], c[6],
                              c[7]);
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.At(x, 0), row[x]) << what << " at " << x;
    }
}

TEST(DecodedImage, KeepsItsProportionsWhenOneSizeIsNegative) {
    CvAwtImageRec record;
    record.kind = CvAwtImageRecKind::Decoded;
    record.width = 40;
    record.height = 10;
    record.image = std::make_unique<CvAwtImage>(40, 10, kRed565);
    // Without alpha every pixel is opaque.
    static_cast<CvAwtImage&>(*record.image).alpha.reset();
    OffscreenCanvas canvas{90, 25};
    // The negative width is derived from the height: 40 * 20 / 10 = 80. The last red pixel is thus
    // (79, 19), and its neighbours to the right and below keep the canvas white.
    cvAwtDrawImageSized(*canvas.graphics, record, 0, 0, -1, 20);
    EXPECT_EQ(canvas.At(79, 19), kRed565);
    EXPECT_EQ(canvas.At(80, 19), kWhite565);
    EXPECT_EQ(canvas.At(79, 20), kWhite565);

    // An image without a height offers no proportion to divide by, and a requested width of 0
    // gives a height of 0. Both count as drawn, with nothing to show.
    CvAwtImageRec empty;
    empty.image = std::make_unique<CvAwtImage>(0, 0, kRed565);
    EXPECT_EQ(cvAwtDrawImageSized(*canvas.graphics, empty, 0, 0, -1, 5), CvAwtDrawResult::Done);
    EXPECT_EQ(cvAwtDrawImageSized(*canvas.graphics, record, 0, 0, 0, -1), CvAwtDrawResult::Done);
}

TEST(OffscreenImage, IsDrawnAsItIsAndInvertedInXorMode) {
    CvAwtImageRec record;
    record.kind = CvAwtImageRecKind::Offscreen;
    record.width = 2;
    record.height = 1;
    record.image = std::make_unique<CvAwtOffscreenImage>(2, 1, 0x00FF00);
    OffscreenCanvas canvas{4, 1, 0xFF0000};
    cvAwtDrawImage(*canvas.graphics, record, 1, 0);
    EXPECT_EQ(canvas.At(1, 0), cvPixelOfJavaRgb(0x00FF00));
    // The first drawing left green on pixels 1 and 2. With an XOR colour of 0, green over green
    // cancels to 0 at pixel 2, and green over red gives yellow at pixel 3.
    cvAwtGraphicsSetXorMode(*canvas.graphics, 0);
    cvAwtDrawImage(*canvas.graphics, record, 2, 0);
    EXPECT_EQ(canvas.At(2, 0), 0);
    EXPECT_EQ(canvas.At(3, 0), cvPixelOfJavaRgb(0xFFFF00));
}

TEST(PixelBlits, BlendByTheAlphaShiftedDownByEight) {
    // Each channel is scaled by alpha / 256 and rounded down: 31 * 128 / 256 gives 15 and 63 * 128
    // / 256 gives 31. Even alpha 255 falls short of white, with 30 and 62. Red at 64 over blue
    // gives 7 of red and leaves 31 * 192 / 256 = 23 of blue.
    EXPECT_EQ(cvBlend565(kWhite565, kBlack565, 128), 15 << 11 | 31 << 5 | 15);
    EXPECT_EQ(cvBlend565(kWhite565, kBlack565, 255), 30 << 11 | 62 << 5 | 30);
    EXPECT_EQ(cvBlend565(kRed565, kBlue565, 64), 7 << 11 | 23);
}

TEST(PixelBlits, MaskedCopiesTakeWholeBytesAndStayInsideTheClip) {
    std::vector<CvPixel565> source(24, kRed565), target(24, kBlack565);
    // Bits set are transparent: the first byte all clear, the second all set, the third mixed.
    const std::array<uint8_t, 3> mask{0x00, 0xFF, 0x0F};
    const CvBlitSource from{source.data(), 24, 24, 1, mask.data(), 3};
    const CvBlitTarget to{target.data(), 24, 24, 1};
    cvBlitMasked565(from, to, 0, 0, 24, 1, 0, 0, std::nullopt);
    std::string seen;
    for (const CvPixel565 pixel : target)
        seen += pixel == kRed565 ? '#' : '.';
    EXPECT_EQ(seen, "########........####....");

    std::vector<CvPixel565> clipped(24, kBlack565);
    // Right edges are exclusive: the first box ends at 0 and the second starts beyond the 24
    // pixels, so neither may write. The third covers pixels 2 and 3, and the count of two shows
    // that nothing else changed.
    const CvBox rects[] = {{-5, -5, 0, 1}, {30, 0, 40, 1}, {2, 0, 4, 1}};
    cvBlit565(from, {clipped.data(), 24, 24, 1}, 0, 0, 24, 1, 0, 0, rects);
    EXPECT_EQ(std::count(clipped.begin(), clipped.end(), kRed565), 2);
    EXPECT_EQ(clipped[2], kRed565);
    EXPECT_EQ(clipped[3], kRed565);
}

}  // namespace
