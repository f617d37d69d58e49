#include "image/bitmap.h"

#include <algorithm>

namespace {

constexpr uint16_t kTransparent1555 = 0x8000;

/// Where one channel lies in a 16-bit pixel.
struct Channel {
    int shift, bits;

    constexpr uint16_t pack(uint8_t value) const { return value >> (8 - bits) << shift; }
    constexpr uint8_t unpack(uint16_t pixel) const {
        const int value = pixel >> shift & ((1 << bits) - 1);
        return value << (8 - bits) | value >> (2 * bits - 8);
    }
};

struct Layout16 {
    Channel red, green, blue;
};

constexpr Layout16 LayoutOf(PixelFormat format) {
    return format == PixelFormat::Argb1555 ? Layout16{{10, 5}, {5, 5}, {0, 5}}
                                           : Layout16{{11, 5}, {5, 6}, {0, 5}};
}

bool Is32Bit(PixelFormat format) {
    return TPixelFormat_Size(format) == sizeof(TPixel);
}

size_t AlphaIndex(const TBitmap& bitmap, int32_t x, int32_t y) {
    return static_cast<size_t>(y) * bitmap.width + x;
}

void SetPixel(TBitmap& bitmap, int32_t x, int32_t y, TPixel pixel) {
    if (Is32Bit(bitmap.format)) {
        TBitmap_Row(bitmap, y)[x] =
            bitmap.format == PixelFormat::Rgb32 ? TPixel_Color(pixel) : pixel;
        return;
    }
    const auto [red, green, blue] = LayoutOf(bitmap.format);
    const bool hidden = TPixel_Transparency(pixel) > kInvisible / 2;
    const uint16_t packed = red.pack(TColor_Red(pixel)) | green.pack(TColor_Green(pixel)) |
                            blue.pack(TColor_Blue(pixel));
    TBitmap_Row<uint16_t>(bitmap, y)[x] =
        hidden && bitmap.format == PixelFormat::Argb1555 ? kTransparent1555 : packed;
    if (bitmap.format == PixelFormat::Rgb565Alpha)
        bitmap.alpha[AlphaIndex(bitmap, x, y)] = hidden ? kInvisible : kOpaque;
}

/// The common conversion, from a decoded format to a 16-bit one, a row at a time.
void PackRows(const TBitmap& from, TBitmap& to) {
    const auto [red, green, blue] = LayoutOf(to.format);
    const bool translucent = from.format == PixelFormat::Argb32;
    const bool marksHidden = to.format == PixelFormat::Argb1555;
    const bool hasPlane = to.format == PixelFormat::Rgb565Alpha;
    for (int32_t y = 0; y < from.height; ++y) {
        const std::span<const TPixel> source = TBitmap_Row(from, y);
        const std::span<uint16_t> target = TBitmap_Row<uint16_t>(to, y);
        uint8_t* plane = hasPlane ? &to.alpha[AlphaIndex(to, 0, y)] : nullptr;
        for (int32_t x = 0; x < from.width; ++x) {
            const TPixel pixel = source[x];
            const bool hidden = translucent && TPixel_Transparency(pixel) > kInvisible / 2;
            const uint16_t packed = red.pack(TColor_Red(pixel)) | green.pack(TColor_Green(pixel)) |
                                    blue.pack(TColor_Blue(pixel));
            target[x] = hidden && marksHidden ? kTransparent1555 : packed;
            if (plane)
                plane[x] = hidden ? kInvisible : kOpaque;
        }
    }
}

/// Fills `to` with the pixels of `from` at the columns and rows that `locate` picks.
template <typename Locate>
void Resample(const TBitmap& from, TBitmap& to, Locate locate) {
    // Both ways of locating take every column of a row of the same width.
    const auto copyRow = [&](auto source, auto destination) {
        if (from.width == to.width) {
            std::copy_n(&source[0], to.width, &destination[0]);
            return;
        }
        for (int32_t x = 0; x < to.width; ++x)
            destination[x] = source[locate(x, from.width, to.width)];
    };
    for (int32_t y = 0; y < to.height; ++y) {
        const int32_t sourceY = locate(y, from.height, to.height);
        if (Is32Bit(from.format))
            copyRow(TBitmap_Row(from, sourceY), TBitmap_Row(to, y));
        else
            copyRow(TBitmap_Row<uint16_t>(from, sourceY), TBitmap_Row<uint16_t>(to, y));
        if (!from.alpha.empty())
            copyRow(&from.alpha[AlphaIndex(from, 0, sourceY)], &to.alpha[AlphaIndex(to, 0, y)]);
    }
}

void CopyState(const TBitmap& from, TBitmap& to) {
    const auto scaled = [&](int32_t rows) {
        return Saturate32(CeilDiv(int64_t{rows} * to.height, from.height));
    };
    to.flags = from.flags;
    to.delay = from.delay;
    to.decodedRows = scaled(from.decodedRows);
    to.changedRows = {scaled(from.changedRows.first), scaled(from.changedRows.end)};
}

}  // namespace

