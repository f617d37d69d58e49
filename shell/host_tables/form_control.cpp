/*
 * Backs the engine's form-element slots with platform controls, one CFormControl per element.
 * Shell_FillFormControlSlots puts the functions into the engine's table; creation picks a concrete
 * class by kind and hands out a raw pointer, which the other slots cast back until the destroy
 * slot deletes it. Property requests go to the virtual Set and Get, where the base class handles
 * what the concrete classes pass down. In the other direction, NotifyEngine sends the engine an
 * input event naming the page's frame and the control.
 */
#include "shell/host_tables/form_control.h"

#include "base/port/system.h"
#include "core/host/entry_points.h"
#include "shell/app/app.h"
#include "shell/app/host.h"
#include "shell/app/page_wnd.h"
#include "shell/frame/main_frame.h"
#include "shell/host_tables/conversion.h"
#include "shell/host_tables/draw_context.h"
#include "shell/host_tables/font.h"
#include "shell/host_tables/port_tables.h"

using platform::Key;

CFormControl::CFormControl(const THostControlCreateRequest& request)
    : page_{CPageWnd::Of(request.page)},
      control_{request.control},
      charset_{request.charset},
      lineHeight_{CBL3Font::FaceOf(request.font).spec().height} {}

// Half the line height, rounded up, stands for one character: at height 17, 20 characters and an
// extra of 11 give 20 * 9 + 11 = 191. The product is formed in 64 bits and clamped, so a huge size
// from a page cannot wrap.
int CFormControl::WidthOf(int64_t characters, int extra) const {
    return Saturate32(characters * ((lineHeight_ + 1) / 2) + extra);
}

std::string CFormControl::ToWide(std::string_view bytes) const {
    return Shell_MultiByteToWide(bytes, charset_);
}

bool CFormControl::Answer(THostControlRequest& request, std::string_view text) const {
    // The text goes back in the page's charset; lossy records that some of it does not fit there.
    // Only a null result counts as failure, a lossy one does not.
    request.result = TStrHandle_FromBytes(Shell_WideToMultiByte(text, charset_));
    request.lossy = !Shell_CharsetHolds(text, charset_);
    return request.result != nullptr;
}

bool CFormControl::Set(const THostControlRequest& request) {
    switch (request.property) {
    case ControlProperty::Bounds: window().SetBounds(ToPlatform(request.bounds)); return true;
    case ControlProperty::Disabled: window().Enable(!request.flag); return true;
    // Accepted with nothing to do, since false would mean that the control lacks the property.
    case ControlProperty::Refresh: return true;
    default: return false;
    }
}

bool CFormControl::Get(THostControlRequest& request) {
    if (request.property != ControlProperty::Bounds)
        return false;
    request.bounds = ToEngine(window().Bounds());
    return true;
}

bool CFormControl::SetEditProperty(platform::Edit& edit, const THostControlRequest& request) {
    switch (request.property) {
    case ControlProperty::ReadOnly: edit.SetReadOnly(request.flag); return true;
    case ControlProperty::MaxLength: edit.SetLimit(request.length); return true;
    case ControlProperty::SelectAll: edit.SelectAll(); return true;
    // The qualified call matters: a virtual Set would land in the subclass, which calls this
    // method again without end.
    default: return CFormControl::Set(request);
    }
}

void CFormControl::TakeFocus() {
    // Up only while SetFocus runs, so that the onFocus handler from AdoptEdit can tell this focus
    // from the user's and stay silent.
    takingFocus_ = true;
    focusWindow().SetFocus();
    takingFocus_ = false;
}

// As the control may be gone on return, the handlers call this last and touch no member
// afterwards.
void CFormControl::NotifyEngine() const {
    TBrowser_SendInput(
        Shell_GetEngine(), nullptr,
        {.code = InputCode::ControlNotify, .frame = page_.frame, .control = control_});
}

void CFormControl::AdoptEdit(platform::Edit& edit, bool multiLine) {
    edit.onFocus = [this](bool gained) {
        if (!gained)
            return;
        TPlat_ShowSoftKeyboard(true);
        // The focus that comes back from a script's dialog is no new click.
        if (!takingFocus_ && !Shell_GetBrowserHost().IsTicking())
            NotifyEngine();
    };
    edit.onKeyDown = [multiLine](const platform::Event& event) {
        // Enter in a password field goes to the frame; in a text area it yields false and stays
        // with the edit.
        const bool leaves = event.key == Key::Escape || (event.key == Key::Enter && !multiLine);
        if (leaves)
            Shell_GetMainFrame().OnEscape();
        return leaves;
    };
}

