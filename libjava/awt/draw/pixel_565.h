#pragma once
// The AWT's pixels: 16 bits, 5-6-5 (red in bits 15-11, green in 10-5, blue in 4-0), as the
// display holds them, and the conversions between them, Java colours and platform colours.

#include <cstdint>

#include "platform/geometry.h"

/// A 5-6-5 pixel.
using CvPixel565 = uint16_t;

inline constexpr CvPixel565 kRedBits565 = 0xF800;
inline constexpr CvPixel565 kGreenBits565 = 0x07E0;
inline constexpr CvPixel565 kBlueBits565 = 0x001F;
/// A Java colour's alpha byte on read-back: every pixel read is opaque.
inline constexpr uint32_t kOpaqueAlpha = 0xFF000000u;

/// A platform colour (0x00BBGGRR) from a Java colour (0xAARRGGBB, alpha ignored).
constexpr uint32_t cvPlatformColorOf(int32_t javaRgb) {
    const auto rgb = static_cast<uint32_t>(javaRgb);
    return (rgb >> 16 & 0xFF) | (rgb & 0xFF00) | (rgb & 0xFF) << 16;
}

/// The pixel of a platform colour: the top bits of each channel.
constexpr CvPixel565 cvPixelOfPlatformColor(uint32_t color) {
    const uint32_t red = color & 0xFF, green = color >> 8 & 0xFF, blue = color >> 16 & 0xFF;
    return static_cast<CvPixel565>((red & 0xF8) << 8 | (green & 0xFC) << 3 | blue >> 3);
}

/// The pixel of a Java colour.
constexpr CvPixel565 cvPixelOfJavaRgb(int32_t javaRgb) {
    return cvPixelOfPlatformColor(cvPlatformColorOf(javaRgb));
}

/// A pixel widened to 8 bits a channel, the low bits zero.
struct CvRgb888 {
    uint32_t red, green, blue;
};
constexpr CvRgb888 cvWiden565(CvPixel565 pixel) {
    return {static_cast<uint32_t>(pixel & kRedBits565) >> 8,
            static_cast<uint32_t>(pixel & kGreenBits565) >> 3,
            static_cast<uint32_t>(pixel & kBlueBits565) << 3};
}

/// A pixel as Java reads it back, 0xFFRRGGBB: a channel that is not 0 gets its low bits filled,
/// so that full white reads as 0xFFFFFFFF.
constexpr uint32_t cvJavaArgbOf565(CvPixel565 pixel) {
    const auto [red, green, blue] = cvWiden565(pixel);
    const uint32_t filledRed = red ? red | 0x7 : 0;
    const uint32_t filledGreen = green ? green | 0x3 : 0;
    const uint32_t filledBlue = blue ? blue | 0x7 : 0;
    return kOpaqueAlpha | filledRed << 16 | filledGreen << 8 | filledBlue;
}

/// The platform's drawing colour of a pixel, 0xRRGGBB, as platform::DrawContext takes it.
constexpr platform::Color cvPlatformDrawColorOf(uint32_t platformColor) {
    return (platformColor & 0xFF) << 16 | (platformColor & 0xFF00) | (platformColor >> 16 & 0xFF);
}
