// What lies under a point of the view. Whatever is painted last is found first.
#pragma once

#include <cstdint>

#include "base/geometry/rect.h"

struct TBox;
struct TLayout;

/// The text run, image, control, plug-in or sub-document at the point, with its rectangle in
/// `itemRect`. Failing that, and leaving `itemRect` alone: the content block of a button, a
/// TMarqueeBox, the root block, or null.
TBox* THitTest_FromRoot(const TLayout& layout, int x, int y, TRect* itemRect = nullptr);

constexpr int32_t kNoTextOffset = -1;

/// The place in the document's text that is nearest to the point, or kNoTextOffset.
int32_t THitTest_TextOffsetAt(const TLayout& layout, int x, int y);
