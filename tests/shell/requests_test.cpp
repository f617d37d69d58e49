/*
 * Tests what the shell asks or tells the user on behalf of a request: log-in dialogs, load errors,
 * certificate problems and repeated posts. The tests of loading play the server, and where needed
 * the proxy, then open a URL and compare the requests received, the page shown and the message
 * boxes recorded in the fixture. The tests of questions call the shell's handlers directly and
 * load nothing. In both, the answers must be prepared before the step that raises the dialog, as
 * it is answered while the test waits.
 */
#include "base/strings/atom.h"
#include "net/mime/base64.h"
#include "platform/edit.h"
#include "shell/app/host.h"
#include "shell/requests/questions.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

constexpr std::string_view kUserAndPassword = "Basic dXNlcjpzZWNyZXQ=";  // user:secret

// The caller gives the status and the header's name, so one function serves both a site's 401 and
// a proxy's 407. Both name the realm "Site", which is what makes their passwords easy to confuse.
// The zero length ends the reply without a body.
HttpReply Challenge(std::string_view status, std::string_view header) {
    return HttpReply::Raw("HTTP/1.1 " + std::string{status} + "\r\n" + std::string{header} +
                          ": Basic realm=\"Site\"\r\nContent-Length: 0\r\n\r\n");
}

// Prepares the answer to the next dialog, so it is called before the page is opened. The handler
// keeps views and not copies: the caller's strings must live until the dialog has been answered.
void LogIn(std::string_view name, std::string_view password) {
    user::WhenDialogOpens([=](platform::Dialog& dialog) {
        EXPECT_EQ(dialog.Text(), "User Authentication");
        EXPECT_THAT(user::VisibleText(dialog), HasSubstr("Site"));
        user::Find<platform::Edit>("User ID :")->SetFocus();
        user::Type(name);
        auto* field = user::Find<platform::Edit>("Password :");
        field->SetFocus();
        // A long one is pasted.
        constexpr size_t kLongestTyped = 100;
        if (password.size() > kLongestTyped)
            field->SetText(password);
        else
            user::Type(password);
        user::Press("OK");
    });
}

struct Requests : BrowserTest {
    Requests() {
        server.Serve("/private.html", [](const HttpRequest& request) {
            // Any other header, or none, gets the challenge, so the page is shown only once the
            // right password has been sent.
            return request.Header("Authorization") == kUserAndPassword
                       ? HttpReply::Ok("<p>welcome")
                       : Challenge("401 Unauthorized", "WWW-Authenticate");
        });
        Start();
        EXPECT_TRUE(RunUntilLoaded());
    }
};

TEST_F(Requests, TheLogInDialogAnswersTheServer) {
    LogIn("user", "secret");
    Open(server.Url("/private.html"));
    // The last request is the one that followed the dialog; an earlier one was answered with 401.
    EXPECT_EQ(server.Requests().back().Header("Authorization"), kUserAndPassword);
    EXPECT_THAT(PageText(), HasSubstr("welcome"));
}

// Gives back "user:password", or an empty string when the header is missing or of another scheme;
// the handler that uses it then sends its challenge again.
std::string Decoded(std::string_view authorization) {
    constexpr std::string_view kBasic = "Basic ";
    if (!authorization.starts_with(kBasic))
        return {};
    authorization.remove_prefix(kBasic.size());
    // Base64 makes at most three bytes of four characters, so a buffer as long as the encoded text
    // is enough. It is then cut to the length that the decoder reports.
    std::string decoded(authorization.size(), '\0');
    decoded.resize(TBase64_Decode(decoded.data(), authorization));
    return decoded;
}

TEST_F(Requests, ALongPasswordIsSentWhole) {
    // With "user:" this makes 3005 bytes, which are 4008 characters in Base64. A buffer too short
    // anywhere on the way would cut the password, and the comparison of the whole would fail.
    const std::string password(3000, 'p');
    server.Serve("/long.html", [&](const HttpRequest& request) {
        return Decoded(request.Header("Authorization")) == "user:" + password
                   ? HttpReply::Ok("<p>welcome")
                   : Challenge("401 Unauthorized", "WWW-Authenticate");
    });
    LogIn("user", password);
    Open(server.Url("/long.html"));
    EXPECT_THAT(PageText(), HasSubstr("welcome"));
}

