#pragma once
// An offscreen image with a graphics context on it, for tests that look at what is drawn pixel by
// pixel.

#include <memory>
#include <string>

#include "libjava/awt/draw/graphics.h"
#include "libjava/awt/draw/images.h"

inline constexpr CvJavaRgb kWhiteRgb = 0xFFFFFF;
inline constexpr CvJavaRgb kBlackRgb = 0x000000;
inline constexpr CvPixel565 kWhite565 = 0xFFFF;
inline constexpr CvPixel565 kBlack565 = 0x0000;

struct OffscreenCanvas {
    OffscreenCanvas(int32_t width, int32_t height, CvJavaRgb background = kWhiteRgb,
                    CvJavaRgb foreground = kBlackRgb)
        : image{std::make_unique<CvAwtOffscreenImage>(width, height, background)},
          graphics{cvAwtNewGraphics(*image, foreground, background)} {}

    CvPixel565 At(int32_t x, int32_t y) {
        int32_t stride = 0, rows = 0;
        const uint16_t* pixels = image->lockPixels(stride, rows);
        return pixels[static_cast<size_t>(y) * stride + x];
    }

    /// The picture as rows of text: '#' for a pixel of `ink`, '.' for the background, '?' for any
    /// other; rows end in '\n'.
    std::string Picture(CvPixel565 ink = kBlack565) {
        const CvPixel565 paper = cvPixelOfJavaRgb(image->background);
        std::string text;
        for (int32_t y = 0; y < image->height; ++y) {
            for (int32_t x = 0; x < image->width; ++x) {
                const CvPixel565 pixel = At(x, y);
                text += pixel == ink ? '#' : pixel == paper ? '.' : '?';
            }
            text += '\n';
        }
        return text;
    }

    /// How many pixels differ from the background.
    int Inked() {
        const std::string text = Picture();
        return static_cast<int>(std::count(text.begin(), text.end(), '#') +
                                std::count(text.begin(), text.end(), '?'));
    }

    std::unique_ptr<CvAwtOffscreenImage> image;
    std::unique_ptr<CvAwtGraphics> graphics;
};
