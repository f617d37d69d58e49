// The natives of BLURLConn over a fake of the browser's services record, which keeps what the
// natives handed it and answers what each test scripts.

#include <deque>
#include <string>
#include <vector>

#include "libjava/host/bridge/host_services.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "tests/libjava/host/lang/native_call_fixture.h"

// Calls the natives of BLURLConn directly, with a fake table of network functions in place of the
// browser's. The fixture installs the table and defines a small stand-alone class whose single int
// field holds the connection's handle id. A test scripts answers in gFake, calls a native through
// the fixture's helpers, then checks both the Java result and what the fake recorded. The fake has
// one global state for all connections, so it is reset before each test, and handles are released
// while the table is still installed.
CV_NATIVE(Java_com_corvel_net_BLURLConn_create0);
CV_NATIVE(Java_com_corvel_net_BLURLConn_connect0);
CV_NATIVE(Java_com_corvel_net_BLURLConn_isConnecting);
CV_NATIVE(Java_com_corvel_net_BLURLConn_usingProxy);
CV_NATIVE(Java_com_corvel_net_BLURLConn_setReqProp0);
CV_NATIVE(Java_com_corvel_net_BLURLConn_getHeaderField0);
CV_NATIVE(Java_com_corvel_net_BLURLConn_getHeaderFieldKey0);
CV_NATIVE(Java_com_corvel_net_BLURLConn_getContentLength0);
CV_NATIVE(Java_com_corvel_net_BLURLConn_read0);
CV_NATIVE(Java_com_corvel_net_BLURLConn_closeOut0);
CV_NATIVE(Java_com_corvel_net_BLURLConn_finalize);
CV_NATIVE(Java_com_corvel_net_BLURLConn_dispose0);

