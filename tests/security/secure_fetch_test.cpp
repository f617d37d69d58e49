// Secure pages through the engine's HTTP client, directly and through a proxy's tunnel.
#include <gtest/gtest.h>

#include "tests/net/net_fixture.h"
#include "tests/security/tls_server.h"

namespace {

// Taken before a test replaces the clock, a day on so that fresh certificates have begun.
const TDate kTomorrow{TDate_Now().day + 1};

class SecureFetch : public NetTest {
protected:
    static void SetUpTestSuite() { tls = TlsServer::Gnutls(); }
    static void TearDownTestSuite() { delete std::exchange(tls, nullptr); }

    void SetUp() override {
        ASSERT_TRUE(tls->ready()) << "gnutls-serv did not start";
        context().connections.secureContext = &secure.context;
        secure.context.callbacks.time = {[](void*) { return std::optional{kTomorrow}; }};
        Alias("localhost");
    }
    void TearDown() override { context().connections.secureContext = nullptr; }

    std::string Url() const { return "https://localhost:" + std::to_string(tls->port()) + "/"; }

    static TlsServer* tls;
    SecureContext secure;
};

TlsServer* SecureFetch::tls = nullptr;

TEST_F(SecureFetch, LoadsASecurePageAndKeepsItsCertificates) {
    const ScopedResourceHandle handle = Open(Url());
    const Fetched page = Finish(handle);
    EXPECT_FALSE(page.failed) << static_cast<int>(page.error);
    EXPECT_NE(page.body.find("</HTML>"), std::string::npos) << page.body;
    const TCertList* chain = TResourceHandle_GetCertificates(*handle);
    ASSERT_TRUE(chain);
    ASSERT_EQ(TCertList_GetCount(*chain), 2u) << "the server's certificate, and our root";
    EXPECT_EQ(AsText(chain->elements[0].der()), TestAuthority::Get().Der("localhost"));
}

TEST_F(SecureFetch, ResumesTheSessionForTheNextPage) {
    // This server forgets sessions that began with a hello in the form of SSL 2.0.
    net->http.secureVersions = SecureVersion::Tls1;
    ASSERT_FALSE(Fetch(Url()).failed);
    TSslServerRecord* record =
        TSslServerList_Find(secure.context.servers, Atom("localhost").get(), tls->port());
    ASSERT_TRUE(record);
    const Tick stored = record->storedTime;
    // A full handshake would store its session anew, at this later time.
    clock.ticks += 1'000;
    ASSERT_FALSE(Fetch(Url() + "again").failed);
    EXPECT_EQ(record->storedTime, stored);
    EXPECT_TRUE(record->resumable);
}

TEST_F(SecureFetch, LoadsASecurePageThroughTheProxysTunnel) {
    server.Serve("*", HttpReply::Tunnel(tls->port()));
    UseServerAsProxy();
    const Fetched page = Fetch(Url());
    EXPECT_FALSE(page.failed) << static_cast<int>(page.error);
    EXPECT_NE(page.body.find("</HTML>"), std::string::npos) << page.body;
    ASSERT_EQ(RequestCount(), 1u);
    EXPECT_EQ(LastRequest().method, "CONNECT");
    EXPECT_EQ(LastRequest().target, "localhost:" + std::to_string(tls->port()));
}

TEST_F(SecureFetch, RefusesAServerWhoseCertificateNamesAnotherHost) {
    Alias("127.0.0.1.example");
    const Fetched page = Fetch("https://127.0.0.1.example:" + std::to_string(tls->port()) + "/");
    EXPECT_TRUE(page.failed);
    EXPECT_EQ(page.error, NetStatus::HandshakeFailed);
    EXPECT_EQ(page.body, "");
}

}  // namespace
