/*
 * Checks what the platform layer leaves on disk: the registry file, whole and piecewise saves,
 * moves between stores, and the hand-over between two running copies of a program. Each test gets
 * its own temporary device folder. Many act through device paths and then look at the same files
 * through host paths, so that leftovers show as well as results. Saves are tried with cuts, kills
 * and failing input, and either the old contents or the new must be there whole. For the hand-over
 * a forked child plays the other process and answers through its exit code.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <filesystem>

#include "platform/descriptor.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/registry.h"
#include "platform/single_instance.h"
#include "platform/testing.h"
#include "port/device_paths.h"
#include "tests/support/kill_while_saving.h"
#include "tests/support/temp_device.h"

namespace {

using namespace platform;
using ::testing::ElementsAre;
namespace fs = std::filesystem;

struct Storage : ::testing::Test {
    TempDevice temporaryDevice;
};

// Quotes, a backslash before an n, real line breaks, a line reading end and non-ASCII text must
// all come back from the registry's file unchanged.
constexpr const char* kAwkwardText = "a \"b\"\\n\nend\n日本";

// Leaves just http.org below Classes. The copy must take the sub-key Shell along and outlive its
// source, which is deleted in another case to show that key names ignore case.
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
    // A number is not handed out as text: the value keeps its type across the restart.
    EXPECT_EQ(registry.GetText("Classes\\http.org", "Edit=Flags"), std::nullopt);
}

TEST_F(Storage, ARegistryCutAnywhereIsSetAside) {
    const std::string path = Registry::DefaultPath();
    WriteRegistry();
    const std::string whole = *ReadFile(path);
    // Length 0, an empty file, counts as damaged too; the full length is left out because that
    // file is good.
    for (size_t length = 0; length < whole.size(); ++length) {
        ASSERT_TRUE(WriteHostFile(path, whole.substr(0, length)));
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(Registry{path}.HasKey("Classes"));
        EXPECT_THAT(::testing::internal::GetCapturedStderr(), ::testing::HasSubstr("damaged"));
        EXPECT_EQ(ReadFile(path + ".damaged"), whole.substr(0, length));
    }
}

TEST_F(Storage, ASavedRegistryReplacesTheFileWholeAndLeavesNothingBehind) {
    const std::string path = Registry::DefaultPath();
    WriteRegistry();
    const std::string before = *ReadFile(path);
    const fs::path held = temporaryDevice.root / "held";
    // The hard link keeps the old file under a second name. A save that wrote into the file in
    // place would change it here too.
    fs::create_hard_link(path, held);

    Registry registry{path};
    registry.Set("Classes\\http.org", "Edit=Flags", 7);
    ASSERT_TRUE(registry.Save());

    // A reader that opened the old file still sees it whole: the new one took its name.
    EXPECT_EQ(temporaryDevice.Read("held"), before);
    EXPECT_EQ(Registry{path}.GetInt("Classes\\http.org", "Edit=Flags"), 7);
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator{temporaryDevice.root})
        names.push_back(entry.path().filename());
    std::ranges::sort(names);
    EXPECT_THAT(names, ElementsAre("held", "registry.txt"));
}

/// The temporary files of saves of `name` that were cut short.
int LeftoversOf(const fs::path& folder, const std::string& name) {
    int count = 0;
    for (const auto& entry : fs::directory_iterator{folder})
        count += entry.path().filename().string().starts_with("." + name + ".new-");
    return count;
}

// Settings go through the registry; cookies and the visited pages through WriteFile. Each save
// removes what the one killed before it left behind.
TEST_F(Storage, AKillWhileSavingLeavesTheOldFileOrTheNew) {
    // Long enough for most kills to land inside a save.
    const std::string filler(size_t{1} << 18, 'x');
    const std::string registryPath = Registry::DefaultPath();
    const auto saveSettings = [&](int version) {
        Registry registry{registryPath};
        registry.Set("Settings", "Filler", filler);
        registry.Set("Settings", "Version", version);
        static_cast<void>(registry.Save());
    };
    // A registry found damaged has no version, so a torn save shows as an empty result.
    const auto loadSettings = [&] { return Registry{registryPath}.GetInt("Settings", "Version"); };
    EXPECT_THAT(KillWhileSaving(saveSettings, loadSettings), ::testing::IsEmpty());
    EXPECT_LE(LeftoversOf(fs::path{registryPath}.parent_path(), "registry.txt"), 1);

    constexpr std::string_view kStorePath = "/Windows/BL3.cok";
    const auto saveStore = [&](int version) {
        static_cast<void>(WriteFile(kStorePath, std::to_string(version) + "\n" + filler));
    };
    const auto loadStore = [&]() -> std::optional<int> {
        const std::optional<std::string> text = ReadFile(kStorePath);
        int version = -1;
        // A whole store is the number, a line break and all of the filler. A cut at any point
        // loses the final x, so ends_with fails; from_chars reads the number and stops at the line
        // break.
        if (!text || !text->ends_with("\n" + filler) ||
            std::from_chars(text->data(), text->data() + text->size(), version).ec != std::errc{})
            return std::nullopt;
        return version;
    };
    ASSERT_TRUE(CreateFolder("/Windows"));
    EXPECT_THAT(KillWhileSaving(saveStore, loadStore), ::testing::IsEmpty());
    EXPECT_LE(LeftoversOf(temporaryDevice.root / "Windows", "BL3.cok"), 1);
}

// A leftover is known by its whole name, a dot, the file's name, .new- and six more characters,
// and it must be a plain file that nobody has locked.
TEST_F(Storage, ASaveRemovesOnlyWhatSavesOfTheSameFileLeftBehind) {
    const fs::path precious = temporaryDevice.Write("Windows/precious", "mine");
    const char* const kept[] = {
        ".BL4.cok.new-a1B2c3",      // another file's
        ".BL3.cok.new-a1B2",        // not made by a save
        ".BL3.cok.new-a1B2c3.bak",  // nor this
        "BL3.cok.new-a1B2c3",       // nor this
        ".BL3.cok.new-Held01",      // a save under way
        ".BL3.cok.new-Link01",      // a link, to a file of someone else's
    };
    for (const char* name : kept) {
        // Writing through this link would damage precious, whose contents are checked at the end.
        if (std::string_view{name}.ends_with("Link01"))
            fs::create_symlink(precious, temporaryDevice.root / "Windows" / name);
        else
            temporaryDevice.Write(std::string{"Windows/"} + name, "other");
    }
    temporaryDevice.Write("Windows/.BL3.cok.new-a1B2c3", "cut short");
    temporaryDevice.Write("Windows/.BL3.cok.new-Zz9Zz9", "cut short");
    const fs::path held = temporaryDevice.root / "Windows/.BL3.cok.new-Held01";
    const Descriptor underWay{open(held.c_str(), O_RDONLY | O_CLOEXEC)};
    // A flock belongs to the open file, not to the process, so the save meets this lock although
    // it runs in the same process. The descriptor must stay open until the save is done.
    ASSERT_EQ(flock(underWay.get(), LOCK_EX), 0);

    ASSERT_TRUE(WriteFile("/Windows/BL3.cok", "saved"));
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator{temporaryDevice.root / "Windows"})
        names.push_back(entry.path().filename());
    std::vector<std::string> expected{std::begin(kept), std::end(kept)};
    expected.insert(expected.end(), {"BL3.cok", "precious"});
    EXPECT_THAT(names, ::testing::UnorderedElementsAreArray(expected));
    EXPECT_EQ(temporaryDevice.Read("Windows/BL3.cok"), "saved");
    EXPECT_EQ(temporaryDevice.Read("Windows/precious"), "mine");
}

// Its temporary file's name, which is longer, must still fit.
TEST_F(Storage, AFileOfTheLongestNameIsSavedAndLeavesNothingBehind) {
    // A dot, .new- and six characters would turn a name of 255 into one of 267, past the limit, so
    // the save has to shorten the name it borrows.
    const std::string name(NAME_MAX, 'n');
    ASSERT_TRUE(CreateFolder("/Windows"));
    for (const char* contents : {"first", "second"})
        ASSERT_TRUE(WriteFile("/Windows/" + name, contents));
    EXPECT_EQ(temporaryDevice.Read("Windows/" + name), "second");
    EXPECT_EQ(std::distance(fs::directory_iterator{temporaryDevice.root / "Windows"},
                            fs::directory_iterator{}),
              1);
}

TEST_F(Storage, FileSizesAndFreeSpaceGoPastFourGigabytes) {
    // 5 GiB and 3 bytes; cut to 32 bits it would read as 1 GiB and 3 bytes.
    constexpr uint64_t kBeyondThirtyTwoBits = (uint64_t{5} << 30) + 3;
    ASSERT_TRUE(CreateFolder("\\My Documents\\"));
    const fs::path big = temporaryDevice.root / "My Documents" / "big.bin";
    ASSERT_TRUE(WriteHostFile(big, ""));
    fs::resize_file(big, kBeyondThirtyTwoBits);  // sparse, so it costs no disk

    EXPECT_EQ(GetFileInfo("\\my documents\\BIG.bin")->size, kBeyondThirtyTwoBits);
    EXPECT_EQ(ListFolder("\\My Documents")->at(0).size, kBeyondThirtyTwoBits);
    // Others write to the disk meanwhile, but a value cut to 32 bits would be gigabytes off.
    constexpr uint64_t kSlack = uint64_t{1} << 30;
    const uint64_t free = *FreeSpace("\\My Documents"), expected = fs::space(big).available;
    // Both values are unsigned, so the smaller is taken from the larger; the other way round the
    // difference would wrap.
    EXPECT_LT(free > expected ? free - expected : expected - free, kSlack);
    EXPECT_GT(AvailableMemory(), 0u);
}

TEST_F(Storage, StorageCardsAreFoldersAndLinksUnderCards) {
    const fs::path elsewhere = temporaryDevice.root / "mounted";
    fs::create_directories(elsewhere);
    fs::create_directories(temporaryDevice.root / "cards/SD");
    fs::create_directory_symlink(elsewhere, temporaryDevice.root / "cards/USB");
    EXPECT_THAT(StorageCards(), ElementsAre("SD", "USB"));

    const struct {
        const char* devicePath;
        fs::path hostPath;
    } cases[] = {
        {"\\SD\\a.txt", temporaryDevice.root / "cards/SD/a.txt"},
        {"\\USB\\b.txt", elsewhere / "b.txt"},
    };
    for (const auto& [devicePath, hostPath] : cases) {
        ASSERT_TRUE(WriteFile(devicePath, devicePath)) << devicePath;
        EXPECT_EQ(ReadFile(hostPath.string()), devicePath);
        // The way back works through the link as well: mounted/b.txt lies outside cards and still
        // becomes \USB\b.txt.
        EXPECT_EQ(DevicePathOf(hostPath), devicePath);
    }
    // Any other top folder is the host's own, which the device can only read.
    EXPECT_FALSE(WriteFile("\\CF\\c.txt", ""));
}

/// A folder of another file system, as a memory card mounted apart would be; empty when there is
/// none.
struct FolderOnAnotherDisk {
    FolderOnAnotherDisk() {
        // mkdtemp writes the chosen name over the six X's, so it needs a buffer it may change. If
        // it fails, path stays empty.
        std::string pattern = "/dev/shm/brimlark-card-XXXXXX";
        if (mkdtemp(pattern.data()))
            path = pattern;
    }
    ~FolderOnAnotherDisk() {
        // With an error code, remove_all reports a file system error without throwing, which a
        // destructor must not do.
        std::error_code ignored;
        if (!path.empty())
            fs::remove_all(path, ignored);
    }
    fs::path path;
};

TEST_F(Storage, AMoveToACardOnAnotherDiskCopiesTheFileAndThenRemovesIt) {
    const FolderOnAnotherDisk other;
    // A rename cannot cross file systems, which is what forces MoveFile to copy. Without a second
    // one the test would prove nothing, so it fails.
    ASSERT_FALSE(other.path.empty()) << "/dev/shm, a file system of its own, is missing";
    const fs::path& card = other.path;
    fs::create_directories(temporaryDevice.root / "cards");
    fs::create_directory_symlink(card, temporaryDevice.root / "cards/CF");

    std::string contents(3 << 20, '\0');
    // The pattern repeats every 1280 bytes, and no power of two is a multiple of that, so a block
    // of such a size copied to the wrong place would show.
    for (size_t i = 0; i < contents.size(); ++i)
        contents[i] = static_cast<char>(i * 7 / 5);
    ASSERT_TRUE(CreateFolder("\\My Documents"));
    ASSERT_TRUE(WriteFile("\\My Documents\\memo.mht", contents));
    // Names ignore case, so the move must replace this file; a second entry would make the list
    // below two long.
    ASSERT_TRUE(WriteFile("\\CF\\MEMO.MHT", "older"));

    EXPECT_TRUE(MoveFile("\\My Documents\\memo.mht", "\\CF\\memo.mht"));
    EXPECT_FALSE(FileExists("\\My Documents\\memo.mht"));
    EXPECT_EQ(ReadFile("\\CF\\memo.mht"), contents);
    EXPECT_EQ(ListFolder("\\CF")->size(), 1u);
    EXPECT_FALSE(CopyFile("\\CF", "\\My Documents\\folder"));
    EXPECT_FALSE(MoveFile("\\CF\\missing", "\\My Documents\\missing"));
}

TEST_F(Storage, AFileWrittenInPiecesReplacesTheOldOneOnlyWhenItIsWhole) {
    ASSERT_TRUE(CreateFolder("\\My Documents"));
    ASSERT_TRUE(WriteFile("\\My Documents\\a.mht", "older"));
    const auto pieces = [](std::vector<std::optional<std::string_view>> list) {
        // Hands out one piece per call and does not check for the end, so the writer must stop by
        // itself: an empty piece says the file is whole, nullopt that it failed.
        return [list, next = size_t{0}]() mutable { return list[next++]; };
    };
    EXPECT_FALSE(WriteFileInPieces("\\My Documents\\a.mht", pieces({"new ", std::nullopt})));
    EXPECT_EQ(ReadFile("\\My Documents\\a.mht"), "older");
    EXPECT_EQ(ListFolder("\\My Documents")->size(), 1u) << "nothing is left behind";

    EXPECT_TRUE(WriteFileInPieces("\\My Documents\\a.mht", pieces({"new ", "one", ""})));
    EXPECT_EQ(ReadFile("\\My Documents\\a.mht"), "new one");
    EXPECT_FALSE(WriteFileInPieces("\\..\\a.mht", pieces({""})));
}

TEST_F(Storage, FilesMoveBetweenStoresButNeverOutOfTheDevice) {
    fs::create_directories(device::Root() / "cards/SD");
    ASSERT_TRUE(CreateFolder("\\My Documents\\Memos\\"));
    ASSERT_TRUE(WriteFile("\\My Documents\\Memos\\news.lnk", "4l#\"a\""));
    EXPECT_TRUE(MoveFile("\\My Documents\\Memos\\news.lnk", "\\SD\\news.lnk"));
    // Only the case changes, so the new name already finds the source itself; the move must not
    // take it for an old file to remove.
    EXPECT_TRUE(MoveFile("\\SD\\news.lnk", "\\SD\\News.lnk"));
    EXPECT_EQ(ListFolder("\\SD\\")->at(0).name, "News.lnk");
    EXPECT_EQ(ReadShortcutTarget("\\SD\\News.lnk"), "\"a\"");
    // An empty optional is not greater than 0u, so a failed query fails here too.
    EXPECT_GT(FreeSpace("\\SD\\"), 0u);

    const std::string outside = device::Root() / "outside";
    EXPECT_FALSE(MoveFile("\\SD\\News.lnk", outside));
    EXPECT_FALSE(WriteFile("\\SD\\..\\" + outside, ""));
    // A host path that no device folder covers comes back unchanged.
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
        // _exit skips destructors and exit handlers, so the instance's lock is left as a crash
        // would leave it.
        _exit(function(instance) ? 0 : 1);
    }
    // If fork fails, child is -1, and waitpid with no child to wait for returns -1 as well; the
    // starting value still makes the result false. A child killed by a signal gives a status other
    // than 0.
    int status = -1;
    return waitpid(child, &status, 0) == child && status == 0;
}

TEST_F(Storage, ASecondProcessHandsOverAndAStaleLockBlocksNobody) {
    ASSERT_TRUE(InAnotherProcess([](SingleInstance& crashing) { return crashing.IsFirst(); }));

    platform::testing::UseOffscreen();
    SingleInstance first{device::Root()};
    // The child above was first and died without tidying up; what it left must not stop this one.
    ASSERT_TRUE(first.IsFirst());
    std::vector<std::string> received;
    first.Listen([&](const std::string& text) { received.push_back(text); });
    // The parent sits in waitpid meanwhile, so HandOver has to succeed before the first instance
    // handles an event. The texts arrive once RunUntil lets events through, in order and with the
    // empty one kept.
    EXPECT_TRUE(InAnotherProcess([](SingleInstance& second) {
        return !second.IsFirst() && second.HandOver("") && second.HandOver("-m a b");
    }));
    EXPECT_TRUE(platform::testing::RunUntil([&] { return received.size() == 2; }));
    EXPECT_THAT(received, ElementsAre("", "-m a b"));
}

}  // namespace
