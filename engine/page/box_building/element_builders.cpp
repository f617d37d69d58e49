/*
 * Makes the layout boxes behind elements and text while a document is built, and makes them again
 * for element and text boxes that were kept. The small builder structs turn a layout class into
 * boxes; TBox_BuildWith runs them for a new element under a parent and TBox_BuildOn runs the same
 * ones on an existing element box. Line breaks and text share code the other way round, as their
 * Build functions make the box and then call their Rebuild counterparts. Inline content goes into
 * the line area that TBox_GetInlineArea finds. TBox_CloseElement ends an element according to the
 * render kind that its builder set.
 */
#include "page/box_building/element_builders.h"

#include "base/strings/str.h"
#include "dom/focus/focus_item.h"
#include "dom/items/doc_item.h"
#include "layout/flow/inline_layout.h"
#include "layout/images/image_entry.h"
#include "markup/doc_tree.h"
#include "page/box_building/containers.h"
#include "page/frame_calls.h"

namespace {

/// A plain block, float or positioned element.
TBlockBox* TBox_BuildBlock(TLayout& layout, TElementBox& element, LayoutClass layoutClass) {
    // Null also stands for a failure to compute the style groups, so a caller that gets a block
    // has a styled one.
    TBlockBox* block = TBox_BuildContainer(layout, element, layoutClass);
    return block && TStyle_ComputeBlockGroups(layout, element) ? block : nullptr;
}

// Opens an inline element with a start box in the parent's line area and a flow box under the
// parent's flow. The end box is missing until CloseInline adds it after the content.
bool TBox_BuildInline(TLayout& layout, TElementBox& element) {
    const InlineContext context = TBox_GetInlineArea(layout, *element.parentElement());
    auto* flow = context ? TBox_New<TFlowBox>(layout, context.flow) : nullptr;
    auto* start = flow ? TBox_New<TInlineBox>(layout, context.area) : nullptr;
    if (!start)
        return false;
    // The start box and its flow refer to each other, so both links are set before the element is
    // bound to the flow.
    start->flow = flow;
    flow->item = start;
    TBox_BindInline(element, RenderKind::Inline, *flow);
    return TStyle_ComputeTextBox(layout, element) && TBox_CheckMarquee(layout, element);
}

// The image use is made before the marker box, so a failure there leaves no marker in the area.
// Without an image URL the marker is a plain list marker box.
TMarkerItem* NewMarker(TLayout& layout, TInlineAreaBox& area, TAtom* imageUrl) {
    if (!imageUrl)
        return TBox_New<TListMarkerBox>(layout, &area);
    TImageUse* image = TImageUse_NewListMarker(*layout.images, imageUrl);
    auto* marker = image ? TBox_New<TListMarkerImageBox>(layout, &area) : nullptr;
    // The image use points back at its marker through `owner`, and the marker holds the use; the
    // two links belong together.
    if (marker) {
        marker->image = image;
        image->owner = marker;
    }
    return marker;
}

bool TBox_BuildListItem(TLayout& layout, TElementBox& element, int ordinal) {
    if (!TBox_BuildBlock(layout, element, LayoutClass::Block))
        return false;
    // Set before the early return below, so that an item without a marker is still closed as a
    // list item.
    element.renderKind = RenderKind::ListItem;
    const CssKeyword type = TCssDecl_GetListStyleType(element.computed);
    TAtom* imageUrl = TCssDecl_GetListStyleImage(element.computed);
    // Both must be missing for the marker to be left out: a type of none with an image still gets
    // an image marker.
    if (type == CssKeyword::None && !imageUrl)
        return true;

    // The area is asked for from the item itself, not from its parent as for inline elements. This
    // runs before any content is built, so the marker comes first in the item.
    const InlineContext context = TBox_GetInlineArea(layout, element);
    auto* flow = context ? TBox_New<TFlowBox>(layout, context.flow) : nullptr;
    TMarkerItem* marker = flow ? NewMarker(layout, *context.area, imageUrl) : nullptr;
    if (!marker)
        return false;
    marker->flow = flow;
    marker->type = type;
    marker->position = TCssDecl_GetListStylePosition(element.computed);
    marker->value = ordinal;
    // The flow names the element, but the element is not bound to the flow: CloseListItem expects
    // its layout box to be the item's block.
    flow->element = &element;
    flow->item = marker;
    return TStyle_ComputeListMarker(layout, element, *marker);
}

/// Gives the marquee its timer, and lets a tap start it again.
bool RegisterMarquee(TLayout& layout, TElementBox& element, TElementNode& node,
                     TMarqueeBox& marquee) {
    TDocument& document = *layout.document;
    marquee.entry = TPage_FrameCalls().addMarquee(document, element);
    // The mouse-down item hangs under the element's focus item and carries the marquee's entry, so
    // both must exist first. A null from either step ends in false.
    TFocusItem* focusItem = marquee.entry ? TFocusItem_ForNode(layout, element, &node) : nullptr;
    return focusItem && TFocusItem_AddChild(
                            *focusItem, TDocItem_NewMouseDown(*layout.domDocument, marquee.entry));
}

// Nests the boxes as outer block, marquee, layer and content block, from the outside in. The outer
// block goes into the nearest block at or above the parent element, and the element's text is
// styled on the content block.
bool TBox_BuildMarqueeBoxes(TLayout& layout, TElementBox& element, TElementNode& node,
                            const TMarqueeParams& params) {
    auto* marquee = TBox_New<TMarqueeBox>(layout, nullptr);
    TLayerBox* layer = TBox_NewLayer(layout, LayoutClass::MarqueeContent);
    TBlockBox& container = *TBox_FindSelfOrBlockAncestor(*element.parentElement());
    // The outer block is made last, and only when the marquee and the layer exist, so running out
    // of memory for those two puts no empty block into the container.
    TBlockBox* outer =
        marquee && layer ? TBox_NewBlock(layout, container, LayoutClass::Marquee) : nullptr;
    if (!outer)
        return false;
    marquee->params = params;
    TNodePool_Append(layout.pool, outer, marquee);
    TNodePool_Append(layout.pool, marquee, layer);
    TBlockBox& content = TLayerBox_GetContent(*layer);
    TBox_BindBlock(element, RenderKind::Marquee, *outer);
    // TBox_FinishMarquee searches upwards from the element's layout box for the marquee. That
    // works from the content block but not from the outer one, so the content has to be bound
    // last.
    TBox_BindBlock(element, RenderKind::Marquee, content);
    return TStyle_ComputeMarquee(layout, element) && TBox_StyleBlockText(layout, content) &&
           RegisterMarquee(layout, element, node, *marquee);
}

/// Lets the focus rectangles inside a marquee move with it.
bool TBox_FinishMarquee(TElementBox& element) {
    // Runs when the element closes, because the focus items of the content have to exist by then.
    // Without an entry there is nothing to add them to, and the walk is skipped with success.
    TDocMarqueeEntry* entry = TBox_FindAncestorOfKind<TMarqueeBox>(*element.layoutBox)->entry;
    for (TBox* box = element.first(); entry && box; box = TNodePool_NextInOrder(box, &element)) {
        const auto* inner = box_cast<TElementBox>(box);
        if (inner && inner->focusItem &&
            !TPage_FrameCalls().addToMarquee(*entry, *inner->focusItem))
            return false;
    }
    return true;
}

/// An item that holds nothing but its marker would leave that on the next item's line.
bool CloseListItem(TLayout& layout, TElementBox& element) {
    const TBox& block = *element.layoutBox;
    const auto* area = box_cast<TInlineAreaBox>(block.first());
    // Only a single line area that holds just the marker needs help. An item that starts with
    // another kind of box, or has anything after its first area, is left alone.
    if (!area || area->next() || !TBox_IsEmptyListItem(layout, *area))
        return true;
    // The break gets an element box of its own under the item, and clears no floats.
    return TBox_BuildLineBreak(layout, element, CssKeyword::None);
}

bool CloseInline(TLayout& layout, TElementBox& element) {
    // The area is looked up again instead of being remembered from the start box, because the end
    // mark belongs after the content that has been added since.
    const InlineContext context = TBox_GetInlineArea(layout, element);
    auto* end = context ? TBox_New<TInlineMarkBox>(layout, context.area) : nullptr;
    if (!end)
        return false;
    // The end mark joins the flow that is already there; unlike the start box it gets no new one.
    end->flow = context.flow;
    TBox_SetInlineEndEdges(*end);
    return true;
}

/// What the element builders hand to TBox_BuildWith and TBox_BuildOn.
struct ElementBuilder {
    TLayout& layout;
    TElementNode* node;
    int ordinal;

