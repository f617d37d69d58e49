// The pictures under data/, the frames that another decoder read from them, and ways to feed a
// decoder.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "image/image_decoder.h"
#include "tests/support/fixture_file.h"

namespace image_test {

/// One frame as plain pixels, the form in which the decoders and the reference are compared.
struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<TPixel> pixels;

    bool operator==(const Picture&) const = default;
};

inline Picture PictureOf(const TBitmap& frame) {
    Picture picture{frame.width, frame.height, {}};
    for (int32_t y = 0; y < frame.height; ++y) {
        for (int32_t x = 0; x < frame.width; ++x)
            picture.pixels.push_back(TBitmap_GetPixel(frame, x, y));
    }
    return picture;
}

inline std::vector<Picture> PicturesOf(const TImage& image) {
    std::vector<Picture> pictures;
    for (const Owned<TBitmap>& frame : image.frames)
        pictures.push_back(PictureOf(*frame));
    return pictures;
}

/// The frames of a PAM file of 1 to 4 channels of 8 bits, as pixels whose alpha is transparency.
inline std::vector<Picture> ReadPam(std::string_view text) {
    std::vector<Picture> pictures;
    std::istringstream in{std::string{text}};
    while (in.peek() == 'P') {
        std::string word;
        int depth = 0;
        int maxValue = 0;
        Picture picture;
        while (in >> word && word != "ENDHDR") {
            if (word == "WIDTH")
                in >> picture.width;
            else if (word == "HEIGHT")
                in >> picture.height;
            else if (word == "DEPTH")
                in >> depth;
            else if (word == "MAXVAL")
                in >> maxValue;
        }
        in.get();
        EXPECT_EQ(maxValue, 255);
        for (int32_t i = 0; i < picture.width * picture.height; ++i) {
            uint8_t channels[4] = {};
            in.read(reinterpret_cast<char*>(channels), depth);
            const bool grey = depth <= 2;
            const uint8_t opacity = depth == 2 || depth == 4 ? channels[depth - 1] : 255;
            const TColor color = grey ? TColor_FromRgb(channels[0], channels[0], channels[0])
                                      : TColor_FromRgb(channels[0], channels[1], channels[2]);
            picture.pixels.push_back(TPixel_Make(color, kInvisible - opacity));
        }
        pictures.push_back(std::move(picture));
    }
    return pictures;
}

/// The decoder for a file, chosen by its name's extension.
inline TImageDecoderFuncs FuncsFor(std::string_view name) {
    const std::string_view extension = name.substr(name.rfind('.') + 1);
    TImageDecoderFuncs funcs;
    if (extension == "gif")
        TGifDecoder_InitFuncs(funcs);
    else if (extension == "png")
        TPngDecoder_InitFuncs(funcs);
    else if (extension == "jpg")
        TJpegDecoder_InitFuncs(funcs);
    else if (extension == "bmp")
        TBmpDecoder_InitFuncs(funcs);
    else if (extension == "wbmp")
        TWbmpDecoder_InitFuncs(funcs);
    else
        TMngDecoder_InitFuncs(funcs);
    return funcs;
}

/// A decoder at work on one image, as the document drives it.
class Decoding {
public:
    explicit Decoding(const TImageDecoderFuncs& funcs, TSize size = kNaturalSize)
        : funcs_(funcs), size_(size), decoder_(funcs.create()) {}
    ~Decoding() { funcs_.destroy(decoder_); }
    Decoding(const Decoding&) = delete;
    Decoding& operator=(const Decoding&) = delete;

    DecodeResult step(Bytes data, bool complete) {
        return funcs_.decode(*decoder_, image, data, complete, size_);
    }

    /// Calls until the image ends or wants more. The result is the last answer.
    DecodeResult run(Bytes data, bool complete) {
        DecodeResult result;
        do
            result = step(data, complete);
        while (result == DecodeResult::FrameComplete);
        return result;
    }

    /// The file's own background colour, once known.
    TColor background() const { return decoder_->background; }

    TImageFormatMap map;
    TImage image{&map};

private:
    const TImageDecoderFuncs& funcs_;
    TSize size_;
    TImageDecoder* decoder_;
};

struct Decoded {
    DecodeResult result;
    std::vector<Picture> frames;
};

/// The whole file at once; the result is the last answer.
inline Decoded DecodeWhole(std::string_view name, std::string_view file,
                           TSize size = kNaturalSize) {
    const TImageDecoderFuncs funcs = FuncsFor(name);
    Decoding decoding{funcs, size};
    const DecodeResult result = decoding.run(AsBytes(file), true);
    return {result, PicturesOf(decoding.image)};
}

}  // namespace image_test
