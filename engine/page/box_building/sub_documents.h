// Giving framesets their child frames, and frames their documents.
#pragma once

#include "layout/boxes/frame_boxes.h"
#include "net/resource/resource_flags.h"

struct TLayout;

/// Divides the frames of a tree of framesets and starts the load of each FRAME. False when some
/// could not be made; the others are loaded all the same.
bool TFrameset_LoadFrames(TLayout& layout, TFramesetBox& root);

/// Names the description's frame and loads its source, or an empty page when it has no usable one.
/// `kind` says what sort of frame it is. False when out of memory.
[[nodiscard]] bool TFrameBox_Load(TLayout& layout, const TFrameDescription& description,
                                  ResourceFlag kind);
