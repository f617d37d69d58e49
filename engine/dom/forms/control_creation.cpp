// Making and removing the records of forms, controls and options.
#include "dom/doc_state.h"
#include "dom/engine_calls.h"
#include "dom/forms/form_control.h"
#include "dom/frame_calls.h"
#include "layout/canvas/doc_font.h"
#include "markup/text_decoding.h"

namespace {

using namespace std::string_view_literals;

// In UTF-16, high byte first.
constexpr auto kJapaneseSubmit = "\x90\x01\x4F\xE1"sv;
constexpr auto kJapaneseReset = "\x30\xEA\x30\xBB\x30\xC3\x30\xC8"sv;

[[nodiscard]] bool Store(ScopedStr& slot, TStrHandle text) {
    slot.reset(text);
    return text != nullptr;
}

TStrHandle Decode(TDomDocument& document, const TFormControlDesc& desc, std::string_view text,
                  DecodeMode mode) {
    return TText_DecodeToHandle(text, document.frame, desc.charset, desc.charset, mode);
}

bool SetInitialValue(TDomDocument& document, TFormControl& control, const TFormControlDesc& desc) {
    using enum FormControlKind;
    if (desc.value) {
        const bool oneLine = control.kind == Text || control.kind == Password;
        const DecodeMode mode = oneLine ? DecodeMode::SpacesForControls : DecodeMode::AsWritten;
        // A page must not choose a file for the user.
        if (!Store(control.value,
                   Decode(document, desc, control.kind == File ? "" : *desc.value, mode)))
            return false;
    } else if (control.kind == Submit || control.kind == Reset) {
        if (!Store(control.value, TForm_DefaultButtonLabel(document, control.kind, desc.charset)))
            return false;
    } else {
        return !control.isCheckable() || Store(control.value, TStrHandle_FromBytes("on"));
    }
    return Store(control.defaultValue, TStrHandle_Dup(control.value.get()));
}

std::optional<TSavedFormValue> FindSavedValue(TDomDocument& document, const TFormControl& control,
                                              size_t controlIndex) {
    if (!TDom_EngineCalls().remembersFormValues(document) ||
        control.kind == FormControlKind::Password)
        return std::nullopt;
    return TDom_FrameCalls().savedFormValue(*document.frame, control.kind, control.form->index,
                                            static_cast<int>(controlIndex), control.optionIndex);
}

bool RestoreFromHistory(TDomDocument& document, TFormControl& control) {
    const auto saved = FindSavedValue(document, control, control.form->controls.size());
    if (saved && control.isTextEntry())
        return Store(control.value, TStrHandle_FromBytes(saved->text));
    if (saved && control.isCheckable())
        control.checked = saved->checked;
    return true;
}

void CreateWidget(TDomDocument& document, TFormControl& control, const TFormControlDesc& desc) {
    using enum FormControlKind;
    const bool keepsBlankValue = desc.kind == Password || desc.kind == Submit || desc.kind == Reset;
    const bool hasValue =
        control.value && (keepsBlankValue || !TStrHandle_IsBlank(control.value.get()));

    THostControlCreateRequest request;
    request.kind = desc.kind;
    request.value = hasValue ? TStrHandle_View(control.value) : "";
    request.charset = desc.charset;
    request.font = desc.font ? desc.font->hostFont : nullptr;
    request.size = desc.size;
    request.maxLength = desc.maxLength;
    request.checked = control.checked;
    request.columns = desc.columns;
    request.rows = desc.rows;
    request.multiple = desc.multiple;
    request.disabled = desc.disabled;
    request.readOnly = desc.readOnly;
    request.control = &control;

    TSize size;
    control.widget = TDom_FrameCalls().createControl(*document.frame, request, size);
    if (control.widget)
        control.widgetSize = control.createdSize = size;
}

// Options are added to one of the last controls, so the search runs backwards.
size_t TFormControl_GetPosition(const TFormControl& control) {
    const TVector<TFormControl*>& controls = control.form->controls;
    size_t index = controls.size() - 1;
    while (controls[index] != &control)
        --index;
    return index;
}

}  // namespace

