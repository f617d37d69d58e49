#include "dom/events/input.h"

#include "base/strings/char_class.h"
#include "dom/doc_state.h"
#include "dom/dom_frame.h"
#include "dom/events/host_input.h"
#include "dom/frame_calls.h"
#include "dom/text/selection.h"
#include "layout/boxes/box_tree.h"
#include "layout/paint/hit_test.h"
#include "layout/viewport.h"

namespace {

/// Dragging outside the view scrolls it by this fraction of its size.
constexpr int kDragScrollDivisor = 5;

const TDomOptions& OptionsOf(const TLayout& layout) {
    return *layout.domDocument->domFrame->domWindow->options;
}

bool HasInputOption(const TLayout& layout, InputOption option) {
    return OptionsOf(layout).inputOptions.has(option);
}

bool Focus(TLayout& layout, TFocusItem* item, bool activate) {
    return TDom_FocusElement(*layout.domDocument->domFrame->domWindow->self, *layout.frame, item,
                             false, activate);
}

void Fire(TLayout& layout, TDomEvent event, DomEventType type) {
    event.type = type;
    TDomEvent_Post(*layout.domDocument, event);
}

// The pointer.

/// What lies under the pointer. A handler can cause a relayout, which only element boxes outlast.
TDomEvent PointerEventAt(TLayout& layout, const THostInput& input, TBox** hitBox = nullptr) {
    TRect rect;
    TBox* hit = THitTest_FromRoot(layout, input.x, input.y, &rect);
    TDomEvent event{.viewPoint = {input.x, input.y},
                    .boxPoint = {SaturatingSub(input.x, rect.x), SaturatingSub(input.y, rect.y)}};
    event.target = TDomEvent_TargetOfBox(layout, hit, event.boxPoint);
    if (hitBox)
        *hitBox = hit;
    return event;
}

void PointerMove(TLayout& layout, const THostInput& input) {
    TBox* hit = nullptr;
    const TDomEvent event = PointerEventAt(layout, input, &hit);
    TDomEvent_SetPointerShape(layout, hit, event);
    Fire(layout, event, DomEventType::MouseMove);
    TDomEvent_SetHover(layout, event.target, &event);
}

void PointerDown(TLayout& layout, const THostInput& input) {
    layout.flags.clear(LayoutFlag::Dragged);
    TSelection_BeginAt(layout, input.x, input.y);
    const TDomEvent event = PointerEventAt(layout, input);
    Fire(layout, event, DomEventType::MouseDown);

    TFocusItem* item = event.target ? event.target->focusItem : nullptr;
    if (item && item->flags.has(FocusFlag::Focusable) && !item->flags.has(FocusFlag::Disabled)) {
        Focus(layout, item, false);
    } else {
        Focus(layout, nullptr, false);
        TDom_FrameCalls().setControlFocus(*layout.frame, nullptr);
    }
    if (HasInputOption(layout, InputOption::HoverFollowsPress))
        TDomEvent_SetHover(layout, event.target, &event);
}

int DragScrollStep(int position, int size) {
    if (position < 0)
        return -(size / kDragScrollDivisor);
    return position > size ? size / kDragScrollDivisor : 0;
}

void PointerDrag(TLayout& layout, const THostInput& input) {
    layout.flags.set(LayoutFlag::Dragged);
    const TRect visible = TView_GetVisibleRect(*layout.view);
    if (!TRect_ContainsPoint(visible, input.x, input.y))
        TDom_FrameCalls().scrollViewBy(*layout.view, DragScrollStep(input.x, visible.width),
                                       DragScrollStep(input.y, visible.height));
    TSelection_ExtendTo(layout, input.x, input.y);
}

void PointerUp(TLayout& layout, const THostInput& input) {
    const TDomEvent event = PointerEventAt(layout, input);
    Fire(layout, event, DomEventType::MouseUp);
    if (layout.flags.has(LayoutFlag::Dragged)) {
        layout.flags.clear(LayoutFlag::Dragged);
        return;
    }
    Fire(layout, event, DomEventType::Click);
    if (HasInputOption(layout, InputOption::HoverFollowsPress))
        TDomEvent_SetHover(layout, nullptr, &event);
}

// Keys.

uint32_t FoldKey(uint32_t character) {
    return character < TCharLowerTable.size() ? TCharLowerTable[character] : character;
}

TFocusItem* FindAccessKey(TDomDocument& document, uint32_t character) {
    for (TFocusItem& item : document.dom.focusItems) {
        if (item.box && item.accessKey != 0 && FoldKey(item.accessKey) == FoldKey(character))
            return &item;
    }
    return nullptr;
}

/// The control that a LABEL stands for, else the item itself.
TFocusItem* FollowLabel(const TDomDocument& document, TFocusItem* item) {
    TDocItem* label = TDocItem_FindChildByKind(item, DocItemKind::Label);
    if (!label)
        return item;
    if (!label->labelled && label->name) {
        if (TDocName* named = TDocName_Find(document, label->name->text(), DocNameKind::Control))
            label->labelled = named->box;
    }
    return label->labelled && label->labelled->focusItem ? label->labelled->focusItem : item;
}

void ActivateItem(TLayout& layout, TFocusItem& item) {
    if (item.flags.has(FocusFlag::Control))
        TDomEvent_FocusControl(layout, *item.box, true);
    else
        TDomEvent_FireById(layout, item, DomEventType::Click);
}

void AccessKey(TLayout& layout, const THostInput& input) {
    TFocusItem* item = FindAccessKey(*layout.domDocument, static_cast<uint32_t>(input.character));
    if (!item)
        return;
    item = FollowLabel(*layout.domDocument, item);
    const FormControlKind kind = TDomNode_ControlKind(item->box);
    const bool onlyFocus = (kind == FormControlKind::Submit || kind == FormControlKind::Reset) &&
                           OptionsOf(layout).accessKeyOnlyFocusesButtons;
    const bool changeTakesOver = Focus(layout, item, !onlyFocus);
    if (!changeTakesOver && !onlyFocus)
        ActivateItem(layout, *item);
}

TFrame* FocusedCellOf(TFrame* frame) {
    const TDomFrameCalls& calls = TDom_FrameCalls();
    while (frame && calls.isFrameset(*frame)) {
        TFrame* cell = TDom_FrameOf(*frame).firstChild;
        for (int i = 0; cell && i < calls.focusedCellIndex(*frame); ++i)
            cell = TDom_FrameOf(*cell).nextSibling;
        frame = cell;
    }
    return frame;
}

void EnterSubDocument(TDomWindow& window, const TElementBox& element) {
    const auto* flow = box_cast<TFlowBox>(element.layoutBox);
    const auto* subDocument = flow ? box_cast<TSubDocBox>(flow->item) : nullptr;
    TFrame* frame = subDocument ? FocusedCellOf(subDocument->description.frame) : nullptr;
    if (!frame)
        return;
    if (const TDomFrame& cell = TDom_FrameOf(*frame); cell.shown) {
        TDom_FocusElement(*window.self, *frame, cell.focusedElement);
        return;
    }
    TFrame* before = std::exchange(window.focusFrame, frame);
    TDom_FrameCalls().focusNextFrame(*window.self, true);
    if (window.focusFrame == frame)
        window.focusFrame = before;
}

void ActionKey(TLayout& layout, const THostInput& input) {
    if (const TFormControl* control = input.control) {
        if (control->disabled || !control->box)
            return;
        Fire(layout, {.target = control->box}, DomEventType::KeyDown);
        Fire(layout, {.target = control->box}, DomEventType::KeyPress);
        return;
    }
    TDomFrame& frame = *layout.domDocument->domFrame;
    TFocusItem* item = frame.focusedElement;
    if (frame.domWindow->focusFrame != frame.self || !item || !item->box)
        return;
    if (item->flags.has(FocusFlag::SubDocument))
        EnterSubDocument(*frame.domWindow, *item->box);
    else
        ActivateItem(layout, *item);
}

void ControlNotify(TLayout& layout, const THostInput& input) {
    TFormControl* control = input.control;
    if (!control || control->disabled || !control->box)
        return;
    TDomEvent event{.target = control->box, .viewPoint = {input.x, input.y}};
    Fire(layout, event, DomEventType::MouseDown);
    Fire(layout, event, DomEventType::MouseUp);
    if (Focus(layout, control->box->focusItem, true))
        return;

    TDomEvent_FocusControl(layout, *control->box, true);
    if (control->isTextEntry()) {
        Fire(layout, event, DomEventType::Click);
    } else if (control->kind == FormControlKind::Select &&
               TFormControl_IsModified(*layout.domDocument, *control)) {
        event.flags.set(DomEventFlag::RaisedByControl);
        Fire(layout, event, DomEventType::Change);
    }
}

void WmlAction(TLayout& layout, const THostInput& input) {
    if (input.target)
        Fire(layout, {.target = static_cast<TElementBox*>(input.target)}, DomEventType::WmlAction);
}

}  // namespace

