// The browser's network and image services for the applet plug-in.
#include <dlfcn.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "core/plugin/java_image.h"
#include "core/plugin/java_services.h"
#include "platform/testing.h"
#include "tests/image/image_fixture.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fake_clock.h"
#include "tests/support/fixture_file.h"
#include "tests/support/http_test_server.h"
#include "tests/support/test_page.h"

using image_test::ReadPam;
using testing::HasSubstr;

namespace {

/// The pixels that the services hand an applet: opaque, or the background with alpha 0.
std::vector<uint32_t> AsApplet(const std::vector<TPixel>& pixels, uint32_t background) {
    std::vector<uint32_t> argb;
    // The OR binds tighter than the conditional, so only an opaque pixel gains alpha: colour
    // 0x0000FF becomes 0xFF0000FF, while a transparent one yields `background` exactly as passed.
    for (TPixel pixel : pixels)
        argb.push_back(pixel == kTransparentPixel ? background : TPixel_Color(pixel) | 0xFF000000);
    return argb;
}

// Runs the services from inside a real page. The library applet_fetcher.so is installed under the
// plug-in's file name, so the browser loads it like the plug-in, and the test reads its log and
// pixels through the functions it exports.
class AppletInPage : public BrowserTest {
protected:
    /// Where the shell looks for the applet plug-in.
    std::string InstallPlugin() {
        const std::string file = ReadWholeFile(std::string{PLUGIN_DIR} + "/applet_fetcher.so");
        // The path of the written copy goes back to the test, which needs the same file name to
        // find the loaded library with dlopen.
        return device.Write("Program Files/Brimlark3/cvtpe.so", file).string();
    }
};

// The applet's parameters name the three URLs to get. The test itself asks the services for
// nothing: it opens the page and then follows the work through the library's log.
TEST_F(AppletInPage, FetchesAUrlAndDecodesAGifAndAJpegThroughTheBrowser) {
    const std::string library = InstallPlugin();
    server.Serve("/note", HttpReply::Ok("hello applet", "text/plain", "X-First: 1\r\n"));
    server.Serve("/plain.gif", HttpReply::Ok(ReadFixture("plain.gif"), "image/gif"));
    server.Serve("/baseline.jpg", HttpReply::Ok(ReadFixture("baseline.jpg"), "image/jpeg"));
    server.Serve("/a.html", HttpReply::Ok("<applet code=Fetch.class width=30 height=20>"
                                          "<param name=fetch value='" +
                                          server.Url("/note") +
                                          "'>"
                                          "<param name=gif value='" +
                                          server.Url("/plain.gif") + "'><param name=jpeg value='" +
                                          server.Url("/baseline.jpg") + "'></applet>"));
    Start();
    Open(server.Url("/a.html"));

    // RTLD_NOLOAD loads nothing: it answers a handle only when the library is already in the
    // process, so a non-null result shows that the browser loaded this very file. The handle also
    // holds a reference, which dlclose gives back at the end.
    void* plugin = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(plugin, nullptr);
    auto takeLog = reinterpret_cast<const char* (*)()>(dlsym(plugin, "Fetcher_TakeLog"));
    auto getPixels = reinterpret_cast<const uint32_t* (*)(const char*, int32_t*, int32_t*)>(
        dlsym(plugin, "Fetcher_GetPixels"));
    std::string log;
    // Pieces of the log are gathered and the whole is searched, so a marker split between two
    // calls is still found, and the checks below see everything logged up to "done".
    EXPECT_TRUE(platform::testing::RunUntil([&] {
        log += takeLog();
        return log.find("done\n") != std::string::npos;
    }));
    EXPECT_THAT(log, HasSubstr("new application/x-java code=Fetch.class width=30 height=20 "
                               "fetch=" +
                               server.Url("/note")));
    EXPECT_THAT(log, HasSubstr("window 30x20\n"));
    // 12 is the length of "hello applet": 5 + 1 + 6 bytes.
    EXPECT_THAT(log, HasSubstr("fetch length 12 type text/plain"));
    EXPECT_THAT(log, HasSubstr("fetch body hello applet\n"));
    EXPECT_THAT(log, HasSubstr("gif type 1 size 13x9 flags 33\n"));
    EXPECT_THAT(log, HasSubstr("jpeg type 2 size 13x9 flags 33\n"));

    for (const char* name : {"gif", "jpeg"}) {
        const image_test::Picture expected =
            ReadPam(ReadFixture(name == std::string{"gif"} ? "plain.gif.pam" : "baseline.jpg.pam"))
                .at(0);
        int32_t width = 0;
        int32_t height = 0;
        const uint32_t* pixels = getPixels(name, &width, &height);
        ASSERT_NE(pixels, nullptr) << name;
        // The size is asserted before the pixels are compared, because width * height decides how
        // far the pointer is read: 13 x 9 makes 117 pixels.
        ASSERT_EQ(width, expected.width);
        ASSERT_EQ(height, expected.height);
        EXPECT_EQ(std::vector<uint32_t>(pixels, pixels + width * height),
                  AsApplet(expected.pixels, 0))
            << name;
    }
    // The functions and the pixel pointers come from the library, so the handle is held until the
    // last of them has been used.
    dlclose(plugin);
}

/// The services on an engine of their own, before a loopback server that moves when told.
class AppletNet : public testing::Test {
protected:
    // Members are built before this body runs, so the engine already exists when the services are
    // bound to it. The function table is fetched earlier still, while `net` is initialised, and so
    // before TJavaHost_Init.
    AppletNet() { TJavaHost_Init(page.engine()); }
    // Runs before the members are destroyed, so the services let go while the page and its engine
    // are still there. One test finalizes by itself first, so a second call has to be harmless.
    ~AppletNet() override { TJavaHost_Finalize(); }

