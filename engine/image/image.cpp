/*
 * Keeps the frames of an image and brings them from the format they were decoded in to the one for
 * display. Frames are appended with `TImage_AddFrame`, and once flagged as decoded they count as
 * pending until `TImage_ConvertFrames` has dealt with them. The format map is held by pointer, so
 * a change to it affects later conversions of every image that shares it, but not frames already
 * converted.
 */
#include "image/image.h"

#include <algorithm>

namespace {

bool IsPending(const Owned<TBitmap>& frame) {
    return frame->flags.has(BitmapFlag::Decoded) && !frame->flags.has(BitmapFlag::Converted);
}

}  // namespace

void TImageFormatMap_Set(TImageFormatMap& map, PixelFormat decoded, PixelFormat display) {
    if (decoded == PixelFormat::Rgb32)
        map.opaque = display;
    else if (decoded == PixelFormat::Argb32)
        map.translucent = display;
}

PixelFormat TImageFormatMap_Get(const TImageFormatMap& map, PixelFormat decoded) {
    return decoded == PixelFormat::Rgb32    ? map.opaque
           : decoded == PixelFormat::Argb32 ? map.translucent
                                            : decoded;
}

TImage* TImage_Create(const TImageFormatMap& map) {
    return TMem_New<TImage>(&map);
}

void TImage_Destroy(TImage* image) {
    TMem_Delete(image);
}

void TImage_Clear(TImage& image) {
    // Assigning a fresh image that keeps just the map sets every other member back to its default,
    // and the old frames go with the old list.
    image = {image.formatMap};
}

int32_t TImage_GetWidth(const TImage& image) {
    return image.frames.empty() ? 0 : image.frames.front()->width;
}

int32_t TImage_GetHeight(const TImage& image) {
    return image.frames.empty() ? 0 : image.frames.front()->height;
}

TBitmap* TImage_GetFrame(const TImage& image, int32_t index) {
    const int32_t count = TImage_GetFrameCount(image);
    // `kNoFrame` becomes 0 as well, so an image whose player has not started yet shows its first
    // frame.
    index = count == 1 ? 0 : std::max(index, 0);
    return index < count ? image.frames[index].get() : nullptr;
}

TBitmap* TImage_AddFrame(TImage& image, TBitmap bitmap) {
    Owned<TBitmap> frame{TMem_New<TBitmap>(std::move(bitmap))};
    // If the list cannot grow, `frame` or the failed push still owns the bitmap and frees it.
    return frame && image.frames.push(std::move(frame)) ? image.frames.back().get() : nullptr;
}

void TImage_FreeFrame(TImage& image, int32_t index) {
    // Members not named here return to their defaults, the flags among them, so the frame has to
    // be decoded again before it can count as pending.
    if (TBitmap* frame = TImage_GetFrame(image, index))
        *frame = {.width = frame->width, .height = frame->height, .delay = frame->delay};
}

int32_t TImage_CountPendingFrames(const TImage& image) {
    return static_cast<int32_t>(std::count_if(image.frames.begin(), image.frames.end(), IsPending));
}

bool TImage_ConvertFrames(TImage& image) {
    bool all = true;
    for (const Owned<TBitmap>& frame : image.frames) {
        // `&=` does not stop at a failure, so the frames after it are still converted.
        if (IsPending(frame))
            all &=
                TBitmap_ConvertFormat(*frame, TImageFormatMap_Get(*image.formatMap, frame->format));
    }
    return all;
}

TImage* TImage_CreateTiled(const TImage& image, int32_t width, int32_t height) {
    const TBitmap* tile = TImage_GetFrame(image, image.currentFrame);
    if (!tile || tile->pixels.empty())
        return nullptr;
    // For a size of 100 and a step of 32 this gives 4 * 32 = 128, and for a size of 0 still one
    // whole tile. The product is taken in 64 bits and capped, so it cannot wrap.
    const auto covering = [](int32_t size, int32_t step) {
        return Saturate32(std::max<int64_t>(CeilDiv(size, step), 1) * step);
    };
    TBitmap frame;
    if (!TBitmap_Allocate(frame, tile->format, covering(width, tile->width),
                          covering(height, tile->height)))
        return nullptr;
    TBitmap_CopyPixels(*tile, frame);
    // The pixels are copied in the tile's format, so its flags have to come along: a converted
    // tile must not be converted a second time, and a pending one must stay pending.
    frame.flags = tile->flags;

    ScopedImage tiled{TImage_Create(*image.formatMap)};
    if (!tiled || !TImage_AddFrame(*tiled, std::move(frame)))
        return nullptr;
    tiled->currentFrame = 0;
    return tiled.release();
}
