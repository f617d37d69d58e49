// What the client does with servers that misbehave, played message by message.
#include <gtest/gtest.h>

#include "base/port/system.h"
#include "security/ssl/connection.h"
#include "tests/security/scripted_peer.h"
#include "tests/support/fake_clock.h"

namespace {

// Plays the server against the client's handshake and checks its result, its answer on the wire
// and the alert it keeps. A test puts the server's bytes in toClient, calls Step to let the client
// act, and takes what it wrote with TakeSent or TakeRecords. The first Step sends the hello and
// returns TryLater, which means waiting and not failure; the hello is then taken out, so that
// later checks see just the reaction. AskedPeer adds a clock and a host that is asked about
// certificates and answers later.
const std::string kConnectionId(16, 'c');
// The length is given because the code holds a zero byte, at which a plain literal would end.
constexpr std::string_view kRc4Md5Kind{"\x01\x00\x80", 3};
constexpr std::string_view kRc4ExportKind{"\x02\x00\x80", 3};

TEST(Ssl2Handshake, BelievesASessionHitOnlyForASessionItOffered) {
    // Otherwise anyone could skip the certificate and pose as any server.
    ScriptedPeer peer{SslOption::Ssl2};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    ASSERT_NE(peer.TakeSent(), "");
    // The answer claims a hit and so brings neither a certificate nor cipher kinds.
    peer.toClient = wire::Ssl2ServerHello(true, "", "", kConnectionId);
    EXPECT_EQ(peer.Step(), SslResult::UnexpectedMessage);
    EXPECT_EQ(peer.TakeSent(), "") << "no CLIENT-FINISHED";
}

/// The master key's message: the clear part, and the encrypted part opened with the server's key.
struct MasterKey {
    // Empty for a full-strength kind. The export kind sends 11 of the 16 key bytes here and hides
    // the other 5.
    std::string clear;
    std::string block;  ///< 00 02, padding, 00, the secret part.
};

MasterKey ReadClientMasterKey(std::string_view sent) {
    ByteReader reader{AsBytes(sent)};
    // The top bit marks a two-byte header, which has no padding; the other 15 bits are the length.
    ByteReader body{reader.bytes(reader.u16be() & 0x7FFF)};
    body.skip(1 + kSsl2SuiteCodeSize);
    // The sizes of the clear key, the encrypted key and the key argument. Braces evaluate from
    // left to right, which these reads depend on; the arguments of a function call would have no
    // fixed order.
    const size_t sizes[] = {body.u16be(), body.u16be(), body.u16be()};
    MasterKey key{std::string{AsText(body.bytes(sizes[0]))}};
    const Bytes encrypted = body.bytes(sizes[1]);
    EXPECT_TRUE(body.ok());
    const std::string privateDer = TestAuthority::Get().KeyDer("localhost");
    TRsaBlock block;
    // The raw private operation leaves the padding in place, which is the part the caller
    // examines.
    EXPECT_EQ(TRsa_PrivateOp(TRsaKey_ParsePrivate(AsBytes(privateDer)).value(), encrypted, block),
              RsaResult::Ok);
    key.block = AsText(block);
    return key;
}

// A server that speaks a later version can tell from the 03 bytes that the client was talked down
// to SSL 2. With SSL 2 alone on offer there is nothing to mark.
TEST(Ssl2Handshake, MarksTheMasterKeyWhenItOfferedTheLaterProtocolsToo) {
    const struct {
        SslOptions versions;
        std::string_view kind;
        size_t clearSize, secretSize;
        bool marked;
    } cases[] = {
        {SslOption::Ssl2, kRc4Md5Kind, 0, 16, false},
        {kAllSslVersions, kRc4Md5Kind, 0, 16, true},
        {kAllSslVersions, kRc4ExportKind, 11, 5, true},
    };
    for (const auto& [versions, kind, clearSize, secretSize, marked] : cases) {
        ScriptedPeer peer{versions};
        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        peer.TakeSent();
        peer.toClient = wire::Ssl2ServerHello(false, Leaf(), kind, kConnectionId);
        ASSERT_EQ(peer.Step(), SslResult::TryLater) << versions.bits();
        const MasterKey key = ReadClientMasterKey(peer.TakeSent());
        EXPECT_EQ(key.clear.size(), clearSize);
        // Starts past the leading 00 02. Padding holds no zero, so the next one ends it. In a
        // 128-byte block with a 16-byte secret it stands at 111, and the mark fills bytes 103 to
        // 110.
        const size_t separator = key.block.find('\0', 2);
        ASSERT_NE(separator, std::string::npos);
        EXPECT_EQ(key.block.substr(0, 2), std::string("\0\2", 2));
        EXPECT_EQ(key.block.size() - separator - 1, secretSize);
        // RFC 2246, E.2: the last eight bytes of padding are 03.
        EXPECT_EQ(key.block.substr(separator - 8, 8) == std::string(8, '\3'), marked)
            << versions.bits() << " " << kind.size();
    }
}

TEST(ServerMessages, EndTheHandshakeWithAnAlertThatIsKept) {
    ScriptedPeer peer{SslOption::Tls1};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    peer.TakeSent();
    peer.toClient = wire::Record(ContentType::Alert, "\x02\x28");
    EXPECT_EQ(peer.Step(), SslResult::AlertReceived);
    EXPECT_EQ(peer.Step(), SslResult::AlertReceived) << "every later step repeats it";
    const std::optional<TSslAlert> received = TSslConnection_GetLastAlert(*peer.connection);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->origin, AlertOrigin::Received);
    EXPECT_EQ(received->level, static_cast<uint8_t>(AlertLevel::Fatal));
    EXPECT_EQ(received->description, static_cast<uint8_t>(Alert::HandshakeFailure));
}

