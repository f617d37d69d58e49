// The crawl: a modal dialog whose timer loads one registered bookmark after another in a window
// that nobody sees, and keeps each finished page as a web archive in the "Save To" folder.
#pragma once

#include <string>
#include <vector>

#include "core/loading/page_fetcher.h"
#include "platform/application.h"
#include "platform/dialog.h"

struct TBrowser;

/// What the crawl ended with.
enum class CruiseResult : int {
    Completed = 0,     ///< At least one page was saved.
    CannotWrite = 1,   ///< An archive could not be made or written; the crawl stopped there.
    Cancelled = 2,     ///< The user stopped it.
    NothingSaved = 3,  ///< Every page failed and was skipped.
};

class CCruiseProgressDlg : public platform::Dialog {
public:
    CCruiseProgressDlg();

    CruiseResult Run();

    /// Set by the crawl start, which opens and closes the fetcher on it.
    TBrowser* engine = nullptr;
    TPageFetcher fetcher;
    /// Parallel: the bookmark URLs, and the registrations' file names ("News.lnk").
    std::vector<std::string> urls;
    std::vector<std::string> names;
    /// The "Save To" folder.
    std::string folder;

protected:
    void OnInitDialog() override;
    /// Only asks the next step to put the question.
    void OnCancel() override;
    void OnTimer();

private:
    void ArmTimer();
    void UpdateStatus();
    void SavePage();
    /// False after the user chose to stop.
    [[nodiscard]] bool GoOnAfterFailure();
    void NextEntry();
    void StartEntry();
    void End(CruiseResult result);
    void ShowEntry();

    platform::Label status_{*this, "Auto-Cruising..."};
    platform::Label title_{*this};
    platform::Label url_{*this};
    platform::ProgressBar progress_{*this};
    platform::Button cancel_{*this, "Cancel", [this] { OnCancel(); }};
    platform::Timer timer_;
    int index_ = -1;
    bool cancelRequested_ = false;
    /// The fetcher refused the entry's URL, so there will be no page.
    bool startFailed_ = false;
    bool ended_ = false;
    int saved_ = 0;
    int statusTicks_ = 0;
};
