/*
 * Runs downloads from request to saved file against a test server. A test serves a reply and
 * starts a download, then queued handlers deal with the save dialog, the overwrite question and
 * the progress dialog in turn. The texts of the dialogs gather in `boxes`, where done() looks for
 * the box that ends a download and the tests look for its outcome. An older data.zip is on the
 * device from the start, so a success must replace it and a failure must leave it as it was. A
 * test with several downloads has to clear `boxes` before each one.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "core/browser.h"
#include "core/loading/network.h"
#include "net/http/http_context.h"
#include "platform/files.h"
#include "security/ssl/ssl_client.h"
#include "shell/app/app.h"
#include "shell/app/page_wnd.h"
#include "shell/frame/main_frame.h"
#include "tests/security/tls_server.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/full_store.h"

namespace {

namespace user = platform::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// No test serves this text as a body, so finding it in data.zip means that the file was not
// replaced.
constexpr std::string_view kOldFile = "older contents";

class DownloadTest : public BrowserTest {
protected:
    void SetUp() override {
        Start();
        ASSERT_TRUE(RunUntilLoaded());
        // The older file is what makes the save dialog ask before overwriting. DownloadAfter()
        // counts on that question and queues a handler for it.
        device.Write("My Documents/data.zip", kOldFile);
    }
    /// Saves the link's target as "data.zip" in main memory, over the older file; `during` acts
    /// in the progress dialog.
    void Download(const std::string& path, std::function<void(platform::Dialog&)> during = {}) {
        DownloadFrom(server.Url(path), std::move(during));
    }
    void DownloadFrom(const std::string& url, std::function<void(platform::Dialog&)> during = {}) {
        DownloadAfter([&] { StartOpening(url); }, std::move(during));
    }
    /// The same, when the user asks for it this way.
    void DownloadAfter(const std::function<void()>& ask,
                       std::function<void(platform::Dialog&)> during = {}) {
        // `during` is captured by value, so that the queued handler owns its copy. The flag is set
        // before `during` runs, and so also tells that a dialog opened when `during` is empty.
        const auto progress = [this, during](platform::Dialog& dialog) {
            progressShown = true;
            if (during)
                during(dialog);
        };
        // Each dialog queues the handler of the next, so that they are served in turn. A question
        // about the server's certificate comes before them, and is answered by `answers`.
        std::function<void(platform::Dialog&)> save = [&](platform::Dialog& dialog) {
            // A dialog without a "Name :" field is a question that comes first. The same handler
            // is queued again before the answer is given, so that it is in place for the next
            // dialog, and several questions may precede the save dialog.
            if (!user::Find<platform::Edit>("Name :")) {
                user::WhenDialogOpens(save);
                return AnswerBox(dialog);
            }
            // Entries have the form "title: visible text", which done() matches by prefix. When no
            // question came first, the save dialog is boxes.front().
            boxes.push_back(dialog.Text() + ": " + user::VisibleText(dialog));
            // The blanks around the name must be trimmed by the shell; otherwise Saved() and
            // Leftovers() would not find exactly "data.zip".
            user::Find<platform::Edit>("Name :")->SetText("  data.zip ");
            // Queued before OK is pressed, because the question opens while that press is still
            // being handled. The progress handler is queued inside it for the same reason.
            user::WhenDialogOpens([this, progress](platform::Dialog& question) {
                boxes.push_back(question.Text() + ": " + user::VisibleText(question));
                user::WhenDialogOpens(progress);
                EXPECT_TRUE(user::Press("OK"));
            });
            EXPECT_TRUE(user::Press("OK"));
            // An accepted name takes the dialog off the top. If it is still there, it is cancelled
            // after the failure is recorded, so that the test does not stay stuck in it.
            if (platform::Dialog::Top() == &dialog) {
                ADD_FAILURE() << "the save dialog stays open";
                dialog.EndDialog(platform::kDialogCancel);
            }
        };
        user::WhenDialogOpens(save);
        ask();
        // The box that ends the download is not handled above; it reaches `boxes` by way of the
        // fixture. Printing them all on a timeout shows how far the download came.
        ASSERT_TRUE(user::RunUntil([&] { return done(); }, 3000)) << testing::PrintToString(boxes);
        user::Settle();
    }
    // Searches all entries and not just the last, so a box left from an earlier download would end
    // the wait at once. The question about cancelling counts whichever way it is answered; the one
    // test that raises it gives both answers before its `during` returns.
    bool done() {
        return std::any_of(boxes.begin(), boxes.end(), [](const std::string& box) {
            return box.starts_with("Download: Download completed.") ||
                   box.starts_with("Download: Cancel downloading?\nOK") ||
                   box.starts_with("Download Error") || box.starts_with("Browser Error");
        });
    }
    std::string Saved() { return device.Read("My Documents/data.zip"); }
    // Lists everything in the target folder, so a partial or backup file left behind shows up as
    // an extra name beside data.zip.
    std::vector<std::string> Leftovers() {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator{device.root / "My Documents"})
            names.push_back(entry.path().filename());
        return names;
    }

    bool progressShown = false;
};

// Numbered lines make a lost, repeated or swapped block visible in a comparison. The 3000 lines
// come to 28890 bytes.
std::string Body() {
    std::string body;
    for (int line = 0; line < 3000; ++line)
        body += "line " + std::to_string(line) + "\n";
    return body;
}

// Each chunk is its size in hex, CR LF, the data and CR LF. The 28890 bytes of Body() make five
// chunks of 5000, announced as "1388", and a last one of 3890, announced as "f32".
std::string Chunked(std::string_view body) {
    std::string bytes =
        "HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n"
        "Transfer-Encoding: chunked\r\n\r\n";
    constexpr size_t kChunk = 5000;
    for (size_t at = 0; at < body.size(); at += kChunk) {
        const std::string_view chunk = body.substr(at, kChunk);
        char size[16];
        std::snprintf(size, sizeof size, "%zx", chunk.size());
        bytes.append(size).append("\r\n").append(chunk).append("\r\n");
    }
    // A chunk of size zero and an empty line mark the end of the body; there is no Content-Length
    // to tell it.
    return bytes + "0\r\n\r\n";
}

TEST_F(DownloadTest, AnnouncedChunkedAndEmptyBodiesAllArriveWhole) {
    const std::string body = Body();
    const struct {
        const char* path;
        HttpReply reply;
        std::string expected;
    } cases[] = {
        {"/length.zip", HttpReply::Ok(body, "application/zip"), body},
        {"/chunked.zip", HttpReply::Raw(Chunked(body)), body},
        {"/empty.zip", HttpReply::Ok("", "application/zip"), ""},
        {"/slow.zip", HttpReply::Ok(body, "application/zip").InPiecesOf(1000), body},
    };
    for (const auto& [path, reply, expected] : cases) {
        boxes.clear();
        // The case before has replaced the file, so the older contents are put back. This matters
        // for the empty body, which must leave an empty file and not the old one.
        device.Write("My Documents/data.zip", kOldFile);
        server.Serve(path, reply);
        Download(path);
        EXPECT_TRUE(progressShown) << path;
        EXPECT_THAT(boxes.back(), HasSubstr("Download completed.")) << path;
        EXPECT_EQ(Saved(), expected) << path;
        EXPECT_THAT(Leftovers(), ElementsAre("data.zip")) << path;
    }
}

// The server speaks TLS 1.0 only, so the download must offer what the engine offers.
TEST_F(DownloadTest, ASecureDownloadArrivesWhole) {
    const TestAuthority& authority = TestAuthority::Get();
    const std::string body = Body();
    // The process id keeps test runs going on at the same time from sharing a file.
    const auto file = std::filesystem::temp_directory_path() /
                      ("brimlark-secure-body-" + std::to_string(getpid()));
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the server can read it.
    std::ofstream{file, std::ios::binary} << body;
    ASSERT_TRUE(
        authority.Run("openssl pkcs12 -export -in localhost.pem -inkey localhost.key "
                      "-passout pass:testing -out localhost.p12"));
    const std::unique_ptr<TlsServer> tls{TlsServer::JavaProgram(
        {TEST_DATA_DIR "/file_server.java", authority.Path("localhost.p12"), "testing", file})};
    ASSERT_TRUE(tls->ready()) << "the Java server did not start";
    // Without sessions to resume, the download's own connection chooses its protocol afresh.
    Shell_GetEngine().network->http.context.connections.secureContext->servers.lifetime = -1;
    // The test root is none of the built-in ones: the page and the download each ask.
    Answer("Yes");
    Answer("Yes");
    DownloadFrom("https://localhost:" + std::to_string(tls->port()) + "/data.zip");
    // The server was given only the path, so the file must stay until DownloadFrom() has returned.
    std::filesystem::remove(file);
    EXPECT_TRUE(progressShown);
    EXPECT_THAT(boxes.back(), HasSubstr("Download completed.")) << testing::PrintToString(boxes);
    EXPECT_EQ(Saved(), body);
}

TEST_F(DownloadTest, TheSaveDialogShowsTheTypeAndSize) {
    server.Serve("/a.zip", HttpReply::Ok("12345", "application/zip"));
    Download("/a.zip");
    ASSERT_FALSE(boxes.empty());
    EXPECT_THAT(boxes.front(), HasSubstr("application/zip"));
    EXPECT_THAT(boxes.front(), HasSubstr("5"));
}

TEST_F(DownloadTest, TheLocationBarShowsThePageThatStaysAfterADownload) {
    server.Serve("/a.zip", HttpReply::Ok("12345", "application/zip"));
    server.Serve("/page.html", HttpReply::Ok("<title>Page</title><a href=a.zip>ZIP ZIP ZIP</a>"));
    // Both ways lead away from the page for a moment. The second also puts the archive's address
    // in the location bar, which must go back to the page's own address.
    const std::function<void()> ways[] = {
        [this] {
            user::Click(page(), {10, 8});
        },
        [this] {
            auto* location = user::Find<platform::ComboBox>();
            location->SetFocus();
            location->SetText(server.Url("/a.zip"));
            user::PressKey(platform::Key::Enter);
        },
    };
    for (const auto& start : ways) {
        boxes.clear();
        Open(server.Url("/page.html"));
        DownloadAfter(start);
        ASSERT_TRUE(RunUntilLoaded());
        EXPECT_EQ(CurrentUrl(), server.Url("/page.html"));
        EXPECT_EQ(app->mainFrame->GetLocationText(), server.Url("/page.html"));
    }
}

// The first reply is an error status with the type of an archive; the second promises 100000 bytes
// and closes after 13. Both get as far as the progress dialog before they fail.
TEST_F(DownloadTest, AFailedTransferLeavesTheOlderFileUntouched) {
    const struct {
        const char* path;
        HttpReply reply;
        const char* message;
    } cases[] = {
        {"/missing.zip", HttpReply::WithStatus(404, "Content-Type: application/zip\r\n", "gone"),
         "Cannot read data."},
        {"/cut.zip",
         HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n"
                        "Content-Length: 100000\r\n\r\nonly a little")
             .ThenClose(),
         "Cannot read data."},
    };
    for (const auto& [path, reply, message] : cases) {
        boxes.clear();
        // Without this, the first case would leave the flag set and the second would pass with no
        // progress dialog.
        progressShown = false;
        server.Serve(path, reply);
        Download(path);
        EXPECT_TRUE(progressShown) << path;
        EXPECT_THAT(boxes.back(), HasSubstr(message)) << path;
        EXPECT_EQ(Saved(), kOldFile) << path;
        EXPECT_THAT(Leftovers(), ElementsAre("data.zip")) << path;
    }
}

TEST_F(DownloadTest, AStoreThatFillsUpOnTheLastBlockFailsTheTransfer) {
    // Two blocks of the receive buffer; only the first fits.
    server.Serve("/big.zip", HttpReply::Ok(std::string(10000, 'x'), "application/zip"));
    // Created only once the progress dialog is open, so that the steps before it have room, and
    // destroyed before the files are looked at.
    std::optional<FullStore> full;
    Download("/big.zip", [&](platform::Dialog&) { full.emplace(9000); });
    full.reset();
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Download Error: Cannot save file.\nOK");
    EXPECT_EQ(Saved(), kOldFile);
    EXPECT_THAT(Leftovers(), ElementsAre("data.zip"));
}

TEST_F(DownloadTest, AServerSilentForThirtySecondsFailsTheTransfer) {
    FakeClock clock;
    server.Serve("/stall.zip", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n"
                                              "Content-Length: 100000\r\n\r\n" +
                                              std::string(8000, 'x')));
    Download("/stall.zip", [&](platform::Dialog&) {
        // Waits until all 8000 bytes are counted, so that the silence is measured from the last
        // data to arrive.
        ASSERT_TRUE(user::RunUntil([] { return user::Find<platform::Label>("8000") != nullptr; }));
        // One tick short of 30000 the dialog must still be up; Settle() gives a premature timeout
        // the chance to show. The tick added below reaches the limit, and DownloadAfter() then
        // waits for the error box.
        clock.ticks += 29'999;
        user::Settle();
        EXPECT_EQ(platform::Dialog::Top()->Text(), "Download") << "still going";
        clock.ticks += 1;
    });
    EXPECT_EQ(boxes.back(), "Download Error: Cannot read data.\nOK");
    EXPECT_EQ(Saved(), kOldFile);
    EXPECT_THAT(Leftovers(), ElementsAre("data.zip"));
}

TEST_F(DownloadTest, ABackupNeverReplacesAnUnrelatedFile) {
    // The name is the target's with an underscore in front. The transfer breaks off after 3 of 9
    // bytes, and both files must come through it unchanged.
    device.Write("My Documents/_data.zip", "someone else's");
    server.Serve("/missing.zip", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Type: "
                                                "application/zip\r\nContent-Length: 9\r\n\r\nabc")
                                     .ThenClose());
    Download("/missing.zip");
    EXPECT_EQ(device.Read("My Documents/_data.zip"), "someone else's");
    EXPECT_EQ(Saved(), kOldFile);
}

TEST_F(DownloadTest, OnlyAConfirmedCancelStopsTheTransfer) {
    server.Serve("/wait.zip", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n"
                                             "Content-Length: 100000\r\n\r\n" +
                                             std::string(8000, 'x')));
    Download("/wait.zip", [this](platform::Dialog&) {
        // Declining the question keeps the transfer going: the second press succeeds only if the
        // progress dialog still has its button. The server sends 8000 of 100000 bytes, so the
        // transfer cannot finish meanwhile.
        Answer("Cancel");
        EXPECT_TRUE(user::Press("Cancel"));
        user::Settle();
        Answer("OK");
        EXPECT_TRUE(user::Press("Cancel"));
    });
    EXPECT_TRUE(std::any_of(boxes.begin(), boxes.end(), [](auto& box) {
        return box.starts_with("Download: Cancel downloading?");
    }));
    EXPECT_EQ(Saved(), kOldFile);
    EXPECT_THAT(Leftovers(), ElementsAre("data.zip"));
}

}  // namespace
