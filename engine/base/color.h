#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// 0x00RRGGBB.
using TColor = uint32_t;
inline constexpr TColor kNoColor = 0xFF000000;
inline constexpr TColor kBlack = 0x000000;
inline constexpr TColor kWhite = 0xFFFFFF;

constexpr TColor TColor_FromRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return TColor{red} << 16 | TColor{green} << 8 | blue;
}

constexpr uint8_t TColor_Red(TColor color) {
    return static_cast<uint8_t>(color >> 16);
}

constexpr uint8_t TColor_Green(TColor color) {
    return static_cast<uint8_t>(color >> 8);
}

constexpr uint8_t TColor_Blue(TColor color) {
    return static_cast<uint8_t>(color);
}

/// The colour of a CSS colour keyword, in any case.
std::optional<TColor> TCss_LookupColorName(std::string_view name);

/// The colour of an HTML attribute. Any text gives some colour; the empty text gives `kNoColor`.
TColor TColor_ParseHtml(std::string_view text);

struct THsv {
    int32_t hue;         ///< In 1/256 degree.
    int32_t saturation;  ///< 0-255.
    int32_t value;       ///< 0-255.
};

TColor TColor_HsvToRgb(THsv hsv);
THsv TColor_RgbToHsv(TColor color);
