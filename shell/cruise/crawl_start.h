// Starting a crawl from the main frame: the registered bookmarks, the folder, the connection.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The URL of the bookmark that the registration points at; nothing when the registration or the
/// bookmark cannot be read, or the bookmark holds no URL.
std::optional<std::string> Shell_ReadShortcutUrl(std::string_view registration);
