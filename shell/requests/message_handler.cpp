/*
 * Receives the engine's messages, puts them to the user or to the shell's own parts, and sends the
 * answers back. Handle sorts them by kind: most go through Answer, whose result Handle sends,
 * while authentication and script prompts send their own reply while the strings it carries are
 * still in scope. The dialogs for scripts all run through RunScriptDialog. Messages about the
 * connection keep their state in the host, where it lasts from one message to the next.
 */
#include "shell/requests/message_handler.h"

#include "core/browser.h"
#include "core/frames/frame_stop.h"
#include "core/host/set_up.h"
#include "core/loading/frame_load.h"
#include "shell/app/app.h"
#include "shell/app/host.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"
#include "shell/net/dial_up.h"
#include "shell/requests/download.h"
#include "shell/requests/mail.h"
#include "shell/requests/questions.h"
#include "shell/requests/script_dialogs.h"

namespace {

constexpr std::string_view kWarningCaption = "Browser Warning";

std::string ScriptText(const THostMsg& message, TStrHandle text) {
    return Shell_MultiByteToWide(TStrHandle_View(text), Shell_GetTextCharset(message.frame));
}

/// The 8-bit texts of the engine lose what their character set lacks, so a form whose typed text
/// lost some goes only when the user agrees. `form` is the frame that sends it.
bool MaySendLostText(const TResourceRequest& request, const TFrame* form) {
    std::string_view names = TStrHandle_View(request.lostFields);
    if (names.empty())
        return true;
    std::string fields;
    // The names are separated by line breaks: "name\ncity" becomes "name", "city", each in its own
    // quotes. The last one has no break after it, so the whole rest is taken and removed.
    while (!names.empty()) {
        const size_t end = names.find('\n');
        fields.append(fields.empty() ? "\"" : ", \"")
            .append(Shell_MultiByteToWide(names.substr(0, end), Shell_GetTextCharset(form)))
            .append("\"");
        names.remove_prefix(end == std::string_view::npos ? names.size() : end + 1);
    }
    return Shell_MessageBox("Some characters typed in " + fields +
                                " cannot be sent to this page, and would arrive as \"?\".\n"
                                "Send anyway?",
                            kWarningCaption, kOkCancelBox);
}

}  // namespace

void CHostMessageHandler::Handle(THostMsg& message) {
    // The test by ">" relies on the order of the kinds: one that is added behind
    // HostMsg_ObjectNotify is abandoned here and does not reach Answer. The two notifications
    // themselves are neither answered nor abandoned.
    if (message.kind == HostMsg_FrameText || message.kind > HostMsg_ObjectNotify)
        THostMsg_Abandon(message);
    else if (message.kind == HostMsg_Authenticate)
        OnAuthenticate(message);
    else if (message.kind == HostMsg_ScriptPrompt)
        OnScriptPrompt(message);
    else if (message.kind != HostMsg_ElementNotify && message.kind != HostMsg_ObjectNotify)
        TBrowser_ReplyHostMsg(host_.GetEngine(), message, Answer(message));
}

// The braces fill the first member of THostAnswer with the yes or no. Cases that end in "break"
// only tell the shell something.
THostAnswer CHostMessageHandler::Answer(THostMsg& message) {
    switch (message.kind) {
    case HostMsg_LoadRequest: return {OnLoadRequest(message)};
    case HostMsg_ConfirmHistoryMove: return {OnConfirmHistoryMove()};
    case HostMsg_ConfirmCookie: return {OnConfirmCookie(message.cookie)};
    case HostMsg_ConfirmRedirect: return {OnConfirmRedirect(message.redirect)};
    case HostMsg_ConfirmPost: return {OnConfirmPost(message.repost)};
    case HostMsg_ConfirmCertificate: return {OnConfirmCertificate(message.certificate)};
    case HostMsg_SelectCertificate:
        return {.certificate = OnSelectCertificate(message.selectCertificate)};
    case HostMsg_ScriptAlert: OnScriptAlert(message); break;
    case HostMsg_ScriptConfirm: return {OnScriptConfirm(message)};
    case HostMsg_OpenWindow: return OnOpenWindow(message);
    case HostMsg_CloseWindow: return {OnCloseWindow(message)};
    case HostMsg_Download: OnDownload(*message.download); break;
    case HostMsg_DownloadEnd: OnDownloadEnd(*message.download); break;
    case HostMsg_FrameChanged: OnFrameChanged(message); break;
    case HostMsg_ConnectRequest: OnConnectRequest(message.connectState); break;
    case HostMsg_LoadError: OnLoadError(message.loadError); break;
    case HostMsg_XmlError: OnXmlError(); break;
    case HostMsg_WmlError: OnWmlError(message.wmlError); break;
    case HostMsg_DocumentError: OnDocumentError(message.documentError); break;
    default: break;
    }
    // A default answer for the kinds that ask nothing. Handle sends it all the same, so these
    // messages get a reply too.
    return {};
}

