// SSL 3.0 and the export suites, against the server of Java, which still speaks them.
#include <gtest/gtest.h>

#include "tests/security/tls_server.h"

namespace {

class JavaServer : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server = TlsServer::Java({"SSL_RSA_WITH_RC4_128_MD5", "SSL_RSA_WITH_RC4_128_SHA",
                                  "SSL_RSA_WITH_DES_CBC_SHA", "SSL_RSA_WITH_3DES_EDE_CBC_SHA",
                                  "SSL_RSA_EXPORT_WITH_RC4_40_MD5",
                                  "SSL_RSA_EXPORT_WITH_DES40_CBC_SHA"});
    }
    static void TearDownTestSuite() { delete std::exchange(server, nullptr); }

    void SetUp() override { ASSERT_TRUE(server->ready()) << "the Java server did not start"; }

    static TlsServer* server;
};

TlsServer* JavaServer::server = nullptr;

TEST_F(JavaServer, ServesAPageWithEachVersionAndSuite) {
    const struct {
        SslSuite suite;
        const char* name;
    } suites[] = {
        {SslSuite::Rc4Md5, "SSL_RSA_WITH_RC4_128_MD5"},
        {SslSuite::Rc4Sha, "SSL_RSA_WITH_RC4_128_SHA"},
        {SslSuite::DesSha, "SSL_RSA_WITH_DES_CBC_SHA"},
        {SslSuite::Des3Sha, "SSL_RSA_WITH_3DES_EDE_CBC_SHA"},
        // These two bring a temporary key of 512 bits.
        {SslSuite::Rc4ExportMd5, "SSL_RSA_EXPORT_WITH_RC4_40_MD5"},
        {SslSuite::DesExportSha, "SSL_RSA_EXPORT_WITH_DES40_CBC_SHA"},
    };
    const struct {
        SslOptions versions;
        SslVersion spoken;
        const char* name;
    } versions[] = {
        {SslOption::Ssl3, SslVersion::Ssl3, "SSLv3"},
        {SslOption::Tls1, SslVersion::Tls1, "TLSv1"},
        {kAllSslVersions, SslVersion::Tls1, "TLSv1"},
    };
    for (const auto& [suite, suiteName] : suites) {
        for (const auto& [offered, spoken, versionName] : versions) {
            SecureContext secure;
            secure.context.cipherConfig.ssl3[0] = suite;
            std::fill(std::begin(secure.context.cipherConfig.ssl3) + 1,
                      std::end(secure.context.cipherConfig.ssl3), SslSuite::None);
            Session session{secure.context, server->port(), offered};
            ASSERT_EQ(session.Handshake(), SslResult::Ok) << suiteName << " " << offered.bits();
            EXPECT_EQ(session.connection().records.version, spoken);
            EXPECT_TRUE(session.Get("/").ends_with(std::string{versionName} + " " + suiteName))
                << suiteName << " " << offered.bits();
        }
    }
}

class JavaServerAskingForClients : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server =
            TlsServer::Java({"SSL_RSA_WITH_RC4_128_SHA", "SSL_RSA_WITH_3DES_EDE_CBC_SHA"}, true);
    }
    static void TearDownTestSuite() { delete std::exchange(server, nullptr); }

    void SetUp() override { ASSERT_TRUE(server->ready()) << "the Java server did not start"; }

    static TlsServer* server;
};

TlsServer* JavaServerAskingForClients::server = nullptr;

TEST_F(JavaServerAskingForClients, AcceptsTheUsersCertificateAndItsSignature) {
    const TestAuthority& authority = TestAuthority::Get();
    const std::string certificate = authority.Der("user");
    const std::string key = authority.KeyDer("user");
    for (SslOptions versions : {SslOptions{SslOption::Ssl3}, SslOptions{SslOption::Tls1}}) {
        SecureContext secure;
        ASSERT_TRUE(TCertDb_Lock(secure.context.certDb, CertDbAccess::Write));
        TCertDbEntry* entry = nullptr;
        ASSERT_EQ(TCertDb_Insert(secure.context.certDb,
                                 {CertStoreId::Copies,
                                  CertCategory::User,
                                  {CertUsage::OtherChains, CertUsage::HasPrivateKey},
                                  "Me",
                                  AsBytes(certificate),
                                  AsBytes(key)},
                                 false, entry),
                  CertDbResult::Ok);
        TCertDb_Unlock(secure.context.certDb);

        Session session{secure.context, server->port(), versions};
        ASSERT_EQ(session.Handshake(), SslResult::Ok) << versions.bits();
        const std::string page = session.Get("/");
        EXPECT_NE(page.find("CN=A Brimlark User"), std::string::npos) << page;
    }
}

TEST_F(JavaServerAskingForClients, IsToldWhenTheUserHasNoCertificate) {
    // SSL 3.0 warns that there is none; TLS sends an empty list. The server then refuses.
    for (SslOptions versions : {SslOptions{SslOption::Ssl3}, SslOptions{SslOption::Tls1}}) {
        SecureContext secure;
        Session session{secure.context, server->port(), versions};
        EXPECT_NE(session.Handshake(), SslResult::Ok);
        const std::optional<TSslAlert> alert = TSslConnection_GetLastAlert(session.connection());
        ASSERT_TRUE(alert) << versions.bits();
        EXPECT_EQ(alert->origin, AlertOrigin::Received) << versions.bits();
    }
}

}  // namespace
