/*
 * Copies, masks or blends image pixels into a 5-6-5 buffer through two templates, one unscaled and
 * one scaled, with the kind of blit fixed at compile time. A blit works out its destination
 * rectangle, ForEachClip cuts that to the target and the clip list, and the row loops map the
 * remaining target pixels back to source pixels. Unscaled copies and masked rows move runs of
 * pixels at once; the other paths go pixel by pixel through PutPixel. No state is kept between
 * calls.
 */
#include "libjava/awt/draw/pixel_blits.h"

#include <cstring>

#include "libjava/awt/draw/pixel_painting.h"

namespace {

constexpr uint8_t kTransparent = 0;
constexpr uint8_t kOpaque = 255;
constexpr int kBitsInByte = 8;
constexpr uint8_t kLeftmostBit = 0x80;
constexpr uint8_t kAllClear = 0x00, kAllSet = 0xFF;

enum class BlitKind { Copy, Masked, Blend };

/// Each clip rectangle in turn, limited to the target and to `area`.
template <typename Each>
void ForEachClip(const CvBlitTarget& target, const CvBox& area, CvClipList clip, Each&& each) {
    const CvBox bounds{0, 0, target.width, target.height};
    const CvBox limit = cvIntersect(area, bounds);
    // No list and an empty list differ: without a list the whole limit is drawn, with an empty one
    // nothing is.
    if (!clip) {
        if (!limit.empty())
            each(limit);
        return;
    }
    // The rectangles are not merged. Where two overlap, the pixels are visited twice, which does
    // not alter a plain copy but applies a blend twice.
    for (const CvBox& rect : *clip) {
        const CvBox inside = cvIntersect(rect, limit);
        if (!inside.empty())
            each(inside);
    }
}

// Pixel 10 of a row is in byte 1, at bit 0x80 >> 2 = 0x20. The coordinates must already lie inside
// the image.
bool MaskBitSet(const CvBlitSource& source, int64_t x, int64_t y) {
    const uint8_t byte = source.mask[y * source.maskStrideInBytes + x / kBitsInByte];
    return (byte & (kLeftmostBit >> (x % kBitsInByte))) != 0;
}

// Does no bounds test, so callers pass only coordinates inside the source. A plain copy compiles
// without the mask reads and therefore needs no mask.
template <BlitKind kKind>
void PutPixel(const CvBlitSource& source, int64_t sx, int64_t sy, CvPixel565& out) {
    const CvPixel565 in = source.pixels[sy * source.strideInPixels + sx];
    if constexpr (kKind == BlitKind::Copy) {
        out = in;
    } else if constexpr (kKind == BlitKind::Masked) {
        if (!MaskBitSet(source, sx, sy))
            out = in;
    } else {
        // The two ends bypass the mixing, which divides by 256 and would lose a level: a full red
        // of 248 at alpha 255 gives 248 * 255 >> 8 = 247, which packs to 30 instead of 31.
        const uint8_t alpha = source.mask[sy * source.maskStrideInBytes + sx];
        if (alpha == kOpaque)
            out = in;
        else if (alpha != kTransparent)
            out = cvBlend565(in, out, alpha);
    }
}

/// One row of a masked copy: whole mask bytes of clear bits copy eight pixels at once, and of set
/// bits skip eight.
void MaskedRow(const CvBlitSource& source, int64_t sx, int64_t sy, int64_t count, CvPixel565* out) {
    const uint8_t* maskRow = source.mask + sy * source.maskStrideInBytes;
    const CvPixel565* in = source.pixels + sy * source.strideInPixels;
    int64_t i = 0;
    while (i < count) {
        const int64_t x = sx + i;
        // The shortcut needs a byte boundary and eight pixels still to go. For sx = 5 and count =
        // 20, pixels 5 to 7 go singly, 8 to 15 and 16 to 23 can go as whole bytes, and 24 goes
        // singly.
        if (x % kBitsInByte == 0 && count - i >= kBitsInByte) {
            const uint8_t byte = maskRow[x / kBitsInByte];
            if (byte == kAllClear) {
                std::memcpy(out + i, in + x, kBitsInByte * sizeof(CvPixel565));
                i += kBitsInByte;
                continue;
            }
            if (byte == kAllSet) {
                i += kBitsInByte;
                continue;
            }
        }
        // Reached for the ends of a row and for mixed bytes. After the first pixel of a mixed byte
        // x is off the boundary, so the other seven come here too.
        if (!MaskBitSet(source, x, sy))
            out[i] = in[x];
        ++i;
    }
}

template <BlitKind kKind>
void Unscaled(const CvBlitSource& source, const CvBlitTarget& target, int64_t sx, int64_t sy,
              int64_t w, int64_t h, int64_t dx, int64_t dy, CvClipList clip) {
    if (!source.pixels || !target.pixels)
        return;
    // The source's own bounds limit the destination as well.
    const CvBox fromSource =
        cvIntersect({sx, sy, sx + w, sy + h}, {0, 0, source.width, source.height});
    // Moves the surviving source box to the target. Every pixel in it has a source pixel, so the
    // row loops need no further source test.
    const CvBox area{fromSource.left - sx + dx, fromSource.top - sy + dy,
                     fromSource.right - sx + dx, fromSource.bottom - sy + dy};
    ForEachClip(target, area, clip, [&](const CvBox& rect) {
        for (int64_t y = rect.top; y < rect.bottom; ++y) {
            // Starts at the rectangle's left edge, so `out` is indexed from 0, and rowX is the
            // source column that belongs to that edge.
            CvPixel565* out = target.pixels + y * target.strideInPixels + rect.left;
            const int64_t rowX = sx + rect.left - dx, rowY = sy + y - dy;
            if constexpr (kKind == BlitKind::Masked) {
                MaskedRow(source, rowX, rowY, rect.width(), out);
            } else if constexpr (kKind == BlitKind::Copy) {
                // memcpy requires that the two row stretches do not overlap, so source and target
                // must not share them.
                std::memcpy(out, source.pixels + rowY * source.strideInPixels + rowX,
                            static_cast<size_t>(rect.width()) * sizeof(CvPixel565));
            } else {
                for (int64_t i = 0; i < rect.width(); ++i)
                    PutPixel<kKind>(source, rowX + i, rowY, out[i]);
            }
        }
    });
}

template <BlitKind kKind>
void Scaled(const CvBlitSource& source, const CvBlitTarget& target, const CvBox& to,
            const CvBox& from, bool mirrorX, bool mirrorY, CvClipList clip) {
    // Empty boxes end the call here, which also keeps the divisions by the size of `to` from being
    // by zero.
    if (!source.pixels || !target.pixels || to.empty() || from.empty())
        return;
    ForEachClip(target, to, clip, [&](const CvBox& rect) {
        for (int64_t y = rect.top; y < rect.bottom; ++y) {
            const int64_t along = mirrorY ? to.bottom - 1 - y : y - to.top;
            // Measured from `to` and not from the clip rectangle, so that separate clip rectangles
            // show parts of one and the same stretched image.
            const int64_t sy =
                from.top + static_cast<int64_t>(CvWide{along} * from.height() / to.height());
            // A source rectangle may reach past the image; what lies outside is not drawn.
            if (sy < 0 || sy >= source.height)
                continue;
            // Unlike in the unscaled loop, this is the start of the target row, because x below is
            // a full target coordinate.
            CvPixel565* out = target.pixels + y * target.strideInPixels;
            for (int64_t x = rect.left; x < rect.right; ++x) {
                const int64_t across = mirrorX ? to.right - 1 - x : x - to.left;
                // Three source columns over six target columns are read as 0, 0, 1, 1, 2, 2, and
                // mirrored as 2, 2, 1, 1, 0, 0.
                const int64_t sx =
                    from.left + static_cast<int64_t>(CvWide{across} * from.width() / to.width());
                if (sx >= 0 && sx < source.width)
                    PutPixel<kKind>(source, sx, sy, out[x]);
            }
        }
    });
}

}  // namespace

