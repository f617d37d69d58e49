/*
 * Creates boxes, ties them to elements and keeps the records that layout and painting rely on.
 * Elements are bound to blocks or flows, and the links are followed back to find the element,
 * block or stack entry for a box. Stack entries are kept sorted in painting order, and the lines
 * of an inline area live in a chain of heap blocks. Marks for pending layout run from a changed
 * box up through its ancestors, with a count of marked children and a run of unmarked ones kept in
 * step.
 */
#include "layout/boxes/box_tree.h"

#include <algorithm>
#include <new>
#include <utility>

#include "base/strings/str.h"

namespace {

// The flag and the count are updated before the allocation, so a box that fails to be made is
// counted too.
template <typename Box>
Box* NewContentBox(TLayout& layout, TBox& parent) {
    layout.flags.set(LayoutFlag::BoxesAdded);
    ++layout.pace.boxCount;
    return TBox_New<Box>(layout, &parent);
}

// The order is negative z, then automatic entries and boxes that aren't entries, then z from 0 up.
// An explicit 0 therefore goes after an automatic sibling, and an automatic entry goes before an
// explicit 0.
bool PaintsNoLaterThan(const TBox& sibling, const TStackEntryBox& entry) {
    const auto* other = box_cast<TStackEntryBox>(&sibling);
    if (!other || other->isAuto)
        return entry.z >= 0;
    return entry.isAuto ? other->z < 0 : other->z <= entry.z;
}

void InsertInPaintingOrder(TLayout& layout, TBox& parent, TStackEntryBox& entry) {
    TBox* after = parent.last();
    // Searches from the end, so an entry lands after its equals and those with the same z paint in
    // the order of insertion. Among -1, auto and 2, an entry with z 1 passes over the 2 and is put
    // after the auto.
    while (after && !PaintsNoLaterThan(*after, entry))
        after = after->previous();
    TNodePool_InsertAfter(layout.pool, &parent, after, &entry);
    if (!entry.isAuto)
        layout.flags.set(LayoutFlag::ExplicitZOrder);
}

bool IsBlankText(const TLayout& layout, const TBox& box) {
    const auto* text = box_cast<TTextBox>(&box);
    return text && !text->keepsSpaces && TStr_IsBlank(layout.text->view(text->span));
}

}  // namespace

TElementBox* TBox_NewElement(TLayout& layout, TBox& parent, TCssDeclRef specified) {
    auto* element = NewContentBox<TElementBox>(layout, parent);
    if (element)
        TCssDeclRef_Assign(element->specified, specified, *layout.declarations);
    return element;
}

TTextStyleBox* TBox_NewTextStyle(TLayout& layout, TElementBox& parent) {
    return NewContentBox<TTextStyleBox>(layout, parent);
}

TBlockBox* TBox_NewBlock(TLayout& layout, TBox& parent, LayoutClass layoutClass) {
    // With its flow from the start, so that a block is never met without one.
    auto* flow = TBox_New<TFlowBox>(layout, nullptr);
    // The flow is made first and stays outside the tree; if it can't be made, the parent gets no
    // block either.
    auto* block = flow ? TBox_New<TBlockBox>(layout, &parent) : nullptr;
    if (block) {
        block->layoutClass = layoutClass;
        block->flow = flow;
    }
    return block;
}

TInlineAreaBox* TBox_NewInlineArea(TLayout& layout, TBlockBox& parent) {
    return TBox_New<TInlineAreaBox>(layout, &parent);
}

namespace {

constexpr uint32_t kMostLinesPerRun = (kMaxHeapBlockData - sizeof(TLineRun)) / sizeof(TLineBox);

// The lines lie in the same heap block, right behind the run's header, which is why the capacity
// is fixed when the run is made.
TLineRun* NewLineRun(TLayout& layout, uint32_t capacity) {
    void* block =
        TBlockHeap_Alloc(layout.pool.heap, sizeof(TLineRun) + capacity * sizeof(TLineBox));
    return block ? new (block) TLineRun{.capacity = capacity} : nullptr;
}

void FreeLineRuns(TLayout& layout, TLineRun* run) {
    // The exchange reads the next pointer before the run is freed.
    while (run)
        TBlockHeap_Free(layout.pool.heap, std::exchange(run, run->next));
}

}  // namespace

TLineBox* TInlineArea_AddLine(TLayout& layout, TInlineAreaBox& area) {
    TLineRun** link = &area.lines;
    uint32_t before = 0;
    for (; *link && (*link)->count == (*link)->capacity; link = &(*link)->next)
        before += (*link)->count;
    // A new run holds as many lines as all those before it, at least 1 and at most
    // kMostLinesPerRun: capacities go 1, 1, 2, 4, 8. Lines already added don't move, so pointers
    // to them stay valid while the area grows.
    if (!*link && !(*link = NewLineRun(layout, std::clamp<uint32_t>(before, 1, kMostLinesPerRun))))
        return nullptr;
    TLineRun& run = **link;
    return new (run.lines() + run.count++) TLineBox{};
}

