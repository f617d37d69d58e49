/*
 * Runs the file layer against a temporary directory that plays the device, from opening and
 * seeking to folders, time stamps and system information. Calls take device paths with
 * backslashes, and the tests look at the result on the host through TempDevice. Open files are
 * descriptors held in a handle table, while the standard streams go to host callbacks. User
 * directory, callbacks and locale are shared by the whole process, so the fixture sets them anew
 * for each test.
 */
#include "libjava/host/files/file_layer.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "libjava/host/files/os_files.h"
#include "libjava/kernel/vm/host_calls.h"
#include "libjava/kernel/vm/memory/allocator.h"
#include "libjava/kernel/vm/memory/handles.h"
#include "tests/support/locale_scope.h"
#include "tests/support/temp_device.h"

namespace fs = std::filesystem;

namespace {

// Gives each test a fresh device root with a "My Documents" folder, no host callbacks and an
// English locale. TearDown closes leftover files while the device directory still exists, as
// members are destroyed only after it has run.
class FileLayer : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(device.root / "My Documents");
        // cvOsUserDirectory answers the shared buffer itself, so writing to it changes how later
        // relative paths resolve.
        std::strcpy(cvOsUserDirectory(), "\\.");
        cvSetHostCallbacks(nullptr);
    }
    void TearDown() override {
        cvHandleReleaseAll();
        cvSetHostCallbacks(nullptr);
        std::strcpy(cvOsUserDirectory(), "\\.");
    }

    // Answers up to 64 bytes from the start of the file and leaves the position after them. A
    // failed read (-1) turns into an empty string, so "" can mean an empty file or one that may
    // not be read.
    std::string Contents(int32_t descriptor) {
        int32_t high = 0, low = 0;
        EXPECT_EQ(cvFsSeek(descriptor, 0, kCvSeekStart, &high, &low), 1);
        std::string text(64, '\0');
        const int32_t count = cvFsRead(descriptor, text.data(), 64);
        text.resize(count > 0 ? count : 0);
        return text;
    }

    TempDevice device;
    LocaleScope locale{"en_US.UTF-8"};
};

constexpr const char* kNote = "\\My Documents\\note.txt";

TEST_F(FileLayer, OpensEachModeAsThePlatformDoes) {
    // Reading does not create the file, which is still missing at this point.
    EXPECT_EQ(cvFsOpen(kNote, kCvFileRead), kCvNoFile);

    const int32_t written = cvFsOpen(kNote, kCvFileWrite);
    ASSERT_GT(written, 1);
    EXPECT_EQ(cvFsWrite(written, "hello", 5), 5);
    EXPECT_EQ(cvFsClose(written), 0);
    EXPECT_EQ(device.Read("My Documents/note.txt"), "hello");

    const int32_t appended = cvFsOpen(kNote, kCvFileAppend);
    EXPECT_EQ(cvFsWrite(appended, " world", 6), 6);
    EXPECT_EQ(Contents(appended), "");  // opened for writing only
    EXPECT_EQ(cvFsClose(appended), 0);
    EXPECT_EQ(device.Read("My Documents/note.txt"), "hello world");

    const int32_t both = cvFsOpen(kNote, kCvFileReadWrite);
    EXPECT_EQ(Contents(both), "hello world");
    EXPECT_EQ(cvFsClose(both), 0);

    // Opening for writing empties an existing file even if nothing is written.
    const int32_t again = cvFsOpen(kNote, kCvFileWrite);
    EXPECT_EQ(cvFsClose(again), 0);
    EXPECT_EQ(device.Read("My Documents/note.txt"), "");
    // Mode numbers outside the known set are refused although the file exists.
    EXPECT_EQ(cvFsOpen(kNote, 0), kCvNoFile);
    EXPECT_EQ(cvFsOpen(kNote, 5), kCvNoFile);
}