CvPixel565 cvBlend565(CvPixel565 source, CvPixel565 target, uint8_t alpha) {
    // Red and blue are mixed in one multiplication, far enough apart not to meet; green in another.
    constexpr uint32_t kRedBlue = 0x00FF00FF;
    // Puts red in bits 16 to 23 and blue in bits 0 to 7, leaving eight free bits above each for
    // the product.
    const auto widen = [](CvPixel565 p) {
        return uint32_t{static_cast<uint32_t>(p >> 11) << 3} << 16 | static_cast<uint32_t>(p & 31)
                                                                         << 3;
    };
    const auto green = [](CvPixel565 p) { return static_cast<uint32_t>(p >> 5 & 63) << 2; };
    const uint32_t keep = kOpaque - alpha;
    // The two weights add up to 255, so a channel sums to at most 248 * 255 = 63240, which fits 16
    // bits: blue cannot carry into red. The mask removes red's fraction, which the shift leaves
    // just above blue. Full red over none at alpha 128 gives 248 * 128 >> 8 = 124, packed as 15.
    const uint32_t redBlue = (widen(source) * alpha + widen(target) * keep) >> 8 & kRedBlue;
    const uint32_t mixedGreen = (green(source) * alpha + green(target) * keep) >> 8;
    const uint32_t red = redBlue >> 16, blue = redBlue & 0xFF;
    return static_cast<CvPixel565>((red >> 3) << 11 | (mixedGreen >> 2) << 5 | blue >> 3);
}

