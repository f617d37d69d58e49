/*
 * Edits assorted settings: default browser, mail application, search, software keyboard and, in a
 * dialog of its own, the User-Agent. The page's check boxes share one click handler, which writes
 * to the record at once and then updates the mail fields that depend on it. The mail command is
 * read only in OnOK, which also settles the case of a missing command. The User-Agent dialog holds
 * back its changes until OK and then passes the resulting name to the engine.
 */
#include "core/host/set_up.h"
#include "platform/form.h"
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/frame/message_box.h"
#include "shell/settings/option_pages.h"

namespace {

constexpr std::string_view kBlanks = " \t";
/// What the engine takes of a User-Agent, in bytes.
constexpr size_t kLongestUserAgent = 1023;

std::string Trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    // Text of nothing but blanks gives an empty result, so OnOK treats it like a command that was
    // never typed.
    if (first == std::string_view::npos)
        return {};
    return std::string{text.substr(first, text.find_last_not_of(kBlanks) - first + 1)};
}

}  // namespace

qp_OptionOther::qp_OptionOther(platform::PropertySheet& sheet, CBrowserPref& pref)
    : COptionPage{sheet, "Misc", pref}, advanced_{*this, "Advanced Setting", [this] {
                                                      CUserAgentDlg dialog{pref_};
                                                      dialog.DoModal();
                                                  }} {
    // The inner handler copies the member pointer and refers to the box, a member of the page, so
    // it stays valid after this helper goes out of scope.
    const auto store = [this](platform::CheckBox& box, bool CBrowserPref::*setting) {
        box.onClick = [this, &box, setting] {
            pref_.*setting = box.IsChecked();
            // Runs for unrelated boxes too, where it merely sets the same state again.
            EnableMailFields();
        };
    };
    store(defaultBrowser_, &CBrowserPref::isDefaultBrowser);
    store(useMailto_, &CBrowserPref::useMailto);
    store(useUserMail_, &CBrowserPref::useUserMail);
    store(caseSensitive_, &CBrowserPref::caseSensitiveSearch);
    store(softKeyboard_, &CBrowserPref::softKeyboardPopsUp);
    store(windowResize_, &CBrowserPref::windowResize);

    // Headings rather than frames, which would make the page scroll sideways on the smallest
    // screen.
    platform::Form{*this}
        .Add(defaultBrowser_)
        .Text("E-mail application")
        .Add(useMailto_)
        .Add(useUserMail_)
        .Field("Command :", mailCommand_)
        .Text("Page Search Option")
        .Add(caseSensitive_)
        .Text("Software keyboard")
        .Add(softKeyboard_)
        .Add(windowResize_)
        .Buttons({&advanced_});
}

void qp_OptionOther::OnInitDialog() {
    defaultBrowser_.SetChecked(pref_.isDefaultBrowser);
    useMailto_.SetChecked(pref_.useMailto);
    useUserMail_.SetChecked(pref_.useUserMail);
    mailCommand_.SetText(pref_.userMailCommandLine);
    caseSensitive_.SetChecked(pref_.caseSensitiveSearch);
    softKeyboard_.SetChecked(pref_.softKeyboardPopsUp);
    windowResize_.SetChecked(pref_.windowResize);
    EnableMailFields();
}

// The two settings form a chain: the command can be edited only if mail links are handled and the
// user's own application is chosen. It reads the record, so the record must be up to date first.
void qp_OptionOther::EnableMailFields() {
    useUserMail_.Enable(pref_.useMailto);
    mailCommand_.Enable(pref_.useMailto && pref_.useUserMail);
}

void qp_OptionOther::OnOK() {
    pref_.userMailCommandLine = Trimmed(mailCommand_.Text());
    // A command is required only when both mail settings are on; otherwise an empty one is stored
    // and accepted.
    if (!pref_.useMailto || !pref_.useUserMail || !pref_.userMailCommandLine.empty())
        return;
    // The message appears only while there is a main frame, but the setting is turned off below in
    // either case.
    if (Shell_GetApp().mainFrame)
        Shell_MessageBox("E-mail application not specified.  Starting the default application.",
                         "Start Application", kWarningBox);
    pref_.useUserMail = false;
}

CUserAgentDlg::CUserAgentDlg(CBrowserPref& pref) : Dialog{"Edit User Agent"}, pref_{pref} {
    // Changes only the edit's state; the record is left alone, so Cancel has nothing to undo.
    use_.onClick = [this] { name_.Enable(use_.IsChecked()); };
    platform::Form{*this}.Add(use_).Add(name_).Buttons({&ok_, &cancel_});
}

void CUserAgentDlg::OnInitDialog() {
    use_.SetChecked(pref_.useCustomUserAgent);
    name_.SetText(pref_.customUserAgent);
    name_.Enable(pref_.useCustomUserAgent);
}

// The engine's refusal (out of memory) changes nothing here: the record keeps the new values.
void CUserAgentDlg::OnOK() {
    pref_.customUserAgent = name_.Text();
    pref_.useCustomUserAgent = use_.IsChecked();
    // The name is asked of the record, so both fields are stored before this. The length limit is
    // applied after encoding because it counts bytes, not characters.
    const std::string bytes = platform::Encode(pref_.UserAgentName());
    (void)TBrowser_SetUserAgent(Shell_GetEngine(),
                                std::string_view{bytes}.substr(0, kLongestUserAgent));
    EndDialog(platform::kDialogOk);
}
