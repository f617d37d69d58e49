/*
 * Checks how a device path is reduced to one absolute spelling with backslashes, and when that is
 * refused. Relative paths are joined to the user directory, "." and ".." are resolved in the text,
 * and a result that climbs above the root or grows too long gives null.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "libjava/host/files/file_layer.h"
#include "libjava/host/files/os_files.h"
#include "libjava/kernel/vm/memory/allocator.h"

namespace {

// Copies the answer and frees it, with "(null)" standing for a refusal so that both outcomes
// compare as strings.
std::string Canonical(const char* path) {
    char* canonical = cvFsCanonicalPath(path);
    if (!canonical)
        return "(null)";
    std::string text{canonical};
    cvFree(canonical);
    return text;
}

// With the default user directory "\.".
TEST(CanonicalPath, JoinsWhatIsLeftWithBackslashes) {
    const struct {
        const char* path;
        const char* canonical;
    } cases[] = {
        {"\\a\\.\\b\\..\\c", "\\a\\c"},           {"\\a\\b\\", "\\a\\b"}, {"\\", "\\"},
        {"\\.hidden\\x", "\\.hidden\\x"},         {"rel", "\\rel"},       {"a\\b\\..", "\\a"},
        {"/My Documents/x", "\\My Documents\\x"}, {"\\a\\\\b", "\\a\\b"}, {"\\a|b\\c", "\\a|b\\c"},
    };
    for (auto [path, canonical] : cases)
        EXPECT_EQ(Canonical(path), canonical) << path;
}

// Both separators count, or the permission for "dir\-" would let "dir\x/../../y" out.
TEST(CanonicalPath, RefusesADotDotThatWouldTakeTheRootAway) {
    const char* refused[] = {
        "\\..", "a\\..\\..\\b", "/x\\..\\..\\y", "\\a\\..\\..", "..\\..",
    };
    for (const char* path : refused)
        EXPECT_EQ(Canonical(path), "(null)") << path;
    EXPECT_EQ(Canonical("\\dir\\x/../../y"), "\\y");
    EXPECT_EQ(Canonical("dir\\x/../y"), "\\dir\\y");
}

TEST(CanonicalPath, RefusesAPathLongerThanTheMaximum) {
    // One backslash and kCvMaxPath - 2 letters leave just enough room for the NUL; one more letter
    // does not.
    const std::string fits = "\\" + std::string(kCvMaxPath - 2, 'a');
    EXPECT_EQ(Canonical(fits.c_str()), fits);
    const std::string tooLong = "\\" + std::string(kCvMaxPath - 1, 'a');
    EXPECT_EQ(Canonical(tooLong.c_str()), "(null)");
    // A relative name has less room, because "\.\" goes in front before the length is judged: 3 +
    // (kCvMaxPath - 3) is too long, 3 + (kCvMaxPath - 4) fits.
    const std::string relative(kCvMaxPath - 3, 'a');
    EXPECT_EQ(Canonical(relative.c_str()), "(null)");
    const std::string relativeFits(kCvMaxPath - 4, 'a');
    EXPECT_EQ(Canonical(relativeFits.c_str()), "\\" + relativeFits);
}

}  // namespace
