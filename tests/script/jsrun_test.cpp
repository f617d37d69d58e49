/*
 * Runs the jsrun program on small script files and compares its exit status, output and error text
 * with a table. The helper keeps one stream for each run, so every case starts the program twice.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

/// Runs jsrun with the arguments, from the folder of the test scripts.
ProgramRun Jsrun(const std::string& arguments, Stream kept) {
    // The arguments go to the command line unquoted, so spaces part them, and file names resolve
    // against the data folder.
    return RunProgram("cd " TEST_DATA_DIR " && " PROGRAM_DIR "/jsrun " + arguments, kept);
}

TEST(Jsrun, RunsFilesInOneEnvironmentAndSaysHowTheyEnded) {
    // Where hello.js follows a failing file its greeting is not expected: a syntax error ends the
    // run with 1, and an endless script with 2.
    const struct {
        const char* arguments;
        int status;
        const char* out;
        const char* err;
    } cases[] = {
        {"hello.js again.js", 0, "hello 3\nhello again\n", ""},
        {"syntax_error.js hello.js", 1, "",
         "syntax_error.js:2: SyntaxError: parenthesis is not closed\n"},
        {"uncaught.js", 1, "before\n", "uncaught.js:3: TypeError: object has no properties\n"},
        {"library.js calls_library.js", 1, "calling\n",
         "calls_library.js:2: TypeError: object has no properties\n"},
        {"endless.js hello.js", 2, "", "endless.js: aborted: the script ran too long\n"},
        {"--charset iso-8859-1 accent.js", 0, "1 true\n", ""},
        {"--charset nonsense accent.js", 64, "", "jsrun: unknown charset nonsense\n"},
        {"missing.js", 1, "", "missing.js: cannot read the file\n"},
    };
    for (const auto& [arguments, status, out, err] : cases) {
        const ProgramRun output = Jsrun(arguments, Stream::Output);
        EXPECT_EQ(output.status, status) << arguments;
        EXPECT_EQ(output.text, out) << arguments;
        EXPECT_EQ(Jsrun(arguments, Stream::Error).text, err) << arguments;
    }
}

}  // namespace