TEST(ServerMessages, MustEachFitInOneRecord) {
    ScriptedPeer peer{SslOption::Tls1};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    peer.TakeSent();
    // Drops the five-byte record header, so that the bare message can be cut at byte 20 and sent
    // as two records. TLS allows this, but the client refuses it.
    const std::string hello = wire::ServerHello(SslSuite::Rc4Md5).substr(5);
    peer.toClient = wire::Record(ContentType::Handshake, hello.substr(0, 20)) +
                    wire::Record(ContentType::Handshake, hello.substr(20));
    EXPECT_EQ(peer.Step(), SslResult::Failed);
    EXPECT_EQ(peer.TakeRecords().back().second, "\x02\x2f") << "illegal_parameter";
}

TEST(ServerMessages, MayChooseOnlyASuiteThatWasOffered) {
    // The suites without encryption exist, but are not offered.
    ScriptedPeer peer{SslOption::Tls1};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    peer.TakeSent();
    peer.toClient = wire::ServerHello(SslSuite::NullMd5);
    EXPECT_EQ(peer.Step(), SslResult::NoCommonCipher);
    EXPECT_EQ(peer.TakeRecords().back().second, "\x02\x28");
}

TEST(Ssl2Handshake, TakesTheFirstOfferedKindInTheServersOrder) {
    ScriptedPeer peer{SslOption::Ssl2};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    peer.TakeSent();
    // Codes are three bytes long. 09 09 09 is passed over, and 07 00 c0 is the first that was
    // offered and wins, although the RC4 kind after it was offered too.
    peer.toClient = wire::Ssl2ServerHello(
        false, Leaf(), std::string{"\x09\x09\x09\x07\x00\xc0", 6} + std::string{kRc4Md5Kind},
        kConnectionId);
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    EXPECT_EQ(peer.connection->session.suite, SslSuite::Ssl2Des3);
}

TEST(ServerMessages, AcceptAChangeOfCipherOnlyWhereItIsDue) {
    ScriptedPeer peer{SslOption::Tls1};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    peer.TakeSent();
    // In a new session the change of cipher is due after the key exchange; directly after the
    // hello there are no keys to change to.
    peer.toClient = wire::ServerHello(SslSuite::Rc4Md5) + wire::ChangeCipherSpec();
    EXPECT_EQ(peer.Step(), SslResult::UnexpectedMessage);
    const auto records = peer.TakeRecords();
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back(), std::pair(ContentType::Alert, std::string{"\x02\x0a"}));
}

