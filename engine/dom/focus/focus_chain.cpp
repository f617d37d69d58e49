#include "dom/focus/focus_chain.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/frame_calls.h"
#include "layout/boxes/box_tree.h"
#include "layout/paint/element_rects.h"
#include "layout/viewport.h"

namespace {

// Measuring.

TFocusItem* NewAreaItem(TDomDocument& document, TFocusItem& image, const TImageMapArea& area) {
    TFocusItem* item = TList_InsertBefore(document.dom.focusItems, &image);
    if (!item)
        return nullptr;
    item->flags = FocusFlag::Focusable | FocusFlag::Area;
    item->box = area.box;
    item->image = &image;
    if (const TFocusItem* own = area.box->focusItem) {
        item->node = own->node;
        item->tabIndex = own->tabIndex;
    }
    return item;
}

// A map only ever grows, so its areas keep their items, which the focus and queued events may name.
void MeasureAreas(TDomDocument& document, TFocusItem& image) {
    const TDocName* map = TImageMap_OfImage(document, *image.box);
    if (!map)
        return;
    TFocusItem* last = &image;
    for (const TImageMapArea& area : map->areas) {
        if (area.noLink || !area.box)
            continue;
        if (!last->nextArea && !(last->nextArea = NewAreaItem(document, image, area)))
            return;
        last = last->nextArea;
        last->rect = TImageMapArea_GetBounds(area, *image.box);
        TRect_Offset(last->rect, image.rect.x, image.rect.y);
        last->firstX = last->rect.x;
        last->baseline = last->rect.bottom();
        last->flags.set(FocusFlag::NoVisibleBox,
                        TRect_IsEmpty(last->rect) || TRect_IsEmpty(image.rect));
    }
}

/// Area items are measured with their image.
bool HasOwnMeasure(const TFocusItem& item) {
    return item.box && !item.flags.has(FocusFlag::Area) &&
           item.flags.hasAny(FocusFlag::Focusable | FocusFlag::HasImageMap);
}

void Measure(TDomDocument& document, TFocusItem& item) {
    const TFocusGeometry geometry = TFocusItem_ComputeRect(
        *document.layout, *item.box, item.flags.has(FocusFlag::IncludesOwnBox));
    item.rect = geometry.rect;
    item.firstX = geometry.firstX;
    item.baseline = geometry.baseline;
    item.flags.set(FocusFlag::NoVisibleBox, TRect_IsEmpty(item.rect));
    if (item.flags.has(FocusFlag::HasImageMap)) {
        item.baseline = item.rect.bottom();
        MeasureAreas(document, item);
    }
}

// Ordering.

struct RankedItem {
    TFocusItem* item;
    int rank;  ///< its place in the order so far
};
using Chain = TVector<RankedItem>;

/// Items are made in document order; an image's areas follow it.
bool CollectShownItems(const TDomDocument& document, Chain& chain) {
    for (TFocusItem& item : document.dom.focusItems) {
        if (item.flags.has(FocusFlag::Area))
            continue;
        for (TFocusItem* each = &item; each; each = each->nextArea) {
            if (each->isShown() && !chain.push({each, static_cast<int>(chain.size())}))
                return false;
        }
    }
    return true;
}

template <typename KeyOf>
void SortBy(Chain& chain, KeyOf keyOf) {
    std::sort(chain.begin(), chain.end(),
              [&](const RankedItem& a, const RankedItem& b) { return keyOf(a) < keyOf(b); });
    for (size_t i = 0; i < chain.size(); ++i)
        chain[i].rank = static_cast<int>(i);
}

void OrderByPosition(Chain& chain, FocusOrder order) {
    SortBy(chain, [order](const RankedItem& each) {
        const TFocusItem& item = *each.item;
        return std::tuple{order == FocusOrder::ByBaseline ? item.baseline : item.rect.y,
                          item.firstX, -each.rank};
    });
}

bool HasTabIndex(const TFocusItem& item) {
    return item.tabIndex > 0;
}

void OrderByTabIndex(Chain& chain) {
    SortBy(chain, [](const RankedItem& each) {
        return std::tuple{!HasTabIndex(*each.item), std::max(each.item->tabIndex, 0), each.rank};
    });
}

void LinkChain(TDomDocument& document) {
    TDocDom& dom = document.dom;
    Chain chain;
    if (!CollectShownItems(document, chain))
        return;
    const TDomOptions& options = *document.domFrame->domWindow->options;
    if (const FocusOrder order = options.focusOrder; order != FocusOrder::Document)
        OrderByPosition(chain, order);
    const bool byTabIndex = options.tabIndexOrder;
    if (byTabIndex)
        OrderByTabIndex(chain);

    for (TFocusItem& item : dom.focusItems)
        item.previous = item.next = nullptr;
    for (size_t i = 1; i < chain.size(); ++i) {
        chain[i - 1].item->next = chain[i].item;
        chain[i].item->previous = chain[i - 1].item;
    }
    dom.firstInChain = chain.empty() ? nullptr : chain.front().item;
    dom.chainIsTabOrdered = byTabIndex && dom.firstInChain && HasTabIndex(*dom.firstInChain);
}

// Choosing.

bool IsInView(const TDomDocument& document, const TFocusItem& item) {
    return TRect_Intersect(item.rect, TView_GetVisibleContentRect(*document.layout->view));
}

bool IsReachable(const TFocusItem& item) {
    const TBox* box = (item.image ? item.image : &item)->box->layoutBox;
    if (!box || item.flags.has(FocusFlag::Disabled))
        return false;
    if (const auto* block = box_cast<TBlockBox>(box))
        return block->group1->skin.isVisible();
    const auto* flow = box_cast<TFlowBox>(box);
    return !flow || flow->group3->skin.isVisible();
}

TFocusItem* Neighbour(const TFocusItem& item, FocusDirection direction) {
    return direction == FocusDirection::Next ? item.next : item.previous;
}

TFocusItem* OutermostInView(const TDomDocument& document, FocusDirection direction) {
    TFocusItem* found = nullptr;
    for (TFocusItem* item = document.dom.firstInChain; item; item = item->next) {
        if (IsInView(document, *item)) {
            found = item;
            if (direction == FocusDirection::Next)
                break;
        }
    }
    return found;
}

// The item may belong to a part of the page that has not arrived yet.
TFocusItem* TakeRememberedItem(TDomDocument& document) {
    TView& view = *document.layout->view;
    if (view.pending.focusIndex < 0)
        return nullptr;
    TFocusItem* item = TList_At(document.dom.focusItems, view.pending.focusIndex);
    if (item || view.layout.flags.has(LayoutFlag::DocumentComplete))
        view.pending.focusIndex = TPendingScroll::kNone;
    return item && item->flags.has(FocusFlag::Focusable) ? item : nullptr;
}

TFocusItem* FirstItemToFocus(TDomDocument& document) {
    TFocusItem* lowest = nullptr;
    for (TFocusItem* item = document.dom.firstInChain; item; item = item->next) {
        if (HasTabIndex(*item) && (!lowest || item->tabIndex < lowest->tabIndex))
            lowest = item;
    }
    TFocusItem* item =
        lowest ? lowest : TFocus_FindNext(document, nullptr, FocusDirection::Next).item;
    return item && IsInView(document, *item) ? item : nullptr;
}

/// Only when a layout may give an item the focus does it need the chain at once.
bool MayPlaceFocus(TDomDocument& document, bool focusFirst) {
    const TDomFrame& frame = *document.domFrame;
    if (document.layout->view->pending.focusIndex >= 0)
        return true;
    if (frame.focusedElement)
        return false;
    const TDomWindow& window = *frame.domWindow;
    return window.options->tabIndexOrder ||
           (focusFirst && window.contentSwitches.has(ContentSwitch::FocusFirstVisible));
}

void PlaceFocus(TDomDocument& document, bool focusFirst) {
    if (!MayPlaceFocus(document, focusFirst))
        return;
    TFocusChain_Refresh(document);
    TDomFrame& domFrame = *document.domFrame;
    TFrame& frame = *document.frame;
    TWindow& window = *domFrame.domWindow->self;
    if (TFocusItem* remembered = TakeRememberedItem(document)) {
        TDom_FocusElement(window, frame, remembered);
    } else if (domFrame.focusedElement) {
        return;
    } else if (document.dom.chainIsTabOrdered) {
        TDom_FocusElement(window, frame, document.dom.firstInChain);
    } else if (focusFirst &&
               domFrame.domWindow->contentSwitches.has(ContentSwitch::FocusFirstVisible)) {
        TFocusItem* first = FirstItemToFocus(document);
        if (domFrame.domWindow->focusFrame != &frame)
            domFrame.focusedElement = first;
        else if (first)
            TDom_FocusElement(window, frame, first);
    }
}

}  // namespace

