// Replacing a file in one step, so that a reader sees the old file or the new one whole.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/descriptor.h"

namespace platform {

/// Fills a temporary file beside `hostPath` and then gives it that name, with both on the device
/// first: a failure, a kill or a power loss leaves the old file or the new one, never a part. False
/// also when the new file is in place but the device would not confirm that it will stay.
///
/// The temporary file is named ".NAME.new-XXXXXX" for the file NAME, and is locked while it is
/// filled. A save that a kill cut short leaves it behind; the next save of the same file removes
/// it, and nothing else.
[[nodiscard]] bool ReplaceHostFile(const std::filesystem::path& hostPath,
                                   const std::function<bool(const Descriptor&)>& fill);

}  // namespace platform
