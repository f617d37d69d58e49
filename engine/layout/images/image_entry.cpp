/*
 * Makes, restarts and frees the records behind a document's images, and tells layout what is known
 * of their size and state. TImageEntry_FindOrCreate tries the window's named resources before the
 * document's loader; backgrounds and markers go straight to the loader. Apart from the
 * placeholder, a new entry passes through TImageEntry_Start before a caller gets it. A use hangs
 * below its entry as a child node, so changing its parent changes its picture. Only element uses
 * are also listed in `images.imageUses`, so a background can be freed without touching that list.
 */
#include "layout/images/image_entry.h"

#include <algorithm>

#include "base/port/system.h"
#include "base/strings/str.h"
#include "image/image.h"
#include "layout/boxes/inline_boxes.h"
#include "layout/images/doc_images.h"
#include "layout/images/image_decoding.h"
#include "layout/images/image_document_calls.h"
#include "layout/images/image_drawing.h"
#include "layout/images/named_resources.h"
#include "layout/layout.h"
#include "layout/viewport.h"
#include "markup/frame_markup.h"
#include "net/resource/resource_handle.h"
#include "style/document_calls.h"

namespace {

const TImageDocumentCalls& Calls() {
    return TImages_DocumentCalls();
}

TImageEntry* NewEntry(TDocImages& images) {
    return static_cast<TImageEntry*>(Calls().newResource(*images.document, DocResourceKind::Image));
}

// Relies on TImageList_AddPlaceholder having run, and on nothing being inserted in front of the
// entry that it added.
TImageEntry& PlaceholderOf(TDocImages& images) {
    return *static_cast<TImageEntry*>(images.resources.firstChild);
}

// When the start fails, the node goes back to the pool here, so the caller's own pointer to the
// entry is dead once this answers null.
TImageEntry* StartOrDiscard(TDocImages& images, TImageEntry& entry, Flags<ImageFlag> flags = {}) {
    if (TImageEntry_Start(images, entry, flags))
        return &entry;
    TNodePool_FreeSubtree(images.pool, &entry);
    return nullptr;
}

/// The started entry of a load; the placeholder when it was refused.
TImageEntry* EntryOf(TDocImages& images, const TDocResourceResult& load) {
    // Being out of memory is passed on as null, while another failure, such as a refused URL,
    // still gives the caller something to show.
    if (load.status != Status::Ok)
        return load.status == Status::OutOfMemory ? nullptr : &PlaceholderOf(images);
    auto& entry = *static_cast<TImageEntry*>(load.entry);
    return load.isNew ? StartOrDiscard(images, entry) : &entry;
}

TImageEntry* EntryOf(TDocImages& images, TUrl url) {
    return EntryOf(images, Calls().loadResource(*images.document, DocResourceKind::Image, url,
                                                ResourceFlag::BytesOnly));
}

TImageUse* NewUse(TDocImages& images, TImageEntry& entry, ImageUseKind kind) {
    TNodePool& pool = images.pool;
    auto* use = TNodePool_AllocNode<TImageUse>(pool);
    if (use) {
        use->kind = kind;
        TNodePool_Append(pool, &entry, use);
    }
    return use;
}

// Does not take the use out of `images.imageUses`, so it suits only a use that is not listed
// there, or a caller that clears the list.
void FreeUse(TDocImages& images, TImageUse& use) {
    TImage_Destroy(use.copy);
    TMem_DisposeHandle(use.altText);
    TNodePool_FreeSubtree(images.pool, &use);
}

// The uses of all entries go together, so the first entry to lose its own empties the whole list.
void FreeUses(TDocImages& images, TImageEntry& entry) {
    while (TImageUse* use = *entry.uses())
        FreeUse(images, *use);
    images.imageUses.reset();
    images.currentImage = nullptr;
}

// Multiplies in 64 bits, because a product such as 60000 * 50000 does not fit an int, and rounds
// down.
int ScaledSide(int side, int to, int from) {
    return static_cast<int>(int64_t{side} * to / from);
}

}  // namespace

