// The image generator as the build runs it, over small libraries of the tests' own.

#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

namespace {

// Runs the built image generator on one of the small libraries and keeps the stream the caller
// wants to check. Both output files carry the library's name, so runs over different libraries
// don't overwrite each other's.
ProgramRun Generate(const std::string& library, Stream kept) {
    const std::string out = testing::TempDir() + "image_generator_" + library;
    return RunProgram(std::string(PROGRAM_DIR) + "/image_generator " + TINY_LIBRARY_DIR + "/" +
                          library + " " + out + "_image.cpp " + out + "_natives.cpp",
                      kept);
}

TEST(ImageGenerator, MakesAnImageOfALibraryThatServesTheVirtualMachine) {
    const ProgramRun run = Generate("good", Stream::Output);
    EXPECT_EQ(run.status, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests a
    // prefix; the rest of the summary may change freely.
    EXPECT_EQ(run.text.rfind("image_generator: 7 classes, ", 0), 0u) << run.text;
}

TEST(ImageGenerator, StopsTheBuildForALibraryThatFailsTheServiceCheck) {
    const struct {
        const char* library;
        const char* message;
    } cases[] = {
        {"missing_service", "java/lang/Class lacks the method cpoolLinkMethod(I)V"},
        {"moved_field", "java/lang/String.value is not at its fixed slot"},
    };
    for (auto [library, message] : cases) {
        // The message is looked for in the error stream, whereas the summary of a successful run
        // is read from the output.
        const ProgramRun run = Generate(library, Stream::Error);
        EXPECT_NE(run.status, 0) << library;
        EXPECT_NE(run.text.find(message), std::string::npos) << run.text;
    }
}

}  // namespace
