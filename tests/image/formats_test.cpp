// What each format adds: the timing of animations, and the codings that no fixture program writes.
#include <zlib.h>

#include <string>

#include "tests/image/image_fixture.h"

namespace {

using namespace image_test;
using namespace std::string_literals;

// Low byte first, so 0x7C1F becomes 1F 7C. The casts drop the bits above the low 16, which lets
// U32le pass its whole value for the lower half.
std::string U16le(uint32_t value) {
    return {static_cast<char>(value), static_cast<char>(value >> 8)};
}

std::string U32le(uint32_t value) {
    return U16le(value) + U16le(value >> 16);
}

std::string U32be(uint32_t value) {
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16),
            static_cast<char>(value >> 8), static_cast<char>(value)};
}

// The name only picks the decoder by its extension; the file need not exist. A failed expectation
// does not stop the caller, so callers check the number of frames before they index them.
std::vector<Picture> FramesOf(std::string_view name, const std::string& file) {
    const Decoded decoded = DecodeWhole(name, file);
    EXPECT_NE(decoded.result, DecodeResult::Error) << name;
    return decoded.frames;
}

TEST(Gif, TimesFramesInHundredthsAndShowsAZeroDelayForATenthOfASecond) {
    const std::string animated = ReadFixture("animated.gif");
    // Decoding keeps a reference to the functions it is given, so they must stand in a variable
    // that outlives it.
    const TImageDecoderFuncs funcs = FuncsFor("animated.gif");
    Decoding decoding{funcs};
    decoding.run(AsBytes(animated), true);
    ASSERT_EQ(TImage_GetFrameCount(decoding.image), 5);
    for (const Owned<TBitmap>& frame : decoding.image.frames)
        EXPECT_EQ(frame->delay, 70);
    // The count that the file holds, which its maker wrote as one less than the plays asked for.
    EXPECT_EQ(decoding.image.loopCount, 2);

    // One pixel, a palette of black and red with red as the background, and no delay.
    const std::string still =
        "GIF89a\x01\0\x01\0\x80\x01\0\0\0\0\xFF\0\0!\xF9\x04\0\0\0\0\0,\0\0\0\0\x01\0\x01\0\0"
        "\x02\x02\x44\x01\0;"s;
    Decoding stillDecoding{funcs};
    EXPECT_EQ(stillDecoding.run(AsBytes(still), true), DecodeResult::Done);
    ASSERT_EQ(TImage_GetFrameCount(stillDecoding.image), 1);
    // The control block's delay field holds 0, which becomes 100 milliseconds.
    EXPECT_EQ(stillDecoding.image.frames[0]->delay, 100);
    // No block of this file states a loop count.
    EXPECT_EQ(stillDecoding.image.loopCount, kLoopCountUnknown);
    // The screen's background index is 1, the second palette entry, FF 00 00. The one pixel has
    // index 0, so red can't come from the picture.
    EXPECT_EQ(stillDecoding.background(), TColor{0xFF0000});
}

/// The same GIF with its pictures' data in blocks of one byte, so that it can be seen arrive.
std::string InSmallBlocks(const std::string& gif) {
    // Six bytes of signature and seven of screen description; the palette flags are the byte at
    // offset 10.
    constexpr size_t kScreenEnd = 13;
    constexpr uint8_t kHasPalette = 0x80, kPaletteBits = 0x07;
    // The low three bits n stand for 2 << n colours of three bytes each: flags of 0x80 give 2
    // colours in 6 bytes, 0x87 gives 256 in 768. Without the top bit there is no palette.
    const auto paletteSize = [](uint8_t flags) {
        return (flags & kHasPalette) != 0 ? 3 * (size_t{2} << (flags & kPaletteBits)) : 0;
    };
    std::string result = gif.substr(0, kScreenEnd + paletteSize(gif[10]));
    size_t at = result.size();
    // Copies one series of data blocks and leaves `at` behind the zero byte that ends it. When
    // split, 02 44 01 00 becomes 01 44 01 01 00: the same data, each byte under a length of its
    // own.
    const auto blocks = [&](bool split) {
        // A length can reach 255, so it must be read unsigned; a negative char would turn into a
        // huge size_t.
        for (size_t length; (length = static_cast<uint8_t>(gif[at])) != 0; at += 1 + length) {
            for (size_t i = 0; i < length; ++i)
                result += split ? "\x01"s + gif[at + 1 + i] : std::string{};
            if (!split)
                result += gif.substr(at, 1 + length);
        }
        result += gif[at++];
    };
    while (at < gif.size()) {
        const char introducer = gif[at];
        if (introducer == '!') {
            // The introducer and the label; an extension's blocks are then copied as they are,
            // since only picture data is to be split.
            result += gif.substr(at, 2);
            at += 2;
            blocks(false);
        } else if (introducer == ',') {
            constexpr size_t kDescriptor = 10;
            // The descriptor with its comma, the picture's own palette if its flags at offset 9
            // announce one, and the byte with the starting code size, which precedes the blocks.
            const size_t header = kDescriptor + paletteSize(gif[at + 9]) + 1;
            result += gif.substr(at, header);
            at += header;
            blocks(true);
        } else {
            result += gif.substr(at);
            break;
        }
    }
    return result;
}