TEST(ServerMessages, BringATemporaryKeyOnlyUnderAnExportSuite) {
    // Under any other suite it would force a weak key on a strong cipher.
    const struct {
        SslSuite suite;
        SslResult result;
        Alert alert;
    } cases[] = {
        {SslSuite::Rc4Md5, SslResult::UnexpectedMessage, Alert::UnexpectedMessage},
        {SslSuite::Des3Sha, SslResult::UnexpectedMessage, Alert::UnexpectedMessage},
        {SslSuite::Rc4ExportMd5, SslResult::RsaFailed, Alert::DecryptError},
    };
    constexpr uint8_t kServerKeyExchange = 12;
    // A 512-bit modulus, the exponent 3 and a 128-byte signature that is mere filler. The lengths
    // are right, so under the export suite the message is accepted in its place and fails at the
    // signature, which gives another result than a message out of place.
    const std::string keyExchange = wire::Number(64, 2) + std::string(64, 'm') +
                                    wire::Number(1, 2) + "\x03" + wire::Number(128, 2) +
                                    std::string(128, '\x01');
    for (const auto& [suite, result, alert] : cases) {
        ScriptedPeer peer{SslOption::Tls1};
        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        peer.TakeSent();
        peer.toClient = wire::ServerHello(suite) + wire::Certificate({Leaf()}) +
                        wire::Handshake(kServerKeyExchange, keyExchange);
        EXPECT_EQ(peer.Step(), result) << static_cast<int>(suite);
        const auto records = peer.TakeRecords();
        ASSERT_FALSE(records.empty());
        EXPECT_EQ(records.back().second, wire::Number(2, 1) + wire::Number(uint8_t(alert), 1));
    }
}

std::string OpenWithServerKey(Bytes encrypted) {
    const std::string privateDer = TestAuthority::Get().KeyDer("localhost");
    TRsaBlock block;
    EXPECT_EQ(TRsa_PrivateOp(TRsaKey_ParsePrivate(AsBytes(privateDer)).value(), encrypted, block),
              RsaResult::Ok);
    return std::string{AsText(block)};
}

TEST(ServerMessages, ALowerVersionLeavesTheOfferedOneInTheSecret) {
    // So that a server can tell that someone between lowered the version (RFC 2246, 7.4.7.1).
    ScriptedPeer peer{{SslOption::Ssl3, SslOption::Tls1}};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    peer.TakeSent();
    peer.toClient = wire::ServerHello(SslSuite::Rc4Md5, 0x0300) + wire::Certificate({Leaf()}) +
                    wire::ServerHelloDone();
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    EXPECT_EQ(peer.connection->records.version, SslVersion::Ssl3);
    const auto records = peer.TakeRecords();
    ASSERT_EQ(records.size(), 3u);
    // SSL 3 puts the encrypted secret straight after the message header; TLS would have two bytes
    // of length before it.
    const size_t kMessageHeaderSize = 4;
    const std::string secret =
        OpenWithServerKey(AsBytes(records[0].second).subspan(kMessageHeaderSize));
    // The secret is the last 48 bytes of the block, and its first two name the version offered: 03
    // 01, not the 03 00 agreed on.
    EXPECT_EQ(secret.substr(secret.size() - kMasterSecretSize, 2), "\x03\x01");
}

TEST(ServerMessages, ResumeASessionOnlyWithItsOwnSuite) {
    const std::string sessionId(kMaxSessionIdSize, 's');
    const struct {
        SslSuite answered;
        SslResult result;
    } cases[] = {{SslSuite::Rc4Md5, SslResult::TryLater}, {SslSuite::Rc4Sha, SslResult::Failed}};
    for (const auto& [answered, result] : cases) {
        ScriptedPeer peer{SslOption::Tls1};
        // Stores a session for this host and port, stamped with the present time. The connection
        // that Reconnect makes afterwards finds it and offers it in its hello.
        TSslServerRecord* record = TSslServerList_Add(
            peer.secure.context.servers, peer.connection->host.get(), ScriptedPeer::kPort);
        ASSERT_TRUE(record);
        record->resumable = true;
        record->storedTime = TPlat_GetTickCount();
        record->session = {SslVersion::Tls1, SslSuite::Rc4Md5, AsBytes(sessionId),
                           AsBytes(std::string(kMasterSecretSize, 'm'))};
        peer.Reconnect(SslOption::Tls1);
        ASSERT_TRUE(peer.connection->resumed());

        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        peer.TakeSent();
        peer.toClient = wire::ServerHello(answered, 0x0301, sessionId);
        EXPECT_EQ(peer.Step(), result) << static_cast<int>(answered);
        const auto records = peer.TakeRecords();
        // After a good hello the client waits for the server to finish first, so it sends nothing;
        // a failure puts out an alert.
        EXPECT_EQ(records.empty(), result == SslResult::TryLater);
    }
}

