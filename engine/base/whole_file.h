// Files that are read and written in one piece.
#pragma once

#include <string_view>

#include "base/vector.h"

/// False when the file cannot be opened or read, or memory runs out.
[[nodiscard]] bool TFile_ReadWhole(std::string_view path, TByteBuffer& contents);

/// Writes beside the file and then renames, so a failure or a crash leaves the old contents.
[[nodiscard]] bool TFile_WriteWhole(std::string_view path, Bytes contents);
