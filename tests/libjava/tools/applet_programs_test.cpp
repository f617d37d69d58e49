// The applet host's Java side under javarun: the sandbox, as a hostile applet meets it (a program
// defines an applet's classes with a loader of its own, runs them under the sandbox, and then does
// the same things as the host), and the reading of a document for its first applet.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/fixture_file.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_device.h"

namespace {

/// Runs a program of the test classes under javarun, keeping what it writes on its output.
ProgramRun RunClassProgram(const std::string& arguments) {
    return RunProgram(std::string(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " ") + arguments,
                      Stream::Output);
}

/// Puts the applet classes into a folder of the device, as a page's code base.
void CopyAppletClasses(TempDevice& device, const std::string& folder) {
    for (const auto& entry : std::filesystem::directory_iterator(APPLET_CLASS_DIR))
        device.Write(folder + "/" + entry.path().filename().string(), ReadWholeFile(entry.path()));
}

TEST(AppletSandbox, RefusesAnAppletWhatTheSandboxForbidsAndLeavesTheHostFree) {
    const ProgramRun run = RunClassProgram("AppletSandbox " PROGRAM_CLASS_DIR);
    EXPECT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(run.text,
              "cvlib_init\n"
              "exit: refused\r\n"
              "exec: refused\r\n"
              "class loader: refused\r\n"
              "setAccessible: refused\r\n"
              "read granted file: allowed\r\n"
              "read /../: refused\r\n"
              "write: refused\r\n"
              "connect code base: allowed\r\n"
              "connect other host: refused\r\n"
              "listen: refused\r\n"
              "thread in own group: allowed\r\n"
              "group under own: allowed\r\n"
              "thread outside own group: refused\r\n"
              "open property: allowed\r\n"
              "private property: refused\r\n"
              "reach com.corvel: refused\r\n"
              "reach sun.audio: allowed\r\n"
              "define java.lang: refused\r\n"
              "public members of a library class: allowed\r\n"
              "declared members of a library class: refused\r\n"
              "declared members of its own class: allowed\r\n"
              "host: allowed\r\n");
}

TEST(AppletTags, ADocumentGivesItsFirstAppletWithTheParamsInsideIt) {
    const ProgramRun run = RunClassProgram("AppletTags");
    EXPECT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(run.text,
              "cvlib_init\n"
              "0: applet Clock.class codebase classes size 120x40 archive=a.jar,b.jar speed=5 "
              "text=Hello there\r\n"
              "Warning : param tag is found in out of applet tag\r\n"
              "1: applet A codebase null size 1x2 c=d\r\n"
              "ERROR : Can not nest applet tag.\r\n"
              "2: none\r\n"
              "Applet tag parse error.\r\n"
              "3: none\r\n"
              "4: applet A codebase null size -1x2\r\n"
              "5: none\r\n");
}

TEST(AppletLoading, LoadsAnAppletFromItsCodeBaseAndItsArchiveAndKeepsOtherPlacesOut) {
    // The code base is a folder of the device, which the program writes its archive into.
    TempDevice device;
    CopyAppletClasses(device, "Windows/applet");
    const ProgramRun run = RunClassProgram("AppletLoading /Windows/applet");
    EXPECT_EQ(run.status, 0) << run.text;
    EXPECT_EQ(run.text,
              "cvlib_init\n"
              "applet's loader: true\r\n"
              "part: com.corvel.applet.AppletClassLoader\r\n"
              "archived resource: from the archive\r\n"
              "code base resource: beside the classes\r\n"
              "group: true\r\n"
              "outside file: refused\r\n"
              "escaped entry kept: false\r\n"
              "other site's entry kept: false\r\n"
              "other site: illegal relative URL\r\n"
              "host class: refused\r\n"
              "java.io.FileNotFoundException: \\Windows\\applet\\NoSuchApplet.class\r\n"
              "missing class: NoSuchApplet\r\n");
}

TEST(AppletLife, StartsAndStopsTheAppletsOfDocumentsAndRefusesAHostileOne) {
    TempDevice device;
    CopyAppletClasses(device, "Windows/life");
    const ProgramRun run = RunClassProgram("AppletLife /Windows/life");
    // A file document's applet reads its own folder; a web document's may not, though it
    // names the same "file:" code base.
    const auto hostile = [](const char* ownFolder) {
        return std::string("read own folder: ") + ownFolder +
               "\r\n"
               "read by /../: refused\r\n"
               "permission of own folder: " +
               ownFolder +
               "\r\n"
               "permission by /../: refused\r\n"
               "doPrivileged with a library action: refused\r\n"
               "resource by /../: refused\r\n"
               "resource of another host: refused\r\n"
               "URL of another host: refused\r\n"
               "image of another host: refused\r\n"
               "socket to another host: refused\r\n"
               "socket to own host: allowed\r\n"
               "group of own code base: allowed\r\n"
               "group of the host: refused\r\n"
               "reach com.corvel: refused\r\n"
               "exit: refused\r\n"
               "status: running...\r\n"
               "finished: true, status null\r\n";
    };
    EXPECT_EQ(run.status, 0) << run.text;
    // A document's applet has no browser window: its frame is a top-level frame of its own.
    EXPECT_EQ(run.text,
              "cvlib_init\n"
              "-- file:/Windows/life/page.html\r\n"
              "init: text Hello there, document base file:/Windows/life/, code base "
              "file:/Windows/life/, active false\r\n"
              "start: active true, frame showing true\r\n"
              "status: running...\r\n"
              "stop\r\n"
              "destroy: active false\r\n"
              "finished: true, status null\r\n"
              "-- file:/Windows/life/page.html\r\n"
              "ERROR : at loadApplet()  0 : java.io.FileNotFoundException: "
              "\\Windows\\life\\absent.jar\r\n"
              "init from the archive: packed\r\n"
              "start: active true, frame showing true\r\n"
              "status: running...\r\n"
              "stop\r\n"
              "destroy: active false\r\n"
              "finished: true, status null\r\n"
              "-- file:/Windows/life/page.html\r\n"
              "java.io.FileNotFoundException: \\Windows\\life\\NoSuchApplet.class\r\n"
              "ERROR : at loadApplet() 1 : java.lang.ClassNotFoundException: NoSuchApplet\r\n"
              "Applet ERROR 1:java.io.IOException: Could not load class file : NoSuchApplet\r\n"
              "status: ERR: java.io.IOException: Could not load class file : NoSuchApplet\r\n"
              "finished: true, status null\r\n"
              "-- file:/Windows/life/page.html\r\n" +
                  hostile("allowed") + "-- http://pages.example/page.html\r\n" +
                  hostile("refused") +
                  // An applet that failed before it had a thread group is finished at once.
                  "-- nowhere\r\n"
                  "Applet ERROR 0:java.net.MalformedURLException: no protocol: nowhere/\r\n"
                  "finished: true\r\n");
}

TEST(DebugNatives, CallBackIntoTheirCallerAfterAndInsideTheNativeAndPassOnWhatItRaises) {
    const ProgramRun run = RunClassProgram("DebugNatives");
    EXPECT_EQ(run.status, 0) << run.text;
    // A0(5, 3) calls A(8, 2) and A1(5, 3) calls A(6, 4), A answering 100 a + b; in the loop A0
    // answers 101 i and A1 100 i + 102, so the sum is 499500 - 102000.
    EXPECT_EQ(run.text,
              "cvlib_init\n"
              "test2 70 -10\r\n"
              "test3 null\r\n"
              "A0 1802\r\n"
              "A1 1605\r\n"
              "B1 cvntest (XXXX) true\r\n"
              "calls 3\r\n"
              "A0 raised A -2\r\n"
              "A1 raised A -2\r\n"
              "B1 raised B\r\n"
              "A0 java.lang.NoSuchMethodError\r\n"
              "sum 397500\r\n");
}

}  // namespace