bool CHostMessageHandler::OnLoadRequest(const THostMsg& message) {
    Shell_GetMainFrame().refreshButtonBarAfterLoad = true;
    const TLoadRequestMsg& load = message.loadRequest;
    // The filter comes first, so a "mailto:" URL does not lead to the question about lost text.
    // The names of the fields are read in the character set of the opener if there is one, as the
    // form was sent from there, and otherwise in that of the message's frame.
    return Shell_FilterLoadRequest(TAtom_View(load.request.url)) &&
           MaySendLostText(load.request, load.opener ? load.opener : message.frame);
}

bool CHostMessageHandler::OnConfirmHistoryMove() {
    Shell_GetMainFrame().refreshButtonBarAfterLoad = true;
    return true;
}

void CHostMessageHandler::OnDownload(TDownloadItem& item) {
    Shell_OfferDownload(item);
}

void CHostMessageHandler::OnDownloadEnd(TDownloadItem& item) {
    TDownloadTable_CancelItem(host_.GetEngine().downloads, item);
}

void CHostMessageHandler::OnAuthenticate(THostMsg& message) {
    TBrowser& engine = host_.GetEngine();
    const TAuthenticateMsg& challenge = message.authenticate;
    const std::string_view realm = TStrHandle_View(challenge.realm);
    // The store holds what was given to the page's server, which a proxy must not get.
    const auto stored = challenge.forProxy
                            ? std::nullopt
                            : TBrowser_GetCredentials(engine, TAtom_View(challenge.url), realm);
    // Both parts are needed to answer without asking. An entry that lacks one leads to the dialog,
    // and so does a proxy's challenge, for which nothing was looked up.
    if (stored && stored->user && stored->password) {
        TBrowser_ReplyHostMsg(
            engine, message,
            {true, TStrHandle_View(stored->user), TStrHandle_View(stored->password)});
        return;
    }
    CUserAuthDlg dialog{Shell_AddressToWide(realm)};
    const bool accepted = dialog.DoModal() == platform::kDialogOk;
    // Cancel is answered as well, with a false first member, so that the engine hears of either
    // outcome.
    TBrowser_ReplyHostMsg(
        engine, message,
        {accepted, Shell_WideToAddress(dialog.user()), Shell_WideToAddress(dialog.password())});
}

bool CHostMessageHandler::RunScriptDialog(CScriptDlg& dialog, TFrame* frame) {
    // The timer runs just as long as the dialog is open. A return between start and stop would
    // leave it running.
    Shell_GetMainFrame().StartTimer2();
    const bool accepted = dialog.DoModal() == platform::kDialogOk;
    Shell_GetMainFrame().StopTimer2();
    // The check box counts whichever button closed the dialog, and the button's answer is still
    // returned. A message may come without a frame, and then there is nothing to discard.
    if (dialog.SuppressesDialogs() && frame)
        TFrame_DiscardTree(*frame);
    return accepted;
}

void CHostMessageHandler::OnScriptAlert(const THostMsg& message) {
    CScriptAlertDlg dialog{ScriptText(message, message.script.text)};
    RunScriptDialog(dialog, message.frame);
}

bool CHostMessageHandler::OnScriptConfirm(const THostMsg& message) {
    CScriptConfirmDlg dialog{ScriptText(message, message.script.text)};
    return RunScriptDialog(dialog, message.frame);
}

