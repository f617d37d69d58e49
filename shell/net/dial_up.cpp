/*
 * Connects and hangs up the chosen phonebook entry, and keeps the dial state that the dialogs'
 * workers share. Questions about the connection look at the first connection the platform reports
 * and compare its entry with the wanted one. Connecting and hanging up may first run the
 * count-down dialog, whose cancel stops them. The cancel flag has a condition variable, so that
 * setting it cuts short the waits of the workers, while the start time and the done flag are plain
 * atomics that are polled.
 */
#include "shell/net/dial_up.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/checked.h"
#include "base/port/system.h"
#include "platform/dial_up.h"
#include "shell/app/app.h"
#include "shell/frame/main_frame.h"
#include "shell/net/dial_dialogs.h"

namespace {

constexpr std::chrono::milliseconds kHangUpPoll{100};

// The mutex serves only the cancel flag and its condition; the other members are atomics used
// without it.
struct SharedDialState {
    std::atomic<bool> cancelled{false};
    std::atomic<bool> timedOut{false};
    std::atomic<Tick> start{0};
    std::mutex mutex;
    std::condition_variable cancelledChanged;
};

SharedDialState& TheDialState() {
    static SharedDialState state;
    return state;
}

// A state outside the listed ones becomes Other, so the caller gets a bit in every case.
DialStateBit BitOf(platform::DialState state) {
    using enum platform::DialState;
    switch (state) {
    case OpenPort: return DialStateBit::OpenPort;
    case PortOpened: return DialStateBit::PortOpened;
    case ConnectDevice: return DialStateBit::ConnectDevice;
    case DeviceConnected: return DialStateBit::DeviceConnected;
    case Authenticate: return DialStateBit::Authenticate;
    case Authenticated: return DialStateBit::Authenticated;
    case Connected: return DialStateBit::Connected;
    case Disconnected: return DialStateBit::Disconnected;
    }
    return DialStateBit::Other;
}

/// The first connection, when it is the entry's.
std::optional<platform::DialConnection> ConnectionOf(std::string_view entry) {
    // Only the first connection is looked at: an entry connected behind another one counts as not
    // connected.
    auto connection = platform::FirstConnection();
    return connection && connection->entry == entry ? connection : std::nullopt;
}

/// The first connection, when it is the chosen entry's and connected.
bool IsChosenEntryConnected() {
    const auto connection = ConnectionOf(Shell_GetPref().connectName);
    return connection &&
           platform::ConnectionState(connection->handle) == platform::DialState::Connected;
}

bool IsFrameClosing() {
    const CBrowserApp& app = Shell_GetApp();
    // Without a main frame the answer is false, so the count-down may still be shown.
    return app.mainFrame && app.mainFrame->IsClosing();
}

}  // namespace

bool Shell_IsConnected() {
    return IsChosenEntryConnected();
}

bool Shell_IsEntryConnected() {
    return !Shell_GetPref().useDialUp || IsChosenEntryConnected();
}

bool Shell_DialUpConnect() {
    // An entry that is already connected skips the count-down, as does a browser that does not
    // dial. OK and a count that ran out both go on to the Connecting dialog.
    if (!Shell_IsEntryConnected() && Shell_GetPref().dialogOnDial &&
        CDialUpDlg{CDialUpDlg::Mode::BeforeDialling}.DoModal() == platform::kDialogCancel)
        return false;
    return CConnectingDlg{}.DoModal() == kDialConnected;
}

bool Shell_DialUpHangUp() {
    const CBrowserPref& pref = Shell_GetPref();
    if (!ConnectionOf(pref.connectName))
        return false;
    // With dial-up in use, a connection still being made is hung up without asking, because the
    // entry does not count as connected yet.
    if (Shell_IsEntryConnected() && pref.dialogOnDial && !IsFrameClosing() &&
        CDialUpDlg{CDialUpDlg::Mode::BeforeHangingUp}.DoModal() == platform::kDialogCancel)
        return false;
    return Shell_HangUpEntry(pref.connectName, Shell_GetDialTimeOut());
}

Millis Shell_GetDialTimeOut() {
    // Multiplied in 64 bits: 3000000 seconds give 3000000000 ms, more than a signed 32-bit number
    // holds, before Saturate32 narrows it.
    return Saturate32(int64_t{Shell_GetPref().dialTimeOutSeconds} * kMillisPerSecond);
}

bool Shell_HangUpEntry(std::string_view entry, Millis longest) {
    const auto connection = ConnectionOf(entry);
    if (!connection)
        return false;
    platform::HangUp(connection->handle);
    const Tick start = TPlat_GetTickCount();
    // Ends when the state can no longer be read or the time is up. The result is true in both
    // cases, so it does not prove that the line is gone.
    while (platform::ConnectionState(connection->handle) && TPlat_MillisSince(start) < longest)
        std::this_thread::sleep_for(kHangUpPoll);
    return true;
}

void Shell_CancelDial() {
    // Set first, so that the workers already stop while the hang-up asks or waits.
    Shell_SetDialCancel();
    Shell_DialUpHangUp();
}

bool Shell_GetRasConnectState(DialStateBit& state, std::string& entry) {
    const auto connection = platform::FirstConnection();
    const auto current = connection ? platform::ConnectionState(connection->handle) : std::nullopt;
    // The connection may vanish between the two calls; `state` and `entry` are then left as they
    // were.
    if (!current)
        return false;
    state = BitOf(*current);
    entry = connection->entry;
    return true;
}

void Shell_ClearDialCancel() {
    TheDialState().cancelled = false;
}

void Shell_SetDialCancel() {
    SharedDialState& state = TheDialState();
    {
        // Without the lock, a waiter that has tested the flag but not yet gone to sleep could miss
        // the notification.
        const std::lock_guard lock{state.mutex};
        state.cancelled = true;
    }
    state.cancelledChanged.notify_all();
}

bool Shell_IsDialCancelled() {
    return TheDialState().cancelled;
}

bool Shell_WaitUnlessDialCancelled(Millis time) {
    SharedDialState& state = TheDialState();
    std::unique_lock lock{state.mutex};
    // wait_for gives the flag's value, so a full wait returns true and a cancel, even an earlier
    // one, false.
    return !state.cancelledChanged.wait_for(lock, std::chrono::milliseconds{time},
                                            [&] { return state.cancelled.load(); });
}

void Shell_StampDialStart() {
    TheDialState().start = TPlat_GetTickCount();
}

Tick Shell_GetDialStart() {
    return TheDialState().start;
}

void Shell_ClearDialDone() {
    TheDialState().timedOut = false;
}

void Shell_SetDialDone() {
    TheDialState().timedOut = true;
}

bool Shell_IsDialDone() {
    return TheDialState().timedOut;
}