TEST(Gif, ShowsAnInterlacedPictureCoarselyAfterItsFirstPass) {
    // With larger blocks, several passes could arrive in a single step and the coarse picture
    // might never be seen.
    const std::string file = InSmallBlocks(ReadFixture("interlaced.gif"));
    // The rewritten file must still decode to the reference, or the partial steps below would
    // prove nothing.
    EXPECT_TRUE(FramesOf("x.gif", file) == ReadPam(ReadFixture("interlaced.gif.pam")));
    const Picture reference = ReadPam(ReadFixture("interlaced.gif.pam"))[0];
    const TImageDecoderFuncs funcs = FuncsFor("interlaced.gif");
    Decoding decoding{funcs};
    const TBitmap* frame = nullptr;
    // Each call passes the file from its start, one byte longer than before, to the same decoder.
    // The loop stops at the first length for which all rows are filled.
    for (size_t length = 1; length < file.size(); ++length) {
        decoding.run(AsBytes(file).first(length), false);
        frame = TImage_GetFrame(decoding.image, 0);
        if (frame && frame->decodedRows == frame->height)
            break;
    }
    ASSERT_TRUE(frame);
    ASSERT_EQ(frame->decodedRows, 9);
    // All rows have content, yet the frame isn't finished: later passes still have to replace the
    // copied rows.
    EXPECT_FALSE(frame->flags.has(BitmapFlag::Decoded));
    // The first pass brings rows 0 and 8; row 0 stands for the seven below it.
    const Picture shown = PictureOf(*frame);
    for (int32_t y = 0; y < 9; ++y) {
        const int32_t source = y < 8 ? 0 : 8;
        for (int32_t x = 0; x < 13; ++x)
            EXPECT_EQ(shown.pixels[y * 13 + x], reference.pixels[source * 13 + x])
                << x << ", " << y;
    }
}

TEST(Jpeg, ShowsAProgressiveFileAfterItsFirstScans) {
    const std::string file = ReadFixture("progressive.jpg");
    const TImageDecoderFuncs funcs = FuncsFor("progressive.jpg");
    Decoding decoding{funcs};
    size_t length = 1;
    // The length is declared outside the loop because it is checked afterwards. If no partial
    // frame ever appears it ends as the file's size, and the check against half the file fails.
    for (; length < file.size(); ++length) {
        decoding.run(AsBytes(file).first(length), false);
        const TBitmap* frame = TImage_GetFrame(decoding.image, 0);
        if (frame && frame->decodedRows == frame->height) {
            EXPECT_FALSE(frame->flags.has(BitmapFlag::Decoded));
            break;
        }
    }
    EXPECT_LT(length, file.size() / 2);
    // The same decoder goes on from its partial picture, so this also shows that the early display
    // leaves the final pixels intact.
    EXPECT_EQ(decoding.run(AsBytes(file), true), DecodeResult::LastFrameComplete);
    EXPECT_TRUE(PicturesOf(decoding.image) == ReadPam(ReadFixture("progressive.jpg.pam")));
}

/// A Windows bitmap with a 40-byte header, the masks after it and then the palette.
std::string Bmp(int32_t width, int32_t height, uint16_t bits, uint32_t compression,
                const std::string& masksAndPalette, const std::string& data) {
    // The pixels start after the 14-byte file header, the 40-byte header and the extra tables:
    // four palette entries put them at 70.
    const uint32_t offset = 14 + 40 + masksAndPalette.size();
    // A negative height wraps to its two's complement, so -2 is written as FE FF FF FF, the mark
    // of rows stored from the top down.
    return "BM"s + U32le(offset + data.size()) + U32le(0) + U32le(offset) + U32le(40) +
           U32le(width) + U32le(height) + U16le(1) + U16le(bits) + U32le(compression) +
           U32le(data.size()) + U32le(0) + U32le(0) + U32le(0) + U32le(0) + masksAndPalette + data;
}