TForm* TForm_New(TDomDocument& document) {
    return TList_Append(document.dom.forms, {.index = document.dom.forms.count});
}

TFormControl* TFormControl_New(TDomDocument& document, const TFormControlDesc& desc) {
    TForm& form = desc.form ? *desc.form : *TList_First(document.dom.forms);
    TFormControl made{.kind = desc.kind,
                      .element = desc.element,
                      .form = &form,
                      .charset = desc.charset,
                      .checked = desc.checked,
                      .defaultChecked = desc.checked,
                      .disabled = desc.disabled,
                      .readOnly = desc.readOnly,
                      .inputRequired = desc.inputRequired,
                      .maxLength = desc.maxLength,
                      .accessKey = desc.accessKey,
                      .tabIndex = desc.tabIndex,
                      .multiple = desc.multiple};
    const bool complete =
        Store(made.name, Decode(document, desc, desc.name, DecodeMode::KeepNoBreakSpace)) &&
        (desc.format.empty() || Store(made.format, TStrHandle_FromBytes(desc.format))) &&
        SetInitialValue(document, made, desc) && RestoreFromHistory(document, made) &&
        form.controls.reserve(form.controls.size() + 1);
    TFormControl* control =
        complete ? TList_Append(document.dom.controls, std::move(made)) : nullptr;
    if (!control || !form.controls.push(control))
        return nullptr;
    CreateWidget(document, *control, desc);
    return control;
}

TFormControl* TFormControl_NewOption(TDomDocument& document, const TFormControlDesc& desc) {
    TFormControl& select = *desc.select;
    TFormControl made{.kind = FormControlKind::Option,
                      .element = desc.element,
                      .form = select.form,
                      .charset = desc.charset,
                      .widget = select.widget,
                      .checked = desc.selected,
                      .defaultChecked = desc.selected,
                      .disabled = desc.disabled,
                      .select = &select,
                      .optionIndex = static_cast<int>(select.options.size())};
    const bool complete = SetInitialValue(document, made, desc) &&
                          Store(made.optionText, TStrHandle_FromBytes(desc.optionText)) &&
                          select.options.reserve(select.options.size() + 1);
    TFormControl* option =
        complete ? TList_Append(document.dom.controls, std::move(made)) : nullptr;
    if (!option || !select.options.push(option))
        return nullptr;
    if (const auto saved = FindSavedValue(document, *option, TFormControl_GetPosition(select)))
        option->checked = saved->checked;

    if (select.widget) {
        THostControlCreateRequest request;
        request.kind = FormControlKind::Option;
        request.charset = desc.charset;
        request.disabled = option->disabled;
        request.optionText = TStrHandle_View(option->optionText);
        request.optionSelected = option->checked;
        request.option = option;
        TDom_FrameCalls().addSelectOption(*document.frame, select.widget, request);
    }
    return option;
}

void TFormControl_RemoveOption(TDomDocument& document, TFormControl& select, size_t index) {
    TFormControl& option = *select.options[index];
    option.form = nullptr;
    option.select = nullptr;
    option.widget = nullptr;
    select.options.erase(index);
    for (size_t i = index; i < select.options.size(); ++i)
        select.options[i]->optionIndex = static_cast<int>(i);
    if (select.widget)
        TDom_FrameCalls().removeSelectOption(*document.frame, select.widget,
                                             static_cast<int>(index));
}

TStrHandle TForm_DefaultButtonLabel(TDomDocument& document, FormControlKind kind, Charset charset) {
    if (const auto label = TDom_FrameCalls().controlLabel(*document.frame, kind, charset);
        !label.empty())
        return TStrHandle_FromBytes(label);
    const bool submit = kind == FormControlKind::Submit;
    if (TCharset_GetInfo(charset).converterIndex == Converter::Japanese)
        return TCharset_ConvertToHandle(submit ? kJapaneseSubmit : kJapaneseReset, charset,
                                        Charset::Utf16Be);
    return TStrHandle_FromBytes(submit ? "Submit" : "Reset");
}
