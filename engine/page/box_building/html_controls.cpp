// INPUT, BUTTON, TEXTAREA and SELECT.
#include <algorithm>

#include "dom/engine_calls.h"
#include "dom/focus/focus_item.h"
#include "dom/forms/form_control.h"
#include "dom/forms/form_vocabulary.h"
#include "dom/items/doc_item.h"
#include "dom/items/doc_name.h"
#include "layout/boxes/box_tree.h"
#include "layout/images/image_entry.h"
#include "markup/text_decoding.h"
#include "page/box_building/attribute_values.h"
#include "page/box_building/control_builders.h"
#include "page/box_building/element_builders.h"
#include "page/box_building/html_forms.h"
#include "page/box_building/html_handlers.h"
#include "page/frame_calls.h"
#include "page/page_frame.h"
#include "page/tree_building/html_builder.h"

namespace {

// Builds the form controls of a page from their elements. The attributes are first read into a
// TFormControlDesc, a layout or control function then makes the control from it, and Connect ties
// the finished box to labels, focus, ids and event handlers. INPUT and BUTTON are built at their
// start tags. TEXTAREA and SELECT wait for their end tags, since their text and options must be in
// the tree first. The functions answer false when a step fails, whereas a visible control with no
// parent box is passed over with true.
constexpr int kDefaultInputSize = 20;

/// The input modes of handsets, by their ISTYLE numbers.
constexpr int kNoInputMode = 0;
constexpr int kFirstInputMode = 1;
// The order matters: a format's position plus kFirstInputMode is its mode, so "*<ja:en>" at
// position 2 stands for ISTYLE 3.
constexpr std::string_view kInputModeFormats[] = {"*<ja:h>", "*<ja:hk>", "*<ja:en>", "*<ja:n>"};

/// A text area's WRAP, which its description holds in place of a size.
enum class WrapMode { Default, Off, Soft, Hard };
constexpr TAttrKeyword<WrapMode> kWrapModes[] = {
    {"off", WrapMode::Off},   {"soft", WrapMode::Soft},     {"virtual", WrapMode::Soft},
    {"hard", WrapMode::Hard}, {"physical", WrapMode::Hard},
};

/// A setting for a select's rows from this to -1 means as many as it has options.
constexpr int kLowestAllRowsSetting = -3;

/// What all controls have. The texts are good until the document's text grows.
TFormControlDesc Describe(const THtmlBuilder& builder, TElementNode& element,
                          FormControlKind kind) {
    TFormControlDesc desc;
    desc.element = &element;
    desc.charset = TParseJob_GetCharset(*builder.job);
    // The form is found by walking back through the tree from this element, so the elements before
    // it must have been built already.
    desc.form = THtmlBuilder_FindControlForm(element);
    desc.kind = kind;
    desc.name = element.value(AttrId::Name);
    desc.accessKey = THtmlBuilder_ParseKeyShortcut(builder, element.value(AttrId::AccessKey));
    desc.tabIndex = TAttr_ReadNumber(element, AttrId::TabIndex).value_or(0);
    desc.disabled = element.has(AttrId::Disabled);
    desc.readOnly = element.has(AttrId::ReadOnly);
    return desc;
}

/// `otherwise` is the mode for an ISTYLE that names none.
void THtmlBuilder_ApplyInputFormat(const THtmlBuilder& builder, TCssDeclRef declarations,
                                   TFormControlDesc& desc, int otherwise) {
    // This is read before the markup is looked at, so it holds for handsets and other pages alike.
    desc.inputRequired = TCssDecl_GetInputRequired(declarations);
    const std::string_view format = TAtom_View(TCssDecl_GetInputFormat(declarations));
    // Ordinary pages get the format as it was written, and their input mode is left as it was.
    if (!builder.flags.has(BuilderFlag::HandsetMarkup)) {
        desc.format = format;
        return;
    }
    const int modeCount = static_cast<int>(std::size(kInputModeFormats));
    // A format from the style wins over ISTYLE, which is looked at only when the format is empty.
    if (!format.empty()) {
        const auto* known =
            std::find(std::begin(kInputModeFormats), std::end(kInputModeFormats), format);
        const int index = static_cast<int>(known - kInputModeFormats);
        // std::find gives the end for an unlisted format, so the index is then 4, equal to
        // modeCount, and the mode falls back to 1. The listed "*<ja:n>" has index 3 and gives mode
        // 4.
        desc.inputMode = kFirstInputMode + (index < modeCount ? index : 0);
    } else if (desc.element->has(AttrId::IStyle)) {
        // A number that can't be read becomes 0, which lies below kFirstInputMode and so takes the
        // same way as one out of range. ISTYLE=3 gives 3, while ISTYLE=7 gives `otherwise`, which
        // is 1 for an INPUT and 0 for a TEXTAREA.
        const int mode = TAttr_ReadNumber(*desc.element, AttrId::IStyle).value_or(kNoInputMode);
        desc.inputMode = mode >= kFirstInputMode && mode <= modeCount ? mode : otherwise;
    }
}

// Serves both INPUT and BUTTON. The button's handler corrects the kind and size afterwards, so a
// change to the defaults here must suit both.
TFormControlDesc THtmlBuilder_ParseInputAttrs(const THtmlBuilder& builder, TElementNode& element) {
    TFormControlDesc desc =
        Describe(builder, element, TInputType_FromName(element.value(AttrId::Type)));
    // Without a VALUE the description keeps its initial value, so a missing attribute isn't turned
    // into an empty text here. A hidden control is the exception and has its value set in either
    // case.
    if (element.has(AttrId::Value) || desc.kind == FormControlKind::Hidden)
        desc.value = element.value(AttrId::Value);
    desc.checked = element.has(AttrId::Checked);
    desc.maxLength = TAttr_ReadNumber(element, AttrId::MaxLength).value_or(desc.maxLength);
    desc.size = TAttr_ReadNumber(element, AttrId::Size).value_or(0);
    const bool isField = desc.kind == FormControlKind::Text ||
                         desc.kind == FormControlKind::Password ||
                         desc.kind == FormControlKind::File;
    // SIZE=0 and a SIZE that can't be read count as missing, and give these three kinds 20. The
    // other kinds keep 0.
    if (isField && desc.size == 0)
        desc.size = kDefaultInputSize;
    desc.accept = element.value(AttrId::Accept);
    // The test is for the attribute and not for its text, so an empty ACCEPT on the control still
    // overrides the form's. When the form's list is taken, the view points into the form's own
    // handle and not into the document's text.
    if (!element.has(AttrId::Accept) && desc.form)
        desc.accept = TStrHandle_View(desc.form->accept);
    return desc;
}

/// A LABEL without FOR stands for the first control inside it.
void THtmlBuilder_BindPendingLabel(THtmlBuilder& builder, TElementBox& control) {
    if (!builder.flags.has(BuilderFlag::LabelWaiting))
        return;
    // Cleared before the search, so one control uses up the waiting label even if nothing gets
    // bound below.
    builder.flags.clear(BuilderFlag::LabelWaiting);
    // The search goes outwards from the control's parent and ends at the nearest label, even when
    // that one can't be bound. A label further out is not tried.
    for (const TElementBox* box = control.parentElement(); box; box = box->parentElement()) {
        if (TDocItem* label = TDocItem_FindChildByKind(box->focusItem, DocItemKind::Label)) {
            // A label that has a name or already stands for a control keeps what it has.
            if (!label->name && !label->labelled)
                label->labelled = &control;
            return;
        }
    }
}

// An element without an id counts as success. The id is registered with the element's box, so the
// box must be set before the call.
bool THtmlBuilder_RegisterControlId(THtmlBuilder& builder, const TElementNode& element) {
    const std::string_view id = element.value(AttrId::Id);
    return id.empty() || TDocName_AddWithValue(*builder.page->domDocument, id, element.box);
}

// Checkboxes and radio buttons get an item of their own. Other kinds need none, which is success.
bool AddClickItem(TDomDocument& document, TFocusItem& item, TFormControl& control) {
    if (control.kind == FormControlKind::Checkbox)
        return TFocusItem_AddChild(item, TDocItem_NewCheckbox(document, control));
    if (control.kind != FormControlKind::Radio)
        return true;
    if (control.checked)
        TRadio_Check(document, control);
    return TFocusItem_AddChild(item, TDocItem_NewRadio(document, control));
}

/// Lets a control that has its element box take part in labels, focus and events.
bool Connect(THtmlBuilder& builder, TElementNode& element) {
    TDomDocument& document = *builder.page->domDocument;
    // The element's box must exist by now, as it is dereferenced here and again for the focus
    // item.
    THtmlBuilder_BindPendingLabel(builder, *element.box);
    TFocusItem* item = TFocusItem_ForNode(*builder.layout, *element.box, &element);
    if (!item || !THtmlBuilder_RegisterControlId(builder, element))
        return false;
    item->flags.set(FocusFlag::Disabled, element.has(AttrId::Disabled));
    // The control may still be missing: THtmlBuilder_StartButton connects the box before it makes
    // the control. The click item is then left out, which costs a button nothing because
    // AddClickItem adds none for its kinds.
    return (!element.control() || AddClickItem(document, *item, *element.control())) &&
           TFocusItem_AddChild(*item, TDocItem_NewHighlight(document, kFocusEvents, &element)) &&
           THtmlBuilder_BindEventAttributes(builder, element);
}

// The caller must have checked that the element has an image use. Without an ALT the image entry
// is left alone, and that is success, whereas an empty ALT is decoded and set like any other.
bool SetAltText(const THtmlBuilder& builder, const TElementNode& element) {
    TByteBuffer text;
    return !element.has(AttrId::Alt) ||
           (TText_Decode(text, element.value(AttrId::Alt), builder.frame,
                         TParseJob_GetCharset(*builder.job), DecodeMode::CollapseSpaces) &&
            TImageEntry_SetAltText(*element.imageUse(), text.text()));
}

/// While it is held down a button's borders are sunken.
bool AddPressedLook(const THtmlBuilder& builder, TFocusItem& item, TCssDeclRef declarations) {
    TDomDocument& document = *builder.page->domDocument;
    TCssDeclStore& store = *builder.page->declarations;
    TCssDeclEditor editor;
    // The restyle items are given whole declarations, so the pressed look starts from the button's
    // own and then replaces the four border styles. Without the merge the other properties would
    // be missing while the button is down.
    TCssDeclEditor_Merge(editor, declarations);
    for (const CssProp side : {CssProp::BorderTopStyle, CssProp::BorderRightStyle,
                               CssProp::BorderBottomStyle, CssProp::BorderLeftStyle})
        TCssDeclEditor_PutKeyword(editor, side, CssKeyword::Inset);
    ScopedDeclRef pressed{store};
    return TCssDeclEditor_Commit(editor, store, pressed) &&
           TFocusItem_AddChild(item,
                               TDocItem_NewRestyle(document, DomEventType::MouseDown, pressed)) &&
           TFocusItem_AddChild(item,
                               TDocItem_NewRestyle(document, DomEventType::MouseUp, declarations));
}

TFormControlDesc THtmlBuilder_ParseTextAreaAttrs(const THtmlBuilder& builder,
                                                 TElementNode& element) {
    // Zero, negative and unreadable counts are treated like missing ones: ROWS=0 and ROWS=-3 both
    // give the page option's number of rows.
    const auto readCount = [&](AttrId id, int otherwise) {
        const int count = TAttr_ReadNumber(element, id).value_or(0);
        return count > 0 ? count : otherwise;
    };
    TFormControlDesc desc = Describe(builder, element, FormControlKind::TextArea);
    const TPageOptions& options = *builder.page->options;
    desc.rows = readCount(AttrId::Rows, options.textAreaRows);
    desc.columns = readCount(AttrId::Cols, options.textAreaColumns);
    // The enum's number is what gets stored, so WRAP=virtual becomes Soft and is kept as 2.
    // Reordering WrapMode would change what readers of the description see.
    desc.size =
        static_cast<int>(TAttr_ReadKeyword(element, AttrId::Wrap, kWrapModes, WrapMode::Default));
    return desc;
}

/// The element's text is the default, and also what is shown unless the history brought other text.
bool TFormControl_SetInitialText(THtmlBuilder& builder, TElementNode& element) {
    // The text may lie in several neighbouring nodes. Only the first is read below, so they are
    // joined beforehand.
    TDoc_MergeAdjacentText(element);
    const std::string_view text = TElementNode_GetFirstText(element);
    // Both must hold: the engine keeps form values for this document, and the frame has some
    // saved.
    const bool restored = TDom_EngineCalls().remembersFormValues(*builder.page->domDocument) &&
                          TPage_FrameCalls().hasSavedFormValues(*builder.frame);
    Flags<SetValueMode> mode = SetValueMode::Default;
    // With saved values the text is set as the default alone, so that it doesn't replace what the
    // history brings back.
    mode.set(kSetAndShow, !restored);
    // An empty element has nothing to set, which is success.
    return text.empty() ||
           TFormControl_SetValue(*builder.page->domDocument, *element.control(), text, mode);
}

// Gives a view of the first text node without its outer spaces. DescribeSelect joins each option's
// text beforehand, and THtmlBuilder_BuildOption relies on that.
std::string_view THtmlBuilder_GetOptionText(const TElementNode& option) {
    return TStr_TrimSpace(TElementNode_GetFirstText(option));
}

/// Calls `visit` for each element inside a select, until it answers false.
template <typename Visit>
bool ForEachElementIn(TElementNode& select, Visit visit) {
    // The walk is in document order and stays below the select, so options inside an OPTGROUP are
    // reached too. The next node is looked up after the visit, which lets a visitor join the text
    // nodes inside the element it was given.
    for (TDocNode* node = select.first(); node; node = TDocNode_Following(*node, &select)) {
        if (TElementNode* element = node->asElement(); element && !visit(*element))
            return false;
    }
    return true;
}

// Measures the select from the tree before any option has a control. Options reading "Red" and "
// Green " give 2 rows and 5 columns. The width is counted in bytes of the trimmed text, not in
// characters.
TFormControlDesc DescribeSelect(const THtmlBuilder& builder, TElementNode& select) {
    TFormControlDesc desc = Describe(builder, select, FormControlKind::Select);
    ForEachElementIn(select, [&](TElementNode& element) {
        if (element.is(TagId::Option)) {
            TDoc_MergeAdjacentText(element);
            ++desc.rows;
            desc.columns = std::max(desc.columns,
                                    static_cast<int>(THtmlBuilder_GetOptionText(element).size()));
        }
        return true;
    });
    desc.multiple = select.has(AttrId::Multiple);
    desc.size = TAttr_ReadNumber(select, AttrId::Size).value_or(0);
    if (desc.size == 0) {
        const int rows = desc.multiple ? builder.page->options->multipleSelectRows
                                       : builder.page->options->selectRows;
        // Applies when SIZE is missing or 0. With 7 options a setting of -1 gives 7 rows, while -5
        // is below the lowest special value and ends as 1. The lower bound of 1 also covers a
        // setting of 0 and a select without options.
        desc.size = std::max(rows < 0 && rows >= kLowestAllRowsSetting ? desc.rows : rows, 1);
    }
    return desc;
}

bool THtmlBuilder_BuildOption(THtmlBuilder& builder, TElementNode& option, TFormControl& select) {
    TFormControlDesc desc;
    desc.element = &option;
    desc.charset = TParseJob_GetCharset(*builder.job);
    // Taken from the select and not searched for, so an option and its select agree on the form.
    desc.form = select.form;
    desc.select = &select;
    desc.kind = FormControlKind::Option;
    // An option's name field carries its LABEL, as options have no NAME of their own.
    desc.name = option.value(AttrId::Label);
    desc.value = TElementNode_GetAttrValue(option, AttrId::Value);
    desc.optionText = THtmlBuilder_GetOptionText(option);
    desc.disabled = option.has(AttrId::Disabled);
    desc.selected = option.has(AttrId::Selected);
    TElementParts* parts = TElementNode_MakeParts(option);
    return parts && (parts->control = TFormControl_NewOption(*builder.page->domDocument, desc));
}

/// The SELECT's own box and control, which its options join.
bool THtmlBuilder_BuildSelect(THtmlBuilder& builder, TElementNode& element, TElementBox& parent,
                              const TCssDeclRef& declarations) {
    // The options are counted here, so the whole content of the select must have been parsed.
    TFormControlDesc desc = DescribeSelect(builder, element);
    TElementParts* parts = TElementNode_MakeParts(element);
    if (!parts)
        return false;
    // The builder hands back the control through parts->control, which has to be filled before
    // Connect looks at it.
    element.box =
        TBox_BuildFormControl(*builder.layout, parent, declarations, desc, parts->control);
    return element.box && Connect(builder, element);
}

bool BuildSelectContent(THtmlBuilder& builder, TElementNode& element, TFormControl& select) {
    // Other elements inside the select get no box, and answering true lets the walk go on to the
    // next one.
    if (!element.is(TagId::Option) && !element.is(TagId::OptGroup))
        return true;
    ScopedDeclRef declarations{*builder.page->declarations};
    if (!THtmlBuilder_BuildAttrStyle(builder, element, declarations))
        return false;
    // An OPTGROUP comes before its options in the walk, so its box is already there when theirs
    // are made.
    element.box = TBox_NewStyledElement(*builder.layout,
                                        *THtmlBuilder_GetParentBox(builder, element), declarations);
    return element.box &&
           (!element.is(TagId::Option) || THtmlBuilder_BuildOption(builder, element, select));
}

}  // namespace

