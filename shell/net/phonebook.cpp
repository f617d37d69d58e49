/*
 * Keeps the phonebook entry loaded last, the listing of names and the network's name servers in
 * one store shared between threads. Each access locks its mutex, and what comes from the platform
 * is read before the lock is taken. The texts for the settings and the dialogs are made from that
 * store, so an entry must be loaded, the phonebook listed or the network probed before the
 * matching getter tells anything.
 */
#include "shell/net/phonebook.h"

#include <mutex>
#include <vector>

#include "shell/app/app.h"
#include "shell/net/dial_up.h"

namespace {

constexpr std::string_view kNoAddress = "0.0.0.0";
constexpr int kBytesPerAddress = 4;
constexpr int kBitsPerByte = 8;
constexpr platform::Ipv4Address kByteMask = 0xFF;

// The mutex guards the three members below it.
struct Phonebook {
    std::mutex mutex;
    platform::PhonebookEntry loaded;
    std::vector<std::string> listing;
    std::vector<platform::Ipv4Address> networkServers;
};

Phonebook& ThePhonebook() {
    static Phonebook phonebook;
    return phonebook;
}

/// The place of the entry's modem among the modems; past the last when it has none of them.
size_t Shell_BuildModemList(std::string_view deviceName) {
    const std::vector<std::string> modems = platform::ListModems();
    size_t index = 0;
    while (index < modems.size() && modems[index] != deviceName)
        ++index;
    // A device that is not found gives the number of modems, which is passed on to the number
    // translation as it is.
    return index;
}

std::string NetworkServerText(size_t index) {
    Phonebook& phonebook = ThePhonebook();
    const std::lock_guard lock{phonebook.mutex};
    return index < phonebook.networkServers.size()
               ? Shell_FormatDottedAddress(phonebook.networkServers[index])
               : std::string{kNoAddress};
}

}  // namespace

bool Shell_LoadRasEntry(std::string_view name) {
    // For an unknown name the entry keeps the name, and its other fields stay at their defaults.
    platform::PhonebookEntry entry = platform::ReadPhonebookEntry(name).value_or(
        platform::PhonebookEntry{.name = std::string{name}});
    // Worked out before the entry is moved into the store. One server of the two is enough to make
    // it false.
    const bool namesNoServer = entry.nameServer == 0 && entry.alternateNameServer == 0;
    Phonebook& phonebook = ThePhonebook();
    const std::lock_guard lock{phonebook.mutex};
    phonebook.loaded = std::move(entry);
    return namesNoServer;
}

platform::PhonebookEntry Shell_GetLoadedRasEntry() {
    Phonebook& phonebook = ThePhonebook();
    const std::lock_guard lock{phonebook.mutex};
    return phonebook.loaded;
}

std::string Shell_FormatDottedAddress(platform::Ipv4Address address) {
    std::string text;
    for (int byte = kBytesPerAddress - 1; byte >= 0; --byte) {
        text += std::to_string((address >> (byte * kBitsPerByte)) & kByteMask);
        if (byte > 0)
            text += '.';
    }
    return text;
}

std::string Shell_FormatRasDns() {
    return Shell_FormatDottedAddress(Shell_GetLoadedRasEntry().nameServer);
}

std::string Shell_FormatRasAltDns() {
    return Shell_FormatDottedAddress(Shell_GetLoadedRasEntry().alternateNameServer);
}

bool Shell_EnumRasEntries(int& count) {
    std::optional<std::vector<std::string>> names = platform::ListPhonebook();
    Phonebook& phonebook = ThePhonebook();
    const std::lock_guard lock{phonebook.mutex};
    // A phonebook that cannot be read empties the listing, so names of an earlier one do not
    // linger; the count is then 0.
    phonebook.listing = names.value_or(std::vector<std::string>{});
    if (phonebook.listing.size() > kMaxRasEntries)
        phonebook.listing.resize(kMaxRasEntries);
    count = static_cast<int>(phonebook.listing.size());
    return names.has_value();
}

std::string Shell_GetRasEntryName(int index) {
    Phonebook& phonebook = ThePhonebook();
    const std::lock_guard lock{phonebook.mutex};
    // The index refers to the latest listing; a negative one gives an empty name too.
    return index >= 0 && index < std::ssize(phonebook.listing) ? phonebook.listing[index] : "";
}

bool Shell_LoadRasDialParams(int index) {
    const std::string name = Shell_GetRasEntryName(index);
    // Checked first, because Shell_LoadRasEntry would put an empty entry in place of the loaded
    // one when the name is unknown.
    if (name.empty() || !platform::ReadPhonebookEntry(name))
        return false;
    Shell_LoadRasEntry(name);
    return true;
}

bool Shell_ProbeNetworkAdapters() {
    std::vector<platform::Ipv4Address> servers = platform::NetworkNameServers();
    const bool found = !servers.empty();
    Phonebook& phonebook = ThePhonebook();
    const std::lock_guard lock{phonebook.mutex};
    // Stored even when empty, so servers of an earlier probe are forgotten.
    phonebook.networkServers = std::move(servers);
    return found;
}

std::string Shell_GetPrimaryDns() {
    return NetworkServerText(0);
}

std::string Shell_GetSecondaryDns() {
    return NetworkServerText(1);
}

void Shell_FindNameServers(CBrowserPref& pref) {
    if (pref.useDialUp) {
        // The load must come before the two texts, which read the entry it stores. It also makes
        // this the loaded entry for all other users.
        pref.usePlatformResolver = Shell_LoadRasEntry(pref.connectName);
        pref.dnsPrimary = Shell_FormatRasDns();
        pref.dnsSecondary = Shell_FormatRasAltDns();
    } else {
        // The probe fills the list that the next two lines read.
        pref.usePlatformResolver = !Shell_ProbeNetworkAdapters();
        pref.dnsPrimary = Shell_GetPrimaryDns();
        pref.dnsSecondary = Shell_GetSecondaryDns();
    }
}

std::string Shell_GetDialConnectionName() {
    return Shell_GetPref().connectName.empty() ? "" : Shell_GetLoadedRasEntry().deviceName;
}

std::string Shell_GetDialNumberText() {
    // Works on a copy, so the lock is not held while the modems are listed and the number is
    // translated.
    const platform::PhonebookEntry entry = Shell_GetLoadedRasEntry();
    // Country code 1, area code "425" and number "5550100" give "+1 (425) 5550100".
    const std::string canonical =
        "+" + std::to_string(entry.countryCode) + " (" + entry.areaCode + ") " + entry.localNumber;
    std::string shown =
        platform::TranslateNumber(canonical, Shell_BuildModemList(entry.deviceName));
    if (shown.size() > kMaxDialNumberText)
        shown.resize(kMaxDialNumberText);
    return shown;
}