bool TImageList_AddPlaceholder(TDocImages& images) {
    TTreeNode& resources = images.resources;
    const auto* first = static_cast<TDocResourceEntry*>(resources.firstChild);
    if (first && first->kind == DocResourceKind::Image &&
        PlaceholderOf(images).flags.has(ImageFlag::Placeholder))
        return true;
    TImageEntry* entry = NewEntry(images);
    if (!entry)
        return false;
    // Being marked as failed and having no handle, it counts as settled, so layout does not wait
    // for it.
    entry->flags = ImageFlag::Failed | ImageFlag::Placeholder;
    TNodePool_InsertAfter(images.pool, &resources, nullptr, entry);
    return true;
}

TImageEntry* TImageEntry_Create(TDocImages& images, TUrl url, TResourceHandle* handle,
                                Flags<ImageFlag> flags) {
    ScopedResourceHandle owned{handle};
    ScopedAtom name{url ? TAtom_Retain(url) : TAtom_Intern("")};
    TImageEntry* entry = name ? NewEntry(images) : nullptr;
    if (!entry)
        return nullptr;
    entry->url = name.release();
    entry->handle = owned.release();
    // The window has not been told of this load, so it must not hear of its end.
    entry->counted = true;
    return StartOrDiscard(images, *entry, flags);
}

TImageEntry* TImageEntry_FindOrCreate(TDocImages& images, std::string_view url,
                                      ResourceFlags flags) {
    if (TNamedResList* source = Calls().namedResources(*images.document)) {
        TImageEntry* entry = nullptr;
        // Only an unknown name goes on to the loader. Out of memory leaves `entry` null, which is
        // then the answer.
        const Status status = TNamedResList_LoadImage(*source, images, url, entry);
        if (status != Status::NotFound)
            return status == Status::BadArgument ? &PlaceholderOf(images) : entry;
    }
    // An empty URL would fetch the page itself.
    const TStyleDocumentCalls& calls = TStyle_DocumentCalls();
    if (!calls.tree(*images.document) || TStr_IsBlank(url))
        return &PlaceholderOf(images);
    return EntryOf(images, Calls().loadResourceUrl(*images.document, DocResourceKind::Image, url,
                                                   calls.baseUrl(*images.document),
                                                   flags | ResourceFlag::BytesOnly));
}

bool TImageEntry_Start(TDocImages& images, TImageEntry& entry, Flags<ImageFlag> flags) {
    if (entry.flags.has(ImageFlag::Placeholder))
        return true;
    TImageEntry_ReleaseImages(images, entry, true);
    const TLayout& layout = *images.layout;
    // Replaces the whole set, so that marks such as SizeKnown or Failed do not outlive the reading
    // that set them. The caller passes in what should stay.
    entry.flags = flags;
    if (layout.options->deferImageDecoding)
        entry.flags.set(ImageFlag::Deferred);
    entry.state =
        layout.options->frameCalls.contentSwitches(*layout.frame).has(ContentSwitch::NoImages)
            ? ImageState::Waiting
            : ImageState::AwaitingType;
    entry.decodedSize = entry.naturalSize = kUnknownImageSize;
    entry.framesDecoded = 0;
    entry.nextFrameDue = TPlat_GetTickCount();
    entry.image = TImage_Create(*images.engine->formats);
    if (entry.image)
        return true;
    // The resource is given up here but the node is not: StartOrDiscard frees a new one, while
    // TImageEntry_Reload leaves it in the tree with its uses.
    entry.state = ImageState::Finished;
    entry.flags.set(ImageFlag::Failed);
    Calls().freeResource(*images.document, entry);
    return false;
}

Status TImageEntry_Reload(TDocImages& images, TImageEntry& entry) {
    if (!entry.handle)
        return Status::BadArgument;
    TImageEntry_ReleaseImages(images, entry, true);
    const Status status = Calls().reloadResource(
        *images.document, entry, WithCacheMode(ResourceFlag::BytesOnly, CacheMode::Bypass));
    if (status != Status::Ok)
        return status;
    // Of the old flags only Shown is kept, since layout has already reached the image. Sizes and
    // errors are learned again.
    return TImageEntry_Start(images, entry, entry.flags & ImageFlag::Shown) ? Status::Ok
                                                                            : Status::OutOfMemory;
}