    /// Opened, sent, and run until its status is in.
    TJavaConnection* Connect(const std::string& path, int32_t& status) {
        // The connection passes to the caller, who ends it with net.Close.
        TJavaConnection* connection = net.Open(server.Url(path).c_str());
        EXPECT_NE(connection, nullptr);
        EXPECT_EQ(net.SendRequest(connection, JavaHttp_Get, 0), JavaNet_Ok);
        status = RunUntilNonZero([&] { return net.ReadStatus(connection); });
        return connection;
    }
    // For tests that are about what follows a good status: anything but success is reported here,
    // with the path.
    TJavaConnection* Connect(const std::string& path) {
        int32_t status = 0;
        TJavaConnection* connection = Connect(path, status);
        EXPECT_EQ(status, JavaNet_Success) << path;
        return connection;
    }

    template <typename Call>
    int32_t RunUntilNonZero(Call call) {
        // Takes a result of 0 as "not yet". After ten seconds it gives up and answers that 0, so a
        // stalled transfer shows up as a failed comparison in the caller and not as a test that
        // hangs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds{10};
        int32_t result = 0;
        // The call comes before the look at the clock, so it is made at least once, and the server
        // is stepped only after a 0. Stepping from this loop is what lets the reply move on
        // between two tries.
        while ((result = call()) == 0 && std::chrono::steady_clock::now() < deadline)
            server.Step();
        return result;
    }

    // FindHeader gives only a place within the head, and CopyHeaderBytes then fetches the bytes
    // from there. A missing header answers "(none)" and one without a value "", so the tests can
    // tell the two apart.
    std::string Header(TJavaConnection* connection, const char* name) {
        int32_t offset = -1;
        int32_t length = -1;
        if (!net.FindHeader(connection, name, &offset, &length))
            return "(none)";
        std::string value(static_cast<size_t>(length), '\0');
        EXPECT_TRUE(net.CopyHeaderBytes(connection, value.data(), offset, length));
        return value;
    }