TEST(Bmp, ReadsTheCodingsThatOtherProgramsRarelyWrite) {
    constexpr TPixel c0 = 0x000000, c1 = 0x0000FF, c2 = 0x00FF00, c3 = 0xFF0000;
    // Little-endian order writes 0xRRGGBB as blue, green, red and a zero, the layout of a palette
    // entry.
    const std::string palette = U32le(c0) + U32le(c1) + U32le(c2) + U32le(c3);
    constexpr uint32_t kRle4 = 2, kRle8 = 1, kBitFields = 3;
    // In the first case 04 12 fills the bottom row with 1 2 1 2, 00 00 ends the row, and 00 03 31
    // 20 gives the literals 3 1 2; 00 01 then ends the picture with the fourth pixel unset, which
    // shows as c0. In the second, 01 03 sets one pixel, 00 02 01 01 moves one right and one up,
    // and 01 02 sets the last pixel of the top row.
    const struct {
        const char* what;
        std::string file;
        // Rows are listed from the top, whereas the file's data starts with the bottom row unless
        // the height is negative.
        Picture expected;
    } cases[] = {
        {"4-bit runs and a literal run, with the row left unfinished",
         Bmp(4, 2, 4, kRle4, palette, "\x04\x12\0\0\0\x03\x31\x20\0\x01"s),
         {4, 2, {c3, c1, c2, c0, c1, c2, c1, c2}}},
        {"8-bit runs and a jump over pixels",
         Bmp(3, 2, 8, kRle8, palette, "\x01\x03\0\x02\x01\x01\x01\x02\0\x01"s),
         {3, 2, {c0, c0, c2, c3, c0, c0}}},
        {"2 bits a pixel", Bmp(5, 1, 2, 0, palette, "\x1B\x40\0\0"s), {5, 1, {c0, c1, c2, c3, c1}}},
        {"24 bits from the top down",
         Bmp(2, -2, 24, 0, "", "\x01\x02\x03\x04\x05\x06\0\0\x07\x08\x09\x0A\x0B\x0C\0\0"s),
         {2, 2, {0x030201, 0x060504, 0x090807, 0x0C0B0A}}},
        {"16 bits in five, six and five",
         Bmp(3, 1, 16, kBitFields, U32le(0xF800) + U32le(0x07E0) + U32le(0x001F),
             U16le(0xF800) + U16le(0x07E0) + U16le(0x0010) + "\0\0"s),
         // 16 of 31 steps of blue is 131.6.
         {3, 1, {0xFF0000, 0x00FF00, 0x000084}}},
        {"16 bits in five each by default",
         Bmp(1, 1, 16, 0, "", U16le(0x7C1F) + "\0\0"s),
         {1, 1, {0xFF00FF}}},
    };
    for (const auto& [what, file, expected] : cases) {
        const std::vector<Picture> frames = FramesOf("x.bmp", file);
        ASSERT_EQ(frames.size(), 1u) << what;
        EXPECT_TRUE(frames[0] == expected) << what;
    }
}

TEST(Bmp, TakesTransparencyFromAnAlphaMask) {
    constexpr uint32_t kAlphaBitFields = 6;
    const std::string masks = U32le(0xFF0000) + U32le(0xFF00) + U32le(0xFF) + U32le(0xFF000000);
    const std::string pixels = U32le(0x80FF0000) + U32le(0x00123456) + U32le(0xFF00FF00);
    const std::vector<Picture> frames =
        FramesOf("x.bmp", Bmp(3, 1, 32, kAlphaBitFields, masks, pixels));
    ASSERT_EQ(frames.size(), 1u);
    // The file stores opacity and a pixel stores transparency: 0x80 becomes 0xFF - 0x80 = 0x7F. At
    // opacity 0 the colour 0x123456 is dropped for the one transparent value.
    const Picture expected{3, 1, {0x7FFF0000, kTransparentPixel, 0x0000FF00}};
    EXPECT_TRUE(frames[0] == expected);
}

// The length counts the data alone, while the checksum covers the type and the data.
std::string Chunk(std::string_view type, const std::string& data) {
    const std::string typeAndData = std::string{type} + data;
    return U32be(data.size()) + typeAndData +
           U32be(crc32(0, reinterpret_cast<const Bytef*>(typeAndData.data()), typeAndData.size()));
}

