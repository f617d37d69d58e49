// Exchanging a control's state between its record and its native control.
#include "base/strings/str.h"
#include "dom/doc_state.h"
#include "dom/forms/form_control.h"
#include "dom/frame_calls.h"
#include "layout/boxes/element_boxes.h"

namespace {

bool IsPushButton(const TFormControl& control) {
    return control.kind == FormControlKind::Submit || control.kind == FormControlKind::Reset ||
           control.kind == FormControlKind::Button;
}

// Options count here although isCheckable() leaves them out: for these kinds `checked` is the
// state, and `value` is only the text that a submission sends.
bool HasCheckedState(const TFormControl& control) {
    return control.isCheckable() || control.kind == FormControlKind::Option;
}

// A control without a native control is skipped here, so callers change the record and send
// without testing `widget` themselves.
void Send(TDomDocument& document, const TFormControl& control, const THostControlRequest& request) {
    if (control.widget)
        TDom_FrameCalls().setControlValue(*document.frame, control.widget, request);
}

// A list with a single choice shows the last option that is selected by default, else its first.
void ResetOptions(TDomDocument& document, TFormControl& select) {
    // The fallback is the first option. For an empty list it stays null, and nothing is selected
    // below.
    TFormControl* chosen = select.options.empty() ? nullptr : select.options.front();
    // With a single choice this pass clears every option and only notes the one to select. If
    // options 1 and 3 of such a list are selected by default, `chosen` ends as option 3.
    for (TFormControl* option : select.options) {
        TFormControl_SetChecked(document, *option, select.multiple && option->defaultChecked,
                                kSetAndShow);
        if (option->defaultChecked)
            chosen = option;
    }
    // This has to follow the loop, which would otherwise clear the chosen option again.
    if (chosen && !select.multiple)
        TFormControl_SetChecked(document, *chosen, true, kSetAndShow);
}

// The order of the tests matters. A radio button that is checked by default goes through
// TRadio_Check, so that the rest of its group is unchecked; one that is not falls through to the
// plain check box case. Text is pushed to the native control only once the default has been copied
// into the record.
void ResetControl(TDomDocument& document, TFormControl& control) {
    if (control.kind == FormControlKind::Select)
        ResetOptions(document, control);
    else if (control.kind == FormControlKind::Radio && control.defaultChecked)
        TRadio_Check(document, control);
    else if (control.isCheckable())
        TFormControl_SetChecked(document, control, control.defaultChecked, kSetAndShow);
    else if (TStrHandle_Replace(control.value, TStrHandle_View(control.defaultValue)))
        TFormControl_PushToWidget(document, control);
}

// Compares against a fresh reading of the native control where there is one. A select has no state
// of its own, so the function calls itself for its options, which end in the `checked` comparison
// at the bottom.
bool DiffersFromSaved(TDomDocument& document, TFormControl& control) {
    if (control.kind == FormControlKind::Select) {
        for (TFormControl* option : control.options) {
            if (DiffersFromSaved(document, *option)) {
                // The whole select is saved, not just this option. Moving a single choice from
                // option 0 to option 2 changes both; the loop stops at option 0, and without the
                // full save option 2 would be reported by the next call.
                TFormControl_SaveState(document, control);
                return true;
            }
        }
        return false;
    }
    // The result can be ignored: a failed read leaves the record untouched, so the last known
    // state is compared.
    TFormControl_PullFromWidget(document, control);
    if (control.isTextEntry())
        return TStrHandle_View(control.value) != TStrHandle_View(control.savedValue);
    // Kinds with neither typed text nor a checked state, such as buttons, never count as
    // different.
    return HasCheckedState(control) && control.checked != control.savedChecked;
}

}  // namespace

