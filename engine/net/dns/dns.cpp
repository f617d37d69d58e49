/*
 * Resolves host names step by step, either by its own UDP queries to the configured name servers
 * or through the platform's resolver. TDns_StartQuery claims a slot but sends nothing to a name
 * server; TDns_PollQuery then moves the slot from ToSend through Waiting to Ended, sending,
 * receiving and timing out as it goes. The queries to name servers share one socket, so polling
 * one may also end others. An ended slot keeps its result until TDns_CancelQuery frees it, so
 * every started query needs that call.
 */
#include "net/dns/dns.h"

#include <algorithm>
#include <utility>

#include "base/port/system.h"
#include "base/strings/str.h"

namespace {

using State = TDnsQuery::State;

/// So that a flood of datagrams cannot hold the engine up.
constexpr int kMaxRepliesPerPoll = 64;

bool usePlatformResolver = false;

std::string_view NameOf(const TDnsQuery& query) {
    return {query.name.data(), query.nameLength};
}

// Each failed attempt moves on to the next server. With two servers and the second current,
// attempts 0, 1 and 2 go to servers 1, 0 and 1. The server count must not be 0, which PollServers
// checks beforehand.
int32_t ServerOf(const TDns& dns, const TDnsQuery& query) {
    return (dns.currentServer + query.attempts) % dns.serverCount;
}

// A name server need not know them: they are the system's own (RFC 6761, section 6.3).
bool IsLoopbackName(std::string_view name) {
    constexpr std::string_view kLoopback = "localhost";
    // The character before the suffix must be a dot: "app.localhost" has it at index 13 - 9 - 1 =
    // 3, while "mylocalhost" has a "y" in its place. The index cannot go below 0, as the bare name
    // has matched already.
    return TStr_EqualsNoCase(name, kLoopback) || (TStr_EndsWithNoCase(name, kLoopback) &&
                                                  name[name.size() - kLoopback.size() - 1] == '.');
}

void End(TDnsQuery& query, NetStatus result) {
    query.state = State::Ended;
    query.result = result;
}

void CountFailedAttempt(const TDns& dns, TDnsQuery& query) {
    query.state = State::ToSend;
    // The product is taken in 64 bits, so large settings cannot overflow it.
    if (++query.attempts > int64_t{dns.attemptsPerServer} * dns.serverCount)
        End(query, NetStatus::ResolverTimeout);
}

void CloseSocket(TDns& dns) {
    if (dns.socket != TSocket::None)
        TSock_ShutdownClose(std::exchange(dns.socket, TSocket::None));
}

void TDns_SendQuery(TDns& dns, TDnsQuery& query) {
    // A new socket has a new port, which a forger must guess too; but replies may be on their way.
    if (std::none_of(dns.queries.begin(), dns.queries.end(),
                     [](const TDnsQuery& other) { return other.state == State::Waiting; })) {
        CloseSocket(dns);
        dns.socket = TSock_OpenUdp();
    }
    std::array<uint8_t, sizeof query.id> id;
    if (dns.socket == TSocket::None || !TPlat_GetRandomBytes(id))
        return End(query, NetStatus::ResolverFailed);
    query.id = ByteReader{id}.u16be();

    std::array<uint8_t, kMaxDnsPacket> buffer;
    ByteWriter packet{buffer};
    if (!TDns_WriteQuery(packet, query.id, NameOf(query)))
        return End(query, NetStatus::ResolverFailed);
    const int32_t sent =
        TSock_SendTo(dns.socket, packet.written(), dns.servers[ServerOf(dns, query)], dns.port);
    if (sent == kSockError)
        return End(query, NetStatus::ResolverFailed);
    // When the socket would block, the query stays ToSend and the next poll tries again, with a
    // new id and no attempt counted.
    if (sent != kSockWouldBlock) {
        query.state = State::Waiting;
        query.sentAt = TPlat_GetTickCount();
    }
}

void TakeReply(TDns& dns, TDnsQuery& query, Bytes packet) {
    using Verdict = TDnsReply::Verdict;
    const TDnsReply reply = TDns_ReadReply(packet, query.id, NameOf(query));
    if (reply.verdict == Verdict::NotOurs)
        return;
    if (reply.verdict == Verdict::ServerFailed)
        return CountFailedAttempt(dns, query);
    // The server this query asked becomes the first choice for those that follow.
    dns.currentServer = ServerOf(dns, query);
    query.address = reply.address;
    End(query, reply.verdict == Verdict::Found ? NetStatus::Ok : NetStatus::HostNotFound);
}

void TDns_ReceiveReplies(TDns& dns) {
    const auto servers = std::span{dns.servers}.first(dns.serverCount);
    for (int replies = 0; replies < kMaxRepliesPerPoll; ++replies) {
        std::array<uint8_t, kMaxDnsPacket> buffer;
        THostAddr sender;
        uint16_t port = 0;
        const int32_t length = TSock_RecvFrom(dns.socket, buffer, &sender, &port);
        if (length < 0)
            return;
        if (port != dns.port || std::find(servers.begin(), servers.end(), sender) == servers.end())
            continue;
        // The socket is shared, so the reply is offered to each waiting query, and TDns_ReadReply
        // judges by id and name whose it is.
        for (TDnsQuery& query : dns.queries) {
            if (query.state == State::Waiting)
                TakeReply(dns, query, Bytes{buffer}.first(length));
        }
    }
}

void PollServers(TDns& dns, TDnsQuery& query) {
    if (dns.serverCount == 0)
        return End(query, NetStatus::ResolverFailed);
    if (query.state == State::Waiting)
        TDns_ReceiveReplies(dns);
    // Replies are taken in first, so one that has already arrived beats the timeout even when the
    // poll comes late. A query that times out here is sent again below in the same poll, unless
    // its attempts are used up.
    if (query.state == State::Waiting && TPlat_MillisSince(query.sentAt) > dns.timeout)
        CountFailedAttempt(dns, query);
    if (query.state == State::ToSend)
        TDns_SendQuery(dns, query);
}

void PollPlatform(TDns& dns, TDnsQuery& query) {
    const Status status = TResolver_TakeResult(*dns.platform, query.platformSlot, query.address);
    if (status != Status::TryLater) {
        End(query, status == Status::Ok         ? NetStatus::Ok
                   : status == Status::NotFound ? NetStatus::HostNotFound
                                                : NetStatus::ResolverFailed);
    }
}

}  // namespace

