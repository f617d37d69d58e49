// What the files of this folder share about an entry's decoder and pixels.
#pragma once

#include "layout/images/image_entry.h"

/// While one of these lives, the out-of-memory handler leaves all images alone.
class ImageWorkScope {
public:
    explicit ImageWorkScope(TDocImages& images);
    ImageWorkScope(const ImageWorkScope&) = delete;
    ImageWorkScope& operator=(const ImageWorkScope&) = delete;
    ~ImageWorkScope();

private:
    TDocImages& images_;
    bool wasAtWork_;
};

/// The largest width and height that the settings allow an image; 0 where there is no limit.
TSize TImage_GetSizeLimits(const TDocImages& images);

/// Destroys the entry's decoder, if it has one.
void TImageEntry_EndDecoder(TDocImages& images, TImageEntry& entry);

/// Frees the entry's pixels until it is next painted. False when it had none, or could not get them
/// back.
bool TImageEntry_Stop(TDocImages& images, TImageEntry& entry);

/// Whether an animation that says how often it plays is doing so for the last time.
bool TImage_IsOnLastLoop(const TImage& image);
