/*
 * Drives the plug-in host mostly by loading small pages with embedded content and comparing the
 * calls that reach a plug-in with the expected ones. Most tests use a recorder library that logs
 * what the browser asks of it; the test reads that log through a handle of its own, so the last
 * calls can be read after the browser has let the library go. Others register bare function tables
 * to see what happens when entries are missing, or call helpers directly, such as the
 * version-block reader and the suffix matcher. Faked sub-windows are counted in static fields,
 * which all tests in the process share.
 */
#include <dlfcn.h>
#include <iconv.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "core/browser.h"
#include "core/host/default_host.h"
#include "core/host/set_up.h"
#include "core/plugin/plugin_host.h"
#include "core/plugin/plugin_methods.h"
#include "core/plugin/plugin_queries.h"
#include "core/plugin/plugin_stream.h"
#include "layout/canvas/sub_window_funcs.h"
#include "platform/testing.h"
#include "shell/app/plugin_libraries.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fixture_file.h"
#include "tests/support/temp_device.h"
#include "tests/support/test_page.h"

using testing::HasSubstr;
using testing::Not;

namespace {

// Registration and the log's dlopen calls use the same path, so both reach the same mapped library
// and not a second copy.
const std::string kRecorder = std::string{PLUGIN_DIR} + "/recorder_plugin.so";

/// The recorder's own log, read through a handle of the test's that keeps it mapped.
class RecorderLog {
public:
    ~RecorderLog() {
        if (library_)
            dlclose(library_);
    }
    // RTLD_NOLOAD only finds a library that is already mapped, so asking the question can never be
    // what loads it.
    bool loaded() const { return dlopen(kRecorder.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr; }
    std::string take() {
        // The handle is sought again on each call until one is found, so taking the log before the
        // plug-in is loaded does no harm. From the first success on, the library stays mapped for
        // the life of this object.
        if (!library_)
            library_ = dlopen(kRecorder.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!library_)
            return "(not loaded)";
        // Taking the log also empties it, so each call gives only what was written since the one
        // before. The text is copied into the returned string.
        auto takeLog = reinterpret_cast<const char* (*)()>(dlsym(library_, "Recorder_TakeLog"));
        return takeLog();
    }

private:
    void* library_ = nullptr;
};

// A type of its own lets the create and destroy functions allocate and delete exactly the same
// class.
struct FakeWindow : THostSubWindow {};

/// Sub-windows that exist only as records, so that the plug-in gets a window.
struct WindowRecorder {
    // The balance of windows created and destroyed, not a total: it is back at 0 once every window
    // is gone, which tests check after leaving a page.
    static inline int created = 0;
    static inline int moves = 0;
    // The y of the latest move of any window. Tests compare two readings of it, since it is not
    // reset between tests.
    static inline int lastY = 0;
    // Starts from the default table, so functions not replaced here keep their default behaviour.
    // The lambdas capture nothing, because the table holds plain function pointers; that is why
    // the counters are static.
    static THostSubWindowFuncs Funcs() {
        THostSubWindowFuncs funcs = TDefaultHostSubWindowFuncs;
        funcs.CreateSubWindow = [](THostPage*, int, int, TFrame*, TPluginInstance*,
                                   THostSubWindowRequest& request) -> THostSubWindow* {
            ++created;
            auto* window = new FakeWindow;
            // The record's own address serves as the native window. It only has to be something
            // other than null, as no real window exists behind it.
            request.nativeWindow = window;
            return window;
        };
        funcs.MoveSubWindow = [](THostPage*, THostSubWindow*, int, int y) { ++moves, lastY = y; };
        funcs.ShowSubWindow = [](THostPage*, THostSubWindow*, bool) {};
        funcs.ResizeSubWindow = [](THostPage*, THostSubWindow*, int, int) {};
        funcs.DestroySubWindow = [](THostSubWindow* window) {
            --created;
            delete static_cast<FakeWindow*>(window);
        };
        return funcs;
    }
};

class PluginPage : public testing::Test {
protected:
    // The page is already built when this body runs, so its engine can be given the faked
    // sub-windows before any content is loaded. The graphics functions are passed on as they were.
    PluginPage() {
        subWindows_ = WindowRecorder::Funcs();
        TBrowser_SetHostFuncs(page.engine(), *page.engine().hostFuncs[0].gfx, subWindows_);
        EXPECT_TRUE(Shell_RegisterPluginDll(host(), kRecorder));
        // Drops whatever a library still mapped from an earlier test may hold, so that each test
        // starts with an empty log. When nothing is mapped this has no effect.
        log.take();
    }
    TPluginHost& host() { return TBrowser_GetPluginHost(page.engine()); }

private:
    // The page's windows use it to their end.
    THostSubWindowFuncs subWindows_;

protected:
    TestPage page;
    RecorderLog log;
};

TEST_F(PluginPage, RegistersALibraryWithoutLoadingIt) {
    const TPluginRecord* plugin = TPluginHost_FindPluginByName(page.engine(), "Recorder");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(TPluginRecord_GetInfo(*plugin).description,
              "Writes down what the browser asks of it");
    // The count must hold before the type at index 1 is read below.
    ASSERT_EQ(TPluginHost_CountMimeTypesOf(*plugin), 2);
    const TPluginMimeTypeInfo second =
        TPluginMimeType_GetInfo(*TPluginHost_GetMimeTypeOf(*plugin, 1));
    EXPECT_EQ(second.type, "application/x-recorder-2");
    EXPECT_EQ(second.extensions, "rec2");
    EXPECT_EQ(second.description, "Second recording");
    // The name, description and types above were all answered while the library was not mapped, so
    // they came from its file and not from running its code.
    EXPECT_FALSE(log.loaded());
}

TEST_F(PluginPage, LoadsOnFirstUseAndDeliversEveryByte) {
    page.site.Add("data.rec", "abcdefgh", "application/x-recorder");
    // With ready=3 the plug-in takes at most three bytes at a time, so the eight bytes must arrive
    // as 3, 3 and 2.
    page.Load("<embed src=data.rec type=application/x-recorder width=40 height=30 ready=3 a=1>");
    EXPECT_TRUE(log.loaded());
    // The whole log is compared, so the order counts too: initialize, new, window, then the
    // stream. The stream ends with reason 0 after all 8 bytes.
    EXPECT_EQ(log.take(),
              "initialize\n"
              "new application/x-recorder mode 1 src=data.rec type=application/x-recorder "
              "width=40 height=30 ready=3 a=1\n"
              "window 40x30\n"
              "newstream application/x-recorder http://test/data.rec\n"
              "write abc\nwrite def\nwrite gh\n"
              "destroystream 0 after 8\n");
    // Leaving the page destroys the only instance, and with it gone the library is shut down as
    // well. The log can still be read because the call above took a handle.
    page.Load("<p>next", "next.html");
    EXPECT_EQ(log.take(), "destroy\nshutdown\n");
    EXPECT_EQ(WindowRecorder::created, 0);
}

TEST_F(PluginPage, ChoosesAParkedInstancesPluginByItsDataType) {
    // Neither the name, which has no extension, nor the element, which has no type attribute,
    // tells the plug-in. Only the content type of the reply can choose it, so the instance has to
    // wait for the data.
    page.site.Add("data", "xyz", "application/x-recorder");
    page.Load("<embed src=data>");
    EXPECT_THAT(log.take(), HasSubstr("new application/x-recorder mode 1 src=data\n"));
}

TEST_F(PluginPage, TellsAFailedWriteAndSendsNothingToARefusedStream) {
    page.site.Add("data.rec", "abc", "application/x-recorder");
    page.Load("<embed src=data.rec fail-write=1>");
    // A failed write ends the stream with reason 1, and the refused bytes are not counted as
    // delivered, hence 0.
    EXPECT_THAT(log.take(), HasSubstr("write failed\ndestroystream 1 after 0\n"));
    page.Load("<embed src=data.rec refuse=1>", "refused.html");
    const std::string refused = log.take();
    // The plug-in is offered the stream and refuses it. As the stream was never accepted, there
    // must be neither data nor a closing call for it.
    EXPECT_THAT(refused, HasSubstr("newstream"));
    EXPECT_THAT(refused, Not(HasSubstr("write")));
    EXPECT_THAT(refused, Not(HasSubstr("destroystream")));
}

TEST_F(PluginPage, FiresTheInstanceTimer) {
    page.Load("<embed type=application/x-recorder timer=100>");
    // Discards the calls made while starting, so that only the timer's own lines can appear below.
    log.take();
    // Tests both sides of the limit: nothing after 99, exactly one call when the 100th is reached.
    page.Advance(99);
    EXPECT_EQ(log.take(), "");
    page.Advance(1);
    EXPECT_EQ(log.take(), "timer\n");
}

TEST(PluginFolder, PassesOverFilesThatAreNoPluginLibrary) {
    TempDevice device;
    const std::string library = ReadWholeFile(kRecorder);
    device.Write("Program Files/Brimlark3/Plugins/notes.so", "just text");
    // The first 200 bytes still begin like a real library, ELF header included, but what the
    // header points to is cut off. The reader has to notice that and not trust the opening bytes
    // alone.
    device.Write("Program Files/Brimlark3/Plugins/short.so", library.substr(0, 200));
    device.Write("Program Files/Brimlark3/Plugins/whole.so", library);
    TestPage page;
    Shell_RegisterPluginFolder(TBrowser_GetPluginHost(page.engine()),
                               "\\Program Files\\Brimlark3\\Plugins\\");
    // Exactly one plug-in means that the two bad files were passed over without stopping the
    // search, and that index 0 may be read next.
    ASSERT_EQ(TPluginHost_CountPlugins(page.engine()), 1);
    EXPECT_THAT(
        std::string{TPluginRecord_GetInfo(*TPluginHost_GetPluginAt(page.engine(), 0)).fileName},
        "whole.so");
}

TEST(PluginSuffixes, MatchTheExtensionInAnyCase) {
    // The less obvious cases: "smp" has no dot and so no extension, though it equals a list entry;
    // "smp3" must not match by its beginning; a comma, a space or both may separate entries; and
    // in "a.b.html" the last dot decides.
    const struct {
        const char* name;
        const char* list;
        bool matches;
    } cases[] = {
        {"a.SMP", "smp, smp2", true},   {"a.smp2", "smp, smp2", true},
        {"a.smp3", "smp, smp2", false}, {"smp", "smp, smp2", false},
        {"b.TXT", "txt,html", true},    {"b.TXT", "txt html", true},
        {"noext", "txt", false},        {"a.b.html", "txt,html", true},
    };
    for (auto [name, list, matches] : cases)
        EXPECT_EQ(TFileName_ExtensionInList(name, list), matches) << name << " in " << list;
}

}  // namespace

namespace {

TEST_F(PluginPage, AScriptCallsAPublishedMethod) {
    // Four things are tried: the arguments reach the plug-in and its answer comes back, an
    // unpublished name reads as undefined, two reads of a method give the same function, and
    // calling the method on another object throws a TypeError.
    page.Load(
        "<embed id=p type=application/x-recorder>"
        "<script>var p = document.getElementById('p');"
        "alert(p.echo(1, 'b') + ' ' + typeof p.missing + ' ' + (p.echo == p.echo));"
        "try { p.echo.call(document, 2); } catch (e) { alert(e.name); }</script>");
    EXPECT_THAT(page.alerts(), testing::ElementsAre("1,b undefined true", "TypeError"));
    EXPECT_THAT(log.take(), HasSubstr("echo 1,b\n"));
}

}  // namespace

namespace {

TEST_F(PluginPage, TellsThePluginWhenItsStreamIsCutOff) {
    // The site holds the reply back after four of its eight bytes, so the stream is still open
    // when the next page is loaded.
    page.site.Add("data.rec", "abcdefgh", "application/x-recorder").stallAt = 4;
    page.Load("<embed src=data.rec type=application/x-recorder>");
    // Taking the log now keeps the library mapped after the browser lets it go.
    std::string written = log.take();
    page.Load("<p>next", "next.html");
    written += log.take();
    // The stream is closed before its instance is destroyed, and the library shut down last.
    // Reason 2 sets leaving the page apart from the failures, which give 1.
    EXPECT_THAT(written, HasSubstr("write abcd\ndestroystream 2 after 4\ndestroy\nshutdown\n"));
}

TEST_F(PluginPage, MovesItsWindowWithTheScrolledPage) {
    // The tall blocks above and below make the page long enough to scroll by 100.
    page.Load(
        "<div style='height:200px'></div><embed type=application/x-recorder height=20>"
        "<div style='height:400px'></div>");
    page.Paint();
    // Read after a paint, when the window has been placed. Scrolling down by 100 must then lower y
    // by exactly 100.
    const int shown = WindowRecorder::lastY;
    TFrame_ScrollToForHost(page.engine(), &page.frame(), 0, 100);
    page.Run();
    page.Paint();
    EXPECT_EQ(WindowRecorder::lastY, shown - 100);
}

}  // namespace

namespace {

/// A version block as the registration writer lays it out, with room to damage it.
std::string Utf16(std::string_view text) {
    std::string out;
    // Puts a zero byte after each character, low byte first, which is right for ASCII only. With
    // the closing zero character, "a/b" becomes 8 bytes.
    for (char c : text)
        out += {c, '\0'};
    return out + std::string(2, '\0');
}

std::string Pad(std::string data) {
    // Rounds the size up to a multiple of four: 38 becomes 40, while 40 and 0 stay as they are.
    data.resize((data.size() + 3) / 4 * 4, '\0');
    return data;
}

// Lays out three 16-bit words (length, value length, type), the key, the value and the children,
// with each part starting on a multiple of four. For the key "MIMEType" and the text "a/b" that is
// 6 + 18 = 24 bytes, plus 8 for the value, so 32 in all.
std::string Block(std::string_view key, std::string value, uint16_t valueLength, uint16_t type,
                  const std::vector<std::string>& children = {}) {
    std::string data = Pad(std::string(6, '\0') + Utf16(key));
    if (!value.empty())
        data = Pad(data + value);
    // Padding goes before each child and not after the last one, so the length written below ends
    // where the last child ends.
    for (const std::string& child : children)
        data = Pad(data) + child;
    const auto put = [&data](size_t at, uint16_t word) {
        // The words are stored low byte first, whatever the byte order of the machine that runs
        // the test.
        data[at] = static_cast<char>(word & 0xff);
        data[at + 1] = static_cast<char>(word >> 8);
    };
    // Written last, because the length is known only when the value and all children are in place.
    // The first six bytes were kept free for these words.
    put(0, static_cast<uint16_t>(data.size()));
    put(2, valueLength);
    put(4, type);
    return data;
}

std::string Resource(std::string_view language, std::string_view key, std::string_view text) {
    // The value length of a text counts characters with the closing zero, so "a/b" gives 4 and not
    // 8. The outer block's 52, by contrast, counts bytes.
    const std::string string = Block(key, Utf16(text), static_cast<uint16_t>(text.size() + 1), 1);
    return Block("VS_VERSION_INFO", std::string(52, 'F'), 52, 0,
                 {Block("StringFileInfo", "", 0, 1, {Block(language, "", 0, 1, {string})})});
}

std::optional<std::string> Query(const std::string& block, std::string_view key) {
    // The path spells the language in lower case, so a block written with capitals tests the
    // comparison.
    const auto found =
        Shell_QueryVersionValue(block, std::string{"\\StringFileInfo\\040904e4\\"}.append(key));
    if (!found)
        return std::nullopt;
    // Copies the value out, since the reader's answer points into the block.
    return std::string{found->value};
}

TEST(VersionResource, FindsAValueByItsLanguageInAnyCaseAndItsKeyExactly) {
    const std::string block = Resource("040904E4", "MIMEType", "a/b");
    // The value comes back as stored, in two-byte characters and with its closing zero.
    EXPECT_EQ(Query(block, "MIMEType"), Utf16("a/b"));
    EXPECT_EQ(Query(block, "mimetype"), std::nullopt);
    // A lone backslash asks for the outermost block's own value, here the 52 filler bytes.
    const auto fixed = Shell_QueryVersionValue(block, "\\");
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->value, std::string(52, 'F'));
}

TEST(VersionResource, StaysInsideADamagedBlock) {
    const std::string whole = Resource("040904e4", "MIMEType", "a/b");
    // Tries every shorter length, so a cut falls once inside each header, key, padding and value,
    // while the headers still claim their full lengths. Finding nothing is a fair answer; an
    // answer that reaches past the cut is not.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        const std::string shortened = whole.substr(0, cut);
        const auto found =
            Shell_QueryVersionValue(shortened, "\\StringFileInfo\\040904e4\\MIMEType");
        if (found) {
            EXPECT_GE(found->value.data(), shortened.data());
            EXPECT_LE(found->value.data() + found->value.size(),
                      shortened.data() + shortened.size());
        }
    }
    // A value that claims more characters than its block holds gives only what is there.
    std::string swollen = whole;
    // The key starts 6 bytes into its block and the value length stands at byte 2, so it lies 4
    // bytes before the key. The last match is used because the text block is the innermost and
    // comes last.
    const size_t valueLength = swollen.rfind(Utf16("MIMEType")) - 4;
    // The two bytes make 0x7fff, a claim of 32767 characters where the block holds 4.
    swollen[valueLength] = '\xff';
    swollen[valueLength + 1] = '\x7f';
    const auto found = Shell_QueryVersionValue(swollen, "\\StringFileInfo\\040904e4\\MIMEType");
    ASSERT_TRUE(found);
    EXPECT_LE(found->value.data() + found->value.size(), swollen.data() + swollen.size());
}

}  // namespace

