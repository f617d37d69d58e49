// The socket layer over real sockets on the loopback: what the java.net natives are answered,
// and how a socket's handle lives beside the file layer's descriptors.

#include "libjava/host/net/socket_layer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/plugin/browser_calls.h"

namespace {

// Drives the socket layer's functions directly, without Java objects, between sockets of this
// process. Sockets are bound to port 0 and then asked which port they got, so no fixed port has to
// be free. Calls that cannot finish yet answer kCvSockWouldBlock, and UntilDone repeats them up to
// a limit. Socket and Connection close what they own when a test ends, while the handle test gives
// its records to the handle table instead. Success is 0 for some functions and 1 for others, so
// each expectation follows its own function.
constexpr CvIpv4Address kLoopback = {127, 0, 0, 1};
constexpr CvIpv4Address kAnyAddress = {0, 0, 0, 0};

/// A socket record that the test owns.
struct Socket {
    // The record may be null, and the destructor allows for that. A test may therefore close the
    // socket early, provided it sets the pointer to null afterwards.
    explicit Socket(CvSocketKind kind) : record(cvSockCreate(kind)) {}
    ~Socket() {
        if (record)
            cvSockClose(record);
    }
    // A copy would close the same record a second time.
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;

    CvSocket* record;
};

/// Far more tries than a loopback answer takes to come.
constexpr int kTries = 100000;

/// Tries until the answer is not kCvSockWouldBlock.
template <typename Attempt>
int32_t UntilDone(Attempt attempt) {
    // Starting with this value makes the loop run the attempt at least once.
    int32_t answer = kCvSockWouldBlock;
    for (int tries = 0; answer == kCvSockWouldBlock && tries < kTries; ++tries)
        answer = attempt();
    // When the tries run out this is still kCvSockWouldBlock, so the caller's expectation fails
    // and the test does not hang.
    return answer;
}

/// A listener on a loopback port of the system's choosing, and a client connected to it.
struct Connection {
    // The constructor needs its order: the listener must be bound and listening before the client
    // connects, and the accept comes last. The two members close themselves.
    Socket listener{CvSocketKind::Tcp};
    Socket client{CvSocketKind::Tcp};
    // A bare record from cvSockAccept, null until a connection is accepted; the destructor below
    // closes it.
    CvSocket* accepted = nullptr;
    int32_t port = 0;

