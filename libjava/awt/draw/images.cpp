/*
 * Holds the pixels of images as 565 pictures, either decoded from Java pixel arrays or drawn on
 * offscreen. A store into a decoded image is clipped to it, checked against the source array and
 * converted pixel by pixel into a picture and a separate byte array of alpha. Compacting then
 * drops that array, leaving a 1-bit mask or nothing, and a later store rebuilds it first. An
 * offscreen image makes its picture on first need and lends its one device context to a single
 * graphics context at a time, taking it back before its pixels are handed out.
 */
#include "libjava/awt/draw/images.h"

#include <bit>
#include <cstring>
#include <new>

#include "libjava/awt/draw/graphics.h"

namespace {

constexpr uint8_t kTransparent = 0;
constexpr uint8_t kOpaque = 255;
constexpr int32_t kChannelBits = 8;
constexpr int kBitsInByte = 8;
// Within a mask byte the highest bit belongs to the leftmost pixel, so pixel x is found by
// shifting this right by x % 8.
constexpr uint8_t kLeftmostBit = 0x80;
/// Rows of a 1-bit mask are padded to whole 32-bit words, as the platform pads them.
constexpr int32_t kMaskRowAlignment = 4;

// The colour models that take fixed shifts.
constexpr uint32_t kRgbRed = 0xFF0000, kRgbGreen = 0xFF00, kRgbBlue = 0xFF;
constexpr uint32_t kArgbAlpha = 0xFF000000u;
// These three channels lie in the upper half of the word: red in bits 26 to 30, green in 21 to 25,
// blue in 16 to 20.
constexpr uint32_t k555Red = 0x7C000000, k555Green = 0x3E00000, k555Blue = 0x1F0000;

struct StoredPixel {
    CvPixel565 pixel;
    uint8_t alpha;
};

// Null stands both for a count that is not positive and for a failed allocation. The allocation
// does not throw, so callers can report OutOfMemory themselves.
std::unique_ptr<uint8_t[]> NewBytes(int64_t count, uint8_t fill) {
    if (count <= 0 || static_cast<uint64_t>(count) > SIZE_MAX)
        return nullptr;
    std::unique_ptr<uint8_t[]> bytes{new (std::nothrow) uint8_t[static_cast<size_t>(count)]};
    if (bytes)
        std::memset(bytes.get(), fill, static_cast<size_t>(count));
    return bytes;
}

// Keeps the top 5, 6 and 5 bits of the channels. For example (255, 128, 0) gives 0xF800 | 0x400 |
// 0 = 0xFC00.
CvPixel565 PixelOf888(uint32_t red, uint32_t green, uint32_t blue) {
    return static_cast<CvPixel565>((red & 0xF8) << 8 | (green & 0xFC) << 3 | (blue & 0xF8) >> 3);
}

/// A channel of a direct colour model in 8 bits: a wider one keeps its top bits, a narrower one
/// is scaled so that its full value is 255. Shifting it up alone would leave a model of few bits
/// without its brightest colours (the white of three bits would show grey) and make one opaque
/// bit of alpha half transparent.
uint32_t Channel8(uint32_t s, const CvColorChannel& channel) {
    // A 10-bit channel loses its two lowest bits. A 5-bit value of 16 becomes 16 * 255 / 31 = 131,
    // and 31 becomes 255. The channel must have at least one bit, or the division below would be
    // by zero.
    const uint32_t value = (s & channel.mask) >> channel.shift;
    if (channel.bits >= kChannelBits)
        return value >> (channel.bits - kChannelBits);
    const uint32_t full = (1u << channel.bits) - 1;
    return value * kOpaque / full;
}

// A model without this colour yields 0 and never reaches the division in Channel8.
uint32_t ColorChannel(uint32_t s, const CvColorChannel& channel) {
    return channel.bits == 0 ? 0 : Channel8(s, channel);
}

// A model without an alpha mask describes opaque pixels, so the missing channel counts as 255, not
// 0.
uint8_t AlphaChannel(uint32_t s, const CvColorChannel& channel) {
    return channel.mask == 0 ? kOpaque : static_cast<uint8_t>(Channel8(s, channel));
}

// All four masks must match exactly, since the fixed shifts in Direct are right for those layouts
// alone.
bool Is(const CvColorModelInfo& m, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    return m.red.mask == red && m.green.mask == green && m.blue.mask == blue &&
           m.alpha.mask == alpha;
}

// Three common layouts are converted with fixed shifts, and the rest go channel by channel. Both
// ways agree for 8-bit channels: 0xFF8000 gives 0xFC00 through the shifts and through PixelOf888.
StoredPixel Direct(uint32_t s, const CvColorModelInfo& m) {
    if (Is(m, kRgbRed, kRgbGreen, kRgbBlue, 0))
        return {static_cast<CvPixel565>((s >> 8 & 0xF800) | (s >> 5 & 0x7E0) | (s >> 3 & 0x1F)),
                kOpaque};
    if (Is(m, kRgbRed, kRgbGreen, kRgbBlue, kArgbAlpha))
        return {static_cast<CvPixel565>((s >> 8 & 0xF800) | (s >> 5 & 0x7E0) | (s >> 3 & 0x1F)),
                static_cast<uint8_t>(s >> 24)};
    // Green keeps its top five bits here, so its lowest bit is always clear.
    if (Is(m, k555Red, k555Green, k555Blue, 0))
        return {static_cast<CvPixel565>((s >> 16 & 0x1F) | (s >> 15 & 0xFFC0)), kOpaque};
    return {PixelOf888(ColorChannel(s, m.red), ColorChannel(s, m.green), ColorChannel(s, m.blue)),
            AlphaChannel(s, m.alpha)};
}

// Does no range check of its own: the index must be below ShortestTable, which the indexed stores
// verify for the whole rectangle before they convert anything.
StoredPixel Indexed(uint32_t index, const CvIndexTables& t) {
    return {PixelOf888(t.red[index], t.green[index], t.blue[index]), t.alpha[index]};
}

// An index is usable only if all four tables have an entry for it, so the shortest one sets the
// limit.
size_t ShortestTable(const CvIndexTables& t) {
    return std::min({t.alpha.size(), t.blue.size(), t.green.size(), t.red.size()});
}

/// The rectangle cut to the image, the first source element following the cut.
bool ClipToImage(CvPixelStore& s, int32_t width, int32_t height) {
    // The work is done in 64 bits, so negating the lowest int or multiplying by the scan size
    // cannot overflow.
    int64_t x = s.x, y = s.y, w = s.w, h = s.h, offset = s.offset;
    if (x < 0) {
        // With x = -3, w = 10 and offset 0, the first three columns are skipped: offset 3, w 7, x
        // 0.
        offset -= x;
        w += x;
        x = 0;
    }
    if (y < 0) {
        // Each row cut from the top moves the start by a whole scan line: y = -2 with a scan size
        // of 10 adds 20 to the offset.
        offset -= y * int64_t{s.scansize};
        h += y;
        y = 0;
    }
    // A rectangle that starts beyond the right or bottom edge ends up with a size of zero or less
    // here and is rejected below.
    w = std::min(w, int64_t{width} - x);
    h = std::min(h, int64_t{height} - y);
    if (w < 1 || h < 1)
        return false;
    s.x = static_cast<int32_t>(x);
    s.y = static_cast<int32_t>(y);
    s.w = static_cast<int32_t>(w);
    s.h = static_cast<int32_t>(h);
    // An offset past the int range can only fail the array check; keep it out of reach.
    s.offset = static_cast<int32_t>(std::clamp<int64_t>(offset, INT32_MIN, INT32_MAX));
    return true;
}

/// Whether every element that the store reads lies in the array.
bool InsideSource(const CvPixelStore& s, size_t length) {
    // The scan size may be negative, in which case the last row comes first in the array. With
    // offset 20, scan size -10, w 10 and h 3, lastRow is -20 and the elements used are 0 up to but
    // not including 30.
    const int64_t lastRow = int64_t{s.h - 1} * s.scansize;
    const int64_t first = int64_t{s.offset} + std::min<int64_t>(0, lastRow);
    const int64_t end = int64_t{s.offset} + std::max<int64_t>(0, lastRow) + s.w;
    return first >= 0 && end <= static_cast<int64_t>(length);
}

// Valid only after InsideSource has accepted the rectangle; a negative position would turn into a
// huge index.
size_t SourceIndex(const CvPixelStore& s, int32_t row, int32_t col) {
    return static_cast<size_t>(int64_t{s.offset} + int64_t{row} * s.scansize + col);
}

// The product is taken in 64 bits, so large sides cannot wrap round to a small area.
bool WithinImageLimits(int32_t width, int32_t height) {
    return width >= 1 && height >= 1 && int64_t{width} * height <= kCvAwtImageMostPixels;
}

// The width is rounded up to bytes, then to whole words: 33 pixels need 5 bytes and take 8.
int32_t MaskStrideOf(int32_t width) {
    const int64_t bytes = (int64_t{width} + kBitsInByte - 1) / kBitsInByte;
    return static_cast<int32_t>((bytes + kMaskRowAlignment - 1) / kMaskRowAlignment *
                                kMaskRowAlignment);
}

}  // namespace