void TImageEntry_ReleaseImages(TDocImages& images, TImageEntry& entry, bool keepUses) {
    // The decoder is ended while the image still exists. TImageEntry_Reload comes here twice, the
    // second time through TImageEntry_Start, so the image pointer must be cleared.
    TImageEntry_EndDecoder(images, entry);
    TImage_Destroy(std::exchange(entry.image, nullptr));
    entry.state = ImageState::Finished;
    if (!keepUses)
        FreeUses(images, entry);
    for (TImageUse* use : entry.uses()) {
        TImageUse_DropCopy(*use);
        use->specifiedSize = kUnknownImageSize;
    }
}

TImageUse* TImageUse_FindOrCreate(TDocImages& images, TImageEntry& entry, TBox* owner) {
    // A use of another kind may have the same box as its owner, so the kind is compared too.
    for (TImageUse* use = owner ? *entry.uses() : nullptr; use; use = TNodePool_NextSibling(use)) {
        if (use->owner == owner && use->kind == ImageUseKind::Element)
            return use;
    }
    TImageUse* use = NewUse(images, entry, ImageUseKind::Element);
    if (!use)
        return nullptr;
    if (!images.imageUses.push(use)) {
        FreeUse(images, *use);
        return nullptr;
    }
    use->owner = owner;
    if (TImageUse*& current = images.currentImage; !current)
        current = use;
    return use;
}

TImageUse* TImageUse_Get(TDocImages& images, std::string_view url, ResourceFlags flags) {
    TImageEntry* entry = TImageEntry_FindOrCreate(images, url, flags);
    return entry ? TImageUse_FindOrCreate(images, *entry, nullptr) : nullptr;
}

void TImageUse_MoveTo(TDocImages& images, TImageUse& use, TImageEntry& entry) {
    if (&use.entry() == &entry)
        return;
    // Compared before the move, because entry() reads the parent, which the append below changes.
    const bool resized = use.entry().naturalSize != entry.naturalSize;
    TImage_Destroy(std::exchange(use.copy, nullptr));
    use.copyFailed = false;
    // The node itself stays the same, so the pointers to it in `images.imageUses` and
    // `images.currentImage` remain valid. The two calls that follow act on the new entry.
    TNodePool_Append(images.pool, &entry, &use);
    TImageUse_MarkInUse(use);
    TImageUse_ClearPending(images, use);

    auto* box = box_cast<TReplacedBox>(use.owner);
    if (!box)
        return;
    // The box keeps its size until the new one is known, so that a rollover does not flicker.
    if (!TImageEntry_IsSettled(entry)) {
        box->sizePending = true;
    } else if (resized) {
        // With equal natural sizes, say 100 x 50 for both, a repaint is enough. A different size
        // needs a new layout.
        TLayout& layout = *images.layout;
        layout.flags.set(LayoutFlag::Restart);
        ++images.relayoutCount;
    }
    TImageEntry_RedrawProgress(images, entry, ImageRedraw::Everything, &use);
}

Status TImageUse_NewBackground(TDocImages& images, TUrl url, TImageUse*& use) {
    use = nullptr;
    TImageEntry* entry = EntryOf(images, url);
    if (entry && entry->flags.has(ImageFlag::Placeholder))
        return Status::BadArgument;
    if (!entry || !(use = NewUse(images, *entry, ImageUseKind::Background)))
        return Status::OutOfMemory;
    TImageUse_MarkInUse(*use);
    return Status::Ok;
}

TImageUse* TImageUse_NewListMarker(TDocImages& images, TUrl url) {
    TImageEntry* entry = EntryOf(images, url);
    return entry ? NewUse(images, *entry, ImageUseKind::ListMarker) : nullptr;
}

void TImageUse_FreeBackground(TDocImages& images, TImageUse* use) {
    if (use)
        FreeUse(images, *use);
}

