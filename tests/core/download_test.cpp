// Content that the host saves rather than shows.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/browser.h"
#include "core/host/set_up.h"
#include "tests/support/http_test_server.h"
#include "tools/headless/host.h"

namespace {

constexpr std::string_view kZipType = "application/zip";

/// Whether the download of `path` ended up among the visited pages.
bool DownloadAndAskIfVisited(HttpTestServer& server, std::string_view path) {
    // A host for each call, so that a page visited in one download cannot answer for another.
    HeadlessHost host;
    HeadlessWindow* window = host.started() ? host.OpenWindow() : nullptr;
    EXPECT_NE(window, nullptr);
    if (!window)
        return false;
    TBrowser& engine = host.engine();
    // Marks the type as content for the host to save, which is what turns opening the URL into a
    // download.
    EXPECT_TRUE(TBrowser_SetContentTypeEndHandler(engine, MimeType::Zip, "zip"));
    const std::string url = server.Url(path);
    EXPECT_TRUE(TBrowser_OpenUrl(engine, window->window, url));
    host.RunUntilIdle();
    // The end is reported once for a cut transfer as well, so this message alone does not tell
    // whether the file is whole.
    EXPECT_EQ(std::ranges::count(host.messages, HostMsg_DownloadEnd), 1) << path;
    const ScopedAtom atom{TAtom_Intern(url)};
    return TVisitedStore_Find(engine.browserWindows.visited, atom.get()) != nullptr;
}

TEST(Downloads, OnlyAWholeTransferCountsAsVisited) {
    HttpTestServer server;
    server.Serve("/whole.zip", HttpReply::Ok("PK whole file", kZipType));
    // Announces 1000 bytes, sends 14 and closes the connection, so the length is the sign that
    // something is missing.
    server.Serve("/cut.zip", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Type: application/zip\r\n"
                                            "Content-Length: 1000\r\n\r\nPK only a part")
                                 .ThenClose());
    EXPECT_TRUE(DownloadAndAskIfVisited(server, "/whole.zip"));
    EXPECT_FALSE(DownloadAndAskIfVisited(server, "/cut.zip"));
}

}  // namespace
