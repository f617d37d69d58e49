// A program of strings, numbers, characters, arrays, threads and files prints under javarun what
// OpenJDK printed for the same class files.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_device.h"

namespace {

TEST(LibraryNatives, AProgramOfTheLibrarysNativesPrintsWhatOpenJdkPrints) {
    TempDevice device;
    std::filesystem::create_directories(device.root / "My Documents");
    const ProgramRun run =
        RunProgram(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " LangNatives '\\My Documents'",
                   Stream::Output);
    EXPECT_EQ(run.status, 0);
    // Without the virtual machine's start line, and with its "\r\n" line ends made "\n".
    std::string output;
    const std::string start = "cvlib_init\n";
    for (char c : run.text.substr(run.text.rfind(start, 0) == 0 ? start.size() : 0)) {
        if (c != '\r')
            output += c;
    }
    std::ifstream expected(PROGRAM_SOURCE_DIR "/LangNatives.expected", std::ios::binary);
    EXPECT_EQ(output, std::string(std::istreambuf_iterator<char>(expected), {}));
    EXPECT_FALSE(std::filesystem::exists(device.root / "My Documents" / "natives-test.txt"));
}

}  // namespace
