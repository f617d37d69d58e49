#include "shell/cruise/list_dialog.h"

#include "platform/files.h"
#include "platform/form.h"
#include "platform/text.h"
#include "platform/window.h"
#include "shell/app/app.h"
#include "shell/cruise/cruise_bar.h"
#include "shell/cruise/setting_dialogs.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"

namespace {

constexpr std::string_view kListTitle = "Auto-Cruise List";
constexpr uint64_t kBytesPerKilobyte = 1024;

enum ListColumn : int { ListColumn_Name, ListColumn_Size, ListColumn_Date };

std::string SizeText(const TFavItem& item) {
    const auto size = Shell_GetFileSize(item);
    if (!size)
        return {};
    if (*size >= kBytesPerKilobyte)
        return std::to_string(*size / kBytesPerKilobyte) + " kB";
    return std::to_string(*size) + " B";
}

bool IsStillRegistered(const TFavItem& archive) {
    return platform::FileExists(std::string{kCruiseFolder} + Shell_FileTitle(archive) +
                                std::string{kRegistrationSuffix});
}

int CompareBy(ListColumn column, const TFavItem& a, const TFavItem& b) {
    switch (column) {
    case ListColumn_Name: return platform::CompareForUser(Shell_FileTitle(a), Shell_FileTitle(b));
    case ListColumn_Size: {
        const uint64_t sizeA = Shell_GetFileSize(a).value_or(0);
        const uint64_t sizeB = Shell_GetFileSize(b).value_or(0);
        return (sizeA > sizeB) - (sizeA < sizeB);
    }
    case ListColumn_Date: return (a.time > b.time) - (a.time < b.time);
    }
    return 0;
}

}  // namespace

CCruiseListDlg::CCruiseListDlg()
    : Dialog{kListTitle, platform::DialogStyle::FullScreen},
      list_{*this, {{"Name", 110}, {"Size", 50, platform::Alignment::Right}, {"Date", 110}}} {
    platform::Form form{*this};
    form.Group("Save To").Field("Folder :", folder_).Field("Location :", location_);
    form.Fill(list_);
    list_.onActivate = [this](int row) { Choose(row); };
    list_.onHeadingClick = [this](int column) { SortBy(column); };
}

CCruiseListDlg::~CCruiseListDlg() {
    list_.Clear();
}

int CCruiseListDlg::Run() {
    Shell_GetMainFrame().ResetLocationBar();
    if (FillList() == 0) {
        Shell_MessageBox("Content not Auto-Cruised yet. No content to display.", kListTitle,
                         kStopBox);
        return platform::kDialogCancel;
    }
    SortBy(ListColumn_Name);
    direction_ = 1;
    const int result = DoModal();
    if (!chosenTitle_.empty()) {
        CMainFrame& frame = Shell_GetMainFrame();
        frame.OnShowCruiseBar();
        platform::ComboBox& pages = frame.cruiseBar().pages();
        for (int index = 0; index < pages.Count(); ++index) {
            if (platform::EqualsIgnoringCase(pages.ItemText(index), chosenTitle_)) {
                pages.Select(index);
                frame.OnCruiseListSelect();
                break;
            }
        }
    }
    return result;
}

void CCruiseListDlg::OnInitDialog() {
    platform::Window::ReleaseCapture();
    list_.SetFocus();
    const CBrowserPref& pref = Shell_GetPref();
    location_.SetText(pref.autoCruiseLocation);
    Shell_ShowFittedFolder(folder_, pref.autoCruiseFolder);
}

int CCruiseListDlg::FillList() {
    list_.Clear();
    items_.clear();
    if (!Shell_PrepareCruiseFolder())
        return 0;
    const auto [folder, exists] = Shell_GetCruiseSaveFolder();
    if (!exists)
        return 0;
    CFavItemArray archives;
    Shell_ListFiles(archives, folder, "", kPageMemoSuffix, 0);
    for (auto& archive : archives) {
        if (!IsStillRegistered(*archive))
            continue;
        items_.push_back(std::move(archive));
        const TFavItem& item = *items_.back();
        list_.AddRow({Shell_FileTitle(item), SizeText(item), Shell_FormatFileTime(item.time)},
                     items_.size() - 1);
    }
    return list_.Count();
}

void CCruiseListDlg::SortBy(int column) {
    if (column < ListColumn_Name || column > ListColumn_Date)
        return;
    const int sign = direction_;
    list_.Sort([&](size_t a, size_t b) {
        return CompareBy(static_cast<ListColumn>(column), *items_[a], *items_[b]) * sign < 0;
    });
    direction_ = -direction_;
}

void CCruiseListDlg::Choose(int row) {
    if (row < 0 || row >= list_.Count())
        return;
    chosenTitle_ = Shell_FileTitle(*items_[list_.RowData(row)]);
    EndDialog(platform::kDialogOk);
}
