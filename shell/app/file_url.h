#pragma once

#include <string>
#include <string_view>

inline constexpr std::string_view kFileUrlPrefix = "file://";

/// The URL of the file at a device path. It is all ASCII.
std::string Shell_FileUrlOf(std::string_view path);

/// Rewrites a "file://" URL so that each segment is escaped exactly once, and drops its host.
std::string Shell_NormalizeFileUrl(std::string_view url);
