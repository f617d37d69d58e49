/*
 * Runs the two dial-up dialogs and their worker threads. The Connecting dialog starts one worker
 * that dials and one that polls the connection; both reach the dialog only through posted actions,
 * and they share the cancel flag, the start time and the done flag of the dial state. A failed
 * dial comes back to the dialog, which may start a new dial worker while the status worker runs
 * on. The count-down dialog has one worker, stopped by its own signal. Closing either dialog drops
 * the actions still posted, signals the workers and joins them before the dialog ends.
 */
#include "shell/net/dial_dialogs.h"

#include <string_view>

#include "base/port/system.h"
#include "platform/frame_window.h"
#include "shell/app/app.h"
#include "shell/frame/message_box.h"
#include "shell/net/dial_up.h"
#include "shell/net/phonebook.h"

namespace {

/// Time for the dialog to appear before the first attempt.
constexpr Millis kFirstDialDelay = 500;
// Also how late a time-out may be noticed, as it is tested once per poll.
constexpr Millis kStatusPoll = 100;
/// "Connected." stays this long before the dialog closes.
constexpr Millis kConnectedPause = 2000;
constexpr Millis kCountDownStep = 1000;
// Lets the zero be seen before the count-down dialog closes.
constexpr Millis kCountDownEndPause = 300;
/// While a dial that has been cancelled has yet to return.
constexpr std::chrono::milliseconds kCancelPoll{10};

constexpr std::string_view kCountPlaceholder = "%d";

struct StatusText {
    DialStateBit state;
    std::string_view text;
};

// Connected, Disconnected and Other have no row, so TextOf gives them no text. PortOpened is
// handled apart, because its text holds the number.
constexpr StatusText kStatusTexts[] = {
    {DialStateBit::OpenPort, "Port open."},
    {DialStateBit::ConnectDevice, "Connecting to network..."},
    {DialStateBit::DeviceConnected, "Network connected."},
    {DialStateBit::Authenticate, "Authenticating..."},
    {DialStateBit::Authenticated, "Authenticated."},
};
constexpr std::string_view kDialingText = "Dialing '";
constexpr std::string_view kConnectedText = "Connected.";

struct CountDownTexts {
    std::string_view message;
    std::string_view line;
};

// Indexed by CDialUpDlg::Mode, so the rows must keep the order of its enumerators.
constexpr CountDownTexts kCountDownTexts[] = {
    /* BeforeHangingUp */ {"Terminating dial-up connection.", "Will disconnect in %d sec"},
    /* BeforeDialling */ {"Starting dial-up connection.", "Will connect in %d sec"},
};

/// Empty for the states that show nothing.
std::string TextOf(DialStateBit state) {
    if (state == DialStateBit::PortOpened)
        return std::string{kDialingText} + Shell_GetDialNumberText() + "'";
    for (const StatusText& status : kStatusTexts) {
        if (status.state == state)
            return std::string{status.text};
    }
    return {};
}

// `shown` is a set of state bits: after OpenPort (1) and DeviceConnected (4) it is 5, and
// Authenticate (16) is still to be shown.
bool WasShown(uint32_t shown, DialStateBit state) {
    return (shown & static_cast<uint32_t>(state)) != 0;
}

}  // namespace

// The signal stays set until a wait takes it or Reset drops it, so a Set that comes before the
// wait is not lost.
void CDialSignal::Set() {
    {
        const std::lock_guard lock{mutex_};
        set_ = true;
    }
    changed_.notify_all();
}

void CDialSignal::Reset() {
    const std::lock_guard lock{mutex_};
    set_ = false;
}

bool CDialSignal::WaitFor(Millis time) {
    std::unique_lock lock{mutex_};
    // The predicate is tested before sleeping and after each wake-up, so an early Set returns at
    // once and a stray wake-up does not count.
    const bool set =
        changed_.wait_for(lock, std::chrono::milliseconds{time}, [this] { return set_; });
    set_ = false;
    return set;
}

CConnectingDlg::CConnectingDlg() : Dialog{"Connecting", platform::DialogStyle::Question} {
    platform::Form{*this}
        .Field("Status :", status_)
        .Field("Connection :", connection_)
        .Field("Modem :", modem_)
        .Buttons({&cancel_});
}

// A std::thread destroyed while joinable ends the program. After Finish the workers are already
// joined, and this finds nothing left to wait for.
CConnectingDlg::~CConnectingDlg() {
    StopWorkers();
}

