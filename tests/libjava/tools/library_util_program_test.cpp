// Programs of the class library's utilities, streams, dates, formats, URLs, digests and
// serialization print under javarun what OpenJDK printed for the same class files, with its
// 1.1-style locale data.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/libjava/tools/javarun_output.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_device.h"

namespace {

TEST(LibraryUtilities, ProgramsPrintWhatOpenJdkPrints) {
    const struct {
        const char* program;
        const char* options;
        const char* arguments;
    } cases[] = {
        {"LangNumbers", "", ""},
        {"LangStrings", "", ""},
        {"IoPipes", "", ""},
        {"UtilCalendars", "", ""},
        {"UtilCollections", "", ""},
        // Formatting the extremes of double makes much garbage: room for it.
        {"TextNumbers", "--heap 4000000 ", ""},
        {"TextDates", "", ""},
        {"TextMessages", "", ""},
        {"TextExponents", "", ""},
        // It checks each canonical decomposition of the collators against the character database.
        {"TextCollation", "", " " UNICODE_DATA_FILE},
        {"TextBreaks", "", ""},
        // Expected output worked out by hand from the published rules: see the program.
        {"TextRulesByHand", "", ""},
        {"IoRulesByHand", "", ""},
        {"LangRulesByHand", "", ""},
        {"Digests", "", ""},
        // It also reads the stream that OpenJDK wrote for the same graph.
        {"Serial", "", " " PROGRAM_SOURCE_DIR "/Serial.ser"},
        // And a stream of the first protocol version, which OpenJDK wrote.
        {"SerialHostile", "", " " PROGRAM_SOURCE_DIR "/SerialHostile-v1.ser"},
        {"SerialLibrary", "", ""},
        // Each serializable class of the library, and the stream that OpenJDK wrote of them.
        {"SerialForms", "", " " PROGRAM_SOURCE_DIR "/SerialForms.ser"},
        // Where OpenJDK lets an unchecked exception out of readObject, the expected line says
        // InvalidObjectException instead: see the program.
        {"SerialFormsHostile", "", ""},
        {"Converters", "", " " PROGRAM_SOURCE_DIR "/Converters.txt"},
        // It reads the programs' sources through "file:" URLs.
        {"NetUrls", "", " " PROGRAM_SOURCE_DIR},
    };
    for (auto [program, options, arguments] : cases) {
        const ProgramRun run = RunProgram(std::string(PROGRAM_DIR "/javarun ") + options +
                                              "-cp " PROGRAM_CLASS_DIR " " + program + arguments,
                                          Stream::Output);
        EXPECT_EQ(run.status, 0) << program;
        EXPECT_EQ(ProgramOutput(run.text),
                  ReadFile(std::string(PROGRAM_SOURCE_DIR "/") + program + ".expected"))
            << program;
    }
}

TEST(LibraryUtilities, ProgramsOverFilesOfTheDevicePrintWhatOpenJdkPrints) {
    for (const char* program : {"IoStreams", "IoTokens", "UtilZip"}) {
        TempDevice device;
        std::filesystem::create_directories(device.root / "My Documents");
        const ProgramRun run =
            RunProgram(std::string(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " ") + program +
                           " '\\My Documents'",
                       Stream::Output);
        EXPECT_EQ(run.status, 0) << program;
        EXPECT_EQ(ProgramOutput(run.text),
                  ReadFile(std::string(PROGRAM_SOURCE_DIR "/") + program + ".expected"))
            << program;
        // Each program removes what it made.
        EXPECT_TRUE(std::filesystem::is_empty(device.root / "My Documents")) << program;
    }
}

}  // namespace
