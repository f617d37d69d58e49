#include <gmock/gmock.h>
#include <sys/wait.h>

#include <filesystem>

#include "platform/files.h"
#include "platform/registry.h"
#include "platform/single_instance.h"
#include "platform/testing.h"
#include "port/device_paths.h"
#include "tests/support/temp_device.h"

namespace {

using namespace platform;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

struct Storage : ::testing::Test {
    TempDevice temporaryDevice;
};

constexpr const char* kAwkwardText = "a \"b\"\\n\nend\n日本";

void WriteRegistry() {
    Registry registry{Registry::DefaultPath()};
    registry.Set("Classes\\http\\Shell", "", kAwkwardText);
    registry.Set("Classes\\http", "Edit=Flags", -5);
    EXPECT_TRUE(registry.CopyKey("Classes\\http", "Classes\\http.org"));
    registry.DeleteKey("Classes\\HTTP");
    EXPECT_TRUE(registry.Save());
}

TEST_F(Storage, TheRegistrySurvivesARestart) {
    WriteRegistry();
    const Registry registry{Registry::DefaultPath()};
    EXPECT_THAT(registry.SubKeys("Classes"), ElementsAre("http.org"));
    EXPECT_EQ(registry.GetText("classes\\http.org\\shell"), kAwkwardText);
    EXPECT_EQ(registry.GetInt("Classes\\http.org", "edit=flags"), -5);
    EXPECT_EQ(registry.GetText("Classes\\http.org", "Edit=Flags"), std::nullopt);
}

TEST_F(Storage, ARegistryCutAnywhereIsSetAside) {
    const std::string path = Registry::DefaultPath();
    WriteRegistry();
    const std::string whole = *ReadFile(path);
    for (size_t length = 0; length < whole.size(); ++length) {
        ASSERT_TRUE(WriteHostFile(path, whole.substr(0, length)));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Registry{path}.HasKey("Classes"));
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("damaged"));
        EXPECT_EQ(ReadFile(path + ".damaged"), whole.substr(0, length));
    }
}

TEST_F(Storage, FilesMoveBetweenStoresButNeverOutOfTheDevice) {
    fs::create_directories(device::Root() / "cards/SD");
    ASSERT_TRUE(CreateFolder("\\My Documents\\Memos\\"));
    ASSERT_TRUE(WriteFile("\\My Documents\\Memos\\news.lnk", "4l#\"a\""));
    EXPECT_TRUE(MoveFile("\\My Documents\\Memos\\news.lnk", "\\SD\\news.lnk"));
    EXPECT_TRUE(MoveFile("\\SD\\news.lnk", "\\SD\\News.lnk"));
    EXPECT_EQ(ListFolder("\\SD\\")->at(0).name, "News.lnk");
    EXPECT_EQ(ReadShortcutTarget("\\SD\\News.lnk"), "\"a\"");
    EXPECT_GT(FreeSpace("\\SD\\"), 0u);

    const std::string outside = device::Root() / "outside";
    EXPECT_FALSE(MoveFile("\\SD\\News.lnk", outside));
    EXPECT_FALSE(WriteFile("\\SD\\..\\" + outside, ""));
    EXPECT_EQ(DevicePathOf(outside), outside);

    platform::testing::UseOffscreen();
    platform::testing::WhenFileDialogOpens(device::Root() / "cards/SD/News.lnk");
    EXPECT_EQ(ChooseFileToOpen("ALL (*.*)|*.*|"), "\\SD\\News.lnk");
}

/// Runs the function in another process, which ends without tidying up.
bool InAnotherProcess(const std::function<bool(SingleInstance&)>& function) {
    const std::string folder = device::Root();
    const pid_t child = fork();
    if (child == 0) {
        SingleInstance instance{folder};
        _exit(function(instance) ? 0 : 1);
    }
    int status = -1;
    return waitpid(child, &status, 0) == child && status == 0;
}

TEST_F(Storage, ASecondProcessHandsOverAndAStaleLockBlocksNobody) {
    ASSERT_TRUE(InAnotherProcess([](SingleInstance& crashing) { return crashing.IsFirst(); }));

    platform::testing::UseOffscreen();
    SingleInstance first{device::Root()};
    ASSERT_TRUE(first.IsFirst());
    std::vector<std::string> received;
    first.Listen([&](const std::string& text) { received.push_back(text); });
    EXPECT_TRUE(InAnotherProcess([](SingleInstance& second) {
        return !second.IsFirst() && second.HandOver("") && second.HandOver("-m a b");
    }));
    EXPECT_TRUE(platform::testing::RunUntil([&] { return received.size() == 2; }));
    EXPECT_THAT(received, ElementsAre("", "-m a b"));
}

}  // namespace
