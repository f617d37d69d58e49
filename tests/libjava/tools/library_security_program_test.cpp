// Programs of reflection, access control and class-path resources print under javarun what
// OpenJDK printed for the same class files; where this virtual machine keeps rules of its own, a
// program of those rules prints what they say.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/libjava/tools/javarun_output.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_device.h"

namespace {

TEST(LibrarySecurity, ProgramsPrintWhatTheyShould) {
    const struct {
        const char* environment;
        const char* program;
    } cases[] = {
        {"", "Reflection"},
        // Every object that the natives hold across an allocation must be where the collector
        // finds it.
        {"BRIMLARK_JAVA_COLLECT_ALWAYS=1 ", "Reflection"},
        {"", "ReflectionRules"},
        {"", "ReflectionHostile"},
        // Recorded from OpenJDK with a policy that grants the program's own folder every
        // permission, as this virtual machine gives the class path's classes no domain; the
        // program's restricted class comes from another code source.
        {"", "AccessControl"},
        {"BRIMLARK_JAVA_COLLECT_ALWAYS=1 ", "AccessControl"},
        {"", "SecurityRecursion"},
    };
    for (auto [environment, program] : cases) {
        const ProgramRun run = RunProgram(
            std::string(environment) + PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " " + program,
            Stream::Output);
        EXPECT_EQ(run.status, 0) << environment << program;
        EXPECT_EQ(ProgramOutput(run.text),
                  ReadFile(std::string(PROGRAM_SOURCE_DIR "/") + program + ".expected"))
            << environment << program;
    }
}

TEST(LibrarySecurity, ResourcesOfAFolderAndAnArchiveOnTheClassPathReadAsOpenJdkReadsThem) {
    TempDevice device;
    device.Write("secret.txt", "secret\n");
    device.Write("res/folder/greeting.txt", "hello from a folder\n");
    device.Write("res/shared.txt", "from the folder\n");
    device.Write("res/ResourceWords.properties", "hello=hello\nbye=goodbye\n");
    device.Write("zip/zipped/inside.txt", "hello from an archive\n");
    device.Write("zip/shared.txt", "from the archive\n");
    device.Write("zip/ResourceWords_fr.properties", "hello=bonjour\n");
    const std::string root = "'" + device.root.string() + "'";
    ASSERT_EQ(std::system(("cd " + root +
                           "/zip && zip -q -r ../res.jar zipped shared.txt "
                           "ResourceWords_fr.properties")
                              .c_str()),
              0);
    // The folder comes before the archive, so the folder's shared.txt wins.
    const ProgramRun run =
        RunProgram(std::string(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " -cp ") + root +
                       "/res -cp " + root + "/res.jar Resources",
                   Stream::Output);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ProgramOutput(run.text), ReadFile(PROGRAM_SOURCE_DIR "/Resources.expected"));
}

}  // namespace
