#include "layout/build/control_builders.h"

#include "dom/focus_item.h"
#include "dom/form_control.h"
#include "layout/build/containers.h"
#include "markup/doc_tree.h"

namespace {

TFormControl* TFormControl_NewForBox(TLayout& layout, TElementBox& element,
                                     TFormControlDesc& description) {
    description.color = TCssDecl_GetColor(element.computed);
    description.backgroundColor = TCssDecl_GetBackgroundColor(element.computed);
    description.font = TCssDeclRef_GetFont(element.computed);
    TFormControl* control = TFormControl_New(*layout.document, description);
    if (control)
        control->box = &element;
    return control;
}

bool MakeFocusable(TLayout& layout, TElementBox& element, const TFormControlDesc& description) {
    TFocusItem* item = TFocusItem_ForNode(layout, element, description.element);
    if (!item)
        return false;
    item->accessKey = description.accessKey;
    item->tabIndex = description.tabIndex;
    item->flags.set(FocusFlag::Focusable | FocusFlag::Control);
    return true;
}

}  // namespace

TElementBox* TBox_BuildFormControl(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                   TFormControlDesc& description, TFormControl*& control) {
    control = nullptr;
    const auto build = [&](TElementBox& element, LayoutClass layoutClass) {
        using enum RenderKind;
        auto* box = TBox_New<TControlBox>(layout, nullptr);
        control = box ? TFormControl_NewForBox(layout, element, description) : nullptr;
        if (!control)
            return false;
        box->control = control;
        return TBox_PlaceItem(layout, element, layoutClass,
                              {ControlInline, ControlFloat, ControlPositioned, ControlBlock},
                              *box) &&
               TStyle_PrepareItem(layout, element) && MakeFocusable(layout, element, description);
    };
    TElementBox* element = TBox_BuildWith(layout, parent, declarations, build);
    if (element && !control)
        control = TFormControl_NewForBox(layout, *element, description);
    return control ? element : nullptr;
}

TElementBox* TBox_BuildImageControl(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                    TImageUse& image, TFormControlDesc& description,
                                    TFormControl*& control) {
    control = nullptr;
    const auto build = [&](TElementBox& element, LayoutClass layoutClass) {
        TReplacedBox* box = TBox_BuildImageItem(layout, element, layoutClass, image);
        control = box ? TFormControl_NewForBox(layout, element, description) : nullptr;
        if (!control)
            return false;
        box->control = control;
        return MakeFocusable(layout, element, description);
    };
    return TBox_BuildWith(layout, parent, declarations, build);
}
