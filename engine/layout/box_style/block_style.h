// The pieces of a block's style that tables, items and marquees are made of as well.
#pragma once

#include "layout/box_style/box_style.h"
#include "layout/box_style/element_style.h"
#include "layout/boxes/box_tree.h"

/// While measuring, nothing is known of the containing block.
constexpr ContainingBlock kUnknownContainer;

inline TBlockBox& BlockOf(const TElementBox& element) {
    return element.layoutBox->as<TBlockBox>();
}

/// Metrics without edges or sizes: only how the block sets its lines.
BlockMetrics TStyle_GetLineMetrics(const ElementStyle& style, int containingWidth);

/// Where automatic margins, or else an enclosing CENTER or ALIGN, put a block that is narrower than
/// its room: Left, Center or Right.
CssKeyword TStyle_GetBlockAlignment(const TElementBox& element);
/// The part of `spare` that goes to the left of a block with that alignment.
int TStyle_GetAlignmentShift(CssKeyword alignment, int spare);

/// Under fit-to-width, narrows the horizontal edges until they leave the content a fair part of the
/// room. Otherwise does nothing.
void TStyle_NarrowEdges(const TLayout& layout, int room, TEdges& margin, TEdges& border,
                        TEdges& padding);

/// Margins, metrics and content width of a block in the flow.
[[nodiscard]] bool TStyle_SizeBlockInFlow(TLayout& layout, const TElementBox& element,
                                          TBlockBox& block, const ContainingBlock& container);

/// The block's skin, overflow and relative offsets.
[[nodiscard]] bool TStyle_ComputeBlockPaint(TLayout& layout, const TElementBox& element,
                                            TBlockBox& block);
/// For a block that only wraps what has the element's skin: nothing but the relative offsets.
[[nodiscard]] bool TStyle_ComputeWrapperPaint(TLayout& layout, const TElementBox& element,
                                              TBlockBox& block);
/// For the wrapper of an item, and the outer block of a floating or positioned table: no edges, the
/// element's clear, and the width of its content.
[[nodiscard]] bool TStyle_SizeWrapper(TLayout& layout, const TElementBox& element,
                                      TBlockBox& block);