// The stored password was given to the site; a proxy naming the same realm must ask for its own.
TEST_F(Requests, AProxyIsNeverGivenTheSitesPassword) {
    // This log-in is only the preparation: it leaves the browser with a password for the realm
    // that the proxy will name too.
    LogIn("user", "secret");
    Open(server.Url("/private.html"));

    HttpTestServer proxy;
    proxy.Serve("*", Challenge("407 Proxy Authentication Required", "Proxy-Authenticate"));
    CBrowserPref& pref = app->pref;
    pref.useProxy = true;
    pref.proxyHost = "127.0.0.1";
    pref.proxyPort = proxy.Port();
    app->ApplySettings();
    // LogIn answered one dialog only, so the one that the proxy causes is recorded here among the
    // boxes.
    boxes.clear();
    Open(server.Url("/private.html?again"));
    ASSERT_FALSE(proxy.Requests().empty());
    ASSERT_FALSE(boxes.empty());
    EXPECT_THAT(boxes[0], StartsWith("User Authentication"));
    // Checks each request that reached the proxy, as the password could have been sent before the
    // user was asked.
    for (const HttpRequest& request : proxy.Requests())
        EXPECT_EQ(request.Header("Proxy-Authorization"), "");
}

TEST_F(Requests, EachLoadFailureGivesItsErrorBox) {
    // The server lives only inside the lambda. Its URL outlasts it, so nothing listens at that
    // port any more and the connection fails.
    const std::string refused = [] { return HttpTestServer{}.Url("/"); }();
    const struct {
        std::string url;
        std::string_view box;
    } cases[] = {
        {refused, "Check connection.\n\nType:TCP connect"},
        {"file:///Program Files/Brimlark3/missing.html", "file open error"},
    };
    for (const auto& [url, box] : cases) {
        boxes.clear();
        StartOpening(url);
        // The box is waited for first and the end of loading second, so that a further box raised
        // in between is counted below.
        EXPECT_TRUE(user::RunUntil([&] { return !boxes.empty(); })) << url;
        EXPECT_TRUE(RunUntilLoaded());
        ASSERT_EQ(boxes.size(), 1u) << url;
        EXPECT_THAT(boxes[0], HasSubstr(box));
    }
}

// "204 No Content" and "205 Reset Content" say that there is nothing to show: the page stays.
TEST_F(Requests, AResponseWithNoContentKeepsThePageWithoutAWord) {
    server.Serve("/page.html", HttpReply::Ok("<p>the page"));
    const struct {
        const char* path;
        const char* reply;
        bool close;
    } cases[] = {
        {"/204a", "HTTP/1.1 204 No Content\r\n\r\n", false},
        {"/204b", "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\n\r\n", false},
        {"/205a", "HTTP/1.1 205 Reset Content\r\nContent-Length: 0\r\n\r\n", false},
        {"/205b", "HTTP/1.1 205 Reset Content\r\n\r\n", true},
    };
    Open(server.Url("/page.html"));
    for (const auto [path, reply, close] : cases) {
        // A 204 never has a body, so it needs no length. A 205 without one ends only when the
        // connection does, so that server has to close it.
        server.Serve(path, close ? HttpReply::Raw(reply).ThenClose() : HttpReply::Raw(reply));
        boxes.clear();
        StartOpening(server.Url(path));
        EXPECT_TRUE(RunUntilLoaded()) << path;
        // Gives a late box or a late change of page the time to appear before the checks that
        // there was none.
        user::Settle();
        EXPECT_THAT(boxes, testing::IsEmpty()) << path;
        EXPECT_EQ(CurrentUrl(), server.Url("/page.html")) << path;
        EXPECT_EQ(PageText(), "the page") << path;
    }
}

