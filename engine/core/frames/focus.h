// A window's one focus: moving it between elements and frames, and telling the host where it is.
#pragma once

#include "base/geometry/rect.h"

struct TDocument;
struct TFocusItem;
struct TFrame;
struct THostInput;
struct TImageUse;
struct TWindow;

/// Moves the focus to `element` of `frame`, or with null to the frame itself. True when the control
/// that had the focus was changed: its "change" event then completes an activation asked for here.
bool TWindow_FocusElement(TWindow& window, TFrame& frame, TFocusItem* element, bool scroll = false,
                          bool activate = false);
/// The move itself, with its "blur" and "focus" events.
void TWindow_SetFocusElement(TWindow& window, TFrame& frame, TFocusItem* element, TFrame* oldFrame,
                             TFocusItem* oldElement, bool scroll);
void TWindow_BlurElement(TWindow& window, TFrame& frame, TFocusItem* element);
/// Makes `frame` the focus frame and tells the framesets above it, without any event.
void TWindow_SetFocusFrame(TWindow& window, TFrame& frame);
/// Selects an image while the focus frame is in image-selection mode.
void TWindow_FocusImage(TWindow& window, TImageUse* image);

bool TWindow_FocusParentFrame(TWindow& window);
/// The inline frame that `frame` lies in (or is), else the top frame.
TFrame* TWindow_GetFrameGroupRoot(TWindow& window, TFrame* frame);
/// The next frame with content, wrapping round. `grouped` keeps to the focus frame's group.
TFrame* TWindow_FindNextFrame(TWindow& window, bool grouped);
bool TWindow_CanFocusNextFrame(TWindow& window, bool grouped);
void TWindow_FocusNextFrame(TWindow& window, bool grouped);
void TWindow_FocusPreviousFrame(TWindow& window, bool grouped);

void TWindow_SendInputToFocusFrame(TWindow& window, const THostInput& input);
void TWindow_SetSelectionFrame(TWindow& window, TFrame& frame);

/// Something that can have the focus: an element, or in image-selection mode an image.
struct TFocusTarget {
    TFocusItem* element = nullptr;
    TImageUse* image = nullptr;
    bool visible = false;
    TRect rect = {};  ///< in content coordinates

    explicit operator bool() const { return element || image; }
};

struct TFocusReport {
    TFrame* frame = nullptr;
    TFocusTarget current;
    TFocusTarget previous;
    TFocusTarget next;
};

/// Where the focus is and what lies before and after it; with `element`, as if that had the focus.
TFocusReport TWindow_GetFocusReport(TWindow& window, TFocusItem* element = nullptr);

TFocusTarget TDocument_GetFocusRectForNode(TDocument& document, TFocusItem* element);
/// Empty when the image has no box to show it in.
TFocusTarget TDocument_GetBoxRectForNode(TDocument& document, TImageUse* image);
/// The shown image after or before `image`; with null, the first or last.
TImageUse* TDocument_FindFocusable(TDocument& document, TImageUse* image, bool forward);
