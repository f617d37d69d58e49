// A TLS server played by the test with the client's own keys and hashes: what passes on an
// established connection, and a second handshake on it.
#include <gtest/gtest.h>

#include "tests/security/scripted_peer.h"

namespace {

constexpr uint8_t kHelloRequest = 0, kClientHello = 1, kServerHello = 2, kCertificate = 11,
                  kServerKeyExchange = 12, kServerHelloDone = 14, kClientKeyExchange = 16,
                  kFinished = 20;
// One byte of type and three of length, as SendMessage writes them. A message's body starts after
// these four bytes.
constexpr size_t kMessageHeaderSize = 4;

TRsaKey PrivateKey(const std::string& der) {
    return TRsaKey_ParsePrivate(AsBytes(der)).value();
}

/// The secret at the end of a block of type 2, opened with `key`; empty when the padding is wrong.
std::string OpenSecret(const TRsaKey& key, Bytes encrypted) {
    TRsaBlock block;
    if (TRsa_PrivateOp(key, encrypted, block) != RsaResult::Ok)
        return {};
    // An opened block reads zero, two, nonzero padding, zero, secret. The search starts at index
    // 2, because the block's own leading zero would otherwise be taken for the separator. In a
    // block of 128 bytes with a secret of 48, the separator is at index 79 and the secret starts
    // at 80.
    const std::string opened{AsText(block)};
    const size_t separator = opened.find('\0', 2);
    if (!opened.starts_with(std::string("\0\2", 2)) || separator == std::string::npos)
        return {};
    return opened.substr(separator + 1);
}

/// One full handshake after another on the same records.
class ScriptedTlsServer {
public:
    explicit ScriptedTlsServer(ScriptedPeer& peer, SslVersion version = SslVersion::Tls1)
        : peer_(peer), version_(version) {
        layer_.receive = ReceiveArriving;
        layer_.version = version;
    }

    /// Takes the client's hello, and answers with `suite`, with a temporary key when it is given.
    void AnswerHello(SslSuite suite, const std::string* temporaryKeyDer = nullptr) {
        // The transcript starts again before the hello is taken, since TakeMessage adds the hello
        // to it. The Finished values cover one handshake only, so messages left from an earlier
        // one would make both sides disagree.
        transcript_ = {};
        TSslTranscript_Restart(transcript_);
        const std::string hello = TakeMessage(kClientHello);
        ASSERT_GE(hello.size(), kMessageHeaderSize + 2 + kRandomSize);
        // Two bytes of protocol version stand between the message header and the client's random,
        // so the random starts at index 6.
        randoms_.client = AsBytes(hello).subspan(kMessageHeaderSize + 2, kRandomSize);
        // A new session each time, or the client would take the second for a resumption.
        const char round = static_cast<char>('a' + rounds_++);
        randoms_.server = AsBytes(std::string(kRandomSize, round));
        // The first handshake fills its random and session id with 'a', the second with 'b'. The
        // suite kept here is the one that both calls of TSslRecordLayer_ActivateKeys use later.
        session_ = {version_, suite, AsBytes(std::string(kMaxSessionIdSize, round))};

        // The fields are version, random, length of the session id, the id, suite and compression
        // method. The last is added as a character, since a literal "\0" would add nothing.
        SendMessage(kServerHello, wire::Number(static_cast<uint16_t>(version_), 2) +
                                      std::string{AsText(randoms_.server)} +
                                      wire::Number(kMaxSessionIdSize, 1) +
                                      std::string{AsText(session_.id)} +
                                      wire::Number(static_cast<uint32_t>(suite), 2) + '\0');
        // The outer length counts the whole list, in which the certificate has its own length of
        // three bytes before it. A leaf of 700 bytes is sent behind the numbers 703 and 700.
        SendMessage(kCertificate,
                    wire::Number(Leaf().size() + 3, 3) + wire::Number(Leaf().size(), 3) + Leaf());
        // Set anew for each handshake, so that a temporary key of the previous one does not stay
        // in use when this one brings none.
        exchangeKey_ = PrivateKey(leafKeyDer_);
        if (temporaryKeyDer) {
            exchangeKey_ = PrivateKey(*temporaryKeyDer);
            const std::string parameters = wire::Number(exchangeKey_.modulus.size(), 2) +
                                           std::string{AsText(exchangeKey_.modulus)} +
                                           wire::Number(exchangeKey_.publicExponent.size(), 2) +
                                           std::string{AsText(exchangeKey_.publicExponent)};
            // The signature covers both randoms as well as the parameters, which ties the
            // temporary key to this handshake. It is made with the leaf's key, because the client
            // can check only that one against the certificate.
            const auto digest = [&](HashId hash) {
                return THash_DigestById(hash,
                                        {randoms_.client, randoms_.server, AsBytes(parameters)});
            };
            TRsaBlock signature;
            ASSERT_EQ(TRsa_SignPkcs1(PrivateKey(leafKeyDer_),
                                     TDigestPair_Join(digest(HashId::Md5), digest(HashId::Sha1)),
                                     signature),
                      RsaResult::Ok);
            SendMessage(kServerKeyExchange, parameters + wire::Number(signature.size(), 2) +
                                                std::string{AsText(signature)});
        }
        SendMessage(kServerHelloDone, "");
    }