    // Picks the boxes by layout class; classes without a case of their own, floats and positioned
    // ones among them, end up in TBox_BuildBlock.
    bool operator()(TElementBox& element, LayoutClass layoutClass) const {
        if (layoutClass == LayoutClass::Inline)
            return TBox_BuildInline(layout, element);
        if (layoutClass == LayoutClass::ListItem)
            return TBox_BuildListItem(layout, element, ordinal);
        // Without a node this falls through to a plain block, since RegisterMarquee needs the node
        // for the focus item. The marquee runs with default parameters here; TBox_BuildMarquee
        // passes its own.
        if (layoutClass == LayoutClass::Marquee && node)
            return TBox_BuildMarqueeBoxes(layout, element, *node, {});
        return TBox_BuildBlock(layout, element, layoutClass);
    }
};

struct ReplacedBuilder {
    TLayout& layout;
    TImageUse& image;

    bool operator()(TElementBox& element, LayoutClass layoutClass) const {
        return TBox_BuildImageItem(layout, element, layoutClass, image);
    }
};

struct RuleBuilder {
    TLayout& layout;

    // Does not branch on the layout class as ElementBuilder does, so a rule displayed as a list
    // item gets no marker.
    bool operator()(TElementBox& element, LayoutClass layoutClass) const {
        TBlockBox* block = TBox_BuildBlock(layout, element, layoutClass);
        if (block)
            block->flags.set(BlockFlag::FloatRange);
        return block;
    }
};

struct ButtonBuilder {
    TLayout& layout;

