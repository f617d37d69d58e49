// Where the handheld's files lie on this computer.
//
// A device path is absolute, in UTF-8, and separated by '/' or '\'. Its first segment decides:
// "Program Files", "Windows", "My Documents" and "lib" are folders of the device root, the name
// of a folder or link in the root's cards/ is that storage card, and anything else is the host's
// own file of that name, which can only be read. Inside the root and the cards, case is ignored.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace device {

enum class Access { Read, Write };

/// $BRIMLARK_HOME, by default "brimlark" in the XDG data folder. Made private on first use.
std::filesystem::path Root();

/// The names of the storage cards, sorted. Each is a top-level folder of the device.
std::vector<std::string> StorageCards();

/// The host's path for a device path; the file need not exist. Nothing when the path is to be
/// written but lies outside the device root and its cards, or holds a NUL.
std::optional<std::filesystem::path> HostPath(std::string_view devicePath, Access access);

/// The code page of 8-bit paths that are neither ASCII nor UTF-8: Japanese unless told otherwise.
inline constexpr const char* kDefaultCodePage = "CP932";

/// The host's path for a device path in 8-bit form, as the engine and the applet plug-in hold
/// them: ASCII, UTF-8 or else `codePage` (an iconv name), with '|' standing for ':' as in file
/// URLs. Nothing as for HostPath.
std::optional<std::filesystem::path> HostPathOf8Bit(std::string_view path, Access access,
                                                    const char* codePage = kDefaultCodePage);

}  // namespace device