namespace {

TEST_F(PluginPage, FetchesAUrlWithoutLettingItBreakTheRequestLine) {
    page.site.Add("more.rec", "zz", "application/x-recorder");
    // The second address carries a carriage return and a line feed as character references, which
    // the parser turns into real ones. Sent as they are, they would start a header line of their
    // own in the request.
    page.Load(
        "<embed type=application/x-recorder fetch='more.rec'>"
        "<embed type=application/x-recorder fetch='x&#13;&#10;Injected: 1'>");
    const std::string calls = log.take();
    EXPECT_THAT(calls, HasSubstr("fetch 0\n"));
    // Data that a plug-in fetches for itself arrives as a stream of its own, like that of the src
    // attribute.
    EXPECT_THAT(calls,
                HasSubstr("newstream application/x-recorder http://test/more.rec\nwrite zz\n"));
    for (const MemorySite::Request& request : page.site.requests)
        EXPECT_EQ(request.url.find_first_of("\r\n"), std::string::npos) << request.url;
    EXPECT_THAT(page.site.requestedNames(), testing::Contains("more.rec"));
}

}  // namespace

namespace {

TEST_F(PluginPage, ADisabledTypeFindsNoPluginAndGivesBackItsContent) {
    TBrowser& engine = page.engine();
    const MimeType type =
        TMimeTypes_Lookup(engine.mimeTypes, "application/x-recorder", MimeLookup::ByName);
    // Remembers the handler in use before the change, to check that enabling the type brings back
    // the same one.
    TLoadHandler* shown = TLoadHandlerRegistry_GetHandlerForId(engine.loadHandlers, type);
    ASSERT_TRUE(TPluginHost_EnableMimeType(host(), type, false));
    EXPECT_FALSE(TPluginHost_IsMimeTypeEnabled(host(), type));
    // The name carries the plug-in's extension, so this also shows that a disabled type is not
    // found by way of the suffix.
    EXPECT_EQ(TPluginHost_FindPlugin(host(), "application/x-recorder", "a.rec"), nullptr);
    EXPECT_NE(TLoadHandlerRegistry_GetHandlerForId(engine.loadHandlers, type), shown);
    ASSERT_TRUE(TPluginHost_EnableMimeType(host(), type, true));
    EXPECT_TRUE(TPluginHost_IsMimeTypeEnabled(host(), type));
    EXPECT_EQ(TLoadHandlerRegistry_GetHandlerForId(engine.loadHandlers, type), shown);
    // HTML is not a plug-in's type, and so cannot be switched off here.
    EXPECT_FALSE(TPluginHost_EnableMimeType(host(), MimeType::Html, false));
}

}  // namespace

