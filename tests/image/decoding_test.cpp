// What every decoder promises: the pixels that another decoder reads, the same however the bytes
// arrive, and a clean error for any damage.
#include <algorithm>
#include <string>

#include "tests/image/image_fixture.h"

namespace {

using namespace image_test;

// Each has beside it, as NAME.pam, the frames that another decoder reads from it.
constexpr std::string_view kFixtures[] = {
    "rgb.png",      "rgba.png",        "palette_trns.png", "gray16.png",   "interlaced.png",
    "plain.gif",    "interlaced.gif",  "transparent.gif",  "animated.gif", "core24.bmp",
    "mono.bmp",     "palette4.bmp",    "palette8.bmp",     "rle8.bmp",     "alpha32.bmp",
    "baseline.jpg", "progressive.jpg", "grey.jpg",         "cmyk.jpg",     "restarts.jpg",
    "picture.wbmp", "frames.mng",      "translucent.jng",
};

TEST(Decoders, GiveThePixelsThatAnotherDecoderReads) {
    for (std::string_view name : kFixtures) {
        // The name chooses the decoder as well as the file. Comparing inside EXPECT_TRUE keeps a
        // failure down to that name, where EXPECT_EQ would print both sets of frames.
        const Decoded decoded = DecodeWhole(name, ReadFixture(name));
        EXPECT_NE(decoded.result, DecodeResult::Error) << name;
        EXPECT_TRUE(decoded.frames == ReadPam(ReadFixture(std::string{name} + ".pam"))) << name;
    }
}

TEST(Decoders, GiveTheSamePixelsWholeAndAByteAtATime) {
    for (std::string_view name : kFixtures) {
        const std::string file = ReadFixture(name);
        const TImageDecoderFuncs funcs = FuncsFor(name);
        for (TSize size : {kNaturalSize, TSize{7, 5}}) {
            // One decoding lives through all the lengths, so it has to remember how far it came;
            // each run is given everything from the first byte, not just the new one.
            Decoding decoding{funcs, size};
            DecodeResult result = DecodeResult::NeedData;
            int32_t rowsShown = 0;
            for (size_t length = 1; length <= file.size() && result != DecodeResult::Error;
                 ++length) {
                // A new copy each time, so that the bytes move as a growing buffer's do.
                const std::string arrived = file.substr(0, length);
                // The second argument says that no more bytes will come, and is true only at the
                // full length. Until then a lack of bytes must not count as an error.
                result = decoding.run(AsBytes(arrived), length == file.size());
                if (const TBitmap* first = TImage_GetFrame(decoding.image, 0)) {
                    // Rows that have been shown may not be taken back, so the count can stay or
                    // grow from one byte to the next but never fall.
                    EXPECT_GE(first->decodedRows, rowsShown) << name << " at " << length;
                    rowsShown = first->decodedRows;
                }
            }
            EXPECT_NE(result, DecodeResult::Error) << name;
            // The reference is decoded in one go at the same size, so any difference comes from
            // the way the bytes arrived and not from the scaling.
            EXPECT_TRUE(PicturesOf(decoding.image) == DecodeWhole(name, file, size).frames)
                << name << " at width " << size.width;
        }
    }
}

TEST(Decoders, RefuseAFileCutShort) {
    for (std::string_view name : kFixtures) {
        const std::string file = ReadFixture(name);
        // The cut file is passed as complete, so missing data is an error and not a wait. The last
        // tenth is left out, because a cut there may fall after the last pixel. Multiplying before
        // dividing keeps the limit exact for small files: 25 bytes give 225 / 10 = 22.
        for (size_t length = 0; length < file.size() * 9 / 10; length += 3)
            EXPECT_EQ(DecodeWhole(name, file.substr(0, length)).result, DecodeResult::Error)
                << name << " cut at " << length;
    }
}

// A damaged byte anywhere may give any picture, but the decoder must come to an end.
TEST(Decoders, EndOnEveryDamagedByte) {
    for (std::string_view name : kFixtures) {
        const std::string file = ReadFixture(name);
        for (size_t at = 0; at < file.size(); ++at) {
            std::string damaged = file;
            // Every bit of the byte is turned over, so it always changes. The cast is needed
            // because ~ yields an int.
            damaged[at] = static_cast<char>(~damaged[at]);
            // An error and a finished picture are both accepted. NeedData is not, since the
            // decoder has been given the whole file and would wait for bytes that never come. The
            // file is decoded once for each of its bytes, so the time grows with the square of its
            // size and the fixtures have to stay small.
            EXPECT_NE(DecodeWhole(name, damaged).result, DecodeResult::NeedData)
                << name << " damaged at " << at;
        }
    }
}

// The page is laid out around the image as soon as its size is known, long before its pixels.
TEST(Decoders, ReadTheSizeFromTheHeaderAlone) {
    // Beyond this, a file of ours has nothing but header before its size.
    constexpr size_t kMaxHeaderBytes = 200;
    for (std::string_view name : kFixtures) {
        const std::string file = ReadFixture(name);
        const std::vector<Picture> frames = ReadPam(ReadFixture(std::string{name} + ".pam"));
        ASSERT_FALSE(frames.empty()) << name;
        const TSize expected{frames[0].width, frames[0].height};
        const TImageDecoderFuncs funcs = FuncsFor(name);
        size_t known = 0;
        // Tries ever longer beginnings of the file, from no bytes at all, and stops at the first
        // that gives the size. known stays 0 until then, which is why it serves as the condition
        // too.
        for (size_t length = 0; length <= file.size() && known == 0; ++length) {
            TSize size;
            const ProbeResult result = funcs.probe(AsBytes(file).first(length), false, size);
            // A beginning of a good file may be undecided but never wrong, so the probe must tell
            // too few bytes from bad ones at every length.
            ASSERT_NE(result, ProbeResult::Error) << name << " at " << length;
            if (result == ProbeResult::Known) {
                EXPECT_EQ(size, expected) << name;
                known = length;
            }
        }
        EXPECT_GT(known, 0u) << name;
        EXPECT_LE(known, kMaxHeaderBytes) << name;
        TSize size;
        // With the whole file at hand and nothing more to come, the answer must be the same as
        // from the shortest beginning.
        EXPECT_EQ(funcs.probe(AsBytes(file), true, size), ProbeResult::Known) << name;
        EXPECT_EQ(size, expected) << name;
    }
}

TEST(Decoders, WaitForTheRestOfAHeaderAndRefuseABrokenOne) {
    using namespace std::string_literals;
    // The suffix s is needed wherever a literal holds a zero byte: it keeps the full length, while
    // a conversion from const char* would end the string at the first zero. The rows below add to
    // this beginning what each case is about.
    const std::string png = "\x89PNG\r\n\x1A\n\0\0\0\x0D"s;
    const std::string bmp =
        "BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0"s;
    // Two outcomes are kept apart. A header that is right so far but too short gives NeedData; one
    // that no further bytes could mend gives Error at once, even if it is short, as with a first
    // chunk of the wrong kind.
    const struct {
        const char* what;
        std::string_view name;
        std::string header;
        ProbeResult result;
    } cases[] = {
        {"nothing yet", "x.png", "", ProbeResult::NeedData},
        {"half a GIF signature", "x.gif", "GIF8", ProbeResult::NeedData},
        {"a GIF without its height", "x.gif", "GIF87a\x10\0\x08"s, ProbeResult::NeedData},
        {"a GIF of another version", "x.gif", "GIF88a\x10\0\x08\0"s, ProbeResult::Error},
        {"a PNG cut in its size", "x.png", png + "IHDR\0\0\0\x10\0\0"s, ProbeResult::NeedData},
        {"a PNG that does not begin with its header", "x.png", png + "IDAT", ProbeResult::Error},
        {"a PNG to the MNG decoder", "x.mng", png + "IHDR", ProbeResult::Error},
        {"a JPEG before its frame", "x.jpg", "\xFF\xD8\xFF\xE0\0\x10JFIF\0"s,
         ProbeResult::NeedData},
        {"a JPEG without its start", "x.jpg", "\xFF\xC0\0\x11\x08\0\x10\0\x10"s,
         ProbeResult::Error},
        {"a BMP without its compression", "x.bmp", bmp, ProbeResult::NeedData},
        {"a BMP of an unknown compression", "x.bmp", bmp + "\x09\0\0\0"s, ProbeResult::Error},
        {"a BMP whose pixels overlap its header", "x.bmp",
         "BM\0\0\0\0\0\0\0\0\x10\0\0\0\x28\0\0\0\x02\0\0\0\x02\0\0\0\x01\0\x18\0\0\0\0\0"s,
         ProbeResult::Error},
        {"a WBMP without its height", "x.wbmp", "\0\0\x81"s, ProbeResult::NeedData},
        {"a WBMP of another type", "x.wbmp", "\x01\0\x08\x08"s, ProbeResult::Error},
        {"half a JNG signature", "x.jng", "\x8BJNG"s, ProbeResult::NeedData},
        {"a JNG whose first chunk is not its header", "x.jng", "\x8BJNG\r\n\x1A\n\0\0\0\x10IHDR"s,
         ProbeResult::Error},
    };
    for (const auto& [what, name, header, result] : cases) {
        const TImageDecoderFuncs funcs = FuncsFor(name);
        TSize size;
        EXPECT_EQ(funcs.probe(AsBytes(header), false, size), result) << what;
        // What is still missing then never comes.
        EXPECT_EQ(funcs.probe(AsBytes(header), true, size), ProbeResult::Error) << what;
    }
}

std::string Repeat(char byte, size_t count) {
    // The parentheses matter: braces would take the two values as a list of characters.
    return std::string(count, byte);
}

TEST(Decoders, RefuseSizesThatNoBitmapCanHold) {
    using namespace std::string_literals;
    const std::string pngChunkCrc = "\0\0\0\0"s;
    // The sizes test different limits. 65535 x 65535 pixels of 4 bytes come to about 17 GB, and
    // 2^31-1 squared goes far past 32 bits. A negative BMP height means rows from the top down and
    // has to be negated, but the most negative one, -2^31, has no positive counterpart in 32 bits.
    const struct {
        const char* what;
        std::string_view name;
        std::string file;
    } cases[] = {
        {"GIF of 65535 x 65535", "x.gif", "GIF89a\xFF\xFF\xFF\xFF\x80\0\0"s + Repeat('\0', 6)},
        {"GIF of no width", "x.gif", "GIF89a\0\0\x10\0\x80\0\0"s + Repeat('\0', 6)},
        {"PNG of 2^31-1 squared", "x.png",
         "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\x7F\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x08\x02\0\0\0"s +
             pngChunkCrc},
        {"PNG of negative height", "x.png",
         "\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\x01\x80\0\0\0\x08\x02\0\0\0"s + pngChunkCrc},
        {"JPEG of 65535 x 65535", "x.jpg",
         "\xFF\xD8\xFF\xC0\0\x11\x08\xFF\xFF\xFF\xFF\x03\x01\x22\0\x02\x11\x01\x03\x11\x01"s},
        {"BMP of 100000 x 100000, top-down", "x.bmp",
         "BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xA0\x86\x01\0\x60\x79\xFE\xFF\x01\0\x18\0"s +
             Repeat('\0', 24)},
        {"BMP of the most negative height", "x.bmp",
         "BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\x01\0\0\0\0\0\0\x80\x01\0\x18\0"s +
             Repeat('\0', 24)},
        {"BMP of negative width", "x.bmp",
         "BM\0\0\0\0\0\0\0\0\x36\0\0\0\x28\0\0\0\xFF\xFF\xFF\xFF\x01\0\0\0\x01\0\x18\0"s +
             Repeat('\0', 24)},
        {"WBMP of 2^28-1 squared", "x.wbmp", "\0\0\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F"s},
        {"WBMP whose width never ends", "x.wbmp", "\0\0\xFF\xFF\xFF\xFF\xFF\x01\x01"s},
        {"MNG of 2^31-1 x 1", "x.mng",
         "\x8AMNG\r\n\x1A\n\0\0\0\x1CMHDR\x7F\xFF\xFF\xFF\0\0\0\x01"s + Repeat('\0', 24)},
        {"JNG of 100000 x 100000", "x.jng",
         "\x8BJNG\r\n\x1A\n\0\0\0\x10JHDR\0\x01\x86\xA0\0\x01\x86\xA0"s + Repeat('\0', 12)},
    };
    for (const auto& [what, name, file] : cases) {
        const TImageDecoderFuncs funcs = FuncsFor(name);
        TSize size;
        // More bytes are still promised here, yet the answer must be Error and not NeedData, as
        // nothing that follows can make the size usable.
        EXPECT_EQ(funcs.probe(AsBytes(file), false, size), ProbeResult::Error) << what;
        Decoding decoding{funcs};
        // The decoder must refuse by itself, without relying on an earlier probe, and before it
        // adds a frame, so that the image is left empty.
        EXPECT_EQ(decoding.run(AsBytes(file), false), DecodeResult::Error) << what;
        EXPECT_EQ(TImage_GetFrameCount(decoding.image), 0) << what;
    }
}

TEST(Decoders, RefuseCorruptCodes) {
    using namespace std::string_literals;
    const std::string png = ReadFixture("rgb.png");
    std::string pngBadChecksum = png;
    // The four letters of the name are followed by the chunk's data, so this is the 17th byte of
    // the data. The exclusive or with a value other than 0 is sure to change it, while the stored
    // checksum stays as it was.
    pngBadChecksum[png.find("IDAT") + 20] ^= 0x55;

    const std::string mng = ReadFixture("frames.mng");
    std::string mngBadChecksum = mng;
    mngBadChecksum[mng.find("MHDR") + 6] ^= 0x55;

    // After the table's clear code 4 comes 7, which the table does not hold yet.
    const std::string gifUnknownCode =
        "GIF89a\x02\0\x02\0\x80\0\0\0\0\0\xFF\xFF\xFF,\0\0\0\0\x02\0\x02\0\0\x02\x01\x3C\0;"s;

    // A Huffman table that claims more codes than there are values.
    std::string jpegBadTable = ReadFixture("baseline.jpg");
    const size_t table = jpegBadTable.find("\xFF\xC4");
    // Without a match the offset would be npos, and the fill below would write outside the string.
    ASSERT_NE(table, std::string::npos);
    // The marker and the length take 2 bytes each and the table's class and number 1, so the 16
    // counts of codes by length start at 5. Filled with 255 they claim 16 x 255 = 4080 codes,
    // where a byte has only 256 values.
    std::fill_n(jpegBadTable.begin() + table + 5, 16, '\xFF');

    const struct {
        const char* what;
        std::string_view name;
        std::string file;
    } cases[] = {
        {"PNG with a wrong checksum", "x.png", pngBadChecksum},
        {"MNG with a wrong checksum", "x.mng", mngBadChecksum},
        {"GIF with a code beyond its table", "x.gif", gifUnknownCode},
        {"JPEG with a bogus Huffman table", "x.jpg", jpegBadTable},
    };
    for (const auto& [what, name, file] : cases)
        EXPECT_EQ(DecodeWhole(name, file).result, DecodeResult::Error) << what;
}

TEST(Decoders, ShrinkTheSizeToDecodeInProportionUntilItFitsBothLimits) {
    // A limit of 0 or less is no limit, and a size within the limits is not enlarged. With both
    // set, the tighter one decides: 400 x 200 in 100 x 10 fits the width at 100 x 50, but the
    // height of 10 brings it down to 20 x 10. For 3 x 1000 at height 1 the width would be 3 /
    // 1000, so it is held at 1.
    const struct {
        TSize natural, limits, fitted;
    } cases[] = {
        {{400, 200}, {100, 0}, {100, 50}},
        {{400, 200}, {0, 50}, {100, 50}},
        {{400, 200}, {100, 10}, {20, 10}},
        {{400, 200}, {-1, -1}, {400, 200}},
        {{50, 50}, {100, 100}, {50, 50}},
        // No side shrinks to nothing.
        {{3, 1000}, {0, 1}, {1, 1}},
    };
    for (auto [natural, limits, fitted] : cases)
        EXPECT_EQ(TImageDecoder_FitSize(natural, limits), fitted)
            << natural.width << " x " << natural.height;
}

TEST(Decoders, DecodeAtAnotherSizeAsIfScaledAfterwards) {
    // The three sizes have different proportions, so width and height must be scaled
    // independently.
    const TSize sizes[] = {{7, 5}, {26, 18}, {13, 2}};
    for (std::string_view name : {"rgb.png", "interlaced.png", "interlaced.gif", "animated.gif",
                                  "baseline.jpg", "palette8.bmp", "picture.wbmp", "frames.mng"}) {
        const std::string file = ReadFixture(name);
        const TImageDecoderFuncs funcs = FuncsFor(name);
        // The natural size is decoded once for each file and serves as the source for every scaled
        // reference.
        Decoding natural{funcs};
        natural.run(AsBytes(file), true);
        for (TSize size : sizes) {
            Decoding scaled{funcs, size};
            scaled.run(AsBytes(file), true);
            // The loop below uses one index for both images, so a different number of frames has
            // to end the test here.
            ASSERT_EQ(TImage_GetFrameCount(scaled.image), TImage_GetFrameCount(natural.image));
            for (int32_t i = 0; i < TImage_GetFrameCount(natural.image); ++i) {
                TBitmap expected;
                // The reference is made by TBitmap_ScaleInto from the finished frame. A decoder
                // that scales row by row, or pass by pass in an interlaced file, must arrive at
                // the same pixels in every frame of an animation.
                ASSERT_TRUE(
                    TBitmap_ScaleInto(*natural.image.frames[i], size.width, size.height, expected));
                EXPECT_TRUE(PictureOf(*scaled.image.frames[i]) == PictureOf(expected))
                    << name << " frame " << i << " at " << size.width << " x " << size.height;
                // The rows are counted in the scaled frame and not in the file, so a finished
                // frame of 7 x 5 has 5.
                EXPECT_EQ(scaled.image.frames[i]->decodedRows, size.height) << name;
            }
        }
    }
}

}  // namespace