    Connection() {
        EXPECT_EQ(cvSockBind(listener.record, kLoopback, 0), 0);
        EXPECT_EQ(cvSockListen(listener.record, 1), 1);
        port = cvSockLocalPort(listener.record);
        // A connection may be made at once or still be under way. In the second case
        // cvSockFinishConnect is asked until it gives a final answer.
        if (cvSockConnect(client.record, kLoopback, port) == kCvSockWouldBlock) {
            EXPECT_EQ(UntilDone([&] { return cvSockFinishConnect(client.record); }), 0);
        }
        CvIpv4Address peer = {};
        int32_t peerPort = 0;
        EXPECT_EQ(
            UntilDone([&] { return cvSockAccept(listener.record, &accepted, peer, &peerPort); }),
            0);
        EXPECT_EQ(std::memcmp(peer, kLoopback, sizeof peer), 0);
        // Shows that the accepted connection is the one this client made, not just any connection
        // to the port.
        EXPECT_EQ(peerPort, cvSockLocalPort(client.record));
    }
    ~Connection() {
        if (accepted)
            cvSockClose(accepted);
    }
};

TEST(SocketLayer, AConnectionToAPortWhereNobodyListensIsRefusedNotMade) {
    // Bound but never made to listen. Keeping it open for the whole test holds the port, so that
    // no other program can start listening there in the meantime.
    Socket closed(CvSocketKind::Tcp);
    ASSERT_EQ(cvSockBind(closed.record, kLoopback, 0), 0);
    const int32_t port = cvSockLocalPort(closed.record);
    Socket client(CvSocketKind::Tcp);
    // The refusal may come from the connect itself or from finishing it, so both ways lead to the
    // one check below.
    int32_t result = cvSockConnect(client.record, kLoopback, port);
    if (result == kCvSockWouldBlock)
        result = UntilDone([&] { return cvSockFinishConnect(client.record); });
    EXPECT_EQ(result, kCvSockRefused);
}

TEST(SocketLayer, AnEndedConnectionAttemptLeavesItsDiagnosticLine) {
    Connection connection;
    (void)cvTakePluginTrace();
    // Takes the system's socket handle from the record, not the record itself. The trace was taken
    // just before, because older text would upset the exact comparison that follows.
    EXPECT_EQ(cvTcpSocketIsConnectedPeer(connection.client.record->handle), 0);
    EXPECT_EQ(cvTakePluginTrace(), "cvTcpSocketIsConnectedPeer\r\n");
}

TEST(SocketLayer, AConnectionCarriesBytesBothWaysAndEndsWithZero) {
    Connection connection;
    uint8_t buffer[16] = {};
    // A quiet connection must answer kCvSockWouldBlock, since 0 is the answer for a connection
    // that the peer has ended.
    EXPECT_EQ(cvSockRecv(connection.accepted, buffer, sizeof buffer), kCvSockWouldBlock);
    EXPECT_EQ(cvSockAvailable(connection.accepted), 0);
    const std::string text = "hello";
    EXPECT_EQ(cvSockSend(connection.client.record, reinterpret_cast<const uint8_t*>(text.data()),
                         static_cast<int32_t>(text.size())),
              5);
    // No bytes yet is an ordinary 0 here, which UntilDone would accept as final. Turning it into
    // kCvSockWouldBlock makes the loop wait until the bytes have arrived.
    EXPECT_EQ(UntilDone([&] {
                  const int32_t available = cvSockAvailable(connection.accepted);
                  return available == 0 ? kCvSockWouldBlock : available;
              }),
              5);
    // The five bytes are taken in two reads, 2 and then 3. The second has room for 14 and returns
    // with what is there.
    EXPECT_EQ(cvSockRecv(connection.accepted, buffer, 2), 2);
    EXPECT_EQ(cvSockRecv(connection.accepted, buffer + 2, sizeof buffer - 2), 3);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 5), text);
    cvSockClose(connection.client.record);
    // Without this the destructor of the client would close the record again.
    connection.client.record = nullptr;
    // The earlier bytes have all been read, so the next final answer is the end of the stream, 0.
    EXPECT_EQ(UntilDone([&] { return cvSockRecv(connection.accepted, buffer, sizeof buffer); }), 0);
    // A peer that has gone raises no signal: the send fails, or is taken and lost.
    EXPECT_NE(UntilDone([&] { return cvSockSend(connection.accepted, buffer, 1); }),
              kCvSockWouldBlock);
}

TEST(SocketLayer, ABoundPortCannotBeBoundTwiceNorAPortOutsideTheRange) {
    Socket first(CvSocketKind::Tcp);
    ASSERT_EQ(cvSockBind(first.record, kLoopback, 0), 0);
    ASSERT_EQ(cvSockListen(first.record, 1), 1);
    Socket second(CvSocketKind::Tcp);
    EXPECT_EQ(cvSockBind(second.record, kLoopback, cvSockLocalPort(first.record)),
              kCvSockAddressInUse);
    // The last port would become 0x50 if it were cut to 16 bits, and would then pass for a valid
    // one. It has to be refused as it stands.
    for (int32_t port : {-1, kCvHighestPort + 1, 0x10050}) {
        EXPECT_EQ(cvSockBind(second.record, kLoopback, port), kCvSockFailed) << port;
        EXPECT_EQ(cvSockConnect(second.record, kLoopback, port), kCvSockFailed) << port;
    }
    CvIpv4Address bound = {};
    EXPECT_EQ(cvSockLocalAddr(first.record, bound), 1);
    EXPECT_EQ(std::memcmp(bound, kLoopback, sizeof bound), 0);
}

