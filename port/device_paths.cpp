/*
 * Turns the device's paths into paths on the host. An 8-bit path is first brought to UTF-8, then
 * split into segments with ".." already resolved, and its first segment chooses between a root
 * folder, a storage card and the host's own files. Below the root and the cards each segment is
 * matched against the real folder without regard to case. Nothing is cached: the environment and
 * the folders are read anew for each path.
 */
#include "port/device_paths.h"

#include <iconv.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace fs = std::filesystem;

namespace device {
namespace {

// Also serves as a test for valid UTF-8, by converting from UTF-8 to itself.
std::optional<std::string> ToUtf8(std::string text, const char* charset) {
    // One input byte may need three in UTF-8, as a half-width katakana letter of CP932 does.
    constexpr size_t kMaxGrowth = 3;
    const iconv_t converter = iconv_open("UTF-8", charset);
    if (converter == reinterpret_cast<iconv_t>(-1))  // NOLINT(performance-no-int-to-ptr)
        return std::nullopt;
    std::string utf8(text.size() * kMaxGrowth, '\0');
    char* in = text.data();
    char* out = utf8.data();
    size_t inLeft = text.size();
    size_t outLeft = utf8.size();
    iconv(converter, &in, &inLeft, &out, &outLeft);
    iconv_close(converter);
    utf8.resize(utf8.size() - outLeft);
    // iconv stops at a malformed or cut-off sequence, so input left over means that the conversion
    // failed.
    return inLeft == 0 ? std::optional{utf8} : std::nullopt;
}

// "lib" is the device's own: the Java plug-in reads its last configuration file there, which may
// name folders whose classes are trusted, and the host's /lib must not be able to give one.
constexpr const char* kRootFolders[] = {"Program Files", "Windows", "My Documents", "lib"};
constexpr const char* kCardsFolder = "cards";

bool SameName(const std::string& a, const std::string& b) {
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

// An unset variable and an empty one both give an empty path.
fs::path Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path ChooseRoot() {
    if (fs::path home = Variable("BRIMLARK_HOME"); !home.empty())
        return home;
    // The XDG rules say that a relative path here is to be ignored.
    if (fs::path data = Variable("XDG_DATA_HOME"); data.is_absolute())
        return data / "brimlark";
    return Variable("HOME") / ".local/share/brimlark";
}

// ".." is settled before the first segment is looked at, so it cannot climb out of the root.
std::vector<std::string> Segments(std::string_view path) {
    std::vector<std::string> segments;
    while (!path.empty()) {
        const std::string_view segment = path.substr(0, path.find_first_of("/\\"));
        // Drops the segment and its separator; the last segment may have none, hence the minimum.
        path.remove_prefix(std::min(path.size(), segment.size() + 1));
        if (segment == "..") {
            // A ".." with nothing before it is dropped: "\Windows\..\..\lib" gives just "lib".
            if (!segments.empty())
                segments.pop_back();
        } else if (!segment.empty() && segment != ".") {
            segments.emplace_back(segment);
        }
    }
    return segments;
}

// A folder that is missing or cannot be read gives an empty list, not an exception.
std::vector<fs::directory_entry> Entries(const fs::path& folder) {
    std::vector<fs::directory_entry> entries;
    std::error_code error;
    for (fs::directory_iterator it{folder, error}, end; !error && it != end; it.increment(error))
        entries.push_back(*it);
    return entries;
}

fs::path ChildIgnoringCase(const fs::path& folder, const std::string& name) {
    std::error_code error;
    // The exact spelling wins over others. The link itself is checked, not its target, so a
    // dangling link counts as present.
    if (!fs::exists(fs::symlink_status(folder / name, error))) {
        for (const fs::directory_entry& entry : Entries(folder)) {
            if (SameName(entry.path().filename(), name))
                return entry.path();
        }
    }
    // With no match the name is kept as given, so that a new file can be created under it.
    return folder / name;
}

std::optional<fs::path> DeviceFolder(const std::string& name) {
    // The root's folders come first, so a card of the same name cannot take their place.
    for (const char* folder : kRootFolders) {
        if (SameName(name, folder))
            return ChildIgnoringCase(Root(), folder);
    }
    for (const std::string& card : StorageCards()) {
        if (SameName(name, card))
            return Root() / kCardsFolder / card;
    }
    return std::nullopt;
}

}  // namespace

fs::path Root() {
    std::error_code error;
    fs::path root = fs::absolute(ChooseRoot(), error);
    // True only if the folder was made just now, so the permissions of an existing root are left
    // alone.
    if (fs::create_directories(root, error))
        fs::permissions(root, fs::perms::owner_all, error);
    return root;
}

std::vector<std::string> StorageCards() {
    std::vector<std::string> cards;
    for (const fs::directory_entry& entry : Entries(Root() / kCardsFolder)) {
        std::error_code error;
        // Follows links, so a link to a folder is a card while a plain file or a dangling link is
        // not.
        if (entry.is_directory(error))
            cards.push_back(entry.path().filename());
    }
    std::sort(cards.begin(), cards.end());
    return cards;
}

std::optional<fs::path> HostPath(std::string_view devicePath, Access access) {
    // System calls read a path only up to a NUL, so the file opened would not be the one checked
    // here.
    if (devicePath.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::vector<std::string> segments = Segments(devicePath);

    if (std::optional<fs::path> path =
            segments.empty() ? std::nullopt : DeviceFolder(segments[0])) {
        // Each segment is looked up in the folder found so far, so case may differ at every level.
        for (size_t i = 1; i < segments.size(); ++i)
            path = ChildIgnoringCase(*path, segments[i]);
        return path;
    }
    // From here on the path is the host's own, and so is an empty one such as "/".
    if (access == Access::Write)
        return std::nullopt;

    fs::path path = "/";
    for (const std::string& segment : segments)
        path /= segment;
    return path;
}

// The host's names are UTF-8. A path that is not was written in a code page, whose trail bytes
// can look like '\' and '|'.
std::optional<fs::path> HostPathOf8Bit(std::string_view path, Access access, const char* codePage) {
    std::string text{path};
    const bool ascii = std::all_of(text.begin(), text.end(), isascii);
    // UTF-8 is tried first, and the code page only if that fails. If neither fits, the bytes stay
    // as they are.
    if (!ascii && !ToUtf8(text, "UTF-8"))
        text = ToUtf8(text, codePage).value_or(text);
    // Must follow the conversion: in CP932 the second byte of a character can equal '|', and
    // replacing it earlier would spoil that character.
    std::replace(text.begin(), text.end(), '|', ':');
    return HostPath(text, access);
}

}  // namespace device