void CConnectingDlg::OnInitDialog() {
    TPlat_ShowSoftKeyboard(false);
    platform::Window::ReleaseCapture();
    entry_ = Shell_GetPref().connectName;
    timeOut_ = Shell_GetDialTimeOut();
    // Must come before ShowEntry, which takes the modem's name from the loaded entry.
    Shell_LoadRasEntry(entry_);
    ShowEntry();
    status_.SetText("");
    Shell_DialUpHangUp();
    // Closing an earlier dialog leaves the flag set; workers started without clearing it would
    // return at once.
    Shell_ClearDialCancel();
    // The time-out counts from here until the first attempt stamps its own start.
    Shell_StampDialStart();
    Shell_ClearDialDone();
    // This worker gets its own copies of the entry and the time-out, and serves all attempts of
    // the dialog.
    statusThread_ = std::thread{Shell_DialStatusThread, Link{*this, open_}, entry_, timeOut_};
    StartDialThread(true);
}

void CConnectingDlg::ShowEntry() {
    connection_.SetText(entry_);
    modem_.SetText(Shell_GetDialConnectionName());
}

void CConnectingDlg::StartDialThread(bool firstAttempt) {
    // Assigning to a std::thread that is still joinable would end the program.
    JoinDialThread();
    // Set before the thread exists, so that a cancel right after the start already sees a dial
    // under way.
    dialling_ = true;
    dialThread_ = std::thread{[this, link = Link{*this, open_}, firstAttempt] {
        Shell_DialThread(link, entry_, firstAttempt);
        dialling_ = false;
    }};
}

void CConnectingDlg::JoinDialThread() {
    // A dial that began just as it was cancelled must be hung up once more.
    while (dialling_ && Shell_IsDialCancelled()) {
        // With a longest wait of 0 this returns right after the hang-up, and the loop repeats it
        // until the dial returns.
        Shell_HangUpEntry(entry_, 0);
        std::this_thread::sleep_for(kCancelPoll);
    }
    if (dialThread_.joinable())
        dialThread_.join();
}

// Belongs on the user-interface thread, as a worker calling it would join itself. `open_` goes
// first, so that posted actions find the dialog closed; the cancel flag is set before the joins,
// as it is what ends the workers' waits.
void CConnectingDlg::StopWorkers() {
    open_.reset();
    Shell_SetDialCancel();
    JoinDialThread();
    if (statusThread_.joinable())
        statusThread_.join();
}

void CConnectingDlg::Finish(int result) {
    StopWorkers();
    EndDialog(result);
}

void CConnectingDlg::OnCancel() {
    // The answer is not used: even if the user stops the count-down of the hang-up, the dialog
    // ends as failed.
    Shell_CancelDial();
    Finish(kDialFailed);
}

void CConnectingDlg::OnDialEnded(platform::DialResult result) {
    // The status worker closes the dialog once it has seen the connection, unless the line
    // dropped before it could.
    if (result == platform::DialResult::Ok && Shell_IsConnected())
        return;
    if (result == platform::DialResult::PortAlreadyOpen) {
        // Only the entry's own connection counts as success; another one keeps the port.
        const bool connected = Shell_IsConnected();
        if (connected)
            Shell_SetDialCancel();
        else
            Shell_CancelDial();
        return Finish(connected ? kDialConnected : kDialFailed);
    }
    Shell_DialUpHangUp();
    Show(false);
    // The status worker keeps polling behind the message box, and `open_` is empty afterwards if
    // the dialog was stopped in the meantime.
    const bool retry =
        Shell_MessageBox("Cannot connect. \nRetry?", "Connection Error", kOkCancelBox);
    if (!open_)
        return;  // The program is closing.
    if (!retry) {
        Shell_CancelDial();
        return Finish(kDialFailed);
    }
    Show(true);
    status_.SetText("");
    BringToTop();
    StartDialThread(false);
}

void Shell_DialThread(const CConnectingDlg::Link& link, const std::string& entry,
                      bool firstAttempt) {
    // A dial cancelled during the delay ends here, and OnDialEnded is not called.
    if (firstAttempt && !Shell_WaitUnlessDialCancelled(kFirstDialDelay))
        return;
    Shell_LoadRasEntry(entry);
    link.Post([](CConnectingDlg& dialog) { dialog.ShowEntry(); });
    // Without a chosen entry nothing is dialled, and the attempt fails.
    platform::DialResult result = platform::DialResult::NoSuchEntry;
    if (!entry.empty() && !Shell_IsDialCancelled()) {
        Shell_StampDialStart();
        Shell_ClearDialDone();
        result = platform::Dial(entry);
    }
    // After a cancel the result is dropped, so no retry is offered for a dial that was stopped on
    // purpose.
    if (!Shell_IsDialCancelled())
        link.Post([result](CConnectingDlg& dialog) { dialog.OnDialEnded(result); });
}