TEST_F(FileLayer, SeeksAndCountsWhatIsLeftInSixtyFourBits) {
    device.Write("My Documents/note.txt", "0123456789ABCDEFGHIJ");
    const int32_t file = cvFsOpen(kNote, kCvFileRead);
    // Starting from -1 shows that the call fills in both halves of the 64-bit answer, the high one
    // included.
    int32_t high = -1, low = -1;
    EXPECT_EQ(cvFsLength(file, &high, &low), 1);
    EXPECT_EQ(high, 0);
    EXPECT_EQ(low, 20);
    const struct {
        int32_t offset;
        int32_t origin;
        int32_t position;
        int32_t available;
    } cases[] = {
        {10, kCvSeekStart, 10, 10}, {-3, kCvSeekEnd, 17, 3},     {2, kCvSeekCurrent, 19, 1},
        {0, kCvSeekEnd, 20, 0},     {100, kCvSeekStart, 100, 0},
    };
    // The rows depend on their order: the seek by 2 from the current position starts at 17, where
    // the row before it stopped, and reaches 19. A position past the end is allowed, and there 0
    // bytes are available rather than -80.
    for (auto [offset, origin, position, available] : cases) {
        EXPECT_EQ(cvFsSeek(file, offset, origin, &high, &low), 1);
        EXPECT_EQ(low, position);
        EXPECT_EQ(cvFsAvailable(file), available) << position;
    }
    // The two refused seeks, one before the start and one with an unknown origin, leave the
    // position at 100. The read then meets the end of the file and gives 0, not the -1 of an
    // error.
    EXPECT_EQ(cvFsSeek(file, -1, kCvSeekStart, &high, &low), 0);
    EXPECT_EQ(cvFsSeek(file, 0, 3, &high, &low), 0);
    char byte = 0;
    EXPECT_EQ(cvFsRead(file, &byte, 1), 0);
    EXPECT_EQ(cvFsSync(file), 1);
}

TEST_F(FileLayer, ADescriptorThatNamesNoOpenFileFindsNothing) {
    const int32_t closed = cvFsOpen(kNote, kCvFileWrite);
    ASSERT_EQ(cvFsClose(closed), 0);
    // Opened after the close on purpose: the stale descriptor must not reach the new file, even if
    // the table hands out the same place again. The neighbours open + 1 and open - 1 test the same
    // from the other side.
    const int32_t open = cvFsOpen(kNote, kCvFileReadWrite);
    char buffer[4];
    int32_t high = 0, low = 0;
    const int32_t named[] = {closed, kCvNoFile, 1,         open + 1, open - 1,
                             12345,  INT32_MAX, INT32_MIN, -4};
    // Two conventions for failure meet here: read, write, available and close answer -1, while
    // seek, length and sync answer 0.
    for (int32_t descriptor : named) {
        EXPECT_EQ(cvFsRead(descriptor, buffer, 4), -1) << descriptor;
        EXPECT_EQ(cvFsWrite(descriptor, "x", 1), -1) << descriptor;
        EXPECT_EQ(cvFsAvailable(descriptor), -1) << descriptor;
        EXPECT_EQ(cvFsSeek(descriptor, 0, kCvSeekStart, &high, &low), 0) << descriptor;
        EXPECT_EQ(cvFsLength(descriptor, &high, &low), 0) << descriptor;
        EXPECT_EQ(cvFsSync(descriptor), 0) << descriptor;
        EXPECT_EQ(cvFsClose(descriptor), -1) << descriptor;
    }
    // The failed calls, closes among them, have not disturbed the one file that is open.
    EXPECT_EQ(cvFsWrite(open, "ok", 2), 2);
}

TEST_F(FileLayer, ClosesEveryOpenFileAtTearDown) {
    // The descriptors are dropped, since the handle table is what keeps the files open. The
    // fixture's TearDown releases once more, which has to work on an empty table.
    cvFsOpen(kNote, kCvFileWrite);
    cvFsOpen("\\My Documents\\other", kCvFileWrite);
    EXPECT_EQ(cvHandleCount(CvHandleKind::File), 2u);
    cvHandleReleaseAll();
    EXPECT_EQ(cvHandleCount(CvHandleKind::File), 0u);
}