namespace {

TEST(AppletPlugin, GetsTheAppletsParametersAndSize) {
    const std::string library = std::string{PLUGIN_DIR} + "/applet_recorder.so";
    // Declared before the page, so that it is destroyed after it: the page's windows use this
    // table until they go.
    const THostSubWindowFuncs subWindows = WindowRecorder::Funcs();
    TestPage page;
    TBrowser_SetHostFuncs(page.engine(), *page.engine().hostFuncs[0].gfx, subWindows);
    ASSERT_TRUE(Shell_RegisterPluginDll(TBrowser_GetPluginHost(page.engine()), library));
    // The applet element names no type, yet has to find the plug-in for Java. Its param children
    // are passed as further arguments after the element's own attributes.
    page.Load("<applet code=Clock.class width=30 height=20><param name=zone value=UTC></applet>");
    // Taken after the page has loaded the library. With RTLD_NOLOAD, a null handle means that the
    // applet did not cause it to be loaded.
    void* handle = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(handle, nullptr);
    auto takeLog = reinterpret_cast<const char* (*)()>(dlsym(handle, "Recorder_TakeLog"));
    EXPECT_THAT(std::string{takeLog()},
                HasSubstr("new application/x-java mode 1 code=Clock.class width=30 height=20 "
                          "zone=UTC\nwindow 30x20\n"));
    dlclose(handle);
}

}  // namespace

