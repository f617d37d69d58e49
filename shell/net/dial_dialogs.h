// The dialogs of dial-up: the progress of a dial, and the count-down before dialling or hanging
// up. Their workers change them only through the user-interface thread, and end before they close.
#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "base/status.h"
#include "platform/application.h"
#include "platform/dial_up.h"
#include "platform/dialog.h"

/// The results of the Connecting dialog.
inline constexpr int kDialConnected = 0;
inline constexpr int kDialFailed = 1;
/// The count-down's result when nobody pressed a button.
inline constexpr int kCountDownRanOut = 500;

/// Lets a worker have the user-interface thread act on its dialog while the dialog is open; what
/// comes later is dropped.
template <typename Dlg>
class CDialogLink {
public:
    CDialogLink(Dlg& dialog, const std::shared_ptr<bool>& open) : dialog_{&dialog}, open_{open} {}

    void Post(std::function<void(Dlg&)> action) const {
        platform::Post([dialog = dialog_, open = open_, action = std::move(action)] {
            if (open.lock())
                action(*dialog);
        });
    }

private:
    Dlg* dialog_;
    std::weak_ptr<bool> open_;
};

/// An event that a wait takes down again.
class CDialSignal {
public:
    void Set();
    void Reset();
    /// True when it was set, or got set within the time.
    bool WaitFor(Millis time);

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool set_ = false;
};

/// "Connecting": dials the chosen entry on one worker while another shows its progress, and asks
/// whether to retry when it fails. Ends with kDialConnected only when the entry is connected, else
/// with kDialFailed.
class CConnectingDlg : public platform::Dialog {
public:
    CConnectingDlg();
    ~CConnectingDlg() override;

    using Link = CDialogLink<CConnectingDlg>;

    // What the workers have done on the user-interface thread.

    void ShowEntry();
    void ShowStatus(std::string_view text) { status_.SetText(text); }
    void OnDialEnded(platform::DialResult result);
    void Finish(int result);

protected:
    void OnInitDialog() override;
    void OnCancel() override;

private:
    void StartDialThread(bool firstAttempt);
    void JoinDialThread();
    void StopWorkers();

    platform::Label status_{*this};
    platform::Label connection_{*this};
    platform::Label modem_{*this};
    platform::Button cancel_{*this, "Cancel", [this] { OnCancel(); }};
    std::string entry_;
    Millis timeOut_ = 0;
    std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
    std::thread statusThread_;
    std::thread dialThread_;
    std::atomic<bool> dialling_{false};
};

/// Tries the entry once; the first attempt waits a little for the dialog to show.
void Shell_DialThread(const CConnectingDlg::Link& link, const std::string& entry,
                      bool firstAttempt);
/// Shows each state of the connection once, hangs up an attempt that takes longer than
/// `timeOut`, and closes the dialog once the entry is connected.
void Shell_DialStatusThread(const CConnectingDlg::Link& link, const std::string& entry,
                            Millis timeOut);

/// "Dial-Up Connection": counts five seconds down before dialling or hanging up. Ends with
/// kDialogCancel when the user cancelled, kDialogOk for OK, kCountDownRanOut otherwise.
class CDialUpDlg : public platform::Dialog {
public:
    enum class Mode { BeforeHangingUp, BeforeDialling };
    static constexpr int kSeconds = 5;

    explicit CDialUpDlg(Mode mode);
    ~CDialUpDlg() override;

    using Link = CDialogLink<CDialUpDlg>;

    void ShowCount(int seconds);
    void StepProgress();
    void Finish(int result);

protected:
    void OnInitDialog() override;
    void OnOK() override { Finish(platform::kDialogOk); }
    void OnCancel() override { Finish(platform::kDialogCancel); }

private:
    static void WaitThread(const Link& link, CDialSignal& stop);
    void StopWorker();

    Mode mode_;
    int stepsDone_ = 0;
    platform::Label message_{*this};
    platform::Label line_{*this};
    platform::ProgressBar progress_{*this};
    platform::Button ok_{*this, "OK", [this] { OnOK(); }};
    platform::Button cancel_{*this, "Cancel", [this] { OnCancel(); }};
    CDialSignal stop_;
    std::shared_ptr<bool> open_ = std::make_shared<bool>(true);
    std::thread worker_;
};
