#include "shell/cruise/crawl_start.h"

#include "shell/app/app.h"
#include "shell/app/host.h"
#include "shell/cruise/cruise_bar.h"
#include "shell/cruise/progress_dialog.h"
#include "shell/frame/main_frame.h"
#include "shell/frame/message_box.h"
#include "shell/lists/favorites.h"
#include "shell/net/dial_up.h"

namespace {

constexpr std::string_view kErrorCaption = "Browser Error";
constexpr std::string_view kCruiseCaption = "Auto-Cruise";

constexpr struct {
    CruiseResult result;
    std::string_view text;
    std::string_view caption;
    platform::BoxStyle style;
} kResultReports[] = {
    {CruiseResult::Completed, "Auto-Cruise completed.", kCruiseCaption, kInformationBox},
    {CruiseResult::CannotWrite, "Cannot save file.", "File Write Error", kStopBox},
    {CruiseResult::Cancelled, "Auto-Cruise cancelled.", kCruiseCaption, kWarningBox},
    {CruiseResult::NothingSaved, "No pages are Auto-Cruised.", kCruiseCaption, kWarningBox},
};

void ReportResult(CruiseResult result) {
    for (const auto& report : kResultReports) {
        if (report.result == result)
            Shell_MessageBox(report.text, report.caption, report.style);
    }
}

/// Into the dialog's lists, in the folder's order. A bookmark without a URL goes in with an empty
/// one, so that the crawl reports it as a page it cannot read; none with a URL is no crawl.
bool GatherRegistrations(CCruiseProgressDlg& crawl) {
    bool anyUrl = false;
    for (const std::string& name : Shell_ListFilesByExtension(kCruiseFolder, kRegistrationSuffix)) {
        const std::optional<std::string> url =
            Shell_ReadShortcutUrl(std::string{kCruiseFolder} + name);
        anyUrl = anyUrl || url;
        crawl.names.push_back(name);
        crawl.urls.push_back(url.value_or(""));
    }
    return anyUrl;
}

/// Ends the flag and the fetcher that a start set up.
void EndCrawl(CMainFrame& frame, CCruiseProgressDlg& crawl) {
    TPageFetcher_Close(crawl.fetcher);
    frame.autoCruiseRunning = false;
}

}  // namespace

std::optional<std::string> Shell_ReadShortcutUrl(std::string_view registration) {
    const auto bookmark = Shell_ReadShortcutTarget(registration);
    return bookmark ? Shell_ReadInternetShortcut(*bookmark) : std::nullopt;
}

void CMainFrame::StartAutoCruise() {
    ResetLocationBar();
    if (!Shell_PrepareCruiseFolder()) {
        Shell_MessageBox("Error on starting Auto-Cruise.", kErrorCaption, kStopBox);
        return;
    }
    CCruiseProgressDlg crawl;
    if (!GatherRegistrations(crawl)) {
        Shell_MessageBox("No bookmarks are specified to Auto-Cruise.", kErrorCaption, kStopBox);
        return;
    }
    bool folderExists = false;
    std::tie(crawl.folder, folderExists) = Shell_GetCruiseSaveFolder();
    if (!folderExists) {
        Shell_MessageBox(
            "Cannot open the \"Save To\" folder for Auto-Cruise. \nCheck memory card "
            "being inserted, and so on. ",
            kErrorCaption, kStopBox);
        return;
    }

    CBrowserHost& host = Shell_GetBrowserHost();
    host.StopAllWindows();
    host.loading = false;
    autoCruiseRunning = true;
    crawl.engine = &Shell_GetEngine();
    if (!TPageFetcher_Open(crawl.fetcher, *crawl.engine, CacheMode::Bypass)) {
        autoCruiseRunning = false;
        Shell_MessageBox("Error on starting Auto-Cruise.", kErrorCaption, kStopBox);
        return;
    }
    if (!Shell_IsEntryConnected() && !Shell_DialUpConnect()) {
        Shell_DialUpHangUp();
        Shell_MessageBox("Auto-Cruise cancelled.", "Browser Warning", kWarningBox);
        EndCrawl(*this, crawl);
        return;
    }
    ShowConnectionState();

    const CruiseResult result = crawl.Run();

    EndCrawl(*this, crawl);
    const CBrowserPref& pref = Shell_GetPref();
    if (pref.useDialUp && pref.disconnectAtExit && Shell_IsConnected())
        Shell_DialUpHangUp();
    ShowConnectionState();
    host.lowMemoryPending = false;
    SetBusy(false);
    ReportResult(result);
    cruiseBar_->FillPages();
}
