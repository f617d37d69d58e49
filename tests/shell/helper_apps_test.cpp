/*
 * Checks when a file is offered to an outside program and what follows a finished download. An
 * extension has to pass three gates: it is chosen in the preferences, the registry leads from it
 * to a command that names a program, and the browser does not show the type itself. The first
 * fixture starts a browser with helper programs switched on and writes registry associations. The
 * second adds a recording program and a served archive, so that a test can follow one file from
 * the link through the save dialog and the question to the started program.
 */
#include "shell/lists/helper_apps.h"

#include "shell/app/host.h"
#include "tests/shell/argument_recorder.h"
#include "tests/shell/browser_fixture.h"

namespace {

namespace user = platform::testing;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class HelperAppTest : public BrowserTest {
protected:
    void SetUp() override {
        Start();
        ASSERT_TRUE(RunUntilLoaded());
        app->pref.enableExtApp = true;
    }
    // Builds the chain that a lookup walks: the default value of the extension's key names a file
    // type, and that type's Shell\Open\Command key holds the command line. Calling it again for
    // the same extension replaces the command, which the cancel test relies on.
    void Register(std::string_view extension, std::string_view fileType, std::string command) {
        const std::string root{platform::kClassesRoot};
        app->registry.Set(root + "\\" + std::string{extension}, "", std::string{fileType});
        app->registry.Set(root + "\\" + std::string{fileType}, "", "Some Document");
        app->registry.Set(root + "\\" + std::string{fileType} + "\\Shell\\Open\\Command", "",
                          std::move(command));
    }
    std::string Offered(std::string_view path) {
        // The string starts out filled, so a refusal that forgets to empty it fails the check
        // below. The result has to be true exactly when a program name comes back.
        std::string application = "stale";
        const bool offered =
            Shell_FindHelperApp(Shell_GetBrowserHost().builtinTypes, path, application);
        EXPECT_EQ(offered, !application.empty()) << path;
        return application;
    }
};

TEST_F(HelperAppTest, TheBrowserShowsItsOwnTypesItself) {
    EXPECT_THAT(Shell_GetBrowserHost().builtinTypes.Entries(),
                ElementsAre(".html", ".htm", ".wml", ".txt", ".xml", ".xsl", ".gif", ".jpeg",
                            ".jpg", ".jpe", ".png", ".wbmp", ".bmp", ".mng", ".url", ".mht", ".2bp",
                            ".exe", ".vb", ".xip"));
    CBuiltinTypeTable table;
    // "doc" has no leading period and is dropped, so this call adds one entry.
    table.AddTypes(".pdf,doc");
    // Nothing here is added: both names lack the period, and the empty part between the commas is
    // skipped.
    table.AddTypes("PDF,,pdf");
    EXPECT_THAT(table.Entries(), ElementsAre(".pdf"));
}

TEST_F(HelperAppTest, OnlyAChosenTypeThatTheBrowserCannotShowIsOffered) {
    Register(".pdf", "pdffile", "/usr/bin/pdfview --page 1 %1");
    // The quotes keep the blank inside the path. What is offered is the last part of the path
    // without its arguments, here "Unpack".
    Register(".gz", "gzfile", "\"/opt/my tools/Unpack\" %1");
    // This type and .exe are both chosen and registered, so the browser's own table is what
    // refuses them.
    Register(".html", "htmlfile", "/usr/bin/editor %1");
    Register(".exe", "exefile", "/usr/bin/wine %1");
    Register(".txt2", "textfile", "");
    // The list is separated by colons and ends with one. It leaves out .xls and includes .abc,
    // which has no registry key, so each of these two fails at a different gate.
    app->pref.registeredExtAssocs = ".pdf:.gz:.html:.exe:.txt2:.abc:";
    const struct {
        const char* path;
        const char* application;
    } cases[] = {
        {"\\My Documents\\report.pdf", "pdfview"},
        {"\\My Documents\\report.PDF", "pdfview"},
        {"\\My Documents\\archive.tar.gz", "Unpack"},
        {"\\My Documents\\README", ""},
        {"\\My Documents\\page.html", ""},
        {"\\My Documents\\Page.HTML", ""},
        {"\\My Documents\\setup.EXE", ""},
        {"\\My Documents\\notes.txt2", ""},  // no program in the command
        {"\\My Documents\\letter.abc", ""},  // chosen, but unknown to the registry
        {"\\My Documents\\sheet.xls", ""},   // not chosen
    };
    for (const auto& [path, application] : cases)
        EXPECT_EQ(Offered(path), application) << path;
    // The main switch outranks the rest: the same report.pdf was offered a moment ago.
    app->pref.enableExtApp = false;
    EXPECT_EQ(Offered("\\My Documents\\report.pdf"), "");
}

TEST_F(HelperAppTest, CommonTypesOpenOnTheDesktopFromTheStart) {
    HelperEntry entry;
    // Nothing is registered in this test, so the entry found here is already in the registry after
    // the start.
    ASSERT_TRUE(Shell_FindAppForExtension(app->registry, ".pdf", entry));
    EXPECT_EQ(entry.application, "xdg-open");
    EXPECT_FALSE(entry.description.empty());
    EXPECT_FALSE(Shell_FindAppForExtension(app->registry, ".nothing", entry));
}

class HelperAfterDownload : public HelperAppTest {
protected:
    void SetUp() override {
        HelperAppTest::SetUp();
        // The blank in the program's name makes the quotes in the registered command necessary.
        viewer = InstallArgumentRecorder(device, "host/zip viewer");
        app->pref.registeredExtAssocs = ".zip:";
        server.Serve("/data.zip", HttpReply::Ok("zipped", "application/zip"));
    }
    /// Saves the link's target as "data.zip" in main memory.
    void Download() {
        // The handlers are nested in the order in which the dialogs appear, and each has to be set
        // before the step that opens its dialog.
        user::WhenDialogOpens([](platform::Dialog&) {
            user::Find<platform::Edit>("Name :")->SetText("data.zip");
            // The progress dialog runs on its own.
            user::WhenDialogOpens([](platform::Dialog&) {});
            EXPECT_TRUE(user::Press("OK"));
        });
        StartOpening(server.Url("/data.zip"));
        // The first message box marks the end of the download, whether it is the question or a
        // plain report. Settling then lets the work that follows the answer run.
        ASSERT_TRUE(user::RunUntil([&] { return !boxes.empty(); }, 3000));
        user::Settle();
    }

