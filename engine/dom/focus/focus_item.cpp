#include "dom/focus/focus_item.h"

#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/focus/focus_chain.h"
#include "dom/page_calls.h"
#include "layout/box_style/box_style.h"
#include "layout/boxes/box_tree.h"
#include "layout/paint/element_rects.h"
#include "layout/viewport.h"
#include "markup/doc_tree.h"
#include "markup/frame_markup.h"

namespace {

constexpr int kFocusFrameWidth = 3;
/// Around an element, enough to take in its focus frame and its highlight.
constexpr int kRepaintMargin = 15;

bool HasOwnBox(const TElementBox& box) {
    const auto* flow = box_cast<TFlowBox>(box.layoutBox);
    return box.renderKind == RenderKind::Marquee || (flow && box_cast<TAtomicItem>(flow->item));
}

TRect InView(const TView& view, TRect rect) {
    TRect_Offset(rect, -view.scrollX, -view.scrollY);
    return rect;
}

// An AREA has no rectangle of its own, but one on each image that uses its map.
TRect ChainRectOf(const TDomDocument& document, const TFocusItem& item) {
    TRect rect = item.rect;
    if (item.node && item.node->is(TagId::Area)) {
        for (const TFocusItem& other : document.dom.focusItems) {
            if (other.box == item.box)
                rect = TRect_Union(rect, other.rect);
        }
    }
    return rect;
}

}  // namespace

TFocusItem* TFocusItem_New(TDomDocument& document, TElementBox* box, TDocNode* node,
                           Flags<FocusFlag> flags) {
    TFocusItem* item = TList_Append(document.dom.focusItems);
    if (item) {
        item->flags = flags;
        item->box = box;
        item->node = node;
    }
    return item;
}

TFocusItem* TFocusItem_ForNode(TLayout& layout, TElementBox& box, TDocNode* node) {
    TDomDocument& document = *layout.domDocument;
    if (!box.focusItem && !box.parentElement() && !document.dom.rootItem->box) {
        box.focusItem = document.dom.rootItem;
        box.focusItem->box = &box;
        if (const TDocTree* tree = TDom_PageCalls().tree(layout.domDocument->domFrame->parseJobs))
            box.focusItem->node = tree->root;
    }
    if (!box.focusItem)
        box.focusItem = TFocusItem_New(document, &box, node, {});
    // An element that had no boxes when its item was made may have been given some since.
    if (box.focusItem && HasOwnBox(box))
        box.focusItem->flags.set(FocusFlag::IncludesOwnBox);
    if (box.focusItem && !box.focusItem->node)
        box.focusItem->node = node;
    return box.focusItem;
}

bool TFocusItem_AddChild(TFocusItem& focusItem, TDocItem* item) {
    if (!item)
        return false;
    TDocItem** end = &focusItem.firstItem;
    while (*end)
        end = &(*end)->next;
    *end = item;
    if (item->makesFocusable)
        focusItem.flags.set(FocusFlag::Focusable);
    if (item->kind == DocItemKind::MapUse)
        focusItem.flags.set(FocusFlag::HasImageMap);
    return true;
}

bool TFocusItem_UpdateState(TFocusItem& item, DomEventType type) {
    const Flags<FocusFlag> before = item.flags;
    if (type == DomEventType::Activate)
        item.flags.set(FocusFlag::Active);
    else if (type == DomEventType::MouseOver || type == DomEventType::MouseOut)
        item.flags.set(FocusFlag::Hover, type == DomEventType::MouseOver);
    else if (type == DomEventType::Focus)
        item.flags.set(FocusFlag::Focus);
    else if (type == DomEventType::Blur)
        item.flags.clear(FocusFlag::Focus | FocusFlag::Active);
    return item.flags != before;
}

Flags<PseudoClass> TFocusItem_GetPseudoClasses(const TFocusItem& item) {
    Flags<PseudoClass> classes;
    if (const TElementNode* element = item.node ? item.node->asElement() : nullptr)
        classes = element->style.pseudoClasses & Flags{PseudoClass::Link, PseudoClass::Visited};
    classes.set(PseudoClass::Hover, item.flags.has(FocusFlag::Hover));
    classes.set(PseudoClass::Active, item.flags.has(FocusFlag::Active));
    classes.set(PseudoClass::Focus, item.flags.has(FocusFlag::Focus));
    return classes;
}

void TFocusItem_RestyleAndRepaint(TDomDocument& document, TFocusItem& item,
                                  TCssDeclRef declarations) {
    TFrame& frame = *document.frame;
    TLayout& layout = *document.layout;
    if (declarations && declarations != item.box->specified)
        TStyle_RestyleElement(layout, *item.box, declarations, false);

    // An AREA's rectangles are on the items of every image that uses its map.
    if (item.node && item.node->is(TagId::Area))
        TFocusChain_Refresh(document);
    else
        TFocusChain_RefreshItem(document, item);
    TRect rect = TRect_Union(TDomNode_ViewRect(layout, *item.box),
                             InView(*layout.view, ChainRectOf(document, item)));
    TRect_Inset(rect, -kRepaintMargin, -kRepaintMargin);
    layout.options->canvas.invalidate(frame, rect);
    layout.options->canvas.update(frame);
}

void TFocusItem_Offset(TFocusItem& item, int dx, int dy) {
    for (TFocusItem* each = &item; each; each = each->nextArea) {
        if (!each->isShown())
            continue;
        TRect_Offset(each->rect, dx, dy);
        each->firstX = SaturatingAdd(each->firstX, dx);
        each->baseline = SaturatingAdd(each->baseline, dy);
    }
}

void TFocusItem_PaintFocus(TDomDocument& document, TFocusItem& item, const TCanvas* canvas) {
    constexpr Flags<FocusFlag> kFramed{FocusFlag::Control, FocusFlag::Button, FocusFlag::Area,
                                       FocusFlag::SubDocument};
    TFrame& frame = *document.frame;
    const TDomFrame& domFrame = *document.domFrame;
    TFocusChain_RefreshItem(document, item);
    if (!item.isShown() || !item.flags.hasAny(kFramed) ||
        domFrame.domWindow->focusFrame != &frame || domFrame.focusedElement != &item)
        return;
    const TCanvasSource& source = document.layout->options->canvas;
    TCanvas own;
    if (!canvas)
        own = source.open(frame);
    const TCanvas& used = canvas ? *canvas : own;
    if (used.canDraw())
        TCanvas_DrawFocusFrame(used, InView(*document.layout->view, item.rect), kFocusFrameWidth);
    if (!canvas)
        source.close(frame, own);
}
