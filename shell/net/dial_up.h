#pragma once

#include <string>

struct CBrowserPref;

/// The chosen phonebook entry is connected.
bool Shell_IsConnected();
/// The same, or the browser does not dial at all.
bool Shell_IsEntryConnected();
/// False when the user cancelled or dialling failed.
bool Shell_DialUpConnect();
/// False when there was nothing to hang up, or the user cancelled.
bool Shell_DialUpHangUp();

/// Sets the name servers, and whether the system's resolver is used in their place.
void Shell_FindNameServers(CBrowserPref& pref);

/// Lists the phonebook, at most 64 entries. False when it cannot be read.
[[nodiscard]] bool Shell_EnumRasEntries(int& count);
/// The name of the listed entry.
std::string Shell_GetRasEntryName(int index);
/// Makes the listed entry the one that is dialled. False when its parameters cannot be read.
bool Shell_LoadRasDialParams(int index);
