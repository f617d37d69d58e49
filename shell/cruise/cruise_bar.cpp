#include "shell/cruise/cruise_bar.h"

#include "base/port/system.h"
#include "platform/files.h"
#include "platform/form.h"
#include "platform/text.h"
#include "shell/app/app.h"
#include "shell/app/host.h"
#include "shell/cruise/list_dialog.h"
#include "shell/cruise/setting_dialogs.h"
#include "shell/frame/artwork.h"
#include "shell/frame/button_bar.h"
#include "shell/frame/command_ids.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/lists/favorites.h"
#include "shell/requests/page_dialogs.h"

using platform::CommandState;

namespace {

constexpr struct {
    Command command;
    CruiseBarImage image;
    std::string_view tip;
} kCruiseButtons[] = {
    {Command_PreviousCruisePage, Image_PreviousCruisePage, "Previous Page"},
    {Command_NextCruisePage, Image_NextCruisePage, "Next Page"},
    {Command_StartAutoCruise, Image_StartCruise, "Start Auto-Cruise"},
    {Command_CruiseSetting, Image_CruiseSetting, "Auto-Cruise Setting"},
    {Command_HideCruiseBar, Image_HideCruiseBar, "Hide"},
};

}  // namespace

// The crawl writes the same name, so a folder without its final separator gets one.
std::string Shell_CruiseArchiveOf(std::string folder, std::string_view title) {
    if (!folder.ends_with('\\'))
        folder += '\\';
    return folder.append(title).append(kPageMemoSuffix);
}

CCruiseBar::CCruiseBar(CMainFrame& frame)
    : Window{frame},
      buttons_{*this, frame.commands, {kCruiseBarImageCount, Shell_DrawCruiseBarImage}} {
    for (const auto& button : kCruiseButtons)
        buttons_.AddButton(button.command, button.image, button.tip);
    platform::Form{*this, platform::Spacing::Bands}.Row({&pages_, &buttons_}, &pages_);
    pages_.onChoose = [&frame](int) { frame.OnCruiseListSelect(); };
    Show(false);
}

void CCruiseBar::FillPages() {
    const int selected = pages_.Selection();
    const std::string previous = selected >= 0 ? pages_.ItemText(selected) : std::string{};
    pages_.Clear();
    const auto [folder, exists] = Shell_GetCruiseSaveFolder();
    if (exists) {
        for (const std::string& name :
             Shell_ListFilesByExtension(kCruiseFolder, kRegistrationSuffix)) {
            const std::string title = Shell_StripExtension(name);
            const auto info = platform::GetFileInfo(Shell_CruiseArchiveOf(folder, title));
            if (info && !info->isFolder && info->size > 0)
                pages_.Add(title);
        }
    }
    for (int index = 0; index < pages_.Count(); ++index) {
        if (!previous.empty() && pages_.ItemText(index) == previous)
            pages_.Select(index);
    }
    Refresh();
}

void CMainFrame::AddCruiseCommands() {
    cruiseBar_ = std::make_unique<CCruiseBar>(*this);
    commands.Add(Command_StartAutoCruise, [this] { StartAutoCruise(); });
    commands.Add(Command_CruiseSetting, [this] { OnCruiseSetting(); });
    commands.Add(Command_CruiseList, [] { CCruiseListDlg{}.Run(); });
    commands.Add(
        Command_CruiseBar, [this] { OnToggleCruiseBar(); },
        [this] { return CommandState{.checked = cruiseBar_->IsShown()}; });
    commands.Add(Command_HideCruiseBar, [this] { OnHideCruiseBar(); });
    commands.Add(
        Command_PreviousCruisePage, [this] { OnPreviousCruisePage(); },
        [this] { return OnUpdateCruisePage(false); });
    commands.Add(
        Command_NextCruisePage, [this] { OnNextCruisePage(); },
        [this] { return OnUpdateCruisePage(true); });
}

void CMainFrame::OnCruiseSetting() {
    ResetLocationBar();
    CCruiseSettingDlg{}.DoModal();
    cruiseBar_->FillPages();
}

void CMainFrame::OnToggleCruiseBar() {
    if (cruiseBar_->IsShown())
        OnHideCruiseBar();
    else
        OnShowCruiseBar();
}

void CMainFrame::OnShowCruiseBar() {
    ResetLocationBar();
    cruiseBar_->Show();
    cruiseBar_->FillPages();
    if (!windows.empty())
        Shell_GetBrowserHost().Layout();
}

void CMainFrame::OnHideCruiseBar() {
    cruiseBar_->Show(false);
    TPlat_ShowSoftKeyboard(false);
    if (!windows.empty())
        Shell_GetBrowserHost().Layout();
    FocusPage();
}

// Both wrap around, and start from the end that is nearer when nothing is selected.
void CMainFrame::OnNextCruisePage() {
    platform::ComboBox& pages = cruiseBar_->pages();
    const int count = pages.Count();
    if (count == 0)
        return;
    const int selected = pages.Selection();
    pages.Select(selected < 0 || selected >= count - 1 ? 0 : selected + 1);
    OnCruiseListSelect();
}

void CMainFrame::OnPreviousCruisePage() {
    platform::ComboBox& pages = cruiseBar_->pages();
    const int count = pages.Count();
    if (count == 0)
        return;
    const int selected = pages.Selection();
    pages.Select(selected <= 0 ? count - 1 : selected - 1);
    OnCruiseListSelect();
}

CommandState CMainFrame::OnUpdateCruisePage(bool next) const {
    const platform::ComboBox& pages = cruiseBar_->pages();
    const int count = pages.Count();
    const int selected = pages.Selection();
    return CommandState{.enabled = next ? selected < count - 1 : count >= 2 && selected >= 1};
}

void CMainFrame::OnCruiseListSelect() {
    platform::ComboBox& pages = cruiseBar_->pages();
    const int selected = pages.Selection();
    cruiseBar_->Refresh();
    if (selected < 0)
        return;
    const auto [folder, exists] = Shell_GetCruiseSaveFolder();
    const std::string archive = Shell_CruiseArchiveOf(folder, pages.ItemText(selected));
    if (!exists || !platform::FileExists(archive))
        return Shell_ReportUnreadable();
    SetFocus();
    ArchiveResult result;
    {
        CTextPopupDlg wait{"Opening Auto-Cruise data.\nPlease wait...", "Read"};
        wait.ShowModeless();
        result = Shell_OpenLocalArchive(archive);
    }
    // An archive that could not be understood has been reported already.
    if (result == ArchiveResult::Missing)
        Shell_ReportUnreadable();
    if (result == ArchiveResult::Shown)
        buttonBar_.UpdateButtons();
}