void TDomEvent_HandleInput(TLayout& layout, const THostInput& input) {
    const bool pointer = !HasInputOption(layout, InputOption::NoPointer);
    const bool keys = !layout.flags.has(LayoutFlag::ImageSelection);
    const struct {
        InputCode code;
        bool enabled;
        void (*handle)(TLayout&, const THostInput&);
    } handlers[] = {
        {InputCode::PointerMove, pointer, PointerMove},
        {InputCode::PointerDown, pointer, PointerDown},
        {InputCode::PointerDrag, pointer, PointerDrag},
        {InputCode::PointerUp, pointer, PointerUp},
        {InputCode::AccessKey, keys, AccessKey},
        {InputCode::Activate, keys, ActionKey},
        {InputCode::ControlNotify, keys, ControlNotify},
        {InputCode::WmlAction, true, WmlAction},
    };
    for (const auto& [code, enabled, handle] : handlers) {
        if (code == input.code && enabled && layout.domDocument->isActive())
            handle(layout, input);
    }
}

void TDomEvent_SetHover(TLayout& layout, TBox* box, const TDomEvent* cause) {
    TDomEvent event = cause ? *cause : TDomEvent{};
    TElementBox* entered = TDomEvent_TargetOfBox(layout, box, event.boxPoint);
    TFrame* oldFrame =
        std::exchange(layout.domDocument->domFrame->domWindow->hoverFrame, layout.frame);
    TDomDocument* oldDocument = !oldFrame                  ? nullptr
                                : oldFrame == layout.frame ? layout.domDocument
                                                           : TDom_FrameOf(*oldFrame).domDocument;
    TElementBox* left = oldDocument ? std::exchange(oldDocument->dom.hovered, nullptr) : nullptr;
    layout.domDocument->dom.hovered = entered;
    if (left == entered)
        return;
    if ((event.target = left))
        Fire(*oldDocument->layout, event, DomEventType::MouseOut);
    if ((event.target = entered))
        Fire(layout, event, DomEventType::MouseOver);
}