namespace {

/// The fake's connection record. The browser's record of the same name lives in this program
/// too, so the fake hands out its own behind the opaque handle.
struct FakeConnection {
    std::string url;
};

// The handle is never dereferenced as a TJavaConnection; the cast only carries the pointer through
// the natives and back to FromHandle.
TJavaConnection* AsHandle(FakeConnection* connection) {
    return reinterpret_cast<TJavaConnection*>(connection);
}

FakeConnection* FromHandle(TJavaConnection* connection) {
    return reinterpret_cast<FakeConnection*>(connection);
}

/// What the fake browser was asked and what it answers.
struct FakeBrowser {
    std::vector<std::string> opened;
    int closed = 0;
    // Header text accumulates over calls, whereas the body is replaced by each SetBody, so a test
    // that checks several header lines has to clear this between them.
    std::string headers;
    std::string body;
    // Minus one marks that no request was sent, which keeps an unset noCache apart from a real 0.
    int32_t method = -1;
    int32_t noCache = -1;
    JavaNetResult sendAnswer = JavaNet_Ok;
    // By default the response head counts as received. A test that needs it still outstanding sets
    // JavaNet_Ok instead.
    JavaNetResult status = JavaNet_Success;
    int32_t setBodyAnswer = 0;
    bool usesProxy = false;
    int32_t contentLength = -1;
    // The response head: one status line, then headers.
    std::string head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nX-Id:42\r\n\r\n";
    /// Each read takes the next answer: bytes to store, or a JavaReadResult.
    std::deque<std::string> chunks;
    // Taken before any chunk and returned as they are, with nothing stored in the buffer. This
    // lets a test give error codes or impossible counts.
    std::deque<int32_t> readAnswers;
    std::vector<int32_t> readSizes;
    std::vector<ptrdiff_t> readOffsets;
    // Start of the Java array being read into, set by the fixture's Read before each call. Read
    // offsets are measured from it.
    const char* readBase = nullptr;
};

// Global because the table's functions are captureless lambdas and have no other way to reach a
// test's state.
FakeBrowser gFake;

const TJavaNetFuncs kFakeNet = {
    .Open = [](const char* url) -> TJavaConnection* {
        gFake.opened.push_back(url);
        return AsHandle(new FakeConnection{url});
    },
    .Close =
        [](TJavaConnection* connection) {
            gFake.closed++;
            // Frees what Open allocated, so a second close of the same connection would delete it
            // twice; the closed count lets tests see that it happens once.
            delete FromHandle(connection);
        },
    .SendRequest =
        [](TJavaConnection*, int32_t method, int32_t noCache) {
            gFake.method = method;
            gFake.noCache = noCache;
            return gFake.sendAnswer;
        },
    .ReadStatus = [](TJavaConnection*) { return gFake.status; },
    .UsesProxy = [] { return gFake.usesProxy; },
    .AddHeaders =
        [](TJavaConnection*, const char* text, int32_t length) {
            gFake.headers.append(text, static_cast<size_t>(length));
            return JavaNet_Ok;
        },
    .SetBody =
        [](TJavaConnection*, const char* bytes, int32_t length) {
            gFake.body.assign(bytes, static_cast<size_t>(length));
            return gFake.setBodyAnswer;
        },
    .Read = [](TJavaConnection*, char* buffer, int32_t size) -> int32_t {
        gFake.readSizes.push_back(size);
        gFake.readOffsets.push_back(buffer - gFake.readBase);
        if (!gFake.readAnswers.empty()) {
            const int32_t answer = gFake.readAnswers.front();
            gFake.readAnswers.pop_front();
            return answer;
        }
        if (gFake.chunks.empty())
            return JavaRead_End;
        const std::string chunk = gFake.chunks.front();
        gFake.chunks.pop_front();
        // The copy stops at the shorter of chunk and buffer, and the answer below is that same
        // length. The rest of a chunk longer than the buffer is lost, as the chunk has already
        // left the queue.
        chunk.copy(buffer, static_cast<size_t>(size));
        return static_cast<int32_t>(std::min<size_t>(chunk.size(), static_cast<size_t>(size)));
    },
    .GetContentLength = [](TJavaConnection*) { return gFake.contentLength; },
    .FindHeader =
        [](TJavaConnection*, const char* name, int32_t* offset, int32_t* length) {
            // The leading line break and the closing colon make this match a whole name at the
            // start of a line, in exactly this case. In the default head "Content-Type" is found
            // at 15, its value starts at 31 after the space, and the length is 10.
            const std::string wanted = std::string("\r\n") + name + ":";
            const size_t at = gFake.head.find(wanted);
            if (at == std::string::npos)
                return false;
            size_t value = at + wanted.size();
            while (gFake.head[value] == ' ')
                value++;
            *offset = static_cast<int32_t>(value);
            *length = static_cast<int32_t>(gFake.head.find("\r\n", value) - value);
            return true;
        },
    .GetHeaderLine =
        [](TJavaConnection*, int32_t index, int32_t* offset, int32_t* length) {
            // Skips the status line, so index 0 is the first header. In the default head the lines
            // start at 17 and 43, and index 2 lands at 52 on the blank line that ends the head.
            size_t line = gFake.head.find("\r\n") + 2;
            for (int32_t i = 0; i < index && line < gFake.head.size(); i++)
                line = gFake.head.find("\r\n", line) + 2;
            // Two ways to be past the last header: no colon follows at all, or the line is the
            // blank one. The second test matters when a colon could still turn up later in the
            // text.
            const size_t colon = gFake.head.find(':', line);
            if (colon == std::string::npos || gFake.head.compare(line, 2, "\r\n") == 0)
                return false;
            *offset = static_cast<int32_t>(line);
            *length = static_cast<int32_t>(colon - line);
            return true;
        },
    .CopyHeaderBytes =
        [](TJavaConnection*, char* destination, int32_t offset, int32_t length) {
            // Offsets count from the start of the head, status line included, as FindHeader and
            // GetHeaderLine give them.
            gFake.head.copy(destination, static_cast<size_t>(length), static_cast<size_t>(offset));
            return true;
        },
};

class UrlConnectionNativesTest : public LangNativeTest {
protected:
    void SetUp() override {
        LangNativeTest::SetUp();
        // Drops the counts, scripts and recordings of the previous test, including the closes made
        // by its TearDown.
        gFake = {};
        cvSetHostNetFuncs(&kFakeNet);
        connClass_ = Define({.name = "com/corvel/net/BLURLConn",
                             .superclass = object_,
                             .fields = {{"id", "I", 0, 0}},
                             .instanceWords = 1});
        SetTypes(connClass_, {CvType::Int});
    }

    void TearDown() override {
        // Releasing a handle calls the table's Close, which frees the fake's record. With the
        // table removed first, that call would not reach the fake and the record would leak.
        cvHandleReleaseAll();
        cvSetHostNetFuncs(nullptr);
        LangNativeTest::TearDown();
    }

    CvObject* NewConnection() { return cvAllocObject(connClass_, false, 0, nullptr); }

