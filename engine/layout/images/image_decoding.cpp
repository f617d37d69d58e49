// An entry's way from its first bytes to pixels.
//
// A long animation is never held whole: only a few frames are decoded ahead of the one on show,
// each is freed when it has been played, and every loop gets a new decoder.
#include "layout/images/image_decoding.h"

#include "base/port/system.h"
#include "image/image_decoder.h"
#include "layout/boxes/box_tree.h"
#include "layout/images/doc_images.h"
#include "layout/images/image_document_calls.h"
#include "layout/images/image_drawing.h"
#include "layout/layout.h"
#include "layout/viewport.h"
#include "net/resource/resource_handle.h"

namespace {

constexpr int kMaxImageSide = 32767;
// With this many frames in hand, `Decode` waits until the animation has freed one.
constexpr int kFramesAhead = 3;

// GoOn has `TImageEntry_ServiceLoad` take the next step in the same tick. Wait ends its loop,
// whether for lack of data, of a free decoder or of anything left to do.
enum class Step { GoOn, Wait };

// A failed or aborted load counts as ended too: what has arrived by then is all there will be.
bool HasEnded(const TResource& resource) {
    return resource.body.flags.hasAny(
        {ResourceFlag::Finished, ResourceFlag::Failed, ResourceFlag::Aborted});
}

// Ends the entry for good and stops a transfer that is still running, as its bytes have no more
// use. It answers Wait so that a step can return it directly.
Step Fail(TDocImages& images, TImageEntry& entry) {
    entry.state = ImageState::Finished;
    entry.flags.set(ImageFlag::Failed);
    if (!TResourceHandle_IsFinished(*entry.handle))
        TResourceHandle_Abort(*entry.handle);
    TImageEntry_RedrawProgress(images, entry, ImageRedraw::Everything);
    return Step::Wait;
}

Step ChooseDecoder(TDocImages& images, TImageEntry& entry) {
    const MimeType type = TResourceHandle_GetContentType(*entry.handle);
    // An unknown type is a failure only when no more bytes can come to settle it.
    if (type == MimeType::Undetected)
        return HasEnded(*entry.handle->resource) ? Fail(images, entry) : Step::Wait;
    entry.decoderFuncs = TEngineImages_FindDecoder(*images.engine, type);
    if (!entry.decoderFuncs)
        return Fail(images, entry);
    entry.state = ImageState::ReadingHeader;
    return Step::GoOn;
}

// A negative `maxPixels` means no limit. With a limit of 1000000, an image of 1000 by 1000 passes
// and one of 1001 by 1000 does not.
bool IsAcceptable(TSize size, const TImageLimits& limits) {
    return size.width > 0 && size.width <= kMaxImageSide && size.height > 0 &&
           size.height <= kMaxImageSide &&
           (limits.maxPixels < 0 || int64_t{size.width} * size.height <= limits.maxPixels);
}

TSize DecodingLimits(const TDocImages& images) {
    TSize limits = TImage_GetSizeLimits(images);
    const TLayout& layout = *images.layout;
    const int viewWidth = layout.view->width;
    // A limit of 0 means none, so it cannot simply be compared as the smaller one. In a view 320
    // wide, limits of 0 and 800 both become 320, while 200 stays.
    if (layout.options->frameCalls.viewSwitches(*layout.frame).has(ViewSwitch::FitToWidth) &&
        (limits.width == 0 || limits.width > viewWidth))
        limits.width = viewWidth;
    return limits;
}

// Only a replaced box or the image of a list marker can be waiting for a size; for other owners
// the answer is no.
bool AwaitsSize(const TBox* owner) {
    if (const auto* replaced = box_cast<TReplacedBox>(owner))
        return replaced->sizePending;
    const auto* marker = box_cast<TListMarkerImageBox>(owner);
    return marker && marker->sizePending;
}

// Several boxes can show the same entry, so each use is looked at. `relayoutCount` goes up once
// for every waiting box, not once for the entry.
void AskForRelayout(TDocImages& images, const TImageEntry& entry) {
    for (const TImageUse* use : entry.uses()) {
        if (!AwaitsSize(use->owner))
            continue;
        TInlineArea_LayOutAgain(use->owner->up()->as<TInlineAreaBox>());
        TLayout& layout = *images.layout;
        ++images.relayoutCount;
        layout.flags.set(LayoutFlag::Restart);
    }
}

Step ReadHeader(TDocImages& images, TImageEntry& entry) {
    const TResource& resource = *entry.handle->resource;
    TSize size;
    const ProbeResult result =
        entry.decoderFuncs->probe(resource.body.bytes(), HasEnded(resource), size);
    // Wanting more data after the load has ended falls through to the failure below; otherwise the
    // entry would wait for ever.
    if (result == ProbeResult::NeedData && !HasEnded(resource))
        return Step::Wait;
    if (result != ProbeResult::Known || !IsAcceptable(size, images.engine->limits))
        return Fail(images, entry);

    entry.naturalSize = size;
    // `naturalSize` keeps what the header says, while the pixels may be decoded smaller to stay
    // within the limits.
    entry.decodedSize = TImageDecoder_FitSize(size, DecodingLimits(images));
    entry.flags.set(ImageFlag::SizeKnown);
    entry.state = ImageState::ReadyToDecode;
    AskForRelayout(images, entry);
    return Step::GoOn;
}

// The count rises only when a decoder was really made, to match `TImageEntry_EndDecoder`, which
// lowers it once for each decoder destroyed.
bool BeginDecoder(TDocImages& images, TImageEntry& entry) {
    entry.decoder = entry.decoderFuncs->create();
    if (entry.decoder)
        ++images.engine->runningDecoders;
    return entry.decoder;
}

Step StartDecoding(TDocImages& images, TImageEntry& entry) {
    const TImageDocumentCalls& calls = TImages_DocumentCalls();
    const int limit = images.engine->limits.maxDecoders;
    // Waiting leaves the state at ReadyToDecode, so a later tick asks all of this again. A
    // `maxDecoders` of 0 or less sets no limit.
    if (entry.flags.has(ImageFlag::Deferred) ||
        (limit > 0 && images.engine->runningDecoders >= limit) ||
        calls.awaitsFirstScreen(*images.document))
        return Step::Wait;
    if (!BeginDecoder(images, entry))
        return Fail(images, entry);
    entry.state = ImageState::Decoding;
    entry.framesDecoded = 0;
    entry.frameBudget = kFramesAhead;
    return Step::GoOn;
}

// Asked anew at each completed frame, so a switch that changes during an animation takes effect at
// the next one.
bool ShowsOnlyFirstFrame(const TDocImages& images) {
    const TLayout& layout = *images.layout;
    const TLayoutFrameCalls& calls = layout.options->frameCalls;
    return calls.contentSwitches(*layout.frame).has(ContentSwitch::NoAnimation) ||
           calls.viewSwitches(*layout.frame).has(ViewSwitch::DisplayOff);
}

// Decides what follows when a decoder is through with the image. `framesDecoded` leaves out the
// frames already freed: an animation of ten frames with three in hand needs a new decoder for its
// next loop, while one of two frames, both still held, is finished and plays from memory.
void EndPass(TDocImages& images, TImageEntry& entry, bool damaged) {
    TImage& image = *entry.image;
    // The old decoder goes first, since `BeginDecoder` overwrites the pointer to it.
    TImageEntry_EndDecoder(images, entry);
    entry.flags.set(ImageFlag::FirstPassDone);
    entry.flags.set(damaged ? ImageFlag::DecodeError : ImageFlag::FrameCompleted);

    const bool holdsAll = entry.framesDecoded >= TImage_GetFrameCount(image);
    if (!damaged && !holdsAll && !TImage_IsOnLastLoop(image) && !ShowsOnlyFirstFrame(images)) {
        // The state stays at Decoding, and the frames in hand still count against the budget.
        if (BeginDecoder(images, entry))
            return;
        // Frames already played are gone and nothing can decode them again, so the animation
        // cannot go on.
        entry.flags.set(ImageFlag::AnimationFinished | ImageFlag::Failed);
    }
    entry.state = ImageState::Finished;
    TImage_ConvertFrames(image);
    // Nothing has been shown yet, so the animation would not bring up the picture for a broken
    // image; this redraw does.
    if (damaged && !entry.flags.has(ImageFlag::FirstFrameShown))
        TImageEntry_RedrawProgress(images, entry, ImageRedraw::Everything);
}

Step Decode(TDocImages& images, TImageEntry& entry) {
    // `ShowNextFrame` lowers `framesDecoded` as it frees a frame, which lets decoding go on.
    if (entry.framesDecoded >= entry.frameBudget)
        return Step::Wait;
    const TResource& resource = *entry.handle->resource;
    const DecodeResult result = entry.decoderFuncs->decode(
        *entry.decoder, *entry.image, resource.body.bytes(), HasEnded(resource), entry.decodedSize);
    if (result == DecodeResult::NeedData)
        return Step::Wait;

    bool ends = TDecodeResult_Ends(result);
    if (TDecodeResult_CompletesFrame(result)) {
        entry.flags.set(ImageFlag::FrameCompleted);
        ++entry.framesDecoded;
        // A later pass may stop before the end of the data: as soon as the frames in hand make up
        // the whole animation, no other decoder is needed.
        ends |= ShowsOnlyFirstFrame(images) ||
                (entry.flags.has(ImageFlag::FirstPassDone) &&
                 entry.framesDecoded >= TImage_GetFrameCount(*entry.image));
    }
    // An image that is not on show yet does not wait for the next look at its progress.
    if (!entry.flags.has(ImageFlag::FirstFrameShown))
        entry.nextFrameDue = TPlat_GetTickCount();
    if (ends)
        EndPass(images, entry, result == DecodeResult::Error);
    return Step::GoOn;
}

// An entry goes from AwaitingType through ReadingHeader, ReadyToDecode and Decoding to Finished.
// `TImageEntry_Stop` takes it back to ReadyToDecode.
Step Advance(TDocImages& images, TImageEntry& entry) {
    switch (entry.state) {
    case ImageState::AwaitingType: return ChooseDecoder(images, entry);
    case ImageState::ReadingHeader: return ReadHeader(images, entry);
    case ImageState::ReadyToDecode: return StartDecoding(images, entry);
    case ImageState::Decoding: return Decode(images, entry);
    default: return Step::Wait;
    }
}

}  // namespace