void TInlineArea_PackLines(TLayout& layout, TInlineAreaBox& area) {
    uint32_t count = 0;
    uint32_t spare = 0;
    for (const TLineRun* run = area.lines; run; run = run->next) {
        count += run->count;
        spare += run->capacity - run->count;
    }
    // Rounded up, so this is the fewest runs that can hold the lines. Nothing is done when the
    // chain has that many and no spare room.
    const uint32_t packedRuns = (count + kMostLinesPerRun - 1) / kMostLinesPerRun;
    uint32_t runs = 0;
    for (const TLineRun* run = area.lines; run; run = run->next)
        ++runs;
    if (spare == 0 && runs == packedRuns)
        return;
    TLineRun* packed = nullptr;
    TLineRun** end = &packed;
    for (uint32_t left = count; left > 0; end = &(*end)->next) {
        const uint32_t capacity = std::min(left, kMostLinesPerRun);
        // Out of memory, the new runs are dropped and the area keeps its old chain, which still
        // works.
        if (!(*end = NewLineRun(layout, capacity)))
            return FreeLineRuns(layout, packed);
        left -= capacity;
    }
    TLineRun* into = packed;
    for (const TLineBox& line : TInlineArea_Lines(area)) {
        // The new capacities add up to the exact number of lines, so there is a next run whenever
        // this one is full. Five lines in runs of 1, 1, 2 and 4 end up in a single run of 5.
        if (into->count == into->capacity)
            into = into->next;
        into->lines()[into->count++] = line;
    }
    // Lines have moved to new addresses by now, so pointers taken before packing are no longer
    // valid.
    FreeLineRuns(layout, std::exchange(area.lines, packed));
}

void TInlineArea_FreeLines(TLayout& layout, TInlineAreaBox& area) {
    FreeLineRuns(layout, std::exchange(area.lines, nullptr));
}

TTextBox* TBox_NewText(TLayout& layout, TInlineAreaBox& area, TFlowBox& flow, TTextSpan span,
                       bool keepsSpaces) {
    // Built outside the tree and appended last, so the area never holds a text without its run.
    // That first run covers the whole span.
    auto* text = TBox_New<TTextBox>(layout, nullptr);
    auto* run = text ? TBox_New<TTextRunBox>(layout, text) : nullptr;
    if (!run)
        return nullptr;
    text->keepsSpaces = keepsSpaces;
    text->span = run->span = span;
    text->flow = run->flow = &flow;
    TNodePool_Append(layout.pool, &area, text);
    return text;
}

TStackEntryBox* TBox_NewStackEntry(TLayout& layout, std::optional<int> z) {
    auto* entry = TBox_New<TStackEntryBox>(layout, nullptr);
    if (entry) {
        entry->isAuto = !z;
        entry->z = z.value_or(0);
    }
    return entry;
}

void TStackEntryBox_Attach(TLayout& layout, TStackEntryBox& entry, TLayerBox& layer) {
    entry.layer = &layer;
    layer.stackEntry = &entry;
    // The search starts above the layer, so it can't return the entry that was just stored in it.
    // Without an entry further up, this one stays outside the stacking tree.
    if (TStackEntryBox* parent = TBox_FindStackEntry(layer))
        InsertInPaintingOrder(layout, *parent, entry);
}

void TStackEntryBox_SetZ(TLayout& layout, TStackEntryBox& entry, int z) {
    // The entry must already have a parent. It is taken out before its z changes, so that its
    // siblings are in order while its new place is sought.
    TBox& parent = *entry.up();
    TNodePool_Detach(layout.pool, &entry);
    entry.isAuto = false;
    entry.z = z;
    InsertInPaintingOrder(layout, parent, entry);
}

TLayerBox* TBox_NewLayer(TLayout& layout, LayoutClass contentClass) {
    auto* layer = TBox_New<TLayerBox>(layout, nullptr);
    // The layer is returned without a parent but with its content block as first child, which
    // TBox_GetElement relies on to get from a layer to its element.
    if (!layer || !TBox_NewBlock(layout, *layer, contentClass))
        return nullptr;
    return layer;
}

void TBox_BindBlock(TElementBox& element, RenderKind kind, TBlockBox& block) {
    element.renderKind = kind;
    element.layoutBox = &block;
    // The flow points to the element as well, so inline items find it through their flow without
    // going through the block.
    block.element = block.flow->element = &element;
}