/// A server that sends its chain, and a host that is asked about it.
struct AskedPeer : ScriptedPeer {
    // Plays the handshake up to where the client has yet to read the server's messages, so the
    // test's next Step checks the chain and asks. The callbacks go in before the first step.
    AskedPeer(std::initializer_list<std::string> chain, std::string_view host,
              std::optional<TDate> now)
        : ScriptedPeer{SslOption::Tls1, host} {
        // The time callback captures nothing, so the clock is static and shared: the peer made
        // last sets the time for any other still alive.
        static std::optional<TDate> clock;
        clock = now;
        connection->callbacks.time = {[](void*) { return clock; }};
        // Writes down the problems; the verdict comes later through
        // TSslConnection_AnswerVerification. It is handed the address of asked, so the peer must
        // stay where it was built.
        connection->callbacks.verify = {
            [](TSslConnection&, CertProblems problems, const TCertList&, void* asked) {
                static_cast<std::vector<CertProblems>*>(asked)->push_back(problems);
                return true;
            },
            &asked};
        EXPECT_EQ(Step(), SslResult::TryLater);
        TakeSent();
        toClient = wire::ServerHello(SslSuite::Rc4Md5) + wire::Certificate(chain) +
                   wire::ServerHelloDone();
    }
    std::vector<CertProblems> asked;
};

const TDate kTomorrow{TDate_Now().day + 1};
const TDate kInTwoYears{TDate_Now().day + 2 * 366};

std::string Forged() {
    std::string forged = Leaf();
    forged[forged.size() - 10] ^= 1;
    return forged;
}

TEST(ServerMessages, LeadToAQuestionAboutEachProblemAndARefusalSendsNoData) {
    const TestAuthority& authority = TestAuthority::Get();
    const struct {
        const char* what;
        std::initializer_list<std::string> chain;
        std::string_view host;
        TDate now;
        CertProblem problem;
        SslResult refusal;
        Alert alert;
    } cases[] = {
        {"wrong host",
         {Leaf()},
         "www.example.org",
         kTomorrow,
         CertProblem::HostMismatch,
         SslResult::CertificateRefused,
         Alert::BadCertificate},
        {"expired",
         {Leaf()},
         "localhost",
         kInTwoYears,
         CertProblem::Expired,
         SslResult::CertificateExpired,
         Alert::CertificateExpired},
        {"unknown root",
         {authority.Der("other")},
         "localhost",
         kTomorrow,
         CertProblem::RootNotFound,
         SslResult::RootUnknown,
         Alert::UnsupportedCertificate},
        {"forged signature",
         {Forged()},
         "localhost",
         kTomorrow,
         CertProblem::BadSignature,
         SslResult::CertificateRefused,
         Alert::BadCertificate},
        {"version 1 issuer",
         {authority.Der("underv1"), authority.Der("v1issuer")},
         "localhost",
         kTomorrow,
         CertProblem::IssuerNotCa,
         SslResult::CertificateMisused,
         Alert::BadCertificate},
    };
    for (const auto& [what, chain, host, now, problem, refusal, alert] : cases) {
        AskedPeer peer{chain, host, now};
        // This step reads the chain and asks the host once. Until the answer comes the client
        // waits and sends nothing, not even its key exchange.
        ASSERT_EQ(peer.Step(), SslResult::TryLater) << what;
        ASSERT_EQ(peer.asked.size(), 1u) << what;
        EXPECT_EQ(peer.asked[0], problem) << what << ": " << peer.asked[0].bits();
        EXPECT_EQ(peer.TakeSent(), "") << what;

        TSslConnection_AnswerVerification(*peer.connection, peer.asked[0], false);
        // The refusal shows at the next write, which sends the alert in place of the data. The
        // single record below proves that none of the request went out.
        EXPECT_EQ(TSslConnection_Write(*peer.connection, AsBytes("GET / HTTP/1.0\r\n\r\n")).result,
                  refusal)
            << what;
        const auto records = peer.TakeRecords();
        ASSERT_EQ(records.size(), 1u) << what;
        EXPECT_EQ(records[0], std::pair(ContentType::Alert,
                                        wire::Number(2, 1) + wire::Number(uint8_t(alert), 1)))
            << what;
        // A later write repeats the result without sending the alert again.
        EXPECT_EQ(TSslConnection_Write(*peer.connection, AsBytes("GET /")).result, refusal);
        EXPECT_EQ(peer.TakeSent(), "") << what;
        const std::optional<TSslAlert> sent = TSslConnection_GetLastAlert(*peer.connection);
        ASSERT_TRUE(sent);
        EXPECT_EQ(sent->origin, AlertOrigin::Sent);
        EXPECT_EQ(sent->description, static_cast<uint8_t>(alert)) << what;
    }
}