    // The layout class is ignored: a button's content is an inline block whatever its display
    // says.
    bool operator()(TElementBox& element, LayoutClass) const {
        TBlockBox* block = TBox_BuildInlineBlockBoxes(layout, element);
        if (block)
            block->flags.set(BlockFlag::ButtonContent);
        return block;
    }
};

}  // namespace

TElementBox* TLayout_BuildRoot(TLayout& layout, TCssDeclRef declarations) {
    TStackEntryBox* entry = TBox_NewStackEntry(layout, std::nullopt);
    TLayerBox* layer = TBox_NewLayer(layout, LayoutClass::Root);
    TElementBox* element = TBox_NewElement(layout, TLayout_GetViewRoot(layout), declarations);
    // Nothing is attached to the layout until all three boxes exist and the root's style is
    // computed, so a failure up to here leaves `root` and `rootElement` untouched.
    if (!entry || !layer || !element || !TStyle_ComputeRootElement(layout, *element))
        return nullptr;
    TStackEntryBox_Attach(layout, *entry, *layer);
    TNodePool_Append(layout.pool, entry, layer);
    TBlockBox& block = TLayerBox_GetContent(*layer);
    TBox_BindBlock(*element, RenderKind::Root, block);
    // The layout points at the new root before the background and block text are styled. If those
    // run out of memory the answer is null, but both pointers stay set.
    layout.root = entry;
    layout.rootElement = element;
    const bool styled =
        TStyle_ComputeRootBackground(layout, *element) && TBox_StyleBlockText(layout, block);
    return styled ? element : nullptr;
}

TElementBox* TLayout_BuildRootAndBody(TLayout& layout, TCssDeclRef rootDeclarations,
                                      TCssDeclRef bodyDeclarations) {
    TElementBox* root = TLayout_BuildRoot(layout, rootDeclarations);
    TElementBox* body = root ? TBox_NewStyledElement(layout, *root, bodyDeclarations) : nullptr;
    // The body is always built as a block, whatever display its declarations give it.
    return body && TBox_BuildBlock(layout, *body, LayoutClass::Block) ? body : nullptr;
}

TElementBox* TBox_BuildElement(TLayout& layout, TElementBox& parent, TElementNode* node,
                               TCssDeclRef declarations, int ordinal) {
    return TBox_BuildWith(layout, parent, declarations, ElementBuilder{layout, node, ordinal});
}

TElementBox* TBox_BuildReplaced(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                TImageUse& image) {
    return TBox_BuildWith(layout, parent, declarations, ReplacedBuilder{layout, image});
}

TElementBox* TBox_BuildBlockFlag4(TLayout& layout, TElementBox& parent, TCssDeclRef declarations) {
    return TBox_BuildWith(layout, parent, declarations, RuleBuilder{layout});
}

TElementBox* TBox_BuildButtonContent(TLayout& layout, TElementBox& parent,
                                     TCssDeclRef declarations) {
    return TBox_BuildWith(layout, parent, declarations, ButtonBuilder{layout});
}

TElementBox* TBox_BuildMarquee(TLayout& layout, TElementBox& parent, TElementNode& node,
                               TCssDeclRef declarations, const TMarqueeParams& params) {
    // Floating and positioned classes are the exceptions: any other class that arrives here,
    // inline or block alike, becomes a marquee.
    const auto build = [&](TElementBox& element, LayoutClass layoutClass) -> bool {
        // Out of the flow it stands still, but its text is shown.
        if (IsFloating(layoutClass) || IsPositioned(layoutClass))
            return TBox_BuildBlock(layout, element, layoutClass);
        return TBox_BuildMarqueeBoxes(layout, element, node, params);
    };
    return TBox_BuildWith(layout, parent, declarations, build);
}

TElementBox* TBox_NewElementPlain(TLayout& layout, TElementBox& parent, TCssDeclRef declarations) {
    return TBox_NewElement(layout, parent, declarations);
}