    /// Opens the pre-master secret with the key that the server offered, and checks the client's
    /// Finished. False when the secret does not open.
    bool TakeKeyExchange() {
        // AnswerHello must have run and the client must have stepped since, as the randoms, the
        // suite and the key used here come from that answer.
        const std::string exchange = TakeMessage(kClientKeyExchange);
        ByteReader reader{AsBytes(exchange).subspan(kMessageHeaderSize)};
        // Only TLS puts the length of the encrypted secret before it.
        const std::string secret =
            OpenSecret(exchangeKey_,
                       version_ == SslVersion::Tls1 ? reader.bytes(reader.u16be()) : reader.rest());
        // The pre-master secret has the same length as the master secret, so one constant serves
        // for both. The empty string of a failed opening ends here too.
        if (secret.size() != kMasterSecretSize)
            return false;
        TSslSession_DeriveMasterSecret(session_, AsBytes(secret), randoms_);
        keys_ = TSslSession_DeriveKeys(session_, randoms_);

        // The ChangeCipherSpec record still travels under the old state: in the clear in a first
        // handshake, under the earlier keys in a second. Only the record after it needs the new
        // keys, so they are activated between the two reads.
        EXPECT_EQ(NextRecord(ContentType::ChangeCipherSpec), "\x01");
        TSslRecordLayer_ActivateKeys(layer_, CipherDirection::Decrypt, session_.suite,
                                     keys_.client);
        // Computed before the client's Finished is taken, because TakeMessage adds that message to
        // the transcript and a Finished does not cover itself. The server's Finished, made later,
        // does cover the client's.
        const TDigestPair expected =
            TSslTranscript_Finished(transcript_, session_, SslSide::Client);
        EXPECT_EQ(TakeMessage(kFinished).substr(kMessageHeaderSize), AsText(expected));
        return true;
    }

    // Comes after TakeKeyExchange, which derives the keys. The order mirrors the client's:
    // ChangeCipherSpec under the old state, then the new keys, then Finished as the first record
    // protected by them.
    void SendFinished() {
        Send(ContentType::ChangeCipherSpec, "\x01");
        TSslRecordLayer_ActivateKeys(layer_, CipherDirection::Encrypt, session_.suite,
                                     keys_.server);
        SendMessage(kFinished,
                    AsText(TSslTranscript_Finished(transcript_, session_, SslSide::Server)));
    }

    // Writes one record with the current keys and queues it in the peer's `toClient`. The layer's
    // buffer is cleared afterwards, or the next call would queue the same record again.
    void Send(ContentType type, std::string_view payload) {
        ASSERT_EQ(TSsl3_WriteRecord(layer_, type, AsBytes(payload)), SslResult::Ok);
        peer_.toClient += layer_.outgoing.text();
        layer_.outgoing.clear();
    }

    void SendMessage(uint8_t type, std::string_view body) {
        const std::string message =
            wire::Number(type, 1) + wire::Number(body.size(), 3) + std::string{body};
        // The protocol leaves a HelloRequest out of the hashes behind Finished.
        if (type != kHelloRequest)
            TSslTranscript_Add(transcript_, AsBytes(message));
        Send(ContentType::Handshake, message);
    }

