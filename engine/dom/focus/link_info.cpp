#include "dom/focus/link_info.h"

#include "base/strings/str_writer.h"
#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "layout/boxes/box_tree.h"
#include "layout/images/doc_images.h"
#include "layout/images/image_entry.h"
#include "layout/paint/hit_test.h"

namespace {

/// Where the search for a link begins.
struct Start {
    TElementBox* element = nullptr;
    const TReplacedBox* image = nullptr;
    TPoint imagePoint{};
};

Start StartAtPoint(const TLayout& layout, int x, int y) {
    TRect rect;
    TBox* hit = THitTest_FromRoot(layout, x, y, &rect);
    const TPoint point{SaturatingSub(x, rect.x), SaturatingSub(y, rect.y)};
    if (const auto* control = box_cast<TControlBox>(hit))
        return {control->flow->element};
    if (!box_cast<TTextRunBox>(hit) && !box_cast<TReplacedBox>(hit))
        return {};
    return {TDomEvent_TargetOfBox(layout, hit, point), box_cast<TReplacedBox>(hit), point};
}

void DescribeImage(TLinkInfo& info, const TImageEntry& entry) {
    info.imageUrl.reset(TAtom_Retain(entry.url));
    if (entry.handle && !entry.flags.has(ImageFlag::Failed))
        info.imageType = TResourceHandle_GetContentType(*entry.handle);
}

TStrHandle TextOf(const TLayout& layout, const TElementBox& element) {
    TStrBuilder text;
    for (const TBox* box = &element; box; box = TNodePool_NextInOrder(box, &element)) {
        if (const auto* node = box_cast<TTextStyleBox>(box); node && node->text)
            TStrWriter_WriteBytes(text, layout.text->view(node->text->span));
    }
    return text.finish();
}

void DescribeLink(TLinkInfo& info, const TLayout& layout, const Start& start,
                  const TFocusItem& owner) {
    const TDocItem* map = TDocItem_FindChildByKind(&owner, DocItemKind::ServerMapLink);
    if (map && start.image) {
        info.url.reset(TImageMap_PointUrl(*layout.domDocument, *start.image->flow->element,
                                          map->url.get(), start.imagePoint));
    } else if (const TDocItem* link = TDocItem_FindChildByKind(&owner, DocItemKind::Link)) {
        info.url.reset(TAtom_Retain(link->url.get()));
        info.text.reset(TextOf(layout, *owner.box));
    }
}

}  // namespace

TLinkInfo TFocus_GetLinkInfo(TLayout& layout, TFocusItem* item, int x, int y) {
    TLinkInfo info;
    const TDomFrame& frame = *layout.domDocument->domFrame;
    const bool hasFocus = frame.domWindow->focusFrame == frame.self;
    const Start start = item ? Start{item->box} : StartAtPoint(layout, x, y);
    TImageUse* image = start.image ? start.image->image : nullptr;
    if (image)
        DescribeImage(info, image->entry());

    if (layout.flags.has(LayoutFlag::ImageSelection)) {
        if (image && TImageEntry_IsDisplayable(*layout.images, image->entry())) {
            info.image = image;
            info.isCurrent = hasFocus && layout.images->currentImage == image;
        }
        return info;
    }
    for (const TElementBox* box = start.element; box && !info.url; box = box->parentElement()) {
        if (!box->focusItem)
            continue;
        if (!info.item && box->focusItem->flags.has(FocusFlag::Focusable)) {
            info.item = box->focusItem;
            info.isCurrent = hasFocus && frame.focusedElement && frame.focusedElement->box == box;
        }
        DescribeLink(info, layout, start, *box->focusItem);
    }
    return info;
}
