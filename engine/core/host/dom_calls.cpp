#include "core/host/dom_calls.h"

#include <utility>

#include "core/browser.h"
#include "core/document/document_class.h"
#include "core/frames/focus.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/frame_stop.h"
#include "core/frames/unload.h"
#include "core/history/history.h"
#include "core/host/engine_flags.h"
#include "core/host/message_queue.h"
#include "core/loading/network.h"
#include "core/view.h"
#include "core/window.h"
#include "dom/engine_calls.h"
#include "dom/frame_calls.h"
#include "page/dom_calls.h"

namespace {

bool ExchangeInTick(TBrowser& engine, bool inTick) {
    return std::exchange(engine.inTick, inTick);
}

bool HasHostMsgs(const TBrowser& engine) {
    return TBrowser_GetHostMsgCount(engine) > 0;
}

void EventDone(TDocument& document, const TDomEvent& event) {
    if (const auto hook = document.documentClass->eventHook)
        hook(document, event);
}

bool RemembersFormValues(const TDocument& document) {
    return document.documentClass->rememberFormValues;
}

bool PostScriptOpenWindow(TBrowser& engine, TFrame& opener, TAtom* name, TAtom* features,
                          TResourceRequest* request, TScriptDialog* dialog) {
    return TBrowser_PostOpenWindow(engine, opener, name, features, WindowOrigin::Script, request,
                                   dialog);
}

void CancelLoads(TFrame& frame) {
    TFrameTree_SetFlags(frame, FrameFlag::CancelLoads);
}

void PerformUnloadAction(TFrame& frame, const TUnloadAction& action) {
    TBrowser& engine = TFrame_GetEngine(frame);
    TWindow& window = *frame.window;
    switch (action.kind) {
    case TUnloadAction::Kind::None: break;
    case TUnloadAction::Kind::HistoryMove:
        if (!TBrowser_PostConfirmHistoryMove(engine, window, action.historySteps))
            window.history.moving = false;
        break;
    case TUnloadAction::Kind::CloseWindowByHost:
        TBrowser_PostCloseWindow(engine, &frame, window, CloseReason::User);
        break;
    case TUnloadAction::Kind::CloseWindowByScript:
        if (!frame.flags.has(FrameFlag::Discarded))
            TBrowser_PostCloseWindow(engine, &frame, window, CloseReason::Script);
        break;
    }
}

void ReportUnreadableFile(TFrame& frame) {
    TBrowser_PostDocumentError(TFrame_GetEngine(frame), frame, DocumentError::FileUnreadable);
}

void ReportRequiredInputEmpty(TFrame& frame) {
    TBrowser_PostDocumentError(TFrame_GetEngine(frame), frame, DocumentError::RequiredInputEmpty);
}

void ReportRefusedText(TFrame& frame, std::string_view mask, std::string_view text) {
    TBrowser_PostFrameText(TFrame_GetEngine(frame), frame, mask, text);
}

constexpr TDomEngineCalls kDomEngineCalls = {
    .isInTick = TBrowser_IsInTick,
    .exchangeInTick = ExchangeInTick,
    .wakeUp = TBrowser_WakeUp,
    .hasHostMsgs = HasHostMsgs,
    .cookieJar = TBrowser_GetCookieJar,
    .postAlert = TBrowser_PostScriptAlert,
    .postConfirm = TBrowser_PostScriptConfirm,
    .postPrompt = TBrowser_PostScriptPrompt,
    .postOpenWindow = PostScriptOpenWindow,
    .dropDialog = TBrowser_DropHostMsgsForDialog,
    .eventDone = EventDone,
    .remembersFormValues = RemembersFormValues,
};

constexpr TDomFrameCalls kDomFrameCalls = {
    .createControl = TFrame_GfxCreateFormControl,
    .setControlValue = TFrame_GfxSetFormControlValue,
    .getControlValue = TFrame_GfxGetFormControlValue,
    .addSelectOption = TFrame_GfxAddSelectOption,
    .removeSelectOption = TFrame_GfxRemoveSelectOption,
    .showControl = TFrame_GfxShowFormControl,
    .destroyControl = TFrame_GfxDestroyFormControl,
    .setControlFocus = TFrame_GfxSetFocus,
    .controlLabel = TFrame_GfxMapSpecialText,
    .repaint = TFrame_GfxRepaint,
    .scrollViewTo = TView_ScrollTo,
    .setCursor = TFrame_GfxSetCursor,
    .setSoftkey = TFrame_GfxSetSoftkey,
    .removeSoftkey = TFrame_GfxRemoveSoftkey,
    .reportUnreadableFile = ReportUnreadableFile,
    .reportRequiredInputEmpty = ReportRequiredInputEmpty,
    .reportRefusedText = ReportRefusedText,
    .cancelLoads = CancelLoads,
    .unloadTree = TFrame_DispatchEventToTree,
    .performUnloadAction = PerformUnloadAction,
    .focusElement = TWindow_FocusElement,
    .blurElement = TWindow_BlurElement,
    .focusNextFrame = TWindow_FocusNextFrame,
    .setSelectionFrame = TWindow_SetSelectionFrame,
};

}  // namespace

void TBrowser_LendDomCalls() {
    TDom_LendEngineCalls(kDomEngineCalls);
    TDom_LendFrameCalls(kDomFrameCalls);
    TPage_LendDomCalls();
}
