#include "base/color.h"

#include <algorithm>

#include "base/strings/str.h"

namespace {

constexpr int kUnit = 256;
constexpr int kDegreesPerSector = 60;
constexpr int kSector = kDegreesPerSector * kUnit;
constexpr int kSectorCount = 6;

/// The first two characters of one third of the text; whatever is no hexadecimal digit counts as 0.
uint8_t ComponentOf(std::string_view text, size_t third) {
    const size_t step = (text.size() + 2) / 3;
    const auto digit = [text](size_t index) {
        return index < text.size() && TChar_IsHexDigit(text[index]) ? TChar_DigitValue(text[index])
                                                                    : 0;
    };
    return digit(third * step) * kHex + digit(third * step + 1);
}

TColor Clamped(int red, int green, int blue) {
    const auto clamp = [](int component) { return std::clamp(component, 0, UINT8_MAX); };
    return TColor_FromRgb(clamp(red), clamp(green), clamp(blue));
}

}  // namespace

TColor TColor_ParseHtml(std::string_view text) {
    constexpr size_t kFewestDigits = 4;
    if (text.empty())
        return kNoColor;
    text = TStr_TrimSpace(text);
    if (const std::optional<TColor> named = TCss_LookupColorName(text))
        return *named;
    if (text.starts_with('#'))
        text.remove_prefix(1);
    if (text.size() < kFewestDigits)
        return kBlack;
    return TColor_FromRgb(ComponentOf(text, 0), ComponentOf(text, 1), ComponentOf(text, 2));
}

TColor TColor_HsvToRgb(THsv hsv) {
    const int within = hsv.hue / kDegreesPerSector % kUnit;
    const auto dimmed = [&](int share) {
        return hsv.value * (kUnit - hsv.saturation * share / kUnit) / kUnit;
    };
    const int full = hsv.value;
    const int least = dimmed(kUnit);
    const int falling = dimmed(within);
    const int rising = dimmed(kUnit - within);
    const TColor sectors[kSectorCount] = {
        Clamped(full, rising, least), Clamped(falling, full, least),
        Clamped(least, full, rising), Clamped(least, falling, full),
        Clamped(rising, least, full), Clamped(full, least, falling)};
    return sectors[static_cast<uint32_t>(hsv.hue) / kSector % kSectorCount];
}

THsv TColor_RgbToHsv(TColor color) {
    const int red = TColor_Red(color);
    const int green = TColor_Green(color);
    const int blue = TColor_Blue(color);
    const int value = std::max({red, green, blue});
    const int spread = value - std::min({red, green, blue});
    if (spread == 0)
        return {0, 0, value};

    const int hue = value == red     ? (green - blue) * kSector / spread
                    : value == green ? (blue - red) * kSector / spread + 2 * kSector
                                     : (red - green) * kSector / spread + 4 * kSector;
    return {hue < 0 ? hue + kSectorCount * kSector : hue,
            std::min(spread * kUnit / value, UINT8_MAX), value};
}
