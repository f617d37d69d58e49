// A server played by the test, record by record, over the SSL context's socket functions.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "security/ssl/connection.h"
#include "tests/security/test_authority.h"

/// The bytes of the messages a server sends, built by hand.
namespace wire {

inline std::string Number(uint32_t value, size_t width) {
    std::string bytes;
    while (width-- > 0)
        bytes += static_cast<char>(value >> 8 * width);
    return bytes;
}

inline std::string Record(ContentType type, std::string_view payload, uint16_t version = 0x0301) {
    return Number(static_cast<uint8_t>(type), 1) + Number(version, 2) + Number(payload.size(), 2) +
           std::string{payload};
}

inline std::string Handshake(uint8_t type, std::string_view body) {
    return Record(ContentType::Handshake,
                  Number(type, 1) + Number(body.size(), 3) + std::string{body});
}

inline const std::string kServerRandom(32, 'r');

inline std::string ServerHello(SslSuite suite, uint16_t version = 0x0301,
                               std::string_view sessionId = "") {
    constexpr uint8_t kServerHello = 2;
    return Handshake(kServerHello, Number(version, 2) + kServerRandom +
                                       Number(sessionId.size(), 1) + std::string{sessionId} +
                                       Number(static_cast<uint32_t>(suite), 2) + '\0');
}

inline std::string Certificate(std::initializer_list<std::string> ders) {
    constexpr uint8_t kCertificate = 11;
    std::string list;
    for (const std::string& der : ders)
        list += Number(der.size(), 3) + der;
    return Handshake(kCertificate, Number(list.size(), 3) + list);
}

inline std::string ServerHelloDone() {
    constexpr uint8_t kServerHelloDone = 14;
    return Handshake(kServerHelloDone, "");
}

inline std::string ChangeCipherSpec() {
    return Record(ContentType::ChangeCipherSpec, "\x01");
}

/// An SSL 2.0 record without padding or MAC, as sent before the keys are active.
inline std::string Ssl2Record(std::string_view body) {
    return Number(0x8000 | body.size(), 2) + std::string{body};
}

inline std::string Ssl2ServerHello(bool sessionHit, std::string_view certificate,
                                   std::string_view specs, std::string_view connectionId) {
    constexpr uint8_t kServerHello = 4, kX509 = 1;
    return Ssl2Record(Number(kServerHello, 1) + Number(sessionHit, 1) + Number(kX509, 1) +
                      Number(0x0002, 2) + Number(certificate.size(), 2) + Number(specs.size(), 2) +
                      Number(connectionId.size(), 2) + std::string{certificate} +
                      std::string{specs} + std::string{connectionId});
}

}  // namespace wire

/// The certificate of the test's server for localhost, made when a test first needs it.
inline const std::string& Leaf() {
    static const std::string leaf = TestAuthority::Get().Der("localhost");
    return leaf;
}

/// Moves as much of the front of `pending` as `buffer` holds into it; how much moved.
inline int32_t TakeFront(std::string& pending, MutableBytes buffer) {
    const size_t count = std::min(pending.size(), buffer.size());
    std::copy_n(pending.begin(), count, buffer.begin());
    pending.erase(0, count);
    return static_cast<int32_t>(count);
}

/// What a record layer that a test drives on its own, without a connection, reads next.
inline std::string arriving;

inline int32_t ReceiveArriving(TSocket, MutableBytes buffer) {
    return arriving.empty() ? kSockWouldBlock : TakeFront(arriving, buffer);
}

/// A connection whose socket the test plays. Only one lives at a time.
class ScriptedPeer {
public:
    explicit ScriptedPeer(SslOptions versions, std::string_view host = "localhost") {
        EXPECT_EQ(current, nullptr);
        current = this;
        secure.context.receive = Receive;
        secure.context.send = Send;
        Reconnect(versions, host);
    }
    ScriptedPeer(const ScriptedPeer&) = delete;
    ~ScriptedPeer() {
        TSslConnection_Destroy(connection);
        current = nullptr;
    }

    /// A new connection in place of the last, which sees what the context has learnt since.
    void Reconnect(SslOptions versions, std::string_view host = "localhost") {
        TSslConnection_Destroy(connection);
        connection = TSslConnection_Create(secure.context, versions, host, kPort);
        TSslConnection_SetSocket(*connection, kSocket);
    }

    /// Steps the handshake until it needs the server.
    SslResult Step() { return TSslConnection_Step(*connection); }

    /// What the client has sent since the last call.
    std::string TakeSent() { return std::exchange(fromClient, {}); }

    /// The records of SSL 3.0 and TLS that the client has sent, as (type, payload).
    std::vector<std::pair<ContentType, std::string>> TakeRecords() {
        std::vector<std::pair<ContentType, std::string>> records;
        const std::string sent = TakeSent();
        for (ByteReader reader{AsBytes(sent)}; !reader.atEnd();) {
            const auto type = static_cast<ContentType>(reader.u8());
            reader.u16be();
            records.emplace_back(type, std::string{AsText(reader.bytes(reader.u16be()))});
            EXPECT_TRUE(reader.ok());
        }
        return records;
    }

    std::string toClient;
    std::string fromClient;
    bool hungUp = false;  ///< Once `toClient` is read, the server closes the connection.
    SecureContext secure;
    TSslConnection* connection = nullptr;

    static constexpr uint16_t kPort = 443;

private:
    static constexpr TSocket kSocket{7};

    static int32_t Receive(TSocket, MutableBytes buffer) {
        std::string& pending = current->toClient;
        if (pending.empty())
            return current->hungUp ? 0 : kSockWouldBlock;
        return TakeFront(pending, buffer);
    }
    static int32_t Send(TSocket, Bytes bytes) {
        current->fromClient.append(AsText(bytes));
        return static_cast<int32_t>(bytes.size());
    }

    static inline ScriptedPeer* current = nullptr;
};