// The shift is the position of the lowest set bit and the width is the run of ones from there:
// 0xFF00 gives shift 8 and 8 bits. Zero is handled apart, because its 32 trailing zeros would make
// the shift of the mask undefined.
CvColorChannel cvColorChannelOf(uint32_t mask) {
    if (mask == 0)
        return {0, 0, 0};
    const int shift = std::countr_zero(mask);
    return {shift, std::countr_one(mask >> shift), mask};
}

CvColorModelInfo cvColorModelOf(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
    return {cvColorChannelOf(red), cvColorChannelOf(green), cvColorChannelOf(blue),
            cvColorChannelOf(alpha)};
}

CvAwtImageBase::CvAwtImageBase(CvAwtImageKind imageKind, int32_t w, int32_t h)
    : kind{imageKind}, width{w}, height{h}, strideInPixels{w} {}

// Starts as the background colour with every pixel transparent. If the size is out of limits or
// either allocation fails, the picture, the alpha and the device context all stay empty; no
// half-made image remains.
CvAwtImage::CvAwtImage(int32_t w, int32_t h, CvPixel565 background)
    : CvAwtImageBase{CvAwtImageKind::Decoded, w, h} {
    if (!WithinImageLimits(w, h))
        return;
    platform::Picture picture{{w, h}, platform::PixelFormat::Rgb565};
    alpha = NewBytes(int64_t{w} * h, kTransparent);
    if (!picture || !alpha) {
        alpha.reset();
        return;
    }
    for (int y = 0; y < h; ++y)
        for (CvPixel565& pixel : picture.Row<CvPixel565>(y))
            pixel = background;
    pixels = picture;
    // Picture rows may be longer than the width, so the stride comes from the real row size. The
    // alpha array has no such padding.
    strideInPixels = static_cast<int32_t>(pixels.bytesPerRow() / sizeof(CvPixel565));
    memoryDC = std::make_unique<CvAwtDC>(pixels);
}

