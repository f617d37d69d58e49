// A message's life after it was queued: freeing it, and acting on its answer.
#include "core/host/message.h"

#include "core/browser.h"
#include "core/loading/frame_load.h"
#include "core/loading/network.h"
#include "core/loading/progress.h"
#include "core/loading/secure_questions.h"
#include "dom/host/script_dialog.h"

namespace {

void Release(TAtom* atom) {
    TAtom_Release(atom);
}

void Release(TStrHandle string) {
    TMem_DisposeHandle(string);
}

// Releases the arguments from left to right; they may mix atoms and strings, as a cookie's URL and
// text do.
template <typename... Parts>
void ReleaseAll(Parts... parts) {
    (Release(parts), ...);
}

// Frees only what the payload owns; pointers to loads, dialogs and frames are borrowed and stay
// untouched. The kind picks the union member, so a kind that gains an owned field needs its
// release here as well, or the field leaks.
void FreePayload(THostMsg& msg) {
    switch (msg.kind) {
    case HostMsg_LoadRequest: return TResourceRequest_Release(msg.loadRequest.request);
    case HostMsg_ConfirmHistoryMove:
        return ReleaseAll(msg.historyMove.currentUrl, msg.historyMove.targetUrl);
    case HostMsg_ConfirmCookie: return ReleaseAll(msg.cookie.url, msg.cookie.cookie);
    case HostMsg_ConfirmRedirect: return ReleaseAll(msg.redirect.url, msg.redirect.target);
    case HostMsg_ConfirmPost: return ReleaseAll(msg.repost.url, msg.repost.data);
    case HostMsg_Authenticate:
        return ReleaseAll(msg.authenticate.challenge, msg.authenticate.realm, msg.authenticate.url,
                          msg.authenticate.proxyHost);
    case HostMsg_ConfirmCertificate:
    case HostMsg_SelectCertificate: return THostMsg_FreeCertificates(msg);
    case HostMsg_ScriptAlert:
    case HostMsg_ScriptConfirm:
    case HostMsg_ScriptPrompt: return ReleaseAll(msg.script.text, msg.script.defaultText);
    case HostMsg_OpenWindow:
        TResourceRequest_Release(msg.openWindow.request);
        return ReleaseAll(msg.openWindow.name, msg.openWindow.features);
    case HostMsg_NetworkNotify: return Release(msg.networkNotify.url);
    case HostMsg_FrameNotify: return Release(msg.frameNotify.url);
    case HostMsg_LoadError: return Release(msg.loadError.url);
    case HostMsg_XmlError: return ReleaseAll(msg.xmlError.text, msg.xmlError.url);
    case HostMsg_WmlError:
        return ReleaseAll(msg.wmlError.url, msg.wmlError.referrer, msg.wmlError.text,
                          msg.wmlError.path);
    case HostMsg_DocumentError: return Release(msg.documentError.url);
    case HostMsg_FrameText: return ReleaseAll(msg.frameText.mask, msg.frameText.value);
    case HostMsg_ElementNotify:
        return ReleaseAll(msg.elementNotify.url, msg.elementNotify.name, msg.elementNotify.text);
    case HostMsg_ObjectNotify: return Release(msg.objectText);
    default:
        // Kinds below 101 that get here own nothing, for example HostMsg_CloseWindow,
        // HostMsg_FrameChanged or an emptied message's HostMsg_None, which is -1.
        if (msg.kind < HostMsg_FirstCustom)
            return;
        if (msg.custom.release)
            msg.custom.release(msg);
        return TMem_Free(msg.custom.data);
    }
}

bool CompleteLoadRequest(THostMsg& msg, bool accepted) {
    // A refusal counts as done; an accepted load is done only if it could be started.
    const bool done = !accepted || TFrame_StartLoad(*msg.frame, msg.loadRequest.request);
    // Sent after a refusal or a failed start too, since it pairs with the Started that
    // TBrowser_PostLoadRequest reported.
    TWindow_NotifyProgress(*msg.window, LoadEvent::Ended, *msg.frame);
    return done;
}

bool CompleteScriptDialog(THostMsg& msg, const THostAnswer& answer) {
    TScriptDialog* dialog =
        TBrowser_EndDialog(*msg.engine, msg.script.dialog, ScriptDialogState::Answered);
    if (!dialog)
        return true;
    dialog->accepted = answer.accepted;
    if (msg.kind != HostMsg_ScriptPrompt || !answer.accepted)
        return true;
    // The new copy is made before the old text is disposed of. If copying fails, the dialog is
    // left with a null text and the reply answers false.
    TMem_DisposeHandle(std::exchange(dialog->text, TStrHandle_FromBytes(answer.text)));
    return dialog->text != nullptr;
}

bool CompleteOpenWindow(THostMsg& msg, const THostAnswer& answer) {
    TOpenWindowMsg& open = msg.openWindow;
    if (TScriptDialog* dialog =
            TBrowser_EndDialog(*msg.engine, open.dialog, ScriptDialogState::Answered)) {
        // The dialog's result follows the frame, not the host's `accepted`. An accepted answer
        // with a null frame gives the dialog false, and the reply fails as well if there was a
        // request to load.
        dialog->accepted = answer.frame != nullptr;
        dialog->openedFrame = answer.frame;
    }
    if (!open.hasRequest || !answer.accepted)
        return true;
    return answer.frame && TFrame_StartLoad(*answer.frame, open.request);
}

/// For these questions, "no" is the same as no answer.
bool RefusesByAbandoning(THostMsgKind kind) {
    return kind == HostMsg_ConfirmRedirect || kind == HostMsg_ConfirmPost ||
           kind == HostMsg_Authenticate;
}

// True means that nothing failed, so a declined cookie gives true. The redirect, repost and
// credentials cases do not look at `accepted`, because TBrowser_ReplyHostMsg brings them here only
// for a yes.
bool Complete(TBrowser& engine, THostMsg& msg, const THostAnswer& answer) {
    switch (msg.kind) {
    case HostMsg_LoadRequest: return CompleteLoadRequest(msg, answer.accepted);
    case HostMsg_ConfirmHistoryMove:
        return THistory_GoConfirmed(msg.window->history, msg.historyMove.steps, answer.accepted);
    case HostMsg_ConfirmCookie:
        return !answer.accepted ||
               TCookieJar_SetCookie(*msg.cookie.jar, msg.cookie.url->text(),
                                    TStrHandle_View(msg.cookie.cookie)) == Status::Ok;
    case HostMsg_ConfirmRedirect:
        THttpLoad_AcceptRedirect(*msg.redirect.load, msg.redirect.target);
        return true;
    case HostMsg_ConfirmPost: THttpLoad_AnswerRepost(*msg.repost.load); return true;
    case HostMsg_Authenticate:
        return THttpLoad_AnswerCredentials(*msg.authenticate.load, answer.user, answer.password);
    case HostMsg_ConfirmCertificate:
    case HostMsg_SelectCertificate: THostMsg_AnswerCertificates(msg, answer); return true;
    case HostMsg_ScriptAlert:
    case HostMsg_ScriptConfirm:
    case HostMsg_ScriptPrompt: return CompleteScriptDialog(msg, answer);
    case HostMsg_OpenWindow: return CompleteOpenWindow(msg, answer);
    case HostMsg_CloseWindow:
        if (answer.accepted)
            TBrowser_DropHostMsgsForWindow(engine, msg.window);
        return true;
    default:
        // Reports, and custom messages without a reply hook, have nothing to act on and count as
        // done.
        return msg.kind < HostMsg_FirstCustom || !msg.custom.reply ||
               msg.custom.reply(engine, msg, answer);
    }
}

}  // namespace

