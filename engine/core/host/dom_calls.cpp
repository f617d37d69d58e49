#include "core/host/dom_calls.h"

#include <utility>

#include "core/browser.h"
#include "core/document/document_class.h"
#include "core/frames/focus.h"
#include "core/frames/frame_gfx.h"
#include "core/frames/frame_iter.h"
#include "core/frames/frame_stop.h"
#include "core/frames/unload.h"
#include "core/history/history.h"
#include "core/host/engine_flags.h"
#include "core/host/message_queue.h"
#include "core/loading/frame_load.h"
#include "core/loading/network.h"
#include "core/plugin/plugin_methods.h"
#include "core/plugin/plugin_queries.h"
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

void EventDone(TDomDocument& domDocument, const TDomEvent& event) {
    TDocument& document = TDocument_Of(domDocument);
    if (const auto hook = document.documentClass->eventHook)
        hook(document, event);
}

bool RemembersFormValues(const TDomDocument& document) {
    return TDocument_Of(document).documentClass->rememberFormValues;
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

constexpr TDomPluginCalls kDomPluginCalls = {
    .pluginInfo = TPluginRecord_GetInfo,
    .mimeTypeInfo = TPluginMimeType_GetInfo,
    .countPlugins = TPluginHost_CountPlugins,
    .pluginAt = TPluginHost_GetPluginAt,
    .findPlugin = TPluginHost_FindPluginByName,
    .countMimeTypes = TPluginHost_CountMimeTypes,
    .mimeTypeAt = TPluginHost_GetMimeTypeAt,
    .findMimeType = TPluginHost_FindMimeType,
    .countMimeTypesOf = TPluginHost_CountMimeTypesOf,
    .mimeTypeOf = TPluginHost_GetMimeTypeOf,
    .findMimeTypeOf = TPluginHost_FindMimeTypeOf,
    .mimeTypePlugin = TPluginHost_GetMimeTypePlugin,
    .reloadPluginWindows = TPluginHost_ReloadPluginWindows,
    .findMethod = [](TPluginInstance& instance, const TAtom* name) -> TDomPluginMethod {
        const TPluginMethod* method = TPluginObject_FindMethod(instance, name);
        return method ? TDomPluginMethod{method, TAtom_View(method->name)} : TDomPluginMethod{};
    },
    .publishes = TPluginObject_Publishes,
    .callMethod = TPluginObject_CallMethod,
};

constexpr TDomFrameCalls kDomFrameCalls = {
    .documentCharset =
        [](const TDomDocument& document) { return TDocument_GetCharset(TDocument_Of(document)); },
    .scriptSlot =
        [](TDomDocument& document, bool create) {
            return TDocument_GetScriptSlot(TDocument_Of(document), create);
        },
    .domFrame = [](TFrame& frame) -> TDomFrame& { return frame; },
    .nextInTree = [](const TFrame& frame,
                     const TFrame& root) { return TFrame_NextInTree(frame, root); },
    .isDiscarded = [](const TFrame& frame) { return frame.flags.has(FrameFlag::Discarded); },
    .awaitLayout = [](TFrame& frame) { frame.flags.set(FrameFlag::ScriptAwaitsLayout); },
    .isComplete = [](const TFrame& frame) { return frame.flags.has(FrameFlag::VisitRecorded); },
    .isFrameset = [](const TFrame& frame) { return frame.isFrameset(); },
    .isNestedFramesetCell =
        [](const TFrame& frame) { return frame.flags.has(FrameFlag::NestedFrameset); },
    .focusedCellIndex = [](const TFrame& frame) { return frame.frameset.focusChildIndex; },
    .markReadyToReplace = [](TFrame& frame) { frame.flags.set(FrameFlag::ReadyToReplace); },
    .schemes = TFrame_GetSchemes,
    .urlCharset = TFrame_GetDocumentCharset,
    .setTitle = TFrame_SetTitle,
    .startPageUrl =
        [](const TFrame& frame) { return TFrame_GetSettings(frame).text(Setting::StartPageUrl); },
    .historyLength = [](const TFrame& frame) { return frame.window->history.count; },
    .historyUrl = [](const TFrame& frame, int steps) -> TUrl {
        const THistoryEntry* entry = THistory_GetEntryInfo(frame.window->history, steps);
        return entry ? entry->url.get() : nullptr;
    },
    .goInHistory =
        [](TFrame& frame, int steps) {
            if (THistory_GetEntryAt(frame.window->history, steps))
                THistory_Go(frame.window->history, steps);
        },
    .savedFormValue =
        [](const TFrame& frame, FormControlKind kind, int formIndex, int controlIndex,
           int optionIndex) {
            return THistory_FindFormValue(frame.window->history, frame, kind, formIndex,
                                          controlIndex, optionIndex);
        },
    .url = TFrame_GetUrl,
    .pendingLoad = [](const TFrame& frame) -> const TResourceHandle* { return frame.pending; },
    .resources = TFrame_GetResources,
    .findTargetFrame =
        [](TFrame& frame, TAtom* name) {
            return TWindow_FindTargetFrame(*frame.window, frame, name);
        },
    .requestLoad = TFrame_RequestLoad,
    .requestLinkInNewWindow =
        [](TFrame& opener, TAtom* name, TResourceRequest& request) {
            return TFrame_RequestLoadInNewWindow(opener, name, WindowOrigin::Link, request);
        },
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
    .scrollViewBy = TView_ScrollBy,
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
    TDom_LendPluginCalls(kDomPluginCalls);
    TPage_LendDomCalls();
}
