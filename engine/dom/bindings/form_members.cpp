// Forms and their controls. What a script writes here is shown and is submitted.
#include "dom/bindings/attributes.h"
#include "dom/bindings/collections.h"
#include "dom/bindings/member_tables.h"
#include "dom/forms/form_submit.h"
#include "dom/frame_calls.h"
#include "dom/host/script_host.h"
#include "net/doc_url.h"

namespace {

using enum HostKind;

/// No list that a person is to choose from is longer, and each option costs a native entry.
constexpr int32_t kMaxScriptedOptions = 10'000;

// Null when the element has none, and while the script has to wait for it.

TFormControl* TJsDomWrapper_FormControl(const TDomScope& scope) {
    // The wait is tested first, so that no caller gets the control of an element that is still
    // being built. Callers need not tell the two reasons for null apart.
    return scope.waitsFor(scope.element()) ? nullptr : scope.element().control();
}

TForm* FormRecordOf(const TDomScope& scope) {
    return scope.waitsFor(scope.element()) ? nullptr : scope.element().form();
}

/// Makes a getter or a setter of one that needs the element's control.
template <TJsValue (*Get)(const TDomAccess&, TFormControl&)>
TJsValue FromControl(const TDomAccess& access) {
    TFormControl* control = TJsDomWrapper_FormControl(access);
    return control ? Get(access, *control) : TJsValue{};
}

// The counterpart for setters. Without a control the write is dropped.
template <void (*Set)(const TDomAccess&, TFormControl&, const TJsValue&)>
void ToControl(const TDomAccess& access, const TJsValue& value) {
    if (TFormControl* control = TJsDomWrapper_FormControl(access))
        Set(access, *control, value);
}

// Values and states.

enum class Which : bool { Current, Default };

// A current value is set and also shown in the widget. A default value is only recorded.
constexpr Flags<SetValueMode> ModeFor(Which which) {
    return which == Which::Current ? kSetAndShow : SetValueMode::Default;
}

template <Which State>
TJsValue TJsFormControl_ValueProperty(const TDomAccess& access, TFormControl& control) {
    // What the user has typed may still be only in the widget, so it is fetched before the current
    // value is read. The default cannot be changed there and needs no such step. With a default of
    // "a" and "ab" typed, value gives "ab" and defaultValue still "a".
    if (State == Which::Current && !TFormControl_PullFromWidget(access.document(), control))
        return {};
    return access.text(
        TStrHandle_View(State == Which::Current ? control.value : control.defaultValue));
}

template <Which State>
void TJsFormControl_SetValueProperty(const TDomAccess& access, TFormControl& control,
                                     const TJsValue& value) {
    if (!TFormControl_SetValue(access.document(), control, ValueText{value}, ModeFor(State)))
        TJsContext_Abort(access.context);
}

template <Which State>
TJsValue TJsDomProp_Checked(const TDomAccess& access, TFormControl& control) {
    // The last argument asks for the default state in place of the current one. No result means
    // undefined, not false.
    const auto value = TFormControl_GetValue(access.document(), control, State == Which::Default);
    return value ? TJsValue::Boolean(value->checked) : TJsValue{};
}

template <Which State>
void TJsDomProp_SetChecked(const TDomAccess& access, TFormControl& control, const TJsValue& value) {
    const bool checked = TJsValue_ToBoolean(value);
    // Checking a radio button has to clear the others of its group, which TRadio_Check is for.
    // Clearing one, or changing a default, concerns the button alone and takes the general path.
    if (State == Which::Current && checked && control.kind == FormControlKind::Radio)
        TRadio_Check(access.document(), control);
    else
        TFormControl_SetChecked(access.document(), control, checked, ModeFor(State));
}

// Read from the control's record, without asking the widget as value does.
template <bool TFormControl::*Flag>
TJsValue TJsFormControl_WidgetProperty(const TDomAccess&, TFormControl& control) {
    return TJsValue::Boolean(control.*Flag);
}

// Goes through a request, not straight into the flag that the getter reads, so that the document
// can act on the change. The getter is chosen by member and the setter by property; a row in the
// table has to name a matching pair, as nothing checks it.
template <ControlProperty Property>
void TJsFormControl_SetWidgetProperty(const TDomAccess& access, TFormControl& control,
                                      const TJsValue& value) {
    TFormControl_ApplyRequest(access.document(), control,
                              {.property = Property, .flag = TJsValue_ToBoolean(value)});
}

TJsValue GetMaxLength(const TDomAccess&, TFormControl& control) {
    return TJsValue::Int(control.maxLength);
}

void SetMaxLength(const TDomAccess& access, TFormControl& control, const TJsValue& value) {
    TFormControl_ApplyRequest(
        access.document(), control,
        {.property = ControlProperty::MaxLength, .length = TJsValue_ToInt32(value)});
}

// Uses the link that the control itself keeps to its form, not its place in the tree.
// TJsDomProp_form below serves elements for which the enclosing FORM is searched instead.
TJsValue GetFormOfControl(const TDomAccess& access, TFormControl& control) {
    return access.wrap(control.form ? control.form->element : nullptr);
}

TJsValue TJsDomProp_form(const TDomAccess& access) {
    return access.wrap(TDocNode_FindAncestor(access.element(), TagId::Form));
}

// Selects.

const TFormControl* FirstSelected(TDomDocument& document, const TFormControl& select) {
    for (TFormControl* option : select.options) {
        // The user may have changed the choice since the record was last brought up to date, so
        // each option is fetched before its state is trusted. One that cannot be fetched counts as
        // not selected.
        if (TFormControl_PullFromWidget(document, *option) && option->checked)
            return option;
    }
    return nullptr;
}

/// What a script selects is no change by the user.
template <typename Test>
void SelectWhere(TDomDocument& document, TFormControl& select, Test test) {
    // Each option is set one way or the other, not just the matching ones. A test that matches
    // nothing thus leaves the list with no selection.
    for (TFormControl* option : select.options)
        TFormControl_SetChecked(document, *option, test(*option), kSetAndShow);
    // Saved once all options are set, so that a later comparison starts from the script's choice
    // and does not take it for the user's.
    TFormControl_SaveState(document, select);
}

// In a list that allows several choices this is the first of them in order; -1 stands for none.
TJsValue TJsDomProp_selectedIndex(const TDomAccess& access, TFormControl& select) {
    const TFormControl* option = FirstSelected(access.document(), select);
    return TJsValue::Int(option ? option->optionIndex : -1);
}

void TJsDomProp_SetSelectedIndex(const TDomAccess& access, TFormControl& select,
                                 const TJsValue& value) {
    SelectWhere(access.document(), select,
                [index = TJsValue_ToInt32(value)](const TFormControl& option) {
                    // An index that no option has clears the selection: in a list of three, both
                    // -1 and 7 do so.
                    return option.optionIndex == index;
                });
}

// An option without a value of its own stands for its text: with <option>Red</option> selected the
// result is "Red". With nothing selected it is empty.
TJsValue GetSelectValue(const TDomAccess& access, TFormControl& select) {
    const TFormControl* option = FirstSelected(access.document(), select);
    return access.text(option ? TStrHandle_View(option->value ? option->value : option->optionText)
                              : "");
}

void SetSelectValue(const TDomAccess& access, TFormControl& select, const TJsValue& value) {
    // Converted once, ahead of the loop. The test refers to it, so it has to live until
    // SelectWhere returns.
    const ValueText wanted{value};
    SelectWhere(access.document(), select, [&wanted](const TFormControl& option) {
        return option.value && TStrHandle_EqualsBytes(option.value.get(), wanted);
    });
}

TJsValue TJsDomProp_type(const TDomAccess& access) {
    return access.text(access.element().has(AttrId::Multiple) ? "select-multiple" : "select-one");
}

// `index` must be below the number of options, which both callers see to. They also reset the
// frame's collections afterwards, which is not done here.
void RemoveOption(const TDomScope& scope, TFormControl& select, size_t index) {
    // Taken before the option is removed, since the entry at this index is then gone or another
    // one.
    TElementNode* element = select.options[index]->element;
    TFormControl_RemoveOption(scope.document(), select, index);
    // Options added by AppendOption were never put into the tree and have no parent, so there is
    // nothing to detach.
    if (element && element->parent)
        TNodePool_Detach(scope.tree()->pool, element);
}

// Makes an element, its parts and the option record, in that order, as each needs the one before.
// False means that one of them could not be made. The element is not attached to the tree; the
// option is tied to its list through `select`.
bool AppendOption(const TDomScope& scope, TFormControl& select) {
    TElementNode* element = THostScriptCall(*scope.tree(), "option");
    TElementParts* parts = element ? TElementNode_MakeParts(*element) : nullptr;
    return parts && (parts->control = TFormControl_NewOption(
                         scope.document(),
                         {.element = element, .charset = select.charset, .select = &select}));
}

// Does not wait for the SELECT to be complete, so a script that runs inside a page still being
// built gets the count so far.
TJsValue GetOptionCount(const TDomAccess& access) {
    const TFormControl* select = access.element().control();
    return TJsValue::Integer(select ? static_cast<int64_t>(select->options.size()) : 0);
}

void SetOptionCount(const TDomAccess& access, const TJsValue& value) {
    // This setter also serves the length of collections. Only the options of a SELECT can be
    // resized; for other collections the write is ignored.
    const bool isList =
        access.self.kind() == Select || access.self.key.collection == CollectionType::Options;
    TFormControl* select = isList ? access.element().control() : nullptr;
    const int32_t length = TJsValue_ToInt32(value);
    // A length out of range is ignored as a whole and not cut down to the limit: 10000 is
    // accepted, while 10001 and -1 leave the list as it was.
    if (!select || length < 0 || length > kMaxScriptedOptions)
        return;
    const auto count = static_cast<size_t>(length);
    // Removes from the end, so the options that stay keep their indexes. Setting 1 on a list of
    // three removes index 2, then index 1.
    while (select->options.size() > count)
        RemoveOption(access, *select, select->options.size() - 1);
    // The loop relies on each new option being counted in `options`. After an abort that count no
    // longer grows, so the failure has to be tested here as well for the loop to end.
    while (select->options.size() < count && !TJsContext_HasFailed(access.context)) {
        if (!AppendOption(access, *select))
            TJsContext_Abort(access.context);
    }
    // Collections keep the members they have found. Without this they would still list options
    // that were removed.
    TScriptHost_ResetCollections(access.host(), access.frame());
}

// Counts the members found so far. The size is taken at once, as the span is good only until the
// next call.
TJsValue GetCollectionLength(const TDomAccess& access) {
    return TJsValue::Integer(static_cast<int64_t>(TDomCollection_Fill(access).size()));
}

// Options.

TJsValue GetOptionText(const TDomAccess& access, TFormControl& option) {
    return access.text(TStrHandle_View(option.optionText));
}

void SetOptionText(const TDomAccess& access, TFormControl& option, const TJsValue& value) {
    // The record is changed first, because the widget is then sent the text from there. An option
    // without a widget needs no more than that.
    if (!TStrHandle_SetBytes(option.optionText.get(), ValueText{value}))
        TJsContext_Abort(access.context);
    else if (option.widget)
        TDom_FrameCalls().setControlValue(*access.frame().self, option.widget,
                                          {.property = ControlProperty::OptionText,
                                           .text = TStrHandle_View(option.optionText),
                                           .index = option.optionIndex});
}

// An index means something only within a list, so an option that belongs to no SELECT gives
// undefined and not 0.
TJsValue TFormControl_GetOptionIndex(const TDomAccess&, TFormControl& option) {
    return option.select ? TJsValue::Int(option.optionIndex) : TJsValue{};
}

// Forms.

TJsValue TJsForm_ActionProperty(const TDomAccess& access) {
    const TForm* form = FormRecordOf(access);
    return form ? access.text(TAtom_View(form->action)) : TJsValue{};
}

void TJsForm_SetActionProperty(const TDomAccess& access, const TJsValue& value) {
    TForm* form = FormRecordOf(access);
    if (!form)
        return;
    // Resolved into a local first, so the form's action stays whole if resolving fails. An address
    // that cannot be resolved leaves the old action in force; running out of memory aborts the
    // script.
    ScopedAtom url;
    const Status status = TDocUrl_Resolve(access.baseUrl(), ValueText{value}, access.charset(),
                                          TDom_FrameCalls().schemes(*access.frame().self),
                                          TDom_FrameCalls().urlCharset(*access.frame().self), url);
    if (status == Status::Ok)
        form->action = std::move(url);
    else if (status == Status::OutOfMemory)
        TJsContext_Abort(access.context);
}

// The target is kept twice: as the attribute, which the getter reads, and as an atom in the form's
// record. Both have to be written, or a script would read one target while the form holds another.
void TJsDomProp_target(const TDomAccess& access, const TJsValue& value) {
    TDomAttr_SetReflected(access, value);
    TForm* form = access.element().form();
    if (!form)
        return;
    // The form takes over the new atom and lets go of its old one. If no atom can be made, the old
    // target stays in the record.
    if (TAtom* target = TAtom_Intern(ValueText{value}))
        form->target.reset(target);
    else
        TJsContext_Abort(access.context);
}

// Like GetOptionCount, this does not wait, so it gives the controls that the form has so far, and
// 0 without a form record.
TJsValue GetControlCount(const TDomAccess& access) {
    const TForm* form = access.element().form();
    return TJsValue::Integer(form ? static_cast<int64_t>(form->controls.size()) : 0);
}

// Builds a table row from a getter and a setter that both need the control, wrapping them in
// FromControl and ToControl. Members that can do without a control are written out as plain rows.
template <auto Get, auto Set>
constexpr TDomPropertyEntry Row(std::string_view name, KindSet kinds, Takes takes) {
    return {name, kinds, FromControl<Get>, ToControl<Set>, takes};
}

template <Which State>
constexpr TDomPropertyEntry TextRow(std::string_view name) {
    return Row<TJsFormControl_ValueProperty<State>, TJsFormControl_SetValueProperty<State>>(
        name, {Input, TextArea}, Takes::Strings);
}

template <Which State>
constexpr TDomPropertyEntry CheckedRow(std::string_view name, HostKind kind) {
    return Row<TJsDomProp_Checked<State>, TJsDomProp_SetChecked<State>>(name, kind,
                                                                        Takes::Anything);
}

constexpr KindSet kControls{Input, Select, TextArea, Option};

// Rows that share a name are told apart by kind, so their kinds must not overlap. For instance,
// value on Input and TextArea is the control's text, but on Select it is that of the chosen
// option.
constexpr TDomPropertyEntry kProperties[] = {
    TextRow<Which::Current>("value"),
    TextRow<Which::Default>("defaultValue"),
    CheckedRow<Which::Current>("checked", Input),
    CheckedRow<Which::Default>("defaultChecked", Input),
    CheckedRow<Which::Current>("selected", Option),
    CheckedRow<Which::Default>("defaultSelected", Option),
    Row<TJsFormControl_WidgetProperty<&TFormControl::disabled>,
        TJsFormControl_SetWidgetProperty<ControlProperty::Disabled>>("disabled", kControls,
                                                                     Takes::Anything),
    Row<TJsFormControl_WidgetProperty<&TFormControl::readOnly>,
        TJsFormControl_SetWidgetProperty<ControlProperty::ReadOnly>>("readOnly", {Input, TextArea},
                                                                     Takes::Anything),
    Row<GetMaxLength, SetMaxLength>("maxLength", Input, Takes::Numbers),
    {"type", TextArea, [](const TDomAccess& access) { return access.text("textarea"); }},
    {"form", kControls, FromControl<GetFormOfControl>},
    {"form", {IsIndex, Button, Label, FieldSet, Legend, Object}, TJsDomProp_form},

    Row<TJsDomProp_selectedIndex, TJsDomProp_SetSelectedIndex>("selectedIndex", Select,
                                                               Takes::Numbers),
    Row<GetSelectValue, SetSelectValue>("value", Select, Takes::Strings),
    {"type", Select, TJsDomProp_type},
    {"length", Select, GetOptionCount, SetOptionCount, Takes::Numbers},
    {"length", Collection, GetCollectionLength, SetOptionCount, Takes::Numbers},
    Row<GetOptionText, SetOptionText>("text", Option, Takes::Strings),
    {"index", Option, FromControl<TFormControl_GetOptionIndex>},

    {"action", Form, TJsForm_ActionProperty, TJsForm_SetActionProperty},
    {"target", Form, TDomAttr_Reflect, TJsDomProp_target},
    {"length", Form, GetControlCount},
};

TJsValue TJsForm_SubmitOrReset(const TDomCall& call, bool submits) {
    // A form that is still being built makes the script wait, so that it is not submitted with
    // only part of its controls. Without a form record the call does nothing.
    TForm* form = FormRecordOf(call);
    if (form && submits)
        TForm_Submit(call.document(), *form);
    else if (form)
        TForm_Reset(call.document(), *form);
    return {};
}

TJsValue TJsDom_submit(const TDomCall& call) {
    return TJsForm_SubmitOrReset(call, true);
}

TJsValue TJsDom_reset(const TDomCall& call) {
    return TJsForm_SubmitOrReset(call, false);
}

// Asks the control to select all its text. It does not move the focus; that is a separate call.
TJsValue TJsDom_select(const TDomCall& call) {
    if (TFormControl* control = TJsDomWrapper_FormControl(call))
        TFormControl_ApplyRequest(call.document(), *control,
                                  {.property = ControlProperty::SelectAll});
    return {};
}

TJsValue TJsDom_remove(const TDomCall& call) {
    TFormControl* select = TJsDomWrapper_FormControl(call);
    // The argument arrives as text. Whatever does not parse as an integer becomes -1, which the
    // range test below turns away.
    const int32_t index = TJsDom_ParseInteger(call.string(0)).value_or(-1);
    // The sign is tested before the cast, as a negative number would turn into a huge unsigned
    // one. On a list of three, remove(1) takes out the second option, and remove(3) does nothing.
    if (select && index >= 0 && static_cast<size_t>(index) < select->options.size()) {
        RemoveOption(call, *select, index);
        // Needed after a removal for the same reason as in SetOptionCount, and skipped when
        // nothing was removed.
        TScriptHost_ResetCollections(call.host(), call.frame());
    }
    return {};
}

constexpr TDomMethodEntry kMethods[] = {
    {"submit", Form, 0, TJsDom_submit, Takes::Anything},
    {"reset", Form, 0, TJsDom_reset, Takes::Anything},
    {"select", {Input, TextArea}, 0, TJsDom_select, Takes::Anything},
    {"remove", Select, 1, TJsDom_remove},
};

}  // namespace

const TDomMemberTable kFormMembers{kProperties, kMethods};
