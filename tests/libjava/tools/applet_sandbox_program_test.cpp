// The applet sandbox, as a hostile applet meets it: a program defines an applet's classes with a
// loader of its own, runs them under the sandbox, and then does the same things as the host.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

TEST(AppletSandbox, RefusesAnAppletWhatTheSandboxForbidsAndLeavesTheHostFree) {
    const ProgramRun run = RunProgram(std::string(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR
                                                              " AppletSandbox " PROGRAM_CLASS_DIR),
                                      Stream::Output);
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

}  // namespace
