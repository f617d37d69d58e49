/*
 * Keeps the variables of WML's input and select elements in step with the page's form controls.
 * The two Initialize functions work on the deck and set the variables while the card is written
 * out. TWmlField_Bind then fills the new controls, and TWmlField_Commit carries what the user
 * entered back to the variables. Bind must come before Commit and TWmlSelect_TakePick, since it
 * sets the mask, the required flag and the default states that they test.
 */
#include "page/wml/fields.h"

#include <algorithm>

#include "base/strings/str.h"
#include "base/strings/str_writer.h"
#include "base/strings/text_cursor.h"
#include "dom/forms/form_submit.h"
#include "dom/forms/form_vocabulary.h"
#include "markup/text_decoding.h"
#include "page/page_frame.h"

namespace {

constexpr std::string_view kListSeparator = ";";

using Options = TVector<TWmlOption>;

/// Null when out of memory.
ScopedStr MaskOf(TWmlScope& scope, const TElementNode& input) {
    ScopedStr mask{TText_DecodeToHandle(input.value(AttrId::Format), &scope.frame, scope.charset,
                                        scope.charset, DecodeMode::AsWritten)};
    scope.outOfMemory |= !mask;
    return mask;
}

Options OptionsOf(TWmlScope& scope, const TElementNode& select) {
    Options options;
    for (const TDocNode* node = select.first(); node; node = TDocNode_Following(*node, &select)) {
        if (node->is(TagId::Option))
            scope.outOfMemory |= !options.push({node->asElement(), false});
    }
    return options;
}

/// Selects the options that `list` names, or for a single choice the first. False when it names
/// none.
template <typename FindOption>
bool SelectListed(std::string_view list, bool multiple, FindOption find) {
    bool any = false;
    TTextCursor items{list, {}};
    // For a single choice the list is not split, and the search stops at the first hit. Items that
    // match nothing are passed over: "2;5" on a multiple select of three options selects the
    // second and returns true.
    while ((multiple || !any) &&
           TTextCursor_NextFieldOutside(items, multiple ? kListSeparator : "")) {
        if (TWmlOption* option = find(items.token))
            any = option->selected = true;
    }
    return any;
}

void SetSelectVariables(TWmlScope& scope, const TElementNode& select, const Options& options) {
    TStrBuilder indexes, values;
    for (size_t i = 0; i < options.size(); ++i) {
        if (!options[i].selected)
            continue;
        // Indexes count from 1, and empty values are left out of the second list. With the first
        // and third options selected, of values "a" and "", iname becomes "1;3" and name "a"; with
        // none selected they become "0" and empty.
        TStrWriter_Write(indexes, indexes.text().empty() ? "" : kListSeparator, i + 1);
        if (const TByteBuffer value = TWmlScope_Evaluate(scope, *options[i].element, AttrId::Value);
            !value.empty())
            TStrWriter_Write(values, values.text().empty() ? "" : kListSeparator, value.text());
    }
    scope.outOfMemory |= indexes.failed || values.failed;
    // Both lists are complete before either variable is set, because an option's value may refer
    // to them.
    TWmlScope_Set(scope, select.value(AttrId::IName),
                  indexes.text().empty() ? "0" : indexes.text());
    TWmlScope_Set(scope, select.value(AttrId::Name), values.text());
}

bool CommitInput(TWmlScope& scope, TElementNode& field, bool complain) {
    TDomDocument& document = *scope.page.domDocument;
    TFormControl& control = *field.control();
    TFormControl_PullFromWidget(document, control);
    const std::string_view text = TStrHandle_View(control.value);
    // An empty text is judged by inputRequired alone and not by the mask. A text that is refused
    // leaves the variable as it was.
    const bool fits = text.empty() ? !control.inputRequired
                                   : TWmlInput_CheckFormat(text, TStrHandle_View(control.format));
    if (fits)
        TWmlScope_Set(scope, field.deckElement()->value(AttrId::Name), text);
    else if (complain)
        TFormControl_CheckInput(document, control);
    return fits;
}

void CommitSelect(TWmlScope& scope, TElementNode& field) {
    Options options;
    for (TFormControl* option : field.control()->options) {
        TFormControl_PullFromWidget(*scope.page.domDocument, *option);
        scope.outOfMemory |= !options.push({option->element->deckElement(), option->checked});
    }
    SetSelectVariables(scope, *field.deckElement(), options);
}

}  // namespace

