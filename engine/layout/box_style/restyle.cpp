// Changing the style of an element whose boxes exist. The boxes themselves stay as they were built.
#include <algorithm>

#include "layout/box_style/block_style.h"
#include "layout/box_style/flow_style.h"
#include "layout/paint/element_rects.h"
#include "layout/viewport.h"

namespace {

/// What a change of style calls for; each includes those before it.
enum class Damage { None, Repaint, Reposition, Relayout };

Damage DamageOf(CssProp property) {
    // Tested ahead of the property table, so these two avoid a full layout whatever their traits
    // say.
    if (property == CssProp::Left || property == CssProp::Top)
        return Damage::Reposition;
    return TCssProp_GetInfo(property).traits.has(CssTrait::PaintOnly) ? Damage::Repaint
                                                                      : Damage::Relayout;
}

Damage DamageOfChange(const TElementBox& element, TCssDeclRef before) {
    const TCssDeclRef after = element.computed;
    // The same declarations mean that nothing changed, which spares the comparison of every
    // longhand.
    if (before == after)
        return Damage::None;
    // Lines hold the pieces that paint an inline element's background only if it has one.
    if (element.renderKind == RenderKind::Inline && !TCssDecl_HasBackground(before) &&
        TCssDecl_HasBackground(after))
        return Damage::Relayout;
    // The font is kept on the list beside the entries, so the loop below would miss a change of
    // it. From here on the damage is at least Repaint.
    Damage damage = before.list->font == after.list->font ? Damage::Repaint : Damage::Relayout;
    for (int id = 0; id < kCssLonghandCount; ++id) {
        const auto property = static_cast<CssProp>(id);
        const TCssDeclEntry* old = before.find(property);
        const TCssDeclEntry* now = after.find(property);
        // With both entries present their values are compared; otherwise the pointers differ
        // exactly when one of them is missing, which means the property was added or removed.
        if (old && now ? *old != *now : old != now)
            damage = std::max(damage, DamageOf(property));
    }
    return damage;
}

bool RestyleOne(TLayout& layout, TElementBox& element, Damage& damage) {
    // Holds on to the old declarations while TStyle_ComputeElement replaces them, so that the two
    // can be compared afterwards.
    ScopedDeclRef before{*layout.declarations};
    TCssDeclRef_Assign(before, element.computed, before.store);
    if (!TStyle_ComputeElement(layout, element))
        return false;
    damage = std::max(damage, DamageOfChange(element, before));
    // The damage is the sum over the subtree so far. Once an ancestor has changed, descendants are
    // refreshed even if their own style is the same, because their flows copy decorations and
    // colours from outside.
    return damage == Damage::None || TStyle_ComputeRenderNode(layout, element);
}

bool RestyleSubtree(TLayout& layout, TElementBox& top, Damage& damage) {
    // Visits parents before children, as the children's styles and flows build on those above
    // them.
    for (TBox* box = &top; box; box = TNodePool_NextInOrder(box, &top)) {
        auto* element = box_cast<TElementBox>(box);
        if (!element || !element->computed)
            continue;
        if (!RestyleOne(layout, *element, damage))
            return false;
        // If the top element comes out unchanged there is nothing new for its descendants to take
        // over, and the walk ends.
        if (element == &top && damage == Damage::None)
            break;
    }
    return true;
}

void Repair(TLayout& layout, TElementBox& element, Damage damage) {
    TFrame& frame = *layout.frame;
    // Moving a box skips layout, but the extent of the content and the host's focus rectangles
    // still have to follow.
    if (damage == Damage::Reposition) {
        TLayout_ComputeContentSize(layout);
        layout.options->frameCalls.updateFocusRects(*layout.document);
    }
    // A repaint can be for borders, backgrounds or hidden content anywhere in the element's
    // subtree.
    const bool isInline = element.renderKind == RenderKind::Inline;
    // An inline element that is just repainted needs its own area; a moved box or a block has the
    // whole visible view redrawn.
    const TRect area = damage == Damage::Repaint && isInline ? TDomNode_ViewRect(layout, element)
                                                             : TView_GetVisibleRect(*layout.view);
    const TCanvasSource& canvas = layout.options->canvas;
    // The area must be marked before the update that redraws it.
    canvas.invalidate(frame, area);
    canvas.update(frame);
}

bool RestyleMarker(TLayout& layout, TElementBox& element, const TBlockBox& block) {
    // The marker is looked for as the item of the block's first flow. A list item without one
    // there has nothing to restyle.
    const auto* flow = box_cast<TFlowBox>(block.flow->first());
    auto* marker = flow ? box_cast<TMarkerItem>(flow->item) : nullptr;
    return !marker || TStyle_ComputeListMarker(layout, element, *marker);
}

/// Sizes are left out wherever layout asks for them in every pass.
bool RestyleBlock(TLayout& layout, TElementBox& element, TBlockBox& block) {
    // Text comes first for all kinds, since a marker's paint, for example, is derived from the
    // flows around it.
    if (!TStyle_ComputeText(layout, element, *block.flow))
        return false;
    switch (element.renderKind) {
    case RenderKind::Root: return TStyle_ComputeRootBackground(layout, element);
    case RenderKind::TableInFlow:
    case RenderKind::TableFloat:
    case RenderKind::TablePositioned: return TStyle_ComputeTablePaint(layout, element);
    case RenderKind::TableCell: return TStyle_ComputeTableCell(layout, element);
    case RenderKind::TableCaption: return TStyle_ComputeCaptionBox(layout, element);
    case RenderKind::Marquee:
        if (!TStyle_ComputeMarquee(layout, element))
            return false;
        // The host is called just for a marquee that has an entry and has already entered;
        // IfStopped asks for setup only if it is not running.
        if (TDocMarqueeEntry* entry = TBox_FindAncestorOfKind<TMarqueeBox>(block)->entry;
            entry && block.flags.has(BlockFlag::Entered))
            layout.options->frameCalls.setupMarquee(*layout.document, *entry,
                                                    MarqueeSetup::IfStopped);
        return true;
    case RenderKind::ListItem:
        return RestyleMarker(layout, element, block) &&
               TStyle_ComputeBlockPaint(layout, element, block);
    case RenderKind::InlineBlock:
        // Two flows are involved: the block's own text was done above, and this does the one that
        // holds the block in its line.
        return TStyle_ComputeFlowText(layout, element) &&
               TStyle_ComputeBlockPaint(layout, element, block);
    default: return TStyle_ComputeBlockPaint(layout, element, block);
    }
}

}  // namespace