TElementBox* TBox_NewStyledElement(TLayout& layout, TElementBox& parent, TCssDeclRef declarations) {
    TElementBox* element = TBox_NewElement(layout, parent, declarations);
    return element && TStyle_ComputeElement(layout, *element) ? element : nullptr;
}

TElementBox* TBox_BuildLineBreak(TLayout& layout, TElementBox& parent, CssKeyword clear) {
    TElementBox* element = TBox_NewElement(layout, parent, {});
    // One return serves two cases: null when memory ran out, and a bare element box, which counts
    // as success, when the parent cannot hold content.
    if (!element || !TBox_CanHoldContent(parent))
        return element;
    return TBox_RebuildLineBreak(layout, *element, clear) ? element : nullptr;
}

CssKeyword TBox_LineBreakClear(const TElementNode& element, TCssDeclRef declarations) {
    constexpr struct {
        std::string_view name;
        CssKeyword side;
    } kSides[] = {{"left", CssKeyword::Left},
                  {"right", CssKeyword::Right},
                  {"all", CssKeyword::Both},
                  {"both", CssKeyword::Both}};

    // Stays None when the attribute is missing or matches no name in the table.
    CssKeyword clear = CssKeyword::None;
    for (const auto& [name, side] : kSides) {
        if (TStr_EqualsNoCase(element.value(AttrId::Clear), name))
            clear = side;
    }
    // The attribute is only the fallback. With CLEAR="ALL" the loop gives Both, but a declared
    // clear of left still makes the answer Left.
    return declarations.keyword(CssProp::Clear, clear);
}

TTextStyleBox* TBox_BuildText(TLayout& layout, TElementBox& parent, TTextSpan span,
                              bool keepsSpaces) {
    TTextStyleBox* box = TBox_NewTextStyle(layout, parent);
    if (!box || !TBox_CanHoldContent(parent))
        return box;
    return TBox_RebuildText(layout, *box, span, keepsSpaces) ? box : nullptr;
}

// The ordinal has to be passed in again, because the builder stores it only in the marker, which
// went with the old layout boxes.
bool TBox_RebuildElement(TLayout& layout, TElementBox& element, TElementNode* node, int ordinal) {
    return TBox_BuildOn(layout, element, ElementBuilder{layout, node, ordinal});
}

bool TBox_RebuildReplaced(TLayout& layout, TElementBox& element, TImageUse& image) {
    return TBox_BuildOn(layout, element, ReplacedBuilder{layout, image});
}

bool TBox_RebuildBlockFlag4(TLayout& layout, TElementBox& element) {
    return TBox_BuildOn(layout, element, RuleBuilder{layout});
}

bool TBox_RebuildButtonContent(TLayout& layout, TElementBox& element) {
    return TBox_BuildOn(layout, element, ButtonBuilder{layout});
}

bool TBox_RebuildLineBreak(TLayout& layout, TElementBox& element, CssKeyword clear) {
    TElementBox& parent = *element.parentElement();
    const InlineContext context = TBox_GetInlineArea(layout, parent);
    auto* lineBreak = context ? TBox_New<TLineBreakBox>(layout, context.area) : nullptr;
    if (!lineBreak)
        return false;
    lineBreak->flow = context.flow;
    lineBreak->clear = clear;
    element.renderKind = RenderKind::LineBreak;
    // A break has no flow of its own, so its layout box is the flow that it shares with its
    // parent's content. Code that removes or changes a break's layout box must allow for that.
    element.layoutBox = context.flow;
    return true;
}

bool TBox_RebuildText(TLayout& layout, TTextStyleBox& box, TTextSpan span, bool keepsSpaces) {
    auto& parent = box.up()->as<TElementBox>();
    // Without a line area `text` keeps its former value, and the result is read from it. A kept
    // box must therefore come in with `text` null for a failure to be noticed.
    if (const InlineContext context = TBox_GetInlineArea(layout, parent))
        box.text = TBox_NewText(layout, *context.area, *context.flow, span, keepsSpaces);
    return box.text;
}

void TBox_ReplaceText(TTextStyleBox& box, TTextSpan span) {
    // Text built under a parent that cannot hold content has no text box, and the new span is then
    // dropped.
    if (box.text)
        box.text->span = span;
}

// Inline elements get an end mark on each call, so a second call would end them twice.
// TBox_RebuildElement adds no end mark itself, so a rebuilt inline element needs this call after
// its content.
bool TBox_CloseElement(TLayout& layout, TElementBox& element) {
    switch (element.renderKind) {
    case RenderKind::ListItem: return CloseListItem(layout, element);
    case RenderKind::Marquee: return TBox_FinishMarquee(element);
    case RenderKind::Inline: return CloseInline(layout, element);
    default: return true;
    }
}
