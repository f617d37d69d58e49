// javarun as a user runs it from a shell.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/scope.h"
#include "tests/libjava/tools/javarun_output.h"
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

struct ComparedProgram {
    const char* program;
    const char* arguments;
    /// javarun's own options, before the class.
    const char* options = "";
};

/// For the programs that recurse until the stack is full: a collection at every allocation walks
/// the whole stack at every level, so a quarter of the default stack keeps them to seconds.
constexpr const char* kShortStack = "--stack 8192 ";

const ComparedProgram kComparedPrograms[] = {
    {"Hello", ""},
    {"Startup", "one 'two words'"},
    {"Linkage", ""},
    {"IncompatibleChanges", ""},
    {"ClassLoading", ""},
    {"StringRanges", ""},
    {"Broken", ""},
    {"PendingInterrupts", ""},
    {"InitAtStackEnd", "", kShortStack},
    {"LoadAtStackEnd", "", kShortStack},
    {"GroupMonitor", ""},
    // A letter beyond 0xFFFF, a Latin-1 byte, a cut sequence and an overlong NUL.
    {"Arguments",
     "\xF0\x9F\x98\x80 \"$(printf '\\377')\" h\xC3\xA9llo "
     "\"a$(printf '\\346\\227')b\" \"$(printf '\\300\\200')\""},
    // Ends once main and its worker are done, leaving a daemon behind.
    {"DaemonThreads", ""},
};

// One test a program, so that the slow ones under a collection at every allocation run side by
// side.
class JavarunComparedWithOpenJdk : public testing::TestWithParam<ComparedProgram> {};

