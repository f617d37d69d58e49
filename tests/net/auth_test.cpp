#include "net/http/auth_schemes.h"
#include "net_fixture.h"
#include "security/ssl/ssl_client.h"

namespace {

constexpr const char* kBasicAnswer = "Basic QWxhZGRpbjpvcGVuIHNlc2FtZQ==";  // From RFC 2617.

class Auth : public NetTest {
protected:
    /// The user answers each question with the next password, and then cancels.
    Auth() {
        net->http.askForCredentials = true;
        net->http.onAuthenticate = {
            [](THttpLoad& load, const THttpAuthQuestion& question, void* data) {
                auto& test = *static_cast<Auth*>(data);
                test.asking = &load;
                test.realms.emplace_back(question.realm);
                return Status::Ok;
            },
            this};
        onStep = [this] {
            THttpLoad* load = std::exchange(asking, nullptr);
            if (load && realms.size() <= passwords.size())
                THttpLoad_AnswerCredentials(*load, "Aladdin", passwords[realms.size() - 1]);
            else if (load)
                THttpLoad_CancelCredentials(*load);
        };
    }

    static std::string Param(const std::string& value, std::string_view name) {
        const std::string_view parameters = std::string_view{value}.substr(value.find(' ') + 1);
        return std::string{THttpAuth_GetParam(parameters, name).value_or("")};
    }