bool TStyle_ComputeRenderNode(TLayout& layout, TElementBox& element) {
    // Elements without a box, and line breaks, have nothing to refresh and count as success.
    if (!element.layoutBox || element.renderKind == RenderKind::LineBreak)
        return true;
    if (auto* block = box_cast<TBlockBox>(element.layoutBox))
        return RestyleBlock(layout, element, *block);
    if (element.layoutBox->is<TTableColumnBox>())
        return TStyle_ComputeColumnWidth(layout, element);
    if (!element.layoutBox->is<TFlowBox>())
        return true;
    if (element.renderKind == RenderKind::Inline)
        return TStyle_ComputeTextBox(layout, element);
    // What remains are flows that hold an atomic item. Their wrapper, if they have one, is brought
    // up to date before the item.
    return TStyle_InitBlockGroup0(layout, element) && TStyle_PrepareItem(layout, element);
}

bool TStyle_RestyleElement(TLayout& layout, TElementBox& element, TCssDeclRef specified,
                           bool repaint) {
    // Must come before the walk, which computes the element's style anew.
    TCssDeclRef_Assign(element.specified, specified, *layout.declarations);
    Damage damage = Damage::None;
    const bool restyled = RestyleSubtree(layout, element, damage);
    // A relayout is requested whatever `repaint` says; that flag holds back plain repaints alone.
    // The damage is dealt with even if the walk failed partway, since the elements before that
    // point have already changed.
    if (damage == Damage::Relayout) {
        TLayout_RequestRelayout(layout);
    } else if (damage == Damage::Reposition || (damage == Damage::Repaint && repaint)) {
        Repair(layout, element, damage);
    }
    return restyled;
}

