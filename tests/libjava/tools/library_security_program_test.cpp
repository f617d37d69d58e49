// Programs of reflection, access control and class-path resources print under javarun what
// OpenJDK printed for the same class files; where this virtual machine keeps rules of its own, a
// program of those rules prints what they say.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/program_run.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// The program's output without the virtual machine's start line and with "\r\n" made "\n".
std::string ProgramOutput(const std::string& text) {
    const std::string start = "cvlib_init\n";
    std::string lines;
    for (char c : text.substr(text.rfind(start, 0) == 0 ? start.size() : 0)) {
        if (c != '\r')
            lines += c;
    }
    return lines;
}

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
        // Recorded from OpenJDK with a policy that grants the program's own folder every
        // permission, as this virtual machine gives the class path's classes no domain; the
        // program's restricted class comes from another code source.
        {"", "AccessControl"},
        {"BRIMLARK_JAVA_COLLECT_ALWAYS=1 ", "AccessControl"},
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

}  // namespace
