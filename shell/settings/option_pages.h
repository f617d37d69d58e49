// The pages of the settings sheet. Each edits the application's settings record in place: most
// controls write into it as they change, and a page's OK step stores the rest. Nothing is rolled
// back when the sheet is cancelled.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/lists.h"
#include "shell/requests/soft_keyboard_edit.h"

struct CBrowserPref;
class CBuiltinTypeTable;

namespace platform {
class Registry;
}

/// A page of the sheet, with the record that it edits.
class COptionPage : public platform::PropertyPage {
protected:
    COptionPage(platform::PropertySheet& sheet, std::string_view title, CBrowserPref& pref)
        : PropertyPage{sheet, title}, pref_{pref} {}

    CBrowserPref& pref_;
};

/// "General": history, cookies, referrer, cursor keys and the home page.
class qp_OptionBasic : public COptionPage {
public:
    qp_OptionBasic(platform::PropertySheet& sheet, CBrowserPref& pref);
    void OnHomeSettings();

private:
    void OnInitDialog() override;
    void OnOK() override;
    void OnKeyModeChosen(int index);

    CSoftKeyboardEdit visits_{*this, platform::EditStyle::Digits};
    CSoftKeyboardEdit days_{*this, platform::EditStyle::Digits};
    platform::ComboBox cookies_{*this};
    platform::ComboBox referer_{*this};
    platform::ComboBox keyMode_{*this};
    platform::CheckBox backForwardKeys_{*this, "Back/Forward with left/right keys"};
    platform::Button home_{*this, "Home", [this] { OnHomeSettings(); }};
};

/// "Display": images, zoom, text size and what pages may use.
class qp_OptionView : public COptionPage {
public:
    qp_OptionView(platform::PropertySheet& sheet, CBrowserPref& pref);

private:
    void OnInitDialog() override;
    void OnShowImages(bool shown);

    std::vector<std::unique_ptr<platform::CheckBox>> switches_;
    platform::CheckBox* animations_ = nullptr;
    platform::ComboBox zoom_{*this};
    platform::ComboBox textSize_{*this};
    platform::Window spacer_{*this};
};

/// "Network": the proxy and dial-up.
class qp_OptionConnect : public COptionPage {
public:
    qp_OptionConnect(platform::PropertySheet& sheet, CBrowserPref& pref);
    void OnNoProxyHosts();

private:
    void OnInitDialog() override;
    void OnOK() override;
    void EnableProxyFields();
    void EnableDialUpFields();
    void FillConnections();
    void OnConnectionChosen(int index);

    platform::CheckBox useProxy_{*this, "Use proxy"};
    CSoftKeyboardEdit address_{*this};
    CSoftKeyboardEdit port_{*this, platform::EditStyle::Digits};
    platform::Button noProxy_{*this, "No-Proxy Host Setting", [this] { OnNoProxyHosts(); }};
    platform::CheckBox useDialUp_{*this, "Use Dial-Up"};
    CSoftKeyboardEdit timeOut_{*this, platform::EditStyle::Digits};
    platform::ComboBox connection_{*this};
    platform::CheckBox dialogOnDial_{*this, "Prompt before (dis)connecting"};
    platform::CheckBox disconnect_{*this, "Disconnect on terminating browser"};
    /// Indexes of the phonebook entries that the list shows, in its order.
    std::vector<int> entries_;
};

/// The index of the phonebook entry of that name, ignoring case; else of the first that begins
/// with it, searched from the second entry round to the first; else -1.
int Shell_FindPhonebookEntry(const std::vector<std::string>& names, std::string_view name);

/// "Memory": the disk cache and the low-memory warning. The memory watcher rests while the page is
/// open, and runs again with the new limit when the sheet closes.
class qp_OptionMemory : public COptionPage {
public:
    // The spin counts steps of 128 KB.
    static constexpr int kCacheSpinLowest = 4;
    static constexpr int kCacheSpinHighest = 16;
    static constexpr int kLowestMemoryLimit = 0;
    static constexpr int kHighestMemoryLimit = 4;

    qp_OptionMemory(platform::PropertySheet& sheet, CBrowserPref& pref);
    ~qp_OptionMemory() override;

private:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnEvent(const platform::Event& event) override;
    void CheckCacheSize();
    void CheckMemoryLimit();
    void OnDeleteCache();
    void RestartWatcher();

    platform::CheckBox useCache_{*this, "Use Cache"};
    platform::Edit cacheSize_{*this, platform::EditStyle::Digits};
    platform::Spin cacheSpin_{*this, kCacheSpinLowest, kCacheSpinHighest};
    platform::Button deleteCache_{*this, "Delete Cache", [this] { OnDeleteCache(); }};
    platform::Edit memoryLimit_{*this, platform::EditStyle::Digits};
    platform::Spin memorySpin_{*this, kLowestMemoryLimit, kHighestMemoryLimit};
    bool watcherStopped_ = false;
};

