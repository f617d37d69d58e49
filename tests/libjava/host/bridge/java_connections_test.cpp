// Applets' HTTP connections from end to end: a Java program on the virtual machine, the bridge's
// natives, the browser's own services on an engine, and a server on loopback.

#include <gtest/gtest.h>

#include <string>

#include "core/plugin/java_services.h"
#include "libjava/host/bridge/host_services.h"
#include "libjava/host/files/file_layer.h"
#include "libjava/host/vm/vm_driver.h"
#include "tests/support/http_test_server.h"
#include "tools/headless/host.h"

namespace {

// Runs Java programs to their end on the virtual machine and compares everything they printed with
// one expected text. The stream callbacks append to this shared string, which RunProgram clears,
// fills and tidies, so only one program can run at a time. The connection test first starts a
// headless engine, installs its services and scripts a local server, then also checks which
// requests arrived there. The archive test needs neither engine nor server.
std::string gOutput;

// The callbacks are plain function pointers and cannot capture, which is why they write to a
// global. Both output streams go to the same string, so their text stays in the order it was
// printed. The input callback answers 0 bytes.
const CvHostStreamCallbacks kCapturedStreams{
    [](const char* bytes, int32_t length) {
        gOutput.append(bytes, static_cast<size_t>(length));
        return length;
    },
    [](const char* bytes, int32_t length) {
        gOutput.append(bytes, static_cast<size_t>(length));
        return length;
    },
    [](char*, int32_t) { return 0; },
    nullptr,
};

/// Runs `mainClass` of the bridge's programs with one argument to its end and answers what it
/// printed, without the virtual machine's start line and with "\r\n" made "\n".
std::string RunProgram(const char* mainClass, const std::string& argument) {
    gOutput.clear();
    // Only the pointer is stored here; the characters belong to the caller's string, which
    // outlives the run.
    const char* arguments[] = {argument.c_str()};
    CvVmOptions options = cvEmptyVmOptions();
    options.classPath = BRIDGE_CLASS_DIR;
    options.mainClassName = mainClass;
    options.argumentCount = 1;
    options.arguments = arguments;
    cvSetHostCallbacks(&kCapturedStreams);
    CvVmHostState state;
    if (cvCreateVm(options, state) == CvCreateResult::Booted) {
        // A positive answer means there is more to run, so the loop ends when the program does.
        while (cvRunVmSlice() > 0) {
        }
    }
    // Runs even if the machine did not boot. The callbacks are removed afterwards, so text printed
    // while stopping is still captured.
    cvStopVmHost(state);
    cvSetHostCallbacks(nullptr);
    const std::string start = "cvlib_init\n";
    std::string lines;
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test. It runs before any '\r' is dropped, and output without the start line is kept whole.
    for (char c : gOutput.substr(gOutput.rfind(start, 0) == 0 ? start.size() : 0)) {
        if (c != '\r')
            lines += c;
    }
    return lines;
}

// Puts method and body in the reply, so a printed 'POST a=1&b=2' proves that both reached the
// server.
HttpReply Echo(const HttpRequest& request) {
    return HttpReply::Ok(request.method + " " + request.body, "text/plain");
}

TEST(JavaConnections, ReachTheServerThroughTheBrowserAndRefuseWhatTheyMustNotSend) {
    HeadlessHost host;
    ASSERT_TRUE(host.started());
    // The engine must be up before the services are built on it, and the record must be installed
    // before the program opens its first connection.
    TJavaHost_Init(host.engine());
    cvSetHostServices(TJavaHost_GetFuncs());
    HttpTestServer server;
    server.Serve("/note", HttpReply::Ok("hello applet", "text/plain", "X-First: 1\r\n"));
    server.Serve("/echo", Echo);
    server.Serve("/sixteen", HttpReply::Ok("0123456789abcdef", "text/plain"));
    // Promises 100 bytes, sends 10 and closes. The program must see an IOException for this, not
    // an ordinary end of stream.
    server.Serve(
        "/cut",
        HttpReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten b").ThenClose());
    server.Serve("/missing", HttpReply::WithStatus(404));
    // The first header's name contains "Content-Type", so a lookup that matched part of a name
    // would go wrong. The others cover a value with no space before it, and a repeated name whose
    // second value has blanks to be trimmed on both sides.
    server.Serve("/headers", HttpReply::Raw("HTTP/1.1 200 OK\r\nX-Content-Type-Options: nosniff\r\n"
                                            "Content-Type: text/x-test\r\nX-Tight:value\r\n"
                                            "X-Twice: one\r\nX-Twice:  \ttwo \r\n"
                                            "Content-Length: 2\r\n\r\nok"));

    const std::string output = RunProgram("BridgeConnections", server.Url(""));
    EXPECT_EQ(output,
              "kind com.corvel.net.BLURLConn\n"
              "get: 'hello applet' type text/plain first 1 length 12 key0 Content-Type\n"
              "proxy false\n"
              "late property: Already connected\n"
              "headers: type text/x-test tight value key1 Content-Type\n"
              "by index: X-Content-Type-Options=nosniff Content-Type=text/x-test X-Tight=value "
              "X-Twice=one X-Twice=two Content-Length=2 past null\n"
              "post: 'POST a=1&b=2'\n"
              "unclosed: 'POST left open'\n"
              "exact: 16 then -1\n"
              "cut: java.io.IOException\n"
              "missing: java.io.IOException\n"
              "missing length -1\n"
              "split header: java.io.IOException\n"
              "narrowed header: java.io.IOException\n"
              "file kind sun.net.www.protocol.file.FileURLConnection\n"
              "places: first read;fourth connected;\n"
              "refused: no connections to 127.0.0.1\n");

    // The printed exceptions alone do not show that nothing was sent, so the server's own record
    // is checked: the refused targets never arrived and no request carries the injected header.
    int posts = 0;
    for (const HttpRequest& request : server.Requests()) {
        EXPECT_NE(request.target, "/split");
        EXPECT_NE(request.target, "/wide");
        EXPECT_NE(request.target, "/refused");
        EXPECT_EQ(request.Header("X-Injected"), "");
        if (request.target == "/echo") {
            EXPECT_EQ(request.method, "POST");
            posts++;
        }
    }
    // One is the form body 'a=1&b=2', the other the body whose stream the program left unclosed.
    EXPECT_EQ(posts, 2);
    cvSetHostServices(nullptr);
    TJavaHost_Finalize();
}

TEST(JavaConnections, ReadArchiveEntriesByTheirAppletResourceUrls) {
    // The file is "/", the code base, "/+/" and the name, which resolves against the code base.
    EXPECT_EQ(RunProgram("ArchiveEntries", ""),
              "/http://h/app//+/notes/t.txt: text/plain 4 'text'\n"
              "/http://h/app/notes//+/t.txt: text/plain 4 'text'\n"
              "/http://h/app//+/pic: image/gif 8 'GIF89a..'\n"
              "/http://h/app//+/missing.txt: java.io.FileNotFoundException\n"
              "/http://h/app//+/../app/notes/t.txt: text/plain 4 'text'\n"
              "/no-mark: java.net.MalformedURLException\n");
}

}  // namespace
