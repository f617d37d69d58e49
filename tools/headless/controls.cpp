// Form controls that live in memory.
#include <algorithm>

#include "tools/headless/page.h"

namespace {

// Valid only for handles that Create gave out, as the cast is not checked. A null handle must not
// come here.
HeadlessControl& ControlOf(THostControl* control) {
    return *static_cast<HeadlessControl*>(control);
}

/// In characters and lines.
std::optional<TSize> CellsFor(const THostControlCreateRequest& request) {
    constexpr int kFrameColumns = 2;
    switch (request.kind) {
    case FormControlKind::Text:
    case FormControlKind::Password:
    case FormControlKind::File: return TSize{request.size, 1};
    case FormControlKind::TextArea: return TSize{request.columns, request.rows};
    case FormControlKind::Checkbox:
    case FormControlKind::Radio: return TSize{kFrameColumns, 1};
    case FormControlKind::Submit:
    case FormControlKind::Reset:
    case FormControlKind::Button:
        // One column for each byte of the label and two for the frame: "Send" takes 6.
        return TSize{static_cast<int>(request.value.size()) + kFrameColumns, 1};
    case FormControlKind::Select:
        // A list without a size still shows one row. The sum saturates because a huge column count
        // would otherwise overflow.
        return TSize{SaturatingAdd(request.columns, kFrameColumns), std::max(request.size, 1)};
    // Create then makes no control and returns null.
    default: return std::nullopt;
    }
}

// Works out the size in cells, scales it by the font and adds a control to the page. The size goes
// back to the caller through `size` and is also the control's first bounds, at 0,0 until the
// control is moved.
THostControl* Create(const THostControlCreateRequest& request, TSize& size) {
    const std::optional<TSize> cells = CellsFor(request);
    if (!cells)
        return nullptr;
    const HeadlessFont font =
        request.font ? *static_cast<HeadlessFont*>(request.font) : HeadlessFont{};
    // With characters 6 wide and a font size of 10, a text field of size 20 becomes 120x10.
    size = {SaturatingMul(cells->width, font.charWidth()), SaturatingMul(cells->height, font.size)};
    // For this kind a positive size is the width itself and not a count of characters. Submit and
    // reset buttons keep the width of their label.
    if (request.kind == FormControlKind::Button && request.size > 0)
        size.width = request.size;

    HeadlessPage& page = HeadlessPage::Of(request.page);
    // The page owns the control, and the address of this element is the handle. The container must
    // therefore keep its elements in place while others are added or erased.
    HeadlessControl& control = page.controls.emplace_back();
    control.kind = request.kind;
    control.page = &page;
    control.control = request.control;
    control.bounds = {0, 0, size.width, size.height};
    // A file field starts empty, and Set keeps it so whatever text it is given.
    if (request.kind != FormControlKind::File)
        control.text = request.value;
    control.maxLength = request.maxLength;
    control.checked = request.checked;
    control.disabled = request.disabled;
    control.readOnly = request.readOnly;
    control.multiple = request.multiple;
    // A size of 0 or 1 without multiple choice makes a drop-down list, which matters when the
    // first option is added.
    control.dropDown = !request.multiple && request.size < 2;
    return &control;
}

bool HasOption(const HeadlessControl& control, int index) {
    return index >= 0 && static_cast<size_t>(index) < control.options.size();
}

// Answers true even where an index is out of range and the request is ignored.
bool Set(THostControl* handle, const THostControlRequest& request) {
    HeadlessControl& control = ControlOf(handle);
    switch (request.property) {
    case ControlProperty::Text:
        control.text = control.kind == FormControlKind::File ? "" : request.text;
        break;
    case ControlProperty::Bounds: control.bounds = request.bounds; break;
    case ControlProperty::Checked: control.checked = request.flag; break;
    case ControlProperty::OptionSelected:
        // Clearing an option is honoured only in a multiple list. In a single one, Select would
        // first clear all options, so clearing option 1 would also lose a choice of option 2.
        if (HasOption(control, request.index) && (request.flag || control.multiple))
            control.Select(request.index, request.flag);
        break;
    case ControlProperty::OptionText:
        if (HasOption(control, request.index))
            control.options[request.index].text = request.text;
        break;
    case ControlProperty::Disabled: control.disabled = request.flag; break;
    case ControlProperty::Refresh: break;
    case ControlProperty::ReadOnly: control.readOnly = request.flag; break;
    case ControlProperty::MaxLength: control.maxLength = request.length; break;
    case ControlProperty::SelectAll: control.textSelected = true; break;
    }
    return true;
}

bool Get(THostControl* handle, THostControlRequest& request) {
    const HeadlessControl& control = ControlOf(handle);
    switch (request.property) {
    // The assignment is also the answer: without a string the call reports failure.
    case ControlProperty::Text: return (request.result = TStrHandle_FromBytes(control.text));
    case ControlProperty::Bounds: request.bounds = control.bounds; return true;
    case ControlProperty::Checked: request.flag = control.checked; return true;
    case ControlProperty::OptionSelected:
        // An option that does not exist counts as not selected and the call still succeeds,
        // whereas asking for its text fails.
        request.flag = HasOption(control, request.index) && control.options[request.index].selected;
        return true;
    case ControlProperty::OptionText:
        return HasOption(control, request.index) &&
               (request.result = TStrHandle_FromBytes(control.options[request.index].text));
    default: return false;
    }
}

bool AddOption(THostControl* handle, const THostControlCreateRequest& request) {
    HeadlessControl& control = ControlOf(handle);
    control.options.push_back({std::string{request.optionText}});
    // A drop-down list shows a choice from the start, so its first option is selected at once. A
    // later option marked as selected takes over, as Select clears the others.
    if (request.optionSelected || (control.dropDown && control.options.size() == 1))
        control.Select(control.options.size() - 1);
    return true;
}

bool RemoveOption(THostControl* handle, int index) {
    HeadlessControl& control = ControlOf(handle);
    // The options behind the erased one move down by one index.
    if (HasOption(control, index))
        control.options.erase(control.options.begin() + index);
    return true;
}

void Destroy(THostPage*, THostControl* handle, FormControlKind) {
    HeadlessPage& page = *ControlOf(handle).page;
    // The focus has to be dropped before the control is erased, or the page would keep a pointer
    // to a control that is gone.
    if (page.focusedControl == handle)
        page.focusedControl = nullptr;
    // Pages destroy their controls in the order of their making, so the search ends at once.
    const auto found =
        std::find_if(page.controls.begin(), page.controls.end(),
                     [&](const HeadlessControl& control) { return &control == handle; });
    if (found != page.controls.end())
        page.controls.erase(found);
}

}  // namespace

