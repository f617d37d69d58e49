// The driver that writes an image's frames as PAM pictures.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/image/image_fixture.h"

namespace {

using namespace image_test;

struct Output {
    int status = -1;
    std::string out;
};

/// Runs imagedump on a file of the test data; `which` 1 is standard output, 2 standard error.
Output Imagedump(const std::string& file, int which) {
    const std::string redirect = which == 1 ? " 2>/dev/null" : " 2>&1 >/dev/null";
    const std::string command =
        "cd " TEST_DATA_DIR " && " PROGRAM_DIR "/imagedump " + file + redirect;
    Output run;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return run;
    char chunk[4096];
    for (size_t count; (count = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;)
        run.out.append(chunk, count);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(Imagedump, WritesEachFrameAsAPamPictureWithOpacity) {
    for (const char* file : {"animated.gif", "rgba.png", "baseline.jpg", "frames.mng"}) {
        const Output run = Imagedump(file, 1);
        EXPECT_EQ(run.status, 0) << file;
        EXPECT_TRUE(run.out.starts_with(
            "P7\nWIDTH 13\nHEIGHT 9\nDEPTH 4\nMAXVAL 255\nTUPLTYPE RGB_ALPHA\nENDHDR\n"))
            << file;
        EXPECT_TRUE(ReadPam(run.out) == ReadPam(ReadFixture(std::string{file} + ".pam"))) << file;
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
        const Output run = Imagedump(file, 2);
        EXPECT_EQ(run.status, 1) << file;
        EXPECT_EQ(run.out, err) << file;
        EXPECT_EQ(Imagedump(file, 1).out, "") << file;
    }
}

}  // namespace
