/*
 * Saves, loads and edits key stores to pin down the file's exact bytes, its padding and checksum,
 * and the rules for setting, renaming and ordering entries. Each test gets a fresh fixture, with a
 * temporary device to hold the file and a `store` that starts empty. The usual path is to fill a
 * store, write it with Saved and load the file into a second TKeyStore, so that the values checked
 * come from the disk and not from memory. Damaged input goes in through Store, which puts raw
 * bytes where the next load finds them.
 */
#include <gmock/gmock.h>

#include <string>

#include "base/key_store/key_store.h"
#include "tests/support/hex.h"
#include "tests/support/kill_while_saving.h"
#include "tests/support/temp_device.h"

namespace {

// Save and load take this device path, while device.Read and device.Write name the same file
// relative to the device's root, so the spellings must change together.
constexpr std::string_view kPath = "/My Documents/store.dat";

class KeyStore : public testing::Test {
protected:
    KeyStore() { std::filesystem::create_directories(device.root / "My Documents"); }

    // Returns the bytes on disk after the save, not an image from memory. Saving also clears
    // `modified`, on which SettingTheSameValueChangesNothing depends.
    std::string Saved(TKeyStore& saved, size_t padToSize = 0) {
        EXPECT_TRUE(TKeyStore_Save(saved, kPath, padToSize));
        return device.Read("My Documents/store.dat");
    }
    void Store(std::string_view bytes) { device.Write("My Documents/store.dat", bytes); }

