// The sandbox against an applet that reaches for what only the host may have: another applet's
// threads, class loaders, reflection on the library's private members, the host's packages, the
// security manager, the system properties, the virtual machine's exit, native libraries,
// listening sockets, factories, the event queue, and windows without
// their warning. The applet posts what each attempt met.
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/testing.h"
#include "tests/plugins/applet_page_fixture.h"
#include "tests/support/fixture_file.h"

namespace {

namespace user = platform::testing;

class SandboxedApplet : public AppletPageTest {
protected:
    void SetUp() override {
        InstallPlugin();
        // The mailbox lives on the virtual machine's class path, which both applets share.
        device.Write("Program Files/Brimlark3/corvel.conf", "classpath = /Windows/trusted\n");
        device.Write("Windows/trusted/ThreadMailbox.class",
                     ReadWholeFile(std::string{APPLET_CLASS_DIR} + "/ThreadMailbox.class"));
        for (const auto& file : std::filesystem::directory_iterator{APPLET_CLASS_DIR}) {
            const std::string name = file.path().filename().string();
            if (!name.starts_with("SandboxedApplet"))
                continue;
            for (const char* base : {"/sandbox/", "/victim/"})
                ServeAppletClass(base + name, file.path().stem().string());
        }
        // Classes that the code base offers in packages that only the library and the host
        // define: were they defined, their wrong names would raise NoClassDefFoundError.
        for (const char* planted :
             {"/sandbox/java/lang/Planted.class", "/sandbox/com/corvel/Planted.class"})
            ServeAppletClass(planted, "SandboxedApplet");
        server.Serve("/sandbox/report", HttpReply::Ok("ok", "text/plain"));
        Start();
    }
};

TEST_F(SandboxedApplet, IsRefusedWhatOnlyTheHostMayDo) {
    const struct {
        const char* attempt;
        const char* outcome;
    } rows[] = {
        {"reach another applet's thread", "allowed"},
        {"set another applet's thread's priority", "refused"},
        {"enumerate another applet's thread group", "refused"},
        {"stop another applet's thread", "refused"},
        // The 1.1 library interrupts a thread without asking the security manager.
        {"interrupt another applet's thread", "allowed"},
        {"enumerate its own thread group", "allowed"},
        // The group of its code base, which its instance's group lies under, is its own.
        {"the parent of its thread group", "allowed"},
        {"the host's thread group", "refused"},
        {"make a class loader", "refused"},
        {"find defineClass by reflection", "refused"},
        {"a private field of a library class", "refused"},
        {"the public methods of a library class", "allowed"},
        {"setAccessible", "refused"},
        {"load a class of com.corvel", "refused"},
        {"load a class of com.corvel by its slashed name", "refused"},
        // A loader loads classes; an array class comes through Class.forName.
        {"load an array class of com.corvel", "raised java.lang.ClassNotFoundException"},
        {"load a class of sun.applet", "refused"},
        {"load a class of sun.audio", "allowed"},
        {"define a class of java.lang", "refused"},
        {"define a class of com.corvel", "refused"},
        {"define a class of com.corvel by its slashed name", "refused"},
        {"set a security manager", "refused"},
        {"set the system properties", "refused"},
        {"read all system properties", "refused"},
        {"read user.home", "refused"},
        {"read java.version", "allowed"},
        {"exit the virtual machine", "refused"},
        {"load a native library", "refused"},
        {"listen on a port", "refused"},
        {"set a socket factory", "refused"},
        {"reach the event queue", "refused"},
        {"a security property", "refused"},
        {"a Frame without its warning", "refused"},
    };
    std::string expected;
    for (const auto& [attempt, outcome] : rows)
        expected += std::string{attempt} + ": " + outcome + "\n";
    server.Serve("/sandbox/page.html",
                 HttpReply::Ok("<applet code=SandboxedApplet codebase=/victim/ width=20 height=20>"
                               "<param name=role value=victim></applet>"
                               "<applet code=SandboxedApplet width=20 height=20>"
                               "<param name=role value=hostile>"
                               "<param name=report value=" +
                               server.Url("/sandbox/report") + "></applet>"));
    Open(server.Url("/sandbox/page.html"));
    std::string report;
    EXPECT_TRUE(user::RunUntil([&] {
        for (const HttpRequest& request : server.Requests()) {
            if (request.target == "/sandbox/report")
                report = request.body;
        }
        return !report.empty();
    }));
    EXPECT_EQ(report, expected);
    EXPECT_TRUE(JavaPlugin().info.module != nullptr) << "the exit was refused: the plug-in runs";
}

}  // namespace
