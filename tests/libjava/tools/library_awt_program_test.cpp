// Programs of the AWT's geometry, colours, layouts, events, images and drawing print under javarun
// what OpenJDK printed for the same class files; where the first release's rules differ from
// OpenJDK's, or OpenJDK wants a display, the expected output was worked out by hand.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "tests/libjava/tools/javarun_output.h"
#include "tests/support/program_run.h"

namespace {

TEST(LibraryAwt, ProgramsPrintWhatOpenJdkOrTheFirstReleasesRulesGive) {
    const char* programs[] = {
        "AwtGeometry",     "AwtLayouts",      "AwtEvents",       "AwtImages",
        "AwtMediaTracker", "AwtFirstRelease", "AwtNativeImages", "AwtDrawing",
    };
    for (const char* program : programs) {
        const ProgramRun run =
            RunProgram(std::string(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " ") + program,
                       Stream::Output);
        EXPECT_EQ(run.status, 0) << program;
        EXPECT_EQ(ProgramOutput(run.text),
                  ReadFile(std::string(PROGRAM_SOURCE_DIR "/") + program + ".expected"))
            << program;
    }
}

// The first lines are what OpenJDK printed; that a full heap ends the production in an error, and
// that images load again once there is room, was worked out by hand.
TEST(LibraryAwt, ImagesLargerThanTheHeapLoadAndOneThatCannotBeMadeEndsInAnError) {
    const ProgramRun run = RunProgram(
        std::string(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " AwtLargeImages full"),
        Stream::Output);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ProgramOutput(run.text),
              ReadFile(std::string(PROGRAM_SOURCE_DIR "/") + "AwtLargeImages.expected"));
}

// The images are hand-made: a red and a transparent pixel, two frames of one pixel (red, then
// blue, 10 ms each) and a JPEG whose samples are all 128, which decodes exactly.
TEST(LibraryAwt, ImagesComeFromFilesAndFileUrlsThroughTheBrowsersDecoders) {
    const ProgramRun run =
        RunProgram(std::string(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR
                                           " AwtImageFiles " PROGRAM_SOURCE_DIR "/../images"),
                   Stream::Output);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(ProgramOutput(run.text),
              ReadFile(std::string(PROGRAM_SOURCE_DIR "/") + "AwtImageFiles.expected"));
}

}  // namespace