void cvBlit565(const CvBlitSource& source, const CvBlitTarget& target, int64_t sx, int64_t sy,
               int64_t w, int64_t h, int64_t dx, int64_t dy, CvClipList clip) {
    Unscaled<BlitKind::Copy>(source, target, sx, sy, w, h, dx, dy, clip);
}

// source.mask must be set and hold one bit a pixel, with maskStrideInBytes between its rows.
void cvBlitMasked565(const CvBlitSource& source, const CvBlitTarget& target, int64_t sx, int64_t sy,
                     int64_t w, int64_t h, int64_t dx, int64_t dy, CvClipList clip) {
    Unscaled<BlitKind::Masked>(source, target, sx, sy, w, h, dx, dy, clip);
}

// Here the mask holds one byte a pixel, so its stride must cover at least the image's width.
void cvBlendAlpha565(const CvBlitSource& source, const CvBlitTarget& target, int64_t sx, int64_t sy,
                     int64_t w, int64_t h, int64_t dx, int64_t dy, CvClipList clip) {
    Unscaled<BlitKind::Blend>(source, target, sx, sy, w, h, dx, dy, clip);
}

void cvBlit565Scaled(const CvBlitSource& source, const CvBlitTarget& target, const CvBox& to,
                     const CvBox& from, bool mirrorX, bool mirrorY, CvClipList clip) {
    Scaled<BlitKind::Copy>(source, target, to, from, mirrorX, mirrorY, clip);
}

void cvBlitMasked565Scaled(const CvBlitSource& source, const CvBlitTarget& target, const CvBox& to,
                           const CvBox& from, bool mirrorX, bool mirrorY, CvClipList clip) {
    Scaled<BlitKind::Masked>(source, target, to, from, mirrorX, mirrorY, clip);
}

// Colour and alpha are taken from the same single source pixel; neighbouring pixels are not
// averaged, so enlarged edges stay stepped.
void cvBlendAlpha565Scaled(const CvBlitSource& source, const CvBlitTarget& target, const CvBox& to,
                           const CvBox& from, bool mirrorX, bool mirrorY, CvClipList clip) {
    Scaled<BlitKind::Blend>(source, target, to, from, mirrorX, mirrorY, clip);
}