void TFocusChain_Rebuild(TDomDocument& document, bool focusFirst) {
    document.dom.chainUpkeep = FocusChainUpkeep::Chain;
    PlaceFocus(document, focusFirst);
}

void TFocusChain_UpdateRects(TDomDocument& document) {
    document.dom.chainUpkeep = std::max(document.dom.chainUpkeep, FocusChainUpkeep::Rects);
}

void TFocusChain_Refresh(TDomDocument& document) {
    const FocusChainUpkeep due = std::exchange(document.dom.chainUpkeep, FocusChainUpkeep::None);
    if (due == FocusChainUpkeep::None)
        return;
    for (TFocusItem& item : document.dom.focusItems) {
        if (HasOwnMeasure(item))
            Measure(document, item);
    }
    if (due == FocusChainUpkeep::Chain)
        LinkChain(document);
}

void TFocusChain_RefreshItem(TDomDocument& document, TFocusItem& item) {
    if (document.dom.chainUpkeep == FocusChainUpkeep::None)
        return;
    TFocusItem& measured = item.flags.has(FocusFlag::Area) && item.image ? *item.image : item;
    if (HasOwnMeasure(measured))
        Measure(document, measured);
}

// Area items are made as their image is measured, and count.
int TFocusChain_IndexOfFocused(TDomDocument& document) {
    TFocusChain_Refresh(document);
    const TFocusItem* focused = document.domFrame->focusedElement;
    return focused ? TList_IndexOf(document.dom.focusItems, focused) : -1;
}

TFocusStep TFocus_FindNext(TDomDocument& document, TFocusItem* from, FocusDirection direction) {
    TFocusChain_Refresh(document);
    if (!from && document.dom.chainIsTabOrdered)
        from = document.dom.firstInChain;
    // An item that is no longer shown is outside the chain, and leads nowhere.
    TFocusItem* item = from && from->isShown() ? Neighbour(*from, direction)
                                               : OutermostInView(document, direction);
    while (item && !IsReachable(*item))
        item = Neighbour(*item, direction);
    return {item, item && IsInView(document, *item)};
}