bool TImageEntry_SetAltText(TImageUse& use, std::string_view text) {
    // The new text is copied before the old one is freed, so a failure leaves the use with the
    // text that it had.
    TStrHandle copy = TStrHandle_FromBytes(text);
    if (copy)
        TMem_DisposeHandle(std::exchange(use.altText, copy));
    return copy;
}

void TImageUse_MarkInUse(TImageUse& use) {
    TImageEntry& entry = use.entry();
    // Only the first call counts, so an animation is timed from its first showing. Later calls
    // would keep putting the next frame's time back to now.
    if (entry.flags.has(ImageFlag::Shown))
        return;
    entry.flags.set(ImageFlag::Shown);
    entry.nextFrameDue = TPlat_GetTickCount();
}

void TImageUse_ClearPending(TDocImages& images, TImageUse& use) {
    TImageEntry& entry = use.entry();
    if (!entry.flags.has(ImageFlag::Deferred))
        return;
    entry.flags.clear(ImageFlag::Deferred);
    Calls().wakeUp(*images.document);
}

bool TImageEntry_IsSettled(const TImageEntry& entry) {
    // Without a handle nothing is being loaded, as with the placeholder. A load that ended without
    // giving a size is settled too, since no more data will come.
    if (!entry.handle || entry.flags.hasAny(ImageFlag::Failed | ImageFlag::SizeKnown))
        return true;
    return TResourceHandle_IsFinished(*entry.handle);
}

bool TImageEntry_IsDisplayable(TDocImages& images, TDocResourceEntry& resource) {
    if (resource.kind != DocResourceKind::Image)
        return false;
    if (const std::optional<bool> host = Calls().hostMayDisplay(*images.document, resource))
        return *host;
    const auto& entry = static_cast<TImageEntry&>(resource);
    if (!entry.handle)
        return false;
    const ResourceFlags load = TResourceHandle_GetFlags(*entry.handle);
    // One whole frame is enough, even while the rest still loads or after a later failure. Without
    // one, the load must have ended without an error.
    return entry.flags.has(ImageFlag::FrameCompleted) ||
           (load.has(ResourceFlag::Finished) &&
            !load.hasAny(ResourceFlag::Failed | ResourceFlag::Aborted) &&
            !entry.flags.has(ImageFlag::Failed));
}

bool TImageEntry_GetDisplaySize(TDocImages& images, const TImageUse& use, TSize& size) {
    const bool known = use.entry().flags.has(ImageFlag::SizeKnown);
    if (!known && use.kind != ImageUseKind::Element) {
        size = kUnknownImageSize;
        return false;
    }
    size = known ? use.entry().naturalSize : TImageUse_GetPlaceholderSize(images, use);
    const TLayout& layout = *images.layout;
    const TLayoutFrameCalls& calls = layout.options->frameCalls;
    size = {ClampCoordinate(calls.scaleZoom(*layout.frame, size.width)),
            ClampCoordinate(calls.scaleZoom(*layout.frame, size.height))};
    return known;
}

TSize TImage_GetSizeLimits(const TDocImages& images) {
    const TImageLimits& limits = images.engine->limits;
    const TView& view = *images.layout->view;
    // A negative view size is raised to 0, which TImage_ClampSize takes as no limit.
    return {limits.maxWidth < 0 ? std::max(view.width, 0) : limits.maxWidth,
            limits.maxHeight < 0 ? std::max(view.height, 0) : limits.maxHeight};
}

void TImage_ClampSize(const TDocImages& images, TSize& size) {
    if (size.width < 0 || size.height < 0)
        return;
    const TSize limits = TImage_GetSizeLimits(images);
    // Width comes first, and height then works on the result. With limits of 800 x 400, a size of
    // 3000 x 2000 becomes 800 x 533 and then 600 x 400. Both steps only shrink, so the second
    // cannot break the first.
    if (limits.width > 0 && size.width > limits.width)
        size = {limits.width, ScaledSide(size.height, limits.width, size.width)};
    if (limits.height > 0 && size.height > limits.height)
        size = {ScaledSide(size.width, limits.height, size.height), limits.height};
}
