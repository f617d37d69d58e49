#pragma once

struct TElementNode;
struct TForm;
struct TFrame;
struct TPageOptions;

/// Whether a FORM gets boxes, which one directly inside a table's structure does not, unless the
/// settings say so. It gets its element box all the same.
bool THtmlBuilder_FormTakesRoom(const TPageOptions& options, const TElementNode& form);

/// The nearest form before the control, unless that has ended. The control need not lie inside it:
/// a table may have closed the FORM element early.
TForm* THtmlBuilder_FindControlForm(const TElementNode& control);