void Shell_DialStatusThread(const CConnectingDlg::Link& link, const std::string& entry,
                            Millis timeOut) {
    uint32_t shown = 0;
    for (;;) {
        // A menu that was open when the dial began would hold the input above the dialog.
        link.Post([](CConnectingDlg&) { platform::CloseMenus(); });
        if (Shell_IsDialCancelled())
            return;
        DialStateBit state{};
        std::string connected;
        if (!Shell_GetRasConnectState(state, connected)) {
            // With no connection the next attempt starts afresh, and its states are shown again.
            shown = 0;
        } else if (state == DialStateBit::Connected && connected == entry) {
            break;
        } else if (std::string text = TextOf(state); !text.empty() && !WasShown(shown, state)) {
            shown |= static_cast<uint32_t>(state);
            link.Post([text](CConnectingDlg& dialog) { dialog.ShowStatus(text); });
        }
        // The done flag limits the hang-up to one for each attempt. With a time-out of 30000 ms,
        // the first poll past that age hangs up, and later polls skip this until a new attempt
        // clears the flag.
        if (!Shell_IsDialDone() && TPlat_MillisSince(Shell_GetDialStart()) > timeOut) {
            // Set first: the hang-up lets the next attempt begin, which clears it.
            Shell_SetDialDone();
            Shell_HangUpEntry(entry, timeOut);
        }
        if (!Shell_WaitUnlessDialCancelled(kStatusPoll))
            return;
    }
    link.Post([](CConnectingDlg& dialog) { dialog.ShowStatus(kConnectedText); });
    if (!Shell_WaitUnlessDialCancelled(kConnectedPause))
        return;
    Shell_SetDialCancel();
    link.Post([](CConnectingDlg& dialog) {
        // Asked again when the action runs, since the line may have dropped during the pause of
        // 2000 ms.
        dialog.Finish(Shell_IsConnected() ? kDialConnected : kDialFailed);
    });
}

CDialUpDlg::CDialUpDlg(Mode mode)
    : Dialog{"Dial-Up Connection", platform::DialogStyle::Question}, mode_{mode} {
    platform::Form{*this}.Add(message_).Add(line_).Add(progress_).Buttons({&ok_, &cancel_});
}

CDialUpDlg::~CDialUpDlg() {
    StopWorker();
}

void CDialUpDlg::OnInitDialog() {
    TPlat_ShowSoftKeyboard(false);
    platform::Window::ReleaseCapture();
    message_.SetText(kCountDownTexts[static_cast<int>(mode_)].message);
    ShowCount(kSeconds);
    progress_.SetProgress(0, kSeconds);
    stop_.Reset();
    // The signal is passed by reference, so the dialog must outlive the worker; StopWorker sees to
    // that by joining it.
    worker_ = std::thread{WaitThread, Link{*this, open_}, std::ref(stop_)};
}

void CDialUpDlg::ShowCount(int seconds) {
    std::string line{kCountDownTexts[static_cast<int>(mode_)].line};
    // Each line must hold the placeholder, or replace would throw. "Will connect in %d sec"
    // becomes "Will connect in 5 sec".
    line.replace(line.find(kCountPlaceholder), kCountPlaceholder.size(), std::to_string(seconds));
    line_.SetText(line);
}

void CDialUpDlg::StepProgress() {
    // Runs on the user-interface thread through a posted action, so the counter needs no lock.
    progress_.SetProgress(++stepsDone_, kSeconds);
}

// Shows 5, 4, 3, 2, 1 a second apart, with a progress step after each second, then 0 for 300 ms.
// Left alone, it finishes the dialog after about 5300 ms; a signal in any wait ends it without a
// result of its own.
void CDialUpDlg::WaitThread(const Link& link, CDialSignal& stop) {
    for (int second = 0; second < kSeconds; ++second) {
        link.Post([left = kSeconds - second](CDialUpDlg& dialog) { dialog.ShowCount(left); });
        if (stop.WaitFor(kCountDownStep))
            return;
        link.Post([](CDialUpDlg& dialog) { dialog.StepProgress(); });
    }
    link.Post([](CDialUpDlg& dialog) { dialog.ShowCount(0); });
    if (!stop.WaitFor(kCountDownEndPause))
        link.Post([](CDialUpDlg& dialog) { dialog.Finish(kCountDownRanOut); });
}

void CDialUpDlg::StopWorker() {
    // As with the Connecting dialog, the actions are cut off first; the signal then wakes the
    // worker, so the join need not wait out the second.
    open_.reset();
    stop_.Set();
    if (worker_.joinable())
        worker_.join();
}

void CDialUpDlg::Finish(int result) {
    StopWorker();
    EndDialog(result);
}
