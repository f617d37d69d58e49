#pragma once
// "corvel.conf", the plug-in's configuration file: keys that size the virtual machine and name its
// class path, and sections whose entries become Java system properties.
//
// The file is 8-bit text. A line ends at CR, LF or CR LF. A '#' outside double quotes starts a
// comment (the last such '#' of the line); blanks around what remains are dropped. "<name>" opens a
// section and "</name>" closes it; any other line is key "=" value. A key, value or section name
// wrapped in double quotes loses them; a quote anywhere else is an error.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

/// What the file set. Entries of sections are kept newest first, all sections together.
struct CvConfigSettings {
    std::optional<std::string> classPath;
    /// Read and kept, though the boot class path stays the fixed archive.
    std::optional<std::string> bootClassPath;
    int32_t heapKilobytes = 0;
    int32_t stackKilobytes = 0;
    int32_t ftpProxy = 0;
    std::vector<std::pair<std::string, std::string>> sectionEntries;
};

enum class CvConfigResult {
    Read,
    /// A syntax error: the settings read before it stay.
    Malformed,
};

/// Parses a whole file into `settings`, which keeps what came before an error.
CvConfigResult cvParseConfig(std::string_view text, CvConfigSettings& settings);

/// The number that a configuration value starts with: an optional sign and decimal digits; 0
/// without digits. A number too large for 32 bits gives 0, which means "not given".
int32_t cvConfigNumber(std::string_view text);
