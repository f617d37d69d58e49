// Handshakes with a real server on loopback, for each suite that the client offers.
#include <gtest/gtest.h>

#include <chrono>

#include "security/ssl/connection.h"
#include "tests/security/test_authority.h"
#include "tests/security/tls_server.h"

namespace {

constexpr std::string_view kTls10Priority =
    "NONE:+VERS-TLS1.0:+RSA:+ARCFOUR-128:+3DES-CBC:+SHA1:+MD5:+COMP-NULL:+SIGN-ALL:%COMPAT";

/// A context that trusts the test root.
struct SecureContext {
    SecureContext() {
        EXPECT_TRUE(TSslContext_Init(context));
        EXPECT_TRUE(TCertDb_Lock(context.certDb, CertDbAccess::Write));
        TCertDbEntry* entry = nullptr;
        EXPECT_EQ(TCertDb_Insert(context.certDb,
                                 {CertStoreId::Copies,
                                  CertCategory::Root,
                                  {CertUsage::ServerChains, CertUsage::OtherChains},
                                  "Brimlark Test Root",
                                  AsBytes(root)},
                                 false, entry),
                  CertDbResult::Ok);
        TCertDb_Unlock(context.certDb);
    }
    ~SecureContext() { TSslContext_Term(context); }

    std::string root = TestAuthority::Get().Der("root");
    TSslContext context;
};

/// One connection over a real socket, driven as the HTTP client drives it.
class Session {
public:
    Session(TSslContext& context, uint16_t port, SslOptions versions = {})
        : socket_(TSock_OpenTcp()),
          connection_(TSslConnection_Create(context, versions, "localhost", port)) {
        Status connected = TSock_Connect(socket_, {AddrKind::IPv4, {127, 0, 0, 1}}, port);
        while (connected == Status::TryLater && !Late())
            connected = TSock_WaitWritable(socket_);
        EXPECT_EQ(connected, Status::Ok);
        TSslConnection_SetSocket(*connection_, socket_);
    }
    Session(const Session&) = delete;
    ~Session() {
        TSslConnection_Destroy(connection_);
        TSock_Close(socket_);
    }

    SslResult Handshake() {
        SslResult result;
        while ((result = TSslConnection_Step(*connection_)) == SslResult::TryLater && !Late())
            TSock_Wait(socket_, SockEvent::Readable);
        return result;
    }

    /// Everything that the server answers to a request, up to its closing.
    std::string Get(std::string_view path) {
        const std::string request = "GET " + std::string{path} + " HTTP/1.0\r\n\r\n";
        TSslTransfer sent{SslResult::TryLater};
        while (sent.result == SslResult::TryLater && !Late())
            sent = TSslConnection_Write(*connection_, AsBytes(request));
        EXPECT_EQ(sent.result, SslResult::Ok);
        EXPECT_EQ(sent.count, request.size());
        std::string response;
        for (;;) {
            uint8_t buffer[1000];
            const TSslTransfer got = TSslConnection_Read(*connection_, buffer);
            if (got.result == SslResult::Ok)
                response.append(AsText({buffer, got.count}));
            else if (got.result == SslResult::TryLater && !Late())
                TSock_Wait(socket_, SockEvent::Readable);
            else
                break;
        }
        return response;
    }

    TSslConnection& connection() { return *connection_; }

private:
    bool Late() const { return std::chrono::steady_clock::now() > deadline_; }

    std::chrono::steady_clock::time_point deadline_ =
        std::chrono::steady_clock::now() + std::chrono::seconds{20};
    TSocket socket_;
    TSslConnection* connection_;
};

class TlsHandshake : public testing::Test {
protected:
    static void SetUpTestSuite() {
        const TestAuthority& authority = TestAuthority::Get();
        authority.Write("localhost.chain", authority.Read("localhost.pem"));
        server = new TlsServer(authority.Path("localhost.chain"), authority.Path("localhost.key"),
                               std::string{kTls10Priority});
    }
    static void TearDownTestSuite() { delete std::exchange(server, nullptr); }

    void SetUp() override { ASSERT_TRUE(server->ready()) << "gnutls-serv did not start"; }

    static void OfferOnly(SecureContext& secure, SslSuite suite) {
        for (SslSuite& offered : secure.context.cipherConfig.ssl3)
            offered = SslSuite::None;
        secure.context.cipherConfig.ssl3[0] = suite;
    }

    static TlsServer* server;
};

TlsServer* TlsHandshake::server = nullptr;

TEST_F(TlsHandshake, LoadsAPageWithEachSuiteThatTheServerSpeaks) {
    for (SslSuite suite : {SslSuite::Rc4Md5, SslSuite::Rc4Sha, SslSuite::Des3Sha}) {
        // With SSL 2.0 too, the hello takes the form of SSL 2.0.
        for (SslOptions versions : {SslOptions{SslOption::Tls1}, kAllSslVersions}) {
            SecureContext secure;
            OfferOnly(secure, suite);
            Session session{secure.context, server->port(), versions};
            ASSERT_EQ(session.Handshake(), SslResult::Ok)
                << static_cast<int>(suite) << " " << versions.bits();
            EXPECT_EQ(session.connection().session.suite, suite);
            EXPECT_EQ(session.connection().records.version, SslVersion::Tls1);
            const std::string page = session.Get("/");
            EXPECT_TRUE(page.starts_with("HTTP/1.0 200")) << page.substr(0, 100);
            EXPECT_NE(page.find("</HTML>"), std::string::npos) << page;
        }
    }
}

TEST_F(TlsHandshake, ResumesTheSessionOnTheNextConnection) {
    SecureContext secure;
    OfferOnly(secure, SslSuite::Rc4Sha);
    {
        // The server remembers no session that began with a hello of SSL 2.0.
        Session first{secure.context, server->port(), SslOption::Tls1};
        ASSERT_EQ(first.Handshake(), SslResult::Ok);
        EXPECT_FALSE(TSslConnection_GetFlags(first.connection()).has(SslOption::Resumed));
        EXPECT_FALSE(first.Get("/").empty());
    }
    Session second{secure.context, server->port()};
    ASSERT_EQ(second.Handshake(), SslResult::Ok);
    EXPECT_TRUE(TSslConnection_GetFlags(second.connection()).has(SslOption::Resumed));
    EXPECT_TRUE(second.Get("/").starts_with("HTTP/1.0 200"));
    ScopedCertList chain{TSslConnection_CloneServerChain(second.connection())};
    ASSERT_TRUE(chain);
    EXPECT_EQ(AsText(chain->elements.front().der()), TestAuthority::Get().Der("localhost"));
}

}  // namespace
