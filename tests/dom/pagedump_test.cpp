// Pages whose scripts use the document, dumped by pagedump as a user would run it.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

// PROGRAM_DIR has to be a string literal from the build, because the preprocessor joins it to the
// text beside it. kept picks the one stream that comes back in text.
ProgramRun Pagedump(const std::string& arguments, Stream kept) {
    return RunProgram(PROGRAM_DIR "/pagedump " + arguments, kept);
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
    // The expected status is 0 in every case: a script that fails or is aborted costs the page
    // nothing but that script, and the later scripts and the text still appear.
    for (auto [page, out, err] : cases) {
        const std::string arguments = std::string("--text file://" TEST_DATA_DIR "/") + page;
        const ProgramRun dump = Pagedump(arguments, Stream::Output);
        EXPECT_EQ(dump.status, 0) << page;
        EXPECT_EQ(dump.text, out) << page;
        // A run keeps one stream, so the same page is dumped a second time to read what went to
        // the error stream.
        EXPECT_EQ(Pagedump(arguments, Stream::Error).text, err) << page;
    }
}

}  // namespace
