// Boxes for plug-ins, inline frames and framesets, in the manner of element_builders.h.
#pragma once

#include "layout/boxes/element_boxes.h"
#include "layout/boxes/frame_boxes.h"

struct TEmbedDescription;
struct TLayout;

/// Starts the plug-in, after writing its size into the description.
TElementBox* TBox_BuildEmbed(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                             TEmbedDescription& description);
/// The same for an OBJECT whose box was made by TBox_NewElementPlain.
[[nodiscard]] bool TBox_BuildPluginContent(TLayout& layout, TElementBox& element,
                                           TEmbedDescription& description);

/// Makes a child frame and starts its load. In a window that has all the frames it may have, the
/// element gets its box alone.
TElementBox* TBox_BuildSubDocElement(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                     const TFrameDescription& description);

/// Becomes the layout's root, unless another frameset is that already.
TElementBox* TBox_BuildRootFrameset(TLayout& layout, const TFramesetAttrs& attrs);
TElementBox* TBox_BuildFrameset(TLayout& layout, TElementBox& parent, const TFramesetAttrs& attrs);
TElementBox* TBox_BuildFrame(TLayout& layout, TElementBox& parent,
                             const TFrameDescription& description, const TFrameBorder& border);
