// Bringing an entry's frames to the screen: the rows of the first as they come, the others in time.
#include <algorithm>

#include "base/port/system.h"
#include "image/image.h"
#include "layout/images/doc_images.h"
#include "layout/images/image_decoding.h"

namespace {

/// How often an image that is waiting for data is looked at.
constexpr Millis kProgressInterval = 1000;
/// For a frame that has no delay of its own, so that an animation never takes all the time there
/// is.
constexpr Millis kShortestFrameDelay = 10;

// The count is compared first, so the frame is fetched only when the index lies within the frames
// that exist.
bool IsDecoded(const TImage& image, int index) {
    return index < TImage_GetFrameCount(image) &&
           TImage_GetFrame(image, index)->flags.has(BitmapFlag::Decoded);
}

// A positive `maxFrameDelay` wins over both floors: a delay of 500 under a maximum of 200 gives
// 200. Otherwise the largest of the three counts, so a delay of 0 with no minimum gives 10.
Millis DelayOf(const TBitmap& frame, const TImageLimits& limits) {
    if (limits.maxFrameDelay > 0 && frame.delay > limits.maxFrameDelay)
        return limits.maxFrameDelay;
    return std::max({frame.delay, limits.minFrameDelay, kShortestFrameDelay});
}

/// Answers when the frame's time is up.
Millis ShowFrame(TDocImages& images, TImageEntry& entry, int index, bool fireLoad) {
    // Set before the redraw, because painting takes the frame to draw from `currentFrame`.
    entry.image->currentFrame = index;
    TImageEntry_RedrawProgress(images, entry, ImageRedraw::Everything, nullptr, fireLoad);
    TBitmap& frame = *TImage_GetFrame(*entry.image, index);
    frame.changedRows = {};
    return DelayOf(frame, images.engine->limits);
}

Millis Finish(TImageEntry& entry) {
    entry.flags.set(ImageFlag::AnimationFinished);
    return kTickIdle;
}

Millis ShowFirstFrame(TDocImages& images, TImageEntry& entry) {
    TImage& image = *entry.image;
    const bool finished = entry.state == ImageState::Finished;
    // Until the first frame is whole, only its new rows are repainted. Once the entry is finished
    // no more rows will come, so the animation ends here instead of looking again.
    if (!IsDecoded(image, 0)) {
        TImageEntry_RedrawProgress(images, entry, ImageRedraw::NewRows);
        TImage_GetFrame(image, 0)->changedRows = {};
        return finished ? Finish(entry) : kProgressInterval;
    }
    // `TImageEntry_Stop` leaves LoadAnnounced set, so an image that is decoded anew does not
    // announce its load twice.
    const bool announce = !entry.flags.has(ImageFlag::LoadAnnounced);
    entry.flags.set(ImageFlag::FirstFrameShown | ImageFlag::LoadAnnounced);
    const Millis delay = ShowFrame(images, entry, 0, announce);
    // A single frame ends the animation only when decoding is over; before that, a second one may
    // still turn up.
    return finished && TImage_GetFrameCount(image) == 1 ? Finish(entry) : delay;
}

Millis ShowNextFrame(TDocImages& images, TImageEntry& entry) {
    TImage& image = *entry.image;
    const int previous = image.currentFrame;
    // The number of frames is final only after the first pass. With three frames and the last on
    // show, `next` is then 0; during the first pass it is 3, which is not decoded yet and has to
    // be waited for.
    const bool wraps =
        entry.flags.has(ImageFlag::FirstPassDone) && previous + 1 == TImage_GetFrameCount(image);
    const int next = wraps ? 0 : previous + 1;
    const bool lastLoop = TImage_IsOnLastLoop(image);
    const bool decoding = entry.state == ImageState::Decoding;
    if ((wraps && lastLoop) || next == previous)
        return Finish(entry);
    if (!IsDecoded(image, next))
        return decoding ? kProgressInterval : Finish(entry);

    // Lowering `framesDecoded` makes room in the budget, so that the decoder can fetch another
    // frame. A finished animation with loops to go keeps its frames, as no decoder would bring
    // them back.
    if (decoding || lastLoop) {
        TImage_FreeFrame(image, previous);
        --entry.framesDecoded;
    }
    if (wraps)
        image.loopsPlayed = SaturatingAdd(image.loopsPlayed, 1);
    return ShowFrame(images, entry, next, wraps);
}

bool CanAnimate(const TImageEntry& entry) {
    return entry.flags.has(ImageFlag::Shown) && !entry.flags.has(ImageFlag::AnimationFinished) &&
           (entry.state == ImageState::Finished || entry.state == ImageState::Decoding) &&
           entry.image && TImage_GetFrameCount(*entry.image) > 0;
}

}  // namespace

Millis TImageEntry_StepAnimation(TDocImages& images, TImageEntry& entry) {
    if (!CanAnimate(entry))
        return kTickIdle;
    const Tick now = TPlat_GetTickCount();
    if (const Millis left = TTick_Between(now, entry.nextFrameDue); left > 0)
        return left;

    const ImageWorkScope work{images};
    const Millis wait = entry.flags.has(ImageFlag::FirstFrameShown) ? ShowNextFrame(images, entry)
                                                                    : ShowFirstFrame(images, entry);
    // kTickIdle is an answer and not a length of time, so it is not added to the clock.
    entry.nextFrameDue = now + (wait == kTickIdle ? 0 : wait);
    return wait;
}