void TDomEvent_SetPointerShape(TLayout& layout, TBox* box, const TDomEvent& event) {
    const auto* image = box_cast<TReplacedBox>(box);
    if (image && image->control) {
        TDom_FrameCalls().setCursor(*layout.frame, CursorShape::Link, {});
        return;
    }
    const TElementBox* element = image || box_cast<TTextRunBox>(box)
                                     ? TDomEvent_TargetOfBox(layout, box, event.boxPoint)
                                     : nullptr;
    for (; element; element = element->parentElement()) {
        if (const auto* link = TDocItem_FindChildByKind(element->focusItem, DocItemKind::Link)) {
            TDom_FrameCalls().setCursor(*layout.frame, CursorShape::Link, TAtom_View(link->url));
            return;
        }
    }
    TDom_FrameCalls().setCursor(*layout.frame, CursorShape::Arrow, {});
}

void TDomEvent_FocusControl(TLayout& layout, TElementBox& element, bool click) {
    const TFormControl* control = TDomNode_Control(&element);
    TDom_FrameCalls().setControlFocus(*layout.frame, control ? control->widget : nullptr);
    if (click && (!control || (!control->disabled && !control->isTextEntry())))
        Fire(layout, {.target = &element}, DomEventType::Click);
}

TFormControl* TDomNode_Control(const TElementBox* element) {
    const auto* flow = element ? box_cast<TFlowBox>(element->layoutBox) : nullptr;
    if (!flow)
        return nullptr;
    if (const auto* image = box_cast<TReplacedBox>(flow->item))
        return image->control;
    const auto* native = box_cast<TControlBox>(flow->item);
    return native ? native->control : nullptr;
}

THostControl* TDomNode_ControlWidget(const TElementBox* element) {
    const TFormControl* control = TDomNode_Control(element);
    return control ? control->widget : nullptr;
}

FormControlKind TDomNode_ControlKind(const TElementBox* element) {
    const TFormControl* control = TDomNode_Control(element);
    return control ? control->kind : FormControlKind::None;
}