TEST_F(FileLayer, ServesTheStandardStreamsThroughTheHost) {
    char buffer[8];
    int32_t high = 0, low = 0;
    // Without callbacks, output counts as fully written and input looks like a stream at its end.
    EXPECT_EQ(cvFsWrite(kCvStandardOutput, "abc", 3), 3);
    EXPECT_EQ(cvFsWrite(kCvStandardError, "abc", 3), 3);
    EXPECT_EQ(cvFsRead(kCvStandardInput, buffer, 8), 0);
    EXPECT_EQ(cvFsAvailable(kCvStandardInput), 0);

    // The callbacks are plain function pointers, so the lambdas cannot capture and need a static
    // to write to. It is cleared because it would keep its text if the test ran twice in one
    // process.
    static std::string written;
    written.clear();
    const CvHostStreamCallbacks host = {
        [](const char* bytes, int32_t length) {
            written.append("out:").append(bytes, length);
            return length;
        },
        [](const char* bytes, int32_t length) {
            written.append("err:").append(bytes, length);
            return int32_t{1};
        },
        [](char*, int32_t) { return kCvStreamNothingYet; },
        [] { return int32_t{7}; },
    };
    cvSetHostCallbacks(&host);
    EXPECT_EQ(cvFsWrite(kCvStandardOutput, "hi", 2), 2);
    // What the host answers is passed on unchanged: it reports 1 for the 4 bytes of "oops", and
    // the caller sees 1.
    EXPECT_EQ(cvFsWrite(kCvStandardError, "oops", 4), 1);
    EXPECT_EQ(written, "out:hierr:oops");
    EXPECT_EQ(cvFsRead(kCvStandardInput, buffer, 8), kCvStreamNothingYet);
    EXPECT_EQ(cvFsAvailable(kCvStandardInput), 7);

    // Each stream works in one direction, and the wrong one gives -1 as an unknown descriptor
    // would.
    for (int32_t descriptor : {kCvStandardOutput, kCvStandardError}) {
        EXPECT_EQ(cvFsRead(descriptor, buffer, 8), -1);
        EXPECT_EQ(cvFsAvailable(descriptor), -1);
    }
    EXPECT_EQ(cvFsWrite(kCvStandardInput, "x", 1), -1);
    for (int32_t descriptor : {kCvStandardInput, kCvStandardOutput, kCvStandardError}) {
        EXPECT_EQ(cvFsSeek(descriptor, 0, kCvSeekStart, &high, &low), 0);
        EXPECT_EQ(cvFsLength(descriptor, &high, &low), 0);
        EXPECT_EQ(cvFsSync(descriptor), 0);
        // Closing a standard stream succeeds, unlike closing a descriptor that names nothing,
        // which gives -1.
        EXPECT_EQ(cvFsClose(descriptor), 0);
    }
}

TEST_F(FileLayer, MapsPathsIntoTheDeviceRootAsTheBrowserDoes) {
    std::strcpy(cvOsUserDirectory(), "\\My Documents");
    // The folder "sub" does not exist; ".." is resolved in the text, so the host is not asked for
    // it.
    const int32_t relative = cvFsOpen("sub/../rel.txt", kCvFileWrite);
    ASSERT_NE(relative, kCvNoFile);
    EXPECT_TRUE(fs::exists(device.root / "My Documents/rel.txt"));
    // Case does not matter when an existing folder is looked up, and "|" in a device name becomes
    // ":" on the host.
    EXPECT_NE(cvFsOpen("\\my documents\\a|b", kCvFileWrite), kCvNoFile);
    EXPECT_TRUE(fs::exists(device.root / "My Documents/a:b"));

    // The host's own files outside the device can be read, never written.
    const std::string outside = device.Write("loose.txt", "host").string();
    std::string devicePath = outside;
    // The absolute host path gets backslashes so that it arrives spelt like a device path.
    std::replace(devicePath.begin(), devicePath.end(), '/', '\\');
    const int32_t read = cvFsOpen(devicePath.c_str(), kCvFileRead);
    ASSERT_NE(read, kCvNoFile);
    EXPECT_EQ(Contents(read), "host");
    // Read and write together is refused too, not only the modes that create a file.
    for (int32_t mode : {kCvFileWrite, kCvFileReadWrite, kCvFileAppend})
        EXPECT_EQ(cvFsOpen(devicePath.c_str(), mode), kCvNoFile);
    EXPECT_EQ(cvFsCheckMode(devicePath.c_str(), kCvAccessRead), 1);
    EXPECT_EQ(cvFsCheckMode(devicePath.c_str(), kCvAccessWrite), 0);
    EXPECT_EQ(cvFsDelete(devicePath.c_str()), 0);
    EXPECT_TRUE(fs::exists(outside));

    const std::string tooLong = "\\My Documents\\" + std::string(kCvMaxWidePath, 'x');
    EXPECT_EQ(cvFsOpen(tooLong.c_str(), kCvFileWrite), kCvNoFile);
    // A folder cannot be opened as a file, not even for reading.
    EXPECT_EQ(cvFsOpen("\\My Documents", kCvFileRead), kCvNoFile);
}

