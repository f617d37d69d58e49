/*
 * Drives the whole browser through the BrowserTest fixture and checks what it shows and what it
 * leaves in the registry, the stores and the glyph cache. The usual path is to start it, wait
 * until a page is loaded or shown, act on it, wait again, and only then look at the result. Two
 * tests also run the program as a separate process through SecondStart, where exit status and
 * signals can be observed. The command line tests at the end need no browser and call the parsing
 * and joining functions directly.
 */
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include "platform/registry.h"
#include "platform/single_instance.h"
#include "port/device_paths.h"
#include "shell/frame/main_frame.h"
#include "tests/shell/browser_fixture.h"
#include "tests/support/fake_clock.h"

// POSIX leaves the declaration of environ to the program. SecondStart passes it to posix_spawn so
// that the child gets the environment of the test.
extern char** environ;

namespace {

using ::testing::HasSubstr;

TEST_F(BrowserTest, AFirstStartInstallsTheProgramAndShowsTheStartPage) {
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(CurrentUrl(), "file:///Program%20Files/Brimlark3/top.html");
    EXPECT_THAT(PageText(), HasSubstr("Samples"));
    for (const char* file : {"top.html", "bl3_main.htm"})
        EXPECT_TRUE(std::filesystem::exists(device.root / "Program Files/Brimlark3" / file));
    const platform::Registry& registry = app->registry;
    for (const char* name : {"WordWrap", "Kinsoku", "fSplash"})
        EXPECT_EQ(registry.GetInt("Software\\Brimlark\\BrowserPref", name), 1) << name;
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // container.
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

TEST_F(BrowserTest, HelpOpensInTheBrowser) {
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    platform::testing::PressKey(platform::Key::F1);
    // Waits for the address of the help page itself, because the start page is already loaded when
    // the key is pressed.
    ASSERT_TRUE(RunUntilShown("file:///Program%20Files/Brimlark3/bl3_main.htm"));
    EXPECT_THAT(PageText(), HasSubstr("Help"));
}

TEST_F(BrowserTest, AnUnknownOptionOpensTheStartPage) {
    Start({"-x"});
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(CurrentUrl(), "file:///Program%20Files/Brimlark3/top.html");
}

// The widths are measured while the browser is idle after its first page, and written once all are.
TEST_F(BrowserTest, TheGlyphWidthsAreMeasuredAgainWhenTheFileOrTheFontsChange) {
    // A cache counts as complete when it has exactly this size; its contents are not compared.
    constexpr uintmax_t kCacheSize = 102'272;
    const std::filesystem::path cache = device.root / "Program Files/Brimlark3/BLv30.che";
    const auto cached = [&] {
        // With an error code, file_size does not throw for a missing file but returns the largest
        // uintmax_t, which differs from kCacheSize. No file therefore means not cached.
        std::error_code missing;
        return std::filesystem::file_size(cache, missing) == kCacheSize;
    };
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_FALSE(cached()) << "the first page does not wait for every width";
    ASSERT_TRUE(platform::testing::RunUntil(cached));
    Quit();

    // One byte less makes cached() false again. Without this the wait after Start would end at
    // once on the file of the previous run.
    std::filesystem::resize_file(cache, kCacheSize - 1);
    Start();
    EXPECT_TRUE(platform::testing::RunUntil(cached));
    Quit();

    std::filesystem::resize_file(cache, kCacheSize + 1);
    // A separate registry object, changed while no browser runs. Save has to come before Start,
    // since the next browser can learn of the change only from the file.
    platform::Registry registry{platform::Registry::DefaultPath()};
    registry.Set("Software\\Brimlark\\BrowserPref", "GlyphCacheFonts", "other fonts");
    ASSERT_TRUE(registry.Save());
    Start();
    EXPECT_TRUE(platform::testing::RunUntil(cached));
    Quit();

    // A browser that ends before it is done leaves no cache, and the next start measures again.
    std::filesystem::remove(cache);
    Start();
    Quit();
    EXPECT_FALSE(std::filesystem::exists(cache));
    Start();
    EXPECT_TRUE(platform::testing::RunUntil(cached));
}

TEST_F(BrowserTest, ABrowserThatCannotWriteItsStoresSaysSo) {
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    // A folder where a store belongs cannot be replaced by a file.
    for (const char* store : {"BL3.cok", "BL3.vis"}) {
        const std::filesystem::path path = device.root / "Program Files/Brimlark3" / store;
        // The file has to go first, because create_directory cannot make a folder where a file
        // stands. Removing a path that does not exist is no error.
        std::filesystem::remove(path);
        std::filesystem::create_directory(path);
    }
    // The stores are blocked after the page has loaded and before the browser ends, so saving is
    // what fails. ElementsAre demands exactly these two messages in this order: a failure with the
    // cookies must not keep the other store from being tried.
    Quit();
    EXPECT_THAT(boxes, ::testing::ElementsAre("File Write Error: Cannot save Cookie.\nOK",
                                              "File Write Error: Cannot save file.\nOK"));
}

/// Runs the browser program with one argument, and answers its exit status when it has ended.
class SecondStart {
public:
    explicit SecondStart(const std::string& argument) {
        std::string program = PROGRAM_DIR "/brimlark";
        // The argument list has to end with a null pointer. posix_spawn takes pointers to
        // non-const characters but does not change the strings, which is why the cast is
        // acceptable.
        char* arguments[] = {program.data(), const_cast<char*>(argument.c_str()), nullptr};
        EXPECT_EQ(posix_spawn(&pid_, program.c_str(), nullptr, nullptr, arguments, environ), 0);
    }
    // Call this only while Status is still empty: once the child has been reaped, its process
    // number may belong to another process.
    void Signal(int signal) const { kill(pid_, signal); }
    // WNOHANG makes waitpid return 0 while the child runs, so this can serve as the condition of
    // RunUntil. The result is stored because a child can be reaped only once. A child that exits
    // with 3 gives 3; one killed by a signal gives -1.
    std::optional<int> Status() {
        int status = 0;
        if (!result_ && waitpid(pid_, &status, WNOHANG) == pid_)
            result_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return result_;
    }

private:
    pid_t pid_ = 0;
    std::optional<int> result_;
};

TEST_F(BrowserTest, ASecondStartHandsItsAddressToTheFirstAndEnds) {
    namespace user = platform::testing;
    server.Serve("/page.html", HttpReply::Ok("<p>handed over"));
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    platform::SingleInstance instance{device::Root()};
    ASSERT_TRUE(instance.IsFirst());
    // The test itself listens as the first instance and passes what it receives to the main frame.
    // This has to be in place before the second program starts, or that program would find nobody
    // to take its address.
    instance.Listen([this](const std::string& text) { app->mainFrame->OnCopyData(text); });

    SecondStart second{server.Url("/page.html")};
    ASSERT_TRUE(user::RunUntil([&] { return second.Status().has_value(); }));
    EXPECT_EQ(second.Status(), 0);
    ASSERT_TRUE(RunUntilShown(server.Url("/page.html")));
    EXPECT_THAT(PageText(), HasSubstr("handed over"));
}

TEST_F(BrowserTest, ATerminatedBrowserKeepsItsCookiesAndVisitedLinks) {
    namespace user = platform::testing;
    server.Serve("/cookie.html", HttpReply::Ok("<p>set", "text/html",
                                               "Set-Cookie: id=42; expires=Wed, 01 Jan 2031 "
                                               "00:00:00 GMT; path=/\r\n"));
    for (const int signal : {SIGTERM, SIGINT}) {
        // The signal number makes the address of each round distinct, for example
        // "/cookie.html?15" and then "/cookie.html?2". The list of requests keeps growing, so with
        // equal addresses the second round would be satisfied by the request of the first.
        const std::string url = server.Url("/cookie.html?" + std::to_string(signal));
        SecondStart browser{url};
        ASSERT_TRUE(user::RunUntil([&] {
            return server.Requests().size() > 0 &&
                   server.Requests().back().target.ends_with(std::to_string(signal));
        }));
        // The page is seen once the visited links have been saved after it.
        ASSERT_TRUE(user::RunUntil([&] {
            return device.Read("Program Files/Brimlark3/BL3.vis").find(url) != std::string::npos;
        }));
        // The cookie file may already have been written while the browser ran. Removing it proves
        // that the one read below was written after the signal.
        std::filesystem::remove(device.root / "Program Files/Brimlark3/BL3.cok");
        browser.Signal(signal);
        ASSERT_TRUE(user::RunUntil([&] { return browser.Status().has_value(); }));
        // Zero shows that the program handled the signal and exited normally, as Status gives -1
        // for a process that the signal killed.
        EXPECT_EQ(browser.Status(), 0);
        EXPECT_THAT(device.Read("Program Files/Brimlark3/BL3.cok"), HasSubstr("\tid\t42"));
    }
}

// As a crash would: nothing is saved at exit.
TEST_F(BrowserTest, CookiesVisitedLinksAndSettingsReachTheirFilesSoonAfterAChange) {
    namespace user = platform::testing;
    FakeClock clock;
    server.Serve("/cookie.html", HttpReply::Ok("<p>set", "text/html",
                                               "Set-Cookie: id=42; expires=Wed, 01 Jan 2031 "
                                               "00:00:00 GMT; path=/\r\n"));
    Start();
    Open(server.Url("/cookie.html"));
    // Set directly in memory without telling anyone, so the browser has to notice the change by
    // itself.
    app->pref.cacheMode = static_cast<int32_t>(CacheMode::Revalidate);
    const auto holds = [&](const char* file, const std::string& text) {
        return device.Read(std::string{"Program Files/Brimlark3/"} + file).find(text) !=
               std::string::npos;
    };
    // Builds a new Registry on each call, so that the file is read and not the values that the
    // running browser holds.
    const auto saved = [&] {
        const platform::Registry registry{platform::Registry::DefaultPath()};
        return holds("BL3.cok", "\tid\t42") &&
               registry.GetInt("Software\\Brimlark\\BrowserPref", "CacheMode") ==
                   static_cast<int32_t>(CacheMode::Revalidate);
    };
    user::Settle();
    EXPECT_FALSE(saved()) << "not before the period has passed";
    clock.ticks += 2'000;
    EXPECT_TRUE(user::RunUntil(saved));
    EXPECT_TRUE(holds("BL3.vis", "/cookie.html"));
}

TEST_F(BrowserTest, AHandedOverLineEndsAtItsFirstNul) {
    server.Serve("/page.html", HttpReply::Ok("<p>handed over"));
    Start();
    ASSERT_TRUE(RunUntilLoaded());
    // The explicit length of 8 is needed because the literal begins with a NUL; without it the
    // added string would be empty and nothing would be tested.
    app->mainFrame->OnCopyData(server.Url("/page.html") + std::string{"\0-x junk", 8});
    EXPECT_TRUE(RunUntilShown(server.Url("/page.html")));
}

TEST(CommandLine, FormsOfTheLine) {
    using enum CommandLine::Kind;
    // An unknown option gives Nothing, just as an empty line does. The value of -m may follow
    // without a space. Backslashes become slashes in a Url but stay in the path of a Shortcut.
    const struct {
        std::string_view line;
        CommandLine::Kind kind;
        std::string_view text;
    } cases[] = {
        {"", Nothing, ""},
        {"-x", Nothing, ""},
        {"-u \\Windows\\Favorites\\a.url", Shortcut, "\\Windows\\Favorites\\a.url"},
        {"-m/My Documents/memo.mht", Archive, "/My Documents/memo.mht"},
        {"www.example.com\\a b", Url, "www.example.com/a b"},
    };
    for (const auto& [line, kind, text] : cases) {
        const CommandLine parsed = Shell_ParseCommandLine(line);
        EXPECT_EQ(parsed.kind, kind) << line;
        EXPECT_EQ(parsed.text, text) << line;
    }
}

TEST(CommandLine, AHostFileBecomesItsFileUrl) {
    TempDevice device;
    // A bare "#" would start the fragment of a URL and a space is not allowed in one, so they have
    // to come out as %23 and %20. The temporary folder between the two checked ends varies and is
    // not compared.
    const std::filesystem::path file = device.Write("host/a b#c.html", "<p>");
    const std::string line = Shell_JoinArguments({file.string()});
    EXPECT_TRUE(line.starts_with("file:///")) << line;
    EXPECT_TRUE(line.ends_with("/host/a%20b%23c.html")) << line;
    EXPECT_EQ(Shell_JoinArguments({"-m", file.string()}).substr(0, 2), "-m");
    EXPECT_EQ(Shell_JoinArguments({"http://example.com/"}), "http://example.com/");
}

}  // namespace