namespace {

TEST(BrowserFuncs, AnswerEmptyTextsAndRefuseWhatTheyCannotDo) {
    const NPNetscapeFuncs& browser = TPluginHost_GetNetscapeFuncs();
    const TPluginExtFuncs& ext = TPluginHost_GetExtFuncs();
    EXPECT_EQ(browser.size, sizeof(NPNetscapeFuncs));
    EXPECT_EQ(ext.size, sizeof(TPluginExtFuncs));
    // Null stands for an instance throughout this test: each function must cope with having none
    // and answer with an empty text or an error.
    EXPECT_STREQ(browser.uagent(nullptr), "");
    EXPECT_EQ(browser.status(nullptr, nullptr), 0);
    EXPECT_EQ(browser.posturl(nullptr, "http://test/", "_self", 0, "", true), NPERR_GENERIC_ERROR);
    EXPECT_EQ(browser.geturl(nullptr, "http://test/", nullptr), NPERR_GENERIC_ERROR);

    const TPluginExtFuncs* answered = nullptr;
    // A refused variable must leave the caller's pointer untouched, which the null check after it
    // proves. The known variable gives the address of the one shared table.
    EXPECT_EQ(browser.getvalue(nullptr, kPluginExtVariable + 1, &answered), NPERR_GENERIC_ERROR);
    EXPECT_EQ(answered, nullptr);
    EXPECT_EQ(browser.getvalue(nullptr, kPluginExtVariable, &answered), NPERR_NO_ERROR);
    EXPECT_EQ(answered, &ext);

    // Null would tell the plug-in that memory ran out.
    for (char* (*copy)(NPP) : {ext.GetProxyHost, ext.GetNoProxyList, ext.GetDocumentUrl}) {
        // Each text belongs to the caller, who gives it back through the browser's own memfree.
        char* text = copy(nullptr);
        ASSERT_NE(text, nullptr);
        EXPECT_STREQ(text, "");
        browser.memfree(text);
    }
}

}  // namespace

