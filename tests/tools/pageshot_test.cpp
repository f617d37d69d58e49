// Pictures of pages taken by pageshot with the choices a user makes in the Tool menu.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/program_run.h"

namespace {

constexpr int kUsageError = 2;

// GoogleTest makes a new fixture object for each test, so each has its own folder and numbers its
// pictures from 1.
class Pageshot : public testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder_); }

    /// Runs pageshot on a page of the test data; the picture's bytes, or nothing when it failed.
    std::string Picture(const std::string& options, const std::string& page) {
        // A new name for each picture keeps a failed run from being answered with the file of an
        // earlier one.
        const std::string picture = folder_ / (std::to_string(++count_) + ".png");
        const ProgramRun run = Shoot(options, page, picture);
        // A failed run is recorded here and the method goes on; if no file was written, the stream
        // yields an empty string.
        EXPECT_EQ(run.status, 0) << options << " " << page << ": " << run.text;
        std::ifstream file{picture, std::ios::binary};
        return {std::istreambuf_iterator<char>{file}, {}};
    }

    ProgramRun Shoot(const std::string& options, const std::string& page,
                     const std::string& picture) {
        // The options go into the shell command unquoted, so one string can hold an option and its
        // value. PROGRAM_DIR and TEST_DATA_DIR have to be string literals, since they are joined
        // to their neighbours at compile time. The offscreen platform lets Qt run without a
        // display.
        return RunProgram("QT_QPA_PLATFORM=offscreen " PROGRAM_DIR "/pageshot --size 160x40 " +
                              options + " file://" TEST_DATA_DIR "/" + page + " " + picture,
                          Stream::Error);
    }

private:
    std::filesystem::path folder_ = [] {
        std::string path = std::filesystem::temp_directory_path() / "pageshot-test-XXXXXX";
        // mkdtemp writes the final name over the X's in place, so path names the new folder only
        // after the call.
        return std::filesystem::path{mkdtemp(path.data()) ? path : ""};
    }();
    int count_ = 0;
};

TEST_F(Pageshot, ReadsAPageWithoutACharsetInTheEncodingChosen) {
    const std::string references = Picture("", "latin1_references.html");
    // Shows that the two pages differ by default, so the match below must come from the option.
    // The two spellings there also check that case does not matter.
    EXPECT_NE(Picture("", "latin1_bytes.html"), references);
    EXPECT_EQ(Picture("--encoding iso-8859-1", "latin1_bytes.html"),
              Picture("--encoding ISO-8859-1", "latin1_references.html"));
}

TEST_F(Pageshot, DrawsTextAtTheTextSizeChosen) {
    const std::string tenPixels = Picture("", "ten_pixels.html");
    // Guards the next check: 8 pixels at 125% make 10, and the pictures must differ until the
    // option is given.
    EXPECT_NE(Picture("", "eight_pixels.html"), tenPixels);
    // The largest size is 125%.
    EXPECT_EQ(Picture("--text-size largest", "eight_pixels.html"), tenPixels);
}

TEST_F(Pageshot, RefusesAnItemThatTheMenuLacks) {
    const struct {
        const char* options;
        const char* error;
    } cases[] = {
        {"--text-size huge", "pageshot: the Text Size menu has no item huge\n"},
        {"--encoding utf-8", "pageshot: the Encoding menu has no item utf-8\n"},
    };
    for (auto [options, error] : cases) {
        const ProgramRun run = Shoot(options, "ten_pixels.html", "unused.png");
        EXPECT_EQ(run.status, kUsageError) << options;
        // Only the start is compared, so the program may print more after the message.
        EXPECT_TRUE(run.text.starts_with(error)) << run.text;
    }
}

}  // namespace
