// A shown page kept as a web archive file: by a page memo, and by Auto-Cruise.
#pragma once

#include <cstddef>
#include <string_view>

#include "core/loading/page_info.h"

/// Replaces the file with the archive of the page, made and written `pieceSize` bytes at a time.
/// False when the archive cannot be made whole or the file cannot be written; an older file of that
/// name is then as it was, and nothing new is left behind.
[[nodiscard]] bool Shell_WritePageArchive(std::string_view path, TPageInfo& info, size_t pieceSize);
