#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct JsrunOutput {
    int status = -1;
    std::string out;
};

/// Runs jsrun with the arguments, from the folder of the test scripts; `which` 1 is standard
/// output, 2 standard error.
JsrunOutput Jsrun(const std::string& arguments, int which) {
    const std::string redirect = which == 1 ? " 2>/dev/null" : " 2>&1 >/dev/null";
    const std::string command =
        "cd " TEST_DATA_DIR " && " PROGRAM_DIR "/jsrun " + arguments + redirect;
    JsrunOutput run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char chunk[256];
    for (size_t count; (count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        run.out.append(chunk, count);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Jsrun, RunsFilesInOneEnvironmentAndSaysHowTheyEnded) {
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
        const JsrunOutput output = Jsrun(arguments, 1);
        EXPECT_EQ(output.status, status) << arguments;
        EXPECT_EQ(output.out, out) << arguments;
        EXPECT_EQ(Jsrun(arguments, 2).out, err) << arguments;
    }
}

}  // namespace
