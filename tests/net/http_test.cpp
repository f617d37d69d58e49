#include "net_fixture.h"

namespace {

using namespace std::string_literals;
using testing::HasSubstr;
using testing::Not;
using Http = NetTest;

const std::string kChunkedHead = "HTTP/1.1 200 OK\r\nTransfer-Encoding: Chunked\r\n\r\n";

TEST_F(Http, BodiesArriveEqualHoweverTheyAreFramedAndCut) {
    const std::string body = "HTTP is a protocol\r\n\r\n0\r\n.";
    const struct {
        std::string bytes;
        bool close;
    } cases[] = {
        {HttpReply::Ok(body).bytes, false},
        {"\r\nHTTP/1.0 200 OK\nServer: x\n\n" + body, true},
        {kChunkedHead + "10;x=y\r\n" + body.substr(0, 16) + "\r\nA\r\n" + body.substr(16) +
             "\r\n0\r\nTrailer: 1\r\n\r\n",
         false},
        {"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 102 Busy\r\n\r\n" + HttpReply::Ok(body).bytes,
         false},
        {body, true},
    };
    for (const auto& [bytes, close] : cases) {
        for (size_t pieceSize : {0, 1, 8}) {
            server.Serve("/", HttpReply{bytes, close, pieceSize});
            const Fetched page = Fetch("/", {CacheMode::Bypass});
            EXPECT_EQ(page.body, body) << bytes << " in pieces of " << pieceSize;
            EXPECT_EQ(page.error, NetStatus::Ok);
        }
    }
    server.Serve("/", HttpReply::Raw("HTT").ThenClose());
    EXPECT_EQ(Fetch("/", {CacheMode::Bypass}).body, "HTT");
}

TEST_F(Http, ABrokenResponseIsAnErrorAndIsNotCachedAsWhole) {
    const struct {
        std::string bytes;
        NetStatus error;
        const char* kept;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nhalf", NetStatus::ReceiveFailed, "half"},
        {kChunkedHead + "4\r\nhalf\r\n", NetStatus::ReceiveFailed, "half"},
        {kChunkedHead + "-4\r\nhalf\r\n0\r\n\r\n", NetStatus::Failed, ""},
        {kChunkedHead + "100000004\r\nhalf\r\n0\r\n\r\n", NetStatus::Failed, ""},
        {"HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\nhalf", NetStatus::Failed, ""},
        {"HTTP/1.1 200 OK\r\nContent-Length: 4294967300\r\n\r\nhalf", NetStatus::Failed, ""},
        {"HTTP/1.1 200 OK\r\nServ", NetStatus::Failed, ""},
    };
    for (const auto& [bytes, error, kept] : cases) {
        Restart();
        const std::string path = "/" + std::to_string(RequestCount()) + ".txt";
        server.Serve(path, HttpReply::Raw(bytes).ThenClose());
        const Fetched broken = Fetch(path);
        EXPECT_TRUE(broken.failed);
        EXPECT_EQ(broken.error, error) << bytes;
        EXPECT_EQ(broken.body, kept);
        server.Serve(path, HttpReply::Ok("whole"));
        EXPECT_EQ(Fetch(path, {CacheMode::PreferCache}).body, "whole");
    }
}

TEST_F(Http, WritesTheRequestInItsFixedOrder) {
    const std::string host = "127.0.0.1:" + std::to_string(server.Port());
    TCookieJar_SetCookie(context().cookieJar, server.Url("/"), "id=\x82\xA0");
    Fetch("http://me:secret@" + host + "/a b\r\nX: 1?q#fragment",
          {.mode = CacheMode::Bypass, .post = "a=\0b"s, .referrer = "http://me:secret@h/\n#f"});
    EXPECT_EQ(LastRequest().head,
              "POST /a%20b%0d%0aX:%201?q HTTP/1.1\r\n"
              "Accept: image/png, image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\r\n"
              "Host: " +
                  host +
                  "\r\n"
                  "User-Agent: Brimlark HTTP Stream Library\r\n"
                  "Referer: http://h/%0a\r\n"
                  "Cookie: id=\x82\xA0\r\n"
                  "Pragma: no-cache\r\n"
                  "Cache-Control: no-cache\r\n"
                  "Connection: Keep-Alive\r\n"
                  "Content-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: 4\r\n\r\n");
    EXPECT_EQ(LastRequest().body, "a=\0b"s);

    for (const char* form : {"--xyz\r\n\r\n1\r\n--xyz--\r\n", "--xyz--\r\n"}) {
        Fetch("/", {.post = form, .bodyKind = BodyKind::Multipart});
        EXPECT_EQ(LastRequest().Header("Content-Type"), "multipart/form-data; boundary=xyz");
    }
}

TEST_F(Http, RefusesRequestsThatCannotOrMayNotBeSent) {
    context().maxRequestLine = 30;
    context().maxRequestBody = 3;
    EXPECT_EQ(Fetch("/a-path-that-is-too-long").error, NetStatus::RequestLineTooLong);
    EXPECT_EQ(Fetch("/", {.post = "four"}).error, NetStatus::RequestBodyTooBig);
    EXPECT_EQ(Fetch("http://127.0.0.1:65616/").error, NetStatus::BadArgument);
    EXPECT_EQ(Fetch("http://a\r\nb/").error, NetStatus::BadArgument);
    EXPECT_EQ(Fetch("http://[::1]/").error, NetStatus::ConnectFailed);
    THttpContext_SetUserAgent(context(), Atom("a\r\nb: c").get());
    EXPECT_EQ(Fetch("/").error, NetStatus::BadArgument);
    EXPECT_EQ(server.ConnectionCount(), 0);
}

TEST_F(Http, KeepsAConnectionForAsLongAsTheServerAllows) {
    const struct {
        const char* head;
        Millis pause;
        bool reused;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n", 60'000, true},
        {"HTTP/1.1 204 None\r\nContent-Length: 7\r\n", 0, true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: x, close\r\n", 0, false},
        {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\n", 0, false},
        {"HTTP/1.0 200 OK\r\nContent-Length: 0\r\nConnection: keep-alive\r\n", 0, true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nKeep-Alive: timeout=5\r\n", 4500, true},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\nKeep-Alive: timeout=5\r\n", 4501, false},
        {"HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\nstray", 0, false},
    };
    for (auto [head, pause, reused] : cases) {
        Restart();
        server.Serve("/", HttpReply::Raw(head + "\r\n"s));
        Fetch("/");
        const int first = LastRequest().connection;
        clock.ticks += pause;
        EXPECT_EQ(Fetch("/second").status, HttpStatus::NotFound);
        EXPECT_EQ(LastRequest().connection == first, reused) << head;
    }
}

TEST_F(Http, SendsAgainWhenAKeptConnectionClosesUnderTheRequest) {
    server.Serve("*", [](const HttpRequest& request) {
        const bool givesUp = request.target == "/second" && request.connection == 0;
        return givesUp ? HttpReply::Raw("").ThenClose() : HttpReply::Ok(request.target);
    });
    Fetch("/first");
    EXPECT_EQ(Fetch("/second").body, "/second");
    EXPECT_EQ(RequestCount(), 3u);
}

TEST_F(Http, PipelinedRequestsGetTheirOwnAnswersWhenOneIsStoppedOrTheServerCloses) {
    net->http.pipelining = true;
    context().connections.connectionLimit = 1;
    server.Serve("*", [](const HttpRequest& request) {
        return HttpReply::Ok(request.target).InPiecesOf(7);
    });
    server.Serve("/3", HttpReply::Ok("/3", "text/html", "Connection: close\r\n").ThenClose());
    Fetch("/warm");
    std::vector<ScopedResourceHandle> handles;
    for (int i = 0; i < 20; ++i)
        handles.push_back(Open("/" + std::to_string(i)));
    Step();
    EXPECT_GT(context().connections.connections[0].useCount, 2);
    TResourceHandle_Abort(*handles[1]);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Finish(handles[i]).body, i == 1 ? "" : "/" + std::to_string(i));
}

TEST_F(Http, StoppingOneRequesterLeavesTheLoadToTheOthers) {
    server.Serve("/", HttpReply::Ok("shared").InPiecesOf(1));
    const ScopedResourceHandle first = Open("/");
    RunUntil([&] { return first->resource->body.received > 0; });
    const ScopedResourceHandle reload = Open("/", {CacheMode::Bypass});
    TResourceHandle_Abort(*first);
    EXPECT_EQ(Finish(reload).body, "shared");
    EXPECT_EQ(Finish(first).body, "s");
    EXPECT_EQ(RequestCount(), 1u);
}

TEST_F(Http, PostsWithDifferentBodiesAreEachSent) {
    server.Serve("/", [](const HttpRequest& request) { return HttpReply::Ok(request.body); });
    const std::string large(3'000'000, 'x');
    const ScopedResourceHandle one = Open("/", {.mode = CacheMode::PreferCache, .post = large});
    const ScopedResourceHandle two = Open("/", {.mode = CacheMode::PreferCache, .post = "two"});
    EXPECT_TRUE(Finish(one).body == large);
    EXPECT_EQ(Finish(two).body, "two");
}

TEST_F(Http, GivesUpOnSilenceAndOnARefusedConnection) {
    server.Serve("/", HttpReply::Raw(""));
    const ScopedResourceHandle handle = Open("/");
    RunUntil([&] { return RequestCount() == 1; });
    clock.ticks += kDefaultNetTimeout;
    EXPECT_GT(TResourceManager_Poll(net->manager), 0) << "a quiet load must not spin";
    EXPECT_FALSE(TResourceHandle_IsFinished(*handle));
    ++clock.ticks;
    EXPECT_EQ(Finish(handle).error, NetStatus::ReceiveTimeout);

    const std::string nobody = HttpTestServer{HttpTestServer::Pace::Stepped}.Url("/");
    EXPECT_EQ(Fetch(nobody).error, NetStatus::ConnectFailed);
}

TEST_F(Http, AnErrorWithoutABodyIsReported) {
    server.Serve("/empty", HttpReply::WithStatus(500));
    EXPECT_EQ(Fetch("/empty").error, NetStatus::EmptyErrorResponse);
    EXPECT_EQ(Fetch("/missing").error, NetStatus::Ok);
}

TEST_F(Http, OnlyA307KeepsThePostedData) {
    for (int status : {301, 302, 303, 307}) {
        bool first = true;
        server.Serve("/dir/form", [&](const HttpRequest& request) {
            return std::exchange(first, false) ? HttpReply::Redirect("form", status)
                                               : HttpReply::Ok(request.method + request.body);
        });
        EXPECT_EQ(Fetch("/dir/form", {.mode = CacheMode::Bypass, .post = "a=1"}).body,
                  status == 307 ? "POSTa=1" : "GET");
    }
    EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST_F(Http, FollowsTenRedirectsButNotEleven) {
    server.Serve("*", [](const HttpRequest& request) {
        const int left = std::stoi(request.target.substr(1));
        return left ? HttpReply::Redirect(std::to_string(left - 1)) : HttpReply::Ok("there");
    });
    const ScopedResourceHandle handle = Open("/10#place");
    EXPECT_EQ(Finish(handle).body, "there");
    EXPECT_EQ(
        ScopedAtom { TResourceHandle_GetFullUrl(*handle) } -> text(), server.Url("/0#place"));
    EXPECT_EQ(handle->resource->originalUrl->text(), server.Url("/10"));
    EXPECT_EQ(Fetch("/11").error, NetStatus::TooManyRedirects);
}

TEST_F(Http, ARedirectLeadsOnlyToTheWeb) {
    device.Write("My Documents/secret", "secret");
    for (const char* location : {"file:///My Documents/secret", "javascript:1", "pict:///x", ""}) {
        server.Serve("/", HttpReply::Redirect(location));
        const Fetched page = Fetch("/");
        EXPECT_EQ(page.error, NetStatus::BadRedirect) << location;
        EXPECT_EQ(page.body, "");
    }
}

TEST_F(Http, AsksBeforeRedirectingAndBeforePostingAgain) {
    static THttpLoad* asking;
    net->http.askBeforeRedirect = true;
    net->http.onRedirect = {[](THttpLoad& load, HttpStatus, ResourceFlags, TUrl, TUrl, void*) {
        return asking = &load, Status::Ok;
    }};
    net->http.onRepost = {
        [](THttpLoad& load, TUrl, std::string_view, void*) { return asking = &load, true; }};
    const auto answer = [&](const char* path, const Ask& ask, auto reply) {
        asking = nullptr;
        const ScopedResourceHandle handle = Open(path, ask);
        RunUntil([] { return asking != nullptr; });
        reply(*asking);
        return Finish(handle);
    };
    server.Serve("/old", HttpReply::Redirect("/new"));
    server.Serve("/new", HttpReply::Ok("new"));
    const Ask back{.flags = ResourceFlag::HistoryBack, .post = "a=1"};

    EXPECT_THAT(answer("/new", back, THttpLoad_RefuseRepost).body, HasSubstr("Content is expired"));
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_EQ(answer("/new", back, THttpLoad_AnswerRepost).body, "new");
    EXPECT_EQ(answer("/old", {}, THttpLoad_RefuseRedirect).error, NetStatus::RedirectRefused);
    EXPECT_EQ(answer("/old", {},
                     [&](THttpLoad& load) {
                         THttpLoad_AcceptRedirect(load, Atom(server.Url("/new")).get());
                     })
                  .body,
              "new");
}

TEST_F(Http, AProxyGetsTheWholeUrlButNotItsPassword) {
    UseServerAsProxy("other, a.b");
    Fetch("http://me:secret@xa.b/p?q");
    EXPECT_TRUE(LastRequest().head.starts_with("GET http://xa.b/p?q HTTP/1.0\r\n"));
    EXPECT_EQ(LastRequest().Header("Proxy-Connection"), "Keep-Alive");
    EXPECT_THAT(LastRequest().head, Not(HasSubstr("secret")));

    Alias("x.a.b");
    Fetch("http://x.a.b:" + std::to_string(server.Port()) + "/p");
    EXPECT_TRUE(LastRequest().head.starts_with("GET /p HTTP/1.1\r\n"));
}

TEST_F(Http, AStreamSendsABodyInPiecesAndReadsNoBodyForHead) {
    server.Serve("/", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 99\r\n\r\n"));
    const ScopedHttpStream stream{THttpStream_Create(context())};
    ASSERT_EQ(THttpStream_Start(*stream, {HttpMethod::Head, Atom(server.Url("/")).get()}),
              NetStatus::Ok);
    ASSERT_EQ(THttpStream_AddHeaderLines(*stream, "user-agent: applet"), NetStatus::Ok);
    ASSERT_EQ(THttpStream_AddHeaderLines(*stream, "A: 1\nB: 2"), NetStatus::BadArgument);
    ASSERT_EQ(THttpStream_SetBodyLength(*stream, BodyKind::PlainText, 6), NetStatus::Ok);
    for (std::string_view piece : {"abc", "def"})
        RunUntil([&] { return THttpStream_PollHeadFor(*stream, piece), piece.empty(); });
    size_t count = 0;
    RunUntil([&] { return THttpStream_ReadBody(*stream, {}, count) == NetStatus::Ok; });
    EXPECT_EQ(THttpStream_GetContentLength(*stream), 99);
    EXPECT_EQ(LastRequest().body, "abcdef");
    EXPECT_EQ(LastRequest().Header("User-Agent"), "applet");
}

TEST_F(Http, SurvivesRunningOutOfMemoryAtAnyPoint) {
    server.Serve("/", HttpReply::WithStatus(302, "Location: /page\r\nSet-Cookie: a=1\r\n"));
    server.Serve("/page", HttpReply::Ok("<html>", "text/html", "ETag: \"1\"\r\n"));
    Fetch("/");
    for (uint64_t failing = 1;; ++failing) {
        Restart();
        const uint64_t before = TMem_AllocationCount();
        TMem_FailAllocation(failing);
        for (CacheMode mode : {CacheMode::PreferCache, CacheMode::Revalidate}) {
            if (const ScopedResourceHandle handle = Open("/", {.mode = mode, .post = "a=1"})) {
                const Fetched page = Finish(handle);
                EXPECT_TRUE(page.failed || page.body == "<html>") << failing;
            }
        }
        TMem_FailAllocation(0);
        if (TMem_AllocationCount() - before < failing)
            break;
    }
}

}  // namespace
