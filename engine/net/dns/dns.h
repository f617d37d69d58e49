// Host names to IPv4 addresses: through the configured name servers (RFC 1035, over UDP), or
// through the system's resolver when there are none.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "base/port/socket.h"
#include "net/net_status.h"

inline constexpr size_t kMaxDnsName = 255;
inline constexpr size_t kMaxDnsPacket = 512;
inline constexpr int kNoDnsQuery = -1;
inline constexpr uint16_t kDnsPort = 53;
inline constexpr size_t kMaxDnsServers = 2;
/// How many names can be in resolution at once.
inline constexpr size_t kMaxDnsQueries = 8;
inline constexpr int32_t kDefaultDnsAttempts = 3;
inline constexpr Millis kDefaultDnsTimeout = 5000;

struct TDnsQuery {
    enum class State { Free, ToSend, Waiting, InPlatform, Ended };

    State state = State::Free;
    std::array<char, kMaxDnsName> name{};
    size_t nameLength = 0;
    uint16_t id = 0;
    Tick sentAt = 0;
    int32_t attempts = 0;
    int platformSlot = kNoResolverSlot;
    NetStatus result = NetStatus::TryLater;
    THostAddr address;
};

struct TDns {
    uint16_t port = kDnsPort;
    int32_t attemptsPerServer = kDefaultDnsAttempts;
    Millis timeout = kDefaultDnsTimeout;  ///< Of one attempt.
    std::array<THostAddr, kMaxDnsServers> servers;
    int32_t serverCount = 0;
    int32_t currentServer = 0;  ///< The one that answered last.

    std::array<TDnsQuery, kMaxDnsQueries> queries;
    TSocket socket = TSocket::None;
    TResolver* platform = nullptr;  ///< Made when first needed.

    TDns() = default;
    TDns(const TDns&) = delete;
    TDns& operator=(const TDns&) = delete;
    /// Gives up the socket and the system's resolver, as `TDns_Close` does.
    ~TDns();
};

/// While on, every resolver of the process uses the system's, whatever servers it has.
void TDns_UsePlatformResolver(bool on);

/// Restores the default parameters and forgets the servers. Running queries fail.
void TDns_Init(TDns& dns);
/// Gives up the socket and the system's resolver. Running queries fail. Harmless when closed.
void TDns_Close(TDns& dns);

void TDns_SetServers(TDns& dns, std::optional<THostAddr> primary,
                     std::optional<THostAddr> secondary);
void TDns_SetPort(TDns& dns, int32_t port);
void TDns_SetAttempts(TDns& dns, int32_t attemptsPerServer);
void TDns_SetTimeout(TDns& dns, Millis timeout);

/// `Ok` with the query's number, `Busy` while all are in use, or `BadHostName`.
NetStatus TDns_StartQuery(TDns& dns, std::string_view name, int& query);
/// `TryLater`, or the end: `Ok`, `HostNotFound`, `ResolverTimeout` or `ResolverFailed`.
NetStatus TDns_PollQuery(TDns& dns, int query);
/// The address of a query that ended with `Ok`.
THostAddr TDns_GetAnswer(const TDns& dns, int query);
/// Frees the query in any state. `kNoDnsQuery` is ignored.
void TDns_CancelQuery(TDns& dns, int query);

/// Writes a name as labels. False for an empty or overlong label.
bool TDns_EncodeName(ByteWriter& packet, std::string_view name);

/// Writes a query for the IPv4 address of `name`.
bool TDns_WriteQuery(ByteWriter& packet, uint16_t id, std::string_view name);

struct TDnsReply {
    enum class Verdict { NotOurs, ServerFailed, NoAddress, Found };

    Verdict verdict = Verdict::NotOurs;
    THostAddr address;
};

/// Reads a datagram as the reply to the query with this id and name.
TDnsReply TDns_ReadReply(Bytes packet, uint16_t id, std::string_view name);
