// A whole SSL 2.0 session with a server that the test plays, keys and all, and its resumption.
#include <gtest/gtest.h>

#include "tests/security/scripted_peer.h"

namespace {

// Plays an SSL 2.0 server in memory to check the client's handshake, data, resumption and
// certificate answer. What the client sends goes from the peer into the global `arriving`, where
// the server's own record layer reads it; replies go from that layer's `outgoing` to the peer's
// `toClient`. A full handshake needs AnswerHello, TakeMasterKey and CheckClientFinished in that
// order, since the keys come from what the first two collect. Send and Receive work only after
// that. A resumed handshake leaves out TakeMasterKey.
const std::string kSessionId(16, 'S');

/// The server's end: its records and its copy of the keys.
class Ssl2Server {
public:
    explicit Ssl2Server(ScriptedPeer& peer) : peer_(peer) { layer_.receive = ReceiveArriving; }

    /// For the next connection, which may resume the session.
    void Restart() {
        // A fresh layer drops the old ciphers and sequence numbers, and its receive function has
        // to be set again. `session_` is kept, because resumption derives new keys from the old
        // master secret.
        layer_ = {};
        layer_.receive = ReceiveArriving;
        arriving.clear();
    }

    /// Takes the client's hello and answers it.
    void AnswerHello(bool hit, std::string_view kind, std::string_view connectionId) {
        const std::string hello = peer_.TakeSent();
        ASSERT_GT(hello.size(), kChallengeSize);
        // The challenge is the last field of the hello, so its 16 bytes can be cut from the end
        // without parsing the rest.
        randoms_.client = AsBytes(hello).last(kChallengeSize);
        randoms_.server = AsBytes(connectionId);
        peer_.toClient +=
            wire::Ssl2ServerHello(hit, hit ? "" : Leaf(), hit ? "" : kind, connectionId);
    }

    /// Opens the client's master key with the server's private key.
    void TakeMasterKey(SslSuite suite) {
        const std::string sent = peer_.TakeSent();
        ByteReader reader{AsBytes(sent)};
        // The top bit of the two-byte header marks a record without padding, and the other 15 bits
        // are the length: 0x8093 gives 0x93, or 147 bytes.
        ByteReader body{reader.bytes(reader.u16be() & 0x7FFF)};
        body.skip(1 + kSsl2SuiteCodeSize);
        // A braced list is evaluated from left to right, so the lengths are read in wire order:
        // clear key, encrypted key, key argument.
        const size_t sizes[] = {body.u16be(), body.u16be(), body.u16be()};
        const Bytes clear = body.bytes(sizes[0]);
        const Bytes encrypted = body.bytes(sizes[1]);
        const Bytes argument = body.bytes(sizes[2]);
        ASSERT_TRUE(body.ok());
        const std::string privateDer = TestAuthority::Get().KeyDer("localhost");
        TRsaBlock block;
        ASSERT_EQ(
            TRsa_PrivateOp(TRsaKey_ParsePrivate(AsBytes(privateDer)).value(), encrypted, block),
            RsaResult::Ok);
        session_ = {SslVersion::Ssl2, suite};
        // The master key is the clear part followed by the secret part. With a 16-byte key of
        // which 5 bytes are secret, 11 come in the clear and 5 from the end of the decrypted
        // block, behind its padding.
        session_.masterSecret = clear;
        session_.masterSecret.append(
            block.bytes().last(TSslSuite_GetInfo(suite).cipher.secretKeySize));
        session_.keyArgument = argument;
        // TakeSent has emptied the peer's buffer, so whatever followed the master key must be kept
        // here, or CLIENT-FINISHED would be lost.
        arriving = AsText(reader.rest());
    }

    /// Derives the keys of the session, which has now been chosen, and checks CLIENT-FINISHED.
    void CheckClientFinished(uint64_t clientRecords, uint64_t serverRecords) {
        // After a full handshake TakeMasterKey has already left the record here. On resumption
        // that call is skipped and the record is still with the peer.
        if (arriving.empty())
            arriving = peer_.TakeSent();
        keys_ = TSslSession_DeriveKeys(session_, randoms_);
        layer_.version = SslVersion::Ssl2;
        // The directions mirror the client's: the server decrypts with the client's write keys and
        // encrypts with its own.
        TSslRecordLayer_ActivateKeys(layer_, CipherDirection::Decrypt, session_.suite,
                                     keys_.client);
        TSslRecordLayer_ActivateKeys(layer_, CipherDirection::Encrypt, session_.suite,
                                     keys_.server);
        // SSL 2.0 numbers records from the start of the connection, clear ones included, and the
        // number enters the MAC. The earlier records did not pass through this layer, so the
        // caller supplies the counts.
        layer_.reading.sequence = clientRecords;
        layer_.writing.sequence = serverRecords;
        ASSERT_EQ(TSsl2_ReadRecord(layer_), SslResult::Ok);
        EXPECT_EQ(AsText(layer_.payload), "\x03" + std::string{AsText(randoms_.server)});
    }

