// A large PNG and a large JPEG decode about as fast through the decoders as through their bare
// libraries, whole and as they arrive from the network.
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

// The library's header needs the standard ones before it.
#include <jpeglib.h>

#include "bench/bench.h"
#include "image/image_decoder.h"

namespace {

constexpr int32_t kWidth = 3000;
constexpr int32_t kHeight = 2000;
constexpr int kRgb = 3;
constexpr int kBitsPerSample = 8;
constexpr int kFullIntensity = 255;
/// A checkerboard of squares this wide, half a step apart in blue.
constexpr size_t kSquareSide = 40;
constexpr int kSquareStep = 128;
/// A linear congruential generator's constants, whose top bits give the grain.
constexpr uint32_t kNoiseMultiplier = 1664525;
constexpr uint32_t kNoiseIncrement = 1013904223;
// Shifting a 32-bit value by 28 leaves its top four bits, so the grain runs from 0 to 15.
constexpr int kGrainShift = 28;
constexpr int kJpegQuality = 85;
constexpr size_t kNetworkChunk = 16 * 1024;
constexpr double kMostSlowdown = 1.5;
/// The machine is shared, so the best of several runs counts.
constexpr int kRuns = 7;

/// A photograph's mix of smooth areas and fine detail, made up so that nothing need be read.
std::vector<uint8_t> MakePicture() {
    // The braces widen the width to size_t before multiplying; the result is 18,000,000 bytes.
    std::vector<uint8_t> pixels(size_t{kWidth} * kHeight * kRgb);
    // A fixed seed makes the same picture in each run, so that results can be compared.
    uint32_t noise = 1;
    for (size_t y = 0; y < kHeight; ++y) {
        for (size_t x = 0; x < kWidth; ++x) {
            // Unsigned overflow wraps, which is the generator's modulus of 2 to the 32nd.
            noise = noise * kNoiseMultiplier + kNoiseIncrement;
            const int grain = static_cast<int>(noise >> kGrainShift);
            const size_t square = (x / kSquareSide + y / kSquareSide) % 2;
            uint8_t* pixel = &pixels[(y * kWidth + x) * kRgb];
            // Multiplying before dividing keeps the ramp in whole numbers: x = 1500 gives 127.
            // Dividing first would give 0 all the way across.
            pixel[0] = static_cast<uint8_t>(x * kFullIntensity / kWidth + grain);
            pixel[1] = static_cast<uint8_t>(y * kFullIntensity / kHeight + grain);
            // Squares alternate both ways: at x = 40, y = 0 the sum is 1 and blue starts at 128;
            // at x = 40, y = 40 it is 2 and blue starts at 0.
            pixel[2] = static_cast<uint8_t>(square * kSquareStep + grain);
        }
    }
    return pixels;
}

std::string EncodePng(const std::vector<uint8_t>& pixels) {
    std::string file;
    // Without error handlers of its own, libpng prints its message and ends the process on an
    // error, so no failure reaches the caller.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // A lambda that captures nothing can serve as a C callback, so the output string travels as
    // libpng's I/O pointer.
    png_set_write_fn(
        png, &file,
        [](png_structp png, png_bytep bytes, size_t size) {
            static_cast<std::string*>(png_get_io_ptr(png))
                ->append(reinterpret_cast<const char*>(bytes), size);
        },
        nullptr);
    png_set_IHDR(png, info, kWidth, kHeight, kBitsPerSample, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (size_t y = 0; y < kHeight; ++y)
        png_write_row(png, &pixels[y * kWidth * kRgb]);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return file;
}

std::string EncodeJpeg(const std::vector<uint8_t>& pixels) {
    jpeg_compress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);
    // A null buffer and zero size tell jpeg_mem_dest to allocate the memory itself. The final
    // pointer and size are set by jpeg_finish_compress, and the caller must release the buffer
    // with free.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = kWidth;
    jpeg.image_height = kHeight;
    jpeg.input_components = kRgb;
    jpeg.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space, so that comes first; they also set a quality, so
    // kJpegQuality must come after them.
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, kJpegQuality, TRUE);
    jpeg_start_compress(&jpeg, TRUE);
    // The library advances next_scanline as it takes rows, which is what ends this loop.
    while (jpeg.next_scanline < jpeg.image_height) {
        // The library's row type is not const, though compressing only reads the row.
        JSAMPROW row = const_cast<uint8_t*>(&pixels[size_t{jpeg.next_scanline} * kWidth * kRgb]);
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    std::string file(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return file;
}

/// The same work as the decoder's: 32 bits a pixel, in the same order, into a new buffer.
void ReadPngBare(const std::string& file) {
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    struct Source {
        const std::string& file;
        size_t position = 0;
    } source{file};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The callback copies what libpng asks for without checking the end, so the file must be a
    // complete PNG, as EncodePng makes it.
    png_set_read_fn(png, &source, [](png_structp png, png_bytep bytes, size_t size) {
        auto& from = *static_cast<Source*>(png_get_io_ptr(png));
        std::memcpy(bytes, from.file.data() + from.position, size);
        from.position += size;
    });
    png_read_info(png, info);
    // For this picture of 8-bit RGB, expanding, scaling and gray conversion change nothing; the
    // BGR swap and the filler turn each pixel into the four bytes B, G, R, 0.
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0, PNG_FILLER_AFTER);
    // This must follow the transformations and precede the rows: it makes libpng work out the new
    // row size, 12,000 bytes instead of 9,000, which matches kWidth 32-bit pixels.
    png_read_update_info(png, info);
    for (size_t y = 0; y < kHeight; ++y)
        png_read_row(png, reinterpret_cast<png_bytep>(&pixels[y * kWidth]), nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
}

void ReadJpegBare(const std::string& file) {
    std::vector<uint32_t> pixels(size_t{kWidth} * kHeight);
    jpeg_decompress_struct jpeg{};
    jpeg_error_mgr errors{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&jpeg);
    jpeg_mem_src(&jpeg, reinterpret_cast<const unsigned char*>(file.data()), file.size());
    jpeg_read_header(&jpeg, TRUE);
    // Reading the header sets a default output format, and starting to decompress fixes it, so the
    // choice belongs between the two. BGRX is an extension of libjpeg-turbo that writes four bytes
    // a pixel, as the buffer expects.
    jpeg.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&jpeg);
    // output_scanline moves on with each row read, and the target row is worked out from it
    // afresh.
    while (jpeg.output_scanline < jpeg.output_height) {
        auto* row = reinterpret_cast<JSAMPROW>(&pixels[size_t{jpeg.output_scanline} * kWidth]);
        jpeg_read_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_decompress(&jpeg);
    jpeg_destroy_decompress(&jpeg);
}

/// Through the decoder: the whole file in one call, or as it grows by network-sized chunks.
void Decode(void (*initFuncs)(TImageDecoderFuncs&), const std::string& file, size_t chunk) {
    TImageDecoderFuncs funcs;
    initFuncs(funcs);
    TImageFormatMap map;
    TImage image{&map};
    TImageDecoder* decoder = funcs.create();
    DecodeResult result = DecodeResult::NeedData;
    // The length grows until it reaches the file's size: 40,000 bytes in 16 KB chunks arrive as
    // 16,384, 32,768 and 40,000. With the chunk as large as the file there is one length only. The
    // decoder's result, not the length, ends the loop.
    for (size_t length = std::min(chunk, file.size()); !TDecodeResult_Ends(result);
         length = std::min(length + chunk, file.size())) {
        // The decoder gets everything from the file's start each time, not just the new chunk.
        const Bytes arrived = AsBytes(file).first(length);
        // A completed frame is not the end, so the decoder is called again with the same bytes
        // before more arrive.
        do
            result = funcs.decode(*decoder, image, arrived, length == file.size(), kNaturalSize);
        while (result == DecodeResult::FrameComplete);
    }
    funcs.destroy(decoder);
    if (result == DecodeResult::Error)
        std::fprintf(stderr, "the benchmark's picture failed to decode\n");
}

BENCH(image) {
    const std::vector<uint8_t> picture = MakePicture();
    const struct {
        const char* format;
        std::string file;
        void (*initFuncs)(TImageDecoderFuncs&);
        void (*bare)(const std::string&);
    } formats[] = {
        {"PNG", EncodePng(picture), TPngDecoder_InitFuncs, ReadPngBare},
        {"JPEG", EncodeJpeg(picture), TJpegDecoder_InitFuncs, ReadJpegBare},
    };
    for (const auto& [format, file, initFuncs, bare] : formats) {
        // The three take turns, so that a busy moment of the machine slows all of them.
        double baseline = std::numeric_limits<double>::max();
        // All three start at the largest double, so the first run replaces them.
        double whole = baseline;
        double inSteps = baseline;
        for (int run = 0; run < kRuns; ++run) {
            baseline = std::min(baseline, bench::Time([&] { bare(file); }, 1));
            whole = std::min(whole, bench::Time([&] { Decode(initFuncs, file, file.size()); }, 1));
            inSteps =
                std::min(inSteps, bench::Time([&] { Decode(initFuncs, file, kNetworkChunk); }, 1));
        }
        const std::string name = std::string{format} + " of 3000 x 2000";
        bench::Ratio(name + ", whole, vs the bare library", whole, baseline, kMostSlowdown);
        bench::Ratio(name + ", in 16 KB steps, vs the bare library", inSteps, baseline,
                     kMostSlowdown);
    }
    TBitmap frame;
    // Without memory for the frame, the two conversion rows are left out of the table.
    if (!TBitmap_Allocate(frame, PixelFormat::Argb32, kWidth, kHeight))
        return;
    for (PixelFormat display : {PixelFormat::Rgb565, PixelFormat::Rgb565Alpha}) {
        // These rows have no limit; each shows the best of bench::Time's default three runs.
        bench::Value(std::string{"3000 x 2000 pixels converted to "} +
                         (display == PixelFormat::Rgb565 ? "5-6-5" : "5-6-5 with alpha"),
                     bench::Time([&] {
                         // The conversion works on the bitmap it is given, so each run makes a new
                         // copy, scaled to the same size, and leaves the frame in Argb32. The time
                         // therefore covers the copy as well as the conversion.
                         TBitmap copy;
                         if (!TBitmap_ScaleInto(frame, kWidth, kHeight, copy) ||
                             !TBitmap_ConvertFormat(copy, display))
                             std::fprintf(stderr, "the conversion failed\n");
                     }));
    }
}

}  // namespace