    TestPage page;
    HttpTestServer server{HttpTestServer::Pace::Stepped};
    const TJavaNetFuncs& net = *TJavaHost_GetFuncs()->net;
};

TEST_F(AppletNet, CountsOnlyStatusesFrom200To300AsSuccess) {
    // The rows pin the upper edge from both sides: 300 still succeeds and 301 no longer does. Each
    // status is served at a path of its own, such as /301, with an empty body.
    const struct {
        int status;
        int32_t result;
    } cases[] = {{200, JavaNet_Success},
                 {300, JavaNet_Success},
                 {301, JavaNet_Failed},
                 {404, JavaNet_Failed}};
    for (auto [status, result] : cases) {
        const std::string path = "/" + std::to_string(status);
        server.Serve(path, HttpReply::WithStatus(status, "Content-Length: 0\r\n"));
        int32_t answered = 0;
        TJavaConnection* connection = Connect(path, answered);
        EXPECT_EQ(answered, result) << status;
        // A failure stays one.
        EXPECT_EQ(net.ReadStatus(connection), result) << status;
        net.Close(connection);
    }
}

TEST_F(AppletNet, FindsAHeaderOnlyByItsWholeNameAtTheStartOfALine) {
    server.Serve("/h", HttpReply::Raw("HTTP/1.1 200 OK\r\n"
                                      "Content-Type: text/plain\r\n"
                                      "X-Tight:v\r\n"
                                      "X-Empty: \r\n"
                                      "X-Note: says Length: 5 \r\n"
                                      "Content-Length: 0\r\n\r\n"));
    TJavaConnection* connection = Connect("/h");
    // "content-type" shows that case does not matter. "Type" is merely the end of a name, and
    // "Length" occurs both at the end of Content-Length and, with its colon, inside the value of
    // X-Note; neither may match. X-Tight has no blank after its colon, and the blank that ends the
    // X-Note line is not part of the value.
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"content-type", "text/plain"},
        {"Type", "(none)"},
        {"X-Tight", "v"},
        {"X-Empty", ""},
        {"Length", "(none)"},
        {"X-Note", "says Length: 5"},
        {"", "(none)"},
    };
    for (auto [name, value] : cases)
        EXPECT_EQ(Header(connection, name), value) << name;
    net.Close(connection);
}

TEST_F(AppletNet, AnswersTheNamesOfTheHeaderLinesInOrder) {
    // The blank before the colon in "X-Two :2" must not end up in the name.
    server.Serve("/h", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n"
                                      "X-Two :2\r\nContent-Length: 0\r\n\r\n"));
    TJavaConnection* connection = Connect("/h");
    std::vector<std::string> names;
    int32_t offset = 0;
    int32_t length = 0;
    // Index 0 is the first header, not the status line. The call answers false once the index has
    // passed the last header, which is what ends the loop.
    for (int32_t index = 0; net.GetHeaderLine(connection, index, &offset, &length); ++index) {
        std::string name(static_cast<size_t>(length), '\0');
        ASSERT_TRUE(net.CopyHeaderBytes(connection, name.data(), offset, length));
        names.push_back(name);
    }
    EXPECT_THAT(names, testing::ElementsAre("Content-Type", "X-Two", "Content-Length"));
    // A negative index is refused just like one past the end.
    EXPECT_FALSE(net.GetHeaderLine(connection, -1, &offset, &length));
    net.Close(connection);
}

