/*
 * Runs the socket layer against plain system sockets over loopback, all on one thread. A Peer
 * binds or listens on a port that the system picks, and the client side goes through the TSock
 * calls. Those calls do not block for long, so each test repeats a wait and a try until it gets an
 * answer or kPatience runs out. The tests cover TCP and UDP echoes, the end of a stream, a refused
 * connect and a write to a closed peer.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>

#include "base/port/socket.h"

namespace {

constexpr THostAddr kLoopback{AddrKind::IPv4, {127, 0, 0, 1}};
constexpr int kPatience = 2000;  // waits of a few milliseconds each

/// A listening or bound socket of the test's own on a free loopback port.
class Peer {
public:
    explicit Peer(int type) : fd_(socket(AF_INET, type, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        if (type == SOCK_STREAM) {
            // The system completes a connection into this queue before accept is called, which
            // lets Connected finish on the same thread that accepts afterwards.
            EXPECT_EQ(listen(fd_, 1), 0);
        }
        socklen_t length = sizeof address;
        // The address was bound with port 0, so the port is known only by asking for it
        // afterwards.
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
    }
    Peer(const Peer&) = delete;
    ~Peer() { close(fd_); }

    int fd() const { return fd_; }
    uint16_t port = 0;

private:
    int fd_;
};

TSocket Connected(uint16_t port) {
    TSocket socket = TSock_OpenTcp();
    Status status = TSock_Connect(socket, kLoopback, port);
    // TryLater means that the connect is still under way; Ok and Failed both end the loop.
    for (int wait = 0; status == Status::TryLater && wait < kPatience; ++wait)
        status = TSock_WaitWritable(socket);
    EXPECT_EQ(status, Status::Ok);
    return socket;
}

std::string Received(TSocket socket, size_t count) {
    std::string text;
    uint8_t buffer[256];
    // TCP may deliver the text in pieces, so reading goes on until count bytes are there. Zero
    // (the peer's end) or kSockError stops it early with what has come, and would-block just costs
    // one wait.
    for (int wait = 0; text.size() < count && wait < kPatience; ++wait) {
        TSock_Wait(socket, SockEvent::Readable);
        const int32_t got = TSock_Recv(socket, buffer);
        if (got > 0)
            text.append(reinterpret_cast<char*>(buffer), got);
        else if (got == 0 || got == kSockError)
            break;
    }
    return text;
}

TEST(Sockets, EchoOverLoopbackTcp) {
    Peer server{SOCK_STREAM};
    TSocket client = Connected(server.port);
    const int accepted = accept(server.fd(), nullptr, nullptr);
    ASSERT_GE(accepted, 0);

    EXPECT_EQ(TSock_Send(client, AsBytes("ping")), 4);
    char echoed[4];
    ASSERT_EQ(read(accepted, echoed, sizeof echoed), 4);
    ASSERT_EQ(write(accepted, echoed, sizeof echoed), 4);
    EXPECT_EQ(Received(client, 4), "ping");

    close(accepted);
    EXPECT_EQ(Received(client, 1), "") << "the peer's close reads as the end";
    TSock_Close(client);
}

TEST(Sockets, EchoOverLoopbackUdp) {
    Peer server{SOCK_DGRAM};
    TSocket client = TSock_OpenUdp();
    ASSERT_NE(client, TSocket::None);
    EXPECT_EQ(TSock_SendTo(client, AsBytes("datagram"), kLoopback, server.port), 8);

    char buffer[64];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t got = recvfrom(server.fd(), buffer, sizeof buffer, 0,
                                 reinterpret_cast<sockaddr*>(&from), &length);
    ASSERT_EQ(got, 8);
    // The reply goes to the address the datagram came from, since the client never bound a port of
    // its own.
    sendto(server.fd(), buffer, got, 0, reinterpret_cast<sockaddr*>(&from), length);

    uint8_t reply[64];
    THostAddr sender;
    uint16_t port = 0;
    int32_t received = kSockWouldBlock;
    for (int wait = 0; received == kSockWouldBlock && wait < kPatience; ++wait) {
        TSock_Wait(client, SockEvent::Readable);
        received = TSock_RecvFrom(client, reply, &sender, &port);
    }
    ASSERT_EQ(received, 8);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(reply), 8), "datagram");
    EXPECT_EQ(sender, kLoopback);
    EXPECT_EQ(port, server.port);
    TSock_Close(client);
}

TEST(Sockets, ARefusedConnectFails) {
    uint16_t unused;
    {
        // The port was free a moment ago and its listener closes at the end of this block, so
        // connecting there is refused.
        Peer closed{SOCK_STREAM};
        unused = closed.port;
    }
    TSocket socket = TSock_OpenTcp();
    Status status = TSock_Connect(socket, kLoopback, unused);
    for (int wait = 0; status == Status::TryLater && wait < kPatience; ++wait)
        status = TSock_WaitWritable(socket);
    EXPECT_EQ(status, Status::Failed);
    TSock_Close(socket);
}

TEST(Sockets, WritingToAClosedPeerFailsWithoutKillingTheProcess) {
    Peer server{SOCK_STREAM};
    TSocket client = Connected(server.port);
    close(accept(server.fd(), nullptr, nullptr));

    const std::string block(64 * 1024, 'x');
    int32_t sent = 0;
    // The first send after the peer's close can still succeed, because the peer's reset comes back
    // later. Sending goes on until the error shows; a SIGPIPE on the way would end the whole test
    // program.
    for (int attempt = 0; sent != kSockError && attempt < kPatience; ++attempt) {
        TSock_Wait(client, SockEvent::Writable);
        sent = TSock_Send(client, AsBytes(block));
    }
    EXPECT_EQ(sent, kSockError);
    TSock_Close(client);
}

}  // namespace