    /// A connection that create0 opened on `url`.
    CvObject* Opened(std::u16string_view url = u"http://example.com/a") {
        CvObject* connection = NewConnection();
        // The outcome of create0 is not checked here. A refused URL leaves the id at 0, so callers
        // look at Id or at what the fake opened.
        Call(Java_com_corvel_net_BLURLConn_create0, "(Ljava/lang/String;)V",
             {RefArg(connection), RefArg(RunTimeString(url))}, false);
        return connection;
    }

    static int32_t Id(CvObject* connection) {
        return static_cast<int32_t>(cvObjectWord(*connection, 0));
    }

    // For natives that take nothing but the object itself; dispose0 and finalize go through it
    // too, with their empty answer ignored.
    NativeAnswer Query(CvNativeFunction function, const char* descriptor, CvObject* connection) {
        return Call(function, descriptor, {RefArg(connection)}, false);
    }

    NativeAnswer Read(CvObject* connection, CvObject* array, int32_t offset, int32_t count) {
        // Must be set before the call, since the fake subtracts it from the buffer pointer it
        // receives. A null array gives a null base.
        gFake.readBase = array ? reinterpret_cast<const char*>(array->data()) : nullptr;
        return Call(Java_com_corvel_net_BLURLConn_read0, "([BII)I",
                    {RefArg(connection), RefArg(array), IntArg(offset), IntArg(count)}, false);
    }

    NativeAnswer HeaderField(CvObject* connection, std::u16string_view name) {
        return Call(Java_com_corvel_net_BLURLConn_getHeaderField0,
                    "(Ljava/lang/String;)Ljava/lang/String;",
                    {RefArg(connection), RefArg(RunTimeString(name))}, false);
    }