// The platform's limit is on the device's path, however deep the device root lies here.
TEST_F(FileLayer, TakesPathsUpToThePlatformsLengthOnTheDevice) {
    const std::string folder = "\\My Documents\\";
    // The longest path has kCvMaxWidePath - 1 characters, which leaves one place for the NUL.
    const std::string longest = folder + std::string(kCvMaxWidePath - 1 - folder.size(), 'x');
    // Makes sure that the host path really exceeds the limit, or the test would show nothing. The
    // host does not take the leading backslash for a root, so "/" appends here.
    ASSERT_GE((device.root / longest).string().size(), static_cast<size_t>(kCvMaxWidePath));
    const int32_t descriptor = cvFsOpen(longest.c_str(), kCvFileWrite);
    EXPECT_NE(descriptor, kCvNoFile);
    EXPECT_TRUE(cvFsExists(longest.c_str()));
    EXPECT_EQ(cvFsOpen((longest + "x").c_str(), kCvFileWrite), kCvNoFile);
    {
        // Two bytes of Shift_JIS are one character of the device's path: 94 of them, in 174 bytes.
        const LocaleScope japanese{"ja_JP.UTF-8"};
        std::string kanji;
        for (int i = 0; i < 80; i++)
            kanji += "\x93\xFA";  // 日
        EXPECT_NE(cvFsOpen((folder + kanji).c_str(), kCvFileWrite), kCvNoFile);
    }
}

TEST_F(FileLayer, MakesListsRenamesAndRemovesFolders) {
    EXPECT_EQ(cvFsMkdir("\\My Documents\\box"), 1);
    // A folder that already exists makes the second call fail.
    EXPECT_EQ(cvFsMkdir("\\My Documents\\box"), 0);
    EXPECT_EQ(cvFsFileKind("\\My Documents\\box"), kCvFileIsDirectory);
    device.Write("My Documents/box/one", "1");
    device.Write("My Documents/box/two", "22");
    EXPECT_EQ(cvFsFileKind("\\My Documents\\box\\one"), kCvFileIsFile);
    EXPECT_EQ(cvFsFileKind("\\My Documents\\box\\three"), kCvFileMissing);
    EXPECT_TRUE(cvFsExists("\\My Documents\\box\\two"));

    CvFsDirListing* listing = cvFsOpenDir("\\My Documents\\box");
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(cvFsListedKind(listing), kCvFileIsDirectory);
    std::set<std::string> names;
    // Each name comes in a block of its own, kCvMaxPath bytes whatever its length, which the
    // caller frees; null ends the listing. Collecting into a set keeps the test free of the host's
    // order.
    while (char* name = cvFsReadDir(listing)) {
        EXPECT_EQ(cvMallocSize(name), static_cast<uint32_t>(kCvMaxPath));
        names.insert(name);
        cvFree(name);
    }
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "one", "two"}));
    cvFsCloseDir(listing);

    // A rename does not replace an existing target: it gives 0, and "two" keeps its content.
    EXPECT_EQ(cvFsRename("\\My Documents\\box\\one", "\\My Documents\\box\\two"), 0);
    EXPECT_EQ(device.Read("My Documents/box/two"), "22");
    EXPECT_EQ(cvFsRename("\\My Documents\\box\\one", "\\My Documents\\box\\three"), 1);
    // The folder still holds "two" and "three", so it is not removed.
    EXPECT_EQ(cvFsRmdir("\\My Documents\\box"), 0);
    EXPECT_EQ(cvFsDelete("\\My Documents\\box\\three"), 1);
    EXPECT_EQ(cvFsDelete("\\My Documents\\box\\two"), 1);
    // Even when empty, a folder yields only to cvFsRmdir, not to cvFsDelete.
    EXPECT_EQ(cvFsDelete("\\My Documents\\box"), 0);
    EXPECT_EQ(cvFsRmdir("\\My Documents\\box"), 1);
    EXPECT_FALSE(cvFsExists("\\My Documents\\box"));

    // Whatever opening a missing folder answers, the other listing calls have to accept it.
    CvFsDirListing* missing = cvFsOpenDir("\\My Documents\\box");
    EXPECT_EQ(cvFsReadDir(missing), nullptr);
    EXPECT_EQ(cvFsListedKind(missing), kCvFileMissing);
    cvFsCloseDir(missing);
}

