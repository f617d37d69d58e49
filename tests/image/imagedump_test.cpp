// The driver that writes an image's frames as PAM pictures.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/program_run.h"

#include "tests/image/image_fixture.h"

namespace {

using namespace image_test;

/// Runs imagedump on a file of the test data.
ProgramRun Imagedump(const std::string& file, Stream kept) {
    // Running inside the data folder keeps the names in the messages bare, as the expected errors
    // need. The name reaches the command unquoted, so it must be a plain one.
    return RunProgram("cd " TEST_DATA_DIR " && " PROGRAM_DIR "/imagedump " + file, kept);
}

TEST(Imagedump, WritesEachFrameAsAPamPictureWithOpacity) {
    for (const char* file : {"animated.gif", "rgba.png", "baseline.jpg", "frames.mng"}) {
        const ProgramRun run = Imagedump(file, Stream::Output);
        EXPECT_EQ(run.status, 0) << file;
        // The header always has four channels, even for a JPEG, which has no alpha.
        EXPECT_TRUE(run.text.starts_with(
            "P7\nWIDTH 13\nHEIGHT 9\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"))
            << file;
        // Comparing parsed pixels lets the reference hold fewer channels, and also checks the
        // number of frames.
        EXPECT_TRUE(ReadPam(run.text) == ReadPam(ReadFixture(std::string{file} + ".pam"))) << file;
    }
}

TEST(Imagedump, SaysInOneLineWhyItCannotDecodeAFile) {
    const struct {
        const char* file;
        const char* err;
    } cases[] = {
        {"missing.png", "imagedump: missing.png: cannot be read, or is empty\n"},
        {"make_fixtures.sh",
         "imagedump: make_fixtures.sh: is no image of a known format and a possible size\n"},
    };
    for (auto [file, err] : cases) {
        const ProgramRun run = Imagedump(file, Stream::Error);
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(run.text, err) << file;
        // A run keeps one stream, so a second run is needed to see that nothing went to the
        // output.
        EXPECT_EQ(Imagedump(file, Stream::Output).text, "") << file;
    }
}

}  // namespace