namespace {

TEST(PluginFiles, ReplaceAnOlderLongerFileAndGoWithTheDocument) {
    TempDevice device;
    // The old content is longer than the new, so if the file were overwritten without being cut
    // first, its tail would show in the comparison below.
    device.Write("Windows/Temp/stream.tmp", "an older and much longer file");
    THostSubWindowFuncs subWindows = WindowRecorder::Funcs();
    // The name is allocated with strdup, so the Free function set next has to release it with
    // std::free. The two must be changed together.
    subWindows.GetTempFileName = [] { return strdup("\\Windows\\Temp\\stream.tmp"); };
    subWindows.Free = [](char* name) { std::free(name); };
    TestPage page;
    TBrowser_SetHostFuncs(page.engine(), *page.engine().hostFuncs[0].gfx, subWindows);
    ASSERT_TRUE(Shell_RegisterPluginDll(TBrowser_GetPluginHost(page.engine()), kRecorder));
    RecorderLog log;
    page.site.Add("data.rec", "abc", "application/x-recorder");
    page.Load("<embed src=data.rec type=application/x-recorder as-file=1>");
    // The file's name is announced after the last write, when the content is complete, and before
    // the stream is closed.
    EXPECT_THAT(log.take(), HasSubstr("write abc\nasfile \\Windows\\Temp\\stream.tmp\n"
                                      "destroystream 0 after 3\n"));
    EXPECT_EQ(device.Read("Windows/Temp/stream.tmp"), "abc");
    // The file lives as long as the document that shows the plug-in; leaving the page removes it.
    page.Load("<p>next", "next.html");
    EXPECT_FALSE(std::filesystem::exists(device.root / "Windows/Temp/stream.tmp"));
}

}  // namespace

namespace {

/// What the plug-ins below were asked.
std::vector<std::string> gBareCalls;

// Registers a plug-in made only of function pointers inside the test, with no library file behind
// it. The type doubles as the plug-in's name, and entries that the caller does not set keep their
// initial value.
TPluginRecord* RegisterBare(TPluginHost& host, std::string_view type, NPPluginFuncs funcs) {
    TPluginRegistration info;
    info.name = TStrHandle_FromBytes(type);
    info.description = TStrHandle_FromBytes("");
    info.mimeTypes = TStrHandle_FromBytes(type);
    info.suffixes = TStrHandle_FromBytes("");
    info.typeDescriptions = TStrHandle_FromBytes("");
    info.funcs = funcs;
    // Set here for all callers, whose tables name only the functions they test.
    info.funcs.size = sizeof(NPPluginFuncs);
    info.builtin = true;
    return TPluginHost_Register(host, info);
}

TEST(PluginEntries, APluginWithoutNewOrNewStreamGetsNoInstanceOrNoData) {
    TestPage page;
    TPluginHost& host = TBrowser_GetPluginHost(page.engine());
    const auto write = [](NPP, NPStream*, int32_t, int32_t length, void*) -> int32_t {
        gBareCalls.push_back("write");
        return length;
    };
    const auto setWindow = [](NPP, NPWindow*) -> NPError {
        gBareCalls.push_back("window");
        return NPERR_NO_ERROR;
    };
    // This plug-in has every entry but the one that makes an instance. The others would each log a
    // call, so silence shows that none is used without an instance.
    ASSERT_NE(
        RegisterBare(host, "application/x-no-new",
                     {.setwindow = setWindow,
                      .newstream = [](NPP, NPMIMEType, NPStream*, uint8_t, uint16_t*) -> NPError {
                          gBareCalls.push_back("newstream");
                          return NPERR_NO_ERROR;
                      },
                      .write = write}),
        nullptr);
    // This one makes an instance but cannot be offered a stream. Its write function is there only
    // to show that data is not sent without that offer.
    ASSERT_NE(RegisterBare(host, "application/x-no-stream",
                           {.newp = [](NPMIMEType, NPP, uint16_t, int16_t, char*[], char*[],
                                       NPSavedData*) -> NPError {
                                gBareCalls.push_back("new");
                                return NPERR_NO_ERROR;
                            },
                            .write = write}),
              nullptr);
    page.site.Add("a.bin", "abc", "application/x-no-new");
    page.site.Add("b.bin", "abc", "application/x-no-stream");
    page.Load(
        "<embed src=a.bin type=application/x-no-new width=10 height=10>"
        "<embed src=b.bin type=application/x-no-stream hidden>");
    // The exact list matters: a single "new" from the second plug-in, and no window, newstream or
    // write from either.
    EXPECT_THAT(gBareCalls, testing::ElementsAre("new"));
}

}  // namespace

