// A plug-in stream whose load breaks off, in the whole browser.
#include <dlfcn.h>

#include <string>
#include <vector>

#include "core/plugin/plugin_host.h"
#include "core/plugin/plugin_queries.h"
#include "shell/app/plugin_libraries.h"
#include "tests/shell/browser_fixture.h"

namespace {

class PluginLoads : public BrowserTest {
protected:
    /// Opens a page whose recorder plug-in is sent 3 of the 100 bytes promised before the server
    /// hangs up, and leaves in `log` what the plug-in was told up to the stream's end.
    void RecordABrokenLoad(const std::string& embedAttributes, std::string& log) {
        const std::string recorder = std::string{PLUGIN_DIR} + "/recorder_plugin.so";
        Start();
        ASSERT_TRUE(Shell_RegisterPluginDll(TBrowser_GetPluginHost(Shell_GetEngine()), recorder));
        server.Serve("/data.rec", HttpReply::Raw("HTTP/1.0 200 OK\r\n"
                                                 "Content-Type: application/x-recorder\r\n"
                                                 "Content-Length: 100\r\n\r\nabc")
                                      .ThenClose());
        server.Serve("/p.html", HttpReply::Ok("<embed src=data.rec type=application/x-recorder" +
                                              embedAttributes + ">"));
        Open(server.Url("/p.html"));
        void* library = dlopen(recorder.c_str(), RTLD_NOW | RTLD_NOLOAD);
        ASSERT_NE(library, nullptr);
        auto takeLog = reinterpret_cast<const char* (*)()>(dlsym(library, "Recorder_TakeLog"));
        EXPECT_TRUE(platform::testing::RunUntil([&] {
            log += takeLog();
            return log.find("destroystream") != std::string::npos;
        }));
        dlclose(library);
    }
};

TEST_F(PluginLoads, TellThePluginThatALoadBrokeOff) {
    std::string log;
    RecordABrokenLoad("", log);
    EXPECT_THAT(log, testing::HasSubstr("write abc\ndestroystream 1 after 3\n"));
}

TEST_F(PluginLoads, HandNoFileOverForALoadThatBrokeOff) {
    std::string log;
    RecordABrokenLoad(" as-file=1", log);
    EXPECT_THAT(log, testing::HasSubstr("write abc\nasfile (none)\ndestroystream 1 after 3\n"));
}

}  // namespace

namespace {

namespace user = platform::testing;

TEST_F(PluginLoads, ShowWhenALibraryWillNotStartAndKeepNothingOfIt) {
    const std::string refusing = std::string{PLUGIN_DIR} + "/refusing_plugin.so";
    // The test's own hold keeps the library mapped, so that its count can be read at the end.
    void* library = dlopen(refusing.c_str(), RTLD_NOW);
    ASSERT_NE(library, nullptr);
    auto countShutdowns = reinterpret_cast<int (*)()>(dlsym(library, "Refusing_CountShutdowns"));
    Start();
    TPluginHost& host = TBrowser_GetPluginHost(Shell_GetEngine());
    ASSERT_TRUE(Shell_RegisterPluginDll(host, refusing));
    std::vector<std::string> shown;
    for (int attempt = 0; attempt < 2; ++attempt) {
        user::WhenDialogOpens([&](platform::Dialog& box) {
            shown.push_back(user::VisibleText(box));
            user::Press("OK");
        });
    }
    server.Serve("/p.html", HttpReply::Ok("<embed type=application/x-refusing>"
                                          "<embed type=application/x-refusing>"));
    Open(server.Url("/p.html"));
    EXPECT_TRUE(user::RunUntil([&] { return shown.size() == 2; }));
    for (const std::string& text : shown)
        EXPECT_THAT(text, testing::HasSubstr("Error on loading plug-in."));

    auto* plugin =
        const_cast<TPluginRecord*>(TPluginHost_FindPluginByName(Shell_GetEngine(), "Refusing"));
    ASSERT_NE(plugin, nullptr);
    TPluginRegistration& info = plugin->info;
    EXPECT_EQ(info.module, nullptr);
    EXPECT_EQ(info.shutdown, nullptr);
    info.unload(host, *plugin, info);
    EXPECT_EQ(countShutdowns(), 0);
    dlclose(library);
}

}  // namespace
