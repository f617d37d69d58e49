// The dial-up connection that the settings choose ("fConnectName"): dialling it with the Connecting
// and count-down dialogs, telling whether it is up, and hanging it up. These run on the
// user-interface thread; the dial state below is shared with the workers of the dialogs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/status.h"

struct CBrowserPref;

/// The chosen phonebook entry is connected, whatever "UseDialUp" says.
bool Shell_IsConnected();
/// The same, or the browser does not dial at all.
bool Shell_IsEntryConnected();
/// Shows the count-down first when "DialogOnDial" asks for it. False when the user cancelled or
/// dialling failed.
bool Shell_DialUpConnect();
/// Hangs up the chosen entry's connection, after a count-down when "DialogOnDial" asks for it and
/// the frame is not closing, and waits for it to go, at most "DialTimeOut". False when there was
/// none, it is another entry's, or the user cancelled.
bool Shell_DialUpHangUp();
/// Stops the dial under way and hangs up.
void Shell_CancelDial();
/// "DialTimeOut" in milliseconds.
Millis Shell_GetDialTimeOut();

/// Sets the name servers, and whether the system's resolver is used in their place: the chosen
/// entry's with "UseDialUp", else those of the network.
void Shell_FindNameServers(CBrowserPref& pref);

/// Lists the phonebook, at most 64 entries. False when it cannot be read.
[[nodiscard]] bool Shell_EnumRasEntries(int& count);
/// The name of the listed entry; empty past the end of the listing.
std::string Shell_GetRasEntryName(int index);
/// Makes the listed entry the one that is loaded. False when there is no such entry.
bool Shell_LoadRasDialParams(int index);

/// The state of the first connection, one bit each.
enum class DialStateBit : uint32_t {
    OpenPort = 1,
    ConnectDevice = 2,
    DeviceConnected = 4,
    PortOpened = 8,
    Authenticate = 16,
    Authenticated = 32,
    Connected = 64,
    Disconnected = 128,
    Other = 256,
};

/// False when there is no connection or its state cannot be read; else also its entry.
bool Shell_GetRasConnectState(DialStateBit& state, std::string& entry);

// The dial state: the cancel flag stops the workers of a dial; the done flag says that the attempt
// under way was hung up for taking longer than "DialTimeOut".

void Shell_ClearDialCancel();
void Shell_SetDialCancel();
bool Shell_IsDialCancelled();
/// Waits, and answers false at once when the dial is or gets cancelled.
bool Shell_WaitUnlessDialCancelled(Millis time);
void Shell_StampDialStart();
Tick Shell_GetDialStart();
void Shell_ClearDialDone();
void Shell_SetDialDone();
bool Shell_IsDialDone();

/// Hangs up the entry's connection without asking, and waits for it to go, at most `longest`.
/// False when the first connection is not the entry's. Any thread may call it.
bool Shell_HangUpEntry(std::string_view entry, Millis longest);
