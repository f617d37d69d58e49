// A, MAP, AREA and LABEL.
#include <algorithm>

#include "base/charset/character.h"
#include "base/strings/number.h"
#include "base/strings/str.h"
#include "dom/focus/focus_item.h"
#include "dom/items/doc_item.h"
#include "dom/items/doc_name.h"
#include "markup/text_decoding.h"
#include "page/box_building/element_builders.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/tree_building/doc_builder.h"

namespace {

// Builds the boxes and focus items of links, image maps and labels as their start tags are
// handled. THtmlBuilder_PrepareLink marks an element as a link and leaves the resolved URL in
// builder.linkUrl, so it has to run before the start function of the same element, where MakeLink
// takes the URL out again. A map becomes builder.map, and the areas started after it are added to
// that map. When a start function answers false, one of its steps failed and the element may be
// half built.
bool IsVisited(TDocBuilder& builder, std::string_view url) {
    const TAtom* page = TAtom_Find(url.substr(0, url.find('#')));
    return page && TPage_FrameCalls().isVisited(*builder.frame, *page);
}

bool BuildOwnBox(TDocBuilder& builder, TElementNode& element, TCssDeclRef declarations) {
    element.box = TBox_BuildElement(*builder.layout, TDocBuilder_ParentBox(builder, element),
                                    &element, declarations);
    return element.box != nullptr;
}

/// The element's focus item with its ACCESSKEY and TABINDEX; null when out of memory.
TFocusItem* KeyboardTarget(TDocBuilder& builder, TElementNode& element) {
    TFocusItem* item = TDocBuilder_FocusItem(builder, element);
    if (item) {
        item->accessKey = THtmlBuilder_ParseKeyShortcut(builder, element.value(AttrId::AccessKey));
        // A negative TABINDEX counts as 0: "-1" is raised to 0, while "5" stays 5.
        item->tabIndex = std::max(TNum_ParseDecimalClamp16(element.value(AttrId::TabIndex)), 0);
    }
    return item;
}

/// `restyled` is the element whose look follows the link's state, if any.
bool MakeLink(TDocBuilder& builder, TElementNode& element, TElementNode* restyled) {
    // Taken out of the builder even if the element turns out to be no link, so that the URL cannot
    // carry over to a later one.
    const ScopedAtom url = std::move(builder.linkUrl);
    if (!element.flags.has(ElementFlag::Link))
        return true;
    TFocusItem* item = KeyboardTarget(builder, element);
    if (!item || !TFocusItem_AddChild(*item, TDocItem_NewHighlight(*builder.page->domDocument,
                                                                   kLinkStateEvents, restyled)))
        return false;
    item->flags.set(FocusFlag::Focusable | FocusFlag::Link);
    item->flags.set(FocusFlag::Visited, element.flags.has(ElementFlag::Visited));
    // There is no URL when HREF could not be resolved. The element still takes the focus and looks
    // like a link, but gets no link item to follow.
    if (!url)
        return true;

    // The page's default target holds unless the element names its own. It is retained because
    // ScopedAtom gives up a reference at the end, and the job must keep its own.
    ScopedAtom target{TAtom_Retain(builder.job->defaultTarget.get())};
    if (!element.value(AttrId::Target).empty()) {
        target.reset(
            TAtom_Intern(TStr_TrimSpace(TDocBuilder_DecodeAttr(builder, element, AttrId::Target))));
        if (!target)
            return false;
    }
    return TFocusItem_AddChild(
        *item, TDocItem_NewLink(*builder.page->domDocument, url.get(), target.get()));
}

}  // namespace

// Answers 0 for no shortcut: when the value is blank, cannot be decoded or does not give a valid
// character. The value is decoded into the page's charset first, so the code is one of that
// charset and not a Unicode code point.
uint32_t THtmlBuilder_ParseKeyShortcut(const THtmlBuilder& builder, std::string_view value) {
    const Charset charset = TParseJob_GetCharset(*builder.job);
    TByteBuffer key;
    if (!TText_Decode(key, TStr_TrimSpace(value), builder.frame, charset, DecodeMode::AsWritten) ||
        key.empty())
        return 0;
    const TCharsetChar character = TCharset_DecodeChar(charset, key.text());
    return character.valid() ? character.code() : 0;
}