    std::filesystem::path viewer;
};

TEST_F(HelperAfterDownload, TheSavedFileIsOpenedWithItsProgramWhenTheUserAgrees) {
    Register(".zip", "zipfile", "\"" + viewer.string() + "\" --view %1");
    // The question comes up inside Download, so the answer has to be ready beforehand.
    Answer("OK");
    Download();
    // The started program runs on its own, so the test waits for the output it writes before
    // reading the recorded arguments.
    ASSERT_TRUE(
        user::RunUntil([&] { return std::filesystem::exists(viewer.string() + ".out"); }, 3000))
        << testing::PrintToString(boxes);
    EXPECT_THAT(RecordedArguments(device, "host/zip viewer"),
                ElementsAre("--view", (device.root / "My Documents/data.zip").string()));
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("Start Application: Donwload completed.\nTo open "
                                             "this file, tap [OK].\n\nApplication : zip viewer\n"
                                             "File name : data.zip")));
    EXPECT_EQ(device.Read("My Documents/data.zip"), "zipped");
}

TEST_F(HelperAfterDownload, AProgramThatCannotStartIsReportedAndACancelStartsNothing) {
    Register(".zip", "zipfile", "/nonexistent/viewer %1");
    Answer("OK");
    Download();
    // The first box is the question, answered with OK; the second reports the failed start.
    EXPECT_TRUE(user::RunUntil([&] { return boxes.size() == 2; }));
    EXPECT_THAT(boxes[1], HasSubstr("Execution error: Cannot execute the application."));

    boxes.clear();
    // With the earlier file gone, the second save has nothing to overwrite, and the question stays
    // the single box.
    std::filesystem::remove(device.root / "My Documents/data.zip");
    Register(".zip", "zipfile", "\"" + viewer.string() + "\" %1");
    // No new answer is set for this round, so the question ends as a cancel.
    Download();
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("Start Application:")));
    EXPECT_FALSE(std::filesystem::exists(viewer.string() + ".out"));
}

TEST_F(HelperAfterDownload, WithoutHelpersTheDownloadIsOnlyReported) {
    app->pref.enableExtApp = false;
    Download();
    EXPECT_THAT(boxes, ElementsAre(HasSubstr("Download: Download completed.")));
}

}  // namespace
