#include "core/host/dom_calls.h"

#include <utility>

#include "core/browser.h"
#include "core/document/document_class.h"
#include "core/frames/focus.h"
#include "core/frames/frame_gfx.h"
#include "core/host/engine_flags.h"
#include "core/host/message_queue.h"
#include "core/loading/network.h"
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

constexpr TDomEngineCalls kDomEngineCalls = {
    .isInTick = TBrowser_IsInTick,
    .exchangeInTick = ExchangeInTick,
    .wakeUp = TBrowser_WakeUp,
    .hasHostMsgs = HasHostMsgs,
    .cookieJar = TBrowser_GetCookieJar,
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
    .setCursor = TFrame_GfxSetCursor,
    .setSoftkey = TFrame_GfxSetSoftkey,
    .removeSoftkey = TFrame_GfxRemoveSoftkey,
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