void TBox_BindInline(TElementBox& element, RenderKind kind, TFlowBox& flow) {
    element.renderKind = kind;
    element.layoutBox = &flow;
    flow.element = &element;
}

TBlockBox* TBox_FindSelfOrBlockAncestor(const TElementBox& element) {
    for (const TElementBox* each = &element; each; each = each->parentElement()) {
        if (auto* block = box_cast<TBlockBox>(each->layoutBox))
            return block;
    }
    return nullptr;
}

bool TBox_CanHoldContent(const TElementBox& element) {
    return element.renderKind == RenderKind::Inline || box_cast<TBlockBox>(element.layoutBox);
}

InlineContext TBox_GetInlineArea(TLayout& layout, TElementBox& parent) {
    assert(TBox_CanHoldContent(parent));
    TBlockBox& block = *TBox_FindSelfOrBlockAncestor(parent);
    // Only the last child will do: content added after a child block needs a new area behind it to
    // keep the order.
    auto* area = box_cast<TInlineAreaBox>(block.last());
    if (!area && !(area = TBox_NewInlineArea(layout, block)))
        return {};
    // An area that was laid out already is about to get more items, so its lines no longer hold.
    TInlineArea_LayOutAgain(*area);
    layout.flags.set(LayoutFlag::BoxesAdded);
    auto* inlineFlow = box_cast<TFlowBox>(parent.layoutBox);
    // Content of an inline element takes that element's flow, and so its style, though it lies in
    // the area of the block around it.
    return {area, inlineFlow ? inlineFlow : block.flow};
}

TStackEntryBox* TBox_FindStackEntry(const TBox& box) {
    auto* layer = TBox_FindAncestorOfKind<TLayerBox>(box);
    while (layer && !layer->stackEntry)
        layer = TBox_FindAncestorOfKind<TLayerBox>(*layer);
    return layer ? layer->stackEntry : nullptr;
}

TBox* TBox_GetLink(const TBox& box) {
    if (const auto* item = box_cast<TInlineItem>(&box))
        return item->flow;
    switch (box.kind) {
    case BoxKind::Element: return box.as<TElementBox>().layoutBox;
    case BoxKind::TextStyle: return box.as<TTextStyleBox>().text;
    case BoxKind::Block: return box.as<TBlockBox>().element;
    case BoxKind::Flow: return box.as<TFlowBox>().element;
    case BoxKind::TableCol:
    case BoxKind::TableColGroup: return box.as<TTableColumnBox>().element;
    case BoxKind::Text: return box.as<TTextBox>().flow;
    case BoxKind::LineBreak: return box.as<TLineBreakBox>().flow;
    default: return nullptr;
    }
}

TElementBox* TBox_GetElement(const TBox& box) {
    switch (box.kind) {
    case BoxKind::Element: return const_cast<TElementBox*>(&box.as<TElementBox>());
    case BoxKind::TextStyle: return &box.up()->as<TElementBox>();
    case BoxKind::Layer:
    case BoxKind::TableCell:
    // These have no link of their own and lead down to their content instead, so they need a first
    // child. A cell goes to its layer, then to the block, then to the element.
    case BoxKind::TableCaption: return TBox_GetElement(*box.first());
    default:
        // Other boxes follow their link or, without one, their parent. A table has no link and so
        // comes to its wrapper block, which is bound to the element.
        const TBox* owner = TBox_GetLink(box);
        owner = owner ? owner : box.up();
        return owner ? TBox_GetElement(*owner) : nullptr;
    }
}

void TBox_InvalidateTable(TLayout& layout, const TBox& part) {
    // The part must lie inside a table. The search begins at its parent, so passing a table finds
    // the one around it, not itself.
    TTableBox& table = *TBox_FindAncestorOfKind<TTableBox>(part);
    table.laidOut = false;
    TBox_MarkLayoutPending(table);
    layout.flags.set(LayoutFlag::BoxesAdded);
}

void TInlineArea_LayOutAgain(TInlineAreaBox& area) {
    area.laidOut = false;
    TBox_MarkLayoutPending(area);
}