void TWmlInput_Initialize(TWmlScope& scope, const TElementNode& input) {
    const std::string_view name = input.value(AttrId::Name);
    const ScopedStr mask = MaskOf(scope, input);
    const auto fits = [&](std::string_view text) {
        return !text.empty() && TWmlInput_CheckFormat(text, TStrHandle_View(mask));
    };
    // An empty variable counts as unset, so the preset is tried. If the variable holds "abc" and
    // the mask accepts only the preset "12", it becomes "12"; if the mask refuses both, the
    // variable is emptied.
    if (fits(TWmlScope_Get(scope, name)))
        return;
    const TByteBuffer preset = TWmlScope_Evaluate(scope, input, AttrId::Value);
    TWmlScope_Set(scope, name, fits(preset.text()) ? preset.text() : "");
}

bool TWmlSelect_IsMultiple(const TElementNode& select) {
    return select.value(AttrId::Multiple) == "true";
}

TVector<TWmlOption> TWmlSelect_Initialize(TWmlScope& scope, const TElementNode& select) {
    Options options = OptionsOf(scope, select);
    const bool multiple = TWmlSelect_IsMultiple(select);
    const auto byIndex = [&](std::string_view item) {
        const int32_t index = TStr_ParseIntSaturated(item);
        // Index 0, which SetSelectVariables writes when nothing is chosen, finds no option, so the
        // next source is tried.
        return index >= 1 && static_cast<size_t>(index) <= options.size() ? &options[index - 1]
                                                                          : nullptr;
    };
    const auto byValue = [&](std::string_view item) {
        TWmlOption* found =
            std::find_if(options.begin(), options.end(), [&](const TWmlOption& option) {
                return TWmlScope_Evaluate(scope, *option.element, AttrId::Value).text() == item;
            });
        return found == options.end() ? nullptr : found;
    };

    // A copy, since an option's value may read the same variable.
    const ScopedStr values{TStrHandle_FromBytes(TWmlScope_Get(scope, select.value(AttrId::Name)))};
    // The first source that selects an option ends the search. One that fails has selected
    // nothing, so choices from two sources can't mix. Indexes go before values, and within each
    // kind the variable goes before the deck's preset.
    const bool chosen =
        SelectListed(TWmlScope_Get(scope, select.value(AttrId::IName)), multiple, byIndex) ||
        SelectListed(TWmlScope_Evaluate(scope, select, AttrId::IValue).text(), multiple, byIndex) ||
        SelectListed(TStrHandle_View(values), multiple, byValue) ||
        SelectListed(TWmlScope_Evaluate(scope, select, AttrId::Value).text(), multiple, byValue);
    if (!chosen && !multiple && !options.empty())
        options.front().selected = true;
    SetSelectVariables(scope, select, options);
    return options;
}

void TWmlField_Bind(TWmlScope& scope, TElementNode& field) {
    TDomDocument& document = *scope.page.domDocument;
    TFormControl& control = *field.control();
    const TElementNode& source = *field.deckElement();
    if (field.tag == TagId::Input) {
        control.format = MaskOf(scope, source);
        control.inputRequired = source.value(AttrId::EmptyOk) == "false";
        scope.outOfMemory |= !TFormControl_SetValue(
            document, control, TWmlScope_Get(scope, source.value(AttrId::Name)), kSetAndShow);
    }
    // The card's writer set these attributes from what TWmlSelect_Initialize chose. They also
    // become the default states that TWmlSelect_TakePick compares with, so the first choice isn't
    // taken for a pick.
    for (TFormControl* option : control.options)
        TFormControl_SetChecked(document, *option, option->element->has(AttrId::Selected),
                                kSetAndShow | SetValueMode::Default);
    TFormControl_SaveState(document, control);
}

bool TWmlField_Commit(TWmlScope& scope, TElementNode& field, bool complain) {
    if (field.tag == TagId::Input)
        return CommitInput(scope, field, complain);
    CommitSelect(scope, field);
    return true;
}

// An option's default state is what it was when last asked: a card's form is never reset.
const TElementNode* TWmlSelect_TakePick(TWmlScope& scope, TElementNode& select) {
    const TElementNode* picked = nullptr;
    for (TFormControl* option : select.control()->options) {
        TFormControl_PullFromWidget(*scope.page.domDocument, *option);
        // The loop runs to the end because every option's default must be brought up to date. When
        // a single choice moves from A to B, both have changed but only B is checked, so B is the
        // pick. In a multiple select, unchecking counts as well, and the last changed option wins.
        const bool changed =
            std::exchange(option->defaultChecked, option->checked) != option->checked;
        if (changed && (option->checked || select.control()->multiple))
            picked = option->element->deckElement();
    }
    return picked;
}
