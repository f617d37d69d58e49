// Handshakes with a real server on loopback, for each suite that the client offers.
#include <gtest/gtest.h>

#include "security/ssl/connection.h"
#include "security/ssl/ssl_client.h"
#include "tests/security/test_authority.h"
#include "tests/security/tls_server.h"

namespace {

// Runs the client against a gnutls server process that the tests of the suite share, checking each
// offered suite and then resumption. Every test builds its own context, so sessions pass between
// connections only where a test reuses one. If the server is not ready, SetUp fails and the test
// body does not run.
class TlsHandshake : public testing::Test {
protected:
    static void SetUpTestSuite() { server = TlsServer::Gnutls(); }
    static void TearDownTestSuite() { delete std::exchange(server, nullptr); }

    void SetUp() override { ASSERT_TRUE(server->ready()) << "gnutls-serv did not start"; }

    static void OfferOnly(SecureContext& secure, SslSuite suite) {
        // Every slot is emptied first, so the server can choose no other suite from this list.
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
            // A new context for each of the six combinations keeps a stored session from standing
            // in for a full handshake.
            SecureContext secure;
            OfferOnly(secure, suite);
            Session session{secure.context, server->port(), versions};
            ASSERT_EQ(session.Handshake(), SslResult::Ok)
                << static_cast<int>(suite) << " " << versions.bits();
            EXPECT_EQ(session.connection().session.suite, suite);
            // TLS 1.0 must be agreed whichever form the hello took.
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
        // Shows that the first handshake was a full one, so the flag on the second means
        // something.
        EXPECT_FALSE(TSslConnection_GetFlags(first.connection()).has(SslOption::Resumed));
        EXPECT_FALSE(first.Get("/").empty());
    }
    Session second{secure.context, server->port()};
    ASSERT_EQ(second.Handshake(), SslResult::Ok);
    EXPECT_TRUE(TSslConnection_GetFlags(second.connection()).has(SslOption::Resumed));
    EXPECT_TRUE(second.Get("/").starts_with("HTTP/1.0 200"));
    // A resumed handshake carries no certificates, so this chain must come from what the first
    // connection stored.
    ScopedCertList chain{TSslConnection_CloneServerChain(second.connection())};
    ASSERT_TRUE(chain);
    EXPECT_EQ(AsText(chain->elements.front().der()), TestAuthority::Get().Der("localhost"));
}

}  // namespace