    CvClass* connClass_ = nullptr;
};

// Characters may change in the path, where U+0141 keeps its low byte 0x41 and becomes 'A', but not
// in the host. A character that narrows to a control byte is refused wherever it stands, because
// U+010D and U+010A would become a real line break in the request.
TEST_F(UrlConnectionNativesTest, OpensTheUrlNarrowedAndRefusesWhatNarrowingWouldChange) {
    const struct {
        std::u16string url;
        const char* opened;  ///< null: refused, nothing opened
    } cases[] = {
        {u"http://example.com/caf\u00e9", "http://example.com/caf\xe9"},
        // Wide chars of the path keep their low 8 bits.
        {u"http://example.com/\u0141", "http://example.com/A"},
        {u"http://example.com/x?a=\u00ff#r", "http://example.com/x?a=\xff#r"},
        // U+010D U+010A narrow to CR LF, U+0100 to NUL.
        {u"http://example.com/x\u010d\u010aHost: evil", nullptr},
        {u"http://example.com/x\u0100", nullptr},
        {u"http://example.com/x\r\nHost: evil", nullptr},
        {u"http://example.com/\x7f", nullptr},
        // U+0161 narrows to 'a': another host.
        {u"http://ex\u0161mple.com/", nullptr},
        {u"http://user@ex\u0161mple.com:80/", nullptr},
        // U+012F narrows to '/' and U+0140 to '@': the host would end elsewhere.
        {u"http://example.com\u012fevil/", nullptr},
        {u"http://evil.example\u0140example.com/", nullptr},
    };
    for (const auto& row : cases) {
        // The fake keeps its list across rows, so without this a refused row would find the URL of
        // an earlier one.
        gFake.opened.clear();
        CvObject* connection = Opened(row.url);
        if (row.opened) {
            ASSERT_EQ(gFake.opened.size(), 1u);
            EXPECT_EQ(gFake.opened[0], row.opened);
            EXPECT_NE(Id(connection), 0);
        } else {
            // The message is evaluated only if the expectation fails, which is exactly when there
            // is a first element to show.
            EXPECT_TRUE(gFake.opened.empty()) << gFake.opened[0];
            EXPECT_EQ(Id(connection), 0);
        }
    }
}

TEST_F(UrlConnectionNativesTest, AConnectionThatNeverOpenedGivesItsNoHandleResults) {
    // A null URL opens nothing, so the object keeps id 0 and the natives below have no connection
    // to ask.
    CvObject* connection = NewConnection();
    Call(Java_com_corvel_net_BLURLConn_create0, "(Ljava/lang/String;)V",
         {RefArg(connection), RefArg(nullptr)}, false);
    EXPECT_EQ(Id(connection), 0);
    EXPECT_EQ(
        Call(Java_com_corvel_net_BLURLConn_connect0, "(IZZJ)I",
             Args({{RefArg(connection), IntArg(JavaHttp_Get), IntArg(0), IntArg(1)}, LongArg(0)}),
             false)
            .asInt(),
        -1);
    EXPECT_EQ(Query(Java_com_corvel_net_BLURLConn_isConnecting, "()I", connection).asInt(), 0);
    // The answer without a handle is 1 although the fake's own setting is false, so it cannot have
    // come from the browser.
    EXPECT_EQ(Query(Java_com_corvel_net_BLURLConn_usingProxy, "()Z", connection).asInt(), 1);
    EXPECT_EQ(Query(Java_com_corvel_net_BLURLConn_getContentLength0, "()I", connection).asInt(),
              -1);
    EXPECT_EQ(HeaderField(connection, u"Content-Type").asObject(), nullptr);
    // Reading a closed connection is an error, not a wait for bytes that never come.
    EXPECT_EQ(Read(connection, ByteArray("abcd"), 0, 4).exception,
              Exception("java/io/IOException"));
    // The exception was raised before the browser was asked for any bytes.
    EXPECT_TRUE(gFake.readSizes.empty());
}

TEST_F(UrlConnectionNativesTest, WithoutTheBrowsersTablesNothingIsOpened) {
    // Undoes what SetUp installed. The fake then sees no call at all, and create0 leaves the id at
    // 0.
    cvSetHostNetFuncs(nullptr);
    CvObject* connection = Opened();
    EXPECT_EQ(Id(connection), 0);
    EXPECT_TRUE(gFake.opened.empty());
}

TEST_F(UrlConnectionNativesTest, SendsTheMethodAndTurnsUseCachesIntoNoCache) {
    CvObject* connection = Opened();
    const struct {
        JavaHttpMethod method;
        int useCaches;
        JavaNetResult send;
        int32_t noCache;
        int32_t answer;
    } cases[] = {
        {JavaHttp_Get, 1, JavaNet_Ok, 0, 0},
        {JavaHttp_Post, 0, JavaNet_Ok, 1, 0},
        {JavaHttp_Head, 1, JavaNet_Failed, 0, -1},
    };
    // One connection serves all rows because the fake keeps no request state per connection. The
    // flag is inverted on the way: useCaches 1 arrives as noCache 0, and 0 as 1. A failed send
    // comes back to Java as -1, yet the method and flag were still handed over.
    for (auto [method, useCaches, send, noCache, answer] : cases) {
        gFake.sendAnswer = send;
        // allowUserInteraction is set and must not reach the browser's flag.
        const NativeAnswer sent = Call(
            Java_com_corvel_net_BLURLConn_connect0, "(IZZJ)I",
            Args({{RefArg(connection), IntArg(method), IntArg(1), IntArg(useCaches)}, LongArg(7)}),
            false);
        EXPECT_EQ(sent.asInt(), answer) << method;
        EXPECT_EQ(gFake.method, method);
        EXPECT_EQ(gFake.noCache, noCache) << method;
    }
}

TEST_F(UrlConnectionNativesTest, AddsHeaderLinesAndRefusesOnesThatWouldSplitTheRequest) {
    CvObject* connection = Opened();
    const struct {
        std::u16string line;
        bool added;
    } cases[] = {
        {u"X-Applet: 1", true},
        {u"X-Tabbed: a\tb", true},
        {u"X-Applet: 1\r\nHost: evil.example", false},
        {u"X-Applet: 1\u010d\u010aHost: evil.example", false},
        {u"X-Applet: \u0100", false},
    };
    // A tab is allowed inside a value, while line breaks and NUL are refused, also when they
    // appear only after narrowing: U+0100 has the low byte 0.
    for (const auto& [line, added] : cases) {
        gFake.headers.clear();
        const NativeAnswer answer =
            Call(Java_com_corvel_net_BLURLConn_setReqProp0, "(Ljava/lang/String;)V",
                 {RefArg(connection), RefArg(RunTimeString(line))}, false);
        if (added) {
            EXPECT_EQ(answer.exception, nullptr);
            // Widening each byte is enough for the comparison, as the accepted lines are plain
            // ASCII. Equality also shows that the native adds no line end of its own.
            EXPECT_EQ(std::u16string(gFake.headers.begin(), gFake.headers.end()), line);
        } else {
            EXPECT_EQ(answer.exception, Exception("java/lang/IllegalArgumentException"));
            EXPECT_EQ(gFake.headers, "");
        }
    }
}

TEST_F(UrlConnectionNativesTest, ReadsIntoTheArrayWithinItsBounds) {
    CvObject* connection = Opened();
    CvObject* array = ByteArray(std::string(50, '.'));
    gFake.chunks = {"body"};
    // A count past the end is cut to it.
    const NativeAnswer read = Read(connection, array, 10, 100);
    EXPECT_EQ(read.asInt(), 4);
    // The array has 50 bytes, so from offset 10 only 40 of the 100 asked for remain. The fake must
    // be given that cut size, or it could write past the array.
    EXPECT_EQ(gFake.readSizes, std::vector<int32_t>{40});
    EXPECT_EQ(gFake.readOffsets, std::vector<ptrdiff_t>{10});
    // Eight bytes from index 8 show two untouched dots on either side of the four bytes stored at
    // 10 to 13.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(array->data()) + 8, 8), "..body..");

    // An offset past the end fails even when no bytes are wanted, and the INT32_MIN rows try the
    // extremes, where careless arithmetic on offset and count could overflow.
    const struct {
        int32_t offset;
        int32_t count;
    } outside[] = {{-1, 4}, {0, -1}, {51, 0}, {INT32_MIN, 4}, {4, INT32_MIN}};
    for (auto [offset, count] : outside) {
        EXPECT_EQ(Read(connection, array, offset, count).exception,
                  Exception("java/lang/ArrayIndexOutOfBoundsException"))
            << offset << " " << count;
    }
    // Still the single read from above: the bounds are checked before the browser is called.
    EXPECT_EQ(gFake.readSizes.size(), 1u);
    EXPECT_EQ(Read(connection, nullptr, 0, 4).exception,
              Exception("java/lang/NullPointerException"));
}

TEST_F(UrlConnectionNativesTest, OnlyTheEndOfTheBodyEndsTheStreamAndFailuresRaise) {
    CvObject* connection = Opened();
    CvObject* array = ByteArray("12345678");
    const struct {
        int32_t browser;
        int32_t answer;
        bool raises;
    } cases[] = {
        {0, 0, false},
        {8, 8, false},
        {JavaRead_End, -1, false},
        {JavaRead_Failed, 0, true},
        {JavaRead_TimedOut, 0, true},
        // A count the browser cannot have stored.
        {9, 0, true},
    };
    // The array holds 8 bytes, so 8 is the largest believable count and 9 must raise. A count of 0
    // is passed on as 0 and does not end the stream; only JavaRead_End becomes -1.
    for (auto [browser, answer, raises] : cases) {
        gFake.readAnswers = {browser};
        const NativeAnswer read = Read(connection, array, 0, 8);
        if (raises) {
            EXPECT_EQ(read.exception, Exception("java/io/IOException")) << browser;
        } else {
            EXPECT_EQ(read.exception, nullptr) << browser;
            EXPECT_EQ(read.asInt(), answer) << browser;
        }
    }
}

TEST_F(UrlConnectionNativesTest, AnswersHeadersOnlyOnceTheResponseHeadIsIn) {
    CvObject* connection = Opened();
    // The fake's head already contains Content-Type at this point, so the null below comes from
    // the status alone.
    gFake.status = JavaNet_Ok;
    EXPECT_EQ(HeaderField(connection, u"Content-Type").asObject(), nullptr);
    EXPECT_EQ(Query(Java_com_corvel_net_BLURLConn_getContentLength0, "()I", connection).asInt(),
              -1);

    gFake.status = JavaNet_Success;
    gFake.contentLength = 215;
    EXPECT_EQ(Query(Java_com_corvel_net_BLURLConn_getContentLength0, "()I", connection).asInt(),
              215);
    const NativeAnswer type = HeaderField(connection, u"Content-Type");
    ASSERT_NE(type.asObject(), nullptr);
    EXPECT_EQ(Chars(type.asObject()), u"text/plain");
    ASSERT_NE(HeaderField(connection, u"X-Id").asObject(), nullptr);
    // X-Id has no space after its colon, so the value must begin directly behind it.
    EXPECT_EQ(Chars(HeaderField(connection, u"X-Id").asObject()), u"42");
    EXPECT_EQ(HeaderField(connection, u"Location").asObject(), nullptr);

    const std::u16string keys[] = {u"Content-Type", u"X-Id"};
    for (int32_t index = 0; index < 2; index++) {
        const NativeAnswer key =
            Call(Java_com_corvel_net_BLURLConn_getHeaderFieldKey0, "(I)Ljava/lang/String;",
                 {RefArg(connection), IntArg(index)}, false);
        ASSERT_NE(key.asObject(), nullptr) << index;
        EXPECT_EQ(Chars(key.asObject()), keys[index]);
    }
    // Index 2 is the blank line after the two headers. Null is how Java learns that there are no
    // more.
    EXPECT_EQ(Call(Java_com_corvel_net_BLURLConn_getHeaderFieldKey0, "(I)Ljava/lang/String;",
                   {RefArg(connection), IntArg(2)}, false)
                  .asObject(),
              nullptr);
}

// A bad byte costs only itself. In "caf\xE9 au lait" the byte 0xE9 announces a three-byte
// sequence, but a space follows, so it alone becomes U+FFFD and the space is kept. U+1F600 comes
// back as a surrogate pair, two Java chars.
TEST_F(UrlConnectionNativesTest, ReadsHeaderValuesAsUtf8AndABadByteAsOneReplacementChar) {
    const struct {
        const char* bytes;
        std::u16string value;
    } cases[] = {
        {"h\xC3\xA9llo", u"h\u00E9llo"},
        {"\xF0\x9F\x98\x80 smile", u"\U0001F600 smile"},
        // Latin-1 bytes, one that leads nothing and one that would swallow what follows.
        {"M\xFCller", u"M\uFFFDller"},
        {"caf\xE9 au lait", u"caf\uFFFD au lait"},
    };
    CvObject* connection = Opened();
    for (const auto& [bytes, value] : cases) {
        // The same connection is used for all rows, which works because each lookup goes back to
        // the fake's current head.
        gFake.head = std::string{"HTTP/1.1 200 OK\r\nX-Name: "} + bytes + "\r\n\r\n";
        const NativeAnswer answer = HeaderField(connection, u"X-Name");
        ASSERT_NE(answer.asObject(), nullptr) << bytes;
        EXPECT_EQ(Chars(answer.asObject()), value) << bytes;
    }
}

TEST_F(UrlConnectionNativesTest, UsingProxyIsTheBrowsersSetting) {
    CvObject* connection = Opened();
    for (bool uses : {false, true}) {
        gFake.usesProxy = uses;
        EXPECT_EQ(Query(Java_com_corvel_net_BLURLConn_usingProxy, "()Z", connection).asInt(),
                  uses ? 1 : 0);
    }
}

TEST_F(UrlConnectionNativesTest, HandsTheBodyOverAndAFailedOneRaises) {
    CvObject* connection = Opened();
    EXPECT_EQ(Call(Java_com_corvel_net_BLURLConn_closeOut0, "([B)V",
                   {RefArg(connection), RefArg(ByteArray("a=1&b=2"))}, false)
                  .exception,
              nullptr);
    EXPECT_EQ(gFake.body, "a=1&b=2");
    // A negative answer from SetBody means the body was not taken over, and closeOut0 reports that
    // as OutOfMemoryError.
    gFake.setBodyAnswer = -1;
    EXPECT_EQ(Call(Java_com_corvel_net_BLURLConn_closeOut0, "([B)V",
                   {RefArg(connection), RefArg(ByteArray("x"))}, false)
                  .exception,
              Exception("java/lang/OutOfMemoryError"));
}

TEST_F(UrlConnectionNativesTest, DisposeAndFinalizeCloseTheConnectionOnce) {
    CvObject* connection = Opened();
    // Kept because dispose0 sets the field to 0; the stale value is needed again below.
    const int32_t id = Id(connection);
    Query(Java_com_corvel_net_BLURLConn_dispose0, "()V", connection);
    EXPECT_EQ(Id(connection), 0);
    Query(Java_com_corvel_net_BLURLConn_finalize, "()V", connection);
    EXPECT_EQ(gFake.closed, 1);
    // The old id, forged back into the object, finds nothing.
    cvObjectWord(*connection, 0) = static_cast<uint32_t>(id);
    EXPECT_EQ(Query(Java_com_corvel_net_BLURLConn_isConnecting, "()I", connection).asInt(), 0);
    Query(Java_com_corvel_net_BLURLConn_finalize, "()V", connection);
    EXPECT_EQ(gFake.closed, 1);
    // The handle table is empty too, so closing also gave the entry back and did not just clear
    // the Java field.
    EXPECT_EQ(cvHandleCount(CvHandleKind::UrlConnection), 0u);
}

// The two objects are never disposed or finalized, so both closes come from releasing the handles.
// TearDown releases once more and then finds nothing left.
TEST_F(UrlConnectionNativesTest, TearDownClosesWhatJavaLeftOpen) {
    Opened();
    Opened();
    cvHandleReleaseAll();
    EXPECT_EQ(gFake.closed, 2);
}

}  // namespace