TEST(SocketLayer, ADatagramIsPeekedWithoutTakingItAndCutToTheRoomGiven) {
    Socket receiver(CvSocketKind::Udp);
    Socket sender(CvSocketKind::Udp);
    ASSERT_EQ(cvSockBind(receiver.record, kLoopback, 0), 0);
    const int32_t port = cvSockLocalPort(receiver.record);
    const int32_t senderPort = cvSockLocalPort(sender.record);
    EXPECT_GT(senderPort, 0) << "an unbound socket is bound when asked for its port";
    CvIpv4Address from = {};
    int32_t fromPort = 0;
    // With no datagram waiting, peek answers kCvSockWouldBlock; with one it answers 0 and fills in
    // the sender, but does not tell the size.
    EXPECT_EQ(cvSockPeek(receiver.record, from, &fromPort), kCvSockWouldBlock);
    const uint8_t datagram[] = {'d', 'a', 't', 'a', 'g', 'r', 'a', 'm'};
    EXPECT_EQ(cvSockSendTo(sender.record, datagram, sizeof datagram, kLoopback, port), 8);
    EXPECT_EQ(UntilDone([&] { return cvSockPeek(receiver.record, from, &fromPort); }), 0);
    EXPECT_EQ(fromPort, senderPort);
    EXPECT_EQ(std::memcmp(from, kLoopback, sizeof from), 0);
    uint8_t room[4] = {};
    // Cleared so that the check after the next call proves that cvSockRecvFrom fills in the port
    // itself and that the value is not left over from the peek.
    fromPort = 0;
    // Needs no retry, because the peek has shown that the datagram is there and has not removed
    // it. Of its 8 bytes 4 fit.
    EXPECT_EQ(cvSockRecvFrom(receiver.record, room, sizeof room, from, &fromPort), 4);
    EXPECT_EQ(fromPort, senderPort);
    EXPECT_EQ(std::memcmp(room, "data", sizeof room), 0);
    // The rest of that datagram is gone; nothing else waits.
    EXPECT_EQ(cvSockRecv(receiver.record, room, sizeof room), kCvSockWouldBlock);

    // A connected datagram socket sends to its remembered peer, and only with one.
    EXPECT_EQ(cvSockSend(sender.record, datagram, 1), kCvSockFailed);
    EXPECT_EQ(cvSockFinishConnect(sender.record), kCvSockFailed);
    // Connecting a datagram socket just records the peer, without an exchange, so it succeeds at
    // once and finishing it then answers 0.
    EXPECT_EQ(cvSockConnect(sender.record, kLoopback, port), 0);
    EXPECT_EQ(cvSockFinishConnect(sender.record), 0);
    EXPECT_EQ(cvSockSend(sender.record, datagram, 2), 2);
    EXPECT_EQ(UntilDone([&] { return cvSockRecv(receiver.record, room, sizeof room); }), 2);
}

TEST(SocketLayer, EachKindAnswersOnlyItsOwnOptions) {
    Socket tcp(CvSocketKind::Tcp);
    Socket udp(CvSocketKind::Udp);
    EXPECT_EQ(cvSockGetNoDelay(tcp.record), 0);
    EXPECT_EQ(cvSockSetNoDelay(tcp.record, true), 0);
    EXPECT_EQ(cvSockGetNoDelay(tcp.record), 1);
    int32_t seconds = -1;
    EXPECT_EQ(cvSockGetLinger(tcp.record, &seconds), kCvLingerOff);
    EXPECT_EQ(cvSockSetLinger(tcp.record, true, 7), 0);
    EXPECT_EQ(cvSockGetLinger(tcp.record, &seconds), kCvLingerOn);
    EXPECT_EQ(seconds, 7);
    // For this function 1 is success, so 0 says that a datagram socket cannot listen.
    EXPECT_EQ(cvSockListen(udp.record, 1), 0);

    // The calls run in the order written while the table is built, and they depend on what came
    // before. The linger row finds the setting made above, and the interface row sets the loopback
    // that the end of the test expects to find. The time to live is read before anything sets it,
    // so it still has its initial value.
    const struct {
        const char* option;
        int32_t tcp, udp, tcpExpected, udpExpected;
    } answers[] = {
        {"no delay", cvSockSetNoDelay(tcp.record, false), cvSockSetNoDelay(udp.record, true), 0,
         kCvSockFailed},
        {"linger", cvSockGetLinger(tcp.record, &seconds), cvSockGetLinger(udp.record, &seconds),
         kCvLingerOn, kCvSockFailed},
        {"reuse", cvSockSetReuseAddr(tcp.record, true), cvSockSetReuseAddr(udp.record, true), 0, 1},
        {"interface", cvSockSetMulticastIf(tcp.record, kAnyAddress),
         cvSockSetMulticastIf(udp.record, kLoopback), 0, 1},
        {"ttl", cvSockGetTtl(tcp.record), cvSockGetTtl(udp.record), kCvSockFailed,
         kCvInitialMulticastTtl},
    };
    for (const auto& answer : answers) {
        EXPECT_EQ(answer.tcp, answer.tcpExpected) << answer.option;
        EXPECT_EQ(answer.udp, answer.udpExpected) << answer.option;
    }
    // The kind of the socket is refused first, so the null pointers are of no consequence.
    EXPECT_EQ(cvSockPeek(tcp.record, nullptr, nullptr), kCvSockFailed);
    // An interface that is not this host's is refused, and the one before it stays.
    constexpr CvIpv4Address kDocumentationAddress = {192, 0, 2, 1};
    EXPECT_EQ(cvSockSetMulticastIf(udp.record, kDocumentationAddress), 0);
    CvIpv4Address chosen = {};
    EXPECT_EQ(cvSockGetMulticastIf(udp.record, chosen), 1);
    EXPECT_EQ(std::memcmp(chosen, kLoopback, sizeof chosen), 0);
}