CvAwtImage::~CvAwtImage() = default;

// Common path of all stores: check judges a source element and convert turns it into a pixel and
// alpha. An unusable image or a rectangle wholly outside it is Done before the source array is
// looked at.
template <typename Check, typename Convert>
CvAwtDrawResult CvAwtImage::Store(const CvPixelStore& asked, size_t sourceLength, Check&& check,
                                  Convert&& convert) {
    CvPixelStore s = asked;
    if (!isValid() || !ClipToImage(s, width, height))
        return CvAwtDrawResult::Done;
    if (!InsideSource(s, sourceLength))
        return CvAwtDrawResult::BadArgument;
    // The whole rectangle is checked before the first write, so a bad element leaves the image as
    // it was.
    for (int32_t row = 0; row < s.h; ++row)
        for (int32_t col = 0; col < s.w; ++col)
            if (!check(SourceIndex(s, row, col)))
                return CvAwtDrawResult::BadArgument;
    // A compacted image has lost its alpha array. It must be restored before the writes, or the
    // pixels outside this rectangle would have no transparency to keep.
    if (!alpha && !RebuildAlpha())
        return CvAwtDrawResult::OutOfMemory;
    for (int32_t row = 0; row < s.h; ++row) {
        CvPixel565* out = pixels.Row<CvPixel565>(s.y + row).data() + s.x;
        uint8_t* outAlpha = alpha.get() + static_cast<size_t>(s.y + row) * width + s.x;
        for (int32_t col = 0; col < s.w; ++col) {
            const StoredPixel stored = convert(SourceIndex(s, row, col));
            out[col] = stored.pixel;
            outAlpha[col] = stored.alpha;
        }
    }
    // New pixels may bring partial alpha: the image is compacted again once complete.
    transparency = CvAwtTransparency::Partial;
    return CvAwtDrawResult::Done;
}