TEST(ServerMessages, AcceptingOneProblemLeavesTheOthersToBeAsked) {
    AskedPeer peer{{Leaf()}, "www.example.org", kInTwoYears};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    ASSERT_EQ(peer.asked.size(), 1u);
    EXPECT_EQ(peer.asked[0], CertProblem::HostMismatch | CertProblem::Expired);

    // Expired is settled, so the next step asks again with the one problem left. The key exchange
    // waits until that is answered too.
    TSslConnection_AnswerVerification(*peer.connection, CertProblem::Expired, true);
    EXPECT_EQ(peer.Step(), SslResult::TryLater);
    ASSERT_EQ(peer.asked.size(), 2u);
    EXPECT_EQ(peer.asked[1], CertProblem::HostMismatch);
    EXPECT_EQ(peer.TakeSent(), "");

    TSslConnection_AnswerVerification(*peer.connection, CertProblem::HostMismatch, true);
    EXPECT_EQ(peer.Step(), SslResult::TryLater);
    const auto records = peer.TakeRecords();
    ASSERT_EQ(records.size(), 3u) << "key exchange, change of cipher, finished";
    EXPECT_EQ(records[1].first, ContentType::ChangeCipherSpec);
}

TEST(Handshake, GivesUpOnAServerThatDoesNotAnswerInTime) {
    // Made before the peer, so that the start of the handshake is measured on this clock.
    FakeClock clock;
    ScriptedPeer peer{SslOption::Tls1};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    // The limit is 20,000 ticks: after 19,000 there are 1,000 left, and 1,001 more go past it,
    // where the remaining time is 0 and not negative.
    clock.ticks += 19'000;
    EXPECT_EQ(peer.Step(), SslResult::TryLater);
    EXPECT_EQ(TSslContext_GetNextTimeout(peer.secure.context), 1'000);
    clock.ticks += 1'001;
    EXPECT_EQ(TSslContext_GetNextTimeout(peer.secure.context), 0);
    EXPECT_EQ(peer.Step(), SslResult::TimedOut);
}

TEST(Handshake, WaitsForTheHostHoweverLongItTakes) {
    FakeClock clock;
    AskedPeer peer{{Leaf()}, "www.example.org", std::nullopt};
    ASSERT_EQ(peer.Step(), SslResult::TryLater);
    ASSERT_EQ(peer.asked.size(), 1u);
    // Three times the limit above, yet there is no timeout and no second question: the limit does
    // not end a wait for the host's answer.
    clock.ticks += 60'000;
    EXPECT_EQ(peer.Step(), SslResult::TryLater);
    EXPECT_EQ(peer.asked.size(), 1u);
}

TEST(Handshake, TellsTheCallerToTryAgainWithoutTlsWhenTheServerHangsUp) {
    const struct {
        SslOptions versions;
        SslResult result;
    } cases[] = {
        {SslOption::Tls1, SslResult::TlsRefused},
        {SslOption::Ssl3, SslResult::Closed},
    };
    for (const auto& [versions, result] : cases) {
        ScriptedPeer peer{versions};
        ASSERT_EQ(peer.Step(), SslResult::TryLater);
        // The server closes before it has answered. With TLS on offer this gets a result of its
        // own, since an older protocol may still work; with SSL 3 alone it is a plain close.
        peer.hungUp = true;
        EXPECT_EQ(peer.Step(), result) << versions.bits();
    }
}

TEST(Handshake, NeedsAVersionToOffer) {
    ScriptedPeer peer{SslOption::Tls1};
    TSslContext_SetOptions(peer.secure.context, kAllSslVersions, false);
    peer.Reconnect({});
    // With no version to offer, the first step fails before a hello goes out.
    EXPECT_EQ(peer.Step(), SslResult::NoVersionEnabled);
    EXPECT_EQ(peer.TakeSent(), "");
}

}  // namespace
