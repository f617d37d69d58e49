// The image generator as the build runs it, over small libraries of the tests' own.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <cstdio>
#include <string>

namespace {

struct Generation {
    bool succeeded;
    std::string output;
};

Generation Generate(const std::string& library) {
    const std::string out = testing::TempDir() + "image_generator_" + library;
    const std::string command = std::string(PROGRAM_DIR) + "/image_generator " + TINY_LIBRARY_DIR +
                                "/" + library + " " + out + "_image.cpp " + out +
                                "_natives.cpp 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return {false, "cannot run " + command};
    std::string output;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pclose(pipe);
    return {WIFEXITED(status) && WEXITSTATUS(status) == 0, output};
}

TEST(ImageGenerator, MakesAnImageOfALibraryThatServesTheVirtualMachine) {
    const Generation generation = Generate("good");
    EXPECT_TRUE(generation.succeeded) << generation.output;
    EXPECT_NE(generation.output.find("image_generator: 7 classes"), std::string::npos)
        << generation.output;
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
        const Generation generation = Generate(library);
        EXPECT_FALSE(generation.succeeded) << library;
        EXPECT_NE(generation.output.find(message), std::string::npos) << generation.output;
    }
}

}  // namespace
