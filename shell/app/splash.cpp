#include "shell/app/splash.h"

#include "shell/frame/artwork.h"

namespace {

constexpr int kSplashMs = 1800;

}  // namespace

CStartUpDlg::CStartUpDlg(std::string_view note, int delayMs, std::function<void()> work)
    : Dialog{"", platform::DialogStyle::Bare},
      picture_{*this, Shell_DrawProductPicture(note)},
      delayMs_{delayMs},
      work_{std::move(work)} {
    platform::Form{*this, platform::Spacing::Bands}.Add(picture_);
}

void CStartUpDlg::OnInitDialog() {
    timer_.Start(delayMs_, [this] {
        timer_.Stop();
        work_();
        EndDialog(platform::kDialogOk);
    });
}

CSplashDlg::CSplashDlg() : CStartUpDlg{"", kSplashMs, [] {}} {}
