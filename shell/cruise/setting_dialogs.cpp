#include "shell/cruise/setting_dialogs.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/form.h"
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/app/paths.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"

namespace {

constexpr std::string_view kSettingTitle = "Auto-Cruise Setting";
constexpr std::string_view kFileScheme = "file://";
constexpr std::string_view kCutMark = "....";
/// Every folder below the favourites.
constexpr int kAllFolders = 127;

enum SettingColumn : int { SettingColumn_Name, SettingColumn_Folder };

/// The bookmark's folder below the favourites, with "/" between its names.
std::string FolderColumn(const TFavItem& item) {
    std::string folder = item.path.starts_with(kFavoritesFolder)
                             ? item.path.substr(kFavoritesFolder.size())
                             : item.path;
    if (folder.ends_with('\\'))
        folder.pop_back();
    std::replace(folder.begin(), folder.end(), '\\', '/');
    return folder;
}

bool IsRegistered(const TFavItem& item) {
    const auto target = Shell_ReadShortcutTarget(Shell_RegistrationOf(item.name));
    return target && platform::EqualsIgnoringCase(*target, item.GetPath());
}

/// Drops the first character, whole.
void DropFirstCharacter(std::string& text) {
    text.erase(0, platform::FirstCharacters(text, 1).size());
}

}  // namespace

void Shell_ShowFittedFolder(platform::Label& label, std::string_view folder) {
    std::string text{folder};
    std::replace(text.begin(), text.end(), '\\', '/');
    if (text.ends_with('/'))
        text.pop_back();
    const int width = label.Bounds().width;
    if (label.TextWidth(text) >= width) {
        while (!text.empty() && label.TextWidth(std::string{kCutMark} + text) >= width)
            DropFirstCharacter(text);
        text.insert(0, kCutMark);
    }
    label.SetText(text);
}

CCruiseSettingDlg::CCruiseSettingDlg()
    : Dialog{kSettingTitle, platform::DialogStyle::FullScreen},
      list_{*this, {{"Name", 144}, {"Folder", 74}}} {
    platform::Form form{*this};
    form.Group("Save To")
        .Field("Folder :", folder_)
        .Field("Location :", location_)
        .Buttons({&change_});
    form.Fill(list_);
    list_.onActivate = [this](int row) { ToggleRegistration(row); };
    list_.onHeadingClick = [this](int column) { SortBy(column); };
}

CCruiseSettingDlg::~CCruiseSettingDlg() {
    list_.Clear();
}

void CCruiseSettingDlg::OnInitDialog() {
    list_.SetFocus();
    ShowSaveTo();
    FillList();
    SortBy(SettingColumn_Name);
    direction_ = 1;
}

void CCruiseSettingDlg::ShowSaveTo() {
    const CBrowserPref& pref = Shell_GetPref();
    location_.SetText(pref.autoCruiseLocation);
    Shell_ShowFittedFolder(folder_, pref.autoCruiseFolder);
}

void CCruiseSettingDlg::FillList() {
    list_.Clear();
    items_.clear();
    if (!Shell_PrepareCruiseFolder())
        return;
    CFavItemArray bookmarks;
    Shell_ListFiles(bookmarks, kFavoritesFolder, "", kBookmarkSuffix, kAllFolders);
    for (auto& bookmark : bookmarks) {
        const auto url = Shell_ReadInternetShortcut(bookmark->GetPath());
        if (url && Shell_StartsWithIgnoringCase(*url, kFileScheme))
            continue;
        bookmark->mark = IsRegistered(*bookmark);
        items_.push_back(std::move(bookmark));
        const TFavItem& item = *items_.back();
        const int row =
            list_.AddRow({Shell_FileTitle(item), FolderColumn(item)}, items_.size() - 1);
        list_.SetChecked(row, item.mark);
    }
}

// Registrations are keyed by title, so registering a bookmark takes the name from any other
// bookmark of that title.
void CCruiseSettingDlg::ToggleRegistration(int row) {
    if (row < 0 || row >= list_.Count())
        return;
    TFavItem& item = ItemOf(row);
    const std::string registration = Shell_RegistrationOf(item.name);
    if (!item.mark) {
        if (platform::FileExists(registration)) {
            Shell_MessageBox("Auto-Cruise with the same name overwritten.", kSettingTitle,
                             kWarningBox);
            for (int other = 0; other < list_.Count(); ++other) {
                TFavItem& namesake = ItemOf(other);
                if (other != row && namesake.mark && namesake.name == item.name) {
                    namesake.mark = false;
                    list_.SetChecked(other, false);
                    break;
                }
            }
        }
        if (Shell_WriteShortcutFile(registration, item.GetPath()))
            item.mark = true;
        else
            Shell_ReportUnwritable();
    } else if (platform::DeleteFile(registration)) {
        item.mark = false;
    } else {
        Shell_ReportUndeletable();
    }
    list_.SetChecked(row, item.mark);
}

void CCruiseSettingDlg::SortBy(int column) {
    const auto key = [column](const TFavItem& item) {
        return column == SettingColumn_Name ? item.name : FolderColumn(item);
    };
    if (column != SettingColumn_Name && column != SettingColumn_Folder)
        return;
    const int sign = direction_;
    list_.Sort([&](size_t a, size_t b) {
        return platform::CompareForUser(key(*items_[a]), key(*items_[b])) * sign < 0;
    });
    direction_ = -direction_;
}

void CCruiseSettingDlg::OnChange() {
    CCruiseSaveToDlg{}.DoModal();
    ShowSaveTo();
}

CCruiseSaveToDlg::CCruiseSaveToDlg()
    : Dialog{"Auto-Cruise Save-To Setting", platform::DialogStyle::Question} {
    platform::Form{*this}
        .Text("Select location to save to.")
        .Field("Folder :", folder_)
        .Field("Location :", location_)
        .Buttons({&ok_, &cancel_});
    location_.onLocationChosen = [this] { folder_.SetRoot(location_.GetSelectedRoot()); };
}

// The stored location selects the entry of that name; only without one does an entry that merely
// begins with it, so that "SD" never selects "SD2".
void CCruiseSaveToDlg::OnInitDialog() {
    const CBrowserPref& pref = Shell_GetPref();
    location_.FillLocations();
    int chosen = -1;
    for (int index = 0; index < location_.Count() && chosen < 0; ++index) {
        if (platform::EqualsIgnoringCase(location_.ItemText(index), pref.autoCruiseLocation))
            chosen = index;
    }
    for (int index = 0; index < location_.Count() && chosen < 0; ++index) {
        if (Shell_StartsWithIgnoringCase(location_.ItemText(index), pref.autoCruiseLocation))
            chosen = index;
    }
    location_.Select(std::max(chosen, 0));
    const std::string root = location_.GetSelectedRoot();
    folder_.SetRoot(root);
    if (pref.autoCruiseFolder != kNoFolderName && !folder_.FillTree(root + pref.autoCruiseFolder))
        folder_.SetRoot(root);
    folder_.SetFocus();
}

void CCruiseSaveToDlg::OnOK() {
    CBrowserPref& pref = Shell_GetPref();
    pref.autoCruiseLocation = location_.GetSelectedName();
    pref.autoCruiseFolder = folder_.GetRelativeFolderText();
    EndDialog(platform::kDialogOk);
}