    /// The payload of the next record from the client, which must be of this type.
    std::string NextRecord(ContentType type) {
        // One step of the client may send several records: TakeKeyExchange reads three after a
        // single one. Those not yet read stay for the following calls.
        arriving += peer_.TakeSent();
        const TRecordOutcome outcome = TSsl3_ReadRecord(layer_);
        EXPECT_EQ(outcome.result, SslResult::Ok);
        EXPECT_EQ(layer_.type, type);
        // Moves the payload out and leaves an empty one in the layer, so that no old bytes remain
        // for the next record.
        return std::string{AsText(std::exchange(layer_.payload, {}))};
    }

private:
    std::string TakeMessage(uint8_t type) {
        // Takes a record for exactly one message, so the client must not join or split its
        // messages. An empty payload compares as -1, which matches no type, instead of having its
        // first byte read. The transcript gets the message with its header, as SendMessage adds
        // its own.
        const std::string message = NextRecord(ContentType::Handshake);
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.empty() ? -1 : message[0], type);
        TSslTranscript_Add(transcript_, AsBytes(message));
        return message;
    }

    ScriptedPeer& peer_;
    SslVersion version_;
    // One layer lasts for all handshakes, so the messages of a second one are protected with the
    // keys of the first until each direction changes over.
    TSslRecordLayer layer_;
    TSslTranscript transcript_{};
    TSslRandoms randoms_;
    TSslSession session_;
    TSslKeys keys_;
    // The private half of the key that the client should encrypt its secret with: the leaf's or
    // the temporary one. AnswerHello chooses it and TakeKeyExchange opens the secret with it.
    TRsaKey exchangeKey_;
    const std::string leafKeyDer_ = TestAuthority::Get().KeyDer("localhost");
    int rounds_ = 0;
};

// Makes a single read of at most 200 bytes, so a longer text would come back cut. Any result but
// Ok gives an empty string.
std::string ReadAll(TSslConnection& connection) {
    uint8_t buffer[200];
    const TSslTransfer got = TSslConnection_Read(connection, buffer);
    return got.result == SslResult::Ok ? std::string{AsText({buffer, got.count})} : "";
}

TEST(Renegotiation, StartsAFreshHandshakeThatForgetsTheTemporaryKey) {
    // The first handshake exchanged its secret under a temporary key; the second must not.
    const std::string temporaryKey = TestAuthority::Get().KeyDer("temporary");
    ScriptedPeer peer{SslOption::Tls1};
    ScriptedTlsServer server{peer};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    server.AnswerHello(SslSuite::Rc4ExportMd5, &temporaryKey);
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    ASSERT_TRUE(server.TakeKeyExchange()) << "the secret did not open with the temporary key";
    server.SendFinished();
    ASSERT_EQ(peer.Step(), SslResult::Ok);

    // Shows that the keys of the first handshake work in the client's direction before the second
    // begins.
    ASSERT_EQ(TSslConnection_Write(*peer.connection, AsBytes("GET /")).result, SslResult::Ok);
    EXPECT_EQ(server.NextRecord(ContentType::ApplicationData), "GET /");

    server.SendMessage(kHelloRequest, "");
    // A buffer without room makes the read fail even with a record waiting, yet the connection
    // survives and the next read goes on.
    EXPECT_EQ(TSslConnection_Read(*peer.connection, {}).result, SslResult::Failed);
    uint8_t buffer[10];
    EXPECT_EQ(TSslConnection_Read(*peer.connection, buffer).result, SslResult::TryLater);
    EXPECT_FALSE(TSslConnection_IsReusable(*peer.connection));
    // Reading again while the server is silent must not send a second hello. It would arrive where
    // TakeKeyExchange expects the ClientKeyExchange.
    EXPECT_EQ(TSslConnection_Read(*peer.connection, buffer).result, SslResult::TryLater);
    // No temporary key this time, so the secret opens only if the client encrypted it with the key
    // of the certificate.
    server.AnswerHello(SslSuite::Rc4Md5);
    EXPECT_EQ(TSslConnection_Read(*peer.connection, buffer).result, SslResult::TryLater);
    ASSERT_TRUE(server.TakeKeyExchange()) << "the secret did not open with the server's own key";
    server.SendFinished();
    // Finished and the data are queued together, so the one read below has to complete the
    // handshake and then deliver the text.
    server.Send(ContentType::ApplicationData, "200 OK");
    EXPECT_EQ(ReadAll(*peer.connection), "200 OK");
    EXPECT_EQ(peer.connection->session.suite, SslSuite::Rc4Md5);
}

