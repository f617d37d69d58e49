#pragma once
// Whole files of the device, read through the file layer: the configuration and key bindings.

#include <optional>
#include <string>

/// The file's bytes; none when it cannot be opened, sized or read whole.
std::optional<std::string> cvReadDeviceFile(const char* path);
