/*
 * Lays out the boxes for a script's alert, confirmation and prompt, and the one for a user name
 * and password. For the script boxes the base constructor places the text, and the derived one
 * adds its own parts and calls AddChoices last, since the form grows downwards. Texts from a page
 * or server are limited in length before they are shown.
 */
#include "shell/requests/script_dialogs.h"

#include "platform/text.h"

using platform::BoxButtons;
using platform::Form;

namespace {

/// Of a text that a page or a server chose.
std::string_view ShownPart(std::string_view text) {
    constexpr size_t kLongestText = 2000;
    return platform::FirstCharacters(text, kLongestText);
}

}  // namespace

CScriptDlg::CScriptDlg(std::string_view caption, std::string_view text) : Dialog{caption} {
    Form{*this}.Text(ShownPart(text));
}

void CScriptDlg::AddChoices(BoxButtons buttons) {
    // An alert has no choice to offer, so its Cancel button is hidden, though it is still part of
    // the form.
    cancel_.Show(buttons == BoxButtons::OkCancel);
    Form{*this}.Add(suppress_).Buttons({&ok_, &cancel_});
}

void CScriptDlg::OnInitDialog() {
    TPlat_ShowSoftKeyboard(false);
    ok_.SetFocus();
}

CScriptAlertDlg::CScriptAlertDlg(std::string_view text) : CScriptDlg{"JavaScript Warning", text} {
    AddChoices(BoxButtons::Ok);
}

CScriptConfirmDlg::CScriptConfirmDlg(std::string_view text)
    : CScriptDlg{"JavaScript Confirm", text} {
    AddChoices(BoxButtons::OkCancel);
}

CScriptPromptDlg::CScriptPromptDlg(std::string_view question, std::string_view defaultAnswer)
    : CScriptDlg{"JavaScript Prompt", question} {
    answer_.SetText(defaultAnswer);
    Form{*this}.Add(answer_);
    AddChoices(BoxButtons::OkCancel);
}

// Replaces the base version without calling it, since that would put the soft keyboard away and
// give the focus to OK. The default answer is selected, so typing replaces it.
void CScriptPromptDlg::OnInitDialog() {
    answer_.SetFocus();
    answer_.SelectAll();
}

CUserAuthDlg::CUserAuthDlg(std::string_view realm)
    : Dialog{"User Authentication"}, site_{*this, ShownPart(realm)} {
    Form{*this}
        .Text("Enter User ID and Password.")
        .Field("Site :", site_)
        .Field("User ID :", user_)
        .Field("Password :", password_)
        .Buttons({&ok_, &cancel_});
}