    THttpLoad* asking = nullptr;
    std::vector<std::string> realms;
    std::vector<std::string> passwords{"open sesame"};
};

TEST(Digest, GivesTheResponseOfRfc2617) {
    const auto text = [](std::string_view bytes) { return ScopedStr{TStrHandle_FromBytes(bytes)}; };
    THttpCredentials credentials{text("Mufasa"), text("Circle Of Life"), text("testrealm@host.com"),
                                 text("realm=\"testrealm@host.com\", qop=\"auth,auth-int\", "
                                      "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", "
                                      "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\"")};
    const THttpDigestRequest request{"GET", "/dir/index.html", "0a4f113b"};
    EXPECT_EQ(Take(THttpAuth_BuildDigest(credentials, request)),
              "Digest username=\"Mufasa\", realm=\"testrealm@host.com\", "
              "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", uri=\"/dir/index.html\", "
              "response=\"6629fae49393a05397450978507c4ef1\", algorithm=MD5, "
              "opaque=\"5ccc069c403ebaf9f0171e9517f40e41\", qop=auth, cnonce=\"0a4f113b\", "
              "nc=00000001");

    credentials.user = text("a\", admin=\"1");
    const std::string second = Take(THttpAuth_BuildDigest(credentials, request));
    EXPECT_TRUE(second.starts_with(R"(Digest username="a\", admin=\"1", )")) << second;
    EXPECT_TRUE(second.ends_with("nc=00000002"));
}

TEST_F(Auth, BasicAsksUntilThePasswordIsRightAndThenCoversTheFolder) {
    passwords = {"wrong", "open sesame"};
    server.Serve("*", [](const HttpRequest& request) {
        return request.Header("Authorization") == kBasicAnswer
                   ? HttpReply::Ok("in" + request.body)
                   : HttpReply::WithStatus(401, "WWW-Authenticate: basic realm=\"a, b\"\r\n",
                                           "out");
    });
    EXPECT_EQ(Fetch("/a/b/c.html", {.post = "=1"}).body, "in=1");
    EXPECT_EQ(Fetch("/a/b/d/e.html").body, "in");
    EXPECT_THAT(realms, testing::ElementsAre("a, b", "a, b"));

    const Fetched outside = Fetch("/a/x.html");
    EXPECT_EQ(outside.body, "out");
    EXPECT_EQ(outside.status, HttpStatus::Unauthorized);
}

TEST_F(Auth, DigestRenewsAStaleNonceWithoutAskingAgain) {
    std::string nonce = "first";
    server.Serve("/", [&](const HttpRequest& request) {
        const std::string sent = Param(request.Header("Authorization"), "nonce=");
        if (sent == nonce)
            return HttpReply::Ok("in", "text/html", "Authentication-Info: nextnonce=\"next\"\r\n");
        return HttpReply::WithStatus(401, "WWW-Authenticate: Digest realm=r, qop=auth, nonce=" +
                                              nonce + (sent.empty() ? "\r\n" : ", stale=TRUE\r\n"));
    });
    for (const char* expected : {"first", "next", "fresh"}) {
        nonce = expected;
        EXPECT_EQ(Fetch("/", {CacheMode::Bypass}).body, "in") << nonce;
        EXPECT_EQ(Param(LastRequest().Header("Authorization"), "nc="), "00000001");
    }
    EXPECT_EQ(realms.size(), 1u);
    EXPECT_EQ(RequestCount(), 5u);
}

TEST_F(Auth, LogsInAtAProxyAndAtTheServerBehindIt) {
    UseServerAsProxy();
    passwords = {"Circle Of Life", "open sesame"};
    server.Serve("*", [](const HttpRequest& request) {
        // md5(md5("Aladdin:p:Circle Of Life") ":n:" md5("GET:/x")), worked out with md5sum.
        if (Param(request.Header("Proxy-Authorization"), "response=") !=
            "0ecd5d7bf51496376035cccefc126cc5")
            return HttpReply::WithStatus(407, "Proxy-Authenticate: Digest realm=p, nonce=n\r\n");
        if (request.Header("Authorization") != kBasicAnswer)
            return HttpReply::WithStatus(401, "WWW-Authenticate: Basic realm=s\r\n");
        return HttpReply::Ok("in");
    });
    EXPECT_EQ(Fetch("http://example.com/x").body, "in");
    EXPECT_THAT(realms, testing::ElementsAre("p", "s"));
}

TEST_F(Auth, ReportsChallengesThatCannotBeAnswered) {
    const struct {
        const char* header;
        NetStatus error;
        const char* shown;
    } cases[] = {
        {"", NetStatus::MissingChallenge, "out"},
        {"WWW-Authenticate: NTLM\r\n", NetStatus::UnknownAuthScheme, "out"},
        {"WWW-Authenticate: Basic\r\n", NetStatus::MissingRealm, "out"},
        {"WWW-Authenticate: Basic realm=r\r\n", NetStatus::TooManyAuthAttempts, ""},
    };
    net->manager.serverAuthLimit = 1;
    for (auto [header, error, shown] : cases) {
        server.Serve("/", HttpReply::WithStatus(401, header, "out"));
        const Fetched page = Fetch("/");
        EXPECT_EQ(page.error, error);
        EXPECT_EQ(page.body, shown);
    }
}

TEST_F(Auth, CredentialsGoOnlyToTheirOwnServer) {
    const auto store = [&](const std::string& url) {
        ASSERT_TRUE(THttpContext_StoreCredentials(context(), Atom(url).get(), false,
                                                  {.realm = "r", .user = "u", .password = "p"}));
    };
    const auto known = [&](const char* url) {
        return THttpContext_FindCredentials(context(), Atom(url).get()) != nullptr;
    };
    store("https://me:pw@h/a/page");
    EXPECT_TRUE(known("https://h:443/a/b/c"));
    for (const char* url :
         {"http://h:443/a/", "https://h:65535/a/", "https://h/ab/", "https://g/a/"})
        EXPECT_FALSE(known(url)) << url;

    for (int i = 0; i < 5; ++i)
        store("http://other" + std::to_string(i) + "/");
    EXPECT_FALSE(known("https://h/a/")) << "the least recently used of six servers goes";
}

TEST_F(Auth, AProxyThatRefusesATunnelNeverSpeaksForTheSecureSite) {
    TSslContext ssl;
    ASSERT_TRUE(TSslContext_Init(ssl));
    context().connections.secureContext = &ssl;
    UseServerAsProxy();
    passwords = {"Circle Of Life"};
    server.Serve("*", [](const HttpRequest& request) {
        if (request.Header("Proxy-Authorization").empty())
            return HttpReply::WithStatus(407, "Proxy-Authenticate: Digest realm=p, nonce=n\r\n",
                                         "ask");
        return HttpReply::WithStatus(403, "Set-Cookie: forged=1\r\n", "refused");
    });
    const Fetched page = Fetch("https://secure.example/private/page");
    EXPECT_TRUE(page.failed);
    EXPECT_EQ(page.error, NetStatus::TunnelRefused);
    EXPECT_EQ(page.body, "");
    EXPECT_THAT(realms, testing::ElementsAre("p"));
    EXPECT_EQ(Take(TCookieJar_BuildHeader(context().cookieJar, "https://secure.example/", true)),
              "");

    // The proxy sees only where the tunnel leads: md5(md5("Aladdin:p:Circle Of Life") ":n:"
    // md5("CONNECT:secure.example:443")), worked out with Python's hashlib.
    const HttpRequest answered = LastRequest();
    EXPECT_EQ(answered.method, "CONNECT");
    EXPECT_EQ(answered.target, "secure.example:443");
    EXPECT_EQ(Param(answered.Header("Proxy-Authorization"), "uri="), "secure.example:443");
    EXPECT_EQ(Param(answered.Header("Proxy-Authorization"), "response="),
              "e95e106a68c3132d39fef00785d9b71b");
    for (const HttpRequest& request : server.Requests())
        EXPECT_EQ(request.head.find("/private"), std::string::npos) << request.head;
    net.reset();  // before the secure context that its connections use
}

}  // namespace