bool THtmlBuilder_StartInput(THtmlBuilder& builder, TElementNode& element,
                             const TCssDeclRef& declarations) {
    TFormControlDesc desc = THtmlBuilder_ParseInputAttrs(builder, element);
    THtmlBuilder_ApplyInputFormat(builder, declarations, desc, kFirstInputMode);
    TElementParts* parts = TElementNode_MakeParts(element);
    if (!parts)
        return false;
    // A hidden control has no box, label or focus item. It is made before the parent box is looked
    // for, so it exists even where nothing is laid out.
    if (desc.kind == FormControlKind::Hidden)
        return (parts->control = TFormControl_New(*builder.page->domDocument, desc));

    TLayout& layout = *builder.layout;
    TElementBox* parent = THtmlBuilder_GetParentBox(builder, element);
    if (!parent)
        return true;
    if (desc.kind != FormControlKind::Image)
        element.box = TBox_BuildFormControl(layout, *parent, declarations, desc, parts->control);
    else if (parts->imageUse && SetAltText(builder, element))
        element.box = TBox_BuildImageControl(layout, *parent, declarations, *parts->imageUse, desc,
                                             parts->control);
    return element.box && Connect(builder, element);
}

bool THtmlBuilder_StartButton(THtmlBuilder& builder, TElementNode& element,
                              const TCssDeclRef& declarations) {
    TElementBox* parent = THtmlBuilder_GetParentBox(builder, element);
    if (!parent)
        return true;
    // Unlike the other controls a button gets its box first, for its content goes into that box
    // and its font is read from the box's computed style.
    element.box = TBox_BuildButtonContent(*builder.layout, *parent, declarations);
    if (!element.box || !Connect(builder, element))
        return false;

    TFormControlDesc desc = THtmlBuilder_ParseInputAttrs(builder, element);
    // A missing TYPE, or one that makes no sense for a button such as "text", gives a submit
    // button.
    if (desc.kind != FormControlKind::Button && desc.kind != FormControlKind::Reset)
        desc.kind = FormControlKind::Submit;
    // The attribute reader may have put in the default of 20 for a text kind, which must not
    // survive the change to Submit.
    desc.size = 0;
    desc.font = TCssDeclRef_GetFont(element.box->computed);
    TElementParts* parts = TElementNode_MakeParts(element);
    if (!parts || !(parts->control = TFormControl_New(*builder.page->domDocument, desc)))
        return false;
    // TFormControl_New knows nothing of the box made above, so the two are linked by hand.
    parts->control->box = element.box;

    // Connect made this focus item, so its success is what allows the dereference.
    TFocusItem& item = *element.box->focusItem;
    item.flags.set({FocusFlag::Focusable, FocusFlag::IncludesOwnBox, FocusFlag::Button});
    // The shortcut and tab position were not known when Connect ran, so they are filled in now.
    item.accessKey = desc.accessKey;
    item.tabIndex = desc.tabIndex;
    return AddPressedLook(builder, item, declarations);
}

