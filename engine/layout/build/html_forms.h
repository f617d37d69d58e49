#pragma once

struct TElementNode;
struct TForm;

/// The nearest form before the control, unless that has ended. The control need not lie inside it:
/// a table may have closed the FORM element early.
TForm* THtmlBuilder_FindControlForm(const TElementNode& control);
