#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The URL in an Internet-shortcut file.
std::optional<std::string> Shell_ReadInternetShortcut(std::string_view path);
/// Shows a saved web archive in the current window. The caller reports a failure.
bool Shell_OpenLocalArchive(std::string_view path);
