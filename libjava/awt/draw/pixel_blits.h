#pragma once
// Image pixels written straight into a 5-6-5 buffer: copied, copied through a 1-bit mask, or
// blended by an 8-bit alpha, unscaled or scaled, clipped to the buffer, to a list of clip
// rectangles and to the source image.

#include <cstdint>
#include <optional>
#include <span>

#include "libjava/awt/draw/device_context.h"

/// The pixels of an image and its masks.
struct CvBlitSource {
    const CvPixel565* pixels = nullptr;
    int64_t strideInPixels = 0;
    int64_t width = 0;
    int64_t height = 0;
    /// The 1-bit mask (a set bit is transparent, the leftmost pixel in the top bit) or the 8-bit
    /// alpha, as the blit needs; none for a plain copy.
    const uint8_t* mask = nullptr;
    int64_t maskStrideInBytes = 0;
};

/// The buffer drawn into.
struct CvBlitTarget {
    CvPixel565* pixels = nullptr;
    int64_t strideInPixels = 0;
    int64_t width = 0;
    int64_t height = 0;
};

/// Rectangles of the target that may be written, or none for the whole destination rectangle.
using CvClipList = std::optional<std::span<const CvBox>>;

/// The w x h pixels from (sx, sy) to (dx, dy).
void cvBlit565(const CvBlitSource& source, const CvBlitTarget& target, int64_t sx, int64_t sy,
               int64_t w, int64_t h, int64_t dx, int64_t dy, CvClipList clip);
/// The same, leaving the target where the source's mask bit is set.
void cvBlitMasked565(const CvBlitSource& source, const CvBlitTarget& target, int64_t sx, int64_t sy,
                     int64_t w, int64_t h, int64_t dx, int64_t dy, CvClipList clip);
/// The same, each pixel blended by its alpha: 0 leaves the target, 255 copies, others mix
/// (source x alpha + target x (255 - alpha)) >> 8 in each channel.
void cvBlendAlpha565(const CvBlitSource& source, const CvBlitTarget& target, int64_t sx, int64_t sy,
                     int64_t w, int64_t h, int64_t dx, int64_t dy, CvClipList clip);

/// The `from` rectangle of the source stretched over `to`, mirrored within it as asked.
void cvBlit565Scaled(const CvBlitSource& source, const CvBlitTarget& target, const CvBox& to,
                     const CvBox& from, bool mirrorX, bool mirrorY, CvClipList clip);
void cvBlitMasked565Scaled(const CvBlitSource& source, const CvBlitTarget& target, const CvBox& to,
                           const CvBox& from, bool mirrorX, bool mirrorY, CvClipList clip);
void cvBlendAlpha565Scaled(const CvBlitSource& source, const CvBlitTarget& target, const CvBox& to,
                           const CvBox& from, bool mirrorX, bool mirrorY, CvClipList clip);

/// One pixel of `source` blended over `target` by `alpha`.
CvPixel565 cvBlend565(CvPixel565 source, CvPixel565 target, uint8_t alpha);