// True also means that there was nothing to read. That covers check boxes and radio buttons, which
// are not asked here even if they have a native control: their `checked` stays as the record has
// it.
bool TFormControl_PullFromWidget(TDomDocument& document, TFormControl& control) {
    const bool isOption = control.kind == FormControlKind::Option;
    if (!control.widget || (!isOption && !control.isTextEntry()))
        return true;
    // An option shares its select's native control, so the index tells the host which entry is
    // meant. For text it has no use.
    THostControlRequest request{
        .property = isOption ? ControlProperty::OptionSelected : ControlProperty::Text,
        .index = control.optionIndex};
    if (!TDom_FrameCalls().getControlValue(*document.frame, control.widget, request))
        return false;
    if (isOption) {
        control.checked = request.flag;
    } else {
        // The record takes over the returned text, so a view of the older value must not be kept
        // across a pull.
        control.value.reset(request.result);
        // Set with every successful read of a text, so that it describes the value just taken over
        // and not an earlier one.
        control.valueLost = request.lossy;
    }
    return true;
}

// The kind decides which property carries the state. Selects, hidden fields and images match no
// branch and send nothing; a select is shown through its options, one request each.
void TFormControl_PushToWidget(TDomDocument& document, TFormControl& control) {
    if (control.isTextEntry() || IsPushButton(control))
        Send(document, control,
             {.property = ControlProperty::Text, .text = TStrHandle_View(control.value)});
    else if (control.isCheckable())
        Send(document, control, {.property = ControlProperty::Checked, .flag = control.checked});
    else if (control.kind == FormControlKind::Option)
        Send(document, control,
             {.property = ControlProperty::OptionSelected,
              .flag = control.checked,
              .index = control.optionIndex});
}

// Asking for the default skips the native control, so a failed read cannot get in its way.
std::optional<TFormValue> TFormControl_GetValue(TDomDocument& document, TFormControl& control,
                                                bool fromDefault) {
    if (control.kind == FormControlKind::Select ||
        (!fromDefault && !TFormControl_PullFromWidget(document, control)))
        return std::nullopt;
    TFormValue value{.checked = fromDefault ? control.defaultChecked : control.checked};
    // Kinds with a checked state leave `text` null, even if they have a value. For the others a
    // failed copy yields nothing at all, so that the caller cannot take it for an empty text.
    if (!HasCheckedState(control) &&
        !TStrHandle_Replace(value.text,
                            TStrHandle_View(fromDefault ? control.defaultValue : control.value)))
        return std::nullopt;
    return value;
}

bool TFormControl_SetValue(TDomDocument& document, TFormControl& control, std::string_view text,
                           Flags<SetValueMode> mode) {
    // Being ignored counts as success. A select has no text to set, as its state lies in its
    // options.
    if (control.kind == FormControlKind::File || control.kind == FormControlKind::Select)
        return true;
    // A button shows its value: a reset must not bring back the label that a script replaced.
    if (IsPushButton(control) && mode.has(SetValueMode::Current))
        mode.set(SetValueMode::Default, true);
    // The default is written first, and either failure returns before the native control is
    // touched, which then goes on showing the older text.
    if ((mode.has(SetValueMode::Default) && !TStrHandle_Replace(control.defaultValue, text)) ||
        (mode.has(SetValueMode::Current) && !TStrHandle_Replace(control.value, text)))
        return false;
    // The value of a check box, radio button or option is not on display, so changing it gives
    // nothing to push.
    if (mode.has(SetValueMode::Widget) && !HasCheckedState(control))
        TFormControl_PushToWidget(document, control);
    return true;
}

// Each mode acts on its own: Default alone changes what a reset brings back and leaves the current
// state as it is.
void TFormControl_SetChecked(TDomDocument& document, TFormControl& control, bool checked,
                             Flags<SetValueMode> mode) {
    if (!HasCheckedState(control))
        return;
    if (mode.has(SetValueMode::Default))
        control.defaultChecked = checked;
    if (mode.has(SetValueMode::Current))
        control.checked = checked;
    // This comes last because the push sends `control.checked`, which must already be the new
    // state.
    if (mode.has(SetValueMode::Widget))
        TFormControl_PushToWidget(document, control);
}

