#include <dlfcn.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "core/browser.h"
#include "core/host/default_host.h"
#include "core/host/set_up.h"
#include "core/host/sub_window_funcs.h"
#include "core/plugin/plugin_host.h"
#include "core/plugin/plugin_queries.h"
#include "core/plugin/plugin_stream.h"
#include "shell/app/plugin_libraries.h"
#include "tests/support/temp_device.h"
#include "tests/support/test_page.h"

using testing::HasSubstr;
using testing::Not;

namespace {

const std::string kRecorder = std::string{PLUGIN_DIR} + "/recorder_plugin.so";

/// The recorder's own log, read through a handle of the test's that keeps it mapped.
class RecorderLog {
public:
    ~RecorderLog() {
        if (library_)
            dlclose(library_);
    }
    bool loaded() const { return dlopen(kRecorder.c_str(), RTLD_NOW | RTLD_NOLOAD) != nullptr; }
    std::string take() {
        if (!library_)
            library_ = dlopen(kRecorder.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (!library_)
            return "(not loaded)";
        auto takeLog = reinterpret_cast<const char* (*)()>(dlsym(library_, "Recorder_TakeLog"));
        return takeLog();
    }

private:
    void* library_ = nullptr;
};

struct FakeWindow : THostSubWindow {};

/// Sub-windows that exist only as records, so that the plug-in gets a window.
struct WindowRecorder {
    static inline int created = 0;
    static inline int moves = 0;
    static inline int lastY = 0;
    static THostSubWindowFuncs Funcs() {
        THostSubWindowFuncs funcs = TDefaultHostSubWindowFuncs;
        funcs.CreateSubWindow = [](THostPage*, int, int, TFrame*, TPluginInstance*,
                                   THostSubWindowRequest& request) -> THostSubWindow* {
            ++created;
            auto* window = new FakeWindow;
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
    PluginPage() {
        subWindows_ = WindowRecorder::Funcs();
        TBrowser_SetHostFuncs(page.engine(), *page.engine().hostFuncs[0].gfx, subWindows_);
        EXPECT_TRUE(Shell_RegisterPluginDll(host(), kRecorder));
        log.take();
    }
    TPluginHost& host() { return TBrowser_GetPluginHost(page.engine()); }

    TestPage page;
    RecorderLog log;

private:
    THostSubWindowFuncs subWindows_;
};

TEST_F(PluginPage, RegistersALibraryWithoutLoadingIt) {
    const TPluginRecord* plugin = TPluginHost_FindPluginByName(page.engine(), "Recorder");
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(TPluginRecord_GetInfo(*plugin).description,
              "Writes down what the browser asks of it");
    ASSERT_EQ(TPluginHost_CountMimeTypesOf(*plugin), 2);
    const TPluginMimeTypeInfo second =
        TPluginMimeType_GetInfo(*TPluginHost_GetMimeTypeOf(*plugin, 1));
    EXPECT_EQ(second.type, "application/x-recorder-2");
    EXPECT_EQ(second.extensions, "rec2");
    EXPECT_EQ(second.description, "Second recording");
    EXPECT_FALSE(log.loaded());
}

TEST_F(PluginPage, LoadsOnFirstUseAndDeliversEveryByte) {
    page.site.Add("data.rec", "abcdefgh", "application/x-recorder");
    page.Load("<embed src=data.rec type=application/x-recorder width=40 height=30 ready=3 a=1>");
    EXPECT_TRUE(log.loaded());
    EXPECT_EQ(log.take(),
              "initialize\n"
              "new application/x-recorder mode 1 src=data.rec type=application/x-recorder "
              "width=40 height=30 ready=3 a=1\n"
              "window 40x30\n"
              "newstream application/x-recorder http://test/data.rec\n"
              "write abc\nwrite def\nwrite gh\n"
              "destroystream 0 after 8\n");
    page.Load("<p>next", "next.html");
    EXPECT_EQ(log.take(), "destroy\nshutdown\n");
    EXPECT_EQ(WindowRecorder::created, 0);
}

TEST_F(PluginPage, ChoosesAParkedInstancesPluginByItsDataType) {
    page.site.Add("data", "xyz", "application/x-recorder");
    page.Load("<embed src=data>");
    EXPECT_THAT(log.take(), HasSubstr("new application/x-recorder mode 1 src=data\n"));
}

TEST_F(PluginPage, TellsAFailedWriteAndSendsNothingToARefusedStream) {
    page.site.Add("data.rec", "abc", "application/x-recorder");
    page.Load("<embed src=data.rec fail-write=1>");
    EXPECT_THAT(log.take(), HasSubstr("write failed\ndestroystream 1 after 0\n"));
    page.Load("<embed src=data.rec refuse=1>", "refused.html");
    const std::string refused = log.take();
    EXPECT_THAT(refused, HasSubstr("newstream"));
    EXPECT_THAT(refused, Not(HasSubstr("write")));
    EXPECT_THAT(refused, Not(HasSubstr("destroystream")));
}

TEST_F(PluginPage, FiresTheInstanceTimer) {
    page.Load("<embed type=application/x-recorder timer=100>");
    log.take();
    page.Advance(99);
    EXPECT_EQ(log.take(), "");
    page.Advance(1);
    EXPECT_EQ(log.take(), "timer\n");
}

TEST(PluginFolder, PassesOverFilesThatAreNoPluginLibrary) {
    TempDevice device;
    const std::string library = [] {
        std::ifstream in{kRecorder, std::ios::binary};
        return std::string{std::istreambuf_iterator<char>{in}, {}};
    }();
    device.Write("Program Files/Brimlark3/Plugins/notes.so", "just text");
    device.Write("Program Files/Brimlark3/Plugins/short.so", library.substr(0, 200));
    device.Write("Program Files/Brimlark3/Plugins/whole.so", library);
    TestPage page;
    Shell_RegisterPluginFolder(TBrowser_GetPluginHost(page.engine()),
                               "\\Program Files\\Brimlark3\\Plugins\\");
    ASSERT_EQ(TPluginHost_CountPlugins(page.engine()), 1);
    EXPECT_THAT(
        std::string{TPluginRecord_GetInfo(*TPluginHost_GetPluginAt(page.engine(), 0)).fileName},
        "whole.so");
}

TEST(PluginSuffixes, MatchTheExtensionInAnyCase) {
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
    page.Load(
        "<embed id=p type=application/x-recorder>"
        "<script>var p = document.getElementById('p');"
        "alert(p.echo(1, 'b') + ' ' + typeof p.missing + ' ' + (p.echo == p.echo));"
        "try { p.echo.call(document, 2); } catch (e) { alert(e.name); }</script>");
    EXPECT_THAT(page.alerts(), testing::ElementsAre("1,b undefined true", "TypeError"));
    EXPECT_THAT(log.take(), HasSubstr("echo 1,b\n"));
}

}  // namespace