void TDns_UsePlatformResolver(bool on) {
    usePlatformResolver = on;
}

void TDns_Init(TDns& dns) {
    TDns_Close(dns);
    // The queries stay: their streams have yet to learn that they failed.
    dns.port = kDnsPort;
    dns.attemptsPerServer = kDefaultDnsAttempts;
    dns.timeout = kDefaultDnsTimeout;
    dns.servers = {};
    dns.serverCount = dns.currentServer = 0;
}

TDns::~TDns() {
    TDns_Close(*this);
}

void TDns_Close(TDns& dns) {
    for (TDnsQuery& query : dns.queries) {
        // Queries in the platform's resolver must end before it is destroyed below, so that no
        // later poll or cancel reaches for it.
        if (query.state != State::Free && query.state != State::Ended)
            End(query, NetStatus::ResolverFailed);
    }
    CloseSocket(dns);
    if (dns.platform)
        TResolver_Destroy(std::exchange(dns.platform, nullptr));
}

void TDns_SetServers(TDns& dns, std::optional<THostAddr> primary,
                     std::optional<THostAddr> secondary) {
    dns.serverCount = dns.currentServer = 0;
    // Only usable servers are counted, so a missing primary puts the secondary at index 0.
    for (const std::optional<THostAddr>& server : {primary, secondary}) {
        // Settings write "no server" as 0.0.0.0.
        if (server && server->kind == AddrKind::IPv4 && *server != THostAddr{AddrKind::IPv4})
            dns.servers[dns.serverCount++] = *server;
    }
}

void TDns_SetPort(TDns& dns, int32_t port) {
    dns.port = static_cast<uint16_t>(port);
}

void TDns_SetAttempts(TDns& dns, int32_t attemptsPerServer) {
    dns.attemptsPerServer = attemptsPerServer;
}

void TDns_SetTimeout(TDns& dns, Millis timeout) {
    dns.timeout = timeout;
}

NetStatus TDns_StartQuery(TDns& dns, std::string_view name, int& query) {
    if (name.empty() || name.size() > kMaxDnsName)
        return NetStatus::BadHostName;
    const auto free = std::find_if(dns.queries.begin(), dns.queries.end(),
                                   [](const TDnsQuery& slot) { return slot.state == State::Free; });
    if (free == dns.queries.end())
        return NetStatus::Busy;

    // Built aside and copied in at the end, so a failure on the way leaves the slot free and the
    // caller's number untouched.
    TDnsQuery started{.state = State::ToSend};
    started.nameLength = name.copy(started.name.data(), name.size());
    if (usePlatformResolver || dns.serverCount == 0 || IsLoopbackName(name)) {
        if (!dns.platform && !(dns.platform = TResolver_Create()))
            return NetStatus::OutOfMemory;
        started.state = State::InPlatform;
        started.platformSlot = TResolver_Start(*dns.platform, name);
        if (started.platformSlot == kNoResolverSlot)
            return NetStatus::BadHostName;
    }
    *free = started;
    query = static_cast<int>(free - dns.queries.begin());
    return NetStatus::Ok;
}

NetStatus TDns_PollQuery(TDns& dns, int query) {
    TDnsQuery& slot = dns.queries[query];
    if (slot.state == State::InPlatform)
        PollPlatform(dns, slot);
    else if (slot.state != State::Ended)
        PollServers(dns, slot);
    return slot.result;
}

// Meaningful only once TDns_PollQuery has returned Ok.
THostAddr TDns_GetAnswer(const TDns& dns, int query) {
    return dns.queries[query].address;
}

void TDns_CancelQuery(TDns& dns, int query) {
    if (query == kNoDnsQuery)
        return;
    TDnsQuery& slot = dns.queries[query];
    if (slot.state == State::InPlatform)
        TResolver_Release(*dns.platform, slot.platformSlot);
    // A reply that comes later finds no waiting query here and is passed over.
    slot.state = State::Free;
}