TEST_F(AppletNet, CopiesNoHeaderBytesFromOutsideTheHead) {
    server.Serve("/h", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"));
    TJavaConnection* connection = Connect("/h");
    const int32_t size = 38;  // the whole head above
    // Copying 0 bytes at offset 38 is allowed, as it touches nothing, while 2 bytes from 37 would
    // end at 39. In the last two rows offset plus length exceeds the largest 32-bit integer: a sum
    // wrapped to a negative number would seem to lie inside the head.
    const struct {
        int32_t offset;
        int32_t length;
        bool copied;
    } cases[] = {{0, size, true},      {size, 0, true}, {size - 1, 2, false},
                 {-1, 1, false},       {0, -1, false},  {INT32_MAX, INT32_MAX, false},
                 {1, INT32_MAX, false}};
    for (auto [offset, length, copied] : cases) {
        // 64 bytes hold the whole head with room to spare. A refused copy has to leave the filler
        // as it was, so nothing may be written before the range is checked.
        std::string buffer(64, '#');
        EXPECT_EQ(net.CopyHeaderBytes(connection, buffer.data(), offset, length), copied)
            << offset << "+" << length;
        if (!copied) {
            EXPECT_EQ(buffer, std::string(64, '#'));
        }
    }
    net.Close(connection);
}

TEST_F(AppletNet, ReadsTheWholeBodyAndThenItsEnd) {
    const std::string body(215, 'b');
    server.Serve("/b", HttpReply::Ok(body, "text/plain"));
    // A buffer that the last bytes fill exactly, and one that they do not.
    for (int32_t size : {215, 300, 100}) {
        TJavaConnection* connection = Connect("/b");
        EXPECT_EQ(net.GetContentLength(connection), 215);
        std::string received;
        int32_t read = 0;
        std::vector<char> buffer(static_cast<size_t>(size));
        // A positive result is a number of bytes and 0 means that nothing has come yet, which
        // RunUntilNonZero waits out. The loop therefore stops at the first negative result, or at
        // the 0 of a timeout, and the check below accepts only the end.
        while ((read = RunUntilNonZero([&] { return net.Read(connection, buffer.data(), size); })) >
               0)
            received.append(buffer.data(), static_cast<size_t>(read));
        EXPECT_EQ(read, JavaRead_End) << size;
        EXPECT_EQ(received, body) << size;
        net.Close(connection);
    }
    // Asking without a connection is allowed and answers -1.
    EXPECT_EQ(net.GetContentLength(nullptr), -1);
}

TEST_F(AppletNet, KeepsALineBreakInTheUrlOutOfTheRequest) {
    server.Serve("*", HttpReply::Ok("x", "text/plain"));
    // Sent as it stands, this URL would finish its own request line, add a header and start a
    // second request for /b.
    TJavaConnection* connection =
        net.Open((server.Url("/a") + "\r\nInjected: 1\r\n\r\nGET /b").c_str());
    ASSERT_EQ(net.SendRequest(connection, JavaHttp_Get, 0), JavaNet_Ok);
    EXPECT_EQ(RunUntilNonZero([&] { return net.ReadStatus(connection); }), JavaNet_Success);
    net.Close(connection);
    const std::vector<HttpRequest> requests = server.Requests();
    // A single request shows that "GET /b" did not become one of its own; its text has to turn up
    // in the first request's target instead.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Header("Injected"), "");
    // As a typed URL: line breaks dropped, blanks escaped.
    EXPECT_EQ(requests[0].target, "/aInjected:%201GET%20/b");

    // For schemes that are not HTTP the refusal is expected from SendRequest. The connection is
    // still closed afterwards, as after a request that went out.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)", "mailto:a@b"}) {
        TJavaConnection* other = net.Open(url);
        EXPECT_EQ(net.SendRequest(other, JavaHttp_Get, 0), JavaNet_Failed) << url;
        net.Close(other);
    }
}

TEST_F(AppletNet, SendsTheHeadersAndBodyGivenBeforeTheRequest) {
    server.Serve("/post", HttpReply::Ok("ok", "text/plain"));
    TJavaConnection* connection = net.Open(server.Url("/post").c_str());
    const std::string headers = "X-Applet: yes\r\nContent-Type: text/plain\r\n";
    EXPECT_EQ(net.AddHeaders(connection, headers.data(), static_cast<int32_t>(headers.size())),
              JavaNet_Ok);
    // The first line is well formed and the second is not. The block is taken whole or not at all,
    // so X-Fine must be missing from the request that the server sees.
    const std::string bad = "X-Fine: 1\r\nno colon here";
    EXPECT_EQ(net.AddHeaders(connection, bad.data(), static_cast<int32_t>(bad.size())),
              JavaNet_Failed);
    // SetBody answers 0 when it takes the body and a negative number when it does not, unlike
    // AddHeaders with its JavaNet results.
    EXPECT_EQ(net.SetBody(connection, "a=1", 3), 0);
    ASSERT_EQ(net.SendRequest(connection, JavaHttp_Post, 1), JavaNet_Ok);
    // Once the request is sent, headers and body are closed to change. Both calls are refused, and
    // the server must still see "a=1" as the body.
    EXPECT_EQ(net.AddHeaders(connection, "X-Late: 1", 9), JavaNet_Failed);
    EXPECT_LT(net.SetBody(connection, "late", 4), 0);
    EXPECT_EQ(RunUntilNonZero([&] { return net.ReadStatus(connection); }), JavaNet_Success);
    net.Close(connection);

    const std::vector<HttpRequest> requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].Header("X-Applet"), "yes");
    EXPECT_EQ(requests[0].Header("Content-Type"), "text/plain");
    EXPECT_EQ(requests[0].Header("X-Fine"), "");
    EXPECT_EQ(requests[0].Header("Pragma"), "no-cache");
    EXPECT_EQ(requests[0].body, "a=1");
}

