// Pixels in memory. Throughout, alpha is transparency: 0 is opaque and 255 invisible.
#pragma once

#include <cstdint>
#include <span>

#include "base/color.h"
#include "base/containers/vector.h"
#include "base/flags.h"
#include "base/geometry/rect.h"
#include "base/status.h"

/// The host names these numbers when it chooses a colour mode.
enum class PixelFormat : uint8_t {
    None = 0,
    Rgb32 = 1,   ///< 0x00RRGGBB.
    Argb32 = 2,  ///< 0xTTRRGGBB.
    Rgb565 = 4,
    Argb1555 = 6,     ///< Bit 15 is set where the pixel is transparent.
    Rgb565Alpha = 8,  ///< With an alpha plane that holds only 0 and 255.
};

/// A 32-bit pixel. Every fully transparent one is `kTransparentPixel`.
using TPixel = uint32_t;
inline constexpr TPixel kTransparentPixel = 0xFF000000;
inline constexpr uint8_t kOpaque = 0;
inline constexpr uint8_t kInvisible = 0xFF;
/// Where a pixel's transparency lies, above its colour.
inline constexpr int kTransparencyShift = 24;

constexpr TPixel TPixel_Make(TColor color, uint8_t transparency) {
    return transparency == kInvisible ? kTransparentPixel
                                      : TPixel{transparency} << kTransparencyShift | color;
}

constexpr uint8_t TPixel_Transparency(TPixel pixel) {
    return static_cast<uint8_t>(pixel >> kTransparencyShift);
}

constexpr TColor TPixel_Color(TPixel pixel) {
    return pixel & ~kTransparentPixel;
}

// Divides the weighted sum by 255, rounding to nearest, with shifts in place of a division.
constexpr uint8_t TPixel_BlendChannel(uint8_t pixel, uint8_t background, uint8_t transparency) {
    constexpr int kByteBits = 8;
    constexpr uint32_t kHalf = 1u << (kByteBits - 1);
    const uint32_t sum = (kInvisible - transparency) * pixel + transparency * background + kHalf;
    return static_cast<uint8_t>((sum + (sum >> kByteBits)) >> kByteBits);
}

/// `pixel` laid over `background`, which may be translucent itself.
TPixel TPixel_Over(TPixel pixel, TPixel background);

enum class BitmapFlag : uint8_t {
    Decoded = 0x4,    ///< Every row is final.
    Converted = 0x8,  ///< It is in the display format.
};
DECLARE_FLAGS(BitmapFlag);

/// The rows from `first` up to `end`.
struct TRowRange {
    int32_t first = 0;
    int32_t end = 0;

    bool empty() const { return first >= end; }
};

inline constexpr Millis kNoFrameDelay = -1;

/// The most pixels that one bitmap may hold.
inline constexpr int64_t kMaxBitmapPixels = int64_t{1} << 26;

/// Owns its planes; assigning `{}` frees them.
struct TBitmap {
    PixelFormat format = PixelFormat::None;
    Flags<BitmapFlag> flags;
    int32_t width = 0;
    int32_t height = 0;
    int32_t decodedRows = 0;       ///< From the top, the rows that can be shown.
    TRowRange changedRows;         ///< Grows as the decoder writes; whoever redraws them clears it.
    Millis delay = kNoFrameDelay;  ///< How long this frame of an animation is shown.
    TByteBuffer pixels;            ///< Rows from the top, each padded to 4 bytes.
    TByteBuffer alpha;             ///< For `Rgb565Alpha`: rows of `width` bytes.
};

constexpr size_t TPixelFormat_Size(PixelFormat format) {
    return format == PixelFormat::Rgb32 || format == PixelFormat::Argb32 ? sizeof(TPixel)
                                                                         : sizeof(uint16_t);
}

inline size_t TBitmap_RowBytes(const TBitmap& bitmap) {
    return RoundUp(bitmap.width * TPixelFormat_Size(bitmap.format), sizeof(TPixel));
}

/// One row, as `TPixel` for the 32-bit formats and as `uint16_t` for the others.
template <typename Pixel = TPixel>
std::span<Pixel> TBitmap_Row(TBitmap& bitmap, int32_t y) {
    return {reinterpret_cast<Pixel*>(&bitmap.pixels[y * TBitmap_RowBytes(bitmap)]),
            static_cast<size_t>(bitmap.width)};
}

template <typename Pixel = TPixel>
std::span<const Pixel> TBitmap_Row(const TBitmap& bitmap, int32_t y) {
    return TBitmap_Row<Pixel>(const_cast<TBitmap&>(bitmap), y);
}

/// One pixel of any format as a 32-bit one.
TPixel TBitmap_GetPixel(const TBitmap& bitmap, int32_t x, int32_t y);

/// Whether a bitmap of this size can exist.
bool TBitmap_SizeFits(int32_t width, int32_t height);

/// Replaces the bitmap by a new one of zeros. False, with no change, for a size that does not fit
/// or when memory runs out; the same holds for the functions below.
[[nodiscard]] bool TBitmap_Allocate(TBitmap& bitmap, PixelFormat format, int32_t width,
                                    int32_t height);

/// Converts the pixels and marks the bitmap converted.
[[nodiscard]] bool TBitmap_ConvertFormat(TBitmap& bitmap, PixelFormat format);

/// The column or row of a source of `from` pixels that lies under pixel `index` of `to`.
constexpr int32_t TBitmap_SourceOf(int32_t index, int32_t from, int32_t to) {
    return from == to ? index
                      : static_cast<int32_t>((2 * int64_t{index} + 1) * from / (2 * int64_t{to}));
}

/// Makes `destination` the source at another size, or a copy at the same. The decoded and changed
/// rows are scaled in proportion.
[[nodiscard]] bool TBitmap_ScaleInto(const TBitmap& source, int32_t width, int32_t height,
                                     TBitmap& destination);

/// `TBitmap_ScaleInto`, then converted to `format` and marked as wholly decoded.
[[nodiscard]] bool TBitmap_InitScaledCopy(TBitmap& destination, PixelFormat format, int32_t width,
                                          int32_t height, const TBitmap& source);

/// Fills `destination`, which has the same format, by repeating `source`.
void TBitmap_CopyPixels(const TBitmap& source, TBitmap& destination);
