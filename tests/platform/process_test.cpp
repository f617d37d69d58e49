/*
 * Checks that arguments reach other programs as they stand, with no shell reading them on the way.
 * Each test starts a program through the platform calls; a script put ahead of it in PATH takes
 * its place and records its arguments. ArgumentsOf then waits for that record and splits it for
 * comparison.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "platform/process.h"
#include "platform/testing.h"
#include "tests/support/temp_device.h"

namespace {

using namespace platform;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

// Stands in for the desktop's programs: each one writes the arguments it was given, one per NUL,
// to a file named after itself, and so shows what a shell would have made of them.
struct Processes : ::testing::Test {
    Processes() {
        platform::testing::UseOffscreen();
        fs::create_directories(programs);
        // The record is written under another name and then renamed, so ArgumentsOf, which waits
        // for the final name, cannot read half of it.
        for (const char* name : {"xdg-open", "xdg-email", "recorder"}) {
            device.Write(
                "programs/" + std::string{name},
                "#!/bin/sh\nprintf '%s\\0' \"$@\" > \"$0.part\" && mv \"$0.part\" \"$0.args\"\n");
            fs::permissions(programs / name, fs::perms::owner_all);
        }
        setenv("PATH", (programs.string() + ":" + oldPath).c_str(), 1);
    }
    ~Processes() override { setenv("PATH", oldPath.c_str(), 1); }

    std::vector<std::string> ArgumentsOf(const std::string& program) {
        const fs::path record = programs / (program + ".args");
        if (!platform::testing::RunUntil([&] { return fs::exists(record); }))
            return {};
        std::vector<std::string> arguments;
        std::string text = device.Read("programs/" + program + ".args");
        // Cuts at each NUL, so empty arguments survive: a, NUL, NUL, -x, NUL gives three, the
        // second one empty.
        for (size_t end; (end = text.find('\0')) != std::string::npos; text.erase(0, end + 1))
            arguments.push_back(text.substr(0, end));
        return arguments;
    }

    TempDevice device;
    // Built from device, so it must be declared after it.
    fs::path programs = device.root / "programs";
    std::string oldPath = std::getenv("PATH");
};

constexpr const char* kShellBait = "a b; touch pwned $(id) `id` 'q' \"dq\" *\nline";

TEST_F(Processes, ArgumentsReachTheProgramAsTheyStand) {
    ASSERT_TRUE(StartProgram({"recorder", kShellBait, "", "-x"}));
    EXPECT_THAT(ArgumentsOf("recorder"), ElementsAre(kShellBait, "", "-x"));
    // Had a shell run the bait, touch would have made this file in the working directory.
    EXPECT_FALSE(fs::exists("pwned"));

    EXPECT_FALSE(StartProgram({}));
    EXPECT_FALSE(StartProgram({"no-such-program-anywhere"}));
}

TEST_F(Processes, OpenGivesTheDesktopTheHostPath) {
    ASSERT_TRUE(OpenWithDesktop("\\My Documents\\a b;c.html"));
    EXPECT_THAT(ArgumentsOf("xdg-open"),
                ElementsAre((device.root / "My Documents" / "a b;c.html").string()));
}

TEST_F(Processes, AMailAddressCannotBringOptionsOrFieldsAlong) {
    const Mail mail{.to = "ann@example.com?attach=/etc/passwd; -x@evil.org, bob@example.com",
                    .cc = "--attach=/etc/passwd;cy@example.com",
                    .subject = "--body",
                    .body = kShellBait};
    ASSERT_TRUE(ComposeMail(mail));
    EXPECT_THAT(
        ArgumentsOf("xdg-email"),
        ElementsAre("--utf8", "--cc", "cy@example.com", "--subject", "--body", "--body", kShellBait,
                    "mailto:ann@example.com%3Fattach%3D%2Fetc%2Fpasswd,bob@example.com"));
}

}  // namespace