// Finalizing with a connection open leaves the handle valid but dead: reading fails, and the
// status, a success a moment before, turns into a failure. The caller still has to close it, and
// that must work without an engine.
TEST_F(AppletNet, AConnectionLeftOpenFailsOnceTheEngineHasGone) {
    server.Serve("/b", HttpReply::Ok("body", "text/plain"));
    TJavaConnection* connection = Connect("/b");
    TJavaHost_Finalize();
    char buffer[8];
    EXPECT_EQ(net.Read(connection, buffer, sizeof buffer), JavaRead_Failed);
    EXPECT_EQ(net.ReadStatus(connection), JavaNet_Failed);
    EXPECT_EQ(net.Open("http://127.0.0.1/"), nullptr);
    net.Close(connection);
}

/// Decodes `file` in one context, handing the decoder `available` of its bytes.
class AppletImage : public testing::Test {
protected:
    // Paired with TJavaImage_FreeStore in the destructor, so each test starts with decoders set up
    // and leaves no store behind.
    AppletImage() { TJavaImage_InitDecoders(); }
    ~AppletImage() override {
        // Sources go before the contexts that they were made in, and the store goes after both.
        for (TJavaDecodeState* state : states)
            image.FreeSource(state);
        for (TJavaImageContext* context : contexts)
            image.DestroyDecoder(context);
        TJavaImage_FreeStore();
    }
    // Makes a context for each source, and the fixture keeps both until the destructor frees them.
    // Pixels reads from the newest context, so a test with several sources has to look at one's
    // pixels before it makes the next.
    TJavaDecodeState* NewSource(uint32_t background = 0) {
        contexts.push_back(image.CreateDecoder(0, background));
        states.push_back(image.NewSource(contexts.back()));
        return states.back();
    }
    uint32_t Step(TJavaDecodeState* state, std::string_view bytes, int32_t total,
                  int32_t* ms = nullptr) {
        // The view starts at the file's first byte on every step: a caller with more data passes a
        // longer view, not the next piece. Fewer bytes than `total` mean that more are to come.
        const TJavaImageData data{reinterpret_cast<const uint8_t*>(bytes.data()),
                                  static_cast<int32_t>(bytes.size()), total};
        int32_t delay = 0;
        return image.Step(state, &data, ms ? ms : &delay);
    }
    /// Steps on the whole file until it ends, letting each frame's delay pass; answers every
    /// event seen.
    uint32_t DecodeAll(TJavaDecodeState* state, std::string_view file) {
        uint32_t events = 0;
        // The limit of 100 steps ends the loop for a decoder that neither completes nor fails; the
        // caller then misses the bit it expects.
        for (int step = 0; step < 100 && !(events & (JavaImage_Complete | JavaImage_Failed));
             ++step) {
            int32_t ms = 0;
            events |= Step(state, file, static_cast<int32_t>(file.size()), &ms);
            // Without moving the clock a decoder that waits for a frame's delay would never go on.
            // A failed step sets the delay to -1, which must not turn the clock back, hence the
            // maximum with 0.
            clock.ticks += std::max(ms, 0);
        }
        return events;
    }
    std::vector<uint32_t> Pixels(int32_t x, int32_t y, int32_t width, int32_t height,
                                 uint32_t fill = 0x12345678) {
        // The buffer is filled first, so a pixel that CopyPixels leaves alone can be recognised by
        // the fill. The call answers 0 even when the rectangle misses the frame altogether.
        std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, fill);
        EXPECT_EQ(image.CopyPixels(contexts.back(), pixels.data(), x, y, width, height), 0);
        return pixels;
    }

    FakeClock clock;
    const TJavaImageFuncs& image = *TJavaHost_GetFuncs()->image;
    std::vector<TJavaImageContext*> contexts;
    std::vector<TJavaDecodeState*> states;
};

