// The pieces of a flow's style that text and atomic items share.
#pragma once

#include "layout/box_style/element_style.h"
#include "layout/boxes/box_tree.h"

/// The font, line height and spacing of text that stands on the line's own baseline.
FlowMetrics TStyle_GetTextMetrics(const TLayout& layout, const ElementStyle& style);

/// Applies the element's vertical-align to metrics whose box reaches `above` pixels over its own
/// baseline, within the flow that encloses `flow`.
void TStyle_AlignVertically(const ElementStyle& style, const TFlowBox& flow, int above,
                            FlowMetrics& metrics);

enum class FlowSkin { None, Own };

/// The flow's colours, decorations and visibility, and with `FlowSkin::Own` its background and
/// border.
[[nodiscard]] bool TStyle_ComputeFlowPaint(TLayout& layout, const TElementBox& element,
                                           TFlowBox& flow, FlowSkin skin);
