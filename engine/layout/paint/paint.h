// Painting a laid-out box tree through the host's canvas. Rectangles are in view coordinates.
//
// Painting changes no box. It does move the native windows of controls, frames and plug-ins over
// their boxes, and it wakes images whose decoding was deferred.
#pragma once

#include "base/geometry/rect.h"

struct THostDrawContext;
struct TLayout;

/// Paints `rect`, or else the whole visible area, into a context that the caller holds.
void TPaint_PaintView(TLayout& layout, THostDrawContext* context, const TRect* rect = nullptr);
/// The same into a context of its own.
void TPaint_RepaintView(TLayout& layout, const TRect* rect = nullptr);
