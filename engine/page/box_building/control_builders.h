// Boxes for form controls, in the manner of element_builders.h. The description gets the element's
// colours and font, and `control` is the control that was made from it, or null.
#pragma once

#include "layout/boxes/element_boxes.h"

struct TFormControl;
struct TFormControlDesc;
struct TImageUse;
struct TLayout;

/// A control with a widget. One that is not displayed is still made.
TElementBox* TBox_BuildFormControl(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                   TFormControlDesc& description, TFormControl*& control);
/// An image input. One that is not displayed gets no control.
TElementBox* TBox_BuildImageControl(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                    TImageUse& image, TFormControlDesc& description,
                                    TFormControl*& control);

/// The boxes of a control that has been kept while its layout boxes went, as in
/// element_builders.h. False when out of memory.
[[nodiscard]] bool TBox_RebuildFormControl(TLayout& layout, TElementBox& element,
                                           TFormControl& control);
[[nodiscard]] bool TBox_RebuildImageControl(TLayout& layout, TElementBox& element, TImageUse& image,
                                            TFormControl& control);
