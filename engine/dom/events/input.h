// From taps and keys to events, focus moves, hover and the pointer's shape.
#pragma once

#include "dom/events/event.h"
#include "layout/canvas/control_request.h"

struct THostInput;

void TDomEvent_HandleInput(TLayout& layout, const THostInput& input);

/// Makes `box`, which may be null, the window's hovered box, with "mouseout" and "mouseover".
/// `cause` lends its coordinates to those events.
void TDomEvent_SetHover(TLayout& layout, TBox* box, const TDomEvent* cause = nullptr);
void TDomEvent_SetPointerShape(TLayout& layout, TBox* box, const TDomEvent& event);

/// Gives the keyboard to the element's native control, and clicks the element when asked to.
void TDomEvent_FocusControl(TLayout& layout, TElementBox& element, bool click);

/// The form control that the element shows as a native control or as an image, or null.
TFormControl* TDomNode_Control(const TElementBox* element);
/// Its native control, or null.
THostControl* TDomNode_ControlWidget(const TElementBox* element);
/// FormControlKind::None without a control.
FormControlKind TDomNode_ControlKind(const TElementBox* element);