// Scopes nest, as when a draw happens inside other image work. Each remembers the mark it found
// and puts that back, so an inner one does not end the protection of the outer one.
ImageWorkScope::ImageWorkScope(TDocImages& images)
    : images_(images),
      wasAtWork_(TImages_DocumentCalls().exchangeImageWork(*images.document, true)) {}

ImageWorkScope::~ImageWorkScope() {
    TImages_DocumentCalls().exchangeImageWork(*images_.document, wasAtWork_);
}

// After any progress it asks for another tick, in which a relayout or another decoder may follow.
Millis TImageEntry_ServiceLoad(TDocImages& images, TImageEntry& entry) {
    if (!entry.handle || entry.state == ImageState::Finished || entry.state == ImageState::Waiting)
        return kTickIdle;
    const ImageWorkScope work{images};
    Millis wait = kTickIdle;
    while (Advance(images, entry) == Step::GoOn)
        wait = kTickNow;
    return wait;
}

void TImageEntry_EndDecoder(TDocImages& images, TImageEntry& entry) {
    if (!entry.decoder)
        return;
    // The pointer is emptied before the decoder is destroyed, so a second call finds nothing and
    // the count drops only once.
    entry.decoderFuncs->destroy(std::exchange(entry.decoder, nullptr));
    --images.engine->runningDecoders;
}

