// Handshakes with openssl's own server. Its build has dropped every cipher that the client offers
// by default, so the suites that only authenticate stand in for them.
#include <gtest/gtest.h>

#include "tests/security/tls_server.h"

namespace {

class OpensslServer : public testing::Test {
protected:
    static void SetUpTestSuite() { server = TlsServer::Openssl("NULL-SHA:NULL-MD5"); }
    static void TearDownTestSuite() { delete std::exchange(server, nullptr); }

    void SetUp() override { ASSERT_TRUE(server->ready()) << "openssl s_server did not start"; }

    static TlsServer* server;
};

TlsServer* OpensslServer::server = nullptr;

TEST_F(OpensslServer, AgreesOnKeysAndMacsWithEachSuite) {
    for (SslSuite suite : {SslSuite::NullSha, SslSuite::NullMd5}) {
        for (SslOptions versions : {SslOptions{SslOption::Tls1}, kAllSslVersions}) {
            SecureContext secure;
            secure.context.cipherConfig.ssl3[0] = suite;
            std::fill(std::begin(secure.context.cipherConfig.ssl3) + 1,
                      std::end(secure.context.cipherConfig.ssl3), SslSuite::None);
            Session session{secure.context, server->port(), versions};
            ASSERT_EQ(session.Handshake(), SslResult::Ok)
                << static_cast<int>(suite) << " " << versions.bits();
            EXPECT_EQ(session.connection().session.suite, suite);
            const std::string page = session.Get("/");
            EXPECT_TRUE(page.starts_with("HTTP/1.0 200")) << page.substr(0, 200);
            EXPECT_NE(page.find(suite == SslSuite::NullSha ? "NULL-SHA" : "NULL-MD5"),
                      std::string::npos)
                << page;
        }
    }
}

TEST_F(OpensslServer, ResumesTheSession) {
    SecureContext secure;
    secure.context.cipherConfig.ssl3[0] = SslSuite::NullSha;
    {
        Session first{secure.context, server->port(), SslOption::Tls1};
        ASSERT_EQ(first.Handshake(), SslResult::Ok);
        EXPECT_NE(first.Get("/"), "");
    }
    Session second{secure.context, server->port()};
    ASSERT_EQ(second.Handshake(), SslResult::Ok);
    EXPECT_TRUE(TSslConnection_GetFlags(second.connection()).has(SslOption::Resumed));
    EXPECT_TRUE(second.Get("/").starts_with("HTTP/1.0 200"));
}

// A connection that may not speak the cached session's version makes a new one.
TEST_F(OpensslServer, ResumesOnlyAtAVersionTheConnectionMaySpeak) {
    SecureContext secure;
    secure.context.cipherConfig.ssl3[0] = SslSuite::NullSha;
    {
        Session first{secure.context, server->port(), SslOption::Tls1};
        ASSERT_EQ(first.Handshake(), SslResult::Ok);
    }
    Session second{secure.context, server->port(), SslOption::Ssl3};
    const SslOptions flags = TSslConnection_GetFlags(second.connection());
    EXPECT_FALSE(flags.has(SslOption::Resumed));
    EXPECT_FALSE(flags.has(SslOption::Tls1));
    EXPECT_TRUE(flags.has(SslOption::Ssl3));
}

}  // namespace