CvAwtDrawResult CvAwtImage::setPixelsDirect(const CvPixelStore& store,
                                            std::span<const int32_t> source,
                                            const CvColorModelInfo& model) {
    return Store(
        store, source.size(), [](size_t) { return true; },
        [&](size_t i) { return Direct(static_cast<uint32_t>(source[i]), model); });
}

CvAwtDrawResult CvAwtImage::setPixelsIndexed8(const CvPixelStore& store,
                                              std::span<const uint8_t> indexes,
                                              const CvIndexTables& tables) {
    // Taken once for the store, as the check runs for every element.
    const size_t entries = ShortestTable(tables);
    return Store(
        store, indexes.size(), [&](size_t i) { return indexes[i] < entries; },
        [&](size_t i) { return Indexed(indexes[i], tables); });
}

CvAwtDrawResult CvAwtImage::setPixelsIndexed32(const CvPixelStore& store,
                                               std::span<const int32_t> indexes,
                                               const CvIndexTables& tables) {
    const size_t entries = ShortestTable(tables);
    return Store(
        store, indexes.size(),
        [&](size_t i) { return indexes[i] >= 0 && static_cast<size_t>(indexes[i]) < entries; },
        [&](size_t i) { return Indexed(static_cast<uint32_t>(indexes[i]), tables); });
}

// Drops the alpha array when it holds nothing but 0 and 255. One partial value ends the scan and
// leaves the image unchanged, which also counts as Done.
CvAwtDrawResult CvAwtImage::compact() {
    if (!alpha)
        return CvAwtDrawResult::Done;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    bool anyTransparent = false;
    for (size_t i = 0; i < count; ++i) {
        if (alpha[i] != kTransparent && alpha[i] != kOpaque)
            return CvAwtDrawResult::Done;
        anyTransparent = anyTransparent || alpha[i] == kTransparent;
    }
    // The mask is derived from the alpha array, so it must exist before that is freed. If there is
    // no memory for it, the image simply keeps its full alpha.
    if (anyTransparent && !getMaskDC())
        return CvAwtDrawResult::Done;
    alpha.reset();
    transparency = anyTransparent ? CvAwtTransparency::Masked : CvAwtTransparency::Opaque;
    return CvAwtDrawResult::Done;
}

// Builds the mask on first call, with a set bit for each fully transparent pixel. Null means that
// memory ran out or that the image has neither mask nor alpha, as after compacting an opaque one.
const uint8_t* CvAwtImage::getMaskDC() {
    if (mask || !alpha)
        return mask.get();
    maskStride = MaskStrideOf(width);
    mask = NewBytes(int64_t{maskStride} * height, 0);
    if (!mask)
        return nullptr;
    for (int32_t y = 0; y < height; ++y) {
        CvPixel565* row = pixels.Row<CvPixel565>(y).data();
        const uint8_t* rowAlpha = alpha.get() + static_cast<size_t>(y) * width;
        uint8_t* rowMask = mask.get() + static_cast<size_t>(y) * maskStride;
        for (int32_t x = 0; x < width; ++x) {
            if (rowAlpha[x] != kTransparent)
                continue;
            // Pixel 10 is bit 0x80 >> 2 = 0x20 of byte 1. Its colour is cleared as well, so it is
            // lost even if alpha is rebuilt later.
            rowMask[x / kBitsInByte] |= kLeftmostBit >> (x % kBitsInByte);
            row[x] = 0;
        }
    }
    return mask.get();
}

// Undoes compact: pixels marked in the mask become transparent and the others opaque; without a
// mask all are opaque. When the allocation fails the mask is kept, so the image stays usable in
// its compact form.
bool CvAwtImage::RebuildAlpha() {
    alpha = NewBytes(int64_t{width} * height, kOpaque);
    if (!alpha)
        return false;
    if (mask) {
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* rowMask = mask.get() + static_cast<size_t>(y) * maskStride;
            uint8_t* rowAlpha = alpha.get() + static_cast<size_t>(y) * width;
            for (int32_t x = 0; x < width; ++x)
                if (rowMask[x / kBitsInByte] & (kLeftmostBit >> (x % kBitsInByte)))
                    rowAlpha[x] = kTransparent;
        }
        // The coming store can change which pixels are transparent. A mask left here would be
        // returned by getMaskDC as it is, instead of being built anew.
        mask.reset();
    }
    return true;
}

