// The calls that wait for the host: alert, confirm, prompt and window.open. Only the script that
// asks waits; it is run again on later ticks until it finds its answer.
#include "dom/bindings/location.h"
#include "dom/bindings/member_tables.h"
#include "dom/engine_calls.h"
#include "dom/frame_calls.h"
#include "dom/host/script_host.h"

namespace {

/// `post(browser, dialog)` asks the question, and `read(dialog)` makes the answer a value. A
/// question that was dropped reads as one that was refused.
template <typename Post, typename Read>
TJsValue TJsWindow_DialogWorker(const TDomCall& call, Post post, Read read) {
    TScriptDocState& state = TScriptDocState_Of(call.context);
    if (state.dialogAsker == &call.context && state.dialog.state != ScriptDialogState::Waiting) {
        TJsValue answer = read(state.dialog);
        TScriptDocState_EndDialog(state);
        return answer;
    }
    if (!state.dialogAsker) {
        state.dialog.frame = state.frame->self;
        if (!post(*state.host->browser, state.dialog)) {
            TJsContext_Abort(call.context);
            return {};
        }
        state.dialogAsker = &call.context;
    }
    TJsContext_RequestStop(call.context);
    return {};
}

TJsValue TJsWindow_alert(const TDomCall& call) {
    return TJsWindow_DialogWorker(
        call,
        [&](TBrowser& browser, TScriptDialog& dialog) {
            return TDom_EngineCalls().postAlert(browser, dialog, call.string(0));
        },
        [](const TScriptDialog&) { return TJsValue{}; });
}

TJsValue TJsWindow_confirm(const TDomCall& call) {
    if (call.args.count() == 0)
        return TJsValue::Boolean(true);
    return TJsWindow_DialogWorker(
        call,
        [&](TBrowser& browser, TScriptDialog& dialog) {
            return TDom_EngineCalls().postConfirm(browser, dialog, call.string(0));
        },
        [](const TScriptDialog& dialog) { return TJsValue::Boolean(dialog.accepted); });
}

TJsValue TJsWindow_prompt(const TDomCall& call) {
    return TJsWindow_DialogWorker(
        call,
        [&](TBrowser& browser, TScriptDialog& dialog) {
            return TDom_EngineCalls().postPrompt(browser, dialog, call.string(0), call.string(1));
        },
        [&](const TScriptDialog& dialog) {
            return dialog.text ? call.text(TStrHandle_View(dialog.text)) : TJsValue::Null();
        });
}

/// Null for an empty text, and after an abort.
ScopedAtom AtomOf(const TDomCall& call, int argument) {
    if (call.string(argument).empty())
        return {};
    ScopedAtom atom{TAtom_Intern(call.string(argument))};
    if (!atom)
        TJsContext_Abort(call.context);
    return atom;
}

TJsValue TJsWindow_open(const TDomCall& call) {
    const std::string_view url = call.string(0);
    const ScopedAtom name = AtomOf(call, 1);
    const ScopedAtom features = AtomOf(call, 2);
    const TUrl base = TDom_FrameCalls().url(*call.callerFrame().self);
    TFrame& opener = *call.frame().self;

    // Once the host has made the window, its name would be found as that of an older one.
    const bool asked = TScriptDocState_Of(call.context).dialogAsker == &call.context;
    TFrame* existing =
        name && !asked ? TDom_FrameCalls().findTargetFrame(opener, name.get()) : nullptr;
    if (existing) {
        if (!url.empty())
            TJsDomWrapper_LoadUrl(call, TDom_FrameOf(*existing), base, url);
        return call.window(existing);
    }

    ScopedRequest request;
    if (TJsContext_HasFailed(call.context) ||
        (!asked && !url.empty() && !TJsDom_MakeRequest(call, base, url, {}, request)))
        return {};
    if (!asked && !url.empty()) {
        TResourceRequest_SetRequester(request, base);
        if (!TResourceRequest_IsPermitted(request))
            return TJsValue::Null();  // As for a window that the user does not allow.
    }
    return TJsWindow_DialogWorker(
        call,
        [&](TBrowser& browser, TScriptDialog& dialog) {
            // A new window starts out with its opener's origin, so that must be the script's own.
            return TDom_EngineCalls().postOpenWindow(browser, *call.callerFrame().self, name.get(),
                                                     features.get(),
                                                     url.empty() ? nullptr : &request, &dialog);
        },
        [&](const TScriptDialog& dialog) { return call.window(dialog.openedFrame); });
}

constexpr TDomMethodEntry kMethods[] = {
    {"alert", HostKind::Window, 1, TJsWindow_alert},
    {"confirm", HostKind::Window, 1, TJsWindow_confirm, Takes::Strings, TooFew::GoesAhead},
    {"prompt", HostKind::Window, 1, TJsWindow_prompt},
    {"open", HostKind::Window, 3, TJsWindow_open, Takes::Strings, TooFew::GoesAhead},
};

}  // namespace

const TDomMemberTable kDialogMembers{{}, kMethods};