TEST(Renegotiation, IsRefusedWhenSwitchedOff) {
    ScriptedPeer peer{SslOption::Tls1};
    TSslConnection_SetOptions(*peer.connection, SslOption::Renegotiation, false);
    ScriptedTlsServer server{peer};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    server.AnswerHello(SslSuite::Des3Sha);
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    ASSERT_TRUE(server.TakeKeyExchange());
    server.SendFinished();
    ASSERT_EQ(peer.Step(), SslResult::Ok);
    // The same request that starts a new handshake in the test above is an error here, reported by
    // the read that meets it.
    server.SendMessage(kHelloRequest, "");
    uint8_t buffer[10];
    EXPECT_EQ(TSslConnection_Read(*peer.connection, buffer).result, SslResult::UnexpectedMessage);
}

TEST(ScriptedTls, CarriesDataWithEachOfferedSuiteInBothProtocols) {
    // The export suites bring a temporary key, as their servers' longer keys could not be used.
    const std::string temporaryKey = TestAuthority::Get().KeyDer("temporary");
    const struct {
        SslSuite suite;
        bool exportable;
    } suites[] = {
        {SslSuite::Rc4Md5, false},      {SslSuite::Rc4Sha, false},
        {SslSuite::DesSha, false},      {SslSuite::Des3Sha, false},
        {SslSuite::Rc4ExportMd5, true}, {SslSuite::Rc2ExportMd5, true},
        {SslSuite::DesExportSha, true},
    };
    for (SslVersion version : {SslVersion::Ssl3, SslVersion::Tls1}) {
        // Each pair of version and suite gets its own client and server, so no keys or rounds
        // carry over from the pair before.
        for (const auto& [suite, exportable] : suites) {
            ScriptedPeer peer{TSslVersion_Option(version)};
            ScriptedTlsServer server{peer, version};
            ASSERT_EQ(peer.Step(), SslResult::TryLater);
            server.AnswerHello(suite, exportable ? &temporaryKey : nullptr);
            ASSERT_EQ(peer.Step(), SslResult::TryLater);
            ASSERT_TRUE(server.TakeKeyExchange()) << static_cast<int>(suite);
            server.SendFinished();
            ASSERT_EQ(peer.Step(), SslResult::Ok) << static_cast<int>(suite);
            ASSERT_EQ(TSslConnection_Write(*peer.connection, AsBytes("GET /")).result,
                      SslResult::Ok);
            EXPECT_EQ(server.NextRecord(ContentType::ApplicationData), "GET /");
            server.Send(ContentType::ApplicationData, "the page");
            EXPECT_EQ(ReadAll(*peer.connection), "the page") << static_cast<int>(suite);
        }
    }
}

/// A connection established with the scripted server.
struct Established {
    // These checks are EXPECT because the ASSERT macros return from their function, which a
    // constructor does not allow. After a failure the test's body therefore still runs.
    Established() {
        EXPECT_EQ(peer.Step(), SslResult::TryLater);
        server.AnswerHello(SslSuite::Des3Sha);
        EXPECT_EQ(peer.Step(), SslResult::TryLater);
        EXPECT_TRUE(server.TakeKeyExchange());
        server.SendFinished();
        EXPECT_EQ(peer.Step(), SslResult::Ok);
    }
    // Declared before the server, which keeps a reference to it: members are built in this order
    // and destroyed in reverse.
    ScriptedPeer peer{SslOption::Tls1};
    ScriptedTlsServer server{peer};
};

TEST(ApplicationData, SkipsEmptyRecords) {
    Established connection;
    // One read has to pass over the empty record and return the text behind it, not report success
    // with zero bytes.
    connection.server.Send(ContentType::ApplicationData, "");
    connection.server.Send(ContentType::ApplicationData, "page");
    EXPECT_EQ(ReadAll(*connection.peer.connection), "page");
}

TEST(ApplicationData, EndsWithTheClosingAlert) {
    Established connection;
    TSslConnection& client = *connection.peer.connection;
    EXPECT_TRUE(TSslConnection_IsReusable(client));
    // Writing nothing closes the client's direction. It sends a close_notify, level 1 and
    // description 0, and later writes fail. The string's length is given below because a plain
    // literal would end at the NUL.
    EXPECT_EQ(TSslConnection_Write(client, {}).result, SslResult::Ok);
    EXPECT_EQ(connection.server.NextRecord(ContentType::Alert), std::string("\1\0", 2));
    EXPECT_EQ(TSslConnection_Write(client, AsBytes("more")).result, SslResult::Failed);

    connection.server.Send(ContentType::Alert, std::string("\1\0", 2));
    uint8_t buffer[10];
    // An orderly closing leaves the session resumable, unlike the endings in the next test.
    EXPECT_EQ(TSslConnection_Read(client, buffer).result, SslResult::Closed);
    EXPECT_TRUE(
        TSslServerList_IsResumable(connection.peer.secure.context.servers, *client.serverRecord));
}

