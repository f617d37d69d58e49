// Submitting a form.
#pragma once

#include <optional>

#include "base/geometry/rect.h"
#include "dom/forms/form_control.h"

/// What a form is submitted with.
struct TFormSubmitter {
    TFormControl* control = nullptr;
    TPoint imagePoint{};  ///< where an image input was clicked
};

/// Loads the form's action, with the values of its controls, into its target. Nothing is sent
/// when a control's value is refused, which the host is told.
void TForm_Submit(TDomDocument& document, TForm& form, const TFormSubmitter& submitter = {});

/// Whether the text that the record holds meets the control's requirement and its mask.
/// If not, the host is told.
bool TFormControl_CheckInput(TDomDocument& document, const TFormControl& control);
