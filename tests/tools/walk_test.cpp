// A long walk in the whole browser over pages with applets, as `walk --browser` takes it.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/program_run.h"

namespace {

// Two applet pages, one with two applets, that link to each other and to a plain page: the walk
// leaves an applet page for a plain one now and then, which unloads the applet plug-in, and comes
// back to load it again.
TEST(Walk, RunsTheAppletOfEachAppletPageAndLoadsThePluginAgainAfterAPlainPage) {
    std::string folder = std::filesystem::temp_directory_path() / "walk-test-XXXXXX";
    ASSERT_TRUE(mkdtemp(folder.data()));
    std::filesystem::copy_file(APPLET_CLASS_DIR "/TextApplet.class", folder + "/TextApplet.class");
    const auto page = [&](const std::string& name, const std::string& body) {
        std::ofstream{folder + "/" + name} << "<html><body>" << body << "</body></html>";
    };
    const std::string applet =
        "<applet code=TextApplet width=60 height=30><param name=text value=hi></applet>";
    page("a.html", applet + "<a href=b.html>b</a> <a href=plain.html>plain</a>");
    page("b.html", applet + applet + "<a href=a.html>a</a> <a href=plain.html>plain</a>");
    page("plain.html", "<a href=a.html>a</a> <a href=b.html>b</a>");

    const ProgramRun run = RunProgram("QT_QPA_PLATFORM=offscreen BRIMLARK_AUDIO=NONE " PROGRAM_DIR
                                      "/walk --browser --pages 12 file://" +
                                          folder + "/a.html",
                                      Stream::Output);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(run.status, 0) << run.text;
    int pages = 0, started = 0, loads = 0;
    const size_t line = run.text.find(" applet pages, ");
    ASSERT_NE(line, std::string::npos) << run.text;
    const size_t start = run.text.rfind('\n', line) + 1;
    ASSERT_EQ(std::sscanf(run.text.c_str() + start,
                          "%d applet pages, %d of them with their applets running; the applet "
                          "plug-in loaded %d times",
                          &pages, &started, &loads),
              3)
        << run.text;
    EXPECT_GT(pages, 0);
    EXPECT_EQ(started, pages);
    EXPECT_GE(loads, 2) << "loaded again after a plain page";
}

}  // namespace