void TRadio_Check(TDomDocument& document, TFormControl& radio) {
    // A button without a name belongs to no group, so only its own state changes. Names are
    // compared without regard to case: "Size" and "size" form one group.
    if (const std::string_view group = TStrHandle_View(radio.name); !group.empty()) {
        for (TFormControl* other : radio.form->controls) {
            // Buttons that are already unchecked are passed over, which saves a call to the host
            // for each.
            if (other->kind == FormControlKind::Radio && other->checked && other != &radio &&
                TStr_EqualsNoCase(TStrHandle_View(other->name), group))
                TFormControl_SetChecked(document, *other, false, kSetAndShow);
        }
    }
    TFormControl_SetChecked(document, radio, true, kSetAndShow);
}

// Flips what the record says, without asking the native control first.
void TFormControl_Toggle(TDomDocument& document, TFormControl& checkbox) {
    TFormControl_SetChecked(document, checkbox, !checkbox.checked, kSetAndShow);
}

// Reads the native control first, so that what the user entered becomes the saved state. If the
// read fails, the record's last known state is saved.
void TFormControl_SaveState(TDomDocument& document, TFormControl& control) {
    TFormControl_PullFromWidget(document, control);
    control.savedChecked = control.checked;
    // Out of memory keeps the older text, so that the control can only seem changed.
    if (control.isTextEntry())
        (void)TStrHandle_Replace(control.savedValue, TStrHandle_View(control.value));
    // Only a select has options, so the recursion goes one level deep.
    for (TFormControl* option : control.options)
        TFormControl_SaveState(document, *option);
}

// The document's flag is only raised here. An unmodified control leaves it alone and so cannot
// hide the change of another.
bool TFormControl_IsModified(TDomDocument& document, TFormControl& control) {
    const bool modified = DiffersFromSaved(document, control);
    if (modified)
        document.dom.formChanged = true;
    return modified;
}

// Controls are reset in document order. If two radio buttons of one group are checked by default,
// the later one ends up checked, because TRadio_Check unchecks the earlier one again.
void TForm_Reset(TDomDocument& document, TForm& form) {
    for (TFormControl* control : form.controls)
        ResetControl(document, *control);
}

// The record is updated for any kind of control, but ReadOnly, MaxLength and SelectAll reach the
// native control only for kinds the user types into.
void TFormControl_ApplyRequest(TDomDocument& document, TFormControl& control,
                               const THostControlRequest& request) {
    bool concernsWidget = control.isTextEntry();
    switch (request.property) {
    case ControlProperty::Disabled:
        control.disabled = request.flag;
        // The focus item exists only along with a box and keeps a disabled flag of its own, which
        // has to follow the record.
        if (control.box && control.box->focusItem)
            control.box->focusItem->flags.set(FocusFlag::Disabled, request.flag);
        // An option's `widget` is the whole list, so passing the request on would disable every
        // entry and not just this one.
        concernsWidget = control.kind != FormControlKind::Option;
        break;
    case ControlProperty::ReadOnly: control.readOnly = request.flag; break;
    case ControlProperty::MaxLength:
        control.maxLength = request.length;
        // For a text area the limit is kept in the record alone.
        concernsWidget = concernsWidget && control.kind != FormControlKind::TextArea;
        break;
    case ControlProperty::SelectAll: break;
    // Texts and checked states are not changed this way; they go through TFormControl_SetValue and
    // TFormControl_SetChecked.
    default: return;
    }
    if (concernsWidget)
        Send(document, control, request);
}

void TFormControl_NotifyWidget(TDomDocument& document, TFormControl& control) {
    if (control.widget)
        TDom_FrameCalls().showControl(*document.frame, control.widget, control.kind, false);
}

void TFormControls_UpdateWidgets(TDomDocument& document) {
    for (TForm& form : document.dom.forms) {
        for (TFormControl* control : form.controls)
            TFormControl_NotifyWidget(document, *control);
    }
}
