/*
 * Makes form controls from descriptions and puts the boxes that show them into the layout. A new
 * control takes its colours and font from the element's computed style, is tied to a control box
 * or an image's replaced box, and is placed through the shared item builders before the element is
 * made focusable. The rebuild functions take the same path from placement on, with the control
 * that already exists.
 */
#include "page/box_building/control_builders.h"

#include "dom/focus/focus_item.h"
#include "dom/forms/form_control.h"
#include "markup/doc_tree.h"
#include "page/box_building/containers.h"

namespace {

TFormControl* TFormControl_NewForBox(TLayout& layout, TElementBox& element,
                                     TFormControlDesc& description) {
    // Writes into the caller's description, which must be complete before TFormControl_New reads
    // it.
    description.color = TCssDecl_GetColor(element.computed);
    description.backgroundColor = TCssDecl_GetBackgroundColor(element.computed);
    description.font = TCssDeclRef_GetFont(element.computed);
    TFormControl* control = TFormControl_New(*layout.domDocument, description);
    if (control)
        control->box = &element;
    return control;
}

bool MakeFocusable(TLayout& layout, TElementBox& element, const TFormControl& control) {
    TFocusItem* item = TFocusItem_ForNode(layout, element, control.element);
    if (!item)
        return false;
    // Rebuilding comes through here as well, so the key and index are copied from the control
    // again each time.
    item->accessKey = control.accessKey;
    item->tabIndex = control.tabIndex;
    item->flags.set(FocusFlag::Focusable | FocusFlag::Control);
    return true;
}

bool PlaceControl(TLayout& layout, TElementBox& element, LayoutClass layoutClass, TControlBox& box,
                  TFormControl& control) {
    using enum RenderKind;
    // Set before placement, since TBox_PlaceItem links the box into the tree.
    box.control = &control;
    return TBox_PlaceItem(layout, element, layoutClass,
                          {ControlInline, ControlFloat, ControlPositioned, ControlBlock}, box) &&
           TStyle_PrepareItem(layout, element) && MakeFocusable(layout, element, control);
}

bool PlaceImageControl(TLayout& layout, TElementBox& element, LayoutClass layoutClass,
                       TImageUse& image, TFormControl& control) {
    TReplacedBox* box = TBox_BuildImageItem(layout, element, layoutClass, image);
    if (!box)
        return false;
    // The image builder makes the box itself, so the control can be attached only after it
    // returns.
    box->control = &control;
    return MakeFocusable(layout, element, control);
}

}  // namespace

TElementBox* TBox_BuildFormControl(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                   TFormControlDesc& description, TFormControl*& control) {
    control = nullptr;
    const auto build = [&](TElementBox& element, LayoutClass layoutClass) {
        auto* box = TBox_New<TControlBox>(layout, nullptr);
        // A failed box leaves `control` null, which makes the build fail without creating a
        // control that has nothing to show it.
        control = box ? TFormControl_NewForBox(layout, element, description) : nullptr;
        return control && PlaceControl(layout, element, layoutClass, *box, *control);
    };
    TElementBox* element = TBox_BuildWith(layout, parent, declarations, build);
    // An element without a control means that `build` never ran, because a failed build gives no
    // element. No second control can be made here.
    if (element && !control)
        control = TFormControl_NewForBox(layout, *element, description);
    // If placement failed, the result is null while `control` is already set, so success has to be
    // read from the result.
    return control ? element : nullptr;
}

TElementBox* TBox_BuildImageControl(TLayout& layout, TElementBox& parent, TCssDeclRef declarations,
                                    TImageUse& image, TFormControlDesc& description,
                                    TFormControl*& control) {
    control = nullptr;
    const auto build = [&](TElementBox& element, LayoutClass layoutClass) {
        control = TFormControl_NewForBox(layout, element, description);
        return control && PlaceImageControl(layout, element, layoutClass, image, *control);
    };
    // Here an element with a null `control` is a valid result, and callers must allow for it.
    return TBox_BuildWith(layout, parent, declarations, build);
}

bool TBox_RebuildFormControl(TLayout& layout, TElementBox& element, TFormControl& control) {
    // With display "none" the callback is not called and the result is true: the control stays,
    // without boxes.
    return TBox_BuildOn(layout, element, [&](TElementBox& element, LayoutClass layoutClass) {
        auto* box = TBox_New<TControlBox>(layout, nullptr);
        return box && PlaceControl(layout, element, layoutClass, *box, control);
    });
}

bool TBox_RebuildImageControl(TLayout& layout, TElementBox& element, TImageUse& image,
                              TFormControl& control) {
    return TBox_BuildOn(layout, element, [&](TElementBox& element, LayoutClass layoutClass) {
        // TBox_BuildImageItem makes a new replaced box and passes ownership of the image to it.
        return PlaceImageControl(layout, element, layoutClass, image, control);
    });
}
