/*
 * Opens pages over TLS in the whole browser and checks what the user is asked, what is shown
 * afterwards and that the program can quit with a connection still open. Both tests start a local
 * server on localhost, set the answer to the coming question, then start opening the page and run
 * the event loop until the result is there. The answer has to come first because the question
 * appears while the loop runs.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>

#include "core/browser.h"
#include "core/host/entry_points.h"
#include "core/loading/network.h"
#include "platform/edit.h"
#include "shell/app/browser_window.h"
#include "shell/frame/command_ids.h"
#include "tests/security/tls_server.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr std::string_view kUnknownRoot = "(The issuer of root certificate is not registered";

// The test root is none of the built-in ones, so the user is asked about it.
TEST_F(BrowserTest, ASecurePageUnderAnUnknownRootOpensOnlyWhenTheUserAccepts) {
    const std::unique_ptr<TlsServer> tls{TlsServer::Gnutls()};
    ASSERT_TRUE(tls->ready()) << "gnutls-serv did not start";
    const std::string url = "https://localhost:" + std::to_string(tls->port()) + "/";
    Start();
    ASSERT_TRUE(RunUntilLoaded());

    Answer("No");
    StartOpening(url);
    // Waiting for the box itself makes sure that boxes[0] exists when it is read below.
    ASSERT_TRUE(user::RunUntil([&] { return !boxes.empty(); }));
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_THAT(boxes[0], StartsWith("SSL Warning: "));
    EXPECT_THAT(boxes[0], HasSubstr(kUnknownRoot));
    EXPECT_NE(CurrentUrl(), url);

    // Emptied so that boxes[0] is the question of the second attempt and not the refused one.
    boxes.clear();
    Answer("Yes");
    StartOpening(url + "?again");
    ASSERT_TRUE(RunUntilShown(url + "?again"));
    ASSERT_FALSE(boxes.empty());
    EXPECT_THAT(boxes[0], HasSubstr(kUnknownRoot));
    EXPECT_TRUE(TWindow_IsSecure(Shell_GetEngine(), window().engineWindow));

    // The security button shows the server's certificate.
    std::string description;
    // Set before the command that opens the dialog. The text is copied out because it is checked
    // after the dialog has ended.
    user::WhenDialogOpens([&](platform::Dialog& dialog) {
        EXPECT_EQ(dialog.Text(), "Certificate");
        EXPECT_THAT(user::VisibleText(dialog), HasSubstr(url + "?again"));
        description = user::Find<platform::Edit>()->Text();
        dialog.EndDialog(platform::kDialogOk);
    });
    Command(Command_Security);
    EXPECT_THAT(description, StartsWith("Version :V3\n"));
    EXPECT_THAT(description, HasSubstr("Subject :\nCN = localhost\n"));
}

// The HTTP handler closes the secure connection that it keeps before the SSL context goes.
TEST_F(BrowserTest, ABrowserThatKeepsASecureConnectionOpenEndsCleanly) {
    // The password used here must match the one handed to the Java server below.
    const TestAuthority& authority = TestAuthority::Get();
    ASSERT_TRUE(
        authority.Run("openssl pkcs12 -export -in localhost.pem -inkey localhost.key "
                      "-passout pass:testing -out localhost.p12"));
    // The process id keeps test programs that run side by side from sharing the file.
    const auto page =
        std::filesystem::temp_directory_path() / ("brimlark-kept-page-" + std::to_string(getpid()));
    std::ofstream{page} << "<p>kept alive";
    const std::unique_ptr<TlsServer> tls{
        TlsServer::JavaProgram({TEST_DATA_DIR "/file_server.java", authority.Path("localhost.p12"),
                                "testing", page, "text/html"})};
    std::filesystem::remove(page);  // The server has read it before it listens.
    ASSERT_TRUE(tls->ready()) << "the Java server did not start";
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    const std::string url = "https://localhost:" + std::to_string(tls->port()) + "/";
    Answer("Yes");
    StartOpening(url);
    ASSERT_TRUE(RunUntilShown(url));
    EXPECT_THAT(PageText(), HasSubstr("kept alive"));
    // Without a secure connection still in this list, quitting would not exercise its closing at
    // all.
    const auto& kept = Shell_GetEngine().network->http.context.connections.connections;
    EXPECT_TRUE(std::any_of(kept.begin(), kept.end(),
                            [](const THttpConnection& connection) { return connection.secure; }));
    Quit();
}

}  // namespace