namespace {

// The cast is unchecked: the pointer must be non-null and come from Shell_GfxCreateFormControl.
CFormControl& ControlOf(THostControl* control) {
    return *static_cast<CFormControl*>(control);
}

std::unique_ptr<CFormControl> CreateControl(const THostControlCreateRequest& request) {
    using enum FormControlKind;
    switch (request.kind) {
    case Text:
    case Password:
    case TextArea: return Shell_CreateTextEntry(request);
    case Checkbox:
    case Radio: return Shell_CreateCheckControl(request);
    case Submit:
    case Reset:
    case Button: return Shell_CreateButtonControl(request);
    case Select: return Shell_CreateSelectControl(request);
    case File: return Shell_CreateFileControl(request);
    // An unlisted kind makes the create slot return null and leave size untouched.
    default: return nullptr;
    }
}

THostControl* Shell_GfxCreateFormControl(const THostControlCreateRequest& request, TSize& size) {
    std::unique_ptr<CFormControl> control = CreateControl(request);
    if (!control)
        return nullptr;
    platform::Window& window = control->window();
    // Stays hidden until the engine calls the show slot.
    window.Show(false);
    window.SetFont(CBL3Font::FaceOf(request.font));
    window.Enable(!request.disabled);
    size = {window.Bounds().width, window.Bounds().height};
    // Ownership passes to the engine, which gives it back through Shell_GfxDestroyFormControl.
    return control.release();
}

bool Shell_GfxSetFormControlValue(THostControl* control, const THostControlRequest& request) {
    return ControlOf(control).Set(request);
}

bool Shell_GfxGetFormControlValue(THostControl* control, THostControlRequest& request) {
    return ControlOf(control).Get(request);
}

bool Shell_GfxAddSelectOption(THostControl* select, const THostControlCreateRequest& option) {
    ControlOf(select).AddOption(option.optionText, option.optionSelected);
    return true;
}

bool Shell_GfxRemoveSelectOption(THostControl* select, int index) {
    ControlOf(select).RemoveOption(index);
    return true;
}

void Shell_GfxShowFormControl(THostPage*, THostControl* control, FormControlKind, bool show) {
    ControlOf(control).window().Show(show);
}

void Shell_GfxMoveFormControl(THostPage*, THostControl* control, FormControlKind, int x, int y) {
    ControlOf(control).window().Move({x, y});
}

void Shell_GfxOffsetFormControl(THostPage*, THostControl* control, FormControlKind, int dx,
                                int dy) {
    const platform::Rect bounds = ControlOf(control).window().Bounds();
    // The offset is subtracted, as for scrolling: x = 100 with dx = 30 moves to 70. Saturation
    // keeps extreme positions from wrapping.
    ControlOf(control).window().Move({SaturatingSub(bounds.x, dx), SaturatingSub(bounds.y, dy)});
}

void Shell_GfxDestroyFormControl(THostPage*, THostControl* control, FormControlKind) {
    // Deleting as CFormControl runs the concrete class's destructor through its virtual one.
    delete static_cast<CFormControl*>(control);
}

// Buttons do not keep the keyboard, so that it stays with moving about the page.
void Shell_GfxSetFocus(THostPage*, THostControl* control) {
    // The null test must come first, because ControlOf dereferences the pointer. Null and buttons
    // both send the focus to the page view.
    if (control && !dynamic_cast<platform::Button*>(&ControlOf(control).window()))
        ControlOf(control).TakeFocus();
    else
        Shell_GetMainFrame().view().SetFocus();
}

}  // namespace

void Shell_FillFormControlSlots(THostGraphicsFuncs& graphics) {
    graphics.CreateFormControl = Shell_GfxCreateFormControl;
    graphics.SetFormControlValue = Shell_GfxSetFormControlValue;
    graphics.GetFormControlValue = Shell_GfxGetFormControlValue;
    graphics.AddSelectOption = Shell_GfxAddSelectOption;
    graphics.RemoveSelectOption = Shell_GfxRemoveSelectOption;
    graphics.ShowFormControl = Shell_GfxShowFormControl;
    graphics.MoveFormControl = Shell_GfxMoveFormControl;
    graphics.OffsetFormControl = Shell_GfxOffsetFormControl;
    graphics.DestroyFormControl = Shell_GfxDestroyFormControl;
    graphics.SetFocus = Shell_GfxSetFocus;
}
