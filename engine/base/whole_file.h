// Files that are read and written in one piece.
#pragma once

#include <string_view>

#include "base/containers/vector.h"

/// False when the file cannot be opened or read, or memory runs out.
[[nodiscard]] bool TFile_ReadWhole(std::string_view path, TByteBuffer& contents);

/// Writes beside the file and then renames, so that a failure, a crash or a power loss leaves the
/// old contents or the new, never a part. False also when the new contents are in place but the
/// device would not confirm that they will stay.
[[nodiscard]] bool TFile_WriteWhole(std::string_view path, Bytes contents);