TEST_F(AppletImage, DecodesAGifWithItsOwnBackgroundWhereItIsTransparent) {
    const std::string file = ReadFixture("transparent.gif");
    // The context gets a background that the test does not expect to see again: where the GIF is
    // transparent, the colour that the file itself names has to win, with alpha 0.
    TJavaDecodeState* state = NewSource(0x00ABCDEF);
    EXPECT_EQ(DecodeAll(state, file), JavaImage_TypeKnown | JavaImage_DecoderFound |
                                          JavaImage_SizeKnown | JavaImage_FramePixels |
                                          JavaImage_FrameComplete | JavaImage_Complete);
    EXPECT_EQ(image.GetType(state), JavaImageType_Gif);
    // The flags that the state keeps are fewer than the events its steps reported: the type,
    // decoder and frame bits are gone, while the size and the completion remain.
    EXPECT_EQ(image.GetFlags(state), JavaImage_SizeKnown | JavaImage_Complete);
    int32_t width = 0;
    int32_t height = 0;
    image.GetSize(state, &width, &height);
    const image_test::Picture expected = ReadPam(ReadFixture("transparent.gif.pam")).at(0);
    ASSERT_EQ(width, expected.width);
    ASSERT_EQ(height, expected.height);
    // The logical screen names its background colour by index into the global colour table.
    constexpr size_t kBackgroundIndex = 11;
    // The GIF signature takes 6 bytes and the screen descriptor 7, so the table starts at 13.
    // Within the descriptor the index follows two 2-byte sizes and a byte of flags: 6 + 2 + 2 + 1
    // = 11.
    constexpr size_t kGlobalTable = 13;
    // Each entry has 3 bytes, so index 2 would be found at 13 + 3 * 2 = 19. The cast matters where
    // char is signed: an index of 128 or more would otherwise count backwards.
    const size_t entry = kGlobalTable + 3 * static_cast<uint8_t>(file[kBackgroundIndex]);
    const uint32_t background = static_cast<uint8_t>(file[entry]) << 16 |
                                static_cast<uint8_t>(file[entry + 1]) << 8 |
                                static_cast<uint8_t>(file[entry + 2]);
    EXPECT_EQ(Pixels(0, 0, width, height), AsApplet(expected.pixels, background));
    TJavaPixelFormat format;
    EXPECT_EQ(image.GetPixelFormat(state, &format), 255);
    EXPECT_EQ(format.bitsPerPixel, 32);
    EXPECT_EQ(format.alphaMask, 0xFF000000u);
}

TEST_F(AppletImage, TellsTheTypeFromSevenBytes) {
    const std::string gif = ReadFixture("plain.gif");
    const std::string png = "\x89PNG\r\n\x1a\n";
    // The same six bytes only wait when 100 are promised but fail when they are the whole file.
    // PNG is recognised by type and fails all the same. The delay is 0 while decoding can go on
    // and -1 after a failure. The JPEG bytes contain a zero, so that string needs its length of 10
    // spelled out.
    const struct {
        const char* what;
        std::string bytes;
        int32_t total;
        uint32_t events;
        JavaImageType type;
        int32_t ms;
    } cases[] = {
        {"six bytes, more to come", gif.substr(0, 6), 100, 0, JavaImageType_None, 0},
        {"six bytes, all there", gif.substr(0, 6), 6, JavaImage_Failed, JavaImageType_None, -1},
        {"PNG", png, 100, JavaImage_Failed, JavaImageType_Png, -1},
        {"no image", "hello, world", 100, JavaImage_Failed, JavaImageType_Unknown, -1},
        {"JPEG, more to come", std::string{"\xFF\xD8\xFF\xE0\0\x10JFIF", 10}, 100,
         JavaImage_TypeKnown | JavaImage_DecoderFound, JavaImageType_Jpeg, 0},
    };
    for (const auto& row : cases) {
        TJavaDecodeState* state = NewSource();
        // Starts at a value that no row expects, so a step that leaves the delay unset is noticed.
        int32_t ms = 99;
        EXPECT_EQ(Step(state, row.bytes, row.total, &ms), row.events) << row.what;
        EXPECT_EQ(image.GetType(state), row.type) << row.what;
        EXPECT_EQ(ms, row.ms) << row.what;
    }
}