TEST(SocketLayer, ATimeToLiveIsAnUnsignedByte) {
    Socket udp(CvSocketKind::Udp);
    // Values from 128 up must come back positive: 200 read as a signed byte would be -56.
    for (int32_t ttl : {0, 64, 128, 200, 255}) {
        EXPECT_EQ(cvSockSetTtl(udp.record, ttl), 1) << ttl;
        EXPECT_EQ(cvSockGetTtl(udp.record), ttl);
    }
    for (int32_t refused : {-1, 256})
        EXPECT_EQ(cvSockSetTtl(udp.record, refused), 0) << refused;
    // The refused values changed nothing. Had 256 been cut to a byte, this would be 0.
    EXPECT_EQ(cvSockGetTtl(udp.record), 255);
}

// Java holds both kinds in FileDescriptor.fd: neither finds the other's record, and a closed
// socket's handle finds nothing, even when its slot holds a new socket.
TEST(SocketLayer, ASocketsHandleNamesOnlyThatSocketWhileItIsOpen) {
    // From here the record belongs to the handle table. It is closed through its handle or by
    // cvHandleReleaseAll, so no Socket object may own it as well.
    const CvHandle handle = cvSockRegister(cvSockCreate(CvSocketKind::Tcp));
    ASSERT_TRUE(handle);
    EXPECT_NE(cvSockFind(handle.word), nullptr);
    uint8_t byte = 0;
    // The same word given to the file layer is no file descriptor, so reading and closing both
    // fail and the socket stays open.
    EXPECT_EQ(cvFsRead(handle.word, &byte, 1), -1);
    EXPECT_EQ(cvFsClose(handle.word), -1);
    EXPECT_NE(cvSockFind(handle.word), nullptr) << "the file layer closed a socket";

    EXPECT_TRUE(cvSockCloseHandle(handle.word));
    EXPECT_FALSE(cvSockCloseHandle(handle.word));
    EXPECT_EQ(cvSockFind(handle.word), nullptr);
    // The new socket may take the place of the closed one, yet the old word must not lead to it.
    const CvHandle next = cvSockRegister(cvSockCreate(CvSocketKind::Udp));
    EXPECT_EQ(cvSockFind(handle.word), nullptr);
    EXPECT_NE(cvSockFind(next.word), nullptr);
    // Numbers that were never handed out: zero, a negative one, and the neighbour of a live
    // handle.
    for (int32_t forged : {0, -1, next.word + 1})
        EXPECT_EQ(cvSockFind(forged), nullptr) << forged;
    EXPECT_EQ(cvHandleCount(CvHandleKind::Socket), 1u);
    cvHandleReleaseAll();
    EXPECT_EQ(cvHandleCount(CvHandleKind::Socket), 0u);
}

}  // namespace