void CHostMessageHandler::OnScriptPrompt(THostMsg& message) {
    // Read once, as the check of the answer and its conversion must use the same character set.
    const Charset charset = Shell_GetTextCharset(message.frame);
    CScriptPromptDlg dialog{ScriptText(message, message.script.text),
                            ScriptText(message, message.script.defaultText)};
    bool accepted = RunScriptDialog(dialog, message.frame);
    // An answer that would lose characters goes back to the user, unless the user lets it go.
    while (accepted && !Shell_CharsetHolds(dialog.answer(), charset) &&
           !Shell_MessageBox("Some characters of the answer cannot be given to this page, and "
                             "would arrive as \"?\".\nGive it anyway?",
                             kWarningCaption, kOkCancelBox))
        accepted = RunScriptDialog(dialog, message.frame);
    // Converted after Cancel too; the accepted flag of the reply tells the two cases apart. Cancel
    // in a repeated dialog also ends the loop above, with the flag false.
    const std::string answer = Shell_WideToMultiByte(dialog.answer(), charset);
    TBrowser_ReplyHostMsg(host_.GetEngine(), message, {.accepted = accepted, .text = answer});
}

THostAnswer CHostMessageHandler::OnOpenWindow(const THostMsg& message) {
    const TOpenWindowMsg& open = message.openWindow;
    // The questions about the request come before the one about the window, and their outcome does
    // not decide whether the window opens.
    const bool loads = open.hasRequest && Shell_FilterLoadRequest(TAtom_View(open.request.url)) &&
                       MaySendLostText(open.request, message.frame);
    CScriptConfirmDlg dialog{"Open window?"};
    if (!RunScriptDialog(dialog, message.frame))
        return {};
    Shell_GetMainFrame().refreshButtonBarAfterLoad = true;
    TFrame* opened = TFrame_OpenInNewWindow(*message.frame, open.name, open.features, open.origin);
    // Two separate results: accepted says whether the request is to be loaded, and frame which
    // window was opened. A window without a request therefore gives false together with a frame.
    return {.accepted = loads && opened, .frame = opened};
}

bool CHostMessageHandler::OnCloseWindow(const THostMsg& message) {
    CMainFrame& frame = Shell_GetMainFrame();
    // The last window stays, whoever wants it closed, and the user is not asked about it.
    if (frame.windows.size() <= 1)
        return false;
    // Only a script's wish to close needs the user's consent; with other reasons the window goes
    // at once.
    if (message.closeReason == CloseReason::Script) {
        CScriptConfirmDlg dialog{"Close window?"};
        if (!RunScriptDialog(dialog, message.frame))
            return false;
    }
    host_.CloseWindowOfPage(message.hostWindow);
    frame.SetBusy(false);
    return true;
}

void CHostMessageHandler::OnFrameChanged(const THostMsg& message) {
    CMainFrame& frame = Shell_GetMainFrame();
    const TWindow* current = frame.GetCurrentEngineWindow();
    // The address is restored only for the top frame of the window on view, so a change in an
    // inner frame or in another window leaves it alone. Text that the user is typing is not
    // overwritten either.
    if (current && current->topFrame == message.frame && !frame.IsTypingLocation())
        frame.RestoreLocationText();
}

void CHostMessageHandler::OnConnectRequest(ConnectState state) {
    CMainFrame& frame = Shell_GetMainFrame();
    switch (state) {
    case ConnectState::LoadsStarted:
        host_.loading = true;
        // Must be tested before SetBusy(true) below. A new period, with its refusal forgotten,
        // begins only if the frame was idle; loads that start while others run keep the period,
        // and with it the refusal.
        if (!frame.IsBusy())
            host_.period = {};
        frame.SetBusy(true);
        break;
    case ConnectState::NetworkNeeded: Connect(); break;
    case ConnectState::LoadsEnded:
        // The period is not reset here but at the next start from idle.
        host_.loading = false;
        frame.SetBusy(false);
        frame.buttonBar().UpdateButtons();
        host_.SaveVisited();
        break;
    }
}

// Does nothing if there is a connection already. Otherwise it dials, and if that fails, it stops
// the loads in all windows and hangs up.
void CHostMessageHandler::Connect() {
    if (Shell_IsEntryConnected())
        return;
    // After one failure in this period the test ends before Shell_DialUpConnect, so the remaining
    // loads do not make it dial again.
    if (!host_.period.dialRefused && Shell_DialUpConnect()) {
        Shell_GetMainFrame().ShowConnectionState();
        return;
    }
    host_.StopAllWindows();
    Shell_DialUpHangUp();
    // The exchange returns the old value: false at the first failure, which shows the message, and
    // true at later ones, which stay silent. The flag is set before the box opens.
    if (!std::exchange(host_.period.dialRefused, true))
        Shell_MessageBox("Cannot read page.\n", "Browser Warning", kWarningBox);
}