namespace {

// A script may set many properties in a row: the relayout waits for the tick, or for the first
// reader of sizes. Without `relayoutOwed` it is asked for here; with it, the caller asks.
bool ChangeElementDeclarations(TLayout& layout, TElementBox& element, const TCssDeclEditor& editor,
                               bool* relayoutOwed = nullptr) {
    // If the commit fails, no style is recomputed and nothing is redrawn.
    if (!TCssDeclEditor_Commit(editor, *layout.declarations, element.specified))
        return false;
    Damage damage = Damage::None;
    const bool restyled = RestyleSubtree(layout, element, damage);
    if (damage == Damage::Relayout && relayoutOwed)
        *relayoutOwed = true;
    else if (damage == Damage::Relayout)
        TLayout_RequestRelayout(layout);
    else if (damage != Damage::None)
        Repair(layout, element, damage);
    // `relayoutOwed` is set but never cleared here, so a caller can pass one flag through several
    // changes and ask for a single relayout at the end.
    return restyled;
}

template <typename Each>
void ForEachLonghand(CssProp property, Each each) {
    // A shorthand may be made of other shorthands, so the walk recurses; a property with no
    // longhands is itself the end of the line.
    const std::span<const CssProp> longhands = TCssProp_GetInfo(property).longhands;
    if (longhands.empty())
        each(property);
    for (CssProp longhand : longhands)
        ForEachLonghand(longhand, each);
}

}  // namespace

bool TStyle_SetElementDeclaration(TLayout& layout, TElementBox& element,
                                  const TCssDeclEntry& entry) {
    // The editor starts from what the element already specifies, so the other declarations survive
    // the commit.
    TCssDeclEditor editor;
    TCssDeclEditor_Merge(editor, element.specified);
    TCssDeclEditor_PutEntry(editor, entry);
    return ChangeElementDeclarations(layout, element, editor);
}

bool TStyle_SetElementDeclarations(TLayout& layout, TElementBox& element,
                                   std::span<const TCssDeclEntry> entries, bool& relayoutOwed) {
    TCssDeclEditor editor;
    TCssDeclEditor_Merge(editor, element.specified);
    // All entries go into one editor, so a batch costs one commit and one walk over the subtree.
    for (const TCssDeclEntry& entry : entries)
        TCssDeclEditor_PutEntry(editor, entry);
    return ChangeElementDeclarations(layout, element, editor, &relayoutOwed);
}

void TCssDeclEditor_ResetProperty(TCssDeclEditor& editor, CssProp property, TCssDeclRef from) {
    ForEachLonghand(property, [&](CssProp longhand) {
        // Removing first matters when `from` has no entry for the longhand: the property then ends
        // up undeclared instead of keeping its old value.
        TCssDeclEditor_Remove(editor, longhand);
        if (const TCssDeclEntry* entry = from.find(longhand))
            TCssDeclEditor_PutEntry(editor, *entry);
    });
}

bool TStyle_ResetElementDeclaration(TLayout& layout, TElementBox& element, CssProp property,
                                    TCssDeclRef cascaded, bool& relayoutOwed) {
    TCssDeclEditor editor;
    TCssDeclEditor_Merge(editor, element.specified);
    // Puts the property back to its value in `cascaded`, shorthands included, and leaves the
    // element's other declarations as they are.
    TCssDeclEditor_ResetProperty(editor, property, cascaded);
    return ChangeElementDeclarations(layout, element, editor, &relayoutOwed);
}
