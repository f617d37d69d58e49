// Painting a laid-out box tree on the frame's canvas. Rectangles are in view coordinates.
//
// Painting changes no box. It does move the native windows of controls, frames and plug-ins over
// their boxes, and it wakes images whose decoding was deferred. What the frame draws over the page
// is the frame's: layout paints again through its canvas source (`TPaint_RepaintView`).
#pragma once

#include "base/geometry/rect.h"

struct TCanvas;
struct TLayout;

/// Paints `rect`, or else the whole visible area, on a canvas that the caller holds. False, having
/// drawn nothing, when the layout has no page to paint: no boxes yet, or a frameset.
bool TPaint_PaintView(TLayout& layout, const TCanvas& canvas, const TRect* rect = nullptr);
/// Paints the whole visible area again, after a layout pass or a scroll, through the frame's own
/// paint (`TCanvasSource::repaint`), which draws over the page what the frame draws there.
void TPaint_RepaintView(TLayout& layout);