CvAwtOffscreenImage::CvAwtOffscreenImage(int32_t w, int32_t h, CvJavaRgb backgroundRgb)
    : CvAwtImageBase{CvAwtImageKind::Offscreen, w, h}, background{backgroundRgb} {}

CvAwtOffscreenImage::~CvAwtOffscreenImage() {
    // The contexts go first: they hold the device context that is freed here.
    cvAwtSurfaceUnbind(*this);
    cvAwtDetachGraphics(*this);
}

// Does its work once and can be called before each use. A failure stores nothing, so a later call
// tries again.
bool CvAwtOffscreenImage::MakeBitmap() {
    if (bitmap)
        return true;
    if (!WithinImageLimits(width, height))
        return false;
    platform::Picture picture{{width, height}, platform::PixelFormat::Rgb565};
    if (!picture)
        return false;
    const CvPixel565 fill = cvPixelOfJavaRgb(background);
    for (int y = 0; y < height; ++y)
        for (CvPixel565& pixel : picture.Row<CvPixel565>(y))
            pixel = fill;
    bitmap = picture;
    memoryDC = std::make_unique<CvAwtDC>(bitmap);
    strideInPixels = static_cast<int32_t>(bitmap.bytesPerRow() / sizeof(CvPixel565));
    return true;
}

CvAwtDC* CvAwtOffscreenImage::acquireDC(CvAwtGraphics& graphics) {
    if (!MakeBitmap())
        return nullptr;
    // The previous holder must take its state out of the shared device context before another
    // selects its own. The new holder is recorded afterwards.
    if (boundGraphics && boundGraphics != &graphics)
        boundGraphics->releaseDC();
    boundGraphics = &graphics;
    return memoryDC.get();
}

// A context that no longer holds the device context changes nothing here, so it cannot unbind its
// successor.
void CvAwtOffscreenImage::releaseDC(CvAwtGraphics& graphics) {
    if (boundGraphics == &graphics)
        boundGraphics = nullptr;
}

uint16_t* CvAwtOffscreenImage::lockPixels(int32_t& stride, int32_t& rows) {
    // The pixels are the picture's own already; a context that holds the picture lets it go.
    cvAwtSurfaceUnbind(*this);
    // On failure stride and rows are left untouched, so callers must test the pointer first.
    if (!MakeBitmap())
        return nullptr;
    stride = strideInPixels;
    rows = height;
    return bitmap.Row<CvPixel565>(0).data();
}

const platform::Picture* CvAwtOffscreenImage::getBitmap() {
    return MakeBitmap() ? &bitmap : nullptr;
}

// Unlike acquireDC this binds no context and leaves the current holder in place.
CvAwtDC* CvAwtOffscreenImage::getMemoryDC() {
    return MakeBitmap() ? memoryDC.get() : nullptr;
}

CvAwtDrawResult cvAwtReadPixels(CvAwtOffscreenImage& image, std::span<int32_t> out, int32_t x,
                                int32_t y, int32_t w, int32_t h) {
    int32_t stride = 0, rows = 0;
    // Locking comes before the size checks, so even an empty rectangle makes the picture and can
    // report OutOfMemory.
    const uint16_t* pixels = image.lockPixels(stride, rows);
    if (!pixels)
        return CvAwtDrawResult::OutOfMemory;
    if (w < 1 || h < 1)
        return CvAwtDrawResult::Done;
    // Nothing is clipped here, unlike in a store: x = 90 with w = 20 in an image 100 wide is a
    // BadArgument. The sums are 64-bit so that they cannot wrap.
    if (x < 0 || y < 0 || int64_t{x} + w > image.width || int64_t{y} + h > rows ||
        static_cast<uint64_t>(int64_t{w} * h) > out.size())
        return CvAwtDrawResult::BadArgument;
    for (int32_t row = 0; row < h; ++row) {
        // Input rows are a stride apart, while the output is packed with w elements to a row.
        const uint16_t* in = pixels + static_cast<size_t>(y + row) * stride + x;
        for (int32_t col = 0; col < w; ++col)
            out[static_cast<size_t>(row) * w + col] =
                static_cast<int32_t>(cvJavaArgbOf565(in[col]));
    }
    return CvAwtDrawResult::Done;
}