// In a single list the other options are cleared first, so at most one stays selected. An index
// past the end throws, so callers check it or pass that of an option just added.
void HeadlessControl::Select(size_t index, bool selected) {
    if (!multiple) {
        for (Option& option : options)
            option.selected = false;
    }
    options.at(index).selected = selected;
}

// Sets only the slots for form controls and leaves the rest of the table as it was.
void FillHeadlessControlSlots(THostGraphicsFuncs& table) {
    table.CreateFormControl = Create;
    table.SetFormControlValue = Set;
    table.GetFormControlValue = Get;
    table.AddSelectOption = AddOption;
    table.RemoveSelectOption = RemoveOption;
    table.DestroyFormControl = Destroy;
    table.ShowFormControl = [](THostPage*, THostControl* control, FormControlKind, bool show) {
        ControlOf(control).visible = show;
    };
    table.MoveFormControl = [](THostPage*, THostControl* control, FormControlKind, int x, int y) {
        ControlOf(control).bounds.x = x;
        ControlOf(control).bounds.y = y;
    };
    // A null control is allowed and leaves the page without a focused one, which is why ControlOf
    // is not used here.
    table.SetFocus = [](THostPage* page, THostControl* control) {
        HeadlessPage::Of(page).focusedControl = static_cast<HeadlessControl*>(control);
    };
}