/// One row of the Helper page, or one choice of the Add Helper dialog.
struct HelperRow {
    std::string extension;
    std::string application;
    std::string description;
};

/// "Helper": which downloaded types are handed to the desktop's programs.
class qp_OptionHelper : public COptionPage {
public:
    qp_OptionHelper(platform::PropertySheet& sheet, CBrowserPref& pref);

private:
    void OnInitDialog() override;
    void OnOK() override;
    void FillList();
    void SortBy(int column);
    void OnAdd();
    void OnDelete();
    /// The extensions of the rows in their shown order, but `skipped`, each followed by ":".
    std::string ShownExtensions(int skipped = -1) const;

    platform::CheckBox enable_{*this, "Use external applications"};
    platform::ReportList list_;
    platform::Button add_{*this, "Add", [this] { OnAdd(); }};
    platform::Button delete_{*this, "Delete", [this] { OnDelete(); }};
    std::vector<HelperRow> rows_;
    int direction_ = 1;
};

/// "Misc": the default browser, the e-mail program, page search and the input panel.
class qp_OptionOther : public COptionPage {
public:
    qp_OptionOther(platform::PropertySheet& sheet, CBrowserPref& pref);

private:
    void OnInitDialog() override;
    void OnOK() override;
    void EnableMailFields();

    platform::CheckBox defaultBrowser_{*this, "Set as the default browser"};
    platform::CheckBox useMailto_{*this, "Enable mailto:"};
    platform::CheckBox useUserMail_{*this, "Use non-default e-mail application"};
    CSoftKeyboardEdit mailCommand_{*this};
    platform::CheckBox caseSensitive_{*this, "Case sensitive"};
    platform::CheckBox softKeyboard_{*this, "Auto Pop-Up"};
    platform::CheckBox windowResize_{*this, "Show Scroll Bars"};
    platform::Button advanced_;
};

/// "Home": the address of the home page, stored as it is typed.
class qp_OptionHomepage : public platform::Dialog {
public:
    explicit qp_OptionHomepage(CBrowserPref& pref);

private:
    void OnInitDialog() override;
    void OnTemplateChosen(int index);
    void OnAddressFocus(bool gained);
    void Store(std::string_view address);

    CBrowserPref& pref_;
    platform::ComboBox templates_{*this};
    platform::Button current_;
    platform::Button default_;
    CSoftKeyboardEdit address_{*this, platform::EditStyle::Paragraph};
    platform::Button ok_{*this, "OK", [this] { OnOK(); }};
};

/// "No-Proxy Host Setting": the hosts that are reached without the proxy. Only OK stores.
class CNoProxyDlg : public platform::Dialog {
public:
    explicit CNoProxyDlg(CBrowserPref& pref);

private:
    void OnInitDialog() override;
    void OnOK() override;

    CBrowserPref& pref_;
    platform::CheckBox use_{*this, "Do not use proxy for hosts below"};
    CSoftKeyboardEdit hosts_{*this};
    platform::Button ok_{*this, "OK", [this] { OnOK(); }};
    platform::Button cancel_{*this, "Cancel", [this] { OnCancel(); }};
};

/// "Edit User Agent": what the browser calls itself. OK hands it to the engine at once.
class CUserAgentDlg : public platform::Dialog {
public:
    explicit CUserAgentDlg(CBrowserPref& pref);

private:
    void OnInitDialog() override;
    void OnOK() override;

    CBrowserPref& pref_;
    platform::CheckBox use_{*this, "Change User Agent"};
    CSoftKeyboardEdit name_{*this};
    platform::Button ok_{*this, "OK", [this] { OnOK(); }};
    platform::Button cancel_{*this, "Cancel", [this] { OnCancel(); }};
};

/// "Add Helper": the registered types that could open with a helper application.
class CAddHelperDlg : public platform::Dialog {
public:
    CAddHelperDlg(const platform::Registry& registry, const CBuiltinTypeTable& builtin,
                  std::string_view registered);
    /// Empty when there was nothing to choose.
    const std::string& ChosenExtension() const { return chosen_; }

private:
    void OnInitDialog() override;
    void ShowChoice();

    std::vector<HelperRow> candidates_;
    std::string chosen_;
    platform::ComboBox extensions_{*this};
    platform::Label fileType_{*this, "type"};
    platform::Label application_{*this, "appname"};
    platform::Button ok_{*this, "OK", [this] { OnOK(); }};
    platform::Button cancel_{*this, "Cancel", [this] { OnCancel(); }};
};

/// Runs the sheet of the six pages on the record, and answers when it has closed.
void Shell_RunSettingsSheet(CBrowserPref& pref);
