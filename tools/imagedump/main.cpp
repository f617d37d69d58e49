// usage: imagedump FILE
// Writes each frame of an image to standard output as a PAM picture.
#include <fstream>
#include <iostream>
#include <sstream>

#include "image/image_decoder.h"

namespace {

/// The format with the weakest signature comes last.
constexpr void (*kFormats[])(TImageDecoderFuncs&) = {
    TGifDecoder_InitFuncs, TPngDecoder_InitFuncs, TJpegDecoder_InitFuncs,
    TBmpDecoder_InitFuncs, TMngDecoder_InitFuncs, TWbmpDecoder_InitFuncs};

// The header is text and ends with ENDHDR; after it come the raw rows from top to bottom, four
// bytes to a pixel and no padding.
void WritePam(const TBitmap& frame) {
    std::cout << "P7\nWIDTH " << frame.width << "\nHEIGHT " << frame.height
              << "\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n";
    std::string row;
    for (int32_t y = 0; y < frame.height; ++y, row.clear()) {
        for (TPixel pixel : TBitmap_Row(frame, y)) {
            // PAM stores opacity but a pixel holds transparency, hence the subtraction: a pixel at
            // kInvisible gets alpha 0.
            for (int channel : {+TColor_Red(pixel), +TColor_Green(pixel), +TColor_Blue(pixel),
                                kInvisible - TPixel_Transparency(pixel)})
                row += static_cast<char>(channel);
        }
        std::cout << row;
    }
}

int Fail(const char* path, const char* reason) {
    std::cerr << "imagedump: " << path << ": " << reason << '\n';
    return EXIT_FAILURE;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: imagedump FILE\n";
        return EXIT_FAILURE;
    }
    std::ostringstream contents;
    // Inserting a stream buffer that yields no characters sets the fail bit, so a missing file and
    // an empty one both end up here.
    if (!(contents << std::ifstream{argv[1], std::ios::binary}.rdbuf()))
        return Fail(argv[1], "cannot be read, or is empty");
    // Only a view, so `contents` must stay alive and unchanged while decoding goes on.
    const Bytes file = AsBytes(contents.view());

    for (auto initFuncs : kFormats) {
        TImageDecoderFuncs funcs;
        initFuncs(funcs);
        if (TSize size; funcs.probe(file, true, size) != ProbeResult::Known)
            continue;
        TImage image;
        // The first format that knows the file decides, and a failure here does not try the
        // others. All frames are decoded before any is written, so a damaged file leaves standard
        // output empty.
        if (!TImageDecoder_DecodeAll(funcs, file, image))
            return Fail(argv[1], "is damaged or cut short");
        for (const Owned<TBitmap>& frame : image.frames)
            WritePam(*frame);
        // Flushing brings out write errors that buffering would hide from the exit status.
        return std::cout.flush() ? EXIT_SUCCESS : Fail("standard output", "cannot be written");
    }
    return Fail(argv[1], "is no image of a known format and a possible size");
}