// NOHREF wins over HREF. A URL that cannot be resolved is no failure here: the element keeps its
// Link flag and linkUrl decides later whether there is anything to follow. Running out of memory
// alone is passed on.
Status THtmlBuilder_PrepareLink(TDocBuilder& builder, TElementNode& element) {
    if (!element.has(AttrId::Href) || element.has(AttrId::NoHref))
        return Status::Ok;
    element.flags.set(ElementFlag::Link);
    if (TDocBuilder_ResolveUrl(builder, element.value(AttrId::Href), builder.linkUrl) ==
        Status::OutOfMemory)
        return Status::OutOfMemory;
    // IsVisited cuts the fragment off, so "page#top" counts as visited once "page" was. A URL that
    // has no atom yet counts as not visited.
    element.flags.set(ElementFlag::Visited,
                      builder.linkUrl && IsVisited(builder, builder.linkUrl->text()));
    return Status::Ok;
}

bool THtmlBuilder_StartAnchor(TDocBuilder& builder, TElementNode& anchor,
                              const TCssDeclRef& declarations) {
    // The box comes first, since the name below is recorded with it. An anchor without HREF passes
    // through MakeLink unchanged and may still serve as a named place.
    if (!BuildOwnBox(builder, anchor, declarations) || !MakeLink(builder, anchor, &anchor))
        return false;
    return anchor.value(AttrId::Name).empty() ||
           TDocName_AddWithRecord(*builder.page->domDocument,
                                  TDocBuilder_DecodeAttr(builder, anchor, AttrId::Name),
                                  anchor.box);
}

bool THtmlBuilder_StartMap(TDocBuilder& builder, TElementNode& map,
                           const TCssDeclRef& declarations) {
    // NAME is preferred to ID as soon as it is present, even if it is empty.
    std::string_view name =
        TDocBuilder_DecodeAttr(builder, map, map.has(AttrId::Name) ? AttrId::Name : AttrId::Id);
    // One leading '#' is dropped, so a map written as "#nav" is filed under "nav".
    if (name.starts_with('#'))
        name.remove_prefix(1);
    builder.map = TDocName_AddMap(*builder.page->domDocument, name);
    return builder.map && BuildOwnBox(builder, map, declarations);
}

bool THtmlBuilder_StartArea(TDocBuilder& builder, TElementNode& area,
                            const TCssDeclRef& declarations) {
    area.box =
        TBox_NewElementPlain(*builder.layout, TDocBuilder_ParentBox(builder, area), declarations);
    // No element is restyled, unlike for an anchor, which passes itself.
    if (!area.box || !MakeLink(builder, area, nullptr))
        return false;
    // MakeLink asks for no focus item when the area is not a link, hence the test.
    if (area.box->focusItem)
        area.box->focusItem->flags.set(FocusFlag::Area);
    // An area outside a map is accepted and merely not added. The last argument is true for an
    // area that is not a link, which still joins the map with its shape.
    return !builder.map ||
           TImageMap_AddArea(*builder.page->domDocument, *builder.map, area.box,
                             TStr_TrimSpace(area.value(AttrId::Shape)), area.value(AttrId::Coords),
                             !area.flags.has(ElementFlag::Link));
}

bool THtmlBuilder_StartLabel(TDocBuilder& builder, TElementNode& label,
                             const TCssDeclRef& declarations) {
    TFocusItem* item =
        BuildOwnBox(builder, label, declarations) ? KeyboardTarget(builder, label) : nullptr;
    const std::string_view controlId = label.value(AttrId::For);
    // A label that names its control also clears the flag, which ends the wait of an earlier
    // label.
    builder.flags.set(BuilderFlag::LabelWaiting, controlId.empty());
    return item &&
           TFocusItem_AddChild(*item, TDocItem_NewLabel(*builder.page->domDocument, controlId));
}
