// Where an entry's uses are in the view: for repainting them, and for freeing those out of sight.
#include "image/image.h"
#include "layout/boxes/box_tree.h"
#include "layout/images/doc_images.h"
#include "layout/images/image_decoding.h"
#include "layout/paint/element_rects.h"
#include "layout/viewport.h"

namespace {

/// `rect` is given from the origin of `box`.
TRect InView(const TLayout& layout, const TBox& box, TRect rect) {
    // The scroll position is subtracted to get from the document to the view: a box at y 900, with
    // the view scrolled down by 600, comes out at y 300.
    const TPoint origin = TLayout_GetBoxOrigin(layout, box);
    TRect_Offset(rect, origin.x, origin.y);
    TRect_Offset(rect, -layout.view->scrollX, -layout.view->scrollY);
    return rect;
}

// InView adds the origin of the box, so the position in the rect is dropped here, or it would
// count twice.
TRect AtOwnOrigin(const TRect& rect) {
    return {0, 0, rect.width, rect.height};
}

/// Empty for an element image without a box.
TRect ViewRectOf(TLayout& layout, const TImageUse& use) {
    TBox* owner = use.owner;
    // A background without an owner belongs to the view, so it covers all that is visible.
    if (!owner)
        return use.kind == ImageUseKind::Background ? TView_GetVisibleRect(*layout.view) : TRect{};
    if (const auto* replaced = box_cast<TReplacedBox>(owner))
        return InView(layout, *owner, replaced->contentRect());
    if (const auto* marker = box_cast<TMarkerItem>(owner))
        return InView(layout, *owner, marker->rect);
    if (const auto* block = box_cast<TBlockBox>(owner))
        return InView(layout, *owner, AtOwnOrigin(block->rect));
    if (const auto* framed = box_cast<TTableFramedBox>(owner))
        return InView(layout, *owner, AtOwnOrigin(framed->rect));
    // What is left is taken to be a flow box. Its element's rectangle comes in view coordinates
    // already, so InView is not applied.
    return TDomNode_ViewRect(layout, *owner->as<TFlowBox>().element);
}

TRect ChangedBand(TRect whole, const TBitmap& frame) {
    if (frame.changedRows.empty())
        return {};
    // Rounds outward, so that a drawn row that changed only in part is included. If rows 3 up to 5
    // of a frame 100 high changed and it is drawn 250 high, top is 7 and bottom 13, a band 6 high.
    // The products are 64-bit so that they cannot overflow.
    const int64_t top = int64_t{frame.changedRows.first} * whole.height / frame.height;
    const int64_t bottom = CeilDiv(int64_t{frame.changedRows.end} * whole.height, frame.height);
    TRect_Offset(whole, 0, static_cast<int>(top));
    whole.height = static_cast<int>(bottom - top);
    return whole;
}

// Backgrounds and markers are drawn only once their frame is whole.
TRect AreaToRedraw(TLayout& layout, const TImageUse& use, ImageRedraw what) {
    const TImage* image = use.entry().image;
    const TBitmap* frame = image ? TImage_GetFrame(*image, image->currentFrame) : nullptr;
    const bool whole = what == ImageRedraw::Everything;
    if (use.kind == ImageUseKind::Element)
        return whole   ? ViewRectOf(layout, use)
               : frame ? ChangedBand(ViewRectOf(layout, use), *frame)
                       : TRect{};
    if (!whole && !(frame && frame->flags.has(BitmapFlag::Decoded)))
        return {};
    TRect rect = ViewRectOf(layout, use);
    // Only the vertical extent of the marker is kept; the strip runs across the whole visible
    // width.
    if (use.kind == ImageUseKind::ListMarker) {
        rect.x = 0;
        rect.width = TView_GetVisibleWidth(*layout.view);
    }
    return rect;
}

bool HasUseWithin(TLayout& layout, const TImageEntry& entry, const TRect& area) {
    for (const TImageUse* use : entry.uses()) {
        // An image with a background use keeps its pixels wherever that background is. An empty
        // area matches no other kind of use, so with one the remaining images are all stopped.
        if (use->kind == ImageUseKind::Background ||
            (!TRect_IsEmpty(area) && TRect_Intersect(ViewRectOf(layout, *use), area)))
            return true;
    }
    return false;
}

/// Frees the entry's pixels when none of its uses lies within `keep`.
bool TImageEntry_RedrawUses(TDocImages& images, TImageEntry& entry, const TRect& keep) {
    return !HasUseWithin(*images.layout, entry, keep) && TImageEntry_Stop(images, entry);
}

}  // namespace

void TImageEntry_RedrawProgress(TDocImages& images, TImageEntry& entry, ImageRedraw what,
                                TImageUse* onlyUse, bool fireLoad) {
    TLayout& layout = *images.layout;
    TFrame& frame = *layout.frame;
    const TRect visible = TView_GetVisibleRect(*layout.view);
    bool invalidated = false;
    for (TImageUse* use : entry.uses()) {
        if (onlyUse && use != onlyUse)
            continue;
        // Clipped to what is visible, so a use that is scrolled away causes no repaint. It still
        // gets its "load" event below.
        if (TRect area; TRect_Intersect(AreaToRedraw(layout, *use, what), visible, &area)) {
            layout.options->canvas.invalidate(frame, area);
            invalidated = true;
        }
        if (fireLoad && use->kind == ImageUseKind::Element && use->owner)
            layout.options->frameCalls.fireImageLoad(layout, *use->owner);
    }
    // One update after the loop serves the areas of all uses together.
    if (invalidated)
        layout.options->canvas.update(frame);
}

bool TImageList_RedrawAll(TDocImages& images, const TRect& keep) {
    bool freed = false;
    for (TDocResourceEntry* resource : images.entries()) {
        // The list holds other kinds of resource too, and the cast is valid only for images.
        if (resource->kind == DocResourceKind::Image)
            freed |= TImageEntry_RedrawUses(images, *static_cast<TImageEntry*>(resource), keep);
    }
    return freed;
}