TEST(Mng, PlacesPicturesOnTheBackgroundWhereTheirDefinitionSays) {
    const std::string png = ReadFixture("two_pixels.png");
    // Without its 8-byte signature, a PNG file is a run of chunks that can be embedded as it
    // stands.
    const std::string pictureChunks = png.substr(8);
    constexpr char kMandatory = 1;
    // Repeat, then show the last frame; no pause; twice.
    const std::string repeatTwice = "\x03\0"s + U32be(0) + U32be(2);
    // The header asks for 4 x 3 pixels and 100 ticks a second, with its other four fields zero.
    // Each DEFI ends in the x and y at which the next picture goes, and the FRAM between the
    // pictures sets the delay of 50 ticks.
    const std::string mng =
        "\x8AMNG\r\n\x1A\n"s +
        Chunk("MHDR", U32be(4) + U32be(3) + U32be(100) + std::string(16, 0)) +
        Chunk("TERM", repeatTwice) + Chunk("BACK", "\xFF\xFF\0\0\0\0"s + kMandatory) +
        Chunk("DEFI", "\0\x01\0\0"s + U32be(1) + U32be(1)) + pictureChunks +
        Chunk("FRAM", "\x01\0\x02\0\0\0"s + U32be(50)) +
        Chunk("DEFI", "\0\x01\0\0"s + U32be(2) + U32be(2)) + pictureChunks + Chunk("MEND", "");

    const TImageDecoderFuncs funcs = FuncsFor("x.mng");
    Decoding decoding{funcs};
    EXPECT_EQ(decoding.run(AsBytes(mng), true), DecodeResult::Done);
    constexpr TPixel r = 0xFF0000, b = 0x0000FF, g = 0x00FF00;
    // At 1, 1 the two pixels land at index 1 * 4 + 1 = 5, and at 2, 2 at index 10. The second
    // frame keeps the first picture, as nothing clears the canvas between them.
    const std::vector<Picture> expected = {
        {4, 3, {r, r, r, r, r, b, g, r, r, r, r, r}},
        {4, 3, {r, r, r, r, r, b, g, r, r, r, b, g}},
    };
    EXPECT_TRUE(PicturesOf(decoding.image) == expected);
    ASSERT_EQ(TImage_GetFrameCount(decoding.image), 2);
    // One tick of a hundredth of a second, then the 50 that the subframe asks for.
    EXPECT_EQ(decoding.image.frames[0]->delay, 10);
    EXPECT_EQ(decoding.image.frames[1]->delay, 500);
    EXPECT_EQ(decoding.image.loopCount, 2);
}

/// The chunks of a PNG file of one type, whole.
std::string ChunksOf(const std::string& png, std::string_view type) {
    constexpr size_t kSignatureSize = 8;
    const std::string body = png.substr(kSignatureSize);
    std::string chunks;
    for (ByteReader reader{body}; reader.ok() && !reader.atEnd();) {
        // Taken before the length is read, so that a wanted chunk is copied with its length, type
        // and checksum.
        const size_t start = reader.position();
        const uint32_t length = reader.u32be();
        const bool wanted = reader.text(4) == type;
        // Unwanted chunks must be skipped too, to bring the reader to the next length; the 4 is
        // the checksum.
        reader.skip(length + 4);
        if (wanted)
            chunks += body.substr(start, reader.position() - start);
    }
    return chunks;
}

TEST(Jng, TakesItsAlphaFromAnInterlacedGreyPicture) {
    const std::string jpeg = ReadFixture("baseline.jpg");
    const std::string alpha = ReadFixture("grey_interlaced.png");
    constexpr char kColorAndAlpha = 14, kJpeg = 8, kDepth = 8, kDeflate = 0, kAdam7 = 1;
    // The chain begins with strings, so each char is appended as a byte and not added as a number.
    const std::string header = U32be(13) + U32be(9) + kColorAndAlpha + kDepth + kJpeg + '\0' +
                               kDepth + kDeflate + '\0' + kAdam7;
    // The alpha's own header is left out: JHDR states its size, depth and interlacing instead.
    const std::string jng = "\x8BJNG\r\n\x1A\n"s + Chunk("JHDR", header) + ChunksOf(alpha, "IDAT") +
                            Chunk("JDAT", jpeg) + Chunk("IEND", "");

    const std::vector<Picture> colors = FramesOf("x.jpg", jpeg);
    const std::vector<Picture> greys = FramesOf("x.png", alpha);
    const std::vector<Picture> frames = FramesOf("x.jng", jng);
    ASSERT_EQ(frames.size(), 1u);
    ASSERT_EQ(frames[0].pixels.size(), colors[0].pixels.size());
    // The grey value is the opacity, so it is subtracted to get transparency. Any channel of a
    // grey pixel would do; blue is read here.
    for (size_t i = 0; i < frames[0].pixels.size(); ++i)
        EXPECT_EQ(frames[0].pixels[i],
                  TPixel_Make(colors[0].pixels[i], kInvisible - TColor_Blue(greys[0].pixels[i])))
            << i;
}

}  // namespace
