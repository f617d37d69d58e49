// IMG, and the images of INPUT, OBJECT and EMBED.
#include "base/strings/str.h"
#include "dom/focus/focus_item.h"
#include "dom/items/doc_item.h"
#include "layout/images/image_entry.h"
#include "net/resource/resource_handle.h"
#include "page/box_building/element_builders.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/tree_building/doc_builder.h"

namespace {

// Gives IMG, and the elements shown as images, their picture and its box.
// THtmlBuilder_PrepareImage attaches an image use to the element once and answers TryLater while
// the size is worth waiting for. THtmlBuilder_StartImage needs that use, and adds the ALT text and
// the links to an image map. Entries are looked up by source, except in a document that shows its
// own resource, where a kept entry or a duplicate of the page's handle serves.
// THtmlBuilder_StartResourceElement only starts loads early.
TImageEntry* OwnImageEntry(TDocBuilder& builder) {
    TUrl url = builder.job->sourceUrl.get();
    if (TDocResourceEntry* kept =
            TPage_FrameCalls().findResource(*builder.document, DocResourceKind::Image, url))
        return static_cast<TImageEntry*>(kept);
    TResourceHandle* handle = TResourceHandle_Duplicate(*builder.job->source, {});
    return handle ? TImageEntry_Create(*builder.page->images, url, handle) : nullptr;
}

/// Null when out of memory.
TImageEntry* EntryFor(TDocBuilder& builder, std::string_view source) {
    if (TPage_FrameCalls().showsOwnResource(*builder.document))
        return OwnImageEntry(builder);
    return TImageEntry_FindOrCreate(*builder.page->images, source);
}

// Looks at the first character alone: "50%" counts as a size, while "auto" and "-5" do not.
bool GivesSize(const TElementNode& element, AttrId id) {
    const std::string_view size = TStr_SkipSpace(element.value(id));
    return !size.empty() && TChar_IsDigit(size.front());
}

// Needs the image use to be there. Waiting spares a later change of layout, so it ends when the
// page may be laid out again as it grows, when the input has ended, or when both WIDTH and HEIGHT
// are given.
bool WaitsForSize(const TDocBuilder& builder, const TElementNode& element) {
    return !TImageUse_IsSettled(*element.imageUse()) &&
           !builder.job->flags.has(ParseJobFlag::InputEnded) &&
           !builder.page->options->incrementalReflow &&
           !(GivesSize(element, AttrId::Width) && GivesSize(element, AttrId::Height));
}

bool AddItem(TDocBuilder& builder, TElementNode& element, TDocItem* item) {
    TFocusItem* focusItem = TDocBuilder_FocusItem(builder, element);
    return focusItem && TFocusItem_AddChild(*focusItem, item);
}

bool BindImageMap(TDocBuilder& builder, TElementNode& element) {
    const std::string_view map =
        TStr_TrimSpace(TDocBuilder_DecodeAttr(builder, element, AttrId::UseMap));
    // USEMAP comes before ISMAP. Only what follows the last '#' is the name: "maps.html#nav" gives
    // "nav". Without a '#', npos + 1 is 0 and the whole value is taken.
    if (!map.empty())
        return AddItem(
            builder, element,
            TDocItem_NewMapUse(*builder.page->domDocument, map.substr(map.rfind('#') + 1)));

    // ISMAP has an effect only inside an A. If that has no box or no link item, the image is left
    // without a link, which is no failure.
    const TElementNode* anchor =
        element.has(AttrId::IsMap) ? TDocNode_FindAncestor(element, TagId::A) : nullptr;
    const TDocItem* link = anchor && anchor->box
                               ? TDocItem_FindChildByKind(anchor->box->focusItem, DocItemKind::Link)
                               : nullptr;
    return !link || AddItem(builder, element,
                            TDocItem_NewLinkAlt(*builder.page->domDocument, link->url.get(),
                                                link->name.get()));
}

}  // namespace

Status THtmlBuilder_PrepareImage(TDocBuilder& builder, TElementNode& element, AttrId source) {
    // Calls repeated after TryLater keep the image use and only test again whether to wait.
    if (!element.imageUse()) {
        TImageEntry* entry = EntryFor(builder, element.value(source));
        TElementParts* parts = entry ? TElementNode_MakeParts(element) : nullptr;
        if (!parts ||
            !(parts->imageUse = TImageUse_FindOrCreate(*builder.page->images, *entry, nullptr)))
            return Status::OutOfMemory;
    }
    return WaitsForSize(builder, element) ? Status::TryLater : Status::Ok;
}

bool THtmlBuilder_StartImage(TDocBuilder& builder, TElementNode& element,
                             const TCssDeclRef& declarations) {
    const std::string_view alt = TDocBuilder_DecodeAttr(builder, element, AttrId::Alt);
    // An empty or missing ALT sets no text, and only a failure to store one stops the build.
    if (!alt.empty() && !TImageEntry_SetAltText(*element.imageUse(), alt))
        return false;
    element.box = TBox_BuildReplaced(*builder.layout, TDocBuilder_ParentBox(builder, element),
                                     declarations, *element.imageUse());
    return element.box && BindImageMap(builder, element);
}

// A load that cannot start now is tried again when the builder gets there.
void THtmlBuilder_StartResourceElement(TDocBuilder& builder, TElementNode& element) {
    // The entry is not kept here; when the builder reaches the element, the lookup by the same
    // source finds it among the page's images. Failures are dropped.
    const TFrame& frame = *builder.frame;
    if (element.tag == TagId::Link)
        THtmlBuilder_HandleLinkStyleSheet(builder, element, false);
    else if (element.tag == TagId::Img && !TPage_FrameCalls().readsScriptDocuments(frame) &&
             !builder.page->contentSwitches->has(ContentSwitch::NoImages))
        EntryFor(builder, element.value(AttrId::Src));
}
