// Which bookmarks Auto-Cruise fetches, and the folder that it saves their pages to.
#pragma once

#include <string>
#include <string_view>

#include "platform/dialog.h"
#include "platform/lists.h"
#include "shell/lists/favorites.h"
#include "shell/lists/folder_combos.h"

/// Shows the "AutoCruiseFolder" setting in the label: with "/" for "\", without the final one, and
/// when it is too wide, as "...." and as much of its end as fits.
void Shell_ShowFittedFolder(platform::Label& label, std::string_view folder);

/// Lists every bookmark but those of local files, each with a check box that registers it.
class CCruiseSettingDlg : public platform::Dialog {
public:
    CCruiseSettingDlg();
    ~CCruiseSettingDlg() override;

protected:
    void OnInitDialog() override;

private:
    void FillList();
    void ShowSaveTo();
    void OnChange();
    void ToggleRegistration(int row);
    void SortBy(int column);
    TFavItem& ItemOf(int row) { return *items_[list_.RowData(row)]; }

    platform::Label location_{*this};
    platform::Label folder_{*this};
    platform::Button change_{*this, "Change", [this] { OnChange(); }};
    platform::ReportList list_;
    CFavItemArray items_;
    int direction_ = 1;
};

/// Chooses the store and the folder of the "Save To" setting.
class CCruiseSaveToDlg : public platform::Dialog {
public:
    CCruiseSaveToDlg();

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    CFolderCombo folder_{*this};
    CLocationCombo location_{*this};
    platform::Button ok_{*this, "OK", [this] { OnOK(); }};
    platform::Button cancel_{*this, "Cancel", [this] { EndDialog(platform::kDialogCancel); }};
};
