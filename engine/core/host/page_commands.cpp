// The host's calls that act within a page: input, focus, forms and the selection.
#include "core/browser.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/frame_iter.h"
#include "core/host/entry_points.h"
#include "dom/events/input.h"
#include "dom/focus/link_info.h"
#include "markup/text_decoding.h"
#include "page/parse_job.h"

namespace {

void SendPointer(TBrowser& engine, TFrame* frame, InputCode code, int x, int y) {
    TBrowser_SendInput(engine, nullptr, {.code = code, .frame = frame, .x = x, .y = y});
}

/// How far a span that starts `offset` from the view's start lies wholly before or after the view.
int DistanceOutside(int offset, int size, int visibleSize) {
    return offset > 0 ? std::max(offset - visibleSize, 0) : std::min(offset + size, 0);
}

void MoveFocus(TBrowser& engine, TWindow* window, TFrame* frame, TFocusItem* element, bool scroll) {
    if (!window || !frame)
        return;
    TWindow_FocusElement(*window, *frame, element, scroll);
    TBrowser_WakeUp(engine);
}

void EnterImageSelection(TFrame& frame) {
    TWindow_FocusElement(*frame.window, frame, nullptr);
    frame.view.layout.flags.set(LayoutFlag::ImageSelection);
    TDocument& document = frame.document;
    if (TDocument_GetBoxRectForNode(document, document.images.currentImage).visible)
        return;
    document.images.currentImage = nullptr;
    for (TImageUse* image : document.images.imageUses) {
        if (TDocument_GetBoxRectForNode(document, image).visible) {
            document.images.currentImage = image;
            return;
        }
    }
}

void LeaveImageSelection(TFrame& frame) {
    frame.view.layout.flags.clear(LayoutFlag::ImageSelection);
    frame.document.images.currentImage = nullptr;
    const TFocusStep first = TFocus_FindNext(frame.document, nullptr, FocusDirection::Next);
    TWindow_FocusElement(*frame.window, frame, first.visible ? first.item : nullptr);
}

bool HasDocument(const TFrame* frame) {
    return frame && frame->document.isActive();
}

TLayout* SelectionLayout(const TWindow* window) {
    return window && HasDocument(window->selectionFrame) ? &window->selectionFrame->view.layout
                                                         : nullptr;
}

}  // namespace

void TBrowser_SendInput(TBrowser& engine, TWindow* window, const THostInput& input) {
    if (input.frame)
        TView_HandleInput(input.frame->view, input);
    else if (window)
        TWindow_SendInputToFocusFrame(*window, input);
    TBrowser_WakeUp(engine);
}

void TWindow_PointerDown(TBrowser& engine, TFrame* frame, int x, int y) {
    SendPointer(engine, frame, InputCode::PointerDown, x, y);
}

void TWindow_PointerUp(TBrowser& engine, TFrame* frame, int x, int y) {
    SendPointer(engine, frame, InputCode::PointerUp, x, y);
}

void TWindow_PointerMove(TBrowser& engine, TFrame* frame, int x, int y) {
    SendPointer(engine, frame, InputCode::PointerMove, x, y);
}

void TWindow_PointerDrag(TBrowser& engine, TFrame* frame, int x, int y) {
    SendPointer(engine, frame, InputCode::PointerDrag, x, y);
}

void TFrame_ScrollToForHost(TBrowser& engine, TFrame* frame, int x, int y) {
    if (frame)
        TFrame_ScrollTo(*frame, x, y);
    TBrowser_WakeUp(engine);
}

void TFrame_ScrollByForHost(TBrowser& engine, TFrame* frame, int dx, int dy) {
    if (frame)
        TFrame_ScrollBy(*frame, dx, dy);
    TBrowser_WakeUp(engine);
}

TFocusReport TWindow_GetFocusRect(TBrowser& engine, TWindow* window) {
    return TWindow_GetFocusRectIn(engine, window, nullptr);
}

TFocusReport TWindow_GetFocusRectIn(TBrowser&, TWindow* window, TFocusItem* element) {
    return window ? TWindow_GetFocusReport(*window, element) : TFocusReport{};
}

bool TWindow_HasFocusElement(const TFocusReport& report) {
    return report.frame && report.frame->focusedElement;
}

std::optional<TPoint> TWindow_GetScrollOffset(const TFocusReport& report,
                                              FocusDirection direction) {
    const TFocusTarget& target = direction == FocusDirection::Next ? report.next : report.previous;
    if (!report.frame || !target)
        return std::nullopt;
    const TRect view = TView_GetVisibleContentRect(report.frame->view);
    return TPoint{DistanceOutside(target.rect.x - view.x, target.rect.width, view.width),
                  DistanceOutside(target.rect.y - view.y, target.rect.height, view.height)};
}