void THostMsg_Init(THostMsg& msg) {
    msg = THostMsg{};
}

void THostMsg_Free(THostMsg& msg) {
    // A requester must not wait for ever because the host forgot it.
    THostMsg_Abandon(msg);
    // The payload goes only after the abandon callback has run, since callbacks read it, as the
    // script dialog's does. Emptying comes last and resets both the kind and the callback, which
    // is what a second free then finds.
    FreePayload(msg);
    THostMsg_Init(msg);
}

void THostMsg_Abandon(THostMsg& msg) {
    // The flag is set before the callback runs, so a callback that leads back here does not run
    // twice.
    if (!std::exchange(msg.settled, true) && msg.abandon)
        msg.abandon(msg);
}

bool TBrowser_ReplyHostMsg(TBrowser& engine, THostMsg& msg, const THostAnswer& answer) {
    if (!answer.accepted && RefusesByAbandoning(msg.kind))
        THostMsg_Abandon(msg);
    // A refused redirect is already settled by now, so Complete is skipped and the result is true;
    // a refused cookie is still open and goes to Complete. A second reply to the same message does
    // nothing and also gives true.
    const bool done = std::exchange(msg.settled, true) || Complete(engine, msg, answer);
    TBrowser_WakeUp(engine);
    return done;
}