bool THtmlBuilder_EndTextArea(THtmlBuilder& builder, TElementNode& element) {
    // Done before any return, so the flag doesn't stay on for the text after the element when
    // there is no parent box or a step fails.
    builder.flags.clear(BuilderFlag::NoTextBoxes);
    TElementBox* parent = THtmlBuilder_GetParentBox(builder, element);
    if (!parent)
        return true;
    // An end tag's handler is given no declarations, so the style is worked out here from the
    // attributes.
    ScopedDeclRef declarations{*builder.page->declarations};
    if (!THtmlBuilder_BuildAttrStyle(builder, element, declarations))
        return false;
    TFormControlDesc desc = THtmlBuilder_ParseTextAreaAttrs(builder, element);
    THtmlBuilder_ApplyInputFormat(builder, declarations, desc, kNoInputMode);
    TElementParts* parts = TElementNode_MakeParts(element);
    if (!parts)
        return false;
    element.box =
        TBox_BuildFormControl(*builder.layout, *parent, declarations, desc, parts->control);
    // The order counts: setting the text dereferences the control that the box builder has just
    // made.
    return element.box && TFormControl_SetInitialText(builder, element) &&
           Connect(builder, element);
}

bool THtmlBuilder_EndSelect(THtmlBuilder& builder, TElementNode& element) {
    builder.flags.clear(BuilderFlag::NoTextBoxes);
    TElementBox* parent = THtmlBuilder_GetParentBox(builder, element);
    if (!parent)
        return true;
    ScopedDeclRef declarations{*builder.page->declarations};
    if (!THtmlBuilder_BuildAttrStyle(builder, element, declarations))
        return false;
    const auto buildContent = [&](TElementNode& inner) {
        // The control is dereferenced, so this must not run before THtmlBuilder_BuildSelect has
        // succeeded. The order of the condition below sees to that.
        return BuildSelectContent(builder, inner, *element.control());
    };
    if (!THtmlBuilder_BuildSelect(builder, element, *parent, declarations) ||
        !ForEachElementIn(element, buildContent))
        return false;
    // Saved once the options have their controls, so that the state covers them as well.
    TFormControl_SaveState(*builder.page->domDocument, *element.control());
    return true;
}
