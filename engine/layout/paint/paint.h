// Painting a laid-out box tree on the frame's canvas. Rectangles are in view coordinates.
//
// Painting changes no box. It does move the native windows of controls, frames and plug-ins over
// their boxes, and it wakes images whose decoding was deferred.
#pragma once

#include "base/geometry/rect.h"

struct TCanvas;
struct TLayout;

/// Paints `rect`, or else the whole visible area, on a canvas that the caller holds.
void TPaint_PaintView(TLayout& layout, const TCanvas& canvas, const TRect* rect = nullptr);
/// The same on a canvas of its own.
void TPaint_RepaintView(TLayout& layout, const TRect* rect = nullptr);
