// javarun as a user runs it from a shell.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

ProgramRun Javarun(const std::string& arguments, Stream kept = Stream::Output) {
    return RunProgram(PROGRAM_DIR "/javarun " + arguments, kept);
}

TEST(Javarun, RefusesACommandWithoutAClassOrWithABadOption) {
    const char* commands[] = {"", "-cp", "--heap lots Main", "--stack", "--fast Main"};
    for (const char* command : commands) {
        const ProgramRun run = Javarun(command, Stream::Error);
        EXPECT_EQ(run.status, 64) << command;
        EXPECT_EQ(run.text.rfind("usage: javarun", 0), 0u) << command;
    }
}

TEST(Javarun, BootsTheLibraryImageAndSaysSo) {
    const ProgramRun run = Javarun("--heap 2000000 --stack 20000 -cp /nonexistent Main");
    EXPECT_EQ(run.text.rfind("cvlib_init\n", 0), 0u) << run.text;
}

}  // namespace
