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
#include <vector>

/// One entry of a section: a Java system property key "=" value.
struct CvConfigEntry {
    std::string key;
    std::string value;
};

/// What the file set. Entries of sections are kept newest first, all sections together.
struct CvConfigSettings {
    std::optional<std::string> classPath;
    /// Read and kept, though the boot class path stays the fixed archive.
    std::optional<std::string> bootClassPath;
    int32_t heapKilobytes = 0;
    int32_t stackKilobytes = 0;
    int32_t ftpProxy = 0;
    std::vector<CvConfigEntry> sectionEntries;
};

enum class CvConfigResult {
    Read,
    /// A syntax error: the settings read before it stay.
    Malformed,
};

/// Parses a whole file into `settings`, which keeps what came before an error.
CvConfigResult cvParseConfig(std::string_view text, CvConfigSettings& settings);

/// Forgets every setting and entry.
void cvFreeConfigSettings(CvConfigSettings& settings);

/// Text of the file, 8-bit text of the device's code page, as the virtual machine takes it: in
/// modified UTF-8.
std::string cvConfigJavaText(std::string_view text);
/// An entry as the virtual machine takes a system property: key "=" value, in modified UTF-8.
std::string cvConfigPropertyText(const CvConfigEntry& entry);

/// The number that a configuration value starts with: an optional sign and decimal digits; 0
/// without digits. A number too large for 32 bits gives 0, which means "not given".
int32_t cvConfigNumber(std::string_view text);

// The tokenizer, one line at a time.

/// A read position over the file's text.
struct CvConfigCursor {
    std::string_view text;
    size_t position = 0;
};

enum class CvConfigTokenKind : uint8_t { Entry = 1, SectionStart = 2, SectionEnd = 3 };

/// One line that holds something: its text without comment and blanks, and for a section tag the
/// section's name.
struct CvConfigToken {
    CvConfigTokenKind kind = CvConfigTokenKind::Entry;
    std::string_view text;
    std::string_view name;
};

enum class CvConfigStep {
    Token,
    End,
    /// The line read is malformed.
    Malformed,
};

void cvConfigCursorInit(CvConfigCursor& cursor, std::string_view text);
/// The next line that holds something, the cursor moved past its line end.
CvConfigStep cvConfigNextToken(CvConfigCursor& cursor, CvConfigToken& token);
/// Key and value of an entry token; false when a quote is misplaced in either.
[[nodiscard]] bool cvConfigSplitKeyValue(const CvConfigToken& token, std::string_view& key,
                                         std::string_view& value);
/// The token's text from `position` to the first of `delimiters` (or the end), trimmed and
/// unquoted, with `position` left on the delimiter; false when a quote is misplaced.
[[nodiscard]] bool cvConfigScanField(const CvConfigToken& token, std::string_view& field,
                                     size_t& position, std::string_view delimiters);
/// A copy of a field that outlives the file's text.
std::string cvConfigCopyField(std::string_view field);
/// Whether two section tags name the same section (case matters).
bool cvConfigSameName(const CvConfigToken& a, const CvConfigToken& b);