namespace {

class PluginInBrowser : public BrowserTest {};

TEST_F(PluginInBrowser, TellsThePluginWhenTheNetworkCutsItsDataOff) {
    // The library is copied into the program folder before the browser starts, and its path there
    // is kept so that the handle below finds this copy.
    const std::string library =
        device.Write("Program Files/Brimlark3/Plugins/recorder.so", ReadWholeFile(kRecorder))
            .string();
    // The header promises 10 bytes, but the server closes the connection after 4, so the browser
    // can tell a broken transfer from a finished one.
    server.Serve("/cut.rec", HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Type: "
                                            "application/x-recorder\r\nContent-Length: 10\r\n\r\n"
                                            "abcd")
                                 .ThenClose());
    server.Serve("/p.html", HttpReply::Ok("<embed src=cut.rec type=application/x-recorder>"));
    Start();
    Open(server.Url("/p.html"));
    void* plugin = dlopen(library.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(plugin, nullptr);
    auto takeLog = reinterpret_cast<const char* (*)()>(dlsym(plugin, "Recorder_TakeLog"));
    std::string log;
    EXPECT_TRUE(platform::testing::RunUntil([&] {
        // The log is emptied by each take, so the pieces are joined until the closing line has
        // come in. The data arrives over a real connection and may be spread over several polls.
        log += takeLog();
        return log.find("destroystream") != std::string::npos;
    }));
    // The four bytes that did arrive are still delivered, and the stream then ends with reason 1,
    // not with the 0 of a complete one.
    EXPECT_THAT(log, HasSubstr("write abcd\ndestroystream 1 after 4\n"));
    dlclose(plugin);
}

}  // namespace

namespace {

TEST_F(PluginPage, OffersNothingToAPluginThatIsNotReady) {
    page.site.Add("data.rec", "abc", "application/x-recorder");
    // A negative answer must not read as a length, nor may waiting spin the tick.
    for (const char* ready : {"0", "-1"}) {
        page.Load(
            std::string{"<embed src=data.rec type=application/x-recorder ready="} + ready + ">",
            std::string{"ready"} + ready + ".html");
        // Leaves time for the browser to ask again several times. The plug-in's answer does not
        // change, so no data may follow.
        page.Advance(200);
        EXPECT_THAT(log.take(), Not(HasSubstr("write a"))) << ready;
    }
}

TEST(PluginMethods, ReplacingTheMethodsReleasesThoseBefore) {
    const auto method = [](NPP, const TPluginMethodEntry*, int32_t, const char* const*,
                           TPluginMethodResult*) -> NPError { return NPERR_NO_ERROR; };
    const TPluginMethodEntry methods[] = {{"first", method}, {"second", method}};
    const TPluginMethodEntry broken[] = {{"first", method}, {nullptr, method}};
    TPluginHost host;
    TPluginRecord plugin;
    ASSERT_EQ(TPluginObject_SetNodeList(host, plugin, {2, methods}), Status::Ok);
    // Measured after the first list is in place. Setting an equal list must come back to this same
    // figure, which holds only if the first one was released.
    const size_t inUse = TMem_BytesInUse();
    ASSERT_EQ(TPluginObject_SetNodeList(host, plugin, {2, methods}), Status::Ok);
    EXPECT_EQ(TMem_BytesInUse(), inUse);
    // The second entry has no name. The whole list is refused and the one before it is gone too,
    // so the plug-in is left with no methods and not with half a list.
    EXPECT_EQ(TPluginObject_SetNodeList(host, plugin, {2, broken}), Status::BadArgument);
    EXPECT_EQ(plugin.methods, nullptr);
}

}  // namespace

namespace {

TEST(PluginEntries, AScriptReadsPastAPluginThatPublishesNothing) {
    TestPage page;
    ASSERT_NE(RegisterBare(
                  TBrowser_GetPluginHost(page.engine()), "application/x-refuses",
                  {.newp = [](NPMIMEType, NPP, uint16_t, int16_t, char*[], char*[],
                              NPSavedData*) -> NPError { return NPERR_NO_ERROR; },
                   .getvalue = [](NPP, int32_t, void*) -> NPError { return NPERR_GENERIC_ERROR; }}),
              nullptr);
    page.Load(
        "<embed id=p type=application/x-refuses>"
        "<script>alert(typeof document.getElementById('p').missing)</script>");
    EXPECT_THAT(page.alerts(), testing::ElementsAre("undefined"));
}

/// The argument count that the plug-in below was given last.
int16_t gArgumentCount = 0;

TEST(PluginEntries, CountsAtMostWhatNpapiCanHoldOfAnElementsArguments) {
    TestPage page;
    TPluginHost& host = TBrowser_GetPluginHost(page.engine());
    ASSERT_NE(RegisterBare(host, "application/x-counts",
                           {.newp = [](NPMIMEType, NPP, uint16_t, int16_t argc, char*[], char*[],
                                       NPSavedData*) -> NPError {
                               gArgumentCount = argc;
                               return NPERR_NO_ERROR;
                           }}),
              nullptr);
    // An instance needs a frame to live in, and an empty page provides one.
    page.Load("<p>");
    // NPAPI passes the count as a signed 16-bit number. Merely cut to that size, 40000 would turn
    // into -25536 and 70000 into 4464; both must stop at 32767.
    const struct {
        size_t given;
        int16_t counted;
    } cases[] = {{3, 3}, {INT16_MAX, INT16_MAX}, {40000, INT16_MAX}, {70000, INT16_MAX}};
    for (auto [given, counted] : cases) {
        const std::vector<TPluginArgument> arguments(given, {"a", "1"});
        TPluginInstance* instance = nullptr;
        ASSERT_EQ(TPluginHost_NewInstance(
                      page.frame(),
                      {.mimeType = "application/x-counts", .hidden = true, .arguments = arguments},
                      instance),
                  Status::Ok);
        EXPECT_EQ(gArgumentCount, counted) << given;
        // Each instance is destroyed before the next round, so only one exists at a time.
        TPluginHost_DestroyInstance(host, *instance);
    }
}

TEST(PluginEntries, APluginWithOnlyNewAndNewStreamTakesAFileQuietly) {
    THostSubWindowFuncs subWindows = WindowRecorder::Funcs();
    subWindows.GetTempFileName = [] { return strdup("\\Windows\\Temp\\quiet.tmp"); };
    subWindows.Free = [](char* name) { std::free(name); };
    TempDevice device;
    device.Write("Windows/Temp/quiet.tmp", "");
    TestPage page;
    TBrowser_SetHostFuncs(page.engine(), *page.engine().hostFuncs[0].gfx, subWindows);
    // There is no write, no file call, no window call and no destroy. The host has to test each
    // entry before using it, all the way from loading the page to leaving it.
    ASSERT_NE(RegisterBare(
                  TBrowser_GetPluginHost(page.engine()), "application/x-quiet",
                  {.newp = [](NPMIMEType, NPP, uint16_t, int16_t, char*[], char*[],
                              NPSavedData*) -> NPError { return NPERR_NO_ERROR; },
                   .newstream = [](NPP, NPMIMEType, NPStream*, uint8_t, uint16_t* type) -> NPError {
                       *type = NP_ASFILE;
                       return NPERR_NO_ERROR;
                   }}),
              nullptr);
    page.site.Add("q.bin", "abc", "application/x-quiet");
    page.Load("<embed src=q.bin type=application/x-quiet width=10 height=10>");
    // The file is filled by the browser itself, so it is complete even though the plug-in can take
    // no data.
    EXPECT_EQ(device.Read("Windows/Temp/quiet.tmp"), "abc");
    page.Load("<p>next", "next.html");
    EXPECT_EQ(WindowRecorder::created, 0);
}

}  // namespace

