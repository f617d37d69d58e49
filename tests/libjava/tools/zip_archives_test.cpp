// Zip and gzip archives made by Debian's zip and gzip read under javarun as OpenJDK reads them;
// those that javarun writes are read by unzip, gzip and OpenJDK, and it reads OpenJDK's. A cut or
// damaged archive raises what OpenJDK raises. Every expected listing is what OpenJDK printed.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/program_run.h"
#include "tests/support/temp_device.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::string Expected(const char* listing) {
    return ReadFile(std::string(PROGRAM_SOURCE_DIR "/ZipArchives-") + listing + ".expected");
}

/// What ZipArchives.lines() writes.
std::string Lines() {
    std::string text;
    for (int i = 0; i < 1000; i++)
        text += "line " + std::to_string(i) + "\n";
    return text;
}

/// What ZipArchives.noise() writes: bytes of a linear congruential sequence.
std::string Noise() {
    std::string bytes;
    uint32_t x = 12345;
    for (int i = 0; i < 4096; i++) {
        x = x * 1103515245u + 12345u;
        bytes += static_cast<char>(x >> 23);
    }
    return bytes;
}

std::string Quoted(const std::filesystem::path& path) {
    return "'" + path.string() + "'";
}

class ZipArchives : public ::testing::Test {
protected:
    /// Where the archives lie, as javarun's programs name it.
    static constexpr const char* kFolder = "'\\My Documents'";

    void SetUp() override {
        folder_ = device_.root / "My Documents";
        device_.Write("My Documents/in/text.txt", Lines());
        device_.Write("My Documents/in/noise.bin", Noise());
        device_.Write("My Documents/in/empty.txt", "");
        std::string nested;
        for (int i = 0; i < 50; i++)
            nested += "nested\n";
        device_.Write("My Documents/in/folder/nested.txt", nested);
        const std::string in = "cd " + Quoted(folder_ / "in") + " && ";
        ASSERT_EQ(Shell(in + "zip -q -r ../zip.zip text.txt noise.bin empty.txt folder"), 0);
        // Written to a pipe, zip cannot go back to the headers: a descriptor follows each entry.
        ASSERT_EQ(Shell(in + "zip -q - text.txt folder/nested.txt > ../streamed.zip"), 0);
        ASSERT_EQ(Shell(in + "gzip -c text.txt > ../text.gz"), 0);
    }

    static int Shell(const std::string& command) {
        return RunProgram(command, Stream::Output).status;
    }

    /// The program's output under javarun, its start line taken off and "\r\n" made "\n".
    static std::string Javarun(const std::string& arguments) {
        const ProgramRun run =
            RunProgram(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " ZipArchives " + arguments,
                       Stream::Output);
        EXPECT_EQ(run.status, 0) << arguments;
        std::string text = run.text;
        const std::string start = "cvlib_init\n";
        if (text.rfind(start, 0) == 0)
            text.erase(0, start.size());
        std::string lines;
        for (char c : text)
            if (c != '\r')
                lines += c;
        return lines;
    }

    /// The same class files under OpenJDK, whose zip times are local: UTC here, as the library's.
    static std::string OpenJdk(const std::string& arguments) {
        const ProgramRun run = RunProgram(
            "TZ=UTC java -cp " PROGRAM_CLASS_DIR " ZipArchives " + arguments, Stream::Output);
        EXPECT_EQ(run.status, 0) << arguments;
        return run.text;
    }

    TempDevice device_;
    std::filesystem::path folder_;
};

TEST_F(ZipArchives, ReadsWhatZipAndGzipWroteAsOpenJdkDoes) {
    EXPECT_EQ(Javarun(std::string("read ") + kFolder), Expected("read"));
}

TEST_F(ZipArchives, WritesArchivesThatUnzipGzipAndOpenJdkRead) {
    Javarun(std::string("write ") + kFolder);
    const std::string at = "cd " + Quoted(folder_) + " && ";
    EXPECT_EQ(Shell(at + "unzip -tq ours.zip"), 0);
    const struct {
        const char* command;
        std::string contents;
    } reads[] = {
        {"unzip -p ours.zip text.txt", Lines()},
        {"unzip -p ours.zip noise.bin", Noise()},
        {"unzip -p ours.zip folder/best.txt", Lines() + Lines() + Lines()},
        {"gzip -dc ours.gz", Lines()},
        {"unzip -z ours.zip | tail -n 1", "written by ZipArchives\n"},
    };
    for (const auto& [command, contents] : reads)
        EXPECT_EQ(RunProgram(at + command, Stream::Output).text, contents) << command;
    EXPECT_EQ(OpenJdk(Quoted(folder_).insert(0, "ours ")), Expected("ours"));
}

TEST_F(ZipArchives, ReadsWhatOpenJdkWrote) {
    std::filesystem::create_directories(folder_ / "jdk");
    OpenJdk("write " + Quoted(folder_ / "jdk"));
    EXPECT_EQ(Javarun("ours '\\My Documents\\jdk'"), Expected("ours"));
}

TEST_F(ZipArchives, ACutOrDamagedArchiveRaisesWhatOpenJdkRaises) {
    EXPECT_EQ(Javarun(std::string("damaged ") + kFolder), Expected("damaged"));
}

}  // namespace

namespace {

TEST(JavarunClassPath, RunsAClassFromAZipOrJarArchive) {
    TempDevice device;
    const std::filesystem::path classes = PROGRAM_CLASS_DIR;
    const struct {
        const char* archive;
        const char* zipOptions;
        const char* classPath;
    } cases[] = {
        {"app.jar", "-q", "app.jar"},
        {"stored.zip", "-q -0", "stored.zip"},
        // An archive that is not there holds nothing; the next entry of the path is read.
        {"other.jar", "-q", "missing.jar -cp " PROGRAM_CLASS_DIR},
    };
    for (auto [archive, zipOptions, classPath] : cases) {
        const std::filesystem::path path = device.root / archive;
        ASSERT_EQ(RunProgram("cd " + Quoted(classes) + " && zip " + zipOptions + " " +
                                 Quoted(path) + " Hello.class",
                             Stream::Output)
                      .status,
                  0);
        const ProgramRun run = RunProgram(
            "cd " + Quoted(device.root) + " && " PROGRAM_DIR "/javarun -cp " + classPath + " Hello",
            Stream::Output);
        EXPECT_EQ(run.status, 0) << archive;
        EXPECT_EQ(run.text, "cvlib_init\nHello, world\r\n") << archive;
    }
}

}  // namespace

namespace {

// The expected listing follows from the published SHA-1 and MD5 digests of "abc" that the
// program's manifests give: entries whose bytes match them, or that have no digest the stream
// knows, read whole, and one of other bytes raises when its last byte is read.
TEST(JarVerifierStream, ReadsEntriesThatMatchTheirManifestsDigestsAndRaisesAtAChangedOne) {
    const ProgramRun run =
        RunProgram(PROGRAM_DIR "/javarun -cp " PROGRAM_CLASS_DIR " JarVerifying", Stream::Output);
    EXPECT_EQ(run.status, 0);
    std::string text;
    for (char c : run.text)
        if (c != '\r')
            text += c;
    EXPECT_EQ(text, "cvlib_init\n" + ReadFile(PROGRAM_SOURCE_DIR "/JarVerifying.expected"));
}

}  // namespace
