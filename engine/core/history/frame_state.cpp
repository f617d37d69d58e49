#include "core/history/frame_state.h"

#include <algorithm>

#include "core/browser.h"
#include "dom/focus/focus_chain.h"

namespace {

THistoryFrameState* NewNode(THistoryPage* shared) {
    Owned<THistoryFrameState> node{TMem_New<THistoryFrameState>()};
    if (!node)
        return nullptr;
    if (shared)
        ++shared->refCount;
    node->page = shared ? shared : TMem_New<THistoryPage>();
    return node->page ? node.release() : nullptr;
}

/// Collects the values of a document's controls within the limit on their texts.
class FormSaver {
public:
    FormSaver(THistory& history, TDocument& document) : history_(history), document_(document) {}

    bool save(TControlPlace place, TFormControl& control) {
        if (control.kind == FormControlKind::Select) {
            for (TFormControl* option : control.options) {
                ++place.option;
                if (!save(place, *option))
                    return false;
            }
            return true;
        }
        if (!control.isTextEntry() && !control.isCheckable() &&
            control.kind != FormControlKind::Option)
            return true;
        if (control.kind == FormControlKind::Password)
            return values.push({place, control.kind});

        std::optional<TFormValue> value = TFormControl_GetValue(document_, control);
        if (!value)
            return true;
        if (!fits(TStrHandle_View(value->text).size()))
            value->text.reset();
        return values.push({place, control.kind, std::move(value->text), value->checked});
    }

    TVector<THistoryFormValue> values;

private:
    bool fits(size_t length) {
        const int limit = history_.historyClass->savedTextLimit;
        if (limit <= 0 || textBytes_ + length <= static_cast<size_t>(limit)) {
            textBytes_ += length;
            return true;
        }
        TWindow& window = *history_.window;
        if (!std::exchange(overflowReported_, true))
            TBrowser_PostDocumentError(*window.engine, window, DocumentError::FormValuesTooLarge);
        return false;
    }

    THistory& history_;
    TDocument& document_;
    size_t textBytes_ = 0;
    bool overflowReported_ = false;
};

bool THistory_SaveFormValues(THistory& history, THistoryPage& page, TDocument& document) {
    FormSaver saver{history, document};
    for (TForm& form : document.dom.forms) {
        TControlPlace place{.form = form.index};
        for (TFormControl* control : form.controls) {
            if (!saver.save(place, *control))
                return false;
            ++place.control;
        }
    }
    page.formValues = std::move(saver.values);
    return true;
}

bool SaveRequest(THistoryPage& page, const TResourceHandle& shown) {
    const TResource& resource = *shown.resource;
    ScopedAtom url{TResourceHandle_GetFullUrl(shown)};
    if (!url ||
        (resource.method == HttpMethod::Post && !page.body.append(resource.requestBodyText())))
        return false;
    page.url = std::move(url);
    page.referrer.reset(TAtom_Retain(resource.referrer));
    page.method = resource.method;
    page.bodyKind = resource.requestBodyKind;
    return true;
}

TPendingScroll ScrollOf(TFrame& frame) {
    const TView& view = frame.view;
    // A page that is left before it was restored keeps the position that it was to get.
    if (view.pending.y != TPendingScroll::kNone && !view.layout.flags.has(LayoutFlag::Complete))
        return view.pending;
    const bool focused = frame.window->focusFrame == &frame;
    return {view.scrollX, view.scrollY,
            focused ? TFocusChain_IndexOfFocused(frame.document) : TPendingScroll::kNone};
}

bool SavePage(THistory& history, THistoryPage& page, TFrame& frame) {
    page.frameName.reset(TAtom_Retain(frame.name));
    page.policy = TFrame_GetScrollbarPolicy(frame);
    page.isFrameset = frame.isFrameset() && TSavedViewState_Copy(page.frameset, frame.frameset);
    page.isRootFrameset = frame.flags.has(FrameFlag::RootFrameset);
    if (!frame.shown)
        return true;
    if (!page.url && !SaveRequest(page, *frame.shown))
        return false;
    page.scroll = ScrollOf(frame);
    TDocument& document = frame.document;
    return !document.documentClass->rememberFormValues ||
           THistory_SaveFormValues(history, page, document);
}

/// An inline frame may have gone on to another page since its values were saved.
bool IsShownIn(const THistoryPage& page, const TFrame& frame) {
    const std::string_view saved = TAtom_View(page.url);
    return frame.shown && saved.substr(0, saved.find('#')) == TAtom_View(TFrame_GetUrl(frame));
}

const THistoryPage* PageWithFormValues(THistory& history, const TFrame& frame) {
    if (!history.current ||
        TFrame_GetContentFlags(frame).hasAny(ResourceFlag::Reload | ResourceFlag::Refresh))
        return nullptr;
    const THistoryFrameState* node = THistory_FindFrameState(history.current->root, frame);
    return node && IsShownIn(*node->page, frame) && !node->page->formValues.empty() ? node->page
                                                                                    : nullptr;
}

}  // namespace