namespace {

TEST(PluginBitmaps, LayTranslucentPixelsOverTheBackground) {
    // The second argument of TPixel_Make measures transparency, not cover. Over white, black at
    // 128 gives 255 * 128 / 255 = 128, which is 0x80 in each channel; red at 1 is nearly solid and
    // lets only 1 of green and blue through. The result is always opaque.
    const struct {
        TPixel pixel;
        TPixel flattened;
    } cases[] = {
        {TPixel_Make(0x123456, kOpaque), TPixel_Make(0x123456, kOpaque)},
        {TPixel_Make(kBlack, 128), TPixel_Make(0x808080, kOpaque)},
        {kTransparentPixel, TPixel_Make(kWhite, kOpaque)},
        {TPixel_Make(0xFF0000, 1), TPixel_Make(0xFF0101, kOpaque)},
    };
    TBitmap bitmap;
    ASSERT_TRUE(TBitmap_Allocate(bitmap, PixelFormat::Argb32, std::size(cases), 1));
    // The pixels are filled in by hand and not by a decoder, so the row has to be marked as
    // present.
    bitmap.decodedRows = 1;
    for (size_t i = 0; i < std::size(cases); ++i)
        TBitmap_Row(bitmap, 0)[i] = cases[i].pixel;
    TPluginHost_GetExtFuncs().BlendBitmapOverBackground(nullptr, &bitmap, kWhite);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(TBitmap_Row(bitmap, 0)[i], cases[i].flattened) << i;
}

}  // namespace

namespace {

TEST_F(PluginPage, AMethodWorksAgainOnTheNextPageThatShowsThePlugin) {
    const std::string page1 =
        "<embed id=p type=application/x-recorder>"
        "<script>alert(document.getElementById('p').echo('once'))</script>";
    page.Load(page1);
    // Leaving the page shuts the plug-in down, so the methods it published the first time cannot
    // simply be kept. The third page shows that they are published anew.
    page.Load("<p>between", "between.html");
    page.Load(page1, "again.html");
    EXPECT_THAT(page.alerts(), testing::ElementsAre("once", "once"));
}

}  // namespace

namespace {

TEST_F(PluginPage, ScriptsListThePluginsAndTheirTypes) {
    // Looks the plug-in up by name and the type by its own name, then follows enabledPlugin back
    // from the type to the plug-in. A type that nobody registered reads as undefined.
    page.Load(
        "<script>var p = navigator.plugins['Recorder'];"
        "var t = navigator.mimeTypes['application/x-recorder-2'];"
        "alert(navigator.plugins.length + ' ' + p.name + ' ' + p.length + ' ' + p[1].type);"
        "alert(t.suffixes + ' ' + t.description + ' ' + t.enabledPlugin.name);"
        "alert(typeof navigator.mimeTypes['text/x-none']);</script>");
    EXPECT_THAT(page.alerts(), testing::ElementsAre("1 Recorder 2 application/x-recorder-2",
                                                    "rec2 Second recording Recorder", "undefined"));
}

TEST_F(PluginPage, RefreshingThePluginsReloadsAPageThatShowsOne) {
    // Counts all requests for that name since the test began, so a reload shows as one more.
    const auto loads = [this](std::string_view name) {
        const std::vector<std::string> names = page.site.requestedNames();
        return std::count(names.begin(), names.end(), name);
    };
    const std::string_view buttons =
        "<button id=keep onclick='navigator.plugins.refresh(false)'>keep</button>"
        "<button id=reload onclick='navigator.plugins.refresh(true)'>reload</button>";
    page.Load(std::string{buttons} + "<embed type=application/x-recorder>", "shows.html");
    page.Click("keep");
    // With false the list is refreshed but the page stays, so its count does not move. With true a
    // page that shows a plug-in is loaded once more, and a page without one is left alone.
    EXPECT_EQ(loads("shows.html"), 1);
    page.Click("reload");
    EXPECT_EQ(loads("shows.html"), 2);
    page.Load(buttons, "plain.html");
    page.Click("reload");
    EXPECT_EQ(loads("plain.html"), 1);
}

}  // namespace

