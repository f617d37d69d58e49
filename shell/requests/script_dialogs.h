// The dialogs through which a page's scripts, and its server, ask the user.
#pragma once

#include "platform/dialog.h"
#include "shell/requests/soft_keyboard_edit.h"

class CScriptDlg : public platform::Dialog {
public:
    /// The user wants no more dialogs from this page.
    bool SuppressesDialogs() const { return suppress_.IsChecked(); }

protected:
    CScriptDlg(std::string_view caption, std::string_view text);
    /// Adds the check box and the buttons, below what is there so far.
    void AddChoices(platform::BoxButtons buttons);
    void OnInitDialog() override;

private:
    platform::CheckBox suppress_{*this, "Don't show dialogs for this page"};
    platform::Button ok_{*this, "OK", [this] { OnOK(); }};
    platform::Button cancel_{*this, "Cancel", [this] { OnCancel(); }};
};

class CScriptAlertDlg : public CScriptDlg {
public:
    explicit CScriptAlertDlg(std::string_view text);
};

class CScriptConfirmDlg : public CScriptDlg {
public:
    explicit CScriptConfirmDlg(std::string_view text);
};

class CScriptPromptDlg : public CScriptDlg {
public:
    CScriptPromptDlg(std::string_view question, std::string_view defaultAnswer);
    std::string answer() const { return answer_.Text(); }

private:
    void OnInitDialog() override;

    CSoftKeyboardEdit answer_{*this};
};

class CUserAuthDlg : public platform::Dialog {
public:
    explicit CUserAuthDlg(std::string_view realm);
    std::string user() const { return user_.Text(); }
    std::string password() const { return password_.Text(); }

private:
    platform::Label site_;
    CSoftKeyboardEdit user_{*this};
    CSoftKeyboardEdit password_{*this, platform::EditStyle::Password};
    platform::Button ok_{*this, "OK", [this] { OnOK(); }};
    platform::Button cancel_{*this, "Cancel", [this] { OnCancel(); }};
};
