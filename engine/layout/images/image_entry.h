// The images of a document: one entry for each URL, loaded and decoded once, and under it one use
// for each place that shows it. Both live in the pool of the document's images (doc_images.h).
#pragma once

#include <string_view>

#include "base/flags.h"
#include "base/geometry/rect.h"
#include "base/status.h"
#include "base/strings/str_handle.h"
#include "net/resource/doc_resource.h"

struct TBox;
struct TDocImages;
struct TImage;
struct TImageDecoder;
struct TImageDecoderFuncs;
struct TImageUse;

constexpr TSize kUnknownImageSize{-1, -1};

enum class ImageFlag : uint16_t {
    SizeKnown = 1 << 0,
    AnimationFinished = 1 << 1,
    Failed = 1 << 2,
    Placeholder = 1 << 3,  ///< the entry that stands in for every image that cannot be asked for
    Shown = 1 << 4,        ///< has been laid out at least once
    Deferred = 1 << 5,     ///< is not decoded until it is painted
    FrameCompleted = 1 << 6,
    DecodeError = 1 << 8,  ///< its data broke off, or is damaged, part of the way
    FirstPassDone = 1 << 9,
    FirstFrameShown = 1 << 10,
    LoadAnnounced = 1 << 11,  ///< its elements have had their "load" event
};
DECLARE_FLAGS(ImageFlag);

enum class ImageState : uint8_t {
    Finished,  ///< done or failed
    Waiting,   ///< the window shows no images
    AwaitingType,
    ReadingHeader,
    ReadyToDecode,
    Decoding,
};

struct TImageEntry : TDocResourceEntry {
    Flags<ImageFlag> flags;
    ImageState state = ImageState::Finished;
    const TImageDecoderFuncs* decoderFuncs = nullptr;
    TImageDecoder* decoder = nullptr;
    TSize decodedSize = kUnknownImageSize;  ///< within the limits of the settings
    TSize naturalSize = kUnknownImageSize;  ///< as the file declares it
    TImage* image = nullptr;
    Tick nextFrameDue = 0;
    /// Frames that are decoded and not yet played, and how many there may be.
    int framesDecoded = 0;
    int frameBudget = 0;

    TChildRange<TImageUse> uses() const;
};

enum class ImageUseKind : uint8_t { Element, Background, ListMarker };

struct TImageUse : TTreeNode {
    ImageUseKind kind = ImageUseKind::Element;
    bool copyFailed = false;
    TImage* copy = nullptr;  ///< scaled to the owner, or tiled in advance
    TStrHandle altText = nullptr;
    /// The TReplacedBox or TListMarkerImageBox that shows it, or the box whose background it is.
    /// Null for an image without a box, and for the background of the view.
    TBox* owner = nullptr;
    /// The element's size before zooming, which its image map refers to.
    TSize specifiedSize = kUnknownImageSize;

    TImageEntry& entry() const { return *static_cast<TImageEntry*>(parent); }
};

inline TChildRange<TImageUse> TImageEntry::uses() const {
    return {static_cast<TImageUse*>(firstChild)};
}

// Entries. What makes a record answers null when out of memory.

/// Adds the placeholder entry, which must be the first of the document's resources.
[[nodiscard]] bool TImageList_AddPlaceholder(TDocImages& images);

/// A started entry for a resource that is open already. It takes `handle` over, also on failure.
TImageEntry* TImageEntry_Create(TDocImages& images, TUrl url, TResourceHandle* handle,
                                Flags<ImageFlag> flags = {});
/// The entry for a URL as an attribute or a script gives it, or for the window's named resource of
/// that name; the placeholder when it is refused.
TImageEntry* TImageEntry_FindOrCreate(TDocImages& images, std::string_view url,
                                      ResourceFlags flags = {});
/// Begins to read the entry's resource from its first byte, dropping whatever was decoded. Out of
/// memory ends the load. The placeholder stays as it is.
bool TImageEntry_Start(TDocImages& images, TImageEntry& entry, Flags<ImageFlag> flags = {});
/// Fetches the image anew, past the cache.
Status TImageEntry_Reload(TDocImages& images, TImageEntry& entry);
/// Frees the decoder and all pixels. Without `keepUses` the uses go as well: the boxes and elements
/// that they belong to are gone, or about to go.
void TImageEntry_ReleaseImages(TDocImages& images, TImageEntry& entry, bool keepUses);

// Uses.

/// The entry's element use for `owner`, or a new one. Without an owner it is always new.
TImageUse* TImageUse_FindOrCreate(TDocImages& images, TImageEntry& entry, TBox* owner);
/// A new element use, as yet without a box, of the image at an attribute's URL.
TImageUse* TImageUse_Get(TDocImages& images, std::string_view url, ResourceFlags flags = {});
/// Makes an element use show another image from now on.
void TImageUse_MoveTo(TDocImages& images, TImageUse& use, TImageEntry& entry);
/// `Status::BadArgument` and no use when the document refuses the URL.
[[nodiscard]] Status TImageUse_NewBackground(TDocImages& images, TUrl url, TImageUse*& use);
/// A refused URL gives a use of the placeholder, for which the ordinary marker is painted.
TImageUse* TImageUse_NewListMarker(TDocImages& images, TUrl url);
/// Null is ignored.
void TImageUse_FreeBackground(TDocImages& images, TImageUse* use);
/// Keeps a copy of the text, which is in the document's charset. False when out of memory.
[[nodiscard]] bool TImageEntry_SetAltText(TImageUse& use, std::string_view text);

/// Layout has reached the use, so its image may start to animate.
void TImageUse_MarkInUse(TImageUse& use);
/// The use is being painted, so a deferred image is decoded now.
void TImageUse_ClearPending(TDocImages& images, TImageUse& use);

// What layout and the builders ask.

/// Whether layout has nothing more to learn from the image.
bool TImageEntry_IsSettled(const TImageEntry& entry);
inline bool TImageUse_IsSettled(const TImageUse& use) {
    return TImageEntry_IsSettled(use.entry());
}
/// Whether the entry is an image that has something to show.
bool TImageEntry_IsDisplayable(TDocImages& images, TDocResourceEntry& entry);

/// The zoomed natural size, and true. While that is unknown, false and the size of an element
/// image's placeholder; `kUnknownImageSize` for the other uses.
bool TImageEntry_GetDisplaySize(TDocImages& images, const TImageUse& use, TSize& size);
/// Shrinks a size, keeping its proportions, to the largest that the settings allow for images.
void TImage_ClampSize(const TDocImages& images, TSize& size);

// Work for the document's tick. Both answer how soon they want to run again.

Millis TImageEntry_ServiceLoad(TDocImages& images, TImageEntry& entry);
Millis TImageEntry_StepAnimation(TDocImages& images, TImageEntry& entry);

enum class ImageRedraw { NewRows, Everything };

/// Invalidates what the entry's uses, or only `onlyUse`, cover. With `fireLoad` their elements get
/// a "load" event.
void TImageEntry_RedrawProgress(TDocImages& images, TImageEntry& entry, ImageRedraw what,
                                TImageUse* onlyUse = nullptr, bool fireLoad = false);

/// Frees the pixels of every image that has no use within `keep`, a rectangle of the view; they are
/// decoded again when next painted. Answers whether anything was freed.
bool TImageList_RedrawAll(TDocImages& images, const TRect& keep);