bool TImageEntry_Stop(TDocImages& images, TImageEntry& entry) {
    if (!entry.image || !entry.handle || entry.flags.has(ImageFlag::Failed))
        return false;
    // Set even when there turn out to be no pixels to free, so that decoding does not start for an
    // image that is not being painted.
    entry.flags.set(ImageFlag::Deferred);
    if (!entry.decoder && TImage_GetFrameCount(*entry.image) == 0)
        return false;
    TImageEntry_EndDecoder(images, entry);
    TImage_Clear(*entry.image);
    // The uses' own scaled or tiled copies hold pixels as well.
    for (TImageUse* use : entry.uses())
        TImageUse_DropCopy(*use);
    entry.flags.clear({ImageFlag::AnimationFinished, ImageFlag::FirstPassDone,
                       ImageFlag::FirstFrameShown, ImageFlag::DecodeError});
    // The size is known and the decoder chosen, so only the decoding itself has to be repeated,
    // from the bytes of the handle.
    entry.state = ImageState::ReadyToDecode;
    return true;
}

// With a `loopCount` of 3 this holds once two loops have been played; with 1 it holds from the
// start. A count of 0 or less has no last loop.
bool TImage_IsOnLastLoop(const TImage& image) {
    return image.loopCount > 0 && image.loopsPlayed >= image.loopCount - 1;
}
