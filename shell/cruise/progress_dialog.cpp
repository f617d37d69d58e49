#include "shell/cruise/progress_dialog.h"

#include "base/port/system.h"
#include "core/loading/page_info.h"
#include "platform/form.h"
#include "platform/window.h"
#include "shell/app/app.h"
#include "shell/cruise/cruise_bar.h"
#include "shell/frame/message_box.h"
#include "shell/host_tables/conversion.h"
#include "shell/lists/favorites.h"
#include "shell/lists/page_archive.h"

namespace {

constexpr std::string_view kCaption = "Auto-Cruise";
constexpr std::string_view kStatusStart = "Auto-Cruising.";
/// A step on every timer message that the platform delivers.
constexpr int kStepPeriodMs = 0;
constexpr int kProgressEnd = 20;
constexpr int kMostStatusTicks = 20;
constexpr Millis kStatusPeriod = 1000;
constexpr size_t kArchivePiece = 4096;
constexpr platform::BoxStyle kStopQuestion{platform::BoxButtons::OkCancel,
                                           platform::BoxIcon::Exclamation, true};

/// Of the last change of the status line, over all crawls, so that it moves once a second.
Tick lastStatusTick = 0;

/// True when the user chose to stop.
bool AskToStop(std::string_view question) {
    return Shell_MessageBox(question, kCaption, kStopQuestion);
}

}  // namespace

CCruiseProgressDlg::CCruiseProgressDlg() : Dialog{kCaption, platform::DialogStyle::Question} {
    platform::Form{*this}.Add(status_).Add(title_).Add(url_).Add(progress_).Buttons({&cancel_});
}

CruiseResult CCruiseProgressDlg::Run() {
    return static_cast<CruiseResult>(DoModal());
}

void CCruiseProgressDlg::OnInitDialog() {
    TPlat_ShowSoftKeyboard(false);
    platform::Window::ReleaseCapture();
    ArmTimer();
}

void CCruiseProgressDlg::OnCancel() {
    cancelRequested_ = true;
}

void CCruiseProgressDlg::ArmTimer() {
    timer_.Start(kStepPeriodMs, [this] { OnTimer(); });
}

void CCruiseProgressDlg::OnTimer() {
    if (ended_)
        return;
    if (urls.empty() || urls.size() != names.size())
        return End(CruiseResult::NothingSaved);
    if (index_ < 0) {
        progress_.SetProgress(0, kProgressEnd);
        index_ = 0;
        StartEntry();
        cancelRequested_ = false;
    }
    UpdateStatus();
    const Status status = startFailed_ ? Status::Failed : TPageFetcher_Step(fetcher);
    if (status == Status::Ok) {
        SavePage();
    } else if (status == Status::TryLater) {
        if (!cancelRequested_)
            return;
        timer_.Stop();
        if (AskToStop("Cancel AutoCruise?"))
            return End(CruiseResult::Cancelled);
        cancelRequested_ = false;
        ArmTimer();
    } else if (GoOnAfterFailure()) {
        NextEntry();
    }
}

void CCruiseProgressDlg::UpdateStatus() {
    if (TPlat_MillisSince(lastStatusTick) <= kStatusPeriod)
        return;
    if (++statusTicks_ == 1) {
        status_.SetText(kStatusStart);
    } else {
        status_.SetText(status_.Text() + ".");
        if (statusTicks_ > kMostStatusTicks)
            statusTicks_ = 0;
    }
    lastStatusTick = TPlat_GetTickCount();
}

// The page record borrows the engine's bytes, so it is written before the engine runs again.
void CCruiseProgressDlg::SavePage() {
    TPageInfo info;
    const auto options =
        Flags<PageInfoOption>::FromBits(static_cast<uint32_t>(Shell_GetPref().autoCrawlSaveFlag));
    if (TWindow_GetPageInfo(*engine, TPageFetcher_GetWindow(fetcher), info, options) !=
        Status::Ok) {
        if (GoOnAfterFailure())
            NextEntry();
        return;
    }
    const std::string path = Shell_CruiseArchiveOf(folder, Shell_StripExtension(names[index_]));
    if (!Shell_WritePageArchive(path, info, kArchivePiece))
        return End(CruiseResult::CannotWrite);
    ++saved_;
    NextEntry();
}

bool CCruiseProgressDlg::GoOnAfterFailure() {
    timer_.Stop();
    if (AskToStop("Cannot read page.\nCancel Auto-Cruise?")) {
        End(CruiseResult::Cancelled);
        return false;
    }
    ArmTimer();
    return true;
}

void CCruiseProgressDlg::NextEntry() {
    if (index_ + 1 >= static_cast<int>(urls.size())) {
        progress_.SetProgress(kProgressEnd, kProgressEnd);
        return End(saved_ > 0 ? CruiseResult::Completed : CruiseResult::NothingSaved);
    }
    ++index_;
    StartEntry();
}

void CCruiseProgressDlg::StartEntry() {
    startFailed_ = TPageFetcher_Start(fetcher, Shell_WideToAddress(urls[index_])) != Status::Ok;
    progress_.SetProgress(index_ * kProgressEnd / static_cast<int>(urls.size()), kProgressEnd);
    ShowEntry();
}

void CCruiseProgressDlg::ShowEntry() {
    title_.SetText(Shell_StripExtension(names[index_]));
    url_.SetText(urls[index_]);
}

void CCruiseProgressDlg::End(CruiseResult result) {
    timer_.Stop();
    ended_ = true;
    EndDialog(static_cast<int>(result));
}