void THistory_FreeFrameStateTree(THistoryFrameState* node) {
    while (node) {
        THistory_FreeFrameStateTree(node->firstChild);
        if (--node->page->refCount == 0)
            TMem_Delete(node->page);
        TMem_Delete(std::exchange(node, node->nextSibling));
    }
}

THistoryFrameState* THistory_CopyFrameStates(const THistoryFrameState& root,
                                             const THistoryFrameState* changed) {
    if (&root == changed)
        return NewNode(nullptr);
    THistoryFrameState* copy = NewNode(root.page);
    if (!copy)
        return nullptr;
    THistoryFrameState** link = &copy->firstChild;
    for (const THistoryFrameState* child = root.firstChild; child; child = child->nextSibling) {
        if (!(*link = THistory_CopyFrameStates(*child, changed))) {
            THistory_FreeFrameStateTree(copy);
            return nullptr;
        }
        link = &(*link)->nextSibling;
    }
    return copy;
}

bool THistory_SaveFrameStates(THistory& history, THistoryFrameState*& slot, TFrame& frame) {
    if (!slot && !(slot = NewNode(nullptr)))
        return false;
    if (!SavePage(history, *slot->page, frame))
        return false;
    THistoryFrameState** link = &slot->firstChild;
    for (TFrame* child = frame.firstChild; child; child = child->nextSibling) {
        if (!THistory_SaveFrameStates(history, *link, *child))
            return false;
        link = &(*link)->nextSibling;
    }
    THistory_FreeFrameStateTree(std::exchange(*link, nullptr));
    return true;
}

THistoryFrameState* THistory_FindFrameState(THistoryFrameState* root, const TFrame& frame) {
    if (!frame.parent)
        return root;
    THistoryFrameState* parent = THistory_FindFrameState(root, *frame.parent);
    THistoryFrameState* node = parent ? parent->firstChild : nullptr;
    for (const TFrame* each = frame.parent->firstChild; node && each != &frame;
         each = each->nextSibling)
        node = node->nextSibling;
    return node;
}

bool THistory_HasFormValues(THistory& history, const TFrame& frame) {
    return PageWithFormValues(history, frame) != nullptr;
}

std::optional<TSavedFormValue> THistory_FindFormValue(THistory& history, const TFrame& frame,
                                                      FormControlKind kind, int formIndex,
                                                      int controlIndex, int optionIndex) {
    const THistoryPage* page = PageWithFormValues(history, frame);
    if (!page)
        return std::nullopt;
    const TControlPlace place{
        formIndex, controlIndex,
        kind == FormControlKind::Option ? optionIndex : TControlPlace::kNoOption};
    const THistoryFormValue* value =
        std::ranges::lower_bound(page->formValues, place, {}, &THistoryFormValue::place);
    if (value == page->formValues.end() || value->place != place || value->kind != kind)
        return std::nullopt;
    return TSavedFormValue{TStrHandle_View(value->text), value->checked};
}
