#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include "net/dns/host_address.h"
#include "net_fixture.h"

namespace {

using namespace std::string_literals;

// Records whose names point at the question's.
const std::string kAlias = "\xC0\x0C\0\5\0\1\0\0\0\x3C\0\6\3www\xC0\x0C"s;
const std::string kIpv6 = "\xC0\x0C\0\x1C\0\1\0\0\0\x3C\0\x10"s + std::string(16, '\6');
const std::string kLoopback = "\xC0\x0C\0\1\0\1\0\0\0\x3C\0\4\x7F\0\0\1"s;
const std::string kForged = "\xC0\x0C\0\1\0\1\0\0\0\x3C\0\4\x7F\6\6\6"s;

/// A UDP socket on a loopback address, through which a test plays a name server.
class NameServer {
public:
    struct Query {
        std::string packet;
        sockaddr_in client;
    };

    explicit NameServer(const char* address, uint16_t wantedPort = 0) {
        sockaddr_in own{AF_INET, htons(wantedPort), {inet_addr(address)}};
        socklen_t size = sizeof own;
        EXPECT_EQ(bind(socket_, reinterpret_cast<sockaddr*>(&own), size), 0);
        getsockname(socket_, reinterpret_cast<sockaddr*>(&own), &size);
        port = ntohs(own.sin_port);
    }
    ~NameServer() { close(socket_); }

    bool Receive(Query& query) {
        char buffer[512];
        socklen_t size = sizeof query.client;
        const ssize_t length = recvfrom(socket_, buffer, sizeof buffer, MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&query.client), &size);
        if (length > 0)
            query.packet.assign(buffer, length);
        return length > 0;
    }

    void Reply(Query query, const std::vector<std::string>& records, char resultCode = 0) {
        query.packet[2] = '\x81';
        query.packet[3] = resultCode;
        query.packet[7] = static_cast<char>(records.size());
        for (const std::string& record : records)
            query.packet += record;
        sendto(socket_, query.packet.data(), query.packet.size(), 0,
               reinterpret_cast<sockaddr*>(&query.client), sizeof query.client);
    }

    uint16_t port = 0;

private:
    int socket_ = socket(AF_INET, SOCK_DGRAM, 0);
};

class Dns : public NetTest {
protected:
    Dns() {
        TDns_SetServers(context().dns, THostAddr_ParseNumeric("127.0.0.2"),
                        THostAddr_ParseNumeric("127.0.0.3"));
        TDns_SetPort(context().dns, primary.port);
        server.Serve("/", HttpReply::Ok("found"));
    }

    std::string Url(const std::string& host) {
        return "http://" + host + ":" + std::to_string(server.Port()) + "/";
    }

    NameServer::Query Await(NameServer& nameServer) {
        NameServer::Query query;
        RunUntil([&] { return nameServer.Receive(query); });
        return query;
    }

    NameServer primary{"127.0.0.2"};
    NameServer secondary{"127.0.0.3", primary.port};
};

TEST_F(Dns, FindsTheAddressBehindAnAliasAndRemembersIt) {
    const ScopedResourceHandle first = Open(Url("a.test"));
    const ScopedResourceHandle second = Open(Url("b.test"));
    const NameServer::Query query = Await(primary);
    EXPECT_EQ(query.packet.substr(2), "\1\0\0\1\0\0\0\0\0\0\1a\4test\0\0\1\0\1"s);
    primary.Reply(Await(primary), {kLoopback});
    primary.Reply(query, {kAlias, kIpv6, kLoopback});
    EXPECT_EQ(Finish(first).body, "found");
    EXPECT_EQ(Finish(second).body, "found");
    EXPECT_EQ(Fetch(Url("a.test"), {CacheMode::Bypass}).body, "found");
}

TEST_F(Dns, TurnsToTheOtherServerAndStaysWithIt) {
    const ScopedResourceHandle first = Open(Url("a.test"));
    Await(primary);
    clock.ticks += 5001;
    secondary.Reply(Await(secondary), {kLoopback});
    EXPECT_EQ(Finish(first).body, "found");

    const ScopedResourceHandle second = Open(Url("b.test"));
    secondary.Reply(Await(secondary), {}, /*server failure*/ 2);
    primary.Reply(Await(primary), {kLoopback});
    EXPECT_EQ(Finish(second).body, "found");
}

TEST_F(Dns, IgnoresRepliesThatAreNotTheServersAnswerToThisQuery) {
    const ScopedResourceHandle handle = Open(Url("a.test"));
    const NameServer::Query query = Await(primary);
    NameServer{"127.0.0.4", primary.port}.Reply(query, {kForged});
    NameServer{"127.0.0.2"}.Reply(query, {kForged});
    for (size_t changed : {0, 13}) {  // The id, and the name.
        NameServer::Query other = query;
        other.packet[changed] ^= 3;
        primary.Reply(other, {kForged});
    }
    primary.Reply(query, {kLoopback});
    EXPECT_EQ(Finish(handle).body, "found");
}

TEST_F(Dns, TellsAMissingNameFromSilence) {
    const ScopedResourceHandle missing = Open(Url("a.test"));
    primary.Reply(Await(primary), {}, /*no such name*/ 3);
    EXPECT_EQ(Finish(missing).error, NetStatus::HostNotFound);

    const ScopedResourceHandle cut = Open(Url("b.test"));
    primary.Reply(Await(primary), {kLoopback.substr(0, kLoopback.size() - 1)});
    EXPECT_EQ(Finish(cut).error, NetStatus::HostNotFound);

    const ScopedResourceHandle unanswered = Open(Url("c.test"));
    for (int attempt = 0; attempt < 7; ++attempt) {
        Await(attempt % 2 ? secondary : primary);
        clock.ticks += 5001;
    }
    EXPECT_EQ(Finish(unanswered).error, NetStatus::ResolverTimeout);
    EXPECT_EQ(Fetch(Url("a..test")).error, NetStatus::ResolverFailed);
}

TEST_F(Dns, AsksTheSystemWhenThereAreNoServers) {
    TDns_Init(context().dns);
    EXPECT_EQ(Fetch(Url("localhost")).body, "found");
}

TEST_F(Dns, LeavesTheLoopbackNamesToTheSystem) {
    for (const char* name : {"localhost", "LocalHost"})
        EXPECT_EQ(Fetch(Url(name)).body, "found") << name;
    (void)Fetch(Url("www.localhost"));
    NameServer::Query query;
    EXPECT_FALSE(primary.Receive(query) || secondary.Receive(query));
}

TEST(HostAddress, IsOnlyWhatIsWrittenAsOne) {
    EXPECT_EQ(THostAddr_ParseNumeric("1.2.3.255"), (THostAddr{AddrKind::IPv4, {1, 2, 3, 255}}));
    EXPECT_EQ(THostAddr_ParseNumeric("[a::1:2ff]"),
              (THostAddr{AddrKind::IPv6, {0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 255}}));
    for (const char* text : {"", "1.2.3.260", "1..3.4", "1.2.3", "1.2.3.4.5", "cafe", "1::2::3"})
        EXPECT_FALSE(THostAddr_ParseNumeric(text)) << text;
}

}  // namespace