TEST_F(FileLayer, AnswersTheLastWriteInMillisecondsSince1970) {
    const fs::path file = device.Write("My Documents/note.txt", "x");
    // The first entry is the access time, the second the modification time. Their difference shows
    // which one is answered, and .987654321 shows that the milliseconds are cut off (987), not
    // rounded up to 988.
    struct timespec times[2] = {{1000000000, 250000000}, {1234567890, 987654321}};
    ASSERT_EQ(utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
    int32_t high = 0, low = 0;
    EXPECT_EQ(cvFsLastModified(kNote, &high, &low), 1);
    EXPECT_EQ(int64_t{high} << 32 | static_cast<uint32_t>(low), 1234567890987);
    EXPECT_EQ(cvFsLastModified("\\My Documents\\none", &high, &low), 0);
}

TEST_F(FileLayer, ListsNamesInTheCodePageOfTheUsersLanguage) {
    device.Write("My Documents/jp/\xE6\x97\xA5\xE6\x9C\xAC", "");  // 日本
    // The folder holds a single real entry, so keeping the last name that is not "." or ".." is
    // enough.
    const auto firstRealName = [] {
        CvFsDirListing* listing = cvFsOpenDir("\\My Documents\\jp");
        std::string found;
        while (char* name = cvFsReadDir(listing)) {
            if (std::strcmp(name, ".") && std::strcmp(name, ".."))
                found = name;
            cvFree(name);
        }
        cvFsCloseDir(listing);
        return found;
    };
    // The Western code page has neither character, and each becomes one "?", not one for each of
    // its three UTF-8 bytes.
    EXPECT_EQ(firstRealName(), "??");
    {
        const LocaleScope japanese{"ja_JP.UTF-8"};
        EXPECT_EQ(firstRealName(), "\x93\xFA\x96\x7B");
        // and a Shift_JIS path reaches the same file.
        EXPECT_TRUE(cvFsExists("\\My Documents\\jp\\\x93\xFA\x96\x7B"));
    }
}

TEST_F(FileLayer, DescribesTheSystemByTheUsersLanguage) {
    CvSystemInfo info;
    EXPECT_EQ(cvGetSystemInfo(&info), 0);
    EXPECT_STREQ(info.userDirectory, "\\.");
    EXPECT_STREQ(info.fileSeparator, "\\");
    EXPECT_STREQ(info.lineSeparator, "\r\n");
    EXPECT_STREQ(info.pathSeparator, ";");
    EXPECT_STREQ(info.installDirectory, "\\Program Files\\Brimlark3");
    EXPECT_EQ(info.driveSeparator, ':');
    EXPECT_EQ(info.maximumPath, 260);
    EXPECT_STREQ(info.fileEncoding, "ISO8859_1");
    EXPECT_STREQ(info.userLanguage, "en");
    EXPECT_EQ(info.userRegion, nullptr);
    EXPECT_STREQ(info.userTimeZone, "GMT");

    // Only the locale changes between the two calls, so encoding, language, region and time zone
    // all follow from it. For English the region is null, so readers of the field must allow for
    // that.
    const LocaleScope japanese{"ja_JP.UTF-8"};
    EXPECT_EQ(cvGetSystemInfo(&info), 0);
    EXPECT_STREQ(info.fileEncoding, "SJIS");
    EXPECT_STREQ(info.userLanguage, "ja");
    EXPECT_STREQ(info.userRegion, "JP");
    EXPECT_STREQ(info.userTimeZone, "JST");
}

}  // namespace