TEST_F(AppletImage, FailsDataThatEndsOrBreaksBeforeTheImageDoes) {
    const std::string gif = ReadFixture("plain.gif");
    const std::string jpeg = ReadFixture("baseline.jpg");
    std::string badJpeg = jpeg;
    // Overwrites 40 bytes in the middle and keeps the length, so this file can fail only by its
    // content, unlike those that are cut short.
    badJpeg.replace(badJpeg.size() / 2, 40, std::string(40, '\xFF'));
    const struct {
        const char* what;
        std::string file;
    } cases[] = {
        {"GIF header cut short", gif.substr(0, 10)},
        {"GIF cut short", gif.substr(0, gif.size() / 2)},
        {"JPEG header cut short", jpeg.substr(0, 30)},
        {"JPEG cut short", jpeg.substr(0, jpeg.size() / 2)},
        {"JPEG with broken data", badJpeg},
    };
    for (const auto& [what, file] : cases) {
        TJavaDecodeState* state = NewSource();
        // DecodeAll passes the shortened length as the total too, so the decoder knows that
        // nothing more will come and has to fail rather than wait.
        const uint32_t events = DecodeAll(state, file);
        EXPECT_TRUE(events & JavaImage_Failed) << what;
        EXPECT_FALSE(events & JavaImage_Complete) << what;
        // The mask leaves out other bits, such as the size, which can be known for a file that
        // breaks off late and not for one that breaks off in its header.
        EXPECT_EQ(image.GetFlags(state) & (JavaImage_Failed | JavaImage_Complete), JavaImage_Failed)
            << what;
        int32_t ms = 0;
        // A failure is reported as an event once. Further steps report nothing, and the flags
        // alone keep it.
        EXPECT_EQ(Step(state, file, static_cast<int32_t>(file.size()), &ms), 0u) << what;
    }
}

TEST_F(AppletImage, WaitsForDataThatIsStillComing) {
    for (const char* name : {"plain.gif", "baseline.jpg"}) {
        const std::string file = ReadFixture(name);
        TJavaDecodeState* state = NewSource();
        uint32_t events = 0;
        // Offers 1, 17, 33 bytes and so on, but never the whole file, while the total is the full
        // size from the start. Every stop is thus a pause in the download, wherever in the format
        // it falls.
        for (size_t length = 1; length < file.size(); length += 16)
            events |= Step(state, std::string_view{file}.substr(0, length),
                           static_cast<int32_t>(file.size()));
        EXPECT_FALSE(events & (JavaImage_Failed | JavaImage_Complete)) << name;
        // Goes on with the same state, so the pixels compared below come from a decoder that was
        // interrupted many times.
        EXPECT_EQ(DecodeAll(state, file) & (JavaImage_Failed | JavaImage_Complete),
                  JavaImage_Complete)
            << name;
        const image_test::Picture expected = ReadPam(ReadFixture(std::string{name} + ".pam")).at(0);
        EXPECT_EQ(Pixels(0, 0, expected.width, expected.height), AsApplet(expected.pixels, 0))
            << name;
    }
}

TEST_F(AppletImage, ReportsTheProgressOfEachImageToItsOwnPoll) {
    const std::string gif = ReadFixture("plain.gif");
    const std::string jpeg = ReadFixture("baseline.jpg");
    TJavaDecodeState* first = NewSource();
    TJavaDecodeState* second = NewSource();
    uint32_t flags = 0;
    int32_t x = -1, y = -1, width = 0, height = 0;
    // -1 means that there is nothing new to tell, as here before the first step.
    EXPECT_EQ(image.PollFrame(first, &flags, &x, &y, &width, &height), -1);
    DecodeAll(first, gif);
    DecodeAll(second, jpeg);
    // Both images are decoded before either is polled, so the second one's progress must not have
    // replaced the first one's.
    EXPECT_EQ(image.PollFrame(first, &flags, &x, &y, &width, &height), 0);
    EXPECT_EQ(flags, JavaImage_SizeKnown | JavaImage_Complete);
    EXPECT_EQ(std::vector({x, y, width, height}), std::vector({0, 0, 13, 9}));
    // A poll uses up the progress that it reports, so asking again without a further step answers
    // -1.
    EXPECT_EQ(image.PollFrame(first, &flags, &x, &y, &width, &height), -1);
    EXPECT_EQ(image.PollFrame(second, &flags, &x, &y, &width, &height), 0);
    EXPECT_EQ(image.PollFrame(second, &flags, &x, &y, &width, &height), -1);
}

