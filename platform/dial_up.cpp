// The simulated modem. Its file is read again whenever it is needed, so that it can be edited while
// the browser runs; a changed file starts its attempts from the first again.
#include "platform/dial_up.h"

#include <arpa/inet.h>

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <list>
#include <map>
#include <mutex>
#include <sstream>

#include "platform/testing.h"
#include "port/device_paths.h"

namespace platform {
namespace {

using Clock = std::chrono::steady_clock;
using Millis = std::chrono::milliseconds;

constexpr const char* kModemFile = "modem.txt";
constexpr const char* kResolverConfig = "/etc/resolv.conf";
// The carriage return is among them because files are read in binary and split at "\n", so a CRLF
// line still ends in "\r".
constexpr std::string_view kBlanks = " \t\r";
constexpr char kComment = '#';
constexpr Millis kDefaultStep{300};
constexpr std::string_view kModemDeviceType = "modem";

/// What one dial of an entry does.
struct Attempt {
    enum class Kind { Connect, Fail, NeverAnswer };
    Kind kind = Kind::Connect;
    // Used only with Fail, where Dial returns it unchanged.
    DialResult failure = DialResult::Ok;
};

struct SimulatedEntry {
    PhonebookEntry entry;
    Millis step = kDefaultStep;  ///< Spent in each state on the way.
    // Starts with one attempt that connects, so an entry without an "attempts" line connects, and
    // Dial can rely on the list not being empty.
    std::vector<Attempt> attempts{Attempt{}};
    std::optional<Millis> drop;  ///< After connecting.
};

struct Modem {
    std::vector<std::string> modems;
    std::optional<int32_t> country;
    std::string area;
    std::vector<SimulatedEntry> entries;
};

// Added by Dial at its start. While `dialling` is set, the dialling thread is the one that removes
// it; afterwards HangUp does.
struct Connection {
    int32_t handle = 0;
    std::string entry;
    DialState state = DialState::OpenPort;
    bool dialling = true;
    bool hungUp = false;
    // Copied from the entry, so editing the modem file does not change a connection that already
    // exists.
    std::optional<Millis> drop;
    Clock::time_point connectedAt;
};

// Shared by all the public functions. `mutex` guards every other field but `hungUp`, which wakes a
// dial waiting in Pass or WaitForHangUp.
struct Simulation {
    std::mutex mutex;
    std::condition_variable hungUp;
    // Needed because `text` has no value both before the first read and when the file is missing.
    bool read = false;
    std::optional<std::string> text;  ///< Of the modem file, as last read.
    // Has no value when the text failed to parse. A missing file gives an empty Modem instead, and
    // ListPhonebook tells the two apart.
    std::optional<Modem> modem;
    // Dials begun, by entry name, since the file's text last changed.
    std::map<std::string, size_t, std::less<>> attemptsMade;
    // Dial refuses to start unless this is empty, so it holds at most one connection.
    std::list<Connection> connections;
    int32_t nextHandle = 1;
    std::optional<std::string> resolverConfig;  ///< In place of the host's.
};

Simulation& TheSimulation() {
    static Simulation simulation;
    return simulation;
}

std::string_view Trim(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    // A non-blank character exists here, so the second search finds one too. For "  ab " the
    // positions are 2 and 3, which gives a length of 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The words are views into `text`, so the caller must keep its characters alive while using them.
std::vector<std::string_view> Words(std::string_view text) {
    std::vector<std::string_view> words;
    while (!(text = Trim(text)).empty()) {
        // The last word has no blank after it; the search then gives npos, and the minimum brings
        // that down to the rest of the text.
        const size_t end = std::min(text.find_first_of(kBlanks), text.size());
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
    return words;
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
    Number number{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // The whole text must be the number: "12x", an empty text and a value too large for the type
    // are all refused.
    if (error != std::errc{} || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

std::optional<Ipv4Address> ParseAddress(std::string_view text) {
    in_addr address{};
    // The copy gives inet_pton the terminating null that a view need not have.
    if (inet_pton(AF_INET, std::string{text}.c_str(), &address) != 1)
        return std::nullopt;
    return ntohl(address.s_addr);
}

std::optional<Millis> ParseMillis(std::string_view text) {
    const auto number = ParseNumber<int64_t>(text);
    return number && *number >= 0 ? std::optional{Millis{*number}} : std::nullopt;
}

std::optional<Attempt> ParseAttempt(std::string_view word) {
    if (word == "ok")
        return Attempt{};
    if (word == "wait")
        return Attempt{.kind = Attempt::Kind::NeverAnswer};
    const auto code = ParseNumber<int32_t>(word);
    // 0 is refused because it equals DialResult::Ok, and a failed attempt would then report
    // success.
    if (!code || *code <= 0)
        return std::nullopt;
    return Attempt{.kind = Attempt::Kind::Fail, .failure = static_cast<DialResult>(*code)};
}

/// An empty text on success, else what is wrong.
std::string SetEntryValue(SimulatedEntry& simulated, std::string_view key, std::string_view value) {
    PhonebookEntry& entry = simulated.entry;
    const std::vector<std::string_view> words = Words(value);
    if (key == "number") {
        const auto country = words.size() == 3 ? ParseNumber<int32_t>(words[0]) : std::nullopt;
        if (!country)
            return "a number is its country code, area code and local number";
        entry.countryCode = *country;
        entry.areaCode = words[1];
        entry.localNumber = words[2];
    } else if (key == "modem") {
        entry.deviceName = value;
    } else if (key == "user") {
        entry.user = value;
    } else if (key == "domain") {
        entry.domain = value;
    } else if (key == "dns") {
        const auto first = !words.empty() ? ParseAddress(words[0]) : std::nullopt;
        // A single address leaves the alternate at 0, which means none. With three or more words
        // this is 0 as well, and the size check below refuses the line.
        const auto second = words.size() == 2 ? ParseAddress(words[1]) : std::optional{0u};
        if (!first || !second || words.size() > 2)
            return "dns takes one or two IPv4 addresses";
        entry.nameServer = *first;
        entry.alternateNameServer = *second;
    } else if (key == "step" || key == "drop") {
        const auto millis = ParseMillis(value);
        if (!millis)
            return std::string{key} + " takes milliseconds";
        (key == "step" ? simulated.step : simulated.drop.emplace()) = *millis;
    } else if (key == "attempts") {
        // Drops the default attempt, and those of an earlier "attempts" line, so the last such
        // line counts.
        simulated.attempts.clear();
        for (const std::string_view word : words) {
            const auto attempt = ParseAttempt(word);
            if (!attempt)
                return "an attempt is \"ok\", \"wait\" or an error code";
            simulated.attempts.push_back(*attempt);
        }
        // Dial subtracts 1 from the size to find the last attempt, so an empty list must not get
        // through.
        if (simulated.attempts.empty())
            return "attempts needs at least one";
    } else {
        return "no such key";
    }
    return {};
}

std::string SetModemValue(Modem& modem, std::string_view key, std::string_view value) {
    if (key == "modem") {
        // Before the first entry, "modem" adds a modem to the list and may be repeated; inside an
        // entry the same key names the device that dials it.
        modem.modems.emplace_back(value);
    } else if (key == "location") {
        const std::vector<std::string_view> words = Words(value);
        const auto country = words.size() == 2 ? ParseNumber<int32_t>(words[0]) : std::nullopt;
        if (!country)
            return "a location is a country code and an area code";
        modem.country = *country;
        modem.area = words[1];
    } else {
        return "no such key";
    }
    return {};
}

std::string ParseLine(Modem& modem, std::string_view line) {
    if (line.starts_with('[')) {
        // For a lone "[" the length wraps to a huge number, which substr cuts to the end of the
        // line; the name is then empty and the line is refused.
        const std::string_view name = Trim(line.substr(1, line.size() - 2));
        if (!line.ends_with(']') || name.empty())
            return "an entry begins with [its name]";
        SimulatedEntry& added = modem.entries.emplace_back();
        added.entry.name = name;
        added.entry.deviceType = kModemDeviceType;
        return {};
    }
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return "a line is key = value";
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    // The first [name] line ends the modem's own settings: from there on, each key belongs to the
    // latest entry.
    return modem.entries.empty() ? SetModemValue(modem, key, value)
                                 : SetEntryValue(modem.entries.back(), key, value);
}

std::optional<Modem> Parse(std::string_view text) {
    Modem modem;
    std::istringstream lines{std::string{text}};
    int number = 0;
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        // A comment may follow a value on the same line, so a value cannot contain the comment
        // character. Without one, find gives npos and the whole line is kept.
        const std::string_view line = Trim(std::string_view{raw}.substr(0, raw.find(kComment)));
        if (line.empty())
            continue;
        // One bad line discards the whole file, so values already set by earlier lines or by half
        // of this one do not matter.
        if (const std::string error = ParseLine(modem, line); !error.empty()) {
            std::fprintf(stderr, "brimlark: %s, line %d: %s; the phonebook stays empty\n",
                         kModemFile, number, error.c_str());
            return std::nullopt;
        }
    }
    return modem;
}

std::optional<std::string> ReadHostFile(const std::filesystem::path& path) {
    std::ifstream file{path, std::ios::binary};
    if (!file)
        return std::nullopt;
    std::ostringstream text;
    // An empty file leaves `text` empty, so the caller gets an empty string and not nullopt, which
    // stands for a file that did not open.
    text << file.rdbuf();
    return text.str();
}

/// Called with the simulation locked. Without a file the phonebook is empty.
const Modem& Reload(Simulation& simulation) {
    std::optional<std::string> text = ReadHostFile(device::Root() / kModemFile);
    // Comparing the text keeps the attempt counts while the file is unchanged, and reports a
    // faulty file once per change, not on each call. When it does change, pointers into the old
    // Modem become invalid.
    if (!simulation.read || text != simulation.text) {
        simulation.read = true;
        simulation.modem = text ? Parse(*text) : Modem{};
        simulation.text = std::move(text);
        simulation.attemptsMade.clear();
    }
    // Static because a reference to it is returned.
    static const Modem kUnreadable;
    return simulation.modem ? *simulation.modem : kUnreadable;
}

const SimulatedEntry* FindEntry(const Modem& modem, std::string_view name) {
    // When two entries share a name, the first in the file is the one found.
    for (const SimulatedEntry& simulated : modem.entries) {
        if (simulated.entry.name == name)
            return &simulated;
    }
    return nullptr;
}

Connection* FindConnection(Simulation& simulation, int32_t handle) {
    for (Connection& connection : simulation.connections) {
        if (connection.handle == handle)
            return &connection;
    }
    return nullptr;
}

void Forget(Simulation& simulation, int32_t handle) {
    simulation.connections.remove_if(
        [handle](const Connection& connection) { return connection.handle == handle; });
}

bool IsHungUp(Simulation& simulation, int32_t handle) {
    const Connection* connection = FindConnection(simulation, handle);
    // A connection that is gone counts as hung up, so a waiting dial ends instead of looking for
    // it further.
    return !connection || connection->hungUp;
}

/// Spends `time` in the current state, then moves on. False when the dial was hung up meanwhile,
/// which has then forgotten its connection.
bool Pass(Simulation& simulation, std::unique_lock<std::mutex>& lock, int32_t handle, Millis time,
          DialState next) {
    // The wait releases the lock, so other calls can read the state or hang up meanwhile. The
    // condition is checked once more when the time runs out, so a hang-up at the last moment still
    // wins.
    if (simulation.hungUp.wait_for(lock, time, [&] { return IsHungUp(simulation, handle); })) {
        Forget(simulation, handle);
        return false;
    }
    // Not null: the condition was just found false with the lock held, so the connection is still
    // there.
    FindConnection(simulation, handle)->state = next;
    return true;
}

void WaitForHangUp(Simulation& simulation, std::unique_lock<std::mutex>& lock, int32_t handle) {
    simulation.hungUp.wait(lock, [&] { return IsHungUp(simulation, handle); });
    Forget(simulation, handle);
}

}  // namespace

std::optional<std::vector<std::string>> ListPhonebook() {
    Simulation& simulation = TheSimulation();
    const std::lock_guard lock{simulation.mutex};
    Reload(simulation);
    // Reload's result cannot be used for this check, since it hands out an empty Modem for an
    // unreadable file.
    if (!simulation.modem)
        return std::nullopt;
    std::vector<std::string> names;
    for (const SimulatedEntry& simulated : simulation.modem->entries)
        names.push_back(simulated.entry.name);
    return names;
}

std::optional<PhonebookEntry> ReadPhonebookEntry(std::string_view name) {
    Simulation& simulation = TheSimulation();
    const std::lock_guard lock{simulation.mutex};
    const SimulatedEntry* simulated = FindEntry(Reload(simulation), name);
    // Returns a copy, because the pointer is good only while the lock is held.
    return simulated ? std::optional{simulated->entry} : std::nullopt;
}

DialResult Dial(std::string_view name) {
    using enum DialState;
    Simulation& simulation = TheSimulation();
    std::unique_lock lock{simulation.mutex};
    const SimulatedEntry* simulated = FindEntry(Reload(simulation), name);
    if (!simulated)
        return DialResult::NoSuchEntry;
    // Comes before the attempt is counted, so a dial refused here does not use one up. A failed
    // connection that was not hung up also blocks.
    if (!simulation.connections.empty())
        return DialResult::PortAlreadyOpen;
    // Copied, for the file may be read anew while this waits.
    size_t& made = simulation.attemptsMade[simulated->entry.name];
    // The last attempt repeats. With "attempts = 5 ok", the first dial takes index 0 and fails
    // with 5; the second and later ones take index 1 and connect.
    const Attempt attempt = simulated->attempts[std::min(made++, simulated->attempts.size() - 1)];
    const Millis step = simulated->step;
    const int32_t handle = simulation.nextHandle++;
    simulation.connections.push_back(
        {.handle = handle, .entry = std::string{name}, .drop = simulated->drop});

    // With the default step of 300 ms, these two states take 600 ms. A failure then comes after
    // 900 ms, and a success after four more steps, at 1800 ms.
    for (const DialState next : {PortOpened, ConnectDevice}) {
        if (!Pass(simulation, lock, handle, step, next))
            return DialResult::HungUp;
    }
    if (attempt.kind == Attempt::Kind::NeverAnswer) {
        WaitForHangUp(simulation, lock, handle);
        return DialResult::HungUp;
    }
    if (attempt.kind == Attempt::Kind::Fail) {
        if (!Pass(simulation, lock, handle, step, Disconnected))
            return DialResult::HungUp;
        // The failed connection stays in the list as Disconnected. Clearing `dialling` lets HangUp
        // remove it, as no dial is left to do so.
        FindConnection(simulation, handle)->dialling = false;
        return attempt.failure;
    }
    for (const DialState next : {DeviceConnected, Authenticate, Authenticated, Connected}) {
        if (!Pass(simulation, lock, handle, step, next))
            return DialResult::HungUp;
    }
    // The lock has been held since the last Pass set Connected, so no other thread can see that
    // state before `connectedAt` is set.
    Connection& connected = *FindConnection(simulation, handle);
    connected.dialling = false;
    connected.connectedAt = Clock::now();
    return DialResult::Ok;
}

std::optional<DialConnection> FirstConnection() {
    Simulation& simulation = TheSimulation();
    const std::lock_guard lock{simulation.mutex};
    if (simulation.connections.empty())
        return std::nullopt;
    // This may be a connection still being dialled, or one that failed.
    const Connection& first = simulation.connections.front();
    return DialConnection{first.handle, first.entry};
}

std::optional<DialState> ConnectionState(int32_t handle) {
    Simulation& simulation = TheSimulation();
    const std::lock_guard lock{simulation.mutex};
    Connection* connection = FindConnection(simulation, handle);
    if (!connection)
        return std::nullopt;
    // No timer drops the line: the change is made when someone asks. With a drop of 5000, a
    // question 4999 ms after connecting still gets Connected, and one at 5000 gets Disconnected.
    if (connection->state == DialState::Connected && connection->drop &&
        Clock::now() - connection->connectedAt >= *connection->drop)
        connection->state = DialState::Disconnected;
    return connection->state;
}

void HangUp(int32_t handle) {
    Simulation& simulation = TheSimulation();
    {
        const std::lock_guard lock{simulation.mutex};
        Connection* connection = FindConnection(simulation, handle);
        // A running dial still needs its connection, so it is only marked here; the dial wakes,
        // removes it and returns HungUp. An unknown handle changes nothing.
        if (connection && connection->dialling)
            connection->hungUp = true;
        else if (connection)
            Forget(simulation, handle);
    }
    // Wakes the dial at once; without it, one that does not answer would go on waiting.
    simulation.hungUp.notify_all();
}

std::vector<std::string> ListModems() {
    Simulation& simulation = TheSimulation();
    const std::lock_guard lock{simulation.mutex};
    return Reload(simulation).modems;
}

std::string TranslateNumber(std::string_view canonical, size_t modem) {
    Simulation& simulation = TheSimulation();
    const std::lock_guard lock{simulation.mutex};
    const Modem& modems = Reload(simulation);
    // The index is only checked against the list: the one location applies to every modem. Without
    // a location, the number stays as it is.
    if (modem >= modems.modems.size() || !modems.country)
        return std::string{canonical};
    // A call within the modem's own area needs neither country nor area code.
    const std::string local = "+" + std::to_string(*modems.country) + " (" + modems.area + ") ";
    // With location "1 206", "+1 (206) 5550100" becomes "5550100", while "+1 (425) 5550100" is
    // returned unchanged.
    return std::string{canonical.starts_with(local) ? canonical.substr(local.size()) : canonical};
}

std::vector<Ipv4Address> NetworkNameServers() {
    Simulation& simulation = TheSimulation();
    std::optional<std::string> config;
    {
        // Held just for the copy, so reading the host's file does not hold up other calls.
        const std::lock_guard lock{simulation.mutex};
        config = simulation.resolverConfig;
    }
    // An override that is set but empty still counts, and gives no servers.
    if (!config)
        config = ReadHostFile(kResolverConfig);
    std::vector<Ipv4Address> servers;
    std::istringstream lines{config.value_or("")};
    for (std::string line; std::getline(lines, line);) {
        const std::vector<std::string_view> words = Words(line);
        if (words.size() >= 2 && words[0] == "nameserver") {
            // Other addresses, such as IPv6 ones, do not parse and are skipped; the rest keep the
            // file's order.
            if (const auto address = ParseAddress(words[1]))
                servers.push_back(*address);
        }
    }
    return servers;
}

namespace testing {

void UseResolverConfig(std::optional<std::string> text) {
    Simulation& simulation = TheSimulation();
    const std::lock_guard lock{simulation.mutex};
    // Passing nullopt goes back to the host's own file.
    simulation.resolverConfig = std::move(text);
}

}  // namespace testing
}  // namespace platform
