/*
 * Drives the resource layer through whole loads: a test puts bytes on the temporary device or the
 * local HTTP server, opens the URL, lets the load run to its end and looks at body, type and
 * error. Text conversion adds a step, in which a sniffer studies the loaded bytes and prepares the
 * converter that turns them into the internal charset. The text reader test does without a server
 * and feeds its handle by hand, so that it decides where the pieces are split.
 */
#include "net_fixture.h"

namespace {

using namespace std::string_literals;

class Resources : public NetTest {
protected:
    // The device path holds a plain space where the URL has %20, so a load succeeds only if the
    // path is percent-decoded first. The name goes into the URL unescaped and must need no
    // escaping itself.
    std::string File(const std::string& name, std::string_view contents) {
        device.Write("My Documents/" + name, contents);
        return "file:///My%20Documents/" + name;
    }

    /// Prepares a converter as a frame does.
    TCharsetState Sniff(TResourceHandle& handle, TCharsetHint hint = {}) {
        TContentSniffer sniffer;
        TContentSniffer_Attach(sniffer, net->codec, handle, hint);
        EXPECT_EQ(TContentSniffer_SniffType(sniffer), Status::Ok);
        // A single poll has to finish, so the caller must have loaded the body completely before
        // it calls this.
        EXPECT_EQ(TContentSniffer_Poll(sniffer), PollResult::Finished);
        TCharsetState state;
        TContentSniffer_InitConverter(sniffer, state);
        return state;
    }
};

TEST_F(Resources, LoadsMoreFilesThanItKeepsOpen) {
    // Big enough that no file is done after the one step below, otherwise the count of open files
    // would mean nothing.
    const std::string contents(2'000'000, 'x');
    std::vector<ScopedResourceHandle> handles;
    // The s suffix matters: a char plus a string literal would be pointer arithmetic. The loop
    // opens seven files, a to g.
    for (char name = 'a'; name <= 'g'; ++name)
        handles.push_back(Open(File(name + ".txt"s, contents)));
    Step();
    // Five of the seven files are open and two wait for their turn; the waiting ones must still
    // deliver their whole body below.
    EXPECT_EQ(net->files.openFiles, 5);
    for (const ScopedResourceHandle& handle : handles)
        EXPECT_EQ(Finish(handle).body, contents);
    EXPECT_EQ(net->files.openFiles, 0);
}

TEST_F(Resources, ReportsWhatCannotBeLoaded) {
    File("a", "text");
    for (const char* url :
         {"file:///My%20Documents/b", "file:///My%20Documents/a%00", "file:///My%20Documents/a%4",
          "pict:///CORE/ARROW/UP", "pict://elsewhere/core/arrow/up"})
        EXPECT_EQ(Fetch(url).error, NetStatus::FileNotFound) << url;
    // With no content callback set, the provided scheme gives a handle whose load fails, while an
    // unknown scheme gives no handle at all.
    EXPECT_TRUE(Fetch("x-quilmarn:anything").failed);
    EXPECT_FALSE(Open("gopher://h/"));
}

TEST_F(Resources, ServesProvidedContentAndFollowsItToAPictogram) {
    // One callback covers both kinds of answer: a URL ending in "up" is redirected to a built-in
    // picture, and others receive a short style sheet.
    TContentHandler_SetCallback(net->content, [](const TResource& resource) {
        using Kind = TProvidedContent::Kind;
        return resource.url->text().ends_with("up")
                   ? TProvidedContent{Kind::Redirect, "pict:///core/arrow/up"}
                   : TProvidedContent{.kind = Kind::Copy, .text = "hi", .type = MimeType::Css};
    });
    EXPECT_EQ(Fetch("x-quilmarn:sheet").body, "hi");
    const Fetched picture = Fetch("x-quilmarn:up");
    EXPECT_EQ(picture.type, MimeType::Png);
    EXPECT_TRUE(picture.body.starts_with("\x89PNG"));
}

TEST_F(Resources, SharesAsTheCacheModeAllows) {
    // The first flag tells whether two opens in a row share one resource, the second whether an
    // open after the load has finished still gets that resource.
    const struct {
        CacheMode mode;
        bool whileLoading;
        bool whenFinished;
    } cases[] = {
        {CacheMode::Bypass, false, false},
        {CacheMode::Revalidate, true, false},
        {CacheMode::PreferCache, true, true},
    };
    const std::string url = File("a.txt", "text");
    for (auto [mode, whileLoading, whenFinished] : cases) {
        // The URLs differ only in their fragment, which must not keep them from sharing; each
        // handle still reports the fragment that it was opened with.
        const ScopedResourceHandle first = Open(url + "#one", {mode});
        const ScopedResourceHandle second = Open(url + "#two", {mode});
        EXPECT_EQ(first->resource == second->resource, whileLoading);
        EXPECT_EQ(
            ScopedAtom { TResourceHandle_GetFullUrl(*second) } -> text(), url + "#two");
        Finish(first);
        EXPECT_EQ(Open(url, {mode})->resource == second->resource, whenFinished);
    }
}

TEST_F(Resources, LoadsAnewWhatWasStopped) {
    const std::string url = File("a.txt", "text");
    const ScopedResourceHandle stopped = Open(url);
    // The abort comes before any body has been read. Even PreferCache must not hand out the
    // stopped resource, or the text would be missing.
    TResourceHandle_Abort(*stopped);
    EXPECT_EQ(Fetch(url, {CacheMode::PreferCache}).body, "text");
}

TEST_F(Resources, CutsABodyAtTheLimitOfItsType) {
    // Of ten bytes the first four are kept and the load reports the limit. The limit belongs to
    // one type, so the same bytes as CSS pass.
    TResourceManager_SetSizeLimit(net->manager, MimeType::PlainText, 4);
    const Fetched text = Fetch(File("a.txt", "0123456789"));
    EXPECT_EQ(text.error, NetStatus::SizeLimitExceeded);
    EXPECT_EQ(text.body, "0123");
    EXPECT_FALSE(Fetch(File("a.css", "0123456789")).failed);
}

TEST_F(Resources, DecidesTheTypeFromDeclarationAndBytes) {
    // Bytes can overrule the extension: GIF89a makes a.jpg a GIF, and <HTML> makes a.txt HTML. The
    // weak signature BM counts only where nothing is declared, so text about BMW stays text in
    // a.txt but is a bitmap in a file without extension. The s suffix keeps the NUL bytes of the
    // UTF-16 case.
    const struct {
        const char* name;
        std::string body;
        MimeType type;
    } cases[] = {
        {"a.jpg", "GIF89a....", MimeType::Gif},
        {"a.txt", "see <HTML>", MimeType::Html},
        {"a.txt", "BMW makes cars", MimeType::PlainText},
        {"a", "BMW makes cars", MimeType::Bmp},
        {"a", "<?xml?><!DOCTYPE wml>", MimeType::Wml},
        {"a", "\xFF\xFE<\0b\0o\0d\0y\0"s, MimeType::Html},
        {"a.bin", "no signature here", MimeType::OctetStream},
        {"a", "short", MimeType::Unknown},
    };
    for (const auto& [name, body, type] : cases)
        EXPECT_EQ(Fetch(File(name, body)).type, type) << body;
}

TEST_F(Resources, ConvertsTextFromTheCharsetThatItIsIn) {
    // Both strings spell the same five characters, so the first case expects euc to come out as
    // sjis.
    const std::string sjis = "\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD";
    const std::string euc = "\xA4\xB3\xA4\xF3\xA4\xCB\xA4\xC1\xA4\xCF";
    // Puts the Japanese 5000 bytes into the body, where the declared charset has to carry the
    // decision.
    const std::string filler(5000, ' ');
    const struct {
        const char* type;
        std::string body;
        // A hint beats the declaration: with Latin1 given, the EUC-JP bytes pass through
        // unchanged.
        TCharsetHint hint;
        std::string text;
    } cases[] = {
        {"text/plain", euc, {}, sjis},
        {"text/plain", "こんにちは", {}, sjis},
        {"text/plain; charset=\"utf-8\"", "café", {}, "caf\xE9"},
        {"text/plain; charset=euc-jp", filler + euc, {}, filler + sjis},
        {"text/plain; charset=euc-jp", euc, {Charset::Latin1}, euc},
    };
    net->charsets.unicodeConverterIndex = Converter::Latin;
    for (const auto& [type, body, hint, text] : cases) {
        server.Serve("/", HttpReply::Ok(body, type));
        // Each case is served under the same path, so the cache is bypassed lest a case get the
        // reply of the one before.
        const ScopedResourceHandle handle = Open("/", {CacheMode::Bypass});
        Finish(handle);
        EXPECT_EQ(Take(TResourceHandle_ReadAll(*handle, Sniff(*handle, hint))), text) << type;
    }
}

TEST_F(Resources, ATextReaderWaitsForWholeCharactersAndCanStartAgain) {
    TResourceHandle* opened = nullptr;
    ASSERT_EQ(TResourceManager_CreateLocal(net->manager, Atom("x:").get(), MimeType::Html, opened),
              Status::Ok);
    const ScopedResourceHandle handle{opened};
    TCharsetState state;
    TCharsetState_SetCharset(state, Charset::EucJp);
    // Static, because the reader callback captures nothing and can reach only static variables.
    // They outlive the test, hence the clearing before use.
    static std::vector<std::string> offers;
    static ReaderStatus answer;
    offers.clear();
    const auto takeOne = [](TResourceHandle&, std::string_view text, size_t& taken, Charset,
                            bool final, void*) {
        // A trailing $ records that the offer was marked final.
        offers.push_back(std::string{text} + (final ? "$" : ""));
        // Taking one byte of each offer shows that the rest is offered again: after "ab" the next
        // offer begins with "b".
        taken = 1;
        // An answer is given once and falls back to Reading, so a Restart cannot repeat by itself.
        return std::exchange(answer, ReaderStatus::Reading);
    };
    TResourceHandle_SetTextReader(*handle, {takeOne}, state);

    // A4 is the first half of an EUC-JP character and is held back until B3 completes it; together
    // they become 82 B1.
    ASSERT_TRUE(TResourceHandle_AppendBody(*handle, "ab\xA4"));
    TResourceHandle_PumpReader(*handle);
    ASSERT_TRUE(TResourceHandle_AppendBody(*handle, "\xB3"));
    // After Restart the next offer begins with the first character again, although "a" had been
    // taken.
    answer = ReaderStatus::Restart;
    EXPECT_EQ(TResourceHandle_PumpReader(*handle), ReaderStatus::Reading);
    TResourceHandle_EndBody(*handle);
    answer = ReaderStatus::Finished;
    EXPECT_EQ(TResourceHandle_PumpReader(*handle), ReaderStatus::Finished);
    EXPECT_THAT(offers, testing::ElementsAre("ab", "b\x82\xB1", "ab\x82\xB1$"));
}

TEST_F(Resources, ARequestTakesHeaderLinesButNoneThatSmuggleOthers) {
    ScopedRequest request;
    ASSERT_EQ(TResourceRequest_InitRelative(request, {}, HttpMethod::Post, Atom("http://h/").get(),
                                            "p", nullptr, net->manager),
              Status::Ok);
    // A line break inside a value would start a header of its own, so it is refused.
    EXPECT_EQ(TResourceRequest_AddHeader(request, "X", "1\r\nEvil: 2"), Status::BadArgument);
    EXPECT_EQ(TResourceRequest_SetBodyWithHeaders(request, "no colon\n\na=1"), Status::BadArgument);
    // Spaces around name and value are trimmed and both line endings become CRLF. The first empty
    // line ends the headers; what follows is the body, kept with its last newline.
    EXPECT_EQ(TResourceRequest_SetBodyWithHeaders(request, " A :  1\r\nB:2\n\na=1\n"), Status::Ok);
    EXPECT_EQ(TStrHandle_View(request.extraHeaders), "A: 1\r\nB: 2\r\n");
    EXPECT_EQ(request.key().requestBody, "a=1\n");
}

}  // namespace
