#include "net_fixture.h"
#include "tests/support/kill_while_saving.h"

namespace {

using testing::HasSubstr;
using testing::Not;

const std::string kFolder = "Program Files/Brimlark3/cache/";
const std::string kIndex = kFolder + "cache.fat";
const Ask kPreferCache{CacheMode::PreferCache};

class Cache : public NetTest {
protected:
    bool ComesFromCache(const std::string& path, const Ask& ask = kPreferCache) {
        const size_t before = RequestCount();
        Fetch(path, ask);
        return RequestCount() == before;
    }

    std::string AllFiles() {
        std::string contents;
        for (const auto& file : std::filesystem::directory_iterator{device.root / kFolder})
            contents += device.Read(file.path());
        return contents;
    }
};

TEST_F(Cache, AfterARestartServesFromDiskOrRevalidates) {
    server.Serve("/", [](const HttpRequest& request) {
        return request.Header("If-None-Match") == "\"v1\""
                   ? HttpReply::Raw("HTTP/1.1 304 Same\r\nContent-Length: 4\r\n\r\n")
                   : HttpReply::Ok("page", "text/css", "ETag: \"v1\"\r\nLast-Modified: then\r\n");
    });
    Fetch("/");
    Restart();
    const Fetched stored = Fetch("/", kPreferCache);
    EXPECT_EQ(stored.body, "page");
    EXPECT_EQ(stored.type, MimeType::Css);
    EXPECT_TRUE(stored.fromCache);
    EXPECT_EQ(RequestCount(), 1u);

    const Fetched confirmed = Fetch("/", {CacheMode::OncePerRun});
    EXPECT_EQ(confirmed.status, HttpStatus::NotModified);
    EXPECT_EQ(confirmed.body, "page");
    EXPECT_EQ(LastRequest().Header("If-Modified-Since"), "then");
    EXPECT_TRUE(ComesFromCache("/", {CacheMode::OncePerRun}));
    EXPECT_FALSE(ComesFromCache("/", {CacheMode::Revalidate}));
}

TEST_F(Cache, ResumesACutBodyOnlyWithExactlyItsRest) {
    const struct {
        const char* range;
        const char* rest;
        size_t requests;
    } cases[] = {
        {"bytes 4-9/10", "456789", 1},
        {"bytes 2-9/10", "23456789", 2},
        {"bytes 4-5/10", "45", 2},
    };
    for (auto [range, rest, requests] : cases) {
        const std::string path = "/" + std::string{rest};
        server.Serve(path, HttpReply::Raw("HTTP/1.1 200 OK\r\nAccept-Ranges: bytes\r\nETag: e\r\n"
                                          "Content-Length: 10\r\n\r\n0123")
                               .ThenClose());
        Fetch(path);
        Restart();
        const HttpReply part =
            HttpReply::WithStatus(206, "Content-Range: " + std::string{range} + "\r\n", rest);
        server.Serve(path, [&](const HttpRequest& request) {
            const bool resumes =
                request.Header("Range") == "bytes=4-" && request.Header("If-Range") == "e";
            return resumes ? part : HttpReply::Ok("0123456789");
        });
        const size_t before = RequestCount();
        EXPECT_EQ(Fetch(path, kPreferCache).body, "0123456789") << range;
        Restart();
        EXPECT_EQ(Fetch(path, kPreferCache).body, "0123456789");
        EXPECT_EQ(RequestCount() - before, requests);
    }
}

TEST_F(Cache, ServesUnaskedOnlyWhatTheResponseAllows) {
    const struct {
        int status;
        const char* header;
        bool inThisRun;
        bool inTheNext;
    } cases[] = {
        {200, "Cache-Control: max-age=61", true, true},
        {200, "Cache-Control: max-age=60", false, false},
        {200, "Expires: Tue, 01 Jun 2004 00:00:00 GMT", true, true},
        {200, "Expires: 0", false, false},
        {200, "Pragma: no-cache", false, false},
        {200, "Cache-Control: must-revalidate", false, false},
        {200, "Cache-Control: no-store", false, false},
        {200, "Cache-Control: private, no-store", false, false},
        {404, "Server: x", false, false},
    };
    for (auto [status, header, inThisRun, inTheNext] : cases) {
        server.Serve("*", HttpReply::WithStatus(status, header + std::string{"\r\n"}, "body"));
        const std::string path = "/" + std::to_string(RequestCount());
        Fetch(path + "a");
        Fetch(path + "b");
        clock.ticks += 60'000;
        EXPECT_EQ(ComesFromCache(path + "a"), inThisRun) << header;
        Restart();
        EXPECT_EQ(ComesFromCache(path + "b"), inTheNext) << header;
    }
}

TEST_F(Cache, HistoryAndOfflineModeTakeStaleCopies) {
    server.Serve("/", HttpReply::Ok("page", "text/html", "Pragma: no-cache\r\n"));
    Fetch("/");
    EXPECT_TRUE(ComesFromCache("/", {CacheMode::PreferCache, ResourceFlag::HistoryBack}));
    net->manager.defaultCacheMode = CacheMode::Offline;
    EXPECT_EQ(Fetch("/", {CacheMode::Bypass}).body, "page");
    EXPECT_EQ(Fetch("/other").error, NetStatus::NotCachedOffline);
    EXPECT_EQ(RequestCount(), 1u);
}

TEST_F(Cache, APageOnShowIsNotSharedWhereItsResponseForbidsTheCache) {
    const struct {
        const char* header;
        bool shared;
        bool sharedInHistory;
    } cases[] = {
        {"Cache-Control: max-age=600", true, true},
        {"Cache-Control: no-cache", false, true},
        {"Pragma: no-cache", false, true},
        {"Cache-Control: no-store", false, false},
    };
    const Ask back{CacheMode::PreferCache, ResourceFlag::HistoryBack};
    for (auto [header, shared, sharedInHistory] : cases) {
        server.Serve("*", HttpReply::Ok("page", "text/html", header + std::string{"\r\n"}));
        const std::string path = "/" + std::to_string(RequestCount());
        const ScopedResourceHandle shown = Open(path, kPreferCache);
        Finish(shown);
        EXPECT_EQ(ComesFromCache(path), shared) << header;
        EXPECT_EQ(ComesFromCache(path, back), sharedInHistory) << header;
    }
}

TEST_F(Cache, AnOldPageThatIsClosedLateDoesNotReplaceTheNew) {
    server.Serve("/", HttpReply::Ok("old"));
    ScopedResourceHandle old = Open("/");
    Finish(old);
    server.Serve("/", HttpReply::Ok("new"));
    Fetch("/", {CacheMode::Bypass});
    EXPECT_EQ(old->resource->body.text(), "old");
    old.reset();
    EXPECT_EQ(Fetch("/", kPreferCache).body, "new");
}

TEST_F(Cache, KeepsPasswordsAndWhatADocumentForbidsOffTheDisk) {
    server.Serve("*", HttpReply::Ok("page"));
    Fetch("/plain");
    const Ask login{.mode = CacheMode::PreferCache, .post = "password=secret"};
    Fetch("/login", login);
    EXPECT_TRUE(ComesFromCache("/login", login));
    Fetch("http://me:secret@127.0.0.1:" + std::to_string(server.Port()) + "/");
    {
        const ScopedResourceHandle page = Open("/secret");
        Finish(page);
        page->resource->body.flags.set(ResourceFlag::NoStore);
    }
    Restart();
    EXPECT_THAT(AllFiles(), HasSubstr("/plain"));
    EXPECT_THAT(AllFiles(), Not(HasSubstr("secret")));
}

TEST_F(Cache, EvictsTheLeastRecentlyUsedFromMemoryAndTheOldestFromDisk) {
    server.Serve("*", HttpReply::Ok(std::string(1000, 'x')));
    TDocCache_SetLimits(net->http.cache, {-1, -1, 2000}, {2, -1, -1});
    for (const char* path : {"/a", "/b", "/a", "/c"})
        Fetch(path, kPreferCache);
    const auto holds = [&](TCacheTier& tier, const char* path) {
        return TCacheTier_Find(tier, {Atom(server.Url(path)).get()}, true) != nullptr;
    };
    TDocCache& cache = net->http.cache;
    EXPECT_TRUE(holds(cache.memory, "/a") && !holds(cache.memory, "/b"));
    EXPECT_TRUE(holds(cache.disk, "/b") && !holds(cache.disk, "/a"));
    EXPECT_TRUE(TDocCache_EvictOneFromMemory(cache));
    EXPECT_TRUE(holds(cache.memory, "/c") && !holds(cache.memory, "/a"));
}

TEST_F(Cache, PurgingTakesWhatIsUnusedFromBothTiersOrFromMemoryAlone) {
    server.Serve("*", HttpReply::Ok("page"));
    TDocCache& cache = net->http.cache;
    const auto holds = [&](TCacheTier& tier) {
        return TCacheTier_Find(tier, {Atom(server.Url("/a")).get()}, true) != nullptr;
    };
    Fetch("/a", kPreferCache);
    ASSERT_TRUE(holds(cache.memory) && holds(cache.disk));
    EXPECT_TRUE(TDocCache_PurgeUnused(cache, /*memoryOnly=*/true));
    EXPECT_TRUE(!holds(cache.memory) && holds(cache.disk));

    Fetch("/a", {CacheMode::Bypass});
    ASSERT_TRUE(holds(cache.memory) && holds(cache.disk));
    EXPECT_TRUE(TDocCache_PurgeUnused(cache, /*memoryOnly=*/false));
    EXPECT_TRUE(!holds(cache.memory) && !holds(cache.disk));
    EXPECT_FALSE(TDocCache_PurgeUnused(cache, /*memoryOnly=*/false));
}

TEST_F(Cache, WritesItsFilesFieldByField) {
    const std::string head = "HTTP/1.1 200 OK\r\nETag: e\r\nDate: d\r\nContent-Length: 4\r\n\r\n";
    UseServerAsProxy();
    server.Serve("*", HttpReply::Raw(head + "body"));
    Fetch("http://h/a.css");
    EXPECT_EQ(device.Read(kFolder + "00000001.dcf"), head + "body");

    const std::string index = device.Read(kIndex);
    ByteReader reader{index};
    const int32_t words[] = {
        144, 1, clock.start.day, 0, 4, 4, int32_t(head.size()), 9, 0, 4, 0, 0, 0, 1, 14, 0, 1, 1,
        43,  0};
    for (int32_t word : words)
        EXPECT_EQ(reader.i32le(), word) << "before offset " << reader.position();
    EXPECT_EQ(reader.text(59), "http://h/a.cssed/" + kFolder + "00000001.dcf");
    EXPECT_EQ(index.size(), 144u);
}

TEST_F(Cache, ADamagedIndexOrFileOnlyCostsAFetch) {
    server.Serve("/", HttpReply::Ok("page"));
    Fetch("/");
    const std::string index = device.Read(kIndex);
    const auto loadsWith = [&](const std::string& damaged) {
        net.reset();
        device.Write(kIndex, damaged);
        Restart();
        return Fetch("/", kPreferCache).body == "page";
    };
    for (size_t at = 0; at < 84; at += 4) {
        EXPECT_TRUE(loadsWith(index.substr(0, at))) << at;
        for (const char* word : {"\xFF\xFF\xFF\xFF", "\xFF\xFF\xFF\x7F"})
            EXPECT_TRUE(loadsWith(std::string{index}.replace(at, 4, word))) << at;
    }

    const std::string victim = "My Documents/the-users-own-notes-20031.txt";
    device.Write(victim, "precious");
    device.Write(kFolder + "00000001.dcf", "cut");
    EXPECT_TRUE(loadsWith(std::string{index}.replace(index.find(kFolder), victim.size(), victim)));
    TDocCache_SetLimits(net->http.cache, {}, {});
    EXPECT_EQ(device.Read(victim), "precious");
}

// Pages are evicted to make room for new ones, whose files then take the numbers of theirs.
TEST_F(Cache, AKillWhileStoringLeavesEveryPageWithItsOwnBody) {
    constexpr size_t kBodySize = 64 << 10;
    constexpr TCacheLimits kTwoPages{100, 1 << 20, 5 * kBodySize / 2};
    const auto bodyOf = [](std::string_view target) {
        std::string body{target};
        body.resize(kBodySize, '.');
        return body;
    };
    server.Serve("*",
                 [&](const HttpRequest& request) { return HttpReply::Ok(bodyOf(request.target)); });
    const auto store = [&](int version) {
        if (!net) {
            net = std::make_unique<NetStack>();
            TDocCache_SetLimits(net->http.cache, kTwoPages, kTwoPages);
        }
        Fetch("/" + std::to_string(version));
        TDocCache_FlushIndex(net->http.cache);
    };
    // The newest page that the index lists, when each of them opens with its own body or, since
    // an evicted page's file goes before the index is written, is missing.
    const auto newest = [&]() -> std::optional<int> {
        net = std::make_unique<NetStack>();
        net->manager.defaultCacheMode = CacheMode::Offline;
        std::vector<std::string> urls;
        for (const TCacheItem& item : net->http.cache.disk.items)
            urls.emplace_back(item.entry.url->text());
        bool ownBodies = true;
        int found = -1;
        for (const std::string& url : urls) {
            const std::string target = url.substr(url.rfind('/'));
            const Fetched fetched = Fetch(url);
            ownBodies = ownBodies && (fetched.body == bodyOf(target) ||
                                      fetched.error == NetStatus::NotCachedOffline);
            found = std::max(found, std::stoi(target.substr(1)));
        }
        net.reset();
        return ownBodies && found >= 0 ? std::optional{found} : std::nullopt;
    };
    net.reset();
    // Few kills land between the file and the index: it takes many to find one.
    EXPECT_THAT(KillWhileSaving(store, newest, {.kills = 200}), testing::IsEmpty());
}

}  // namespace