TEST_F(AppletImage, ShowsEachFrameOfAnAnimationForItsDelay) {
    const std::string file = ReadFixture("animated.gif");
    const std::vector<image_test::Picture> frames = ReadPam(ReadFixture("animated.gif.pam"));
    // The test reads frames[1], so a fixture with a single frame has to stop it here.
    ASSERT_GE(frames.size(), 2u);
    TJavaDecodeState* state = NewSource();
    const auto step = [&](int32_t& ms) {
        return Step(state, file, static_cast<int32_t>(file.size()), &ms);
    };
    int32_t ms = 0;
    EXPECT_EQ(step(ms), JavaImage_TypeKnown | JavaImage_DecoderFound | JavaImage_SizeKnown |
                            JavaImage_FramePixels | JavaImage_FrameComplete);
    EXPECT_EQ(ms, 70);  // 7 hundredths of a second
    const int32_t width = frames[0].width;
    const int32_t height = frames[0].height;
    EXPECT_EQ(Pixels(0, 0, width, height), AsApplet(frames[0].pixels, 0));
    // Stops one tick short of the delay of 70; the single tick below completes it.
    clock.ticks += 69;
    EXPECT_EQ(step(ms), 0u);
    EXPECT_EQ(step(ms), 0u);  // still waiting
    clock.ticks += 1;
    EXPECT_EQ(step(ms), 0u);  // the delay is over
    // The step that finds the delay over does nothing else, so the next frame takes one more step.
    // Type and size are not reported again for it.
    EXPECT_EQ(step(ms), JavaImage_FramePixels | JavaImage_FrameComplete);
    EXPECT_EQ(Pixels(0, 0, width, height), AsApplet(frames[1].pixels, 0));
}

TEST_F(AppletImage, CopiesOnlyWhatLiesInsideTheFrame) {
    // Has to match the default fill of Pixels, as the calls below do not pass one.
    constexpr uint32_t kUntouched = 0x12345678;
    NewSource();
    // Before anything is decoded there is no frame at all.
    EXPECT_EQ(Pixels(0, 0, 4, 4), std::vector<uint32_t>(16, kUntouched));

    const std::string file = ReadFixture("plain.gif");
    DecodeAll(states.back(), file);
    const image_test::Picture expected = ReadPam(ReadFixture("plain.gif.pam")).at(0);
    const std::vector<uint32_t> whole = AsApplet(expected.pixels, 0);
    // Rows follow one another without gaps: in the 13 pixels wide image, at(1, 1) is element 1 *
    // 13 + 1 = 14.
    const auto at = [&](int32_t x, int32_t y) { return whole[y * expected.width + x]; };

    // Two columns and rows hang over the top left corner, two over the bottom right one.
    const std::vector<uint32_t> corners = Pixels(-2, -2, 4, 4);
    // The request covers columns and rows -2 to 1, of which 0 and 1 exist. The copied pixels keep
    // their place in the buffer, in the last two columns of the last two rows, and do not move up
    // to its start.
    EXPECT_EQ(corners, std::vector<uint32_t>({kUntouched, kUntouched, kUntouched, kUntouched,
                                              kUntouched, kUntouched, kUntouched, kUntouched,
                                              kUntouched, kUntouched, at(0, 0), at(1, 0),
                                              kUntouched, kUntouched, at(0, 1), at(1, 1)}));
    // The last pixel of a 13 x 9 image is (12, 8), so only the first of the four is copied.
    const std::vector<uint32_t> far = Pixels(12, 8, 2, 2);
    EXPECT_EQ(far, std::vector<uint32_t>({at(12, 8), kUntouched, kUntouched, kUntouched}));
    // Rectangles that lie wholly outside, or whose far edge passes the largest integer.
    EXPECT_EQ(Pixels(13, 0, 2, 2), std::vector<uint32_t>(4, kUntouched));
    // The far edge would be 2147483646 + 2 = 2147483648, one more than a 32-bit integer holds.
    // Wrapped to a negative number, it could pass for an edge that lies before the frame's own.
    EXPECT_EQ(Pixels(INT32_MAX - 1, INT32_MAX - 1, 2, 2), std::vector<uint32_t>(4, kUntouched));
    EXPECT_EQ(Pixels(-INT32_MAX, 0, 1, 1), std::vector<uint32_t>(1, kUntouched));
}

}  // namespace