TEST_P(JavarunComparedWithOpenJdk,
       PrintsWhatItPrintsForTheSameClassFilesAlsoCollectingAtEveryAllocation) {
    const auto [program, arguments, options] = GetParam();
    // Startup's static initialisers run one inside the other, in the middle of a concatenation.
    const char* collections[] = {"", "BRIMLARK_JAVA_COLLECT_ALWAYS=1 "};
    for (const char* collection : collections) {
        const ProgramRun run =
            RunProgram(std::string(collection) + PROGRAM_DIR "/javarun " + options +
                           "-cp " PROGRAM_CLASS_DIR " " + program + " " + arguments,
                       Stream::Output);
        EXPECT_EQ(run.status, 0) << program << " " << collection;
        EXPECT_EQ(ProgramOutput(run.text),
                  ReadFile(std::string(PROGRAM_SOURCE_DIR "/") + program + ".expected"))
            << program << " " << collection;
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, JavarunComparedWithOpenJdk, testing::ValuesIn(kComparedPrograms),
                         [](const testing::TestParamInfo<ComparedProgram>& info) {
                             return std::string(info.param.program);
                         });

// The AWT comes from a module beside the platform library; a copy of javarun in a folder of its
// own finds none.
TEST(Javarun, LoadsTheAwtOnlyForAProgramThatUsesItAndRaisesUnsatisfiedLinkErrorWithoutIt) {
    // A folder of this run's own: another run copying its javarun over this one would leave it
    // busy or half written.
    std::string folder = std::filesystem::temp_directory_path() / "javarun-without-awt-XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    const ScopeExit removed{[&] {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }};
    const std::filesystem::path alone = std::filesystem::path{folder} / "bin";
    std::filesystem::create_directories(alone);
    std::filesystem::copy_file(PROGRAM_DIR "/javarun", alone / "javarun",
                               std::filesystem::copy_options::overwrite_existing);
    const std::string beside = PROGRAM_DIR "/javarun";
    const std::string without = (alone / "javarun").string();
    const struct {
        const std::string& javarun;
        const char* program;
        Stream stream;
        const char* text;
    } cases[] = {
        {beside, "ScreenSize", Stream::Output, "screen 480 x 615\ndone\n"},
        {without, "ScreenSize", Stream::Output, "no AWT: java.lang.UnsatisfiedLinkError\ndone\n"},
        {without, "ScreenSize", Stream::Error,
         "javarun: the AWT cannot be loaded: libcvawt_module.so is missing\n"},
        {without, "Hello", Stream::Error, ""},
    };
    for (const auto& [javarun, program, stream, text] : cases) {
        const ProgramRun run =
            RunProgram(javarun + " -cp " PROGRAM_CLASS_DIR " " + program, stream);
        EXPECT_EQ(run.status, 0) << javarun << " " << program;
        EXPECT_EQ(ProgramOutput(run.text), text) << javarun << " " << program;
    }
    const ProgramRun hello =
        RunProgram(without + " -cp " PROGRAM_CLASS_DIR " Hello", Stream::Output);
    EXPECT_EQ(ProgramOutput(hello.text), ReadFile(PROGRAM_SOURCE_DIR "/Hello.expected"));
}

TEST(Javarun, ExitsOneAfterAnUncaughtExceptionAndWithTheStatusThatSystemExitGives) {
    const struct {
        const char* arguments;
        int status;
        Stream stream;
        const char* line;
    } cases[] = {
        {"", 0, Stream::Output, "returned\n"},
        {"throw", 1, Stream::Error, "java.lang.IllegalStateException: main gave up"},
        {"exit 3", 3, Stream::Output, "started\n"},
        {"exit 0", 0, Stream::Output, "started\n"},
    };
    for (auto [arguments, status, stream, line] : cases) {
        const ProgramRun run =
            Javarun(std::string("-cp " PROGRAM_CLASS_DIR " Ending ") + arguments, stream);
        EXPECT_EQ(run.status, status) << arguments;
        EXPECT_NE(ProgramOutput(run.text).find(line), std::string::npos) << arguments << run.text;
    }
}

TEST(Javarun, ReadsClassesFromEveryFolderOfTheClassPathAndFromFoldersRelativeToTheShell) {
    const std::string programs = PROGRAM_CLASS_DIR;
    const std::string parent = programs.substr(0, programs.rfind('/'));
    const std::string relative = programs.substr(parent.size() + 1);
    const std::string commands[] = {
        "-cp /nonexistent -cp " + programs + " Hello",
        "-cp " + relative + " Hello",
    };
    for (const std::string& command : commands) {
        const ProgramRun run =
            RunProgram("cd " + parent + " && " PROGRAM_DIR "/javarun " + command, Stream::Output);
        EXPECT_EQ(run.status, 0) << command;
        EXPECT_EQ(ProgramOutput(run.text), ReadFile(PROGRAM_SOURCE_DIR "/Hello.expected"))
            << command;
    }
}

TEST(Javarun, GivesTheSameEdgeResultsWithSubroutinesAndWithACollectionAtEveryAllocation) {
    const char* programs[] = {"EdgeResults", "Subroutines"};
    const char* folders[] = {PROGRAM_CLASS_DIR, SUBROUTINE_PROGRAM_CLASS_DIR};
    const char* collections[] = {"", "BRIMLARK_JAVA_COLLECT_ALWAYS=1 "};
    for (const char* program : programs) {
        const std::string expected =
            ReadFile(std::string(PROGRAM_SOURCE_DIR "/") + program + ".expected");
        for (const char* folder : folders) {
            for (const char* collection : collections) {
                const ProgramRun run = RunProgram(
                    std::string(collection) + PROGRAM_DIR "/javarun -cp " + folder + " " + program,
                    Stream::Output);
                EXPECT_EQ(run.status, 0) << program << " " << folder << " " << collection;
                EXPECT_EQ(ProgramOutput(run.text), expected)
                    << program << " " << folder << " " << collection;
            }
        }
    }
}

TEST(Javarun, AllocatingFarMoreThanTheHeapKeepsLiveObjectsAndUnloadsADroppedLoader) {
    // A small heap: the program's garbage, and its filling of the heap, are many times more.
    const ProgramRun run = Javarun("--heap 4000000 -cp " PROGRAM_CLASS_DIR " Memory");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ProgramOutput(run.text), ReadFile(PROGRAM_SOURCE_DIR "/Memory.expected"));
}

TEST(Javarun, ThreadsHandOverWaitJoinAndAreInterruptedAndStoppedInOrderAcrossCollections) {
    const char* collections[] = {"", "BRIMLARK_JAVA_COLLECT_ALWAYS=1 "};
    for (const char* collection : collections) {
        const ProgramRun run = RunProgram(
            std::string(collection) + PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " Threads",
            Stream::Output);
        EXPECT_EQ(run.status, 0) << collection;
        EXPECT_EQ(ProgramOutput(run.text), ReadFile(PROGRAM_SOURCE_DIR "/Threads.expected"))
            << collection;
    }
}

}  // namespace
