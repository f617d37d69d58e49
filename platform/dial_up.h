// Dial-up networking: the phonebook, dialling an entry, the state of its connection and hanging it
// up, the modems and their dialling rules; and the name servers of the computer's own network.
//
// No modem is ever dialled. "modem.txt" in the device root describes a simulated one: its
// phonebook, how long dialling takes, which attempts fail, and when the line drops
// (docs/modem.md). Without the file the phonebook is empty. Any thread may call these.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// Where a connection stands. Dialling passes through them in this order.
enum class DialState {
    OpenPort,
    PortOpened,
    ConnectDevice,
    DeviceConnected,
    Authenticate,
    Authenticated,
    Connected,
    Disconnected,  ///< Dialling failed or the line dropped; it stays so until it is hung up.
};

/// What Dial answers. The modem file may have an attempt fail with any other code.
enum class DialResult : int32_t {
    Ok = 0,
    PortAlreadyOpen = 602,
    NoSuchEntry = 623,
    HungUp = 631,  ///< Someone hung up while it was dialling.
};

/// An IPv4 address as a number: 192.168.0.1 is 0xC0A80001. 0 means none.
using Ipv4Address = uint32_t;

struct PhonebookEntry {
    std::string name;
    int32_t countryCode = 0;
    std::string areaCode;
    std::string localNumber;
    std::string user;
    std::string domain;
    Ipv4Address nameServer = 0;
    Ipv4Address alternateNameServer = 0;
    std::string deviceType;
    std::string deviceName;  ///< The modem that dials it.
};

/// The names in the phonebook's order; nothing when it cannot be read.
std::optional<std::vector<std::string>> ListPhonebook();
std::optional<PhonebookEntry> ReadPhonebookEntry(std::string_view name);

/// Dials the entry and returns once it is connected or has failed. The connection is active from
/// the start until HangUp, a failed one too; while one is active, every other dial fails with
/// PortAlreadyOpen.
DialResult Dial(std::string_view entry);

struct DialConnection {
    int32_t handle = 0;
    std::string entry;
};

/// The oldest active connection.
std::optional<DialConnection> FirstConnection();
/// Nothing once the connection is no longer there.
std::optional<DialState> ConnectionState(int32_t handle);
/// Ends the connection, and the dial that is making it.
void HangUp(int32_t handle);

/// The names of the modems, in order.
std::vector<std::string> ListModems();
/// A number in the canonical form "+1 (206) 5550100" as modem `modem` dials it from its location;
/// past the last modem, the number as it stands.
std::string TranslateNumber(std::string_view canonical, size_t modem);

/// The IPv4 name servers that the computer's own network uses, preferred first.
std::vector<Ipv4Address> NetworkNameServers();

}  // namespace platform
