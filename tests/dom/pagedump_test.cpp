// Pages whose scripts use the document, dumped by pagedump as a user would run it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct Dump {
    int status = -1;
    std::string out;
};

/// `which` 1 is standard output, 2 standard error.
Dump Pagedump(const std::string& arguments, int which) {
    const std::string redirect = which == 1 ? " 2>/dev/null" : " 2>&1 >/dev/null";
    const std::string command = PROGRAM_DIR "/pagedump " + arguments + redirect;
    Dump dump;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return dump;
    char chunk[256];
    for (size_t count; (count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        dump.out.append(chunk, count);
    const int status = pclose(pipe);
    dump.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return dump;
}

TEST(Pagedump, ShowsWhatScriptsWroteAlertedAndReported) {
    const struct {
        const char* page;
        const char* out;
        const char* err;
    } cases[] = {
        {"written_form.html",
         "alert: field held 1\n"
         "alert: Written Order\n"
         "alert: loaded, field holds 3\n"
         "\n\nWritten here\nAfter the scripts\n",
         ""},
        {"script_error.html", "alert: first\nalert: second script runs\nBefore\nAfter\n",
         "Script error: TypeError: object has no properties (line 4)\n"},
        {"script_aborted.html", "alert: first\nalert: second script runs\nBefore\nAfter\n",
         "Script aborted: the script ran too long (line 4)\n"},
        {"timers.html", "alert: soon\nalert: also soon\nalert: late\nTimers\n", ""},
    };
    for (auto [page, out, err] : cases) {
        const std::string arguments = std::string("--text file://" TEST_DATA_DIR "/") + page;
        const Dump dump = Pagedump(arguments, 1);
        EXPECT_EQ(dump.status, 0) << page;
        EXPECT_EQ(dump.out, out) << page;
        EXPECT_EQ(Pagedump(arguments, 2).out, err) << page;
    }
}

}  // namespace
