// classcheck as a user runs it: over the class library in a loader of its own, and over an
// applet's class files against the library.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/libjava/kernel/vm/class_file_builder.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_device.h"

namespace {

using namespace classfile_test;

// The arguments go into a shell command as they stand, so a caller must quote what the shell would
// change.
ProgramRun Classcheck(const std::string& arguments) {
    return RunProgram(PROGRAM_DIR "/classcheck " + arguments, Stream::Output);
}

// A last line without a newline still counts, and empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Built from the byte range, so zero bytes inside the class file are kept.
std::string Bytes(const ClassFileBuilder& b) {
    const ByteVector bytes = b.build();
    return std::string(bytes.begin(), bytes.end());
}

// The smallest class that can be constructed. Passing the same text for both names gives a class
// that is its own superclass.
ClassFileBuilder Plain(std::string_view name, std::string_view superclass = "java/lang/Object") {
    ClassFileBuilder b(name, superclass);
    const uint16_t superInit = b.methodRef(superclass, "<init>", "()V");
    // The constructor passes `this` to the superclass's constructor and returns; the method's pool
    // index is written high byte first.
    b.method(kPublic, "<init>", "()V")
        .attributes.push_back(
            b.code(1, 1, {0x2A, 0xB7, uint8_t(superInit >> 8), uint8_t(superInit), 0xB1}));
    return b;
}

TEST(Classcheck, FindsEveryClassOfTheLibraryOkInALoaderOfItsOwn) {
    std::string files;
    std::vector<std::string> expected;
    const std::filesystem::path library = LIBRARY_CLASS_DIR;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(library)) {
        if (entry.path().extension() != ".class")
            continue;
        // Inner classes have a '$' in their file names, which the shell would expand.
        files += " '" + entry.path().string() + "'";
        // Filled in the same pass as the arguments, since directory order is unspecified:
        // java/lang/Object.class under the library gives "ok java/lang/Object" at the same
        // position as its file.
        expected.push_back("ok " +
                           entry.path().lexically_relative(library).replace_extension().string());
    }
    // With an empty library folder the comparison below would have nothing to check.
    ASSERT_GT(expected.size(), 100u);
    const ProgramRun run = Classcheck("--fresh-loader" + files);
    EXPECT_EQ(run.status, 0);
    std::vector<std::string> lines = Lines(run.text);
    EXPECT_EQ(lines, expected);
}

TEST(Classcheck, ChecksAnAppletsFilesAgainstTheLibraryAndItsClassPath) {
    TempDevice folder;
    // Its superclass Base is found only through --classpath, so "ok Good" also shows that the
    // class path is searched.
    const auto good = folder.Write("good/Good.class", Bytes(Plain("Good", "Base")));
    const auto again = folder.Write("again/Good.class", Bytes(Plain("Good")));
    const auto self = folder.Write("Self.class", Bytes(Plain("Self", "Self")));
    // Thirty bytes keep the file's header but end inside its constant pool.
    const auto cut = folder.Write("Cut.class", Bytes(Plain("Cut")).substr(0, 30));
    const auto object = folder.Write("Object.class", [] {
        ClassFileBuilder b("java/lang/Object", std::nullopt);
        b.method(kPublic, "<init>", "()V").attributes.push_back(b.code(0, 1, kReturnOnly));
        return Bytes(b);
    }());
    // Never passed as an argument, so it gets no line in the output.
    folder.Write("path/Base.class", Bytes(Plain("Base")));

    const ProgramRun run =
        Classcheck("--classpath " + (folder.root / "path").string() + " " + good.string() + " " +
                   again.string() + " " + self.string() + " " + cut.string() + " " +
                   object.string() + " " + (folder.root / "Missing.class").string());
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = Lines(run.text);
    // One line for each argument, in order: a file that fails does not stop the ones after it. The
    // lines are indexed below, so a wrong count must end the test here.
    ASSERT_EQ(lines.size(), 6u) << run.text;
    EXPECT_EQ(lines[0], "ok Good");
    EXPECT_EQ(lines[1], "java/lang/LinkageError: duplicate class definition for name: Good");
    EXPECT_EQ(lines[2], "java/lang/ClassCircularityError: Self");
    EXPECT_EQ(lines[3], "java/lang/NoClassDefFoundError: Truncated class file");
    // Only the library's own loader defines the root class.
    EXPECT_EQ(lines[4], "java/lang/ClassCircularityError: java/lang/Object");
    EXPECT_EQ(lines[5], "java/lang/NoClassDefFoundError: " +
                            (folder.root / "Missing.class").string() + ": cannot be read");
}

TEST(Classcheck, RefusesACommandWithoutFiles) {
    EXPECT_EQ(Classcheck("").status, 64);
    // A file is named here, so it is the unknown option that is refused, with a status distinct
    // from the 1 of a failed check.
    EXPECT_EQ(Classcheck("--colour x.class").status, 64);
}

}  // namespace
