// What the builders share: the steps that every element goes through, and the blocks and items that
// its content is put in. Null or false means that memory ran out.
//
// A box joins the layout tree only when all that layout reads of it is there, so that a tree whose
// building failed can still be laid out and painted.
#pragma once

#include "layout/box_style/box_style.h"
#include "layout/boxes/box_tree.h"

/// Computes the style of an element box that has no layout boxes, and has `build(element,
/// layoutClass)` make them unless its display is "none".
template <typename Build>
bool TBox_BuildOn(TLayout& layout, TElementBox& element, Build build) {
    if (!TStyle_ComputeElement(layout, element))
        return false;
    const LayoutClass layoutClass = TBox_GetLayoutClass(element);
    return layoutClass == LayoutClass::None || build(element, layoutClass);
}

/// Makes an element's box and, if `shown`, its style, and has `build(element, layoutClass)` make
/// its layout boxes unless its display is "none".
template <typename Build>
TElementBox* TBox_BuildWith(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                            bool shown, Build build) {
    TElementBox* element = TBox_NewElement(layout, parent, declarations);
    if (!element || !shown)
        return element;
    return TBox_BuildOn(layout, *element, build) ? element : nullptr;
}

/// The same for an element that is shown wherever content can be.
template <typename Build>
TElementBox* TBox_BuildWith(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                            Build build) {
    return TBox_BuildWith(layout, parent, declarations, TBox_CanHoldContent(parent), build);
}

constexpr bool IsFloating(LayoutClass layoutClass) {
    return layoutClass == LayoutClass::FloatLeft || layoutClass == LayoutClass::FloatRight;
}

constexpr bool IsPositioned(LayoutClass layoutClass) {
    return layoutClass == LayoutClass::Absolute || layoutClass == LayoutClass::Fixed;
}

/// Registers an element whose text blinks with the document.
[[nodiscard]] bool TBox_CheckMarquee(TLayout& layout, TElementBox& element);

/// Gives a block that was just bound its text style, and registers it if it blinks.
[[nodiscard]] bool TBox_StyleBlockText(TLayout& layout, TBlockBox& block);

/// A block for the element, bound to it as a plain block, float or positioned element by its class.
/// The last two get a layer, a stack entry and an anchor in the parent's text.
TBlockBox* TBox_BuildContainer(TLayout& layout, TElementBox& element, LayoutClass layoutClass);

/// The same for an inline block: a layer with a block, and the item that stands for it on a line.
TBlockBox* TBox_BuildInlineBlockBoxes(TLayout& layout, TElementBox& element);

/// The render kinds of one sort of atomic item, by where it stands.
struct ItemRenderKinds {
    RenderKind inLine;
    RenderKind floating;
    RenderKind positioned;
    RenderKind block;  ///< the same as `inLine` for a sort that has no block form
};

/// Gives an atomic item, which is outside any tree, its flow and its place: on the parent's line,
/// or alone in a block of its own. The element is bound to the flow.
[[nodiscard]] bool TBox_PlaceItem(TLayout& layout, TElementBox& element, LayoutClass layoutClass,
                                  const ItemRenderKinds& kinds, TAtomicItem& item);

/// The replaced box of an image, placed and styled.
TReplacedBox* TBox_BuildImageItem(TLayout& layout, TElementBox& element, LayoutClass layoutClass,
                                  TImageUse& image);
