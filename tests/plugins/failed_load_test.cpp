// A plug-in stream whose load breaks off, in the whole browser.
#include <dlfcn.h>

#include <string>

#include "core/plugin/plugin_host.h"
#include "shell/app/plugin_libraries.h"
#include "tests/shell/browser_fixture.h"

namespace {

class PluginLoads : public BrowserTest {};

TEST_F(PluginLoads, TellThePluginThatALoadBrokeOff) {
    const std::string recorder = std::string{PLUGIN_DIR} + "/recorder_plugin.so";
    Start();
    ASSERT_TRUE(Shell_RegisterPluginDll(TBrowser_GetPluginHost(Shell_GetEngine()), recorder));
    server.Serve("/data.rec", HttpReply::Raw("HTTP/1.0 200 OK\r\n"
                                             "Content-Type: application/x-recorder\r\n"
                                             "Content-Length: 100\r\n\r\nabc")
                                  .ThenClose());
    server.Serve("/p.html", HttpReply::Ok("<embed src=data.rec type=application/x-recorder>"));
    Open(server.Url("/p.html"));
    void* library = dlopen(recorder.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto takeLog = reinterpret_cast<const char* (*)()>(dlsym(library, "Recorder_TakeLog"));
    std::string log;
    EXPECT_TRUE(platform::testing::RunUntil([&] {
        log += takeLog();
        return log.find("destroystream") != std::string::npos;
    }));
    EXPECT_THAT(log, testing::HasSubstr("write abc\ndestroystream 1 after 3\n"));
    dlclose(library);
}

}  // namespace

namespace {

TEST_F(PluginLoads, HandNoFileOverForALoadThatBrokeOff) {
    const std::string recorder = std::string{PLUGIN_DIR} + "/recorder_plugin.so";
    Start();
    ASSERT_TRUE(Shell_RegisterPluginDll(TBrowser_GetPluginHost(Shell_GetEngine()), recorder));
    server.Serve("/data.rec", HttpReply::Raw("HTTP/1.0 200 OK\r\n"
                                             "Content-Type: application/x-recorder\r\n"
                                             "Content-Length: 100\r\n\r\nabc")
                                  .ThenClose());
    server.Serve("/p.html",
                 HttpReply::Ok("<embed src=data.rec type=application/x-recorder as-file=1>"));
    Open(server.Url("/p.html"));
    void* library = dlopen(recorder.c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr);
    auto takeLog = reinterpret_cast<const char* (*)()>(dlsym(library, "Recorder_TakeLog"));
    std::string log;
    EXPECT_TRUE(platform::testing::RunUntil([&] {
        log += takeLog();
        return log.find("destroystream") != std::string::npos;
    }));
    EXPECT_THAT(log, testing::HasSubstr("write abc\nasfile (none)\ndestroystream 1 after 3\n"));
    dlclose(library);
}

}  // namespace