TEST(ApplicationData, EndsTheSessionOnAFatalAlertOrAStrayChangeOfCipher) {
    const struct {
        ContentType type;
        std::string payload;
        SslResult result;
    } cases[] = {
        {ContentType::Alert, std::string("\2\x14", 2), SslResult::AlertReceived},
        {ContentType::ChangeCipherSpec, "\1", SslResult::UnexpectedCipherChange},
    };
    for (const auto& [type, payload, result] : cases) {
        Established connection;
        TSslConnection& client = *connection.peer.connection;
        connection.server.Send(type, payload);
        // Asked before any read, so the check itself must notice the waiting record. The read
        // afterwards still reports the precise reason.
        EXPECT_FALSE(TSslConnection_IsReusable(client));
        uint8_t buffer[10];
        EXPECT_EQ(TSslConnection_Read(client, buffer).result, result);
        EXPECT_FALSE(TSslServerList_IsResumable(connection.peer.secure.context.servers,
                                                *client.serverRecord))
            << "the session is not offered again";
    }
}

TEST(ApplicationData, IsNotReusedOnceTheServerHasSaidGoodbye) {
    Established connection;
    connection.server.Send(ContentType::Alert, std::string("\1\0", 2));
    EXPECT_FALSE(TSslConnection_IsReusable(*connection.peer.connection));
}

TEST(ApplicationData, CanStartEachWriteWithAnEmptyRecord) {
    // So that the next block's chaining value is not known before the data is chosen.
    Established connection;
    TSslConnection_SetOptions(*connection.peer.connection, SslOption::EmptyRecords, true);
    for (const char* request : {"GET /a", "GET /b"}) {
        ASSERT_EQ(TSslConnection_Write(*connection.peer.connection, AsBytes(request)).result,
                  SslResult::Ok);
        // The loop writes twice to show that the empty record precedes every write, not just the
        // first.
        EXPECT_EQ(connection.server.NextRecord(ContentType::ApplicationData), "");
        EXPECT_EQ(connection.server.NextRecord(ContentType::ApplicationData), request);
    }
}

TEST(ApplicationData, RefusesARecordWhoseMacWasChanged) {
    Established connection;
    connection.server.Send(ContentType::ApplicationData, "page");
    // Five bytes of record header make index 10 the sixth byte of the encrypted data, in the first
    // block of eight. With CBC the change spoils that block and one bit of the next. The padding
    // in the last block stays intact, so it is the MAC that fails.
    connection.peer.toClient[10] ^= 1;
    uint8_t buffer[10];
    EXPECT_EQ(TSslConnection_Read(*connection.peer.connection, buffer).result, SslResult::BadMac);
    EXPECT_EQ(connection.server.NextRecord(ContentType::Alert), "\x02\x14") << "bad_record_mac";
    // The failure stays: a further read gives the same result with nothing new from the server.
    EXPECT_EQ(TSslConnection_Read(*connection.peer.connection, buffer).result, SslResult::BadMac);
}

TEST(ApplicationData, CutsLongWritesIntoRecordsOfSixteenKilobytes) {
    Established connection;
    const std::string page(40'000, 'p');
    size_t sent = 0;
    while (sent < page.size()) {
        // One call takes at most one record's worth, so the caller has to continue from `count`.
        // With full records, 40,000 bytes go out as 16,384, 16,384 and 7,232.
        const TSslTransfer transfer =
            TSslConnection_Write(*connection.peer.connection, AsBytes(page).subspan(sent));
        ASSERT_EQ(transfer.result, SslResult::Ok);
        EXPECT_LE(transfer.count, 16'384u);
        sent += transfer.count;
    }
    std::string received;
    while (received.size() < page.size())
        received += connection.server.NextRecord(ContentType::ApplicationData);
    EXPECT_EQ(received, page);
}

}  // namespace