    void Send(std::string_view message) {
        ASSERT_EQ(TSsl2_WriteRecord(layer_, AsBytes(message)), SslResult::Ok);
        peer_.toClient += layer_.outgoing.text();
        // Without this the next Send would deliver the same record again.
        layer_.outgoing.clear();
    }

    std::string Receive() {
        // Appends, because one batch from the client may hold several records; those not read now
        // wait for the next call.
        arriving += peer_.TakeSent();
        EXPECT_EQ(TSsl2_ReadRecord(layer_), SslResult::Ok);
        return std::string{AsText(layer_.payload)};
    }

    std::string challenge() const { return std::string{AsText(randoms_.client)}; }
    /// The keys with which the client reads and writes.
    std::string ReadKey() const { return std::string{AsText(keys_.server.key)}; }
    std::string WriteKey() const { return std::string{AsText(keys_.client.key)}; }

private:
    static constexpr size_t kChallengeSize = 16;

    ScriptedPeer& peer_;
    TSslRecordLayer layer_;
    TSslRandoms randoms_;
    TSslSession session_;
    TSslKeys keys_;
};

constexpr uint8_t kServerVerify = 5, kServerFinished = 6;

TEST(Ssl2Session, CarriesDataWithEachKindAndResumes) {
    const struct {
        // The explicit length of 3 matters: the codes contain zero bytes, at which a plain literal
        // would be cut short.
        std::string_view kind;
        SslSuite suite;
    } kinds[] = {
        {{"\x01\x00\x80", 3}, SslSuite::Ssl2Rc4},
        {{"\x03\x00\x80", 3}, SslSuite::Ssl2Rc2},
        {{"\x06\x00\x40", 3}, SslSuite::Ssl2Des},
        {{"\x07\x00\xc0", 3}, SslSuite::Ssl2Des3},
        {{"\x02\x00\x80", 3}, SslSuite::Ssl2Rc4Export},
        {{"\x04\x00\x80", 3}, SslSuite::Ssl2Rc2Export},
    };
    for (const auto& [kind, suite] : kinds) {
        ScriptedPeer peer{SslOption::Ssl2};
        Ssl2Server server{peer};
        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        server.AnswerHello(false, kind, std::string(16, 'c'));
        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        server.TakeMasterKey(suite);
        // The client has sent its hello, the master key and CLIENT-FINISHED; the server its hello.
        server.CheckClientFinished(2, 1);
        // The echoed challenge, sent under the new keys, shows that the server could open the
        // master key. Both messages are queued, so a single Step can finish the handshake.
        server.Send(wire::Number(kServerVerify, 1) + server.challenge());
        server.Send(wire::Number(kServerFinished, 1) + kSessionId);
        ASSERT_EQ(peer.Step(), SslResult::Ok) << static_cast<int>(suite);

        const std::string request(700, 'q');
        const TSslTransfer sent = TSslConnection_Write(*peer.connection, AsBytes(request));
        EXPECT_EQ(sent.result, SslResult::Ok);
        EXPECT_EQ(sent.count, request.size());
        EXPECT_EQ(server.Receive(), request);

        // More than one record holds, with or without padding.
        const std::string upload(40'000, 'u');
        // A write may accept only part of the data, so each pass offers the remainder. A count of
        // zero must fail, or the loop would not end.
        for (size_t taken = 0; taken < upload.size();) {
            const TSslTransfer part =
                TSslConnection_Write(*peer.connection, AsBytes(upload).subspan(taken));
            ASSERT_EQ(part.result, SslResult::Ok);
            ASSERT_GT(part.count, 0u);
            taken += part.count;
        }
        std::string received;
        // Receive notes a failure but still returns, so HasFailure() is what stops this loop when
        // no more data comes.
        while (received.size() < upload.size() && !HasFailure())
            received += server.Receive();
        EXPECT_EQ(received, upload);
        server.Send("the answer");
        uint8_t buffer[100];
        const TSslTransfer got = TSslConnection_Read(*peer.connection, buffer);
        ASSERT_EQ(got.result, SslResult::Ok);
        EXPECT_EQ(AsText({buffer, got.count}), "the answer");

        // The stored master key serves again, with a new challenge and connection id.
        peer.Reconnect(SslOption::Ssl2);
        server.Restart();
        // True before any byte is exchanged, as the session comes from the context that both
        // connections share.
        ASSERT_TRUE(peer.connection->resumed());
        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        server.AnswerHello(true, "", std::string(16, 'd'));
        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        // No master key is sent this time, so CLIENT-FINISHED is the client's record 1, not 2.
        server.CheckClientFinished(1, 1);
        server.Send(wire::Number(kServerVerify, 1) + server.challenge());
        server.Send(wire::Number(kServerFinished, 1) + kSessionId);
        ASSERT_EQ(peer.Step(), SslResult::Ok) << static_cast<int>(suite);
        EXPECT_TRUE(TSslConnection_GetFlags(*peer.connection).has(SslOption::Resumed));
    }
}

TEST(Ssl2Session, AnswersARequestForTheUsersCertificateWithItsSignature) {
    const TestAuthority& authority = TestAuthority::Get();
    const std::string user = authority.Der("user");
    const std::string userKey = authority.KeyDer("user");
    const std::string challenge(16, 'h');
    constexpr uint8_t kRequestCertificate = 7, kMd5WithRsa = 1, kClientCertificate = 8;

    for (bool hasCertificate : {true, false}) {
        ScriptedPeer peer{SslOption::Ssl2};
        if (hasCertificate) {
            ASSERT_TRUE(TCertDb_Lock(peer.secure.context.certDb, CertDbAccess::Write));
            TCertDbEntry* entry = nullptr;
            ASSERT_EQ(TCertDb_Insert(peer.secure.context.certDb,
                                     {CertStoreId::Copies,
                                      CertCategory::User,
                                      {CertUsage::OtherChains, CertUsage::HasPrivateKey},
                                      "Me",
                                      AsBytes(user),
                                      AsBytes(userKey)},
                                     false, entry),
                      CertDbResult::Ok);
            TCertDb_Unlock(peer.secure.context.certDb);
        }
        Ssl2Server server{peer};
        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        server.AnswerHello(false, {"\x01\x00\x80", 3}, std::string(16, 'c'));
        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        server.TakeMasterKey(SslSuite::Ssl2Rc4);
        server.CheckClientFinished(2, 1);
        server.Send(wire::Number(kServerVerify, 1) + server.challenge());
        // The request comes before SERVER-FINISHED, while the handshake is still open, so the
        // client answers it and then waits.
        server.Send(wire::Number(kRequestCertificate, 1) + wire::Number(kMd5WithRsa, 1) +
                    challenge);
        ASSERT_EQ(peer.Step(), SslResult::TryLater);

        const std::string answer = server.Receive();
        ByteReader reader{AsBytes(answer)};
        if (hasCertificate) {
            EXPECT_EQ(reader.u8(), kClientCertificate);
            EXPECT_EQ(reader.u8(), 1) << "an X.509 certificate";
            const size_t sizes[] = {reader.u16be(), reader.u16be()};
            EXPECT_EQ(AsText(reader.bytes(sizes[0])), user);
            const Bytes signature = reader.bytes(sizes[1]);
            ASSERT_TRUE(reader.ok() && reader.atEnd());
            // The client's read key, its write key, the challenge and the server's certificate.
            const std::string signedData =
                server.ReadKey() + server.WriteKey() + challenge + Leaf();
            // The public key comes from the certificate inserted above, so the check passes only
            // if the client signed with the matching private key.
            EXPECT_TRUE(TRsa_VerifySignature(TCertificate_Parse(AsBytes(user)).value().publicKey,
                                             Algorithm::Md5WithRsa, AsBytes(signedData),
                                             signature));
        } else {
            // The length is given because the message begins with a zero byte and would otherwise
            // be compared as empty.
            EXPECT_EQ(answer, std::string("\0\0\2", 3)) << "the warning NO-CERTIFICATE";
        }
        // The handshake succeeds in both cases: having no certificate is not fatal.
        server.Send(wire::Number(kServerFinished, 1) + kSessionId);
        EXPECT_EQ(peer.Step(), SslResult::Ok);
    }
}

}  // namespace