void TWindow_FocusNext(TBrowser& engine, TWindow* window, TFrame* frame, TFocusItem* element) {
    MoveFocus(engine, window, frame, element, false);
}

void TWindow_FocusElementAndScrollForHost(TBrowser& engine, TWindow* window, TFrame* frame,
                                          TFocusItem* element) {
    MoveFocus(engine, window, frame, element, true);
}

void TFrame_ShowFocus(TBrowser& engine, TFrame* frame, bool show) {
    if (!HasDocument(frame))
        return;
    if (show)
        EnterImageSelection(*frame);
    else
        LeaveImageSelection(*frame);
    TFrame_GfxRepaint(*frame);
    TBrowser_WakeUp(engine);
}

TImageUse* TFrame_GetFocusedControl(TBrowser&, TFrame* frame) {
    return frame && frame->view.layout.flags.has(LayoutFlag::ImageSelection)
               ? frame->document.images.currentImage
               : nullptr;
}

bool TWindow_MoveFocus(TBrowser&, TFrame* frame, int x, int y, TLinkInfo& info) {
    if (frame)
        info = TFocus_GetLinkInfo(frame->view.layout, nullptr, x, y);
    return frame != nullptr;
}

bool TWindow_GetFocusInfo(TBrowser&, TFrame* frame, TFocusItem* item, TLinkInfo& info) {
    if (frame)
        info = TFocus_GetLinkInfo(frame->view.layout, item, 0, 0);
    return frame != nullptr;
}

void TWindow_ResetForms(TBrowser& engine, TFrame* frame) {
    if (!HasDocument(frame))
        return;
    const TList<TForm>& forms = frame->document.dom.forms;
    for (TForm& form : forms) {
        if (&form != TList_First(forms))
            TForm_Reset(frame->document, form);
    }
    TBrowser_WakeUp(engine);
}

bool TWindow_HasModifiedForms(TBrowser&, TWindow* window) {
    if (!window)
        return false;
    // The control that is being edited has not been compared yet.
    TFrame* focused = window->focusFrame;
    if (focused && focused->focusedElement &&
        TResourceHandle_GetContentType(*focused->shown) != MimeType::Wml) {
        if (TFormControl* control = TDomNode_Control(focused->focusedElement->box))
            TFormControl_IsModified(focused->document, *control);
    }
    for (TFrame& frame : FrameTree{*window->topFrame}) {
        if (frame.document.dom.formChanged)
            return true;
    }
    return false;
}

TElementNode* TFrame_FindFormControl(TBrowser&, TFrame* frame, std::string_view id) {
    const TParseJob* job = frame ? frame->parseJobs.current : nullptr;
    for (TDocNode* node = job ? job->tree.root : nullptr; node;
         node = TDocNode_Following(*node, nullptr)) {
        TElementNode* element = node->asElement();
        if (element && TElementNode_GetAttrValue(*element, AttrId::Id) == id)
            return element;
    }
    return nullptr;
}

ScopedStr TFrame_GetFormValueByIndex(TBrowser&, TFrame* frame, const TElementNode& element,
                                     AttrId id) {
    const std::optional<std::string_view> value = TElementNode_GetAttrValue(element, id);
    if (!value)
        return {};
    const Charset charset = element.tree->text.textCharset;
    return ScopedStr{TText_DecodeToHandle(*value, frame, charset, charset, DecodeMode::AsWritten)};
}

ScopedStr TFrame_GetFormText(TBrowser&, TFrame*, const TElementNode& element) {
    TByteBuffer text;
    for (const TDocNode* node = &element; node; node = TDocNode_Following(*node, &element)) {
        if (node->asText() && !text.append(element.tree->text.view(node->asText()->span)))
            return {};
    }
    return ScopedStr{TStrHandle_FromBytes(text.text())};
}

void TWindow_SelectAll(TBrowser&, TWindow* window) {
    if (TLayout* layout = SelectionLayout(window))
        TSelection_SelectAll(*layout, true);
}

bool TWindow_HasSelection(TBrowser&, TWindow* window) {
    const TLayout* layout = SelectionLayout(window);
    return layout && !layout->selection.isEmpty();
}

ScopedStr TWindow_CopySelection(TBrowser&, TWindow* window, std::string_view separator) {
    TLayout* layout = SelectionLayout(window);
    return ScopedStr{layout ? TSelection_CopyText(*layout, separator) : nullptr};
}

bool TWindow_FindText(TBrowser&, TWindow* window, std::string_view text,
                      Flags<FindOption> options) {
    TLayout* layout = SelectionLayout(window);
    return layout && TFind_Next(*layout, text, options);
}