// Both frames of the set fail, yet each loading adds one box. The boxes are not cleared between
// the rounds, so their number equals the period: 1, then 2.
TEST_F(Requests, ALoadingPeriodShowsOneErrorBoxAndTheNextMayShowAnother) {
    const std::string refused = [] { return HttpTestServer{}.Url("/"); }();
    server.Serve("/set.html", HttpReply::Ok("<frameset rows=\"*,*\"><frame src=\"" + refused +
                                            "a\"><frame src=\"" + refused + "b\"></frameset>"));
    for (int period = 1; period <= 2; ++period) {
        StartOpening(server.Url("/set.html?" + std::to_string(period)));
        ASSERT_TRUE(user::RunUntil([&] { return boxes.size() == size_t(period); }));
        EXPECT_TRUE(RunUntilLoaded());
        // The wait above ends at the first box, so the other frame's failure gets its chance to
        // show a second one here.
        user::Settle();
        EXPECT_EQ(boxes.size(), size_t(period));
    }
}

struct Questions : BrowserTest {};

TEST_F(Questions, EachCertificateProblemIsAskedAndAllMustBeAccepted) {
    using enum CertProblem;
    const CertProblems problems{HostMismatch, RootExpired};
    const struct {
        std::vector<std::string> answers;
        bool accepted;
        CertProblems handedBack;
        size_t asked;
    } cases[] = {
        {{"Yes", "Yes"}, true, problems, 2},
        {{"Yes", "No"}, false, HostMismatch, 2},
        {{"No"}, false, RootExpired, 1},
    };
    // The expired root is asked about first, the host name second, and the first "No" ends the
    // questions. After "Yes", "No" the refused HostMismatch alone is handed back; after a single
    // "No" it is RootExpired. When all are accepted the set comes back unchanged.
    for (const auto& [given, accepted, handedBack, asked] : cases) {
        boxes.clear();
        answers.assign(given.begin(), given.end());
        TCertificateMsg question{nullptr, problems, nullptr};
        EXPECT_EQ(OnConfirmCertificate(question), accepted);
        EXPECT_EQ(question.problems, handedBack);
        ASSERT_EQ(boxes.size(), asked);
        EXPECT_THAT(boxes[0], HasSubstr("(Root certificate has expired)"));
        if (asked > 1) {
            EXPECT_THAT(boxes[1], HasSubstr("(CN is not identical to the host name)"));
        }
        EXPECT_THAT(boxes[0], StartsWith("SSL Warning: "));
    }
}

// One fatal problem decides the matter: HostMismatch could be asked about, but together with
// BadSignature it gives a single error box. "OK" only closes that box, so the result is still a
// refusal.
TEST_F(Questions, AFatalOrUnknownCertificateProblemIsRefusedWithoutAsking) {
    using enum CertProblem;
    const struct {
        CertProblems problems;
        std::string_view text;
    } cases[] = {
        {{HostMismatch, BadSignature}, "(Fail to verify)"},
        {{KeyUsage}, "(Basic constraints error)"},
        {{Revoked}, "Server certificate not valid."},
    };
    for (const auto& [problems, text] : cases) {
        boxes.clear();
        answers = {"OK"};
        TCertificateMsg question{nullptr, problems, nullptr};
        EXPECT_FALSE(OnConfirmCertificate(question));
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_THAT(boxes[0], StartsWith("SSL Error: "));
        EXPECT_THAT(boxes[0], HasSubstr(text));
    }
}

TEST_F(Questions, ASecondPostShowsTheFieldNamesButNoValues) {
    // The question carries plain handles, and these two owners keep them alive until it has been
    // answered.
    const ScopedAtom url{TAtom_Intern("http://example.com/login")};
    const ScopedStr data{TStrHandle_FromBytes("user=alice&password=hunter2&remember")};
    answers = {"Yes"};
    EXPECT_TRUE(OnConfirmPost({nullptr, url.get(), data.get()}));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_THAT(boxes[0], HasSubstr("PostData : user=***&password=***"));
    // The values are searched for in the whole box, as they could also appear outside the masked
    // part.
    EXPECT_THAT(boxes[0], Not(HasSubstr("alice")));
    EXPECT_THAT(boxes[0], Not(HasSubstr("hunter2")));
}

}  // namespace