namespace {

/// One more child that is marked, or might be. A count that cannot grow stays too high for good,
/// which is safe.
void CountPendingChild(TBox& parent) {
    if (parent.pendingChildren != UINT32_MAX)
        ++parent.pendingChildren;
}

/// A child that is about to be marked, or was put in, ends its block's run of unmarked children
/// before it. Whether it lies in the run is told by a few steps each way; beyond them the run is
/// forgotten. Children are mostly added and marked at the end, where no step is needed.
void EndCleanRunBefore(TBox& child) {
    constexpr int kStepsToTell = 4;
    auto* parent = box_cast<TBlockBox>(child.up());
    if (!parent || !parent->cleanThrough)
        return;
    // Meeting the end of the run at the child or after it means that the child lies in the run,
    // which is cut back to the sibling before. With A, B, C, D clean through C, marking B leaves
    // A. If the child is the first one, no run is left.
    const TBox* ahead = &child;
    for (int step = 0; ahead && step < kStepsToTell; ++step, ahead = ahead->next()) {
        if (ahead == parent->cleanThrough) {
            parent->cleanThrough = child.previous();
            return;
        }
    }
    const TBox* behind = child.previous();
    for (int step = 0; ahead && behind && step < kStepsToTell;
         ++step, behind = behind->previous()) {
        // The run ends before the child, so it holds as it is.
        if (behind == parent->cleanThrough)
            return;
    }
    // A null `ahead` means that all later siblings were looked at, so the run must end before the
    // child and can stay.
    if (ahead)
        parent->cleanThrough = nullptr;
}

void SetMark(TBox& box) {
    EndCleanRunBefore(box);
    box.layoutPending = true;
    if (TBox* parent = box.up())
        CountPendingChild(*parent);
}

/// Marks the ancestors of `box` up to the first that is marked already. While every marked box has
/// marked ancestors, that is all of them, at about the cost of the change that asks for it.
void MarkAncestors(TBox& box) {
    for (TBox* above = box.up(); above && !above->layoutPending; above = above->up())
        SetMark(*above);
}

}  // namespace

void TBox_MarkLayoutPending(TBox& box) {
    // A box marked already was counted by its parent, and counting it again would only lengthen
    // the search.
    if (!box.layoutPending)
        SetMark(box);
    MarkAncestors(box);
}

// The new parent counts the box whether or not it was marked under its old one; a marked subtree
// keeps its own marks.
void TBox_MarkInserted(TBox& box) {
    SetMark(box);
    MarkAncestors(box);
}

// Has to be called while the box is still in its tree, since its previous sibling becomes the new
// end of the run.
void TBox_NoteDetaching(TBox& box) {
    auto* parent = box_cast<TBlockBox>(box.up());
    if (parent && parent->cleanThrough == &box)
        parent->cleanThrough = box.previous();
}

TBox* TBox_PreviousInFlow(const TBox& box) {
    TBox* previous = box.previous();
    // Layers among the children take no turn in the vertical flow.
    while (previous && previous->is<TLayerBox>())
        previous = previous->previous();
    return previous;
}

bool TBox_IsEmptyListItem(const TLayout& layout, const TInlineAreaBox& area) {
    // True takes an outside marker as first item, nothing but collapsible blank text behind it,
    // and the layout option that asks for this treatment.
    const auto* marker = box_cast<TMarkerItem>(area.first());
    if (!marker || marker->position != CssKeyword::Outside)
        return false;
    for (const TBox* item = marker->next(); item; item = item->next()) {
        if (!IsBlankText(layout, *item))
            return false;
    }
    return layout.options->breakEmptyListItems;
}

LayoutClass TBox_GetLayoutClass(const TElementBox& element) {
    const CssKeyword display = TCssDecl_GetDisplay(element.computed);
    const CssKeyword position = TCssDecl_GetPosition(element.computed);
    const CssKeyword side = TCssDecl_GetFloat(element.computed);
    // The order of the tests decides: "none" beats everything, and a position beats a float, so an
    // absolute box with "float: left" is Absolute. The display value counts only for what is left.
    if (display == CssKeyword::None)
        return LayoutClass::None;
    if (position == CssKeyword::Absolute)
        return LayoutClass::Absolute;
    if (position == CssKeyword::Fixed)
        return LayoutClass::Fixed;
    if (side == CssKeyword::Left)
        return LayoutClass::FloatLeft;
    if (side == CssKeyword::Right)
        return LayoutClass::FloatRight;
    switch (display) {
    case CssKeyword::Block: return LayoutClass::Block;
    case CssKeyword::ListItem: return LayoutClass::ListItem;
    case CssKeyword::WapMarquee: return LayoutClass::Marquee;
    default: return LayoutClass::Inline;
    }
}

void TBox_PropagateFlag32(TElementBox& element, bool blinkOver) {
    for (TBox* box = &element; box; box = TNodePool_NextInOrder(box, &element)) {
        const auto* each = box_cast<TElementBox>(box);
        if (!each)
            continue;
        const auto* block = box_cast<TBlockBox>(each->layoutBox);
        // A block element's flow hangs on its block, while an inline element is bound to its flow
        // directly. Elements with neither are passed over, but the walk still goes on to their
        // descendants.
        if (TFlowBox* flow = block ? block->flow : box_cast<TFlowBox>(each->layoutBox))
            flow->decoration.set(TextDecoration::BlinkOver, blinkOver);
    }
}