namespace {

TEST_F(PluginPage, PostsIntoAFrameButNotAFileNorIntoItsOwnStream) {
    page.site.Add("done.html", "<p>posted");
    page.Load(
        "<embed type=application/x-recorder post-file=done.html>"
        "<embed type=application/x-recorder post-nowhere=done.html>");
    EXPECT_THAT(log.take(),
                testing::AllOf(HasSubstr("post-file 1\n"), HasSubstr("post-nowhere 1\n")));
    // Both calls were refused with an error, and this makes sure that no request went out before
    // the refusal.
    EXPECT_THAT(page.site.requestedNames(), Not(testing::Contains("done.html")));

    page.Load("<embed type=application/x-recorder post=done.html>", "posting.html");
    EXPECT_THAT(log.take(), HasSubstr("post 0\n"));
    // The reply to the post becomes the page itself, and the request that fetched it is the last
    // one, sent as a post with the plug-in's data.
    EXPECT_EQ(page.url(), MemorySite::UrlOf("done.html"));
    ASSERT_FALSE(page.site.requests.empty());
    const MemorySite::Request& posted = page.site.requests.back();
    EXPECT_TRUE(posted.isPost);
    EXPECT_EQ(posted.body, "posted");

    page.Load("<embed type=application/x-recorder post='a/b&#13;&#10;Injected: 1'>", "forged.html");
    // Proves that the request with the forged address was really sent; without it the loop below
    // could pass for want of anything to check.
    ASSERT_THAT(page.site.requests.back().url, HasSubstr("Injected"));
    for (const MemorySite::Request& request : page.site.requests)
        EXPECT_EQ(request.url.find_first_of("\r\n"), std::string::npos) << request.url;
}

/// The text in UTF-8, from the charset of that name; "(failed)" when iconv cannot convert it.
std::string ToUtf8(const std::string& text, const std::string& charset) {
    iconv_t converter = iconv_open("UTF-8", charset.c_str());
    if (converter == reinterpret_cast<iconv_t>(-1))
        return "(failed)";
    // A character takes at least one byte in the source and at most four in UTF-8, so four times
    // the length is enough. The four bytes of "caf\xe9" get room for 16 and use 5.
    std::string out(text.size() * 4, '\0');
    // iconv's signature asks for a pointer to non-const characters, though it only reads the
    // input.
    char* in = const_cast<char*>(text.data());
    size_t inLeft = text.size();
    char* to = out.data();
    size_t outLeft = out.size();
    const size_t converted = iconv(converter, &in, &inLeft, &to, &outLeft);
    // Closed before the result is looked at, so the failing path releases the converter too.
    iconv_close(converter);
    if (converted == static_cast<size_t>(-1))
        return "(failed)";
    out.resize(out.size() - outLeft);
    return out;
}

TEST_F(PluginPage, NamesTheCharsetInWhichItsParametersArrive) {
    // Each value is given twice: as the page's bytes in its own charset, and as the same text in
    // UTF-8 to compare with.
    const struct {
        const char* charset;
        const char* value;  // in that charset
        const char* utf8;
    } cases[] = {
        {"windows-1252", "caf\xe9", "caf\xc3\xa9"},
        {"shift_jis", "\x93\xfa\x96\x7b", "\xe6\x97\xa5\xe6\x9c\xac"},
        {"euc-jp", "\xc6\xfc\xcb\xdc", "\xe6\x97\xa5\xe6\x9c\xac"},
    };
    for (auto [charset, value, utf8] : cases) {
        page.Load(std::string{"<meta http-equiv=Content-Type content='text/html; charset="} +
                  charset + "'><embed type=application/x-recorder settings=1 text='" + value +
                  "'>");
        const std::string got = log.take();
        // The plug-in logs the charset that the browser names and the bytes it was given. The test
        // does not say which charset that must be, only that decoding the bytes with it gives the
        // right text.
        const size_t named = got.find("charset ");
        const size_t text = got.find(" text=");
        ASSERT_NE(named, std::string::npos) << charset;
        ASSERT_NE(text, std::string::npos) << charset;
        // Skips the 8 characters of "charset " and reads to the end of the line; the text below is
        // cut out the same way after the 6 of " text=".
        const std::string held = got.substr(named + 8, got.find('\n', named) - named - 8);
        const std::string bytes = got.substr(text + 6, got.find('\n', text) - text - 6);
        EXPECT_EQ(ToUtf8(bytes, held), utf8) << charset << " held as " << held;
    }
}

TEST_F(PluginPage, GivesEmptyTextsForSettingsThatHaveNone) {
    page.Load("<embed type=application/x-recorder settings=1>");
    // The first two settings have no value and must come as empty texts. The third is the address
    // of the page, which Load names index.html when it is given no other.
    EXPECT_THAT(log.take(), HasSubstr("setting ''\nsetting ''\nsetting '" +
                                      MemorySite::UrlOf("index.html") + "'\n"));
}

}  // namespace

namespace {

TEST_F(PluginPage, ShowsContentOfItsTypeAsAFullPage) {
    page.site.Add("whole.rec", "abcdef", "application/x-recorder");
    page.Load("<p>first");
    // The content is opened by itself, with no element around it. The plug-in is told so by mode
    // 2, where embedded content gets mode 1, and the data still reaches it as a stream.
    page.Open("whole.rec");
    EXPECT_THAT(log.take(), testing::AllOf(HasSubstr("new application/x-recorder mode 2"),
                                           HasSubstr("write abcdef\ndestroystream 0 after 6\n")));
    EXPECT_EQ(page.url(), MemorySite::UrlOf("whole.rec"));
}

}  // namespace
