// What the browser does about an event once its listeners have run.
#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/events/input.h"
#include "dom/forms/form_submit.h"
#include "dom/frame_calls.h"
#include "layout/boxes/box_tree.h"
#include "markup/doc_tree.h"

namespace {

// A click on anything inside a BUTTON is a click on the button.
TFormControl* ControlOfTarget(const TElementBox* target) {
    // The target's own control wins. Otherwise the walk starts at the target itself and climbs to
    // the nearest box whose focus item is a BUTTON; null means that the target belongs to no
    // control.
    if (TFormControl* control = TDomNode_Control(target))
        return control;
    for (; target; target = target->parentElement()) {
        const TFocusItem* item = target->focusItem;
        if (item && item->node && item->node->is(TagId::Button))
            return item->node->asElement()->control();
    }
    return nullptr;
}

bool IsSubmitButton(const TFormControl& control) {
    return control.kind == FormControlKind::Submit || control.kind == FormControlKind::Image;
}

// Turns a click into a second event instead of acting itself. Without an enabled control the
// target gets Activate; a submit, image or reset button raises Submit or Reset; other enabled
// controls raise nothing here.
void Click(TLayout& layout, const TDomEvent& click) {
    TDomEvent next{.viewPoint = click.viewPoint, .boxPoint = click.boxPoint};
    TFormControl* control = ControlOfTarget(click.target);
    if (!control || control->disabled) {
        next.type = DomEventType::Activate;
        TDomEvent_Dispatch(layout, click.target, next);
    } else if (IsSubmitButton(*control) || control->kind == FormControlKind::Reset) {
        next.type = IsSubmitButton(*control) ? DomEventType::Submit : DomEventType::Reset;
        next.form = control->form;
        next.control = control;
        // Sent to the form's box, not the button, so the form's listeners run first. The submit or
        // reset itself is the default action of this new event.
        TDomEvent_Dispatch(layout, control->form->box, next);
    }
}

void Submit(TDomDocument& document, const TDomEvent& event) {
    TFormSubmitter submitter{.control = event.control, .imagePoint = event.boxPoint};
    // A submit without a control is accepted, but a control that is named must be a submit button.
    if (!event.form || (event.control && !IsSubmitButton(*event.control)))
        return;
    // An image button reports the point in the image's own coordinates, which takes its box to
    // work out. In the other cases the event's point is passed on as it came.
    if (event.control && event.control->kind == FormControlKind::Image && event.control->box)
        submitter.imagePoint =
            TImageMap_ToImagePoint(document, *event.control->box, event.boxPoint);
    TForm_Submit(document, *event.form, submitter);
}

// The frame that was getting the focus may have gone, or shown another page, while "change" waited.
bool StillExists(const TDomWindow& window, const TDomEvent::FocusMove& move) {
    for (TDomFrame& frame : DomFrameTree{*window.topFrame}) {
        // The remembered frame is only compared, and the item looked up among those its document
        // has now, so neither stale pointer is followed.
        if (frame.self == move.frame)
            return TList_IndexOf(frame.domDocument->dom.focusItems, move.item) >= 0;
    }
    return false;
}

void CompleteFocusMove(TLayout& layout, const TDomEvent::FocusMove& move) {
    // The order matters: the item's box may be read only after StillExists has found the item.
    if (!move.activate || !move.item ||
        !StillExists(*layout.domDocument->domFrame->domWindow, move) || !move.item->box)
        return;
    TLayout& destination = *TDom_FrameOf(*move.frame).domDocument->layout;
    // A target without a native widget gets a Click, as if it had been pressed. One with a widget
    // gets the native focus instead, unless it is disabled or a Select.
    const TFormControl* control = TDomNode_Control(move.item->box);
    if (!control || !control->widget)
        TDomEvent_Dispatch(destination, move.item->box, {.type = DomEventType::Click});
    else if (!control->disabled && control->kind != FormControlKind::Select)
        TDomEvent_FocusControl(destination, *move.item->box, true);
}

// Runs on Focus and raises Change for a Select whose value differs from its saved state. The flag
// marks that Change as one with no focus move waiting behind it.
void ReportChangedSelect(TLayout& layout, TElementBox* target) {
    TFormControl* control = ControlOfTarget(target);
    if (control && !control->disabled && control->kind == FormControlKind::Select &&
        TFormControl_IsModified(*layout.domDocument, *control))
        TDomEvent_Dispatch(layout, target,
                           {.type = DomEventType::Change, .flags = DomEventFlag::RaisedByControl});
}

// Enter in a text field presses the form's first submit button.
void SubmitImplicitly(TLayout& layout, const TElementBox* target) {
    const TFormControl* field = ControlOfTarget(target);
    if (!field ||
        (field->kind != FormControlKind::Text && field->kind != FormControlKind::Password))
        return;
    // Buttons that are disabled or have no box are passed over. If none is left, nothing happens.
    for (const TFormControl* control : field->form->controls) {
        if (control->disabled || !IsSubmitButton(*control) || !control->box)
            continue;
        TDomEvent_FocusControl(layout, *control->box, true);
        TDom_FocusElement(*layout.domDocument->domFrame->domWindow->self, *layout.frame,
                          control->box->focusItem);
        return;
    }
}

// A subframe reports by lowering the count in the Unload event that still waits in the root's
// queue. If the root has none queued, it is marked ready straight away.
void CountUnloadInRoot(TFrame& root) {
    for (TQueuedEvent& queued : TDom_FrameOf(root).domDocument->dom.events) {
        if (queued.event.type == DomEventType::Unload && queued.event.unload.root == &root) {
            --queued.event.unload.expected;
            return;
        }
    }
    TDom_FrameCalls().markReadyToReplace(root);
}

// A frame that was destroyed or stopped meanwhile will never report.
bool SubFramesStillUnloading(TFrame& root) {
    // Looks for an Unload queued in another frame of the tree that names this root. Suspended
    // documents are passed over, since their tick does nothing more and the root would wait for
    // ever.
    for (TDomFrame& frame : DomFrameTree{root}) {
        const TDomDocument& document = *frame.domDocument;
        if (frame.self == &root || document.flags.has(DocumentFlag::Suspended))
            continue;
        for (const TQueuedEvent& queued : document.dom.events) {
            if (queued.event.type == DomEventType::Unload && queued.event.unload.root == &root)
                return true;
        }
    }
    return false;
}

// Answers false while the root must wait. With `expected` at 3, two reports bring it to 1 and the
// root goes ahead; it also goes ahead on a higher count once no subframe has an Unload queued. A
// null root means that the frame unloads on its own account. Only the root performs the action;
// the others report to it.
bool Unload(TFrame& frame, const TDomEvent::Unload& unload) {
    const bool isRoot = !unload.root || unload.root == &frame;
    if (isRoot && unload.expected > 1 && SubFramesStillUnloading(frame))
        return false;
    TDom_FrameCalls().markReadyToReplace(frame);
    if (isRoot)
        TDom_FrameCalls().performUnloadAction(frame, unload.action);
    else
        CountUnloadInRoot(*unload.root);
    return true;
}

}  // namespace

// False means that the event isn't finished, which only Unload can answer. A prevented event
// counts as finished, and the prevented flag is ignored for types that can't be cancelled.
bool TDomEvent_DefaultAction(TLayout& layout, const TDomEvent& event) {
    if (TDomEvent_GetTypeInfo(event.type).cancelable &&
        event.flags.has(DomEventFlag::DefaultPrevented))
        return true;

    switch (event.type) {
    case DomEventType::Unload: return Unload(*layout.frame, event.unload);
    case DomEventType::Click: Click(layout, event); break;
    case DomEventType::Change:
        // Only a Change that came from a focus move carries one to complete; one raised for a
        // Select stops here.
        if (!event.flags.has(DomEventFlag::RaisedByControl))
            CompleteFocusMove(layout, event.focusMove);
        break;
    case DomEventType::Submit: Submit(*layout.domDocument, event); break;
    case DomEventType::Reset:
        if (event.form)
            TForm_Reset(*layout.domDocument, *event.form);
        break;
    case DomEventType::Focus: ReportChangedSelect(layout, event.target); break;
    case DomEventType::KeyPress: SubmitImplicitly(layout, event.target); break;
    default: break;
    }
    return true;
}