    TempDevice device;
    TKeyStore store;
};

TEST_F(KeyStore, WritesTheFileFormatByteForByte) {
    EXPECT_EQ(Saved(store), FromHex("50 00 00 00"));

    store.checksumOn = true;
    // The length is now 4, for the checksum chunk. The last two bytes bring the sum of the
    // big-endian 16-bit words to FFFF: 5000 + 0004 + 4300 = 9304, and FFFF - 9304 = 6CFB.
    EXPECT_EQ(Saved(store), FromHex("50 00 00 04 43 00 6C FB"));
    EXPECT_TRUE(TKeyStore_VerifyFile(kPath));
    EXPECT_TRUE(TKeyStore_Load(store, kPath));

    TKeyStore dword;
    ASSERT_TRUE(TKeyStore_SetDword(dword, "a", "n", 1));
    // Each length leaves out its own four-byte header. The value holds two chunks of 4 + 4 bytes,
    // so 16 (0x10); the key holds its name chunk of 8 and the value's 4 + 16, so 28 (0x1C); the
    // file holds 4 + 28 = 32 (0x20), and 36 with its header.
    EXPECT_EQ(Saved(dword), FromHex("50 00 00 20 53 00 00 1C 73 00 00 04 61 00 00 00"
                                    "4B 00 00 10 73 00 00 04 6E 00 00 00 69 00 00 04 00 00 00 01"));
    EXPECT_EQ(TKeyStore_GetFileSize(dword), 36u);
}

TEST_F(KeyStore, PadsTextsAndBinariesToWholeWords) {
    // A text is stored with a closing NUL and then padded to four bytes: "abc" fills one word
    // exactly, while "abcd" needs five bytes and so takes two words.
    const struct {
        std::string_view text;
        size_t fileSize;
    } cases[] = {
        {"", 36},
        {"abc", 36},
        {"abcd", 40},
    };
    for (auto [text, fileSize] : cases) {
        TKeyStore strings;
        ASSERT_TRUE(TKeyStore_SetString(strings, "k", "v", text));
        EXPECT_EQ(TKeyStore_GetFileSize(strings), fileSize) << text;
    }

    const uint8_t five[] = {1, 2, 3, 4, 5};
    ASSERT_TRUE(TKeyStore_SetBinary(store, "k", "b", five));
    Saved(store);
    TKeyStore loaded;
    ASSERT_TRUE(TKeyStore_Load(loaded, kPath));
    const auto binary = TKeyStore_GetBinary(loaded, "k", "b");
    ASSERT_TRUE(binary);
    // The padded length is what comes back: five bytes return as eight, the added ones zero, so a
    // caller that needs the exact length must store it as well.
    EXPECT_EQ(binary->size(), 8u);
    EXPECT_EQ((*binary)[4], 5);
    EXPECT_EQ((*binary)[7], 0);
}

TEST_F(KeyStore, KeepsEveryKindThroughSaveAndLoad) {
    // Leading, trailing and doubled slashes do not count in a path, so all these calls reach the
    // one key "a/b".
    ASSERT_TRUE(TKeyStore_SetDword(store, "/a/b/", "n", 0xDEADBEEF));
    ASSERT_TRUE(TKeyStore_SetString(store, "a/b", "s", "hello"));
    ASSERT_TRUE(TKeyStore_SetListCount(store, "//a/b", "l", 3));
    ASSERT_TRUE(TKeyStore_SetListItem(store, "a/b", "l", 0, "first"));
    ASSERT_TRUE(TKeyStore_SetListItem(store, "a/b", "l", 2, "third"));
    store.checksumOn = true;
    Saved(store);

    TKeyStore loaded;
    ASSERT_TRUE(TKeyStore_Load(loaded, kPath));
    EXPECT_FALSE(loaded.modified);
    EXPECT_EQ(TKeyStore_GetDword(loaded, "a/b", "n"), 0xDEADBEEFu);
    EXPECT_EQ(TKeyStore_GetString(loaded, "a/b", "s"), "hello");
    EXPECT_EQ(TKeyStore_GetListCount(loaded, "a/b", "l"), 3u);
    EXPECT_EQ(TKeyStore_GetListItem(loaded, "a/b", "l", 0), "first");
    // Item 1 was never set; an absent item and an empty one both pass here.
    EXPECT_EQ(TKeyStore_GetListItem(loaded, "a/b", "l", 1).value_or(""), "");
    EXPECT_EQ(TKeyStore_GetListItem(loaded, "a/b", "l", 2), "third");
    EXPECT_FALSE(TKeyStore_GetString(loaded, "a/b", "n")) << "a dword is no string";
}

TEST_F(KeyStore, ACutOrAlteredFileLoadsAsAnEmptyStore) {
    ASSERT_TRUE(TKeyStore_SetString(store, "a", "s", "some text"));
    store.checksumOn = true;
    const std::string good = Saved(store);

    std::string notP = good;
    notP[0] = 'Q';
    std::string altered = good;
    // One flipped bit leaves the file's size as it was.
    altered[20] ^= 1;
    std::string longerThanParent = Saved(store);
    longerThanParent[7] = static_cast<char>(0x7F);  // the key claims more than the file holds

    for (const std::string& bad :
         {good.substr(0, good.size() - 3), notP, altered, longerThanParent}) {
        Store(bad);
        TKeyStore loaded;
        // The old entry shows that a failed load empties the store instead of leaving its former
        // contents.
        ASSERT_TRUE(TKeyStore_SetDword(loaded, "old", "n", 1));
        EXPECT_FALSE(TKeyStore_Load(loaded, kPath));
        EXPECT_EQ(loaded.root.firstChild, nullptr);
        EXPECT_FALSE(TKeyStore_VerifyFile(kPath));
    }
}

TEST_F(KeyStore, PaddingToASizeKeepsTheContents) {
    ASSERT_TRUE(TKeyStore_SetDword(store, "a", "n", 7));
    EXPECT_EQ(Saved(store, 1024).size(), 1024u);
    TKeyStore loaded;
    ASSERT_TRUE(TKeyStore_Load(loaded, kPath));
    EXPECT_EQ(TKeyStore_GetDword(loaded, "a", "n"), 7u);
}

TEST_F(KeyStore, AKillWhileSavingLeavesTheOldFileOrTheNew) {
    // Padding makes each save long enough for most kills to land inside one.
    constexpr size_t kFileSize = size_t{1} << 20;
    // The version tells which save a loaded file came from.
    const auto save = [](int version) {
        TKeyStore saved;
        saved.checksumOn = true;
        if (TKeyStore_SetDword(saved, "a", "version", version))
            static_cast<void>(TKeyStore_Save(saved, kPath, kFileSize));
    };
    // No value means that the file did not load at all, which is neither the old file nor the new.
    const auto load = []() -> std::optional<int> {
        TKeyStore loaded;
        if (!TKeyStore_Load(loaded, kPath))
            return std::nullopt;
        return TKeyStore_GetDword(loaded, "a", "version");
    };
    EXPECT_THAT(KillWhileSaving(save, load), testing::IsEmpty());
}

// Keys are put in front of their siblings, by loading as well as by creating: the file lists b, a,
// and reading them in that order leaves a first.
TEST_F(KeyStore, EachLoadReversesTheOrderOfSiblings) {
    ASSERT_TRUE(TKeyStore_CreateKey(store, "a"));
    ASSERT_TRUE(TKeyStore_CreateKey(store, "b"));
    Saved(store);  // newest first: b, a
    TKeyStore loaded;
    ASSERT_TRUE(TKeyStore_Load(loaded, kPath));
    ASSERT_NE(loaded.root.firstChild, nullptr);
    EXPECT_EQ(TStrHandle_View(loaded.root.firstChild->name), "a");
}

TEST_F(KeyStore, SettingTheSameValueChangesNothing) {
    ASSERT_TRUE(TKeyStore_SetDword(store, "a", "n", 1));
    Saved(store);
    EXPECT_FALSE(store.modified);
    EXPECT_TRUE(TKeyStore_SetDword(store, "a", "n", 1));
    EXPECT_FALSE(store.modified);
    EXPECT_TRUE(TKeyStore_SetDword(store, "a", "n", 2));
    EXPECT_TRUE(store.modified);

    ASSERT_TRUE(TKeyStore_SetListCount(store, "a", "l", 2));
    ASSERT_TRUE(TKeyStore_SetListItem(store, "a", "l", 1, "kept"));
    // Unlike SetDword, which answers true for an unchanged value, setting the count that a list
    // already has answers false; its items stay.
    EXPECT_FALSE(TKeyStore_SetListCount(store, "a", "l", 2));
    EXPECT_EQ(TKeyStore_GetListItem(store, "a", "l", 1), "kept");
}

TEST_F(KeyStore, RenamingRefusesASiblingsNameOrASlash) {
    ASSERT_TRUE(TKeyStore_CreateKey(store, "top/x"));
    ASSERT_TRUE(TKeyStore_CreateKey(store, "top/y"));
    ASSERT_TRUE(TKeyStore_CreateKey(store, "w"));
    EXPECT_FALSE(TKeyStore_RenameKey(store, "top/y", "x"));
    EXPECT_FALSE(TKeyStore_RenameKey(store, "top/y", "a/b"));
    EXPECT_TRUE(TKeyStore_RenameKey(store, "top/y", "w")) << "a key elsewhere does not clash";
    EXPECT_TRUE(TKeyStore_FindKey(store, "top/w"));
    EXPECT_FALSE(TKeyStore_FindKey(store, "top/y"));
}

}  // namespace