TPixel TPixel_Over(TPixel pixel, TPixel background) {
    const int through = TPixel_Transparency(pixel);
    if (through == kOpaque || background == kTransparentPixel)
        return pixel;
    const int cover = (kInvisible - through) * kInvisible;
    const int behind = (kInvisible - TPixel_Transparency(background)) * through;
    const int total = std::max(cover + behind, 1);
    const auto mix = [&](uint8_t (*channel)(TColor)) {
        return (channel(pixel) * cover + channel(background) * behind + total / 2) / total;
    };
    return TPixel_Make(TColor_FromRgb(mix(TColor_Red), mix(TColor_Green), mix(TColor_Blue)),
                       kInvisible - (total + kInvisible / 2) / kInvisible);
}

TPixel TBitmap_GetPixel(const TBitmap& bitmap, int32_t x, int32_t y) {
    if (Is32Bit(bitmap.format))
        return TBitmap_Row(bitmap, y)[x];
    const uint16_t pixel = TBitmap_Row<uint16_t>(bitmap, y)[x];
    if (bitmap.format == PixelFormat::Argb1555 && (pixel & kTransparent1555) != 0)
        return kTransparentPixel;
    const auto [red, green, blue] = LayoutOf(bitmap.format);
    return TPixel_Make(TColor_FromRgb(red.unpack(pixel), green.unpack(pixel), blue.unpack(pixel)),
                       bitmap.alpha.empty() ? kOpaque : bitmap.alpha[AlphaIndex(bitmap, x, y)]);
}

bool TBitmap_SizeFits(int32_t width, int32_t height) {
    return width > 0 && height > 0 && int64_t{width} * height <= kMaxBitmapPixels;
}

bool TBitmap_Allocate(TBitmap& bitmap, PixelFormat format, int32_t width, int32_t height) {
    TBitmap fresh{.format = format, .width = width, .height = height};
    if (format == PixelFormat::None || !TBitmap_SizeFits(width, height) ||
        !fresh.pixels.resize(TBitmap_RowBytes(fresh) * height) ||
        (format == PixelFormat::Rgb565Alpha && !fresh.alpha.resize(AlphaIndex(fresh, 0, height))))
        return false;
    bitmap = std::move(fresh);
    return true;
}

bool TBitmap_ConvertFormat(TBitmap& bitmap, PixelFormat format) {
    if (format != bitmap.format) {
        TBitmap converted;
        if (bitmap.pixels.empty() ||
            !TBitmap_Allocate(converted, format, bitmap.width, bitmap.height))
            return false;
        if (Is32Bit(bitmap.format) && !Is32Bit(format)) {
            PackRows(bitmap, converted);
        } else {
            for (int32_t y = 0; y < bitmap.height; ++y) {
                for (int32_t x = 0; x < bitmap.width; ++x)
                    SetPixel(converted, x, y, TBitmap_GetPixel(bitmap, x, y));
            }
        }
        CopyState(bitmap, converted);
        bitmap = std::move(converted);
    }
    bitmap.flags.set(BitmapFlag::Converted);
    return true;
}

bool TBitmap_ScaleInto(const TBitmap& source, int32_t width, int32_t height, TBitmap& destination) {
    TBitmap scaled;
    if (source.pixels.empty() || !TBitmap_Allocate(scaled, source.format, width, height))
        return false;
    Resample(source, scaled, TBitmap_SourceOf);
    CopyState(source, scaled);
    destination = std::move(scaled);
    return true;
}

bool TBitmap_InitScaledCopy(TBitmap& destination, PixelFormat format, int32_t width, int32_t height,
                            const TBitmap& source) {
    TBitmap copy;
    if (!TBitmap_ScaleInto(source, width, height, copy) || !TBitmap_ConvertFormat(copy, format))
        return false;
    copy.flags.set(BitmapFlag::Decoded);
    copy.decodedRows = height;
    destination = std::move(copy);
    return true;
}

void TBitmap_CopyPixels(const TBitmap& source, TBitmap& destination) {
    Resample(source, destination,
             [](int32_t index, int32_t from, int32_t) { return index % from; });
    destination.decodedRows = destination.height;
}
