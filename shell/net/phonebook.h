// The dial-up phonebook as the settings and the dialogs see it: the entry loaded last, the listing,
// and the name servers of the network. The loaded entry is shared with the dial workers.
#pragma once

#include <string>
#include <string_view>

#include "platform/dial_up.h"

/// Loads the entry, or an empty one when there is none of that name. True when it names no name
/// server, so that the system's resolver is to be used.
bool Shell_LoadRasEntry(std::string_view name);
/// A copy of the entry loaded last.
platform::PhonebookEntry Shell_GetLoadedRasEntry();
/// The loaded entry's primary and alternate name server, "192.168.0.1".
std::string Shell_FormatRasDns();
std::string Shell_FormatRasAltDns();
/// Most significant byte first.
std::string Shell_FormatDottedAddress(platform::Ipv4Address address);

inline constexpr int kMaxRasEntries = 64;

/// Looks for the name servers of the network. True when there is at least one.
bool Shell_ProbeNetworkAdapters();
/// What the last probe found, or "0.0.0.0".
std::string Shell_GetPrimaryDns();
std::string Shell_GetSecondaryDns();

/// The loaded entry's modem when an entry is chosen, else empty.
std::string Shell_GetDialConnectionName();
/// The loaded entry's number as its modem dials it, at most kMaxDialNumberText characters.
std::string Shell_GetDialNumberText();
inline constexpr size_t kMaxDialNumberText = 163;
