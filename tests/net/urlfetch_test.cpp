// The command-line driver, run as a user runs it.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/security/tls_server.h"
#include "tests/support/http_test_server.h"
#include "tests/support/temp_device.h"

namespace {

// An exit code of -1 means that the command did not exit normally, for instance because a signal
// ended it.
struct Outcome {
    int exitCode;
    std::string out;
    std::string err;
};

class Urlfetch : public testing::Test {
protected:
    // The arguments reach a shell unquoted, so they must hold no characters special to it, such as
    // & or ;. Both streams go to files on the device, which are read once the command has ended.
    Outcome Fetch(const std::string& arguments) {
        const std::string out = (device.root / "out").string();
        const std::string err = (device.root / "err").string();
        const int status = std::system(
            (std::string{PROGRAM_DIR} + "/urlfetch " + arguments + " >" + out + " 2>" + err)
                .c_str());
        // The result of system() is a wait status, not an exit code, and has to be unpacked first.
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, device.Read("out"),
                device.Read("err")};
    }

    TempDevice device;
    HttpTestServer server;
};

TEST_F(Urlfetch, WritesTheBodiesOfEachUrlInTurnKeepingCookiesAndFollowingRedirects) {
    // The space at the end is the only separator in the expected output, as bodies are written one
    // straight after another.
    server.Serve("/login", HttpReply::Ok("in ", "text/plain", "Set-Cookie: id=7\r\n"));
    server.Serve("/old", HttpReply::Redirect("/new"));
    server.Serve("/new", [](const HttpRequest& request) {
        return HttpReply::Ok("cookie " + request.Header("Cookie"), "text/plain");
    });
    // Both URLs go into one run, because the cookie set by the first must be sent with the second,
    // even after its redirect.
    const Outcome run = Fetch(server.Url("/login") + " " + server.Url("/old"));
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "in cookie id=7");
    EXPECT_EQ(run.err, "");
}

TEST_F(Urlfetch, GoesThroughTheProxyThatItIsGiven) {
    // A proxy is asked with the whole URL in the request line, where a plain server would see only
    // /page. Echoing the target therefore proves the route, and far.example need not exist.
    server.Serve("*", [](const HttpRequest& request) {
        return HttpReply::Ok("asked for " + request.target, "text/plain");
    });
    const Outcome run =
        Fetch("--proxy 127.0.0.1:" + std::to_string(server.Port()) + " http://far.example/page");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "asked for http://far.example/page");
}

TEST_F(Urlfetch, StopsAtTheFirstFailureAndSaysWhy) {
    server.Serve("/first", HttpReply::Ok("first", "text/plain"));
    // A page from the network must not lead to a local file, so this redirect ends in an error.
    server.Serve("/to-file", HttpReply::Redirect("file:///etc/passwd"));
    // Nine bytes are promised and three sent before the connection closes, which makes the body
    // incomplete.
    server.Serve("/cut",
                 HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\ncut").ThenClose());
    // In the first case "first" appears once: the cut body is not written, and the third URL is
    // not loaded after the failure. Messages name the URL from the command line, not the target of
    // a redirect.
    const struct {
        std::string arguments;
        std::string out;
        std::string err;
    } cases[] = {
        {server.Url("/first") + " " + server.Url("/cut") + " " + server.Url("/first"), "first",
         "urlfetch: cannot load " + server.Url("/cut") + ": error -107\n"},
        {server.Url("/to-file"), "",
         "urlfetch: cannot load " + server.Url("/to-file") + ": error -120\n"},
        {"--proxy nowhere " + server.Url("/first"), "", "usage"},
        {"--root " + (device.root / "missing.der").string() + " " + server.Url("/first"), "",
         "urlfetch: cannot read"},
    };
    for (const auto& [arguments, out, err] : cases) {
        const Outcome run = Fetch(arguments);
        EXPECT_EQ(run.exitCode, 1) << arguments;
        EXPECT_EQ(run.out, out) << arguments;
        // Only the beginning of the message is compared, so usage text and file names may follow;
        // the output above must match exactly.
        EXPECT_TRUE(run.err.starts_with(err)) << run.err;
    }
}

TEST_F(Urlfetch, TrustsTheRootThatItIsGivenAndRefusesEveryDoubtfulCertificate) {
    const std::unique_ptr<TlsServer> tls{TlsServer::Gnutls()};
    ASSERT_TRUE(tls->ready()) << "gnutls-serv did not start";
    const std::string root = TestAuthority::Get().Path("root.der");
    const std::string port = std::to_string(tls->port());
    // The second case leaves out the root and the third changes only the host name, so each
    // refusal has a single cause: an unknown issuer, or a name that does not match.
    const struct {
        std::string arguments;
        int exitCode;
        const char* shown;
    } cases[] = {
        {"--root " + root + " https://localhost:" + port + "/", 0, "</HTML>"},
        {"https://localhost:" + port + "/", 1, "certificate refused"},
        {"--root " + root + " https://127.0.0.1:" + port + "/", 1, "certificate refused"},
    };
    for (const auto& [arguments, exitCode, shown] : cases) {
        const Outcome run = Fetch(arguments);
        EXPECT_EQ(run.exitCode, exitCode) << arguments;
        // Searches both streams, since a page arrives on one and a refusal may be on the other.
        EXPECT_NE((run.out + run.err).find(shown), std::string::npos) << run.out << run.err;
    }
}

}  // namespace
