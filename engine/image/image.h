// A decoded image: one frame, or the frames of an animation, each whole and already composed.
#pragma once

#include "image/bitmap.h"

/// Which display format each decoded format becomes.
struct TImageFormatMap {
    PixelFormat opaque = PixelFormat::Rgb32;
    PixelFormat translucent = PixelFormat::Argb32;
};

/// Only the two 32-bit formats are ever decoded; any other `decoded` is ignored.
void TImageFormatMap_Set(TImageFormatMap& map, PixelFormat decoded, PixelFormat display);
PixelFormat TImageFormatMap_Get(const TImageFormatMap& map, PixelFormat decoded);

inline constexpr int32_t kLoopCountUnknown = -1;
inline constexpr int32_t kLoopForever = 0;
inline constexpr int32_t kNoFrame = -1;

struct TImage {
    const TImageFormatMap* formatMap = nullptr;
    /// Every frame that has been begun. Its record stays where it is, even without its pixels.
    TVector<Owned<TBitmap>> frames;
    int32_t loopCount = kLoopCountUnknown;  ///< How often the animation plays, when the file says.
    int32_t loopsPlayed = 0;                ///< The player's.
    int32_t currentFrame = kNoFrame;        ///< The player's.
};

/// An image without frames, or null when out of memory. The map outlives it.
[[nodiscard]] TImage* TImage_Create(const TImageFormatMap& map);
/// Null is ignored.
void TImage_Destroy(TImage* image);
using ScopedImage = Scoped<TImage, TImage_Destroy>;

/// Frees all frames and resets the counters.
void TImage_Clear(TImage& image);

inline int32_t TImage_GetFrameCount(const TImage& image) {
    return static_cast<int32_t>(image.frames.size());
}

/// Both are 0 without a frame.
int32_t TImage_GetWidth(const TImage& image);
int32_t TImage_GetHeight(const TImage& image);

/// The first frame for an index below 1 and for an image with only one; otherwise null when there
/// is no such frame. A frame without decoded rows may have no pixels.
TBitmap* TImage_GetFrame(const TImage& image, int32_t index);

/// Appends the bitmap as a frame. Null when out of memory.
[[nodiscard]] TBitmap* TImage_AddFrame(TImage& image, TBitmap bitmap);

/// Frees a frame's pixels; it keeps its size and delay. A new decoder brings them back.
void TImage_FreeFrame(TImage& image, int32_t index);

/// The decoded frames that are not yet in the display format.
int32_t TImage_CountPendingFrames(const TImage& image);
/// Converts those. False when memory runs out.
bool TImage_ConvertFrames(TImage& image);

/// A new image of one frame: the current one, repeated to the smallest multiple of its size that
/// covers the size given. Null on failure.
[[nodiscard]] TImage* TImage_CreateTiled(const TImage& image, int32_t width, int32_t height);
