// Helper applications: programs of the desktop that open the downloaded files which the browser
// does not show itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "net/mime_types.h"

namespace platform {
class Registry;
}

/// The extensions that the browser shows itself, each lower case with its dot. Owned by the
/// browser host, filled when it starts and never emptied.
class CBuiltinTypeTable {
public:
    /// Adds "." + each extension of a comma-separated list, in lower case, unless present. A list
    /// that begins with "." adds nothing.
    void AddTypes(std::string_view extensions);
    /// Exact comparison.
    bool Contains(std::string_view extension) const;
    const std::vector<std::string>& Entries() const { return entries_; }
    size_t GetCount() const { return entries_.size(); }

private:
    std::vector<std::string> entries_;
};

/// Fills the table with every type that the engine displays.
void Shell_AddBuiltinTypes(CBuiltinTypeTable& table);

/// The name that the engine knows the type by, or "content/unknown".
std::string Shell_MimeTypeName(MimeType type);

/// What the registry says of one extension.
struct HelperEntry {
    std::string fileType;     ///< The file-type identifier.
    std::string description;  ///< The file type's description; may be empty.
    std::string application;  ///< File name, without folder, of the open command's program.
};

/// True when the extension (with its dot) has a file type with an open command; the application
/// may still be empty.
[[nodiscard]] bool Shell_FindAppForExtension(const platform::Registry& registry,
                                             std::string_view extension, HelperEntry& entry);

/// True, with the application's file name, when the downloaded file at this device path is to be
/// offered to a helper application: they are enabled, the user chose its extension, and the
/// browser does not show that type itself.
[[nodiscard]] bool Shell_FindHelperApp(const CBuiltinTypeTable& table, std::string_view path,
                                       std::string& application);

/// Starts the open command registered for the file's extension, with the file as its argument;
/// without one the desktop chooses. False when no program started.
[[nodiscard]] bool Shell_OpenWithShell(std::string_view path);
